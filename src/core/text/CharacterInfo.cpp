#include "text/CharacterInfo.h"

#include <array>
#include <memory>
#include <cstdio>
#include <vector>

#include "encoding/Codecs.h"
#include "encoding/Unicode.h"

#ifdef QUENRA_HAVE_ICU
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#endif

namespace quenra {

std::optional<CaretCharacter> CharacterAt(std::u16string_view text, std::size_t offset) {
    if (offset >= text.size()) return std::nullopt;
    const char16_t c = text[offset];
    if (IsHighSurrogate(c) && offset + 1 < text.size() && IsLowSurrogate(text[offset + 1]))
        return CaretCharacter{CombineSurrogates(c, text[offset + 1]), 2};
    return CaretCharacter{c, 1};
}

std::string CodePointText(char32_t codePoint) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "U+%04X", unsigned(codePoint));
    return buffer.data();
}

std::string HexBytes(std::string_view bytes) {
    std::string out;
    for (const char b : bytes) {
        std::array<char, 4> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%02X", unsigned(static_cast<unsigned char>(b)));
        if (!out.empty()) out += ' ';
        out += buffer.data();
    }
    return out;
}

std::optional<std::string> CharacterBytes(char32_t codePoint, SaveEncoding encoding) {
    if (codePoint > 0x10FFFF) return std::nullopt;
    std::u16string units;
    if (codePoint >= 0x10000) {
        units = {HighSurrogateOf(codePoint), LowSurrogateOf(codePoint)};
    } else {
        units = {char16_t(codePoint)};
    }
    const Codec& codec = CodecOf(encoding);
    // A lone surrogate is no character: no encoding holds it, though UTF-16 writes it unit by
    // unit and the others write their fallback.
    if (IsSurrogate(codePoint)) return std::nullopt;
    std::string out(codec.bytesPerUnit * units.size(), '\0');
    out.resize(codec.encode(units, out));
    if (codec.holdsEveryCharacter) return out;
    // The others write a character they lack as their fallback: reading the bytes back tells.
    std::u16string back(out.size(), u'\0');
    back.resize(codec.decode(out, back, nullptr));
    if (back != units) return std::nullopt;
    return out;
}

#ifdef QUENRA_HAVE_ICU

bool HasUnicodeNames() { return true; }

std::string UnicodeName(char32_t codePoint) {
    std::array<char, 128> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_charName(UChar32(codePoint), U_UNICODE_CHAR_NAME, buffer.data(),
                                int32_t(buffer.size()), &status);
    if (U_SUCCESS(status) && length > 0) return std::string(buffer.data(), std::size_t(length));
    status = U_ZERO_ERROR;
    length = u_charName(UChar32(codePoint), U_EXTENDED_CHAR_NAME, buffer.data(),
                        int32_t(buffer.size()), &status);
    if (U_SUCCESS(status) && length > 0) return std::string(buffer.data(), std::size_t(length));
    return {};
}

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// Opened once per thread; null when ICU cannot open one (its data missing).
UBreakIterator* CharacterIterator() {
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) it = nullptr;
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(it);
    }();
    return iterator.get();
}

}  // namespace

#else

bool HasUnicodeNames() { return false; }
std::string UnicodeName(char32_t) { return {}; }

#endif

namespace {

// Without ICU: a character is a code point with the combining marks, joiners and variation
// selectors after it, and Thai SARA AM, which holds to the letter before it.
bool ExtendsCluster(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D ||
           c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// Offsets where characters start in `text`, and its end.
std::vector<std::size_t> ClusterStarts(std::u16string_view text) {
    std::vector<std::size_t> starts;
#ifdef QUENRA_HAVE_ICU
    if (UBreakIterator* it = CharacterIterator()) {
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(it, reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()),
                     &status);
        if (U_SUCCESS(status)) {
            for (int32_t at = ubrk_first(it); at != UBRK_DONE; at = ubrk_next(it))
                starts.push_back(std::size_t(at));
            ubrk_setText(it, nullptr, 0, &status);
            if (starts.empty() || starts.back() != text.size()) starts.push_back(text.size());
            return starts;
        }
    }
#endif
    std::size_t i = 0;
    while (i < text.size()) {
        if (starts.empty() || !ExtendsCluster(CharacterAt(text, i)->codePoint)) starts.push_back(i);
        i += CharacterAt(text, i)->units;
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::size_t CharacterColumn(std::u16string_view text) {
    const std::vector<std::size_t> starts = ClusterStarts(text);
    // Each start but the last (the end) begins a character the caret has passed.
    return starts.size() - 1;
}

std::size_t OffsetOfCharacterColumn(std::u16string_view text, std::size_t column) {
    const std::vector<std::size_t> starts = ClusterStarts(text);
    return column < starts.size() ? starts[column] : text.size();
}

}  // namespace quenra
