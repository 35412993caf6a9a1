// Encoding detection: the detectors one by one, the combination rules, the status texts, the
// file-name forms and the window that starts late, the Shift_JIS/EUC-JP choice on real Japanese
// sentences in both encodings, and UTF-16 without zero bytes against real text in every
// encoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ByteFiles.h"
#include "encoding/Detection.h"
#include "encoding/JapaneseModel.h"
#include "encoding/ShiftJisEucJp.h"
#include "encoding/ThaiModel.h"
#include "encoding/Utf.h"

namespace quenra {
namespace {

Detection DetectBytes(const std::string& file) {
    std::istringstream s(file);
    ByteStream in(s);
    return DetectEncoding(in);
}

// --- The combination, on whole files (edge cases) ---

struct FileCase {
    const char* name;
    std::string bytes;
    DetectedEncoding encoding;
    BomKind bom;
    const char* status;
};

using DE = DetectedEncoding;
using BK = BomKind;

const FileCase kFileCases[] = {
    {"plain ASCII", "Hello, world.\r\n", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"empty", "", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"one byte", "A", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"UTF-8 mark and ASCII", "\xEF\xBB\xBF\x61\x62\x63", DE::Utf8, BK::BomUtf8, "UTF-8 BOM"},
    {"UTF-8 mark alone", "\xEF\xBB\xBF", DE::Utf8, BK::BomUtf8, "UTF-8 BOM"},
    {"EF BB without BF is no mark", "\xEF\xBB", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"UTF-8 Thai", "\xE0\xB8\x81\xE0\xB8\x82 ok", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"H i in UTF-16LE", std::string("\x48\x00\x69\x00", 4), DE::Utf16LeNoBom, BK::NoBom,
     "UTF16 nonBOM LE"},
    {"H i in UTF-16BE", std::string("\x00\x48\x00\x69", 4), DE::Utf16, BK::NoBom,
     "UTF16 nonBOM BE"},
    {"marked UTF-16LE with ASCII", std::string("\xFF\xFE\x48\x00\x69\x00", 6), DE::Utf16,
     BK::BomUtf16Le, "UTF16 BOM LE"},
    {"marked UTF-16LE, Thai only", "\xFF\xFE\x01\x0E\x02\x0E", DE::Utf16, BK::BomUtf16Le,
     "UTF16 BOM LE"},
    {"marked UTF-16BE, Thai only", "\xFE\xFF\x0E\x01\x0E\x02", DE::Utf16, BK::BomUtf16Be,
     "UTF16 BOM BE"},
    {"marked UTF-16BE with ASCII", std::string("\xFE\xFF\x00\x48", 4), DE::Utf16, BK::BomUtf16Be,
     "UTF16 BOM BE"},
    {"UTF-8 mark, then UTF-16LE bytes", std::string("\xEF\xBB\xBF\x61\0b\0", 7), DE::Utf8,
     BK::BomUtf8, "UTF-8 BOM"},
    // A mark decides even where the bytes after it fit exactly one 8-bit encoding.
    {"FF FE, then UTF-16LE nihongo, which also reads as Shift_JIS",
     "\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A", DE::Utf16, BK::BomUtf16Le, "UTF16 BOM LE"},
    {"FE FF, then UTF-16BE hiragana", "\xFE\xFF\x30\x72\x30\x89\x30\x4C\x30\x6A", DE::Utf16,
     BK::BomUtf16Be, "UTF16 BOM BE"},
    {"FE FF, then bytes of little-endian look", std::string("\xFE\xFF\x48\x00\x69\x00", 6),
     DE::Utf16, BK::BomUtf16Be, "UTF16 BOM BE"},
    {"EF BB BF, then Thai", "\xEF\xBB\xBF\xE0\xB8\x81\xE0\xB8\xB2", DE::Utf8, BK::BomUtf8,
     "UTF-8 BOM"},
    {"EF BB BF, then bytes only EUC-JP reads", "\xEF\xBB\xBF\xA4\xC8\xA1\xFE\xA4\xC8", DE::Utf8,
     BK::BomUtf8, "UTF-8 BOM"},
    {"Shift_JIS nihon", "\x93\xFA\x96\x7B", DE::ShiftJis, BK::NoBom, "SJIS"},
    // Both checks pass, and a plain tie would go to "SJIS"; the EUC-JP reading is clean.
    {"EUC-JP nihon", "\xC6\xFC\xCB\xDC", DE::EucJp, BK::NoBom, "EUC"},
    {"EUC-JP with a byte Shift_JIS refuses", "\xA4\xC8\xA1\xFE\xA4\xC8", DE::EucJp, BK::NoBom,
     "EUC"},
    // A8 cannot start UTF-8; of the other two readings ｨ｡ｨ costs less than a box-drawing line
    // and a cut lead of the same row.
    {"EUC-JP lead at the last position, UTF-8 fails", "\xA8\xA1\xA8", DE::ShiftJis, BK::NoBom,
     "SJIS"},
    {"Shift_JIS hiragana is no UTF-8", "\x82\xA0\x82\xA2", DE::ShiftJis, BK::NoBom, "SJIS"},
    {"EUC-JP symbols", "\xA1\xC1\xA1\xDD\xA1\xC2", DE::EucJp, BK::NoBom, "EUC"},
    {"EUC-JP, two kanji among ASCII", "1\xC3\xCA\xCC\xDC: UEFI", DE::EucJp, BK::NoBom, "EUC"},
    {"EUC-JP half-width katakana only", "\x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5", DE::EucJp, BK::NoBom,
     "EUC"},
    {"EUC-JP kanji that reads as a UTF-8 modifier letter", "\xCB\xA1: %s [-d path]", DE::EucJp,
     BK::NoBom, "EUC"},
    {"UTF-8 Latin-1 that EUC-JP also reads stays UTF-8", "caf\xC3\xA9", DE::Utf8, BK::NoBom,
     "UTF-8 nonBOM"},
    {"UTF-16LE Thai without zero bytes", "\x2A\x0E\x27\x0E\x31\x0E\x2A\x0E", DE::Utf16LeNoBom,
     BK::NoBom, "UTF16 nonBOM LE"},
    {"UTF-16BE Thai without zero bytes", "\x0E\x2A\x0E\x27\x0E\x31\x0E\x2A", DE::Utf16, BK::NoBom,
     "UTF16 nonBOM BE"},
    {"UTF-16LE kana and kanji", "\xE5\x65\x2C\x67\x6E\x30\xA2\x30\x02\x30", DE::Utf16LeNoBom,
     BK::NoBom, "UTF16 nonBOM LE"},
    {"UTF-16BE kana and kanji", "\x65\xE5\x67\x2C\x30\x6E\x30\xA2\x30\x02", DE::Utf16, BK::NoBom,
     "UTF16 nonBOM BE"},
    {"UTF-16LE line indented with U+3000",
     std::string("\x00\x30\x00\x30\x42\x30\x0D\x00\x0A\x00", 10), DE::Utf16LeNoBom, BK::NoBom,
     "UTF16 nonBOM LE"},
    {"UTF-16BE line indented with U+3000",
     std::string("\x30\x00\x30\x00\x30\x42\x00\x0D\x00\x0A", 10), DE::Utf16, BK::NoBom,
     "UTF16 nonBOM BE"},
    {"UTF-16LE katakana that Shift_JIS reads as ｱ0ｲ0", "\xA2\x30\xA4\x30\xA6\x30", DE::Utf16LeNoBom,
     BK::NoBom, "UTF16 nonBOM LE"},
    {"spaces stay ASCII", "        ", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"zeros stay ASCII", "0000000000", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"digits and letters stay ASCII", "10 0a0b0c 2000 3000", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"marked UTF-16LE indented with U+3000: the mark's order stays",
     std::string("\xFF\xFE\x00\x30\x00\x30\x42\x30\x44\x30", 10), DE::Utf16, BK::BomUtf16Le,
     "UTF16 BOM LE"},
    {"1A 00 first: undecided", std::string("\x1A\x00", 2), DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"41 00 1A 00: little-endian", std::string("\x41\x00\x1A\x00", 4), DE::Utf16LeNoBom, BK::NoBom,
     "UTF16 nonBOM LE"},
    {"UTF-16 mark, then Shift_JIS and EUC-JP pass: the mark's verdict stays",
     "\xFF\xFE\xC6\xFC\xCB\xDC", DE::Utf16, BK::BomUtf16Le, "UTF16 BOM LE"},
    {"nothing passes: default", "\x80\x80\xFF\xFD", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    // TIS-620 comes after the Japanese checks and never before a UTF-8 reading.
    {"TIS-620 Thai with ASCII",
     "\xA1\xD2\xC3\xB5\xD1\xE9\xA7\xA4\xE8\xD2 GTK+ \xE4\xC1\xE8\xCA\xD3\xE0\xC3\xE7\xA8\r\n",
     DE::Tis620, BK::NoBom, "TIS-620"},
    {"Windows-874 quotes and ellipsis around Thai",
     "\x93%s\x94 \xE4\xC1\xE8\xC1\xD5\xE3\xB9\xC3\xD0\xBA\xBA\x85", DE::Tis620, BK::NoBom,
     "TIS-620"},
    // ความยาวของแฟ้ม fits the Shift_JIS structure too; its Thai reading costs far less.
    {"TIS-620 that also fits Shift_JIS", "\xA4\xC7\xD2\xC1\xC2\xD2\xC7\xA2\xCD\xA7\xE1\xBF\xE9\xC1",
     DE::Tis620, BK::NoBom, "TIS-620"},
    {"EUC-JP kanji that are Thai letters stay EUC-JP", "          \xCA\xD1\xB9\xB9\xA4\xC7",
     DE::EucJp, BK::NoBom, "EUC"},
};

TEST(DetectEncoding, WholeFileCases) {
    for (const auto& c : kFileCases) {
        const Detection d = DetectBytes(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.bom, c.bom) << c.name;
        EXPECT_EQ(StatusText(d), c.status) << c.name;
    }
}

// Bytes that read as Thai letters now and then, but as no Thai text.
TEST(DetectEncoding, OtherBytesAreNoTis620) {
    const std::pair<const char*, std::string> kCases[] = {
        {"Latin-1 guillemets", "le fichier \xABx\xBB"},
        {"Latin-1 accents", "caf\xE9 na\xEFve cr\xE8me"},
        {"Thai bytes with a C1 control", "\xA1\xD2\xC3\xB5\xD1\xE9\xA7\x81\xA4\xE8\xD2"},
        {"Thai marks out of order", "\xE8\xE8\xD4\xD1\xE9\xE9\xD5\xD1\xE8\xE8"},
        {"rare Thai consonants in a row", "\xA3\xA5\xA6\xAC\xAE\xAF\xB0\xB1\xB2\xA3\xA5\xA6\xAC"},
    };
    for (const auto& [name, bytes] : kCases)
        EXPECT_NE(DetectBytes(bytes).encoding, DE::Tis620) << name;
}

TEST(DetectEncoding, StatusTextsAndTextEncoding) {
    EXPECT_EQ(StatusText({DE::ShiftJis, BK::NoBom}), "SJIS");
    EXPECT_EQ(StatusText({DE::Utf16, BK::BomUtf16Le}), "UTF16 BOM LE");
    EXPECT_EQ(StatusText({DE::Utf16, BK::BomUtf16Be}), "UTF16 BOM BE");
    EXPECT_EQ(StatusText({DE::Utf16, BK::NoBom}), "UTF16 nonBOM BE");
    EXPECT_EQ(StatusText({DE::Utf16, BK::BomUtf8}), "UTF16 nonBOM BE");
    EXPECT_EQ(StatusText({DE::Utf16LeNoBom, BK::BomUtf16Le}), "UTF16 nonBOM LE");
    EXPECT_EQ(StatusText({DE::Utf8, BK::BomUtf8}), "UTF-8 BOM");
    EXPECT_EQ(StatusText({DE::Utf8, BK::NoBom}), "UTF-8 nonBOM");
    EXPECT_EQ(StatusText({DE::Tis620, BK::NoBom}), "TIS-620");
    EXPECT_EQ(SaveEncodingAfterOpening({DE::Tis620, BK::NoBom}), TIS620);
    EXPECT_EQ(StatusText({DE::Utf8, BK::Unreadable}), "UTF-8 nonBOM");
    EXPECT_EQ(StatusText({DE::EucJp, BK::NoBom}), "EUC");
    // A file is saved back in the encoding it is read in.
    EXPECT_EQ(SaveEncodingAfterOpening({DE::ShiftJis, BK::NoBom}), SJIS);
    EXPECT_EQ(SaveEncodingAfterOpening({DE::EucJp, BK::NoBom}), EUC);
    EXPECT_EQ(SaveEncodingAfterOpening({DE::Utf8, BK::BomUtf8}), UTF8);
    EXPECT_EQ(SaveEncodingAfterOpening({DE::Utf16LeNoBom, BK::BomUtf16Le}), UTF16LE);
    EXPECT_EQ(SaveEncodingAfterOpening({DE::Utf16, BK::BomUtf16Le}), UTF16LE);
    EXPECT_EQ(SaveEncodingAfterOpening({DE::Utf16, BK::BomUtf16Be}), UTF16BE);
    EXPECT_EQ(SaveEncodingAfterOpening({DE::Utf16, BK::NoBom}), UTF16BE);
    EXPECT_EQ(UTF8, 0);
    EXPECT_EQ(SJIS, 1);
    EXPECT_EQ(EUC, 2);
}

// --- The detectors one by one ---

TEST(DetectBom, EveryMarkAndShortFile) {
    const std::pair<std::string, BomKind> cases[] = {
        {"", BK::NoBom},
        {"\xFF", BK::NoBom},
        {"\xFF\xFE", BK::BomUtf16Le},
        {"\xFE\xFF", BK::BomUtf16Be},
        {"\xEF\xBB", BK::NoBom},
        {"\xEF\xBB\xBF", BK::BomUtf8},
        {"\xEF\xBB\xBE", BK::NoBom},
        {"\xFE\xFE", BK::NoBom},
    };
    for (const auto& [bytes, bom] : cases) {
        std::istringstream s(bytes);
        ByteStream in(s);
        EXPECT_EQ(DetectBom(in), bom) << bytes.size();
        EXPECT_EQ(DetectBytes(bytes).bom, bom);
    }
}

TEST(DetectUtf16NoBom, Cases) {
    const std::pair<std::string, Utf16Guess> cases[] = {
        {"", Utf16Guess::Undecided},
        {"A", Utf16Guess::Undecided},
        {std::string("\x00\x41", 2), Utf16Guess::BigEndian},
        {std::string("\x1A\x00", 2), Utf16Guess::Undecided},
        {std::string("\x41\x00\x1A\x00", 4), Utf16Guess::LittleEndian},
        {std::string("\x41\x00", 2), Utf16Guess::Undecided},
        {std::string("\x41\x00\x42\x00", 4), Utf16Guess::LittleEndian},
        {std::string("\x00\x00\x41\x00\x00\x00\x42\x00", 8), Utf16Guess::LittleEndian},
        {std::string("\x41\x00\x00\x42", 4), Utf16Guess::BigEndian},
        {std::string("ab\x41\x00", 4), Utf16Guess::Undecided},
        {std::string("\x41\x00\x63", 3), Utf16Guess::Undecided},
        {std::string("a\x00\x00", 3), Utf16Guess::Undecided} /* odd last byte ignored */,
        // Without zero bytes: the block pattern, in both orders.
        {"\x01\x0E\x02\x0E", Utf16Guess::LittleEndian},
        {"\x0E\x01\x0E\x02", Utf16Guess::BigEndian},
        {"\x01\x0E", Utf16Guess::Undecided} /* one unit is too little */,
        {"\x01\x0E\x00\xD8\x02\x0E", Utf16Guess::Undecided} /* unpaired high surrogate */,
        {"\x01\x0E\x00\xDC\x02\x0E", Utf16Guess::Undecided} /* unpaired low surrogate */,
        {"\x01\x0E\x3D\xD8\x00\xDE", Utf16Guess::LittleEndian} /* a pair is fine */,
        {"\xFE\xFF\x01\x0E", Utf16Guess::Undecided} /* U+FFFE is no character */,
        // A zero byte with the block pattern of the other order: U+3000 indents.
        {std::string("\x00\x30\x42\x30\x44\x30", 6), Utf16Guess::LittleEndian},
        {std::string("\x30\x00\x30\x00\x30\x42\x30\x44", 8), Utf16Guess::BigEndian},
        {std::string("\x00\x30\x42\x30", 4), Utf16Guess::BigEndian} /* one unit is too little */,
        // ASCII with many spaces, big-endian: read little-endian its spaces would be U+2000.
        {std::string("\0a\0 \0b\0 \0c\0 \0d\0 ", 16), Utf16Guess::BigEndian},
        {std::string("a\0 \0b\0 \0c\0 \0d\0 \0", 16), Utf16Guess::LittleEndian},
    };
    for (const auto& [sample, guess] : cases)
        EXPECT_EQ(DetectUtf16NoBomInSample(sample), guess) << sample.size();
}

// Text whose first unit with a zero byte is a U+xx00 character, whose zero byte sits where the
// other order's ASCII has it: the rest of the text decides, in both orders.
TEST(DetectUtf16NoBom, TextsStartingWithAZeroLowByteKeepTheirOrder) {
    const std::u16string texts[] = {
        u"\x3000Hello, world.\n",
        u"\x3000\x3000Version 2.0 (2027-01-02)\r\n",
        u"\x4E00\x4E8C\x4E09\x56DB\x4E94\x516D\x4E03\x516B\x4E5D\x5341",  // 一二三四五六七八九十
        u"\x4E00\x671F\x4E00\x4F1A\x3001\x6700\x9AD8\x3002",  // 一期一会、最高。
        u"\x6700\x65B0 version 2.0\r\n",                      // 最新
        u"\x8A00\x8A9E: C++20\r\n",                           // 言語
    };
    for (const std::u16string& text : texts) {
        EXPECT_EQ(DetectUtf16NoBomInSample(Utf16ToUtf16Bytes(text, ByteOrder::LittleEndian)),
                  Utf16Guess::LittleEndian)
            << Utf16ToUtf8(text);
        EXPECT_EQ(DetectUtf16NoBomInSample(Utf16ToUtf16Bytes(text, ByteOrder::BigEndian)),
                  Utf16Guess::BigEndian)
            << Utf16ToUtf8(text);
    }
}

TEST(Checks, Utf8IsStrict) {
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"a", true},
        {"\xC3\xA9", true},
        {"\xC3\x61", false},
        {"\x82\xA0\x82\xA2", false} /* Shift_JIS あい: continuations as leads */,
        {"\x80", false},
        {"\xC0\x80", false} /* overlong NUL */,
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false} /* overlong three-byte form */,
        {"\xE0\xA0\x80", true},
        {"\xED\x9F\xBF", true},
        {"\xED\xA0\x80", false} /* surrogate */,
        {"\xED\xBF\xBF", false},
        {"\xF0\x8F\xBF\xBF", false} /* overlong four-byte form */,
        {"\xF0\x90\x80\x80", true},
        {"\xF4\x8F\xBF\xBF", true} /* U+10FFFF */,
        {"\xF4\x90\x80\x80", false} /* above U+10FFFF */,
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"a\xFF", false} /* the last byte is examined too */,
        // Cut by the end of the sample: fine while what is there is well formed.
        {"a\xC3", true},
        {"\xE0\xB8", true},
        {"\xF0\x90\x80", true},
        {"\xE0\x80", false},
        {"\xED\xA0", false},
        {"\xF4\x90", false},
        {"\xE0\x41\x80", false},
        {"\x93\xFA\x96\x7B", false},
    };
    for (const auto& [sample, valid] : cases) EXPECT_EQ(CheckUtf8Sample(sample), valid) << sample;
}

