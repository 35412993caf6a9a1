#include "text/WordBoundaries.h"

#include <algorithm>
#include <memory>

#include "encoding/ThaiBlock.h"
#include "encoding/Unicode.h"

#ifdef QUENRA_HAVE_ICU
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#endif

namespace quenra {
namespace {

// The code point starting at `i` (a lone surrogate stands for itself) and its length in units.
char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t* units) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        *units = 2;
        return CombineSurrogates(c, text[i + 1]);
    }
    *units = 1;
    return c;
}

#ifdef QUENRA_HAVE_ICU

bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(UChar32(c)); }

// Combining marks and the like, which belong to the character before them.
bool IsExtending(char32_t c) {
    return (U_GET_GC_MASK(UChar32(c)) & U_GC_M_MASK) != 0 || c == 0x200D ||
           u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_MODIFIER);
}

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// Opening a word iterator loads its rules and dictionaries, so each thread opens one and keeps
// it; every call only hands it new text.  Null when ICU cannot open one (its data missing).
UBreakIterator* WordIterator() {
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* it = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
        if (U_FAILURE(status)) it = nullptr;
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(it);
    }();
    return iterator.get();
}

// ICU keeps Thai letters and Latin letters or digits that touch in one segment ("ใช้Windows"),
// though a reader sees two words there.
bool ScriptChangesBetweenLetters(char32_t before, char32_t after) {
    return IsInThaiCharacterSpan(before) != IsInThaiCharacterSpan(after) &&
           u_isalnum(UChar32(before)) && u_isalnum(UChar32(after));
}

std::vector<std::size_t> RawBreaks(std::u16string_view text) {
    UBreakIterator* it = WordIterator();
    UErrorCode status = U_ZERO_ERROR;
    if (it) ubrk_setText(it, text.data(), int32_t(text.size()), &status);
    // Without an iterator the line is one word: moves go to its ends, nothing fails.
    if (!it || U_FAILURE(status)) return {0, text.size()};
    std::vector<std::size_t> icu;
    for (int32_t b = ubrk_first(it); b != UBRK_DONE; b = ubrk_next(it)) {
        icu.push_back(std::size_t(b));
    }
    // Detach the iterator from the caller's text before it goes away.
    ubrk_setText(it, u"", 0, &status);

    std::vector<std::size_t> breaks;
    breaks.reserve(icu.size());
    std::size_t next = 0;  // the next of ICU's boundaries to take
    char32_t previous = 0;
    for (std::size_t i = 0, units = 0; i < text.size(); i += units) {
        const char32_t c = CodePointAt(text, i, &units);
        while (next < icu.size() && icu[next] < i) ++next;
        const bool icuBreak = next < icu.size() && icu[next] == i;
        if (icuBreak) ++next;
        // Thai letters carry their vowel and tone marks, which are no letters: the letter before
        // the marks decides.
        if (icuBreak || (i > 0 && ScriptChangesBetweenLetters(previous, c))) breaks.push_back(i);
        if ((U_GET_GC_MASK(UChar32(c)) & U_GC_M_MASK) == 0) previous = c;
    }
    breaks.push_back(text.size());
    return breaks;
}

#else  // No ICU: runs of one kind.

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsExtending(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

enum class Kind { Space, Alone, Latin, Thai, Hiragana, Katakana, Ideograph, Hangul, Other };

Kind KindOf(char32_t c) {
    if (IsWhiteSpace(c)) return Kind::Space;
    if (c < 0x80) {
        const bool word = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                          (c >= 'a' && c <= 'z') || c == '_';
        return word ? Kind::Latin : Kind::Alone;
    }
    if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF) ||
        (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A)) {
        return Kind::Latin;
    }
    if (IsInThaiBlock(c)) return Kind::Thai;
    if (c >= 0x3040 && c <= 0x309F) return Kind::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F)) {
        return Kind::Katakana;
    }
    if (c == 0x3005 || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF)) {
        return Kind::Ideograph;
    }
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF)) return Kind::Hangul;
    // Latin-1 signs, general punctuation, symbols and arrows, CJK punctuation, full-width signs,
    // emoji and pictographs.
    if (c < 0xC0 || (c >= 0x2010 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
        (c >= 0xFF00 && c <= 0xFF65) || (c >= 0x1F000 && c <= 0x1FAFF)) {
        return Kind::Alone;
    }
    return Kind::Other;
}

