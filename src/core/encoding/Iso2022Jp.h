// ISO-2022-JP ("JIS"): seven-bit text that switches between character sets by escape
// sequences: ESC ( B ASCII, ESC ( J JIS X 0201 Roman, ESC ( I JIS X 0201 half-width katakana,
// ESC $ @ JIS X 0208-1978, ESC $ B JIS X 0208-1983 and ESC $ ( D JIS X 0212.
//
// The set in force carries from one call to the next (and from line to line) in an
// Iso2022JpState, so a file can be read and written in pieces.  Characters go through the
// EUC-JP tables (CodeTables.h): a JIS X 0208 or 0212 pair is the EUC-JP code without its high
// bits, so both JIS X 0208 escapes read the same table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "encoding/DecodeReport.h"

namespace quenra {

enum class JisSet : std::uint8_t { Ascii, Roman, Katakana, Kanji1978, Kanji1983, Supplement };

// The escapes a file switches with, as reading found them first, so that a save writes them
// back: the JIS X 0208 escape (ESC $ B or ESC $ @) and the one-byte set that ends a run of
// two-byte characters (ASCII, or JIS X 0201 Roman for ESC ( J).
struct JisDialect {
    JisSet kanji = JisSet::Kanji1983;
    JisSet oneByte = JisSet::Ascii;
    // JIS X 0201 Roman was used: the yen sign and the overline are written in it.
    bool roman = false;
    bool operator==(const JisDialect&) const = default;
};

struct Iso2022JpState {
    JisSet set = JisSet::Ascii;
    // Filled while reading: the first JIS X 0208 escape and the first one-byte escape that
    // follows a two-byte run.
    JisDialect dialect;
    bool kanjiSeen = false;
    bool oneByteSeen = false;
};

// The most bytes a unit can take: a four-byte escape and a pair, with room for the escape back
// to one byte at the end of the text.
inline constexpr std::size_t kIso2022JpBytesPerUnit = 9;

// ISO-2022-JP -> UTF-16 from `state` on.  An escape sequence gives nothing; a pair of a
// two-byte set gives its character or U+25A1 (counted in `report`); ESC that starts no escape
// this reader knows, and a byte from 0x80 up, give U+FFFD each (counted).  A piece that ends
// inside an escape or a pair leaves those bytes unread unless `final`: `consumed` receives how
// many bytes were read.  `out` holds in.size() units.
std::size_t Iso2022JpToUtf16(std::string_view in, std::span<char16_t> out, DecodeReport* report,
                             Iso2022JpState& state, bool final, std::size_t& consumed);
// The same from ASCII, for a text that is whole.
std::u16string Iso2022JpToUtf16(std::string_view in);

// UTF-16 -> ISO-2022-JP from `state.set` on, in `state.dialect`'s escapes.  Before a CR or LF,
// and with `final` at the end, the text goes back to the dialect's one-byte set.  Half-width
// katakana are written in ESC ( I; a character without a JIS X 0208 or 0212 code as the white
// square 0x2222 (a surrogate too).  `out` holds kIso2022JpBytesPerUnit * in.size() bytes (3
// more for an empty `in` with `final`).
std::size_t Utf16ToIso2022Jp(std::u16string_view in, std::span<char> out, Iso2022JpState& state,
                             bool final);
// The same from ASCII to ASCII in the standard escapes.
std::string Utf16ToIso2022Jp(std::u16string_view in);

// Whether the bytes look like ISO-2022-JP: nothing from 0x80 up, and at least one escape into a
// set of this reader beyond ASCII.
bool LooksLikeIso2022Jp(std::string_view sample);

}  // namespace quenra
