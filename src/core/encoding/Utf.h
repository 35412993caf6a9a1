// UTF-8 <-> UTF-16 transforms and the byte-order-mark check (UTF-8 keeps every character).
//
// The transforms take the input as a view (a zero unit or byte is an ordinary character: the
// line readers never hand one over, and text from the editor is written out whole) and write
// into a caller's buffer without a terminator.  They never allocate, keep no state and make
// one pass; the overloads that return a string are conveniences for tests and small texts.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "encoding/ByteStream.h"
#include "encoding/DecodeReport.h"

namespace quenra {

// Output capacity the transforms need, per input element.
inline constexpr std::size_t kUtf8BytesPerUnit = 3;
inline constexpr std::size_t kUtf16UnitsPerByte = 1;

// UTF-16 -> UTF-8.  A surrogate pair becomes one four-byte sequence; an unpaired surrogate
// becomes U+FFFD (EF BF BD).  No byte-order mark; CR, LF and other controls pass as they are.
// `out` must hold kUtf8BytesPerUnit * in.size() bytes (throws std::length_error otherwise).
// Returns the number of bytes written.
std::size_t Utf16ToUtf8(std::u16string_view in, std::span<char> out);
std::string Utf16ToUtf8(std::u16string_view in);

// UTF-8 -> UTF-16.  CR (0x0D) is dropped.  A four-byte sequence becomes a surrogate pair.
// Every malformed sequence becomes one U+FFFD per maximal subpart (Unicode chapter 3, "U+FFFD
// substitution of maximal subparts"), so no byte after it is swallowed: "caf" E9 " au" gives
// "caf" U+FFFD " au".  `out` must hold in.size() units (throws std::length_error otherwise).
// Returns the number of units written.  `report` (may be null) counts each U+FFFD written for
// a malformed subpart (not one that EF BF BD spells).
std::size_t Utf8ToUtf16(std::string_view in, std::span<char16_t> out,
                        DecodeReport* report = nullptr);
std::u16string Utf8ToUtf16(std::string_view in);

// Where to cut a piece so that no character is split: the length of `in` without a trailing
// high surrogate (UTF-16) or a trailing incomplete but so far well-formed sequence (UTF-8).
// Writers and line readers that work in pieces carry the rest over to the next piece.
std::size_t CompleteUtf16Prefix(std::u16string_view in);
std::size_t CompleteUtf8Prefix(std::string_view in);

enum class ByteOrder { LittleEndian, BigEndian };

inline constexpr std::size_t kUtf16BytesPerUnit = 2;

// UTF-16 -> UTF-16 bytes in the given order, every unit as it is (a lone surrogate too, so a
// text read from UTF-16 is written back byte for byte).  No byte-order mark.  `out` must hold
// kUtf16BytesPerUnit * in.size() bytes (throws std::length_error otherwise).  Returns the
// number of bytes written.
std::size_t Utf16ToUtf16Bytes(std::u16string_view in, ByteOrder order, std::span<char> out);
std::string Utf16ToUtf16Bytes(std::u16string_view in, ByteOrder order);

// Skips a byte-order mark at the start of a freshly opened stream: FF FE gives LittleEndian,
// FE FF and EF BB BF give BigEndian with the mark consumed; anything else gives BigEndian and
// leaves the stream where it was (bytes read to look are given back, the last read first).
ByteOrder SkipBom(ByteStream& in);

}  // namespace quenra
