// Spell checking of Thai, and of Latin words when an English list is there.
//
// Thai is written without spaces, so a run of Thai letters is first cut into words, by the
// spelling list itself: of all the ways to cut the run at places where a word may end, the one
// with the fewest letters outside listed words, then the fewest words, wins.  What is left
// outside listed words is the smallest span that is wrong.  Forms that are wrong although they
// cut into listed words (or are listed) are found before the cut, from a table of known wrong
// forms.  Hunspell (the dictionaries Debian's hunspell-th and hunspell-en-us install) gives the
// suggestions and checks the Latin words; without it Thai is still checked against the list.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spelling/WordTrie.h"

namespace quenra {

// One word of a cut Thai run.
struct ThaiToken {
    std::size_t start = 0;
    std::size_t length = 0;
    bool known = false;
    bool operator==(const ThaiToken&) const = default;
};

// Whether a Thai word may begin or end at `pos` of `run`: never before a following vowel (ะ า ำ
// ๅ) or a mark above or below, and never after a leading vowel (เ แ โ ใ ไ).
bool ThaiWordEdgeAllowed(std::u16string_view run, std::size_t pos);

// `run` cut into words of `list` (and of `extra`, when given); letters outside listed words
// are joined into unknown tokens.
std::vector<ThaiToken> CutThaiRun(std::u16string_view run, const WordTrie& list,
                                  const WordTrie* extra = nullptr);

struct Misspelling {
    enum class Kind { Unknown, KnownWrong };
    std::size_t start = 0;  // in the checked text
    std::size_t length = 0;
    Kind kind = Kind::Unknown;
    std::u16string rightForm;  // KnownWrong: the form to write instead
    bool operator==(const Misspelling&) const = default;
};

// A replacement of units [start, start + length) of a line.
struct Suggestion {
    std::size_t start = 0;
    std::size_t length = 0;
    std::u16string text;
    bool operator==(const Suggestion&) const = default;
};

// Where a dictionary's two files are.
// Hunspell opens them by narrow names (the system's code page on Windows): where a name is not
// representable there, the Thai list is still read (by its wide name) and checks, without
// suggestions.
struct DictionaryFiles {
    std::filesystem::path aff;
    std::filesystem::path dic;
};

// The dictionary `name` (e.g. "th_TH") in the first of `folders` that holds both its files.
std::optional<DictionaryFiles> FindDictionary(const std::vector<std::filesystem::path>& folders,
                                              std::string_view name);

class SpellChecker {
  public:
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // Reads the Thai list (and opens it with hunspell for suggestions).  False when the .dic
    // cannot be read or holds no words.
    bool LoadThai(const DictionaryFiles& files);
    // The English dictionary, for Latin words; needs hunspell (false without it).
    bool LoadEnglish(const DictionaryFiles& files);
    // A list given directly (tests, and the user's own words).
    void SetThaiWords(std::vector<std::u16string> words);
    bool HasThai() const { return !thai_.Empty(); }
    // Whether suggestions come from a dictionary (a build with hunspell); without it only the
    // known wrong forms' right forms are offered.
    static bool SuggestsFromDictionaries();
    bool HasEnglish() const;

    // Words the user accepts: added to the dictionary (kept by the caller) or ignored for now.
    void AcceptWord(std::u16string_view word);
    bool IsAccepted(std::u16string_view word) const;

    // The wrong spans of one line, in order.  Numbers, Japanese and other scripts are left
    // alone; ๆ and ฯ stand apart from the words around them.
    std::vector<Misspelling> Check(std::u16string_view line) const;

    // Up to `limit` suggestions for a wrong span (a known wrong form's right form first).
    std::vector<std::u16string> Suggest(std::u16string_view word, std::size_t limit = 8) const;
    // Up to `limit` replacements for a mark of `line` (as Check found it): a wrong Thai span is
    // also tried together with the words beside it, since it is often a piece of one word.
    std::vector<Suggestion> SuggestionsAt(std::u16string_view line, const Misspelling& mark,
                                          std::size_t limit = 8) const;

  private:
    void CheckThaiRun(std::u16string_view run, std::size_t offset,
                      std::vector<Misspelling>& out) const;
    bool LatinKnown(std::u16string_view word) const;

    struct Hunspells;
    WordTrie thai_;
    WordTrie accepted_;
    std::vector<std::u16string> acceptedWords_;
    std::unique_ptr<Hunspells> hunspell_;
    // The English dictionary's verdicts on the Latin words checked so far.
    mutable std::unordered_map<std::u16string, bool> latinVerdicts_;
};

}  // namespace quenra
