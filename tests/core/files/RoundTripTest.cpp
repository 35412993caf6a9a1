// Open and save in the same encoding gives back the same bytes, for generated UTF-8, Shift_JIS
// and EUC-JP files with CR LF line ends: with and without a final break, with empty lines, with
// lines longer than a reader's piece and than a saving piece.
#include <gtest/gtest.h>

#include <random>

#include "FileTestSupport.h"
#include "editing/TextModel.h"
#include "encoding/ShiftJisEucJp.h"
#include "encoding/Utf.h"
#include "files/LineReader.h"
#include "files/Loading.h"
#include "files/Saving.h"

namespace quenra {
namespace {

struct Flavour {
    const char* name;
    SaveEncoding encoding;
    std::string_view status;
    std::vector<std::u16string_view> words;  // characters the encoding holds both ways
};

const Flavour kFlavours[] = {
    {"utf8",
     UTF8,
     "UTF-8 nonBOM",
     {u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22",
      u"\u0E01\u0E48\u0E4A", u"text", u" ", u"\u3042\u65E5", u"\U0001F600", u"\u00E9"}},
    {"sjis",
     SJIS,
     "SJIS",
     {u"\u65E5\u672C\u8A9E", u"\u3072\u3089\u304C\u306A", u"\u30AB\u30BF\u30AB\u30CA",
      u"\uFF8A\uFF9D\uFF76\uFF78", u"abc", u" ", u"\u3001\u3002", u"\uFF10\uFF21"}},
    {"euc",
     EUC,
     "EUC",
     {u"\u65E5\u672C\u8A9E", u"\u3072\u3089\u304C\u306A", u"\u30AB\u30BF\u30AB\u30CA",
      u"\uFF8A\uFF9D", u"abc", u" ", u"\u3001\u3002", u"\u301C\u2212"}},
};

std::string Encode(std::u16string_view text, SaveEncoding encoding) {
    if (encoding == UTF8) return Utf16ToUtf8(text);
    const std::string sjis = Utf16ToShiftJis(text);
    return encoding == SJIS ? sjis : ShiftJisToEucJp(sjis);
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

// A file of lines joined by CR LF, its first line starting with Japanese so that detection has
// something to go on.
std::string MakeFile(const Flavour& flavour, const Shape& shape, unsigned seed) {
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
    std::string bytes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k) bytes += "\r\n";
        bytes += Encode(lines[k], flavour.encoding);
    }
    if (shape.finalBreak) bytes += "\r\n";
    return bytes;
}

TEST(RoundTripTest, OpenThenSaveGivesTheSameBytes) {
    test::ScratchDir dir;
    unsigned seed = 1;
    for (const Flavour& flavour : kFlavours) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(flavour.name) + ", " + shape.name);
            const std::string bytes = MakeFile(flavour, shape, seed++);
            const auto path = dir / (std::string(flavour.name) + ".txt");
            test::WriteBytes(path, bytes);

            std::optional<OpenedTextFile> file = OpenTextFile(path);
            ASSERT_TRUE(file);
            ASSERT_EQ(file->StatusText(), flavour.status);
            ASSERT_EQ(file->EncodingAfterOpening(), flavour.encoding);
            TextModel model;
            ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
            StringSink sink;
            ASSERT_EQ(SaveText(model, flavour.encoding, sink), WriteOutcome::Written);
            const std::string& saved = sink.Bytes();
            if (saved != bytes) {
                std::size_t at = 0;
                while (at < saved.size() && at < bytes.size() && saved[at] == bytes[at]) ++at;
                ADD_FAILURE() << "differs at byte " << at << " of " << bytes.size() << " (saved "
                              << saved.size() << "): file "
                              << test::Hex(std::string_view(bytes).substr(at, 16)) << ", saved "
                              << test::Hex(std::string_view(saved).substr(at, 16));
            }
        }
    }
}

}  // namespace
}  // namespace quenra
