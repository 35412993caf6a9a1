// The font record: bytes written field by field, read back, and files of the wrong length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/FontRecord.h"

namespace quenra {
namespace {

// Two lower-case digits for each byte, high half first, with a space between bytes and none at the
// ends, so 0xEB gives "eb" and n = 0 gives an empty string. The caller must see to it that n bytes
// can be read.
std::string Hex(const unsigned char* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// A record with one known value in every byte, so that a test can tell the bytes a store wrote
// from those it left alone.
FontRecord Filled(unsigned char value) {
    FontRecord record;
    record.fill(value);
    return record;
}

TEST(FontRecord, FieldsAreWrittenLittleEndianAtTheirOffsets) {
    FontRecord record = Filled(0xAA);
    StoreFontFields(record, {.colour = 0x000000FF,  // red
                             .height = -21,
                             .name = "Tahoma",
                             .pitch = kPitchFixed,
                             .characterSet = 39});
    EXPECT_EQ(Hex(&record[0], 4), "ff 00 00 00") << "colour";
    // -21 is 0xFFFFFFEB in two's complement, and the lowest byte comes first.
    EXPECT_EQ(Hex(&record[4], 4), "eb ff ff ff") << "height";
    // The six letters take bytes 8 to 13 and the zero byte 14. Byte 15 still holds the fill, so
    // the rest of the field is not cleared.
    EXPECT_EQ(Hex(&record[8], 8), "54 61 68 6f 6d 61 00 aa") << "name, its zero, then untouched";
    EXPECT_EQ(record[207], 0xAA) << "end of the name field";
    EXPECT_EQ(record[208], 2) << "pitch";
    EXPECT_EQ(Hex(&record[209], 3), "aa aa aa") << "reserved bytes keep what they held";
    EXPECT_EQ(Hex(&record[212], 4), "27 00 00 00") << "character set";
}

// The set is one byte in the fields but four in the record. From 0x80 up the top bit counts as a
// sign: 0x80 is -128, stored as 80 ff ff ff, and loading must still give 0x80 back.
TEST(FontRecord, CharacterSetIsWidenedWithItsSign) {
    struct Case {
        std::uint8_t ordinal;
        const char* bytes;
    };
    for (const Case& c :
         {Case{0, "00 00 00 00"}, Case{41, "29 00 00 00"}, Case{0x7F, "7f 00 00 00"},
          Case{0x80, "80 ff ff ff"}, Case{0xFF, "ff ff ff ff"}}) {
        FontRecord record = Filled(0);
        FontFields fields;
        fields.characterSet = c.ordinal;
        StoreFontFields(record, fields);
        EXPECT_EQ(Hex(&record[212], 4), c.bytes) << "ordinal " << int(c.ordinal);
        EXPECT_EQ(LoadFontFields(record).characterSet, c.ordinal) << "ordinal " << int(c.ordinal);
    }
}

TEST(FontRecord, FieldsReadBackAsWritten) {
    // Covers both ends of the 32-bit range, an empty name, and one of 199 bytes, the longest that
    // leaves room for its zero in the 200-byte field.
    const FontFields cases[] = {
        {.colour = 0, .height = 21, .name = "Tahoma", .pitch = kPitchVariable, .characterSet = 0},
        {.colour = -2147483647 - 1,
         .height = 2147483647,
         .name = "",
         .pitch = kPitchDefault,
         .characterSet = 41},
        {.colour = 0x00123456,
         .height = 0,
         .name = "\xE0\xB8\x81 Loma",
         .pitch = kPitchFixed,
         .characterSet = 19},
        {.colour = -8,
         .height = -16,
         .name = std::string(199, 'n'),
         .pitch = 1,
         .characterSet = 0xFE},
    };
    for (const FontFields& fields : cases) {
        SCOPED_TRACE(fields.name.substr(0, 20));
        // The fill is not zero, so the empty name reads back empty only if the store writes its
        // ending zero.
        FontRecord record = Filled(0x55);
        StoreFontFields(record, fields);
        EXPECT_EQ(LoadFontFields(record), fields);
    }
}

TEST(FontRecord, NamesNeverLeaveTheirField) {
    // A name field with no zero byte reads as its 200 bytes, not into the pitch after it.
    FontRecord record = Filled('x');
    EXPECT_EQ(LoadFontFields(record).name, std::string(200, 'x'));

    // A name too long for the field is cut so that its zero byte still fits.
    record = Filled(0x11);
    FontFields tooLong;
    tooLong.name = std::string(300, 'y');
    tooLong.pitch = kPitchVariable;
    StoreFontFields(record, tooLong);
    EXPECT_EQ(LoadFontFields(record).name, std::string(199, 'y'));
    // The name starts at byte 8, so 199 bytes of it end at 206 and the zero takes 207, the last
    // byte of the field. The pitch right after it must come through intact.
    EXPECT_EQ(record[207], 0);
    EXPECT_EQ(record[208], 1);
}

// Each element is one whole character in its own bytes, so the cut falls between elements and no
// encoding has to be known. The limit is 199 bytes.
TEST(FontRecord, LongNamesAreCutAtACharacterBoundary) {
    // 66 three-byte characters are 198 bytes; the 67th would need 201.
    const std::vector<std::string> thai(70, "\xE0\xB8\x81");
    std::string fitted;
    for (int i = 0; i < 66; ++i) fitted += thai[0];
    EXPECT_EQ(FitFontName(thai), fitted);
    // Single bytes fill the field to the last byte before the zero.
    const std::vector<std::string> latin(250, "a");
    EXPECT_EQ(FitFontName(latin), std::string(199, 'a'));
    // A double-byte character that would straddle the limit is left out whole.
    std::vector<std::string> mixed(198, "a");
    // 198 + 2 is 200, one over the limit, so the last usable byte stays empty rather than taking
    // half a character.
    mixed.push_back("\x93\xFA");
    EXPECT_EQ(FitFontName(mixed), std::string(198, 'a'));
    // Names that fit are kept as they are.
    EXPECT_EQ(FitFontName(std::vector<std::string>{"M", "S", " ", "\x82\x6C"}), "MS \x82\x6C");
}

// A file shorter than the 216 bytes of a record gives no record at all, while a longer one is
// accepted and read from its start.
TEST(FontRecord, FilesOfTheWrongLength) {
    std::string file(216, '\0');
    // The lowest byte of the height; the three zero bytes after it make the value 30.
    file[4] = 30;
    file.replace(8, 5, "Loma");
    struct Case {
        std::size_t size;
        bool used;
    };
    for (const Case& c :
         {Case{0, false}, Case{215, false}, Case{216, true}, Case{217, true}, Case{4096, true}}) {
        std::string bytes = file;
        bytes.resize(c.size, '\x7F');
        const auto record = FontRecordFromFile(bytes);
        ASSERT_EQ(record.has_value(), c.used) << c.size << " bytes";
        if (!record) continue;
        const FontFields fields = LoadFontFields(*record);
        EXPECT_EQ(fields.height, 30) << c.size << " bytes";
        EXPECT_EQ(fields.name, "Loma") << c.size << " bytes";
        EXPECT_EQ(fields.characterSet, 0) << c.size << " bytes: later bytes are not read";
    }
}

}  // namespace
}  // namespace quenra
