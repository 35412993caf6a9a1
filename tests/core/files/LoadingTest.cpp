// Opening and inserting files on the in-memory model: line ends of both readers, the status text
// and saving encoding of every kind of file, lines longer than one piece, inserting into a
// selection, and files that cannot be opened.
#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <sstream>

#include "FileTestSupport.h"
#include "editing/TextModel.h"
#include "encoding/ShiftJisEucJp.h"
#include "encoding/Utf.h"
#include "files/FileOpening.h"
#include "files/LineReader.h"
#include "files/Loading.h"
#include "files/TextSize.h"

namespace quenra {
namespace {

using namespace std::literals;

using test::Lines;
using test::Repeat;
using test::ScratchDir;
using test::ShowLines;

struct OpenCase {
    const char* name;
    std::string_view bytes;
    std::vector<std::u16string> lines;
    std::string_view status;
    SaveEncoding encoding = UTF8;
    bool tis620 = false;
};

// clang-format off
const std::vector<OpenCase> kOpenCases = {
    // Line ends of the 8-bit reader.  A final break gives an empty last line.
    {"crlf final", "a\r\nb\r\n", {u"a", u"b", u""}, "UTF-8 nonBOM"},
    {"crlf no final", "a\r\nb", {u"a", u"b"}, "UTF-8 nonBOM"},
    {"two final breaks", "a\r\n\r\n", {u"a", u"", u""}, "UTF-8 nonBOM"},
    {"lone cr", "a\rb", {u"a", u"b"}, "UTF-8 nonBOM"},
    {"lone cr final", "a\r", {u"a", u""}, "UTF-8 nonBOM"},
    {"lf", "a\nb\n", {u"a", u"b", u""}, "UTF-8 nonBOM"},
    {"lf cr", "a\n\rb", {u"a", u"", u"b"}, "UTF-8 nonBOM"},
    {"cr cr lf in 8 bits", "a\r\r\nb", {u"a", u"", u"b"}, "UTF-8 nonBOM"},
    {"zero byte", "a\0b"sv, {u"a", u"b"}, "UTF-8 nonBOM"},
    {"only a break", "\r\n", {u"", u""}, "UTF-8 nonBOM"},
    {"empty file", "", {u""}, "UTF-8 nonBOM"},
    {"one byte", "A", {u"A"}, "UTF-8 nonBOM"},
    // 0x1A ends a line, but at the end of the file it is only an end-of-file mark.
    {"eof mark between", "a\x1A" "b", {u"a", u"b"}, "UTF-8 nonBOM"},
    {"eof mark at end", "a\x1A", {u"a"}, "UTF-8 nonBOM"},
    {"eof mark after crlf", "a\r\n\x1A", {u"a", u""}, "UTF-8 nonBOM"},
    {"cr then eof mark", "a\r\x1A" "b", {u"a", u"b"}, "UTF-8 nonBOM"},
    {"two eof marks", "a\x1A\x1A" "b", {u"a", u"", u"b"}, "UTF-8 nonBOM"},
    // Every kind of file with its status text and saving encoding.
    {"utf8 thai", "\xE0\xB8\x81\r\n\xE0\xB8\x82", {u"\u0E01", u"\u0E02"}, "UTF-8 nonBOM"},
    {"utf8 mark dropped", "\xEF\xBB\xBF" "a\r\nb", {u"a", u"b"}, "UTF-8 BOM"},
    {"utf8 four bytes", "\xF0\x9F\x98\x80", {u"\U0001F600"}, "UTF-8 nonBOM"},
    {"sjis", "\x82\xA0\x93\xFA\r\n\xB1", {u"\u3042\u65E5", u"\uFF71"}, "SJIS", SJIS},
    {"euc", "\xA4\xA2\xA4\xA4\xA4\xA6\r\n\xC6\xFC", {u"\u3042\u3044\u3046", u"\u65E5"}, "EUC", EUC},
    // UTF-16: line ends are units in the file's byte order, pairs of either order of bytes.  An odd
    // last byte is no unit and reads as U+FFFD.
    // The mark decides, whatever the bytes after it look like.
    {"utf16le mark", "\xFF\xFE\x01\x0E\x02\x0E", {u"\u0E01\u0E02"}, "UTF16 BOM LE", UTF16LE},
    {"utf16be mark", "\xFE\xFF\x0E\x01\x0E\x02\x00\x0D\x00\x0A\x0E\x03"sv, {u"\u0E01\u0E02", u"\u0E03"}, "UTF16 BOM BE", UTF16BE},
    {"utf16le ascii", "\xFF\xFE\x61\x00\x0D\x00\x62\x00"sv, {u"a", u"b"}, "UTF16 BOM LE", UTF16LE},
    {"utf16le cr cr lf", "\xFF\xFE\x61\x00\x0D\x00\x0D\x00\x0A\x00\x62\x00"sv, {u"a", u"b"}, "UTF16 BOM LE", UTF16LE},
    {"utf16le cr cr", "a\0\r\0\r\0b\0"sv, {u"a", u"", u"b"}, "UTF16 nonBOM LE", UTF16LE},
    {"utf16le cr cr at end", "a\0\r\0\r\0"sv, {u"a", u"", u""}, "UTF16 nonBOM LE", UTF16LE},
    {"utf16le cr then odd byte", "a\0\r\0x"sv, {u"a", u"\uFFFD"}, "UTF16 nonBOM LE", UTF16LE},
    {"utf16le lf cr", "a\0\n\0\r\0b\0"sv, {u"a", u"", u"b"}, "UTF16 nonBOM LE", UTF16LE},
    {"utf16le final crlf", "a\0\r\0\n\0"sv, {u"a", u""}, "UTF16 nonBOM LE", UTF16LE},
    {"utf16le eof mark", "a\0\x1A\0b\0"sv, {u"a", u"b"}, "UTF16 nonBOM LE", UTF16LE},
    {"utf16le zero unit", "a\0b\0\0\0c\0"sv, {u"ab", u"c"}, "UTF16 nonBOM LE", UTF16LE},
    {"utf16be no mark", "\0a\0\r\0\n\0b\0\r\0\n"sv, {u"a", u"b", u""}, "UTF16 nonBOM BE", UTF16BE},
    {"utf16be lf cr", "\0a\0\n\0\r\0b"sv, {u"a", u"", u"b"}, "UTF16 nonBOM BE", UTF16BE},
    // In little-endian files the units U+1A00, U+0D00 and U+0A00 are characters, not line ends.
    {"utf16le swapped look-alikes", "\xFF\xFE\x01\x0E\x00\x1A\x00\x0D\x00\x0A\x02\x0E"sv, {u"\u0E01\u1A00\u0D00\u0A00\u0E02"}, "UTF16 BOM LE", UTF16LE},
    {"utf16le odd last byte", "\xFF\xFE\x61\x00\x62"sv, {u"a\uFFFD"}, "UTF16 BOM LE", UTF16LE},
    {"utf16le surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"sv, {u"\U0001F600"}, "UTF16 BOM LE", UTF16LE},
    // TIS-620: no detection and no mark.
    {"tis620", "\xA1\r\n\xA2", {u"\u0E01", u"\u0E02"}, "TIS-620", TIS620, true},
    {"tis620 range ends", "\xDA\xDF\xFB\xDB\xFC\xA0\x80", {u"\u0E3A\u0E3F\u0E5B\u00DB\u00FC\u00A0\u20AC"}, "TIS-620", TIS620, true},
    {"tis620 no mark", "\xFF\xFE\x41", {u"\u00FF\u00FE\u0041"}, "TIS-620", TIS620, true},
    {"tis620 final break", "\xA1\r\n", {u"\u0E01", u""}, "TIS-620", TIS620, true},
};
// clang-format on

class OpenTest : public ::testing::Test {
  protected:
    std::optional<OpenedTextFile> Open(std::string_view bytes, bool tis620 = false) {
        const auto file = dir_ / "in.txt";
        test::WriteBytes(file, bytes);
        return tis620 ? OpenTis620File(file) : OpenTextFile(file);
    }
    ScratchDir dir_;
};

TEST_F(OpenTest, OpensEveryCase) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        std::optional<OpenedTextFile> file = Open(c.bytes, c.tis620);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->StatusText(), c.status);
        EXPECT_EQ(file->EncodingAfterOpening(), c.encoding);
        TextModel model;
        model.SetText(u"old text\nreplaced");
        model.SetSelStart(3);
        EXPECT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
        EXPECT_EQ(ShowLines(Lines(model)), ShowLines(c.lines));
        EXPECT_EQ(model.SelStart(), 0);
        EXPECT_EQ(model.SelLength(), 0);
    }
}

