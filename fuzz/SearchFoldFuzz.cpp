// The folded search through the engine's windows against a brute-force search of the whole folded
// text: random Thai, Japanese and Latin texts and search texts, every option of case, look-alike
// forms and whole words, windows of any size, both directions.  Every match the engine finds is
// the one the brute force finds, mapped back to the same units of the text.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "editing/TextModel.h"
#include "search/SearchEngine.h"
#include "search/SearchFold.h"
#include "search/SearchMatch.h"

using namespace quenra;

namespace {

// Units the folds treat apart: Thai consonants, marks, ำ and its parts, เ and แ; katakana in both
// widths with the sound marks; the wave dashes; Latin and Greek in both cases and widths; a line
// break, a space and a surrogate pair.
const std::u16string_view kPieces[] = {
    u"\u0E01", u"\u0E19", u"\u0E49", u"\u0E48", u"\u0E34", u"\u0E38", u"\u0E33", u"\u0E4D",
    u"\u0E32", u"\u0E40", u"\u0E41", u"\u30AB", u"\u30AC", u"\uFF76", u"\uFF9E", u"\uFF9F",
    u"\u30CF", u"\u301C", u"\uFF5E", u"a",      u"A",      u"\uFF41", u"\uFF21", u"\u03A3",
    u"\u03C2", u"\u03C3", u"\n",     u" ",      u"\U0001F600",
};

std::u16string Text(fuzz::Input& input, int maxPieces) {
    std::u16string text;
    for (int i = input.Byte() % (maxPieces + 1); i > 0; --i)
        text += kPieces[input.Byte() % std::size(kPieces)];
    return text;
}

// Every occurrence of the search's key in the whole folded text, overlaps included, in the
// order of the key, mapped back; at word edges only when asked.
std::vector<TextMatch> BruteForce(std::u16string_view text, std::u16string_view search,
                                  const SearchOptions& options) {
    const FoldRules rules{!options.matchCase, options.lookAlike};
    const FoldedText folded = FoldText(text, rules);
    const std::u16string key = FoldKey(search, rules);
    std::vector<TextMatch> out;
    if (key.empty()) return out;
    for (std::size_t i = 0; i + key.size() <= folded.key.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < key.size() && same; ++j) same = folded.key[i + j] == key[j];
        if (!same) continue;
        const TextMatch m{folded.from[i], folded.to[i + key.size() - 1] - folded.from[i]};
        if (options.wholeWord && !AtWordEdges(text, m.start, m.End())) continue;
        out.push_back(m);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint8_t flags = input.Byte();
    SearchOptions options;
    options.matchCase = (flags & 1) != 0;
    options.lookAlike = (flags & 2) != 0;
    options.wholeWord = (flags & 4) != 0;
    if (options.matchCase && !options.lookAlike) options.lookAlike = true;  // a fold, always
    Position window = 4 + input.Byte() % 60;
    const std::u16string search = Text(input, 4);
    TextModel memo;
    memo.SetText(Text(input, 200));
    // What the windows read: CR LF breaks, a final one included.
    memo.SetSelStart(0);
    memo.SetSelLength(Position(1) << 30);
    const std::u16string read = memo.SelText();
    if (options.wholeWord) {
        // Word boundaries are read from the line around a match as far as the window holds it:
        // in a line longer than a window they may fall elsewhere than in the whole line, so
        // whole words are compared with every line inside one window (seams at line breaks).
        Position line = 0;
        Position longest = 0;
        for (const char16_t unit : read) {
            line = unit == u'\n' ? 0 : line + 1;
            longest = std::max(longest, line);
        }
        window = std::max(window, longest + 2);
    }

    // Outside whole words the folds need only the run of units that fold together around a
    // match: small windows with just that much context reach every seam inside long lines.
    Position context = kSearchContext;
    if (!options.wholeWord) {
        Position run = 0;
        Position longest = 0;
        for (const char16_t u : read) {
            const bool joins = (u >= 0x0E31 && u <= 0x0E4E && u != 0x0E3F) || u == 0x0E40 ||
                               u == 0xFF9E || u == 0xFF9F || u == 0xFF76;
            run = joins ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        // The windows' overlap covers runs of marks as long as real text has.
        if (longest > 12) return 0;
        context = longest + 2;
    }
    const MatcherOrError made = MakeMatcher(search, options);
    const std::vector<TextMatch> all = BruteForce(read, search, options);
    if (!made.matcher) {
        FUZZ_CHECK(all.empty());
        return 0;
    }
    // Forward: each search from the end of the match before finds the first occurrence that
    // starts there or later.
    Position from = 0;
    std::size_t k = 0;
    for (;;) {
        while (k < all.size() && Position(all[k].start) < from) ++k;
        const std::optional<TextMatch> m = FindInWindows(memo, *made.matcher, from, false, window, context);
        if (k == all.size()) {
            FUZZ_CHECK(!m);
            break;
        }
        FUZZ_CHECK(m && *m == all[k]);
        from = Position(m->End());
    }
    // Backward: each search from the start of the match before finds the last occurrence that
    // ends there or sooner.
    Position end = Position(read.size());
    for (;;) {
        std::optional<TextMatch> want;
        for (const TextMatch& m : all)
            if (Position(m.End()) <= end) want = m;
        const std::optional<TextMatch> m = FindInWindows(memo, *made.matcher, end, true, window, context);
        FUZZ_CHECK(m == want);
        if (!m || m->start == 0 || Position(m->start) >= end) break;
        end = Position(m->start);
    }
    return 0;
}