TEST(Checks, ShiftJis) {
    EXPECT_FALSE(CheckShiftJisSample(""));
    EXPECT_TRUE(CheckShiftJisSample("\x93\xFA\x96\x7B"));
    EXPECT_TRUE(CheckShiftJisSample("\xB1\xB2\x61"));
    EXPECT_FALSE(CheckShiftJisSample("\x81\x7F"));
    EXPECT_FALSE(CheckShiftJisSample("\x81\x3F"));
    EXPECT_FALSE(CheckShiftJisSample("\x81\xFD"));
    EXPECT_TRUE(CheckShiftJisSample("a\x81")) << "a lead at the last position";
    for (const char* bad : {"\x80\x61", "\xA0\x61", "\xFD\x61", "\xFE\x61", "\xFF\x61"})
        EXPECT_FALSE(CheckShiftJisSample(bad));
}

TEST(Checks, EucJp) {
    EXPECT_FALSE(CheckEucJpSample(""));
    EXPECT_TRUE(CheckEucJpSample("\xC6\xFC\xCB\xDC"));
    EXPECT_TRUE(CheckEucJpSample("\xA8\xA1\xA8")) << "a lead at the last position";
    EXPECT_TRUE(CheckEucJpSample("\x8E\xB1"));
    EXPECT_FALSE(CheckEucJpSample("\x8E\xE0"));
    EXPECT_TRUE(CheckEucJpSample("\x8F\xA1\xA1"));
    EXPECT_TRUE(CheckEucJpSample("\x8F\xA1")) << "a cut three-byte code ends the scan valid";
    EXPECT_FALSE(CheckEucJpSample("\x8F\xA1\x41"));
    EXPECT_FALSE(CheckEucJpSample("\xA4\x41"));
    for (const char* bad : {"\x80\x61", "\x8D\x61", "\x90\x61", "\xA0\x61", "\xFF\x61"})
        EXPECT_FALSE(CheckEucJpSample(bad));
}