TEST_F(OpenTest, InsertsEveryCaseAsItsLinesJoined) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        std::optional<OpenedTextFile> file = Open(c.bytes, c.tis620);
        ASSERT_TRUE(file);
        TextModel model;
        model.SetText(u"<>");
        model.SetSelStart(1);
        EXPECT_EQ(InsertFile(model, *file), ReadOutcome::Complete);
        std::u16string joined;
        for (std::size_t k = 0; k < c.lines.size(); ++k) joined += (k ? u"\r\n" : u"") + c.lines[k];
        EXPECT_EQ(test::Show(model.Text(), test::kShownEachEnd),
                  test::Show(u"<" + joined + u">", test::kShownEachEnd));
        EXPECT_EQ(model.SelStart(), 1 + Position(joined.size()));
        EXPECT_EQ(model.SelLength(), 0);
    }
}

// The size of the text read, as a document holds it, and the measure of the raw bytes taken
// before reading: the measure may differ from what reading gives only where reading drops or
// joins something (a mark, an end-of-file mark, CR CR LF in UTF-16, a broken sequence).
TEST_F(OpenTest, ReadingAndMeasuringTellTheTextsSize) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        std::optional<OpenedTextFile> file = Open(c.bytes, c.tis620);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Size(), std::int64_t(c.bytes.size()));
        std::int64_t units = std::int64_t(c.lines.size()) - 1;
        for (const std::u16string& line : c.lines) units += std::int64_t(line.size());
        // Measured first, as the open command does: the read after it is not disturbed.
        const std::optional<TextSize> measured = MeasureTextFile(*file);
        ReadFacts facts;
        ASSERT_EQ(ScanFile(*file, facts), ReadOutcome::Complete);
        EXPECT_EQ(facts.lines, std::int64_t(c.lines.size()));
        EXPECT_EQ(facts.units, units);
        // The read kept the checksum of every byte of the file, its mark and the bytes detection
        // looked at included, whatever the measure did before.
        EXPECT_EQ(file->BytesRead(), c.bytes.size());
        EXPECT_EQ(file->Checksum(),
                  crc32_z(0, reinterpret_cast<const Bytef*>(c.bytes.data()), c.bytes.size()));

        ASSERT_TRUE(measured);
        EXPECT_EQ(measured->bytes, std::int64_t(c.bytes.size()));
        EXPECT_NEAR(double(measured->lines), double(facts.lines), 2.0);
        EXPECT_NEAR(double(measured->units), double(facts.units), 2.0);
    }
}

