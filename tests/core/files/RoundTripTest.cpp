// Open and save in the layout that opening recorded gives back the same bytes, for generated
// files in every encoding the editor writes, with and without a mark, with CR LF, LF and CR line
// ends and with the three mixed: with and without a final break, with empty lines, with lines
// longer than a reader's piece and than a saving piece.
#include <gtest/gtest.h>

#include <random>

#include "FileTestSupport.h"
#include "editing/TextModel.h"
#include "encoding/Codecs.h"
#include "encoding/ShiftJisEucJp.h"
#include "files/KeptForm.h"
#include "files/LineReader.h"
#include "files/Loading.h"
#include "files/Saving.h"

namespace quenra {
namespace {

// One way of writing a file. MakeFile draws its text from the words and starts the first line with
// the first two, so where detection is used these must be enough to tell the encoding.
struct Flavour {
    const char* name;
    SaveEncoding encoding;
    bool mark;
    std::vector<std::u16string_view> words;  // characters the encoding holds both ways
    bool detected = true;                    // false: opened in its encoding by request
};

// In UTF-8 these characters take from one to four bytes, and U+1F600 takes two UTF-16 units, so a
// piece boundary can fall inside a character.
const std::vector<std::u16string_view> kUnicodeWords = {
    u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
    u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22",
    u"\u0E01\u0E48\u0E4A",
    u"text",
    u" ",
    u"\u3042\u65E5",
    u"\U0001F600",
    u"\u00E9"};

const Flavour kFlavours[] = {
    {"utf8", UTF8, false, kUnicodeWords},
    {"utf8 mark", UTF8, true, kUnicodeWords},
    {"utf16le", UTF16LE, false, kUnicodeWords},
    {"utf16le mark", UTF16LE, true, kUnicodeWords},
    {"utf16be", UTF16BE, false, kUnicodeWords},
    {"utf16be mark", UTF16BE, true, kUnicodeWords},
    {"sjis",
     SJIS,
     false,
     {u"\u65E5\u672C\u8A9E", u"\u3072\u3089\u304C\u306A", u"\u30AB\u30BF\u30AB\u30CA",
      u"\uFF8A\uFF9D\uFF76\uFF78", u"abc", u" ", u"\u3001\u3002", u"\uFF10\uFF21"}},
    {"euc",
     EUC,
     false,
     {u"\u65E5\u672C\u8A9E", u"\u3072\u3089\u304C\u306A", u"\u30AB\u30BF\u30AB\u30CA",
      u"\uFF8A\uFF9D", u"abc", u" ", u"\u3001\u3002", u"\u301C\u2212"}},
    {"tis620",
     TIS620,
     false,
     {u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22",
      u"\u0E01\u0E48\u0E4A", u"text", u" ", u"\u0E3F1,000"},
     false},
    // Each set of ISO-2022-JP: kanji, kana, half-width katakana, JIS X 0212, JIS X 0201 Roman.
    {"iso2022jp",
     ISO2022JP,
     false,
     {u"\u65E5\u672C\u8A9E", u"\u3072\u3089\u304C\u306A", u"abc", u"\uFF8A\uFF9D\uFF76", u" ",
      u"\u4E02\u4E04", u"\u00A5100", u"\u3001\u3002"}},
};

std::string Encode(std::u16string_view text, SaveEncoding encoding) {
    // The buffer starts at bytesPerUnit bytes for each UTF-16 unit and is cut to the count that
    // encode returns. This relies on bytesPerUnit being the most a unit can need.
    const Codec& codec = CodecOf(encoding);
    std::string bytes(text.size() * codec.bytesPerUnit, '\0');
    bytes.resize(codec.encode(text, bytes));
    return bytes;
}

// How the lines of a generated file end: all alike, or CR LF, LF and CR in turn.
enum class Ends { CrLf, Lf, Cr, Mixed };

LineEnds MainEnd(Ends ends) {
    return ends == Ends::Lf ? LineEnds::Lf : ends == Ends::Cr ? LineEnds::Cr : LineEnds::CrLf;
}

std::u16string_view BreakUnits(Ends ends, std::size_t k) {
    static constexpr std::u16string_view kTurns[] = {u"\r\n", u"\n", u"\r\n", u"\r"};
    switch (ends) {
        case Ends::Lf:
            return u"\n";
        case Ends::Cr:
            return u"\r";
        case Ends::Mixed:
            return kTurns[k % 4];
        default:
            return u"\r\n";
    }
}

struct Shape {
    const char* name;
    bool finalBreak;
    bool emptyLines;
    std::size_t longLineUnits;  // 0: no long line
};

const Shape kShapes[] = {
    {"short lines, final break", true, false, 0},
    {"short lines, no final break", false, false, 0},
    {"empty lines, final break", true, true, 0},
    {"empty lines, no final break", false, true, 0},
    {"long line, final break", true, true, 3 * LineLimit},
    {"long line, no final break", false, false, 3 * LineLimit},
};

// A file of lines joined by `ends`, its first line starting with the flavour's own characters so
// that detection has something to go on.
std::string MakeFile(const Flavour& flavour, const Shape& shape, Ends ends, unsigned seed) {
    std::mt19937 random(seed);
    const auto word = [&] { return flavour.words[random() % flavour.words.size()]; };
    std::vector<std::u16string> lines;
    lines.push_back(std::u16string(flavour.words[0]) + std::u16string(flavour.words[1]));
    for (int k = 0; k < 300; ++k) {
        std::u16string line;
        const std::size_t length = shape.emptyLines && k % 5 == 0 ? 0 : 1 + random() % 12;
        for (std::size_t i = 0; i < length; ++i) line += word();
        lines.push_back(line);
        if (shape.emptyLines && k % 50 == 0) lines.emplace_back();
    }
    if (shape.longLineUnits > 0) {
        std::u16string line;
        while (line.size() < shape.longLineUnits) line += word();
        lines.insert(lines.begin() + 20, line);
        lines.insert(lines.begin() + 21, std::u16string(std::size_t(LineLimit) + 1, u'x'));
    }
    // Encoded as one text, so that a shifting encoding writes it as one file.
    std::u16string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A CR, an empty line and the LF or CR LF after it read as other breaks (CR LF, or in
        // UTF-16 CR CR LF): no file can say which, so that CR becomes an LF.
        if (k) text += ends == Ends::Mixed && lines[k].empty() ? u"\n" : BreakUnits(ends, k - 1);
        text += lines[k];
    }
    if (shape.finalBreak) text += BreakUnits(ends, lines.size() - 1);
    std::string bytes = flavour.mark ? std::string(CodecOf(flavour.encoding).mark) : "";
    return bytes + Encode(text, flavour.encoding);
}

TEST(RoundTripTest, OpenThenSaveGivesTheSameBytes) {
    test::ScratchDir dir;
    unsigned seed = 1;
    const char* const endNames[] = {"CR LF", "LF", "CR", "mixed"};
    for (const Flavour& flavour : kFlavours) {
        for (const Shape& shape : kShapes) {
            for (const Ends ends : {Ends::CrLf, Ends::Lf, Ends::Cr, Ends::Mixed}) {
                SCOPED_TRACE(std::string(flavour.name) + ", " + shape.name + ", " +
                             endNames[int(ends)]);
                // The files of one line end have the seeds they always had.
                const std::string bytes =
                    MakeFile(flavour, shape, ends, ends == Ends::Mixed ? 1000 + seed : seed++);
                const auto path = dir / (std::string(flavour.name) + ".txt");
                test::WriteBytes(path, bytes);

                std::optional<OpenedTextFile> file =
                    flavour.detected ? OpenTextFile(path) : OpenTextFileAs(path, flavour.encoding);
                ASSERT_TRUE(file);
                ASSERT_EQ(file->EncodingAfterOpening(), flavour.encoding);
                ASSERT_EQ(file->HasMark(), flavour.mark);
                TextModel model;
                ReadFacts facts;
                ASSERT_EQ(LoadFile(model, *file, &facts), ReadOutcome::Complete);
                EXPECT_FALSE(facts.TextDiffersFromFile());
                const TextFormat format = file->Format(facts);
                EXPECT_EQ(format.encoding, flavour.encoding);
                EXPECT_EQ(format.mark, flavour.mark);
                if (ends != Ends::Mixed) {
                    EXPECT_EQ(format.lineEnds, MainEnd(ends));
                }
                EXPECT_EQ(facts.kept.MixedLineEnds(), ends == Ends::Mixed);
                StringSink sink;
                ASSERT_EQ(SaveText(model, format, sink, nullptr, nullptr, {.kept = &facts.kept}),
                          WriteOutcome::Written);
                const std::string& saved = sink.Bytes();
                if (saved != bytes) {
                    std::size_t at = 0;
                    while (at < saved.size() && at < bytes.size() && saved[at] == bytes[at]) ++at;
                    ADD_FAILURE() << "differs at byte " << at << " of " << bytes.size()
                                  << " (saved " << saved.size() << "): file "
                                  << test::Hex(std::string_view(bytes).substr(at, 16)) << ", saved "
                                  << test::Hex(std::string_view(saved).substr(at, 16));
                }
            }
        }
    }
}

// A marked file is read in its mark's encoding and saved back with the mark, even where the
// bytes after the mark, short and without a line break, also read as a Japanese 8-bit encoding.
TEST(RoundTripTest, AMarkedFileKeepsItsEncodingAndMark) {
    struct Row {
        const char* name;
        std::string bytes;
        SaveEncoding encoding;
        std::u16string text;
    };
    const Row rows[] = {
        {"FF FE, nihongo (Shift_JIS reads it too)", "\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A", UTF16LE,
         u"\u65E5\u672C\u8A9E"},
        {"FE FF, hiragana", "\xFE\xFF\x30\x72\x30\x89\x30\x4C\x30\x6A", UTF16BE,
         u"\u3072\u3089\u304C\u306A"},
        {"EF BB BF, Thai", "\xEF\xBB\xBF\xE0\xB8\x81\xE0\xB8\xB2", UTF8, u"\u0E01\u0E32"},
    };
    test::ScratchDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto path = dir / "marked.txt";
        test::WriteBytes(path, row.bytes);
        std::optional<OpenedTextFile> file = OpenTextFile(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->EncodingAfterOpening(), row.encoding);
        EXPECT_TRUE(file->HasMark());
        TextModel model;
        ReadFacts facts;
        ASSERT_EQ(LoadFile(model, *file, &facts), ReadOutcome::Complete);
        EXPECT_EQ(model.Text(), row.text);
        StringSink sink;
        ASSERT_EQ(SaveText(model, file->Format(facts), sink), WriteOutcome::Written);
        EXPECT_EQ(test::Hex(sink.Bytes()), test::Hex(row.bytes));
    }
}

// Every JIS X 0212 character of EUC-JP survives open and save, byte for byte; the one cell that
// reads as an ASCII character (0x8FA2B7, TILDE) only with what reading kept, and as ASCII
// without.
TEST(RoundTripTest, EveryJisX0212CharacterOfEucJpSurvives) {
    std::string bytes;
    std::string expected;
    int characters = 0;
    for (unsigned a = 0xA1; a <= 0xFE; ++a) {
        for (unsigned b = 0xA1; b <= 0xFE; ++b) {
            const char cell[] = {'\x8F', static_cast<char>(a), static_cast<char>(b)};
            const std::u16string unit = EucJpToUtf16(std::string_view(cell, 3));
            if (unit == u"\u25A1") continue;
            ++characters;
            bytes.append(cell, 3);
            expected += unit == u"~" ? std::string("~") : std::string(cell, 3);
        }
        bytes += '\n';
        expected += '\n';
    }
    EXPECT_EQ(characters, 6067);
    test::ScratchDir dir;
    test::WriteBytes(dir / "x0212.txt", bytes);
    std::optional<OpenedTextFile> file = OpenTextFileAs(dir / "x0212.txt", EUC);
    ASSERT_TRUE(file);
    TextModel model;
    ReadFacts facts;
    ASSERT_EQ(LoadFile(model, *file, &facts), ReadOutcome::Complete);
    EXPECT_FALSE(facts.TextDiffersFromFile());
    StringSink sink;
    UnencodableCharacters lost;
    ASSERT_EQ(SaveText(model, file->Format(facts), sink, &lost), WriteOutcome::Written);
    EXPECT_EQ(lost.count, 0);
    EXPECT_TRUE(sink.Bytes() == expected) << "the saved file differs";
    StringSink kept;
    ASSERT_EQ(SaveText(model, file->Format(facts), kept, nullptr, nullptr, {.kept = &facts.kept}),
              WriteOutcome::Written);
    EXPECT_TRUE(kept.Bytes() == bytes) << "the saved file differs";
}

// Shift_JIS characters read from the codes Windows does not write (NEC-selected IBM, IBM, NEC
// row 13 twins of JIS X 0208) go back to those codes, each one where it was; once its line is
// edited, a line has the preferred codes, and the lines after it keep theirs.
TEST(RoundTripTest, ShiftJisDuplicateCodesAreWrittenBackWhereTheyWere) {
    const std::string first = "\x81\x60\x82\xA0\xED\x40\x87\x54\xFA\x4A\xFA\x5C";
    const std::string second = "\x87\x9A\x81\xE6\xFA\x54\xEE\xF9\x81\xCA";
    const std::string bytes = first + "\r\n" + second + "\r\n";
    test::ScratchDir dir;
    test::WriteBytes(dir / "sjis.txt", bytes);
    std::optional<OpenedTextFile> file = OpenTextFile(dir / "sjis.txt");
    ASSERT_TRUE(file);
    TextModel model;
    ReadFacts facts;
    ASSERT_EQ(LoadFile(model, *file, &facts), ReadOutcome::Complete);
    EXPECT_EQ(facts.kept.Codes().size(), 5u);
    const auto save = [&](SaveEncoding encoding) {
        StringSink sink;
        EXPECT_EQ(SaveText(model, {encoding, false, LineEnds::CrLf}, sink, nullptr, nullptr,
                           {.kept = &facts.kept}),
                  WriteOutcome::Written);
        return test::Hex(sink.Bytes());
    };
    EXPECT_EQ(save(SJIS), test::Hex(bytes));
    // In another encoding the kept codes mean nothing.
    EXPECT_EQ(save(EUC), test::Hex(Utf16ToEucJp(model.Text()) + "\r\n"));
    // A character typed in the first line: it is new text, written in the preferred codes.
    model.SetSelStart(0);
    model.InsertAtCaret(u"x");
    facts.kept.Replaced(0, 1, 1);
    EXPECT_EQ(save(SJIS),
              test::Hex("x\x81\x60\x82\xA0\xFA\x5C\x87\x54\x87\x54\xFA\x5C\r\n" + second + "\r\n"));
    // A line put in after the first: the second moves down and keeps its codes.
    model.SetSelStart(7);
    model.InsertAtCaret(u"\nnew");
    facts.kept.Replaced(0, 1, 2);
    EXPECT_EQ(save(SJIS), test::Hex("x\x81\x60\x82\xA0\xFA\x5C\x87\x54\x87\x54\xFA\x5C\r\nnew\r\n" +
                                    second + "\r\n"));
}

// Mixed line ends: each line keeps its own end through edits elsewhere; an edited or new line
// takes the main end; a save with another line end makes them all alike.
TEST(RoundTripTest, MixedLineEndsFollowTheEdits) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "mixed.txt", "a\r\nb\nc\rd\r\ne");
    std::optional<OpenedTextFile> file = OpenTextFile(dir / "mixed.txt");
    ASSERT_TRUE(file);
    TextModel model;
    ReadFacts facts;
    ASSERT_EQ(LoadFile(model, *file, &facts), ReadOutcome::Complete);
    const TextFormat format = file->Format(facts);
    EXPECT_EQ(format.lineEnds, LineEnds::CrLf);
    EXPECT_TRUE(facts.kept.MixedLineEnds());
    const auto save = [&](const TextFormat& as) {
        StringSink sink;
        EXPECT_EQ(SaveText(model, as, sink, nullptr, nullptr, {.kept = &facts.kept}),
                  WriteOutcome::Written);
        return sink.Bytes();
    };
    EXPECT_EQ(save(format), "a\r\nb\nc\rd\r\ne");
    EXPECT_EQ(save({UTF16LE, false, LineEnds::CrLf}),
              std::string("a\0\r\0\n\0b\0\n\0c\0\r\0d\0\r\0\n\0e\0", 22));
    EXPECT_EQ(save({UTF8, false, LineEnds::Lf}), "a\nb\nc\nd\ne");
    // "b" becomes "bb" (line 1 edited); Enter after "c" (line 2 split in two).
    model.SetSelStart(4);
    model.InsertAtCaret(u"b");
    facts.kept.Replaced(1, 1, 1);
    model.SetSelStart(9);
    model.InsertAtCaret(u"\n");
    facts.kept.Replaced(2, 1, 2);
    EXPECT_EQ(model.Text(), u"a\r\nbb\r\nc\r\n\r\nd\r\ne");
    EXPECT_EQ(save(format), "a\r\nbb\r\nc\r\n\r\nd\r\ne");
    // Joining "a" and "bb" (a break removed): "d"'s end was CR LF all along; nothing is mixed.
    EXPECT_FALSE(facts.kept.MixedLineEnds());
}

}  // namespace
}  // namespace quenra
