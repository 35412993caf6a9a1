/*
 * Finds misspelt Thai and Latin words in a line of text and offers replacements. Check splits the
 * line by script: a Thai run goes to CheckThaiRun, which takes out known wrong forms and has
 * CutThaiRun divide the rest into listed words and unknown spans; a Latin word goes to LatinKnown.
 * SuggestionsAt takes a mark from Check, with the same line, and asks Suggest about the marked
 * span and, for Thai, wider ones. Word lists must be loaded first: without a script's list nothing
 * in that script is marked. Positions and lengths count UTF-16 units.
 */
#include "spelling/SpellCheck.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>

#include "encoding/Utf.h"
#include "ime/SequenceCheck.h"
#include "spelling/KnownWrongForms.h"

#ifdef QUENRA_HAVE_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

namespace quenra {

namespace {

constexpr char16_t kMaiyamok = u'\u0E46';   // ๆ
constexpr char16_t kPaiyannoi = u'\u0E2F';  // ฯ

// Thai letters and marks that make up words (digits, ๆ, ฯ and the other signs do not).
bool IsThaiWordUnit(char16_t c) {
    // Both signs lie inside the ranges below, so they have to be turned away first.
    if (c == kMaiyamok || c == kPaiyannoi) return false;
    return (c >= u'\u0E01' && c <= u'\u0E3A') || (c >= u'\u0E40' && c <= u'\u0E4E');
}

bool IsLatinLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigitLike(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'_'; }

// These classes hang on a consonant or follow one, so a word cannot begin with them. Leading
// vowels (Lv) are left out because they do begin words.
bool CannotStartWord(char16_t c) {
    switch (ClassOfChar(c)) {
        case ThaiCharClass::Fv1:
        case ThaiCharClass::Fv2:
        case ThaiCharClass::Bv1:
        case ThaiCharClass::Bv2:
        case ThaiCharClass::Bd:
        case ThaiCharClass::Tone:
        case ThaiCharClass::Ad1:
        case ThaiCharClass::Ad2:
        case ThaiCharClass::Ad3:
        case ThaiCharClass::Av1:
        case ThaiCharClass::Av2:
        case ThaiCharClass::Av3:
            return true;
        default:
            return false;
    }
}

// A cut's cost: letters outside listed words first, then words.
struct Cost {
    // Stands for "not reached". Half the maximum leaves room to add letters without wrapping
    // round, and the sum still loses to a reached cost.
    std::size_t unknown = std::numeric_limits<std::size_t>::max() / 2;
    std::size_t words = 0;
    // Fewer unknown letters win whatever the word count: no unknown letters in five words beats
    // one unknown letter in one word.
    bool operator<(const Cost& o) const {
        return unknown != o.unknown ? unknown < o.unknown : words < o.words;
    }
};

// The best way found to reach a position. The last token covers the letters from "from" up to that
// position, and fromUnknown names the table in which the way back goes on.
struct Step {
    Cost cost;
    std::size_t from = 0;
    bool fromUnknown = false;  // the state the step came from
};

}  // namespace

// Both ends of the run count as edges, even when the run starts with a stray mark. Inside it, an
// edge may not part a mark from its consonant or a leading vowel from what follows: in เพรา
// position 1 is refused because เ stands before it.
bool ThaiWordEdgeAllowed(std::u16string_view run, std::size_t pos) {
    if (pos == 0 || pos >= run.size()) return true;
    if (CannotStartWord(run[pos])) return false;
    return ClassOfChar(run[pos - 1]) != ThaiCharClass::Lv;
}

// Works from left to right over the positions where a word may start. Steps lead forward only, so
// both cells at i are final when i is reached. The tokens returned cover the run in order without
// gaps; an empty run gives none.
std::vector<ThaiToken> CutThaiRun(std::u16string_view run, const WordTrie& list,
                                  const WordTrie* extra) {
    const std::size_t n = run.size();
    // known[i]: the best cut of run[0, i) whose last token is a listed word; unknown[i]: whose
    // last token is a span of unknown letters (so that unknown letters in a row make one token).
    std::vector<Step> known(n + 1), unknown(n + 1);
    // The empty cut is the one starting point; unknown[0] stays unreached, so the first unknown
    // span is charged as a new token.
    known[0].cost = {0, 0};
    std::vector<std::size_t> lengths, more;
    for (std::size_t i = 0; i < n; ++i) {
        if (!ThaiWordEdgeAllowed(run, i)) continue;
        // On a tie the cut ending in a listed word is taken.
        const bool fromUnknown = unknown[i].cost < known[i].cost;
        const Cost here = fromUnknown ? unknown[i].cost : known[i].cost;
        if (here.unknown >= std::numeric_limits<std::size_t>::max() / 2) continue;
        list.PrefixLengths(run.substr(i), lengths);
        if (extra) {
            extra->PrefixLengths(run.substr(i), more);
            // A length found in both lists does no harm: its second try costs the same and does
            // not replace the first.
            lengths.insert(lengths.end(), more.begin(), more.end());
        }
        for (const std::size_t len : lengths) {
            const std::size_t j = i + len;
            // A listed word is no match where its end would leave a tone mark or vowel sign
            // behind, or where it would end on a leading vowel.
            if (!ThaiWordEdgeAllowed(run, j)) continue;
            const Cost c{here.unknown, here.words + 1};
            // Among equal costs the first found stays. It comes from the smaller i, so the cut
            // with the longer last word is kept.
            if (c < known[j].cost) known[j] = {c, i, fromUnknown};
        }
        // One cell of unknown letters: up to the next place a word may start.
        std::size_t j = i + 1;
        while (j < n && !ThaiWordEdgeAllowed(run, j)) ++j;
        // Marks count as letters here, so a consonant carrying a vowel sign and a tone mark costs
        // 3.
        const std::size_t letters = j - i;
        // Opening an unknown span adds a word, extending one does not. From the start, cells of 1
        // and 3 letters cost {1, 1} and then {4, 1}, not {4, 2}.
        const Cost afterKnown{known[i].cost.unknown + letters, known[i].cost.words + 1};
        const Cost afterUnknown{unknown[i].cost.unknown + letters, unknown[i].cost.words};
        if (afterKnown < unknown[j].cost) unknown[j] = {afterKnown, i, false};
        if (afterUnknown < unknown[j].cost) unknown[j] = {afterUnknown, i, true};
    }
    std::vector<ThaiToken> tokens;
    // The way back starts in the cheaper table at the end of the run and follows the steps to
    // position 0.
    bool inUnknown = unknown[n].cost < known[n].cost;
    std::size_t end = n;
    while (end > 0) {
        const Step& step = inUnknown ? unknown[end] : known[end];
        if (inUnknown && !tokens.empty() && !tokens.back().known &&
            tokens.back().start == end) {
            // Tokens are gathered from the back, so the one pushed last lies just to the right and
            // grows leftwards: [2, 5) joined by [1, 2) becomes start 1, length 4.
            tokens.back().start = step.from;
            tokens.back().length += end - step.from;
        } else {
            tokens.push_back({step.from, end - step.from, !inUnknown});
        }
        inUnknown = step.fromUnknown;
        end = step.from;
    }
    std::reverse(tokens.begin(), tokens.end());
    return tokens;
}

// The order of the folders is their priority. Both files must lie in the same folder, and a folder
// that cannot be examined is passed over, since the error code keeps the tests from throwing.
std::optional<DictionaryFiles> FindDictionary(const std::vector<std::filesystem::path>& folders,
                                              std::string_view name) {
    for (const std::filesystem::path& folder : folders) {
        DictionaryFiles files{folder / (std::string(name) + ".aff"),
                              folder / (std::string(name) + ".dic")};
        std::error_code error;
        if (std::filesystem::is_regular_file(files.aff, error) &&
            std::filesystem::is_regular_file(files.dic, error))
            return files;
    }
    return std::nullopt;
}

#ifdef QUENRA_HAVE_HUNSPELL
namespace {

// Null when a name has no narrow form (a conversion that fails throws).
std::unique_ptr<Hunspell> OpenHunspell(const DictionaryFiles& files) {
    try {
        const std::string aff = files.aff.string(), dic = files.dic.string();
        return std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace
#endif

// Defined here so that the Hunspell types stay out of the class's declaration. Without Hunspell it
// is empty; a null member means that no dictionary is open for that language.
struct SpellChecker::Hunspells {
#ifdef QUENRA_HAVE_HUNSPELL
    std::unique_ptr<Hunspell> thai;
    std::unique_ptr<Hunspell> english;
#endif
};

SpellChecker::SpellChecker() : hunspell_(std::make_unique<Hunspells>()) {}
// Defaulted here, where Hunspells is a complete type that can be destroyed.
SpellChecker::~SpellChecker() = default;

// The word list for checking comes from the .dic file alone; Hunspell's Thai checker serves
// Suggest only, so failing to open it does not fail the load. When false is returned the former
// list stays in place.
bool SpellChecker::LoadThai(const DictionaryFiles& files) {
    std::ifstream in(files.dic, std::ios::binary);
    if (!in) return false;
    std::vector<std::u16string> words;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The file is opened as binary, so a CR before the LF is still there and would become part
        // of the word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {  // the word count
            first = false;
            continue;
        }
        // "word/FLAGS": the Thai list has no affixes, so the word is all that counts.
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos) line.resize(slash);
        if (!line.empty()) words.push_back(Utf8ToUtf16(line));
    }
    if (words.empty()) return false;
    thai_ = WordTrie(std::move(words));
#ifdef QUENRA_HAVE_HUNSPELL
    hunspell_->thai = OpenHunspell(files);
#endif
    return true;
}

bool SpellChecker::LoadEnglish([[maybe_unused]] const DictionaryFiles& files) {
#ifdef QUENRA_HAVE_HUNSPELL
    std::error_code error;
    // Tested beforehand because Hunspell's constructor does not report a missing file. A checker
    // opened earlier stays when this test fails.
    if (!std::filesystem::is_regular_file(files.dic, error)) return false;
    hunspell_->english = OpenHunspell(files);
    return hunspell_->english != nullptr;
#else
    return false;
#endif
}

// Tells how the program was built, not whether a dictionary is loaded.
bool SpellChecker::SuggestsFromDictionaries() {
#ifdef QUENRA_HAVE_HUNSPELL
    return true;
#else
    return false;
#endif
}

bool SpellChecker::HasEnglish() const {
#ifdef QUENRA_HAVE_HUNSPELL
    return hunspell_->english != nullptr;
#else
    return false;
#endif
}

// Replaces the list used for checking; a Hunspell checker opened by LoadThai stays as it is and
// goes on giving the suggestions.
void SpellChecker::SetThaiWords(std::vector<std::u16string> words) {
    thai_ = WordTrie(std::move(words));
}

void SpellChecker::AcceptWord(std::u16string_view word) {
    if (word.empty() || IsAccepted(word)) return;
    latinVerdicts_.erase(std::u16string(word));
    acceptedWords_.emplace_back(word);
    // The trie is built anew from the whole list at each addition, so acceptedWords_ must keep the
    // earlier words.
    accepted_ = WordTrie(acceptedWords_);
}

bool SpellChecker::IsAccepted(std::u16string_view word) const { return accepted_.Contains(word); }

// Fills latinVerdicts_ although it is const, so calls on one checker must not overlap between
// threads. With no English checker a word counts as known, and no Latin word is marked.
bool SpellChecker::LatinKnown(std::u16string_view word) const {
    if (IsAccepted(word)) return true;
#ifdef QUENRA_HAVE_HUNSPELL
    if (hunspell_->english) {
        // Hunspell takes microseconds a word, and a text repeats its words: verdicts are kept,
        // a bounded number of them.
        const std::u16string key(word);
        if (const auto it = latinVerdicts_.find(key); it != latinVerdicts_.end()) return it->second;
        constexpr std::size_t kKeptVerdicts = 1 << 14;
        // At 16384 verdicts the whole store is emptied and fills again from the words that follow.
        if (latinVerdicts_.size() >= kKeptVerdicts) latinVerdicts_.clear();
        const bool known = hunspell_->english->spell(Utf16ToUtf8(word));
        latinVerdicts_.emplace(key, known);
        return known;
    }
#endif
    return true;
}

// The offset is where the run starts in the line, and turns positions in the run into positions in
// the line. Marks are appended from left to right.
void SpellChecker::CheckThaiRun(std::u16string_view run, std::size_t offset,
                                std::vector<Misspelling>& out) const {
    // Known wrong forms first, where a word may begin and end; the pieces between are cut.
    std::size_t pieceStart = 0;
    // Checks the letters from pieceStart up to end. The piece is empty when a wrong form starts
    // the run, ends it or directly follows another.
    const auto cutPiece = [&](std::size_t end) {
        if (end <= pieceStart) return;
        const std::u16string_view piece = run.substr(pieceStart, end - pieceStart);
        // A piece that is one listed or accepted word needs no cut.
        if (thai_.Contains(piece) || accepted_.Contains(piece)) return;
        for (const ThaiToken& token : CutThaiRun(piece, thai_, &accepted_)) {
            if (!token.known)
                out.push_back({offset + pieceStart + token.start, token.length,
                               Misspelling::Kind::Unknown, {}});
        }
    };
    std::size_t i = 0;
    while (i < run.size()) {
        const WrongForm* found = nullptr;
        if (ThaiWordEdgeAllowed(run, i)) {
            for (const WrongForm& form : KnownWrongForms()) {
                if (run.substr(i).starts_with(form.wrong) &&
                    ThaiWordEdgeAllowed(run, i + form.wrong.size()) &&
                    (!found || form.wrong.size() > found->wrong.size()))
                    found = &form;
            }
        }
        // An accepted wrong form is left in its piece, where the accepted words make it a known
        // token.
        if (!found || accepted_.Contains(found->wrong)) {
            ++i;
            continue;
        }
        // The piece before the form goes first, which keeps the marks in order. In กินกระเพรา the
        // form is found at 3: กิน is cut, the mark is 3 with length 7, and the next piece starts
        // at 10, the end of the run.
        cutPiece(i);
        out.push_back({offset + i, found->wrong.size(), Misspelling::Kind::KnownWrong,
                       std::u16string(found->right)});
        i += found->wrong.size();
        pieceStart = i;
    }
    cutPiece(run.size());
}

// The marks come out in ascending order and do not overlap. Each line stands alone, so a word
// broken across two lines is seen as two.
std::vector<Misspelling> SpellChecker::Check(std::u16string_view line) const {
    std::vector<Misspelling> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char16_t c = line[i];
        if (IsThaiWordUnit(c)) {
            std::size_t j = i + 1;
            while (j < line.size() && IsThaiWordUnit(line[j])) ++j;
            // Abbreviations are no words: ฯลฯ, and a letter or two before a full stop (พ.ศ.).
            const bool etcetera = i > 0 && line[i - 1] == kPaiyannoi && j < line.size() &&
                                  line[j] == kPaiyannoi;
            const bool abbreviation = j - i <= 2 && j < line.size() && line[j] == u'.';
            // Against an empty list the whole of the Thai text would come out as unknown.
            if (!thai_.Empty() && !etcetera && !abbreviation)
                CheckThaiRun(line.substr(i, j - i), i, out);
            i = j;
        } else if (IsLatinLetter(c)) {
            std::size_t j = i + 1;
            // Letters, with apostrophes inside (don't, it's).
            while (j < line.size() &&
                   (IsLatinLetter(line[j]) ||
                    (line[j] == u'\'' && j + 1 < line.size() && IsLatinLetter(line[j + 1]))))
                ++j;
            // Codes and names joined to digits (x86, file_name) are no words to check.
            const bool joined = (i > 0 && IsDigitLike(line[i - 1])) ||
                                (j < line.size() && IsDigitLike(line[j]));
            // Words in capitals are names and acronyms (README, NECTEC).
            bool capitals = j - i > 1;
            // Stops at the first small letter. A single capital is not treated as an acronym and
            // is looked up; an apostrophe does not spoil a word in capitals.
            for (std::size_t k = i; k < j && capitals; ++k)
                capitals = line[k] == u'\'' || (line[k] >= u'A' && line[k] <= u'Z');
            if (!joined && !capitals && !LatinKnown(line.substr(i, j - i)))
                out.push_back({i, j - i, Misspelling::Kind::Unknown, {}});
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

// The table's right form comes ahead of Hunspell's suggestions. Repeats, empty strings and the
// word itself are dropped, and the limit counts what is kept.
std::vector<std::u16string> SpellChecker::Suggest(std::u16string_view word,
                                                  std::size_t limit) const {
    std::vector<std::u16string> out;
    const auto add = [&](std::u16string s) {
        if (out.size() < limit && !s.empty() && s != word &&
            std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(std::move(s));
    };
    for (const WrongForm& form : KnownWrongForms())
        if (form.wrong == word) add(std::u16string(form.right));
#ifdef QUENRA_HAVE_HUNSPELL
    const bool latin = !word.empty() && IsLatinLetter(word.front());
    // The first letter decides the checker, and whatever is not Latin goes to the Thai one. It is
    // null when that dictionary is not open, which leaves only the table's answer.
    Hunspell* checker = latin ? hunspell_->english.get() : hunspell_->thai.get();
    if (checker) {
        for (const std::string& s : checker->suggest(Utf16ToUtf8(word))) add(Utf8ToUtf16(s));
    }
#endif
    return out;
}

// A suggestion carries its own span, which can be wider than the mark: replacing text must use the
// suggestion's start and length, not the mark's.
std::vector<Suggestion> SpellChecker::SuggestionsAt(std::u16string_view line,
                                                    const Misspelling& mark,
                                                    std::size_t limit) const {
    std::vector<Suggestion> out;
    const auto add = [&](std::size_t start, std::size_t length, std::u16string text) {
        // The limit is shared by the spans tried below, so the wider ones, which come first, can
        // use it up.
        if (out.size() >= limit || text.empty()) return;
        for (const Suggestion& s : out)
            if (s.start == start && s.length == length && s.text == text) return;
        // A suggestion that gives back the text it replaces is none.
        if (line.substr(start, length) == text) return;
        out.push_back({start, length, std::move(text)});
    };
    // A mark that reaches past the line gives nothing. The mark must not be empty, as its first
    // character is read next; those made by Check hold at least one.
    if (mark.start + mark.length > line.size()) return out;
    const std::u16string_view word = line.substr(mark.start, mark.length);
    // A known wrong form or a Latin word is already marked whole, so no neighbours are tried.
    if (mark.kind == Misspelling::Kind::KnownWrong || !IsThaiWordUnit(word.front())) {
        for (std::u16string& s : Suggest(word, limit)) add(mark.start, mark.length, std::move(s));
        return out;
    }
    // The smallest wrong span of Thai is often a piece of a word whose other pieces happen to
    // be listed words (คอม|พิ|วเตอร for คอมพิวเตอร): the span is tried with the words around it
    // as well, widest first.
    std::size_t runStart = mark.start, runEnd = mark.start + mark.length;
    while (runStart > 0 && IsThaiWordUnit(line[runStart - 1])) --runStart;
    while (runEnd < line.size() && IsThaiWordUnit(line[runEnd])) ++runEnd;
    const std::u16string_view run = line.substr(runStart, runEnd - runStart);
    // The whole run is cut here, known wrong forms included, so the tokens need not match those
    // Check saw. The mark is therefore found again by overlap: from the first token ending after
    // its start to the last one starting before its end.
    const std::vector<ThaiToken> tokens = CutThaiRun(run, thai_, &accepted_);
    std::size_t at = 0;
    while (at < tokens.size() && runStart + tokens[at].start + tokens[at].length <= mark.start) ++at;
    std::size_t last = at;
    while (last + 1 < tokens.size() &&
           runStart + tokens[last + 1].start < mark.start + mark.length)
        ++last;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // [first, last] token indexes
    // A short run (a word or two between spaces or other scripts) is tried whole first.
    constexpr std::size_t kShortRun = 16;
    // With คอม|พิ|วเตอร and the mark on วเตอร, at and last are 2. The 10 letters make a short run,
    // so tokens 0 to 2 are tried, then 1 to 2, then 2 alone.
    if (run.size() <= kShortRun && (at > 0 || last + 1 < tokens.size()))
        spans.push_back({0, tokens.size() - 1});
    if (at > 0 && last + 1 < tokens.size()) spans.push_back({at - 1, last + 1});
    if (at > 0) spans.push_back({at - 1, last});
    if (last + 1 < tokens.size()) spans.push_back({at, last + 1});
    spans.push_back({at, last});
    for (const auto& [first, end] : spans) {
        if (first >= tokens.size() || end >= tokens.size()) continue;
        const std::size_t start = runStart + tokens[first].start;
        // From the first token's start to the last one's end: for พิ|วเตอร at 3 and 5 that is 5 +
        // 5 - 3 = 7 letters.
        const std::size_t length = runStart + tokens[end].start + tokens[end].length - start;
        // The same span can be listed twice, as when the run is just the mark and its neighbours;
        // add drops the repeated suggestions.
        for (std::u16string& s : Suggest(line.substr(start, length), limit))
            add(start, length, std::move(s));
    }
    return out;
}

}  // namespace quenra