// Stops at the first report it hears.
class StopAtOnce final : public WorkProgress {
  public:
    bool Report(std::int64_t, std::int64_t) override {
        ++reports;
        return false;
    }
    int reports = 0;
};

// Stopped part-way, an insert takes out all it put in, breaks at its end too, and the selection
// is as it was.
TEST_F(OpenTest, StoppedInsertLeavesTheTextAndSelectionAsTheyWere) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty lines", Repeat("\r\n", 20000)},
        {"lines and a last one", Repeat("line\r\n", 20000) + "last"},
        {"zero bytes", std::string(20000, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<OpenedTextFile> file = Open(c.bytes);
        ASSERT_TRUE(file);
        TextModel model;
        model.SetText(u"head\nmiddle\ntail");
        model.SetSelStart(8);
        model.SetSelLength(3);
        StopAtOnce stop;
        EXPECT_EQ(InsertFile(model, *file, nullptr, &stop), ReadOutcome::Cancelled);
        EXPECT_EQ(stop.reports, 1);
        EXPECT_EQ(model.Text(), u"head\r\nmiddle\r\ntail");
        EXPECT_EQ(model.SelStart(), 8);
        EXPECT_EQ(model.SelLength(), 3);
    }
}

TEST_F(OpenTest, StoppedLoadAndScanSayCancelled) {
    const std::string bytes = Repeat("line\r\n", 20000);
    StopAtOnce stop;
    std::optional<OpenedTextFile> file = Open(bytes);
    ASSERT_TRUE(file);
    TextModel model;
    EXPECT_EQ(LoadFile(model, *file, nullptr, &stop), ReadOutcome::Cancelled);
    file = Open(bytes);
    ReadFacts facts;
    EXPECT_EQ(ScanFile(*file, facts, &stop), ReadOutcome::Cancelled);
    EXPECT_LT(facts.lines, 20001);
    // A stopped measure leaves the file to be read whole.
    file = Open(bytes);
    EXPECT_FALSE(MeasureTextFile(*file, &stop));
    EXPECT_EQ(ScanFile(*file, facts), ReadOutcome::Complete);
    EXPECT_EQ(facts.lines, 20001);
}

