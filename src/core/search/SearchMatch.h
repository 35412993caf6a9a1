// What a search looks for and how it finds it in one piece of text: the plain units, the folded
// key (case, look-alike forms), a regular expression (through a PatternCompiler the window
// provides, so that this library needs no regular-expression engine of its own), and matches at
// dictionary word boundaries only.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quenra {

class PatternCompiler;

struct SearchOptions {
    // The defaults are the exact search of the units typed; the find window's own defaults (case
    // folded, look-alike forms on) are kept with its preferences.
    bool matchCase = true;
    bool wholeWord = false;
    bool regex = false;
    bool lookAlike = false;
    // Search and Replace look before the selection instead of after it.
    bool backward = false;
    // Nothing found before the end (or the top, going backward): go on from the other end.
    bool wrap = false;
    // Compiles the regular expressions; without one a regular expression is refused.
    const PatternCompiler* patterns = nullptr;
    // A regular expression may take this long over a run; then the run stops and says so (each
    // match is bounded on its own by the engine behind the compiler).
    std::chrono::milliseconds patternTime{3000};
};

struct TextMatch {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t End() const { return start + length; }
    bool operator==(const TextMatch&) const = default;
};

// A compiled regular expression over one piece of text.
class PatternSearch {
  public:
    virtual ~PatternSearch() = default;
    // The first match starting at or after `from`; an empty match counts as none.
    virtual std::optional<TextMatch> Find(std::u16string_view text, std::size_t from) const = 0;
};

class PatternCompiler {
  public:
    virtual ~PatternCompiler() = default;
    // Null, with `error` saying what is wrong with the pattern and where, when it does not compile.
    virtual std::unique_ptr<PatternSearch> Compile(std::u16string_view pattern, bool matchCase,
                                                   std::u16string& error) const = 0;
};

class Matcher {
  public:
    virtual ~Matcher() = default;
    // Hands the matches in `piece` that start at or after `from` to `take`, left to right, until
    // it returns false: without overlap, or `overlapping`, every one (each next one is looked
    // for one unit, or one unit of the folded key, after the one before begins).
    virtual void Each(std::u16string_view piece, std::size_t from,
                      const std::function<bool(const TextMatch&)>& take,
                      bool overlapping = false) const = 0;
    // The most units a match can cover; 0 when there is no bound (a regular expression).
    virtual std::size_t MaxLength() const = 0;
    // How many line breaks every match holds (a regular expression: counted as none, so that its
    // matches across lines are found inside one window of the text).
    virtual std::size_t Breaks() const { return 0; }
    // The matcher ran out of its time: it finds nothing more, and the run says why.
    virtual bool OutOfTime() const { return false; }

    std::optional<TextMatch> First(std::u16string_view piece, std::size_t from) const;
    // The last match that ends at or before `end`, overlaps counted.
    std::optional<TextMatch> Last(std::u16string_view piece, std::size_t end) const;
};

struct MatcherOrError {
    std::unique_ptr<Matcher> matcher;  // null: `error` says why
    std::u16string error;
};

// What a run says when its regular expression ran out of time.
inline constexpr std::u16string_view kPatternTooSlow =
    u"the regular expression takes too long here: stopped";

// The matcher for `search` under `options`; an empty search text gives none (and no error).
MatcherOrError MakeMatcher(std::u16string_view search, const SearchOptions& options);

// Whether [start, end) of `text` begins and ends at word boundaries of the dictionary.
bool AtWordEdges(std::u16string_view text, std::size_t start, std::size_t end);

}  // namespace quenra
