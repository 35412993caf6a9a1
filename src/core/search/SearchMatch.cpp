// The matchers: plain units, the folded key mapped back to the text, a compiled pattern.
#include "search/SearchMatch.h"

#include <algorithm>
#include <vector>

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

// The folded search.  Folding a whole window costs several times what the search of its units
// does, so only the places that can begin a match are folded: the units whose own fold begins
// with the key's first unit (any Thai mark, where the key begins with one, since the marks on a
// consonant are put in order), each folded with as much text after it as a match needs.  A run
// of units that fold together is folded whole from its start, where a fold of the whole text
// would begin it too, so that every match and its span are what that fold gives.
class FoldedMatcher final : public Matcher {
  public:
    FoldedMatcher(std::u16string_view search, const FoldRules& rules, bool wholeWord)
        : rules_(rules), key_(FoldKey(search, rules)), wholeWord_(wholeWord),
          starts_(std::size_t(0x10000)) {
        if (key_.empty()) return;
        const char16_t first = key_.front();
        for (std::size_t u = 0; u < starts_.size(); ++u)
            starts_[u] = FoldUnit(char16_t(u), rules) == first;
        if (!rules.lookAlike) return;
        // Pairs that fold to one unit begin with a unit of their own fold: เเ, ｶﾞ.
        starts_[0x0E40] = starts_[0x0E40] || first == 0x0E41;
        for (char16_t u = 0xFF66; u <= 0xFF9D; ++u)
            starts_[u] = starts_[u] || (first >= 0x30A1 && first <= 0x30FA);
        // The marks on a consonant, ำ and ํา are put in order: any of them may give the first.
        if (FoldsWithThoseBefore(key_, 0, rules) || first == 0x0E32) {
            for (char16_t u = 0x0E31; u <= 0x0E4E; ++u)
                if (u <= 0x0E3A || u >= 0x0E47) starts_[u] = true;
        }
    }

    void Each(std::u16string_view piece, std::size_t from,
              const std::function<bool(const TextMatch&)>& take,
              bool overlapping) const override {
        if (key_.empty() || from >= piece.size()) return;
        // Matches start at `from` or later; without overlap, each after the one before.
        std::size_t taken = from;
        std::size_t runDone = 0;      // units before this were looked at as part of a run
        const char16_t* units = piece.data();
        for (std::size_t i = from; i < piece.size(); ++i) {
            if (!starts_[units[i]] || i < runDone) continue;
            // Where the fold around unit i begins, and up to where the folds looked at begin.
            std::size_t start = i;
            std::size_t groupsEnd = i + 1;
            if (FoldsWithThoseBefore(piece, i, rules_)) {
                while (start > 0 && FoldsWithThoseBefore(piece, start - 1, rules_)) --start;
                groupsEnd = i + 1;
                while (groupsEnd < piece.size() && FoldsWithThoseBefore(piece, groupsEnd, rules_))
                    ++groupsEnd;
                runDone = groupsEnd;
            } else if (key_.size() > 1 && i + 1 < piece.size() &&
                       !FoldsWithThoseBefore(piece, i + 1, rules_) &&
                       !StartsPair(units[i + 1]) && FoldUnit(units[i + 1], rules_) != key_[1]) {
                // Unit i folds alone to the key's first unit, and the next one alone to another
                // second: no match here.
                continue;
            }
            if (!Matches(piece, start, groupsEnd - start, from, taken, take, overlapping)) return;
        }
    }

    // A key unit stands for at most two units of the text (เเ, ｶﾞ), and ำ for one key unit less;
    // a match that begins or ends among the marks on a consonant covers all of them.
    std::size_t MaxLength() const override { return 2 * key_.size() + 2 * kLongestMarkRun; }
    std::size_t Breaks() const override {
        return std::size_t(std::count(key_.begin(), key_.end(), u'\n'));
    }
    bool Empty() const { return key_.empty(); }

  private:
    // Whether `u` may fold with the unit after it into one key unit (เเ, ｶﾞ).
    bool StartsPair(char16_t u) const {
        return rules_.lookAlike && (u == 0x0E40 || (u >= 0xFF66 && u <= 0xFF9D));
    }

    // The matches whose folds begin in [start, start + groups): false when `take` says stop.
    bool Matches(std::u16string_view piece, std::size_t start, std::size_t groups,
                 std::size_t from, std::size_t& taken,
                 const std::function<bool(const TextMatch&)>& take, bool overlapping) const {
        const std::size_t n = key_.size();
        const std::size_t rest = piece.size() - start;
        // Enough text after them for a match, and its last fold whole: one that ends before the
        // folded text does.
        std::size_t length = std::min(rest, groups + 2 * n + 2);
        FoldedText& local = scratch_;
        std::size_t last = 0;  // one after the last key unit whose fold begins in the groups
        for (;;) {
            FoldInto(piece.substr(start, length), rules_, local, /*withMap=*/true);
            last = 0;
            while (last < local.key.size() && local.from[last] < groups) ++last;
            const std::size_t need = last + n - 1;  // the last key unit a match may end on
            if (length == rest || (need < local.key.size() && local.to[need] < length)) break;
            length = std::min(rest, 2 * length);
        }
        for (std::size_t k = 0; k < last; ++k) {
            if (k + n > local.key.size()) break;
            if (std::u16string_view(local.key).substr(k, n) != key_) continue;
            const TextMatch m{start + local.from[k], local.to[k + n - 1] - local.from[k]};
            if (m.start < (overlapping ? from : taken)) continue;
            if (!Whole(wholeWord_, piece, m)) continue;
            if (!take(m)) return false;
            taken = m.End();
        }
        return true;
    }

    FoldRules rules_;
    std::u16string key_;
    bool wholeWord_;
    // Which units may begin a match.
    std::vector<bool> starts_;
    mutable FoldedText scratch_;
};

class PatternMatcher final : public Matcher {
  public:
    PatternMatcher(std::unique_ptr<PatternSearch> pattern, bool wholeWord,
                   std::chrono::milliseconds time)
        : pattern_(std::move(pattern)), wholeWord_(wholeWord), time_(time) {}
    void Each(std::u16string_view piece, std::size_t from,
              const std::function<bool(const TextMatch&)>& take,
              bool overlapping) const override {
        while (from < piece.size() && !OutOfTime()) {
            const auto began = std::chrono::steady_clock::now();
            const std::optional<TextMatch> m = pattern_->Find(piece, from);
            spent_ += std::chrono::steady_clock::now() - began;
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
    bool OutOfTime() const override { return spent_ > time_; }

  private:
    std::unique_ptr<PatternSearch> pattern_;
    bool wholeWord_;
    std::chrono::milliseconds time_;
    mutable std::chrono::steady_clock::duration spent_{};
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
        if (pattern)
            out.matcher = std::make_unique<PatternMatcher>(std::move(pattern), options.wholeWord,
                                                           options.patternTime);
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
