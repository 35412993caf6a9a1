// Shift_JIS and EUC-JP conversions over the built-in tables (EUC-JP files save back as they
// were).
//
// Like the UTF transforms they take a view (a zero byte or unit is an ordinary character),
// write into a caller's buffer without a terminator, return the count written, allocate
// nothing and never fail: what has no counterpart becomes the white square (U+25A1, Shift_JIS
// 0x81A0, EUC-JP 0xA2A2).  A too small buffer throws std::length_error.  The decoders count
// what they replaced in a DecodeReport when given one.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "encoding/DecodeReport.h"

namespace quenra {

inline constexpr std::size_t kShiftJisBytesPerUnit = 2;
inline constexpr std::size_t kEucJpBytesPerUnit = 3;
inline constexpr std::size_t kEucJpBytesPerShiftJisByte = 2;

// Shift_JIS -> UTF-16 through kShiftJisToUnicodeTable.  A lead byte (0x81-0x9F, 0xE0-0xFC)
// followed by a second byte in 0x40-0xFC other than 0x7F is looked up as a pair; any other
// byte is looked up alone, so 0x80, 0xA0, 0xFD-0xFF and a lead byte without a valid second
// byte give U+25A1 each, and the byte after such a lead starts the next character.
// `out` holds in.size() units.  `report` (may be null) counts each U+25A1 that is not 0x81A0.
std::size_t ShiftJisToUtf16(std::string_view in, std::span<char16_t> out,
                            DecodeReport* report = nullptr);
std::u16string ShiftJisToUtf16(std::string_view in);

// EUC-JP -> UTF-16.  ASCII passes.  A JIS X 0212 code 0x8F a b (a, b in 0xA1-0xFE) goes
// through kEucJpX0212ToUnicodeTable, one character or one U+25A1 for the three bytes.  Any
// other byte from 0x80 up is paired with the byte after it whatever that is and looked up in
// kEucJpToUnicodeTable (so A4 41 gives U+25A1 and takes the 41, and 8F A1 41 gives U+25A1
// and A); a lead as the last byte gives nothing.  `out` holds in.size() units.  `report` (may
// be null) counts each U+25A1 that is not 0xA2A2, and a lead that gives nothing.
std::size_t EucJpToUtf16(std::string_view in, std::span<char16_t> out,
                         DecodeReport* report = nullptr);
std::u16string EucJpToUtf16(std::string_view in);

// Where to cut a piece of a longer line so that no character is split: the length of `in`
// without a last character that the bytes after it could still change (a Shift_JIS lead byte
// at the end; an EUC-JP lead byte at the end, or 0x8F and one byte of 0xA1-0xFE).  Decoding
// the prefix and then the rest with the bytes that follow gives what decoding the whole gives.
std::size_t CompleteShiftJisPrefix(std::string_view in);
std::size_t CompleteEucJpPrefix(std::string_view in);

// UTF-16 -> Shift_JIS through kUnicodeToShiftJisTable, the preferred code where a character
// has several.  The nine characters that only the EUC-JP table knows (U+203E, U+2014, U+301C,
// U+2016, U+2212, U+00A5, U+00A2, U+00A3, U+00AC) are written as their JIS X 0208 cells, so
// that ShiftJisToEucJp takes them back to the EUC-JP cells they came from; any other unit
// without an entry (a surrogate too) is written as 0x81 0xA0.  `out` holds 2 * in.size()
// bytes.  Returns the number of bytes written.
std::size_t Utf16ToShiftJis(std::u16string_view in, std::span<char> out);
std::string Utf16ToShiftJis(std::u16string_view in);

// UTF-16 -> EUC-JP, each unit as EucJpCodeOfUnit gives it (CodeTables.h): ASCII as itself; a
// character with a JIS X 0208 cell or half-width katakana as Utf16ToShiftJis followed by
// ShiftJisToEucJp writes it (the nine JIS characters and their code page 932 look-alikes
// included); else its JIS X 0212 code 0x8F a b; else 0xA2 0xA2 (a surrogate too).  So every
// EUC-JP character this editor reads is written back as the bytes it came from, except
// 0x8F 0xA2 0xB7 (TILDE), which comes back as the ASCII 0x7E.  `out` holds
// kEucJpBytesPerUnit * in.size() bytes.  Returns the number of bytes written.
std::size_t Utf16ToEucJp(std::u16string_view in, std::span<char> out);
std::string Utf16ToEucJp(std::u16string_view in);

// Shift_JIS (as Utf16ToShiftJis writes it) -> EUC-JP by row and cell arithmetic, which gives
// what Utf16ToEucJp writes for every JIS X 0208 character.  ASCII passes; half-width katakana
// 0xA1-0xDF get 0x8E before them; a pair goes through the row and cell arithmetic (NEC row 13
// to row 0xAD, 0xED-0xEF to 0xF9-0xFE).  An IBM extension pair (0xFA40-0xFC4B) is written as
// the EUC-JP cell of the same character where the EUC-JP table has one, else as its twin's
// cell (see detail::kIbmToEucJp); any other pair with a first byte from 0xF0, and a byte that
// cannot start a pair (0x80, 0xA0, 0xFD-0xFF, a lead without a valid second byte), become
// 0xA2 0xA2.  A lone last byte that would start a pair is dropped.  `out` holds 2 * in.size()
// bytes.  Returns the number of bytes written.
std::size_t ShiftJisToEucJp(std::string_view in, std::span<char> out);
std::string ShiftJisToEucJp(std::string_view in);

}  // namespace quenra
