// One row per encoding: everything loading, saving, the loss check and the converter need to
// know about an encoding, so that adding one means adding its conversions and its row.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "encoding/SaveEncoding.h"

namespace quenra {

// What a decoder had to replace in one call: bytes that are no character of the encoding (each
// maximal ill-formed subpart in UTF-8, a byte or pair without a table entry in Shift_JIS and
// EUC-JP).  A replacement character or white square that the bytes themselves hold is no
// replacement.
struct DecodeReport {
    std::size_t count = 0;
    std::size_t firstUnit = 0;  // index in the output of the first one, when count > 0
};

struct Codec {
    SaveEncoding encoding;
    // The converter's name for it: "utf8", "utf16le", "utf16be", "sjis", "euc", "tis620".
    std::string_view optionName;
    // How menus and the save window name it: "UTF-8", "UTF-16 LE", "UTF-16 BE", "Shift_JIS",
    // "EUC-JP", "TIS-620".
    std::string_view displayName;
    // The byte-order mark a file in it can start with; empty when it has none.
    std::string_view mark;
    // UTF-16: the lines are read as units by the unit line reader, not through `decode`.
    bool readsUnits;
    // Bytes -> UTF-16 for the 8-bit readers (null when readsUnits).  `out` holds in.size()
    // units.  Line ends never reach it; a zero byte is an ordinary character.  `report` may be
    // null.
    std::size_t (*decode)(std::string_view in, std::span<char16_t> out, DecodeReport* report);
    // How many leading bytes of a piece cut out of a longer line decode the same whether or
    // not the rest follows (null when readsUnits).
    std::size_t (*completePrefix)(std::string_view in);
    // UTF-16 -> bytes.  `out` holds bytesPerUnit * in.size() bytes.  A character the encoding
    // cannot hold is written as `fallback`.  Line breaks are taken as they come (CR LF is the
    // caller's business).
    std::size_t (*encode)(std::u16string_view in, std::span<char> out);
    std::size_t bytesPerUnit;
    // What a character it cannot hold is written as.
    std::string_view fallback;
};

// The row of an encoding; every SaveEncoding has one.
const Codec& CodecOf(SaveEncoding encoding);
// All rows, in SaveEncoding order.
std::span<const Codec> AllCodecs();
// The encoding with that optionName.
std::optional<SaveEncoding> CodecByOptionName(std::string_view name);

}  // namespace quenra