// Detection, the measure and the read all go through the one stream the opener gave: the path
// names no file, and the opener is asked once.
TEST(OpenOnceTest, TheOpenedStreamIsAllThatIsRead) {
    static int opens = 0;
    opens = 0;
    const FileOpener before = SetFileOpener(
        [](const std::filesystem::path&, std::string*) -> std::unique_ptr<std::istream> {
            ++opens;
            return std::make_unique<std::istringstream>(
                std::string("\xEF\xBB\xBF\xE0\xB8\x81\r\nb"), std::ios::binary);
        });
    std::optional<OpenedTextFile> file = OpenTextFile("no such folder/in.txt");
    SetFileOpener(before);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->StatusText(), "UTF-8 BOM");
    EXPECT_EQ(file->Size(), 9);
    const std::optional<TextSize> size = MeasureTextFile(*file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->bytes, 9);
    EXPECT_EQ(size->lines, 2);
    TextModel model;
    ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
    EXPECT_EQ(model.Text(), u"\u0E01\r\nb");
    EXPECT_EQ(opens, 1);
}

// What reading tells beyond the text: the line ends by kind, the bytes that became U+FFFD or the
// white square, and what the text holds differently from the file; each with where the first is.
TEST_F(OpenTest, ReadFactsTellLineEndsAndWhatTheTextCouldNotKeep) {
    struct Case {
        const char* name;
        std::string_view bytes;
        std::int64_t crlf, lf, cr;
        LineEnds most;
        std::int64_t replaced;
        CaretLineCol firstReplaced;
        std::int64_t changed;
        CaretLineCol firstChanged;
        std::optional<SaveEncoding> as = std::nullopt;
    };
    // clang-format off
    const Case cases[] = {
        {"none", "abc", 0, 0, 0, LineEnds::CrLf, 0, {}, 0, {}},
        {"crlf", "a\r\nb\r\n", 2, 0, 0, LineEnds::CrLf, 0, {}, 0, {}},
        {"mostly lf", "a\nb\nc\r\nd\r", 1, 2, 1, LineEnds::Lf, 0, {}, 0, {}},
        {"cr", "a\rb\r", 0, 0, 2, LineEnds::Cr, 0, {}, 0, {}},
        {"tie keeps crlf", "a\nb\r\n", 1, 1, 0, LineEnds::CrLf, 0, {}, 0, {}},
        {"latin-1 as utf-8", "ok\ncaf\xE9 and na\xEFve", 0, 1, 0, LineEnds::Lf, 2, {1, 3}, 0, {}},
        {"cut character at the end", "\xE0\xB8\x81\xE0\xB8", 0, 0, 0, LineEnds::CrLf, 1, {0, 1}, 0, {}},
        {"genuine replacement character", "\xEF\xBF\xBD", 0, 0, 0, LineEnds::CrLf, 0, {}, 0, {}},
        {"lone shift_jis lead", "\x82\xA0\r\n\x82", 1, 0, 0, LineEnds::CrLf, 1, {1, 0}, 0, {}, SJIS},
        {"real white square", "\x81\xA0", 0, 0, 0, LineEnds::CrLf, 0, {}, 0, {}, SJIS},
        {"utf16 odd last byte", "\xFF\xFE\x61\x00\n\x00\x62\x00\x63"sv, 0, 1, 0, LineEnds::Lf, 1, {1, 1}, 0, {}},
        {"zero byte", "ab\0cd\r\n"sv, 1, 0, 0, LineEnds::CrLf, 0, {}, 1, {0, 2}, UTF8},
        {"eof mark inside", "a\r\nbc\x1A" "d", 1, 0, 0, LineEnds::CrLf, 0, {}, 1, {1, 2}},
        {"eof mark at the end", "a\r\nbc\x1A", 1, 0, 0, LineEnds::CrLf, 0, {}, 0, {}},
        {"paragraph separator", "ab\xE2\x80\xA9" "c", 0, 0, 0, LineEnds::CrLf, 0, {}, 1, {0, 2}},
        {"utf16 cr cr lf", "\xFF\xFE" "a\0\r\0\r\0\n\0b\0"sv, 0, 0, 0, LineEnds::CrLf, 0, {}, 1, {0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir_ / "facts.txt";
        test::WriteBytes(path, c.bytes);
        std::optional<OpenedTextFile> file = c.as ? OpenTextFileAs(path, *c.as) : OpenTextFile(path);
        ASSERT_TRUE(file);
        TextModel model;
        ReadFacts facts;
        ASSERT_EQ(LoadFile(model, *file, &facts), ReadOutcome::Complete);
        EXPECT_EQ(facts.crlf, c.crlf);
        EXPECT_EQ(facts.lf, c.lf);
        EXPECT_EQ(facts.cr, c.cr);
        EXPECT_EQ(facts.MostCommonLineEnds(), c.most);
        EXPECT_EQ(facts.replaced, c.replaced);
        if (c.replaced > 0) {
            EXPECT_EQ(facts.firstReplaced, c.firstReplaced);
        }
        EXPECT_EQ(facts.changed, c.changed);
        if (c.changed > 0) {
            EXPECT_EQ(facts.firstChanged, c.firstChanged);
        }
        EXPECT_EQ(facts.TextDiffersFromFile(), c.replaced + c.changed > 0);
    }
}

// Opening in a chosen encoding skips only that encoding's own mark.
TEST_F(OpenTest, OpeningInAChosenEncodingSkipsOnlyItsOwnMark) {
    struct Case {
        const char* name;
        std::string_view bytes;
        SaveEncoding as;
        bool mark;
        std::u16string_view text;
        std::string_view status;
    };
    const Case cases[] = {
        {"utf8 mark", "\xEF\xBB\xBF" "a", UTF8, true, u"a", "UTF-8 BOM"},
        {"utf16le mark as utf8", "\xFF\xFE" "a", UTF8, false, u"\uFFFD\uFFFD" "a", "UTF-8 nonBOM"},
        {"utf16le mark", "\xFF\xFE" "a\0"sv, UTF16LE, true, u"a", "UTF16 BOM LE"},
        {"utf16be read little-endian", "\xFE\xFF\0a"sv, UTF16LE, false, u"\uFFFE\u6100", "UTF16 nonBOM LE"},
        {"utf16be no mark", "\0a"sv, UTF16BE, false, u"a", "UTF16 nonBOM BE"},
        {"short file", "\xEF", UTF8, false, u"\uFFFD", "UTF-8 nonBOM"},
        {"sjis", "\x82\xA0", SJIS, false, u"\u3042", "SJIS"},
        {"euc", "\xA4\xA2", EUC, false, u"\u3042", "EUC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir_ / "as.txt";
        test::WriteBytes(path, c.bytes);
        std::optional<OpenedTextFile> file = OpenTextFileAs(path, c.as);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->HasMark(), c.mark);
        EXPECT_EQ(file->StatusText(), c.status);
        EXPECT_EQ(file->EncodingAfterOpening(), c.as);
        TextModel model;
        ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
        EXPECT_EQ(test::Show(model.Text(), test::kShownEachEnd),
                  test::Show(c.text, test::kShownEachEnd));
        EXPECT_EQ(file->BytesRead(), c.bytes.size()) << "a mark looked at and given back counts once";
        EXPECT_EQ(file->Checksum(),
                  crc32_z(0, reinterpret_cast<const Bytef*>(c.bytes.data()), c.bytes.size()));
    }
}

// A file the user chose an encoding for is read in it while its bytes still read that way, and
// as detection finds once they do not.
TEST_F(OpenTest, AChosenEncodingHoldsWhileTheFileStillReadsThatWay) {
    struct Case {
        const char* name;
        std::string_view bytes;
        SaveEncoding chosen;
        std::string_view status;
        std::u16string_view text;
    };
    const Case cases[] = {
        // ｱｲｳｴ in Shift_JIS, which detection prefers; in EUC-JP two kanji.
        {"EUC-JP over a Shift_JIS verdict", "\xB1\xB2\xB3\xB4", EUC, "EUC", u"\u6E26\u6168"},
        {"TIS-620 over a UTF-8 verdict", "\xC3\xA9t\xC3\xA9", TIS620, "TIS-620",
         u"\u0E23\u0E09t\u0E23\u0E09"},
        {"UTF-16LE over a big-endian verdict", "\0a\0b"sv, UTF16LE, "UTF16 nonBOM LE",
         u"\u6100\u6200"},
        // The file changed since: it no longer reads in the chosen encoding.
        {"EUC-JP that became Shift_JIS hiragana", "\x82\xA0\x82\xA2", EUC, "SJIS",
         u"\u3042\u3044"},
        {"TIS-620 that became UTF-8 Thai", "\xE0\xB8\x81", TIS620, "UTF-8 nonBOM", u"\u0E01"},
        {"Shift_JIS that became marked UTF-8", "\xEF\xBB\xBF\x82\xA0", SJIS, "UTF-8 BOM",
         u"\uFFFD\uFFFD"},
        {"UTF-16LE that became ASCII", "abcd", UTF16LE, "UTF-8 nonBOM", u"abcd"},
        {"UTF-16LE with an unpaired surrogate", "a\0\x00\xDC"sv, UTF16LE, "UTF16 nonBOM BE",
         u"\u6100\u00DC"},
        // The verdict is the choice: nothing to weigh.
        {"chosen as detected", "\x82\xA0", SJIS, "SJIS", u"\u3042"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir_ / "chosen.txt";
        test::WriteBytes(path, c.bytes);
        std::optional<OpenedTextFile> file = OpenTextFilePreferring(path, c.chosen);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->StatusText(), c.status);
        TextModel model;
        ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
        EXPECT_EQ(test::Show(model.Text(), test::kShownEachEnd),
                  test::Show(c.text, test::kShownEachEnd));
        EXPECT_EQ(file->BytesRead(), c.bytes.size());
    }
    EXPECT_FALSE(OpenTextFilePreferring(dir_ / "missing.txt", TIS620));
}

TEST_F(OpenTest, FileThatCannotBeOpenedGivesNothing) {
    EXPECT_FALSE(OpenTextFile(dir_ / "missing.txt"));
    EXPECT_FALSE(OpenTis620File(dir_ / "missing.txt"));
    EXPECT_FALSE(OpenTextFile(dir_.Path()));  // a folder
    EXPECT_FALSE(OpenTis620File(dir_.Path()));
    EXPECT_FALSE(OpenTextFile(""));
}

TEST_F(OpenTest, InsertGoesAfterTheSelectionWhichStays) {
    std::optional<OpenedTextFile> file = Open("x\r\ny");
    ASSERT_TRUE(file);
    TextModel model;
    model.SetText(u"abc");
    model.SetSelStart(0);
    model.SetSelLength(2);  // "ab"
    ASSERT_EQ(InsertFile(model, *file), ReadOutcome::Complete);
    EXPECT_EQ(ShowLines(Lines(model)), ShowLines({u"abx", u"yc"}));
    EXPECT_EQ(model.SelStart(), 6);  // after y
    EXPECT_EQ(model.SelLength(), 0);
    EXPECT_EQ(model.CaretPosition(), (CaretLineCol{1, 1}));
}

TEST_F(OpenTest, InsertOfAnEmptyFileChangesNothing) {
    std::optional<OpenedTextFile> file = Open("");
    ASSERT_TRUE(file);
    TextModel model;
    model.SetText(u"abc");
    model.SetSelStart(1);
    model.SetSelLength(1);
    ASSERT_EQ(InsertFile(model, *file), ReadOutcome::Complete);
    EXPECT_EQ(model.Text(), u"abc");
    EXPECT_EQ(model.SelStart(), 1);
    EXPECT_EQ(model.SelLength(), 1);
}

// Many lines inserted into the middle of a text arrive in several edits; the seams between them
// must neither lose nor double a break.
TEST_F(OpenTest, LargeInsertIntoTheMiddleKeepsEveryLine) {
    std::string bytes;
    std::u16string expected;
    for (int k = 0; k < 40000; ++k) {
        const std::string line = "line " + std::to_string(k);
        bytes += line + "\r\n";
        expected += std::u16string(line.begin(), line.end()) + u"\r\n";
    }
    std::optional<OpenedTextFile> file = Open(bytes);
    ASSERT_TRUE(file);
    TextModel model;
    model.SetText(u"head\ntail");
    model.SetSelStart(2);
    ASSERT_EQ(InsertFile(model, *file), ReadOutcome::Complete);
    EXPECT_TRUE(model.Text() == u"he" + expected + u"ad\r\ntail");
    EXPECT_EQ(model.SelStart(), 2 + Position(expected.size()));
    EXPECT_EQ(model.LineCount(), 40002u);
}

// A line longer than a reader's piece stays one line, and a character that a piece boundary
// cuts decodes whole.  Each case puts characters across the first boundary at LineLimit and,
// by its prefix, varies where in a character the cut falls.
struct LongLineCase {
    const char* name;
    std::string bytes;        // one line, no break
    std::u16string expected;  // the line as decoded in one go
    std::string_view status;
};

std::vector<LongLineCase> LongLineCases() {
    std::vector<LongLineCase> cases;
    cases.push_back({"70001 bytes", std::string(LineLimit + 1, 'x'),
                     std::u16string(LineLimit + 1, u'x'), "UTF-8 nonBOM"});
    for (std::size_t prefix = 0; prefix < 3; ++prefix) {
        // Three pieces of Thai, three bytes a letter.
        const std::string bytes = std::string(prefix, 'a') + Repeat("\xE0\xB8\x81", 70000);
        cases.push_back({"utf8 thai", bytes,
                         std::u16string(prefix, u'a') + Repeat(u"\u0E01", 70000), "UTF-8 nonBOM"});
    }
    for (std::size_t prefix = 0; prefix < 4; ++prefix) {
        const std::string bytes = std::string(prefix, 'a') + Repeat("\xF0\x9F\x98\x80", 20000);
        cases.push_back({"utf8 four bytes", bytes,
                         std::u16string(prefix, u'a') + Repeat(u"\U0001F600", 20000),
                         "UTF-8 nonBOM"});
    }
    for (std::size_t prefix = 0; prefix < 2; ++prefix) {
        // HIRAGANA A in Shift_JIS after a kanji that UTF-8 cannot take.  The lead byte 0x82 is
        // also a valid trail byte, so only stepping from the start tells lead from trail.
        std::string bytes = "\x93\xFA";
        bytes += std::string(prefix, 'a');
        bytes += Repeat("\x82\xA0", 40000);
        cases.push_back({"sjis", bytes, ShiftJisToUtf16(bytes), "SJIS"});
        EXPECT_EQ(cases.back().expected, std::u16string(u"\u65E5") + std::u16string(prefix, u'a') +
                                             Repeat(u"\u3042", 40000));
    }
    for (std::size_t prefix = 0; prefix < 2; ++prefix) {
        std::string bytes = "\xC6\xFC";
        bytes += std::string(prefix, 'a');
        bytes += Repeat("\xA4\xA2", 40000);
        cases.push_back({"euc", bytes, EucJpToUtf16(bytes), "EUC"});
        EXPECT_EQ(cases.back().expected, std::u16string(u"\u65E5") + std::u16string(prefix, u'a') +
                                             Repeat(u"\u3042", 40000));
    }
    for (std::size_t prefix = 0; prefix < 3; ++prefix) {
        // Three-byte JIS X 0212 sequences after some kana (which make the file EUC-JP).
        const std::string bytes = "\xC6\xFC" + Repeat("\xA4\xA2", 1000) + std::string(prefix, 'a') +
                                  Repeat("\x8F\xB0\xA1", 25000);
        cases.push_back({"euc three bytes", bytes, EucJpToUtf16(bytes), "EUC"});
    }
    return cases;
}

TEST_F(OpenTest, LongLinesStayOneLine) {
    for (const LongLineCase& c : LongLineCases()) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
        for (const bool withBreak : {false, true}) {
            std::optional<OpenedTextFile> file = Open(withBreak ? c.bytes + "\r\nz" : c.bytes);
            ASSERT_TRUE(file);
            EXPECT_EQ(file->StatusText(), c.status);
            TextModel model;
            ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
            ASSERT_EQ(model.LineCount(), withBreak ? 2u : 1u);
            EXPECT_TRUE(model.Line(0) == c.expected)
                << test::Show(model.Line(0), test::kShownEachEnd) << "\nexpected\n"
                << test::Show(c.expected, test::kShownEachEnd);
            if (withBreak) {
                EXPECT_EQ(model.Line(1), u"z");
            }
        }
    }
}

TEST_F(OpenTest, LongUtf16LineKeepsSurrogatePairsAcrossPieces) {
    for (std::size_t prefix = 0; prefix < 2; ++prefix) {
        SCOPED_TRACE(prefix);
        std::string bytes = "\xFF\xFE";
        bytes += Repeat("a\0"sv, prefix);
        bytes += Repeat("\x3D\xD8\x00\xDE"sv, 40000);  // U+1F600 little-endian
        std::optional<OpenedTextFile> file = Open(bytes);
        ASSERT_TRUE(file);
        TextModel model;
        ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
        ASSERT_EQ(model.LineCount(), 1u);
        EXPECT_TRUE(model.Line(0) == std::u16string(prefix, u'a') + Repeat(u"\U0001F600", 40000));
    }
}

// The readers themselves with a tiny piece size: pieces join to the lines, and only the last
// piece of a line ends it.
TEST(LineReaderTest, BytePiecesJoinToLines) {
    struct Case {
        std::string_view bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"abcdefg\r\nhi", {"abcdefg", "hi"}},
        {"abc\r\n", {"abc", ""}},  // a break right after a full piece
        {"abcd\rx", {"abcd", "x"}},
        {"abcdefgh", {"abcdefgh"}},
        {"abcdefgh\x1A", {"abcdefgh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::istringstream stream{std::string(c.bytes)};
        ByteStream in(stream);
        ByteLineReader reader(in, 3);
        std::vector<std::string> lines;
        std::string current;
        bool open = false;
        BytePiece piece;
        while (reader.ReadByteLine(piece)) {
            EXPECT_LE(piece.text.size(), 3u);
            current += piece.text;
            open = !piece.endsLine;
            if (!open) {
                lines.push_back(current);
                current.clear();
            }
        }
        EXPECT_FALSE(open);
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
}  // namespace quenra
