/*
 * Compiles a search pattern once into an object that finds matches in UTF-16 text from a given
 * offset, or returns null with a message when the pattern is malformed.
 */
#include "adapters/RegexPatterns.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>

namespace quenra {

namespace {

class RegexSearch final : public PatternSearch {
  public:
    explicit RegexSearch(QRegularExpression expression) : expression_(std::move(expression)) {}
    std::optional<TextMatch> Find(std::u16string_view text, std::size_t from) const override {
        // The piece is read where it lies, without a copy.
        const QStringView view(text.data(), qsizetype(text.size()));
        // Matching starts at `from`, but lookbehind and "^" still see the units before it, and
        // capturedStart() counts from the start of `text`.
        const QRegularExpressionMatch m = expression_.match(view, qsizetype(from));
        // An empty match counts too: "a*" on "b" gives length 0, so a caller looping over matches
        // must step forward itself.
        if (!m.hasMatch()) return std::nullopt;
        return TextMatch{std::size_t(m.capturedStart()), std::size_t(m.capturedLength())};
    }

  private:
    QRegularExpression expression_;
};

}  // namespace

std::unique_ptr<PatternSearch> RegexPatterns::Compile(std::u16string_view pattern, bool matchCase,
                                                      std::u16string& error) const {
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption |
                                                 QRegularExpression::MultilineOption;
    if (!matchCase) options |= QRegularExpression::CaseInsensitiveOption;
    // The text's breaks are CR LF: "$" and "^" then stand at either side of one.
    const QString lead = QStringLiteral("(*ANYCRLF)");
    // The lead is honoured only at the very start of the pattern.
    QRegularExpression expression(
        lead + QString::fromUtf16(pattern.data(), qsizetype(pattern.size())), options);
    if (!expression.isValid()) {
        // The offset counts the 10 units of the lead: 12 is reported as 3, and one inside the lead
        // as 1.
        error = QStringLiteral("bad regular expression: %1 (at %2)")
                    .arg(expression.errorString())
                    .arg(std::max<qsizetype>(0, expression.patternErrorOffset() - lead.size()) + 1)
                    .toStdU16String();
        return nullptr;
    }
    expression.optimize();
    return std::make_unique<RegexSearch>(std::move(expression));
}

}  // namespace quenra