// --- The file-name forms ---

class DetectionFiles : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        test::WriteBytes(path, bytes);
        return path;
    }
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("quenra-detect-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(DetectionFiles, EachDetectorOpensTheFileByName) {
    const auto sjis = Write("sjis.txt", "\x93\xFA\x96\x7B");
    EXPECT_EQ(DetectBom(sjis), BK::NoBom);
    EXPECT_EQ(DetectUtf16NoBom(sjis), Utf16Guess::Undecided);
    EXPECT_FALSE(CheckUtf8(sjis));
    EXPECT_TRUE(CheckShiftJis(sjis));
    EXPECT_FALSE(CheckEucJp(sjis));
    EXPECT_EQ(DetectEncoding(sjis), (Detection{DE::ShiftJis, BK::NoBom}));
    const auto le = Write("le.txt", std::string("\xFF\xFE\x48\x00", 4));
    EXPECT_EQ(DetectBom(le), BK::BomUtf16Le);
    EXPECT_EQ(DetectUtf16NoBom(le), Utf16Guess::Undecided) << "one pair with q = 0 counts 1";
    EXPECT_EQ(ReadDetectionSample(le), std::string("\x48\x00", 2)) << "the mark is skipped";
}

TEST_F(DetectionFiles, AnUnreadableFileIsUtf8WithUnreadable) {
    const auto missing = dir_ / "no such file.txt";
    EXPECT_EQ(DetectEncoding(missing), (Detection{DE::Utf8, BK::Unreadable}));
    EXPECT_EQ(DetectBom(missing), BK::Unreadable);
    EXPECT_EQ(DetectUtf16NoBom(missing), Utf16Guess::Unreadable);
    EXPECT_FALSE(CheckUtf8(missing));
    EXPECT_FALSE(CheckShiftJis(missing));
    EXPECT_FALSE(CheckEucJp(missing));
    EXPECT_EQ(ReadDetectionSample(missing), std::nullopt);
    EXPECT_EQ(StatusText(DetectEncoding(missing)), "UTF-8 nonBOM");
}

