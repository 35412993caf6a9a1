// Drives the in-memory model and the QPlainTextEdit adapter with the same random operations and
// compares everything they report after each one.  The seed is fixed, so a failure replays; the
// message names the step and the operations that led to it.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <random>
#include <sstream>
#include <string>

#include "adapters/PlainTextEditControl.h"
#include "editing/Idioms.h"
#include "editing/TextModel.h"

namespace quenra {
namespace {

// Units chosen to hit the rules: breaks written three ways, units the toolkit would rewrite,
// a surrogate pair, Thai base and combining characters.
const std::u16string_view kPieces[] = {
    u"a",      u"b",      u"\n",         u"\n",     u"\r",     u"\u2029", u"\u2028",
    u"\u00A0", u"\uFDD0", u"\U0001F600", u"\u0E01", u"\u0E48", u"\u0E33",
};

// Long runs without a break, so that lines pass the length at which the widget's document holds
// them in pieces: letters with spaces, Thai with its marks, pairs of surrogates.
std::u16string LongRun(int units, int kind) {
    const std::u16string_view words[] = {u"abc de ", u"\u0E01\u0E48\u0E32\u0E19\u0E49\u0E33",
                                         u"\U0001F600x\U0001F601"};
    std::u16string run;
    while (int(run.size()) < units) run += words[std::size_t(kind) % std::size(words)];
    return run;
}

class Driver {
  public:
    explicit Driver(unsigned seed, bool longRuns = false) : rng_(seed), longRuns_(longRuns) {}

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::u16string RandomText(int maxPieces) {
        std::u16string text;
        for (int i = Uniform(0, maxPieces); i > 0; --i) {
            if (longRuns_ && Uniform(0, 7) == 0) {
                text += LongRun(Uniform(1000, 12000), Uniform(0, 2));
            } else {
                text += kPieces[Uniform(0, int(std::size(kPieces)) - 1)];
            }
        }
        return text;
    }

  private:
    std::mt19937 rng_;
    bool longRuns_;
};

std::string Describe(const std::u16string& s) {
    std::ostringstream out;
    for (char16_t ch : s) {
        if (ch >= 0x20 && ch < 0x7F) {
            out << char(ch);
        } else {
            out << "<" << std::hex << int(ch) << std::dec << ">";
        }
    }
    return out.str();
}

void DriveBoth(unsigned seed, int steps, bool longRuns) {
    QPlainTextEdit editor;
    PlainTextEditControl widget(&editor);
    TextModel model;
    Driver rnd(seed, longRuns);
    const Position selTextLimit = longRuns ? 200000 : 600;
    std::string log;
    bool inBatch = false;

    const auto both = [&](auto&& op) {
        op(static_cast<TextControl&>(model));
        op(static_cast<TextControl&>(widget));
    };

    for (int step = 0; step < steps; ++step) {
        const Position length = model.TextLength();
        std::ostringstream what;
        switch (rnd.Uniform(0, 12)) {
            case 0:
            case 1: {
                const Position p = rnd.Uniform(-3, int(length) + 4);
                what << "SetSelStart(" << p << ")";
                both([&](TextControl& c) { c.SetSelStart(p); });
                break;
            }
            case 2:
            case 3: {
                const Position n =
                    rnd.Uniform(0, 9) == 0 ? 20000 : rnd.Uniform(-1, int(length) + 4);
                what << "SetSelLength(" << n << ")";
                both([&](TextControl& c) { c.SetSelLength(n); });
                break;
            }
            case 4:
            case 5: {
                const std::u16string t = length > selTextLimit ? u"" : rnd.RandomText(6);
                what << "SetSelText(" << Describe(t) << ")";
                both([&](TextControl& c) { c.SetSelText(t); });
                break;
            }
            case 6: {
                const std::u16string t = rnd.RandomText(6);
                what << "InsertAtCaret(" << Describe(t) << ")";
                both([&](TextControl& c) { c.InsertAtCaret(t); });
                break;
            }
            case 7: {
                // The selection after AppendLine is the caller's to set, so set it.
                const std::u16string t = rnd.RandomText(4);
                const Position p = rnd.Uniform(0, int(length) + 8);
                what << "AppendLine(" << Describe(t) << "), SetSelStart(" << p << ")";
                both([&](TextControl& c) {
                    c.AppendLine(t);
                    c.SetSelStart(p);
                });
                break;
            }
            case 8:
                what << "SelectAll";
                both([&](TextControl& c) { c.SelectAll(); });
                break;
            case 9: {
                what << "CharBeforeCaret";
                const auto fromModel = model.CharBeforeCaret();
                ASSERT_EQ(widget.CharBeforeCaret(), fromModel) << "step " << step << log;
                ASSERT_EQ(widget.TextBeforeCaret(5), model.TextBeforeCaret(5))
                    << "step " << step << log;
                if (rnd.Uniform(0, 1) == 0) {
                    what << ", DeleteBeforeCaret";
                    const bool fromModelDeleted = model.DeleteBeforeCaret();
                    ASSERT_EQ(widget.DeleteBeforeCaret(), fromModelDeleted)
                        << "step " << step << log;
                }
                break;
            }
            case 10:
                what << "CollapseToEnd";
                both([&](TextControl& c) { CollapseToEnd(c); });
                break;
            case 11: {
                // Rarely start over, so that texts also grow to many lines.
                if (rnd.Uniform(0, 5) != 0) break;
                const std::u16string t = rnd.Uniform(0, 1) == 0 ? u"" : rnd.RandomText(12);
                what << "SetText(" << Describe(t) << ")";
                both([&](TextControl& c) { c.SetText(t); });
                break;
            }
            case 12:
                // Batches only defer the widget's work; the model ignores them.
                if (inBatch) {
                    what << "EndEditBatch";
                    widget.EndEditBatch();
                } else {
                    what << "BeginEditBatch";
                    widget.BeginEditBatch();
                }
                inBatch = !inBatch;
                break;
        }
        log += "\n  " + what.str();
        if (log.size() > 4000) log.erase(0, log.size() - 4000);  // the recent past is enough
        const std::string where = "step " + std::to_string(step) + ", after:" + log;
        ASSERT_EQ(widget.Text(), model.Text()) << where;
        ASSERT_EQ(widget.TextLength(), model.TextLength()) << where;
        ASSERT_EQ(widget.IsEmpty(), model.IsEmpty()) << where;
        ASSERT_EQ(widget.SelStart(), model.SelStart()) << where;
        ASSERT_EQ(widget.SelLength(), model.SelLength()) << where;
        ASSERT_EQ(widget.SelText(), model.SelText()) << where;
        ASSERT_EQ(widget.CaretPosition(), model.CaretPosition()) << where;
        if (!inBatch && !longRuns) {
            // Outside a batch the widget itself shows the selection.
            QString shown = editor.textCursor().selectedText();
            shown.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
            ASSERT_EQ(shown.toStdU16String(), model.SelText()) << where;
        }
    }
}

TEST(TextControlDifferential, PlainTextEditAgreesWithTheModel) {
    DriveBoth(20240611u, 4000, false);
}

// The same with lines long enough to be held in pieces, cut and joined by every kind of edit.
TEST(TextControlDifferential, PlainTextEditWithLongLinesAgreesWithTheModel) {
    DriveBoth(20261216u, 1500, true);
}

}  // namespace
}  // namespace quenra
