// Encoding detection: the detectors one by one, the
// combination rules, the status texts, the file-name forms, and the EUC-JP tie-break on real
// Japanese sentences in both encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "encoding/Detection.h"
#include "encoding/ShiftJisEucJp.h"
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
    {"marked UTF-16LE with ASCII", std::string("\xFF\xFE\x48\x00\x69\x00", 6), DE::Utf16LeNoBom,
     BK::BomUtf16Le, "UTF16 nonBOM LE"},
    {"marked UTF-16LE, Thai only", "\xFF\xFE\x01\x0E\x02\x0E", DE::Utf16, BK::BomUtf16Le,
     "UTF16 BOM LE"},
    {"marked UTF-16BE, Thai only", "\xFE\xFF\x0E\x01\x0E\x02", DE::Utf16, BK::BomUtf16Be,
     "UTF16 BOM BE"},
    {"marked UTF-16BE with ASCII", std::string("\xFE\xFF\x00\x48", 4), DE::Utf16, BK::BomUtf16Be,
     "UTF16 BOM BE"},
    {"UTF-8 mark, then UTF-16LE bytes", std::string("\xEF\xBB\xBF\x61\0b\0", 7), DE::Utf16LeNoBom,
     BK::BomUtf8, "UTF16 nonBOM LE"},
    {"Shift_JIS nihon", "\x93\xFA\x96\x7B", DE::ShiftJis, BK::NoBom, "SJIS"},
    // Both checks pass, and a plain tie would go to "SJIS"; the EUC-JP reading is clean.
    {"EUC-JP nihon", "\xC6\xFC\xCB\xDC", DE::EucJp, BK::NoBom, "EUC"},
    {"EUC-JP with a byte Shift_JIS refuses", "\xA4\xC8\xA1\xFE\xA4\xC8", DE::EucJp, BK::NoBom,
     "EUC"},
    {"EUC-JP lead at the last position, all checks pass", "\xA8\xA1\xA8", DE::Utf8, BK::NoBom,
     "UTF-8 nonBOM"},
    {"1A 00 first: undecided", std::string("\x1A\x00", 2), DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
    {"41 00 1A 00: little-endian", std::string("\x41\x00\x1A\x00", 4), DE::Utf16LeNoBom, BK::NoBom,
     "UTF16 nonBOM LE"},
    {"UTF-16 mark, then Shift_JIS and EUC-JP pass: the mark's verdict stays",
     "\xFF\xFE\xC6\xFC\xCB\xDC", DE::Utf16, BK::BomUtf16Le, "UTF16 BOM LE"},
    {"nothing passes: default", "\x80\x80\xFF\xFD", DE::Utf8, BK::NoBom, "UTF-8 nonBOM"},
};

TEST(DetectEncoding, WholeFileCases) {
    for (const auto& c : kFileCases) {
        const Detection d = DetectBytes(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.bom, c.bom) << c.name;
        EXPECT_EQ(StatusText(d), c.status) << c.name;
    }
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
    EXPECT_EQ(StatusText({DE::Utf8, BK::Unreadable}), "UTF-8 nonBOM");
    EXPECT_EQ(StatusText({DE::EucJp, BK::NoBom}), "EUC");
    EXPECT_EQ(SaveEncodingAfterOpening(DE::ShiftJis), SJIS);
    EXPECT_EQ(SaveEncodingAfterOpening(DE::EucJp), EUC);
    for (DE e : {DE::Utf16, DE::Utf16LeNoBom, DE::Utf8})
        EXPECT_EQ(SaveEncodingAfterOpening(e), UTF8);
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
    };
    for (const auto& [sample, guess] : cases)
        EXPECT_EQ(DetectUtf16NoBomInSample(sample), guess) << sample.size();
}

