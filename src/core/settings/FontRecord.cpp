// Field-by-field codec of the font record, independent of the host's byte order and of how a
// compiler would lay out a struct.
#include "settings/FontRecord.h"

#include <algorithm>
#include <cstring>

namespace quenra {
namespace {

// Moves font settings between a fixed byte record and FontFields. Storing overlays an existing
// record and loading reads the same offsets, so a layout change must reach both. File bytes have
// to become a full record before fields can be loaded.
constexpr std::size_t kColourOffset = 0;
constexpr std::size_t kHeightOffset = 4;
constexpr std::size_t kPitchOffset = 208;
constexpr std::size_t kCharacterSetOffset = 212;

static_assert(kFontNameOffset + kFontNameField == kPitchOffset);
static_assert(kCharacterSetOffset + 4 == kFontRecordSize);

void PutInt32(FontRecord& record, std::size_t offset, std::int32_t value) {
    // Unsigned bits make the shifts plain byte extraction for negatives too: -2 is stored as FE FF
    // FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t GetInt32(const FontRecord& record, std::size_t offset) {
    std::uint32_t bits = 0;
    // Widening first keeps a top byte of 0x80 or more from overflowing a signed int when shifted
    // by 24.
    for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t(record[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

void StoreFontFields(FontRecord& record, const FontFields& fields) {
    PutInt32(record, kColourOffset, fields.colour);
    PutInt32(record, kHeightOffset, fields.height);
    const std::size_t length = std::min(fields.name.size(), kFontNameCapacity);
    std::memcpy(record.data() + kFontNameOffset, fields.name.data(), length);
    // Without this zero, the tail of a longer earlier name would be read as part of the new one.
    // Length is at most 199, so it lands at offset 207 at the latest, just before the pitch.
    record[kFontNameOffset + length] = 0;
    record[kPitchOffset] = fields.pitch;
    // Ordinal 222 becomes -34 and is stored as DE FF FF FF; loading takes back only the DE.
    PutInt32(record, kCharacterSetOffset, static_cast<std::int8_t>(fields.characterSet));
}

FontFields LoadFontFields(const FontRecord& record) {
    FontFields fields;
    fields.colour = GetInt32(record, kColourOffset);
    fields.height = GetInt32(record, kHeightOffset);
    const auto* name = reinterpret_cast<const char*>(record.data() + kFontNameOffset);
    fields.name.assign(name, std::find(name, name + kFontNameField, '\0'));
    fields.pitch = record[kPitchOffset];
    fields.characterSet = record[kCharacterSetOffset];
    return fields;
}

std::optional<FontRecord> FontRecordFromFile(std::string_view bytes) {
    if (bytes.size() < kFontRecordSize) return std::nullopt;
    FontRecord record;
    std::memcpy(record.data(), bytes.data(), kFontRecordSize);
    return record;
}

std::string FitFontName(std::span<const std::string> characters, std::size_t capacity) {
    std::string name;
    for (const std::string& character : characters) {
        // Stops rather than skips, so no later, shorter character can follow a gap: 198 bytes plus
        // a two-byte character exceed 199, leaving 198.
        if (name.size() + character.size() > capacity) break;
        name += character;
    }
    return name;
}

}  // namespace quenra
