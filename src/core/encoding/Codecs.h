// One row per encoding: everything loading, saving, the loss check and the converter need to
// know about an encoding, so that adding one means adding its conversions and its row.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "encoding/DecodeReport.h"
#include "encoding/Detection.h"
#include "encoding/Iso2022Jp.h"
#include "encoding/SaveEncoding.h"
#include "encoding/Utf.h"

namespace quenra {

// How the UTF-16 units of a text are counted over its raw bytes before anything is decoded
// (files/TextSize.h).  Exact for well-formed text but in the double-byte encodings, where a
// Shift_JIS second byte below 0x80, one-byte katakana and three-byte JIS X 0212 characters move
// the count a little.
enum class UnitCount {
    OnePerByte,       // every byte is a character of its own
    Utf8Sequences,    // one unit per sequence, two for a four-byte one
    PairsAboveAscii,  // ASCII bytes are one unit each, the bytes above ASCII two to a unit
    Utf16Units,       // two bytes to a unit
    BytesAtMost,      // seven-bit text with escapes: one unit per byte counts from above (a
                      // character of a two-byte set and every escape count too much)
};

struct Codec {
    SaveEncoding encoding;
    // The converter's name for it: "utf8", "utf16le", "utf16be", "sjis", "euc", "tis620",
    // "iso2022jp".
    std::string_view optionName;
    // How menus and messages name it: "UTF-8", "UTF-16 LE", "UTF-16 BE", "Shift_JIS",
    // "EUC-JP", "TIS-620".
    std::string_view displayName;
    // Its item in the save window's "Output Character Code" group: "UTF8", "SJIS", "EUC",
    // "UTF16 LE", "UTF16 BE", "TIS-620".
    std::string_view saveCaption;
    // The status-bar name of a file in it without and with its mark ("UTF-8 nonBOM" and
    // "UTF-8 BOM"; the same text twice for an encoding without a mark).
    std::string_view statusText;
    std::string_view statusTextWithMark;
    // What a character it cannot hold reads back as, as a message names it ("U+FFFD", "\u25A1",
    // "?"); UTF-16 holds every character but writes a lone surrogate, which is no character.
    std::string_view fallbackShown;
    // The byte-order mark a file in it can start with; empty when it has none.  `markKind` is
    // what detection calls that mark (BomKind::NoBom for none).
    std::string_view mark;
    BomKind markKind;
    // UTF-16: the lines are read as units by the unit line reader, not through `decode`.
    bool readsUnits;
    // The order of the bytes of a unit, for the rows that read units (and write them).
    ByteOrder byteOrder;
    // Whether it holds every character, those beyond the Basic Multilingual Plane included.
    bool holdsEveryCharacter;
    // How its units are counted before it is read.
    UnitCount unitCount;
    // The bytes of U+2029, which a document reads as a line break, for the rows read through
    // `decode`; empty when it cannot spell it.  A byte search for it spares a look at every unit.
    std::string_view paragraphSeparator;
    // Bytes -> UTF-16 for the 8-bit readers (null when readsUnits).  `out` holds in.size()
    // units.  Line ends never reach it; a zero byte is an ordinary character.  `report` may be
    // null; it is added to, not reset (TIS-620 never adds: every byte is a character).
    std::size_t (*decode)(std::string_view in, std::span<char16_t> out, DecodeReport* report);
    // How many leading bytes of a piece cut out of a longer line decode the same whether or
    // not the rest follows (null when readsUnits).
    std::size_t (*completePrefix)(std::string_view in);
    // UTF-16 -> bytes.  `out` holds bytesPerUnit * in.size() bytes.  A character the encoding
    // cannot hold is written as `fallback`.  Line breaks are taken as they come (CR LF is the
    // caller's business).  Only UTF-8 writes a surrogate pair as one character, so a piece cut
    // between its two units would lose it there: cut pieces with CompleteUtf16Prefix.  The
    // other rows write unit by unit.
    std::size_t (*encode)(std::u16string_view in, std::span<char> out);
    std::size_t bytesPerUnit;
    // What a character it cannot hold is written as; empty for UTF-16, which holds every unit.
    std::string_view fallback;
    // An encoding that switches between character sets by escapes (ISO-2022-JP) is read and
    // written with the set in force carried from piece to piece: these take the place of
    // `decode` and `encode` in the readers and in saving, and `completePrefix` is not used
    // (the decoder leaves a cut escape or pair unread itself).  `decode` and `encode` then take
    // a whole text from its start, for the checks of single characters.
    std::size_t (*decodeShifting)(std::string_view in, std::span<char16_t> out,
                                  DecodeReport* report, Iso2022JpState& state, bool final,
                                  std::size_t& consumed) = nullptr;
    std::size_t (*encodeShifting)(std::u16string_view in, std::span<char> out,
                                  Iso2022JpState& state, bool final) = nullptr;

    // The status-bar name of a file in it, with or without its mark.
    std::string_view StatusText(bool withMark) const {
        return withMark ? statusTextWithMark : statusText;
    }
};

// The row of an encoding; every SaveEncoding has one.
const Codec& CodecOf(SaveEncoding encoding);
// All rows, in SaveEncoding order.
std::span<const Codec> AllCodecs();
// The encoding with that optionName.
std::optional<SaveEncoding> CodecByOptionName(std::string_view name);
// The bytes of the mark detection calls `kind`; empty for BomKind::NoBom and Unreadable.
std::string_view MarkOf(BomKind kind);

}  // namespace quenra
