// The exact bytes of the HTML and C exports.
#include <gtest/gtest.h>

#include <vector>

#include "FileTestSupport.h"
#include "editing/TextModel.h"
#include "files/Exports.h"
#include "files/TextPieces.h"

namespace quenra {
namespace {

using test::Hex;

std::string Export(std::u16string_view text, bool html) {
    TextModel model;
    model.SetText(text);
    StringSink sink;
    EXPECT_EQ(html ? ExportHtmlReferences(model, sink) : ExportCArray(model, sink),
              WriteOutcome::Written);
    return sink.Bytes();
}

std::string Html(std::string_view body) {
    return "<html>\r\n<body>\r\n" + std::string(body) + "\r\n</body>\r\n</html>";
}

std::string CArray(std::string_view values) {
    return "  wchar_t unicodestr[]={\r\n    " + std::string(values) + "0\r\n  };";
}

struct ExportCase {
    const char* name;
    std::u16string_view text;  // LF starts a line
    std::string_view htmlBody;
    std::string_view cValues;
};

// clang-format off
const ExportCase kExportCases[] = {
    {"empty", u"", "", ""},
    {"letter", u"A", "&#65;", "0x41,"},
    {"two letters", u"AB", "&#65;&#66;", "0x41,0x42,"},
    {"thai and accented", u"\u0E01\u00E9", "&#3585;&#233;", "0xe01,0xe9,"},
    // The CR of a break passes as it is, its LF goes to disk as CR LF.
    {"two lines", u"a\nb", "&#97;\r\r\n&#98;", "0x61,0xd,0xa,0x62,"},
    // Exactly the text's own breaks, also when the text ends with an empty line or two.
    {"one final break", u"a\n", "&#97;\r\r\n", "0x61,0xd,0xa,"},
    {"two final breaks", u"a\n\n", "&#97;\r\r\n\r\r\n", "0x61,0xd,0xa,0xd,0xa,"},
    {"tab and space", u"\t ", "\t&#32;", "0x9,0x20,"},
    {"ten units wrap", u"0123456789", "&#48;&#49;&#50;&#51;&#52;&#53;&#54;&#55;&#56;&#57;", "0x30,0x31,0x32,0x33,0x34,0x35,0x36,0x37,0x38,0x39,\r\n    "},
    {"eleven units", u"0123456789a", "&#48;&#49;&#50;&#51;&#52;&#53;&#54;&#55;&#56;&#57;&#97;", "0x30,0x31,0x32,0x33,0x34,0x35,0x36,0x37,0x38,0x39,\r\n    0x61,"},
    // One reference per character; the C array keeps one value per UTF-16 unit.
    {"outside the bmp", u"\U0001F600", "&#128512;", "0xd83d,0xde00,"},
    {"highest code point", u"\U0010FFFF", "&#1114111;", "0xdbff,0xdfff,"},
    {"unpaired high", u"\xD83D" "x", "&#65533;&#120;", "0xd83d,0x78,"},
    {"unpaired low", u"\xDE00", "&#65533;", "0xde00,"},
    {"reversed pair", u"\xDE00\xD83D", "&#65533;&#65533;", "0xde00,0xd83d,"},
    {"ffff", u"\uFFFF", "&#65535;", "0xffff,"},
};
// clang-format on

TEST(ExportTest, HtmlBytes) {
    for (const ExportCase& c : kExportCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Export(c.text, true)), Hex(Html(c.htmlBody)));
    }
}

TEST(ExportTest, CBytes) {
    for (const ExportCase& c : kExportCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Export(c.text, false)), Hex(CArray(c.cValues)));
    }
}

TEST(ExportTest, PairAcrossAPieceSeamIsOneReference) {
    const std::u16string text = std::u16string(std::size_t(SavePiece) - 1, u'a') + u"\U0001F600";
    const std::string html = Export(text, true);
    EXPECT_NE(html.find("&#97;&#128512;\r\n</body>"), std::string::npos);
    EXPECT_EQ(html.find("&#65533;"), std::string::npos);
}

// The count of values on an output line starts again with every piece, so a line at a seam
// may hold more or fewer than ten values.
TEST(ExportTest, CLineCountRestartsWithEveryPiece) {
    // The first piece stops before the break: 19999 values, the last line of it holding nine.
    const std::u16string text = std::u16string(std::size_t(SavePiece) - 1, u'x') + u"\ny";
    const std::string c = Export(text, false);
    const std::string seam = "0x78,0x78,0x78,0x78,0x78,0x78,0x78,0x78,0x78,0xd,0xa,0x79,0\r\n  };";
    ASSERT_GE(c.size(), seam.size());
    EXPECT_EQ(c.substr(c.size() - seam.size() - 6, 6), "\r\n    ");
    EXPECT_EQ(c.substr(c.size() - seam.size()), seam);
}

TEST(ExportTest, WriteFailureIsReported) {
    class RefusingSink final : public ByteSink {
      public:
        explicit RefusingSink(int accepted) : accepted_(accepted) {}
        bool Write(std::string_view) override { return accepted_-- > 0; }

      private:
        int accepted_;
    };
    TextModel model;
    model.SetText(std::u16string(3 * std::size_t(SavePiece), u'x'));
    for (const int accepted : {0, 1, 2, 4}) {
        SCOPED_TRACE(accepted);
        RefusingSink html(accepted);
        EXPECT_EQ(ExportHtmlReferences(model, html), WriteOutcome::WriteFailed);
        RefusingSink c(accepted);
        EXPECT_EQ(ExportCArray(model, c), WriteOutcome::WriteFailed);
    }
}

TEST(ExportTest, ProgressCanStopEitherExportBeforeItsEnd) {
    // Stops at the second report, recording what it was told.
    class StopSecond final : public WorkProgress {
      public:
        bool Report(std::int64_t done, std::int64_t total) override {
            told.push_back(done);
            EXPECT_EQ(total, 2 * SavePiece);
            return told.size() < 2;
        }
        std::vector<std::int64_t> told;
    };
    TextModel model;
    model.SetText(std::u16string(2 * std::size_t(SavePiece), u'x'));
    using Export = WriteOutcome (*)(TextControl&, ByteSink&, WorkProgress*);
    for (const Export exportText : {Export(&ExportHtmlReferences), Export(&ExportCArray)}) {
        StopSecond progress;
        StringSink sink;
        EXPECT_EQ(exportText(model, sink, &progress), WriteOutcome::Cancelled);
        EXPECT_EQ(progress.told, (std::vector<std::int64_t>{0, SavePiece}));
        // The header and the first piece, no trailer.
        EXPECT_FALSE(sink.Bytes().ends_with("};") || sink.Bytes().ends_with("</html>"));
        EXPECT_GT(sink.Bytes().size(), std::size_t(SavePiece));
    }
}

}  // namespace
}  // namespace quenra
