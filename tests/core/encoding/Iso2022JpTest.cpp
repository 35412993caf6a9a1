// ISO-2022-JP: each character set by its escape, what is no character, the escapes written,
// the set carried across pieces, and what detection takes for it.
#include <gtest/gtest.h>

#include <string>

#include "encoding/Detection.h"
#include "encoding/Iso2022Jp.h"

#include "TextShow.h"

namespace quenra {
namespace {

using test::Hex;

struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
};

// Read as `text` and, from that text, written as `bytes` again.
const Case kBothWays[] = {
    {"ASCII only", "plain text", u"plain text"},
    {"JIS X 0208-1983", "a\x1B$BF|K\\\x1B(B b", u"a\u65E5\u672C b"},
    {"JIS X 0208-1978 back to Roman", "\x1B$@F|\x1B(J x", u"\u65E5 x"},
    {"JIS X 0201 Roman: yen and overline", "\x1B(J\\~\x1B(B a\\", u"\u00A5\u203E a\\"},
    {"half-width katakana", "\x1B(I6@\x1B(B.", u"\uFF76\uFF80."},
    {"JIS X 0212", "\x1B$(D0!\x1B$B4A\x1B(B", u"\u4E02\u6F22"},
    {"back to ASCII before each line end", "\x1B$B4A\x1B(B\r\n\x1B$B;z\x1B(B\n",
     u"\u6F22\r\n\u5B57\n"},
    {"the white square is a character", "\x1B$B\"\"\x1B(B", u"\u25A1"},
};

TEST(Iso2022Jp, EverySetIsReadAndWrittenBackByItsEscape) {
    for (const Case& c : kBothWays) {
        SCOPED_TRACE(c.what);
        Iso2022JpState state;
        std::u16string text(c.bytes.size(), u'\0');
        std::size_t consumed = 0;
        DecodeReport report;
        text.resize(Iso2022JpToUtf16(c.bytes, text, &report, state, true, consumed));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(consumed, c.bytes.size());
        EXPECT_EQ(report.count, 0u);
        // The escapes the reading found are the ones written.
        state.set = JisSet::Ascii;
        std::string bytes(c.text.size() * kIso2022JpBytesPerUnit + 3, '\0');
        bytes.resize(Utf16ToIso2022Jp(c.text, bytes, state, true));
        EXPECT_EQ(Hex(bytes), Hex(c.bytes));
    }
}

TEST(Iso2022Jp, WhatIsNoCharacterIsReplacedAndCounted) {
    const struct {
        const char* what;
        std::string bytes;
        std::u16string text;
        std::size_t replaced;
    } cases[] = {
        {"an escape this reader does not know", "a\x1B(Zb", u"a\uFFFD(Zb", 1},
        {"a byte from 0x80 up", "a\xA4\xA2", u"a\uFFFD\uFFFD", 2},
        {"a pair without a character", "\x1B$B\x29\x21\x1B(B", u"\u25A1", 1},
        {"half a pair at the end", "\x1B$B4", u"\uFFFD", 1},
        {"a cut escape at the end", "ab\x1B$", u"ab\uFFFD$", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Iso2022JpState state;
        std::u16string text(c.bytes.size(), u'\0');
        std::size_t consumed = 0;
        DecodeReport report;
        text.resize(Iso2022JpToUtf16(c.bytes, text, &report, state, true, consumed));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(report.count, c.replaced);
    }
    // Characters JIS cannot hold are written as the white square, a surrogate too.
    const char16_t lost[] = {0x0E01, 0xD800, u'a'};
    EXPECT_EQ(Hex(Utf16ToIso2022Jp(std::u16string_view(lost, 3))), Hex("\x1B$B\"\"\"\"\x1B(Ba"));
}

// A piece that ends inside an escape or a pair leaves those bytes for the next one, which goes on
// in the set in force.
TEST(Iso2022Jp, PiecesCarryTheSetAndLeaveCutBytesUnread) {
    const std::string bytes = "\x1B$B4A;z\x1B(Bz";
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        Iso2022JpState state;
        std::u16string text(bytes.size(), u'\0');
        std::size_t consumed = 0;
        text.resize(Iso2022JpToUtf16(std::string_view(bytes).substr(0, cut), text, nullptr, state,
                                     false, consumed));
        std::u16string rest(bytes.size(), u'\0');
        std::size_t end = 0;
        rest.resize(Iso2022JpToUtf16(std::string_view(bytes).substr(consumed), rest, nullptr, state,
                                     true, end));
        EXPECT_EQ(text + rest, u"\u6F22\u5B57z");
    }
    // Written in two pieces, the escape comes once.
    Iso2022JpState state;
    std::string out(64, '\0');
    std::size_t n = Utf16ToIso2022Jp(u"\u6F22", out, state, false);
    n += Utf16ToIso2022Jp(u"\u5B57", std::span<char>(out).subspan(n), state, true);
    out.resize(n);
    EXPECT_EQ(Hex(out), Hex("\x1B$B4A;z\x1B(B"));
}

TEST(Iso2022Jp, DetectionGoesByTheEscapesIntoJapaneseSets) {
    const struct {
        const char* what;
        std::string sample;
        DetectedEncoding verdict;
    } cases[] = {
        {"kanji", "Subject: \x1B$BF|K\\\x1B(B\n", DetectedEncoding::Iso2022Jp},
        {"half-width katakana only", "\x1B(I6@\x1B(B", DetectedEncoding::Iso2022Jp},
        {"JIS X 0212 only", "\x1B$(D0!\x1B(B", DetectedEncoding::Iso2022Jp},
        {"Roman only", "\x1B(J\\100", DetectedEncoding::Iso2022Jp},
        {"ASCII with ESC ( B only", "\x1B(Bplain", DetectedEncoding::Utf8},
        {"terminal colours", "\x1B[31mred\x1B[0m", DetectedEncoding::Utf8},
        {"an escape beside 8-bit bytes", "\x1B$B \xE6\x97\xA5", DetectedEncoding::Utf8},
        {"Shift_JIS", "\x93\xFA\x96\x7B", DetectedEncoding::ShiftJis},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectEncodingOfSample(BomKind::NoBom, c.sample), c.verdict) << c.what;
}

}  // namespace
}  // namespace quenra