TEST(Checks, Utf8IsLoose) {
    EXPECT_FALSE(CheckUtf8Sample(""));
    EXPECT_TRUE(CheckUtf8Sample("a"));
    EXPECT_TRUE(CheckUtf8Sample("\xC3\xA9"));
    EXPECT_FALSE(CheckUtf8Sample("\xC3\x61"));
    EXPECT_TRUE(CheckUtf8Sample("a\xC3")) << "a lead at the last position is never examined";
    EXPECT_TRUE(CheckUtf8Sample("\xE0\xB8")) << "a cut three-byte group ends the scan valid";
    EXPECT_TRUE(CheckUtf8Sample("\x80\x80\x80")) << "stray continuations start groups";
    EXPECT_TRUE(CheckUtf8Sample("\xC0\x80\x80")) << "C0 starts a three-byte group";
    EXPECT_TRUE(CheckUtf8Sample("\xF5\x80\x80\x80"));
    EXPECT_TRUE(CheckUtf8Sample("\xF0\x80\x80")) << "cut four-byte group";
    EXPECT_TRUE(CheckUtf8Sample("\xFF\x61"));
    EXPECT_FALSE(CheckUtf8Sample("\xE0\x41\x80"));
    EXPECT_FALSE(CheckUtf8Sample("\x93\xFA\x96\x7B"));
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
        std::ofstream(path, std::ios::binary) << bytes;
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
    EXPECT_EQ(DetectEncoding(marked), (Detection{DE::ShiftJis, BK::BomUtf8}));
}

// --- Short EUC-JP files, on real Japanese sentences ---

std::u16string JapaneseText() {
    std::ifstream in(std::filesystem::path(QUENRA_ENCODING_TEST_DATA) / "ja_sentences.txt",
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::u16string text = Utf8ToUtf16(bytes.str());
    EXPECT_GT(text.size(), 2000u);
    return text;
}

// Legacy half-width katakana text, as old Shift_JIS systems wrote it.
const std::u16string kHalfWidthText =
    u"ｺﾝﾆﾁﾊ｡ｷｮｳﾊ ｲｲ ﾃﾝｷﾃﾞｽﾈ｡ｱｼﾀﾉ ｶｲｷﾞﾊ ｺﾞｾﾞﾝ10ｼﾞｶﾗﾃﾞｽ｡ﾖﾛｼｸ ｵﾈｶﾞｲｼﾏｽ｡ﾃﾞﾝﾜﾊﾞﾝｺﾞｳ ｦ ｵｼｴﾃｸﾀﾞｻｲ｡"
    u"ｺﾝﾄﾞ､ｱﾀﾗｼｲ ｾｲﾋﾝｦ ﾊｯﾋﾟｮｳｼﾏｽ､ｺﾞｷﾀｲｸﾀﾞｻｲ｡ｶｲｼｬ･ｼﾃﾝ･ｴｲｷﾞｮｳｼｮ";

struct Encoded {
    std::string bytes;
    std::vector<std::size_t> starts;  // byte offset of every character
};

Encoded Encode(const std::u16string& text, bool eucJp) {
    Encoded e;
    for (char16_t c : text) {
        e.starts.push_back(e.bytes.size());
        const std::string sjis = Utf16ToShiftJis(std::u16string(1, c));
        e.bytes += eucJp ? ShiftJisToEucJp(sjis) : sjis;
    }
    e.starts.push_back(e.bytes.size());
    return e;
}

// Every piece of at most `size` bytes that starts and ends on a character boundary, one per
// starting character.
std::vector<std::string> Pieces(const Encoded& e, std::size_t size) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < e.starts.size(); ++i) {
        const std::size_t begin = e.starts[i];
        if (begin + size > e.bytes.size()) break;
        std::size_t j = i;
        while (j + 1 < e.starts.size() && e.starts[j + 1] <= begin + size) ++j;
        pieces.push_back(e.bytes.substr(begin, e.starts[j] - begin));
    }
    return pieces;
}

// The old rule in which Shift_JIS wins every tie; it misreads short EUC-JP pieces, which is
// why the reading evidence now breaks the tie.
DetectedEncoding PlainTieVerdict(std::string_view sample) {
    const DetectedEncoding withEvidence = DetectEncodingOfSample(BK::NoBom, sample);
    const bool tie =
        !CheckUtf8Sample(sample) && CheckShiftJisSample(sample) && CheckEucJpSample(sample);
    return tie ? DE::ShiftJis : withEvidence;
}