TEST_F(DetectionFiles, TheSampleStopsAt60010Bytes) {
    // A Shift_JIS byte that would fail the check lies just past the sample.
    std::string bytes(kDetectionSampleLimit, 'a');
    bytes[0] = '\x93';
    bytes[1] = '\xFA';
    const auto path = Write("long.txt", bytes + "\x80\x80");
    EXPECT_EQ(ReadDetectionSample(path)->size(), kDetectionSampleLimit);
    EXPECT_TRUE(CheckShiftJis(path));
    EXPECT_EQ(DetectEncoding(path).encoding, DE::ShiftJis);
    const auto marked = Write("marked.txt", "\xEF\xBB\xBF" + bytes + "\x80\x80");
    EXPECT_EQ(ReadDetectionSample(marked)->size(), kDetectionSampleLimit) << "after the mark";
    // The mark decides the verdict; the sample after it still stops at the limit.
    EXPECT_EQ(DetectEncoding(marked), (Detection{DE::Utf8, BK::BomUtf8}));
}

TEST_F(DetectionFiles, AWindowOfPlainAsciiLooksFurther) {
    // 70000 bytes of ASCII, then EUC-JP 日本語です: the window starts at the first EUC-JP byte.
    const std::string euc = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xC7\xA4\xB9";
    const std::string ascii(70000, 'a');
    const auto path = Write("late.txt", ascii + euc + "\r\n");
    EXPECT_EQ(ReadDetectionSample(path), euc + "\r\n");
    EXPECT_TRUE(CheckEucJp(path));
    EXPECT_FALSE(CheckUtf8(path));
    EXPECT_EQ(DetectEncoding(path), (Detection{DE::EucJp, BK::NoBom}));
    // Only ASCII: the first window stays.
    const auto plain = Write("plain.txt", ascii);
    EXPECT_EQ(ReadDetectionSample(plain)->size(), kDetectionSampleLimit);
    EXPECT_EQ(DetectEncoding(plain), (Detection{DE::Utf8, BK::NoBom}));
    // A window with one byte beyond ASCII is examined as it is.
    const auto early = Write("early.txt", "\xC3\xA9" + ascii + euc);
    EXPECT_EQ(ReadDetectionSample(early)->size(), kDetectionSampleLimit);
    EXPECT_EQ(DetectEncoding(early).encoding, DE::Utf8);
    // After a mark, the window is counted from the mark's end.
    const auto marked = Write("marked.txt", "\xEF\xBB\xBF" + ascii + euc);
    EXPECT_EQ(ReadDetectionSample(marked), euc);
}

