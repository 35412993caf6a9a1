// The editor font's record as fontedit.dat stores it: 216 bytes, little-endian, written and read
// field by field.
//
//   offset 0    4 bytes  colour, signed: 0x00BBGGRR, negative for a role colour of the platform
//   offset 4    4 bytes  height in pixels, signed
//   offset 8  200 bytes  family name, 8-bit, ended by a zero byte
//   offset 208  1 byte   pitch: 0 default, 1 variable, 2 fixed
//   offset 209  3 bytes  reserved
//   offset 212  4 bytes  character-set ordinal, signed; only its low byte counts when reading
//
// Storing fields leaves the reserved bytes and the bytes after the name's zero as the record
// held them, so a record read from a file goes back out unchanged where no field covers it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quenra {

inline constexpr std::size_t kFontRecordSize = 216;
inline constexpr std::size_t kFontNameOffset = 8;
inline constexpr std::size_t kFontNameField = 200;
// The longest name that fits with its zero byte.
inline constexpr std::size_t kFontNameCapacity = kFontNameField - 1;

using FontRecord = std::array<unsigned char, kFontRecordSize>;

enum FontPitch : std::uint8_t { kPitchDefault = 0, kPitchVariable = 1, kPitchFixed = 2 };

struct FontFields {
    std::int32_t colour = 0;
    std::int32_t height = 0;
    std::string name;  // 8-bit, without the zero byte
    std::uint8_t pitch = kPitchDefault;
    std::uint8_t characterSet = 0;  // the ordinal as the record carries it (low byte)
    bool operator==(const FontFields&) const = default;
};

// Writes the fields into the record.  A name longer than kFontNameCapacity is cut there (callers
// cut at a character boundary first, see FitFontName); the character set is widened with its sign.
void StoreFontFields(FontRecord& record, const FontFields& fields);

// Reads the fields back.  A name field without a zero byte gives its whole 200 bytes.
FontFields LoadFontFields(const FontRecord& record);

// The record in a file's bytes: nothing when the file is shorter than a record; bytes after the
// record are ignored.
std::optional<FontRecord> FontRecordFromFile(std::string_view bytes);

// The bytes of the file: the record as it stands.
inline std::string_view FontRecordFileBytes(const FontRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// The longest run of whole characters, from the start, whose bytes fit the name field.  Each
// element holds the bytes of one character in the system code page, so that a multi-byte
// character is never split whatever the code page is.
std::string FitFontName(std::span<const std::string> characters,
                        std::size_t capacity = kFontNameCapacity);

}  // namespace quenra