TEST(ShortEucJpDetection, ShortEucJpSentencesAreDetectedAsEucJp) {
    const Encoded euc = Encode(JapaneseText(), true);
    // How many pieces of each size the rule with reading evidence calls EUC-JP, at the least.
    const std::map<std::size_t, double> atLeast = {{16, 0.97}, {64, 1.0}, {256, 1.0}, {4096, 1.0}};
    for (const auto& [size, share] : atLeast) {
        const auto pieces = Pieces(euc, size);
        ASSERT_FALSE(pieces.empty());
        std::size_t withEvidence = 0, plainTie = 0;
        for (const auto& p : pieces) {
            withEvidence += DetectEncodingOfSample(BK::NoBom, p) == DE::EucJp;
            plainTie += PlainTieVerdict(p) == DE::EucJp;
        }
        EXPECT_GE(withEvidence, share * pieces.size()) << size << " bytes";
        if (size < 4096) {
            EXPECT_GT(withEvidence, plainTie) << size << " bytes";
        }
        std::printf("EUC-JP pieces of %4zu bytes: %zu/%zu EUC (plain tie rule: %zu)\n", size,
                    withEvidence, pieces.size(), plainTie);
    }
}

TEST(ShortEucJpDetection, NoShiftJisPieceChangesItsVerdict) {
    for (const std::u16string& text : {JapaneseText(), kHalfWidthText}) {
        const Encoded sjis = Encode(text, false);
        for (std::size_t size : {16, 64, 256, 4096}) {
            std::size_t shiftJis = 0, count = 0;
            for (const auto& p : Pieces(sjis, size)) {
                ++count;
                const DetectedEncoding verdict = DetectEncodingOfSample(BK::NoBom, p);
                EXPECT_EQ(verdict, PlainTieVerdict(p)) << size << " bytes: " << p;
                shiftJis += verdict == DE::ShiftJis;
            }
            if (count > 0)
                std::printf("Shift_JIS pieces of %4zu bytes: %zu/%zu SJIS\n", size, shiftJis,
                            count);
        }
    }
}

TEST(ShortEucJpDetection, SentencesOfEachSize) {
    // One sentence per size, starting at the beginning of a line of the text.
    const std::u16string text = JapaneseText();
    for (bool eucJp : {false, true}) {
        const Encoded e = Encode(text, eucJp);
        for (std::size_t size : {16, 64, 256, 4096}) {
            const std::string piece = Pieces(e, size).front();
            EXPECT_GE(piece.size(), size - 1);
            EXPECT_EQ(DetectBytes(piece).encoding, eucJp ? DE::EucJp : DE::ShiftJis)
                << size << (eucJp ? " EUC-JP" : " Shift_JIS");
        }
    }
}

TEST(ShortEucJpDetection, EvidenceOfBothReadings) {
    // "日本" in EUC-JP read as Shift_JIS: half-width NI, an undecodable pair, half-width WA.
    EXPECT_EQ(ShiftJisReadingEvidence("\xC6\xFC\xCB\xDC"), (ReadingEvidence{1, 2, 0, 0}));
    EXPECT_EQ(EucJpReadingEvidence("\xC6\xFC\xCB\xDC"), (ReadingEvidence{0, 0, 2, 0}));
    // "あア" and a half-width katakana in EUC-JP; a cut lead at the end is no evidence.
    EXPECT_EQ(EucJpReadingEvidence("\xA4\xA2\xA5\xA2\x8E\xB1\xA4"), (ReadingEvidence{0, 1, 2, 2}));
    EXPECT_EQ(EucJpReadingEvidence("\xAD\xA1\x8F\xA1\xA1"), (ReadingEvidence{2, 0, 0, 0}));
    EXPECT_EQ(ShiftJisReadingEvidence("\x82\xA0\xF0\x40\xB1\x82"), (ReadingEvidence{1, 1, 1, 0}));
    EXPECT_TRUE(PreferEucJpReading("\xC6\xFC\xCB\xDC"));
    EXPECT_FALSE(PreferEucJpReading("\xB1\xB2\xB3\xB4")) << "ｱｲｳｴ: no kana in the EUC-JP reading";
    EXPECT_TRUE(PreferEucJpReading("\xA4\xB3\xA4\xCE")) << "この: all kana";
    EXPECT_FALSE(PreferEucJpReading("")) << "even";
}

}  // namespace
}  // namespace quenra
