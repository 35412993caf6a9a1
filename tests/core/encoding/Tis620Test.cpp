// TIS-620 decoding: all 256 bytes against the code chart of TIS-620 / ISO/IEC
// 8859-11 written out as text, printing every miss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoding/Tis620.h"

namespace quenra {
namespace {

// The chart: bytes 0xA1-0xDA and 0xDF-0xFB in order (KO KAI ... PHINTHU, BAHT ... KHOMUT).
// The last three are combining marks written as escapes, so that no editor's normalization
// can put PHINTHU (canonical class 9) before SARA U and SARA UU (class 103).
const std::u16string kThaiA1ToDA =
    u"กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรฤลฦวศษสหฬอฮฯะัาำิีึื\u0E38\u0E39\u0E3A";
const std::u16string kThaiDFToFB = u"฿เแโใไๅๆ็่้๊๋์ํ๎๏๐๑๒๓๔๕๖๗๘๙๚๛";

char16_t Expected(unsigned b) {
    if (b >= 0xA1 && b <= 0xDA) return kThaiA1ToDA[b - 0xA1];
    if (b >= 0xDF && b <= 0xFB) return kThaiDFToFB[b - 0xDF];
    return static_cast<char16_t>(b);  // ASCII, C1 controls, NBSP; Latin-1 for the undefined 8
}

TEST(Tis620, ChartHasItsLength) {
    ASSERT_EQ(kThaiA1ToDA.size(), 58u);
    ASSERT_EQ(kThaiDFToFB.size(), 29u);
}

TEST(Tis620, All256BytesFollowTheChart) {
    std::vector<std::string> misses;
    std::string all;
    for (unsigned b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
        const char16_t got = Tis620Unit(static_cast<unsigned char>(b));
        if (got != Expected(b)) misses.push_back(std::to_string(b) + " -> " + std::to_string(got));
    }
    for (const auto& m : misses) ADD_FAILURE() << m;
    const std::u16string text = Tis620ToUtf16(all);
    ASSERT_EQ(text.size(), 256u);
    for (unsigned b = 0; b < 256; ++b) EXPECT_EQ(text[b], Expected(b)) << b;
}

TEST(Tis620, EdgeCases) {
    EXPECT_EQ(Tis620ToUtf16("\xA1"), u"\u0E01");
    EXPECT_EQ(Tis620ToUtf16("\xDA"), u"\u0E3A");
    EXPECT_EQ(Tis620ToUtf16("\xDF"), u"\u0E3F");
    EXPECT_EQ(Tis620ToUtf16("\xFB"), u"\u0E5B");
    EXPECT_EQ(Tis620ToUtf16("\xDB\xDC\xDD\xDE"), u"\u00DB\u00DC\u00DD\u00DE");
    EXPECT_EQ(Tis620ToUtf16("\xFC\xFD\xFE\xFF"), u"\u00FC\u00FD\u00FE\u00FF");
    EXPECT_EQ(Tis620ToUtf16("\xA0\x80\x41"), u"\u00A0\u0080A");
    EXPECT_EQ(Tis620ToUtf16(std::string("\xA1\0\xA2", 3)), std::u16string(u"\u0E01\0\u0E02", 3));
    EXPECT_EQ(kTis620StatusText, "TIS-620");
}

TEST(Tis620, BufferFormReturnsTheCount) {
    char16_t out[3];
    EXPECT_EQ(Tis620ToUtf16("\xA1\xA2\xA3", out), 3u);
    EXPECT_EQ(out[2], u'\u0E03');
    EXPECT_THROW(Tis620ToUtf16("abcd", out), std::length_error);
}

}  // namespace
}  // namespace quenra
