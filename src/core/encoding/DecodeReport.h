// What a decoder had to replace, for the readers that tell the user about it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quenra {

// What a decoder had to replace in one call: bytes that are no character of the encoding (each
// maximal ill-formed subpart in UTF-8, a byte or sequence without a table entry in Shift_JIS and
// EUC-JP, and in EUC-JP a lead byte that ends the input and so gives nothing).  A replacement
// character or white square that the bytes themselves hold is no replacement.
// A character read from another code than the one the encoder writes for it.
struct ReadCode {
    std::size_t unit;    // its index in the output
    std::uint32_t code;  // the bytes it was read from, high byte first
};

struct DecodeReport {
    std::size_t count = 0;
    std::size_t firstUnit = 0;  // index in the output of the first one, when count > 0
    // When given, the Shift_JIS and EUC-JP decoders add each character read from a code other
    // than the one their encoders write for it (the duplicates of Windows code page 932), so
    // that a save can write it back as it was.
    std::vector<ReadCode>* codes = nullptr;

    // One more at output index `unit`.
    void Note(std::size_t unit) {
        if (count++ == 0) firstUnit = unit;
    }
};

}  // namespace quenra
