// A model of Thai text that finds TIS-620 among the 8-bit encodings.  A sample is read as TIS-620
// (with the punctuation Windows code page 874 adds in 0x80-0x9F) and priced byte by byte: the
// cost of a byte is -log2 of its share after the byte before it in Thai text, in quarter bits, as
// tools/gen_thai_model.py learned it; a pair of bytes that are both no Thai costs nothing.  Each
// Thai character is also checked against the one before it by the WTT 2.0 order rules of the
// input sequence check (basic level): a mark that no Thai text puts there is counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quenra {

struct ThaiReading {
    // A byte that no Thai text in TIS-620 holds: a C1 control that code page 874 leaves
    // undefined, one of 0xDB-0xDE and 0xFC-0xFF, a control byte other than TAB, LF, VT, FF, CR
    // and ESC (0x1A passes as the last byte).  The other figures then mean nothing.
    bool impossible = false;
    // Bytes of Thai characters (0xA1-0xDA, 0xDF-0xFB).
    std::size_t thaiBytes = 0;
    // The most Thai bytes in a row.
    std::size_t longestRun = 0;
    // Thai characters that the order rules refuse after the character before them (the first
    // byte of the sample is not judged: the sample may start inside a cell).
    std::size_t misplaced = 0;
    // The cost of the reading, in quarter bits.
    std::int64_t cost = 0;
};

ThaiReading ReadAsThai(std::string_view sample);

// Whether the sample reads as Thai text in TIS-620: nothing impossible, three Thai bytes in a row
// at least (Latin-1 letters and signs between ASCII read as lone Thai letters: « and » are ซ
// and ป), the order rules broken by at most one Thai character in 32, and an average cost per
// Thai byte that Thai text keeps below and other text read as TIS-620 does not.
bool ReadsAsThai(const ThaiReading& reading);
bool ReadsAsThai(std::string_view sample);

}  // namespace quenra