TEST_F(DetectionFiles, AZeroByteAfterTheAsciiKeepsUtf16UnitsPaired) {
    // UTF-16LE "bc" after 60012 plain ASCII bytes: the scan stops at the zero after "b", an odd
    // distance from the start, so the byte before it comes along.
    const std::string ascii(kDetectionSampleLimit + 2, 'a');
    const auto odd = Write("odd.bin", ascii + std::string("b\0c\0", 4));
    EXPECT_EQ(ReadDetectionSample(odd), std::string("b\0c\0", 4));
    EXPECT_EQ(DetectEncoding(odd).encoding, DE::Utf16LeNoBom);
    const auto even = Write("even.bin", ascii + std::string("\0b\0c", 4));
    EXPECT_EQ(ReadDetectionSample(even), std::string("\0b\0c", 4));
    EXPECT_EQ(DetectEncoding(even).encoding, DE::Utf16);
}

TEST_F(DetectionFiles, JapaneseAfterFiveMegabytesOfAscii) {
    // 日本語の文章です。 in both encodings after 5 MB of ASCII lines (made here, not committed).
    const std::string line = "plain ASCII text before the Japanese starts, line after line\r\n";
    std::string ascii;
    while (ascii.size() < 5 * 1024 * 1024) ascii += line;
    const std::pair<const char*, Detection> cases[] = {
        {"\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x82\xC5\x82\xB7\x81\x42",
         {DE::ShiftJis, BK::NoBom}},
        {"\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCA\xB8\xBE\xCF\xA4\xC7\xA4\xB9\xA1\xA3",
         {DE::EucJp, BK::NoBom}},
    };
    for (const auto& [japanese, detection] : cases) {
        const auto path = Write("five-megabytes.txt", ascii + japanese + "\r\n" + line);
        EXPECT_EQ(DetectEncoding(path), detection) << StatusText(detection);
        EXPECT_EQ(ReadDetectionSample(path), japanese + ("\r\n" + line));
    }
}

