// The matchers: plain units, the folded key mapped back to the text, a compiled pattern.
#include "search/SearchMatch.h"

#include <algorithm>

#include "search/FindUnits.h"
#include "search/SearchFold.h"
#include "text/WordBoundaries.h"

namespace quenra {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Real text puts a few marks on one consonant; windows overlap by enough for this many.
constexpr std::size_t kLongestMarkRun = 16;

bool Whole(bool wholeWord, std::u16string_view piece, const TextMatch& m) {
    return !wholeWord || AtWordEdges(piece, m.start, m.End());
}

class UnitsMatcher final : public Matcher {
  public:
    UnitsMatcher(std::u16string_view search, bool wholeWord)
        : search_(search), wholeWord_(wholeWord) {}
    void Each(std::u16string_view piece, std::size_t from,
              const std::function<bool(const TextMatch&)>& take,
              bool overlapping) const override {
        std::size_t at = FindUnits(piece, search_, from);
        while (at != npos) {
            const TextMatch m{at, search_.size()};
            if (Whole(wholeWord_, piece, m)) {
                if (!take(m)) return;
                at = FindUnits(piece, search_, overlapping ? at + 1 : m.End());
            } else {
                at = FindUnits(piece, search_, at + 1);
            }
        }
    }
    std::size_t MaxLength() const override { return search_.size(); }
    std::size_t Breaks() const override { return std::size_t(std::count(search_.begin(), search_.end(), u'\n')); }

  private:
    std::u16string search_;
    bool wholeWord_;
};

class FoldedMatcher final : public Matcher {
  public:
    FoldedMatcher(std::u16string_view search, const FoldRules& rules, bool wholeWord)
        : rules_(rules), key_(FoldKey(search, rules)), wholeWord_(wholeWord) {}
    void Each(std::u16string_view piece, std::size_t from,
              const std::function<bool(const TextMatch&)>& take,
              bool overlapping) const override {
        if (key_.empty() || from >= piece.size()) return;
        // Most pieces hold no match: their key alone is made, the map back only for a piece
        // that has one.
        if (FindUnits(FoldKey(piece, rules_), key_, 0) == npos) return;
        const FoldedText folded = FoldText(piece, rules_);
        const auto first = std::lower_bound(folded.from.begin(), folded.from.end(), from);
        std::size_t at = FindUnits(folded.key, key_, std::size_t(first - folded.from.begin()));
        while (at != npos) {
            const std::size_t start = folded.from[at];
            const std::size_t end = folded.to[at + key_.size() - 1];
            const TextMatch m{start, end - start};
            if (Whole(wholeWord_, piece, m)) {
                if (!take(m)) return;
                at = FindUnits(folded.key, key_, at + (overlapping ? 1 : key_.size()));
            } else {
                at = FindUnits(folded.key, key_, at + 1);
            }
        }
    }
    // A key unit stands for at most two units of the text (เเ, ｶﾞ), and ำ for one key unit less;
    // a match that begins or ends among the marks on a consonant covers all of them.
    std::size_t MaxLength() const override { return 2 * key_.size() + 2 * kLongestMarkRun; }
    std::size_t Breaks() const override { return std::size_t(std::count(key_.begin(), key_.end(), u'\n')); }
    bool Empty() const { return key_.empty(); }

  private:
    FoldRules rules_;
    std::u16string key_;
    bool wholeWord_;
};

class PatternMatcher final : public Matcher {
  public:
    PatternMatcher(std::unique_ptr<PatternSearch> pattern, bool wholeWord)
        : pattern_(std::move(pattern)), wholeWord_(wholeWord) {}
    void Each(std::u16string_view piece, std::size_t from,
              const std::function<bool(const TextMatch&)>& take,
              bool overlapping) const override {
        while (from < piece.size()) {
            const std::optional<TextMatch> m = pattern_->Find(piece, from);
            if (!m || m->length == 0) return;
            if (Whole(wholeWord_, piece, *m)) {
                if (!take(*m)) return;
                from = overlapping ? m->start + 1 : m->End();
            } else {
                from = m->start + 1;
            }
        }
    }
    std::size_t MaxLength() const override { return 0; }

  private:
    std::unique_ptr<PatternSearch> pattern_;
    bool wholeWord_;
};

}  // namespace

std::optional<TextMatch> Matcher::First(std::u16string_view piece, std::size_t from) const {
    std::optional<TextMatch> found;
    Each(piece, from, [&](const TextMatch& m) {
        found = m;
        return false;
    });
    return found;
}

std::optional<TextMatch> Matcher::Last(std::u16string_view piece, std::size_t end) const {
    std::optional<TextMatch> found;
    Each(
        piece, 0,
        [&](const TextMatch& m) {
            if (m.start >= end) return false;
            // A regular expression's later match may end sooner, so the search goes on.
            if (m.End() <= end) found = m;
            return true;
        },
        /*overlapping=*/true);
    return found;
}

MatcherOrError MakeMatcher(std::u16string_view search, const SearchOptions& options) {
    MatcherOrError out;
    if (search.empty()) return out;
    if (options.regex) {
        if (!options.patterns) {
            out.error = u"regular expressions are not available";
            return out;
        }
        std::unique_ptr<PatternSearch> pattern =
            options.patterns->Compile(search, options.matchCase, out.error);
        if (pattern) out.matcher = std::make_unique<PatternMatcher>(std::move(pattern), options.wholeWord);
        return out;
    }
    const FoldRules rules{!options.matchCase, options.lookAlike};
    if (rules.Folds()) {
        auto folded = std::make_unique<FoldedMatcher>(search, rules, options.wholeWord);
        if (!folded->Empty()) out.matcher = std::move(folded);
        return out;
    }
    out.matcher = std::make_unique<UnitsMatcher>(search, options.wholeWord);
    return out;
}

bool AtWordEdges(std::u16string_view text, std::size_t start, std::size_t end) {
    // The boundaries come from the line around the match, as far as a word move reads.
    const auto window = std::size_t(kWordWindow);
    std::size_t from = start > window ? start - window : 0;
    const std::size_t lf = start == 0 ? npos : text.rfind(u'\n', start - 1);
    if (lf != npos && lf + 1 > from) from = lf + 1;
    std::size_t to = std::min(text.size(), end + window);
    const std::size_t next = text.find(u'\n', end);
    if (next != npos && next < to) to = next;
    if (start < from) from = start;
    const std::vector<std::size_t> breaks = WordBreaks(text.substr(from, to - from));
    return std::binary_search(breaks.begin(), breaks.end(), start - from) &&
           std::binary_search(breaks.begin(), breaks.end(), end - from);
}

}  // namespace quenra