std::vector<std::size_t> RawBreaks(std::u16string_view text) {
    std::vector<std::size_t> breaks{0};
    bool first = true;
    Kind run = Kind::Alone;
    for (std::size_t i = 0, units = 0; i < text.size(); i += units) {
        const char32_t c = CodePointAt(text, i, &units);
        if (!first && IsExtending(c)) continue;  // a mark goes with the run before it
        const Kind kind = KindOf(c);
        if (!first && (kind != run || kind == Kind::Alone)) breaks.push_back(i);
        first = false;
        run = kind;
    }
    if (!text.empty()) breaks.push_back(text.size());
    return breaks;
}

#endif

bool AllWhiteSpace(std::u16string_view text) {
    for (std::size_t i = 0, units = 0; i < text.size(); i += units) {
        if (!IsWhiteSpace(CodePointAt(text, i, &units))) return false;
    }
    return true;
}

// A segmented window of a line: units [start, start + text.size()).
struct Window {
    Position start = 0;
    std::u16string text;
    std::vector<std::size_t> breaks;  // offsets into text, 0 and text.size() included
    bool cutAtStart = false;          // the line goes on before the window
    bool cutAtEnd = false;            // ... and after it

    Position end() const { return start + Position(text.size()); }
    // Whether the segment that starts at breaks[i] is a stop.  A segment cut by the window's
    // end is judged by the part in the window: white space stays white space past it.
    bool StartsStop(std::size_t i) const {
        if (i + 1 >= breaks.size()) return !cutAtEnd;
        return !AllWhiteSpace(std::u16string_view(text).substr(breaks[i], breaks[i + 1] - breaks[i]));
    }
};

Window ReadWindow(const LineSource& line, Position pos) {
    const Position length = line.Length();
    Window w;
    w.start = std::max<Position>(0, pos - kWordWindow);
    const Position end = std::min(length, pos + kWordWindow);
    w.text = line.Read(w.start, end);
    w.cutAtStart = w.start > 0;
    w.cutAtEnd = end < length;
    w.breaks = WordBreaks(w.text);
    return w;
}

}  // namespace

std::vector<std::size_t> WordBreaks(std::u16string_view text) {
    if (text.empty()) return {0};
    std::vector<std::size_t> raw = RawBreaks(text);
    // Keep every boundary between a character and what extends it, whatever the iterator says
    // about text it cannot place (a mark after a space, a broken Thai cluster).
    std::vector<std::size_t> breaks;
    breaks.reserve(raw.size());
    for (std::size_t b : raw) {
        if (b > 0 && b < text.size()) {
            const char16_t c = text[b];
            if (IsLowSurrogate(c) && IsHighSurrogate(text[b - 1])) continue;
            std::size_t units = 0;
            if (IsExtending(CodePointAt(text, b, &units))) continue;
        }
        breaks.push_back(b);
    }
    return breaks;
}

Position NextWordStop(const LineSource& line, Position pos) {
    const Position length = line.Length();
    pos = std::clamp<Position>(pos, 0, length);
    if (pos >= length) return length;
    const Window w = ReadWindow(line, pos);
    for (std::size_t i = 0; i < w.breaks.size(); ++i) {
        const Position b = w.start + Position(w.breaks[i]);
        if (b > pos && w.StartsStop(i)) return b;
    }
    // The word (or the white space) runs on past the window.
    return w.end();
}

Position PreviousWordStop(const LineSource& line, Position pos) {
    const Position length = line.Length();
    pos = std::clamp<Position>(pos, 0, length);
    if (pos == 0) return 0;
    const Window w = ReadWindow(line, pos);
    for (std::size_t i = w.breaks.size(); i-- > 0;) {
        const Position b = w.start + Position(w.breaks[i]);
        if (b >= pos) continue;
        if (i == 0 && w.cutAtStart) break;  // the window's edge, not a boundary of the line
        if (w.StartsStop(i)) return b;
    }
    return w.start;
}

WordSpan WordAt(const LineSource& line, Position pos) {
    const Position length = line.Length();
    if (length == 0) return {};
    pos = std::clamp<Position>(pos, 0, length - 1);
    const Window w = ReadWindow(line, pos);
    const auto offset = std::size_t(pos - w.start);
    // The first boundary after the unit at pos, and the one before it.
    const auto after = std::upper_bound(w.breaks.begin(), w.breaks.end(), offset);
    return {w.start + Position(*(after - 1)), w.start + Position(*after)};
}

bool DictionaryWordBreaks() {
#ifdef QUENRA_HAVE_ICU
    return true;
#else
    return false;
#endif
}

}  // namespace quenra