// --- Real text: ja_sentences.txt and th_sentences.txt, encoded every way ---

std::u16string TextOf(const char* name) {
    const std::u16string text =
        Utf8ToUtf16(test::ReadBytes(std::filesystem::path(QUENRA_ENCODING_TEST_DATA) / name));
    EXPECT_GT(text.size(), 1000u);
    return text;
}

// Legacy half-width katakana text, as old Shift_JIS systems wrote it.
const std::u16string kHalfWidthText =
    u"ｺﾝﾆﾁﾊ｡ｷｮｳﾊ ｲｲ ﾃﾝｷﾃﾞｽﾈ｡ｱｼﾀﾉ ｶｲｷﾞﾊ ｺﾞｾﾞﾝ10ｼﾞｶﾗﾃﾞｽ｡ﾖﾛｼｸ ｵﾈｶﾞｲｼﾏｽ｡ﾃﾞﾝﾜﾊﾞﾝｺﾞｳ ｦ ｵｼｴﾃｸﾀﾞｻｲ｡"
    u"ｺﾝﾄﾞ､ｱﾀﾗｼｲ ｾｲﾋﾝｦ ﾊｯﾋﾟｮｳｼﾏｽ､ｺﾞｷﾀｲｸﾀﾞｻｲ｡ｶｲｼｬ･ｼﾃﾝ･ｴｲｷﾞｮｳｼｮ";

enum class Form { Utf8, ShiftJis, EucJp, Tis620, Utf16Le, Utf16Be };

struct Encoded {
    std::string bytes;
    std::vector<std::size_t> starts;  // byte offset of every character, and the end
};

std::string EncodeChar(char16_t c, Form form) {
    const std::u16string one(1, c);
    switch (form) {
        case Form::Utf8:
            return Utf16ToUtf8(one);
        case Form::ShiftJis:
            return Utf16ToShiftJis(one);
        case Form::EucJp:
            return ShiftJisToEucJp(Utf16ToShiftJis(one));
        case Form::Tis620:
            return c < 0x80 ? std::string(1, static_cast<char>(c))
                            : std::string(1, static_cast<char>(c - 0x0E00 + 0xA0));
        case Form::Utf16Le:
            return {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        case Form::Utf16Be:
            return {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    }
    return {};
}

Encoded Encode(const std::u16string& text, Form form) {
    Encoded e;
    for (char16_t c : text) {
        e.starts.push_back(e.bytes.size());
        e.bytes += EncodeChar(c, form);
    }
    e.starts.push_back(e.bytes.size());
    return e;
}

// Every piece of at most `size` bytes that starts and ends on a character boundary, one per
// starting character; in an 8-bit encoding each with at least one character beyond ASCII.
std::vector<std::string> Pieces(const Encoded& e, std::size_t size, bool eightBit = true) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i + 1 < e.starts.size(); ++i) {
        const std::size_t begin = e.starts[i];
        if (begin + size > e.bytes.size()) break;
        std::size_t j = i;
        while (j + 1 < e.starts.size() && e.starts[j + 1] <= begin + size) ++j;
        std::string piece = e.bytes.substr(begin, e.starts[j] - begin);
        if (!piece.empty() && (!eightBit || !std::all_of(piece.begin(), piece.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80;
            })))
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The share of pieces of each size that `right` accepts.
void ExpectShare(const Encoded& e, const std::map<std::size_t, double>& atLeast,
                 const std::function<bool(const std::string&)>& right, const std::string& what,
                 bool eightBit = true) {
    for (const auto& [size, share] : atLeast) {
        const auto pieces = Pieces(e, size, eightBit);
        ASSERT_FALSE(pieces.empty()) << what;
        std::size_t count = 0;
        for (const auto& p : pieces) count += right(p);
        EXPECT_GE(count, share * pieces.size()) << what << ", " << size << " bytes";
        std::printf("%s, pieces of %4zu bytes: %zu/%zu right\n", what.c_str(), size, count,
                    pieces.size());
    }
}

TEST(JapaneseDetection, ShortPiecesOfBothEncodingsComeOutRight) {
    const std::u16string text = TextOf("ja_sentences.txt");
    const std::map<std::size_t, double> atLeast = {{16, 0.995}, {64, 1.0}, {256, 1.0}, {4096, 1.0}};
    for (Form form : {Form::ShiftJis, Form::EucJp}) {
        const DE expected = form == Form::ShiftJis ? DE::ShiftJis : DE::EucJp;
        ExpectShare(
            Encode(text, form), atLeast,
            [&](const std::string& p) { return DetectEncodingOfSample(BK::NoBom, p) == expected; },
            form == Form::ShiftJis ? "Shift_JIS" : "EUC-JP");
    }
}

TEST(JapaneseDetection, LegacyHalfWidthShiftJisStaysShiftJis) {
    const Encoded sjis = Encode(kHalfWidthText, Form::ShiftJis);
    for (std::size_t size : {16, 64, 256}) {
        for (const auto& p : Pieces(sjis, size))
            EXPECT_EQ(DetectEncodingOfSample(BK::NoBom, p), DE::ShiftJis) << size << ": " << p;
    }
}

TEST(JapaneseDetection, TheModelPricesCommonCharactersBelowRareOnes) {
    // Cells by JIS row and cell: の (4, 46), ア (5, 2), 日 (38, 92), 、 (1, 2); a level-2 kanji
    // (60, 1), a Greek letter (6, 1), an empty cell of row 2 (2, 15) and of row 9.
    for (auto common : {std::pair{4, 46}, {5, 2}, {38, 92}, {1, 2}})
        for (auto rare : {std::pair{60, 1}, {6, 1}, {2, 15}, {9, 1}})
            EXPECT_LT(JisCellCost(common.first, common.second),
                      JisCellCost(rare.first, rare.second));
    EXPECT_LT(JisCellCost(60, 1), JisCellCost(9, 1));
    // A run of half-width katakana costs less per character than its start.
    EXPECT_LT(ShiftJisReadingCost("\xB1\xB2\xB3\xB4"), 4 * ShiftJisReadingCost("\xB1"));
    // Between full-width characters a half-width one costs more than among ASCII.
    EXPECT_GT(ShiftJisReadingCost("\x82\xA0\xB1\x82\xA0"),
              ShiftJisReadingCost("\x82\xA0 \xB1 \x82\xA0"));
    EXPECT_EQ(ShiftJisReadingCost("plain ASCII"), 0);
    EXPECT_EQ(EucJpReadingCost("plain ASCII"), 0);
    // A cut character costs as the cheapest it could be: a cut JIS X 0212 code is never cheap.
    EXPECT_GT(EucJpReadingCost("\x8F\xE7"), ShiftJisReadingCost("\x8F\xE7"));
    EXPECT_TRUE(PreferEucJpReading("\xC6\xFC\xCB\xDC")) << "日本";
    EXPECT_TRUE(PreferEucJpReading("\xA4\xB3\xA4\xCE")) << "この";
    EXPECT_FALSE(PreferEucJpReading("\xB1\xB2\xB3\xB4")) << "ｱｲｳｴ";
    EXPECT_FALSE(PreferEucJpReading("")) << "even";
}

TEST(ThaiDetection, PiecesOfThaiInTis620ComeOutRight) {
    const std::map<std::size_t, double> atLeast = {{64, 0.95}, {256, 1.0}, {1024, 1.0}};
    ExpectShare(
        Encode(TextOf("th_sentences.txt"), Form::Tis620), atLeast,
        [](const std::string& p) { return DetectEncodingOfSample(BK::NoBom, p) == DE::Tis620; },
        "TIS-620");
}

TEST(ThaiDetection, NoOtherTextReadsAsTis620) {
    const std::u16string ja = TextOf("ja_sentences.txt");
    const std::u16string th = TextOf("th_sentences.txt");
    const std::pair<const std::u16string*, Form> texts[] = {
        {&ja, Form::Utf8},    {&ja, Form::ShiftJis}, {&ja, Form::EucJp},
        {&ja, Form::Utf16Le}, {&ja, Form::Utf16Be},  {&th, Form::Utf8},
        {&th, Form::Utf16Le}, {&th, Form::Utf16Be},  {&kHalfWidthText, Form::ShiftJis},
    };
    for (const auto& [text, form] : texts) {
        const Encoded e = Encode(*text, form);
        for (std::size_t size : {2, 4, 8, 16, 33, 64, 256, 4096}) {
            for (const auto& p : Pieces(e, size, false)) {
                ASSERT_NE(DetectEncodingOfSample(BK::NoBom, p), DE::Tis620)
                    << "form " << static_cast<int>(form) << ", " << size << " bytes: " << p;
            }
        }
    }
}

TEST(ThaiDetection, TheModelPricesThaiBelowOtherBytes) {
    // กรุงเทพมหานคร against rare consonants in a row, which no Thai word holds.
    const std::string bangkok = "\xA1\xC3\xD8\xA7\xE0\xB7\xBE\xC1\xCB\xD2\xB9\xA4\xC3";
    const std::string rare = "\xA3\xA5\xA6\xAC\xAE\xAF\xB0\xB1\xB2\xA3\xA5\xA6\xAC";
    const ThaiReading thai = ReadAsThai(bangkok);
    EXPECT_EQ(thai.thaiBytes, 13u);
    EXPECT_EQ(thai.longestRun, 13u);
    EXPECT_EQ(thai.misplaced, 0u);
    EXPECT_LT(thai.cost * 2, ReadAsThai(rare).cost);
    EXPECT_TRUE(ReadsAsThai(bangkok));
    EXPECT_FALSE(ReadsAsThai(rare));
    // Two tone marks on one consonant, and an upper vowel on a leading vowel.
    EXPECT_EQ(ReadAsThai("\xA1\xE8\xE8").misplaced, 1u);
    EXPECT_EQ(ReadAsThai("\xA1\xE0\xD4").misplaced, 1u);
    EXPECT_EQ(ReadAsThai("\xE8\xA1").misplaced, 0u) << "the first byte may end a cell cut off";
    EXPECT_EQ(ReadAsThai("plain ASCII").cost, 0);
    EXPECT_TRUE(ReadAsThai("\xA1\xFC").impossible) << "0xFC is no TIS-620 character";
    EXPECT_TRUE(ReadAsThai("\xA1\x9F").impossible) << "0x9F is no code page 874 character";
    EXPECT_FALSE(ReadAsThai("\xA1\x96\xA1").impossible) << "0x96 is the en dash of code page 874";
    EXPECT_FALSE(ReadAsThai("\xA1\x1A").impossible) << "the DOS end mark last";
    EXPECT_TRUE(ReadAsThai("\xA1\x1A\xA1").impossible);
}

TEST(Utf16WithoutZeroBytes, RealTextInEveryOtherEncodingIsNeverTakenForUtf16) {
    const std::u16string ja = TextOf("ja_sentences.txt");
    const std::u16string th = TextOf("th_sentences.txt");
    const std::pair<const std::u16string*, Form> texts[] = {
        {&ja, Form::Utf8}, {&ja, Form::ShiftJis}, {&ja, Form::EucJp},
        {&th, Form::Utf8}, {&th, Form::Tis620},   {&kHalfWidthText, Form::ShiftJis},
    };
    for (const auto& [text, form] : texts) {
        const Encoded e = Encode(*text, form);
        for (std::size_t size : {2, 3, 4, 5, 6, 7, 8, 11, 16, 33, 64, 256, 4096}) {
            for (const auto& p : Pieces(e, size)) {
                ASSERT_EQ(DetectUtf16NoBomInSample(p), Utf16Guess::Undecided)
                    << "form " << static_cast<int>(form) << ", " << size << " bytes: " << p;
            }
        }
    }
}

TEST(Utf16WithoutZeroBytes, ThaiAndJapaneseWithoutAsciiTakeTheirByteOrder) {
    // The texts without ASCII (so without zero bytes), and one indented with U+3000.
    auto without = [](std::u16string text, char16_t replacement) {
        for (char16_t& c : text)
            if (c < 0x80) c = replacement;
        return text;
    };
    std::u16string indented;
    for (char16_t c : TextOf("ja_sentences.txt")) {
        indented += c;
        if (c == u'\n') indented += u"\x3000\x3000";
    }
    // Short pieces may read as 8-bit text just as well, and then stay undecided.
    const std::map<std::size_t, double> atLeast = {{8, 0.6}, {16, 0.9}, {64, 1.0}, {1024, 1.0}};
    const std::pair<std::string, std::u16string> texts[] = {
        {"Thai", without(TextOf("th_sentences.txt"), u'\x0E2F')},
        {"Japanese", without(TextOf("ja_sentences.txt"), u'\x3000')},
        {"Japanese indented with U+3000", indented},
    };
    for (const auto& [name, text] : texts) {
        for (Form form : {Form::Utf16Le, Form::Utf16Be}) {
            const bool le = form == Form::Utf16Le;
            const Utf16Guess expected = le ? Utf16Guess::LittleEndian : Utf16Guess::BigEndian;
            ExpectShare(
                Encode(text, form),
                name == "Thai" || name == "Japanese" ? atLeast
                                                     : std::map<std::size_t, double>{{1024, 1.0}},
                [&](const std::string& p) { return DetectUtf16NoBomInSample(p) == expected; },
                name + (le ? ", UTF-16LE" : ", UTF-16BE"), false);
        }
    }
}

}  // namespace
}  // namespace quenra
