// TIS-620 reading and writing: all 256 bytes against the code chart of TIS-620 / ISO/IEC
// 8859-11 written out as text (with the punctuation of Windows code page 874), printing every
// miss, and the writer as the reader's exact inverse.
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

// Code page 874's punctuation in 0x80-0x9F, as bytes and their characters.
const std::string kPunctuationBytes = "\x80\x85\x91\x92\x93\x94\x95\x96\x97";
const std::u16string kPunctuation = u"€…‘’“”•–—";

char16_t Expected(unsigned b) {
    if (b >= 0xA1 && b <= 0xDA) return kThaiA1ToDA[b - 0xA1];
    if (b >= 0xDF && b <= 0xFB) return kThaiDFToFB[b - 0xDF];
    const std::size_t at = kPunctuationBytes.find(static_cast<char>(b));
    if (at != std::string::npos) return kPunctuation[at];
    return static_cast<char16_t>(b);  // ASCII, C1 controls, NBSP; Latin-1 for the undefined 8
}

TEST(Tis620, ChartHasItsLength) {
    ASSERT_EQ(kThaiA1ToDA.size(), 58u);
    ASSERT_EQ(kThaiDFToFB.size(), 29u);
    ASSERT_EQ(kPunctuation.size(), kPunctuationBytes.size());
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
    EXPECT_EQ(Tis620ToUtf16("\xA0\x80\x41"), u"\u00A0\u20ACA");
    EXPECT_EQ(Tis620ToUtf16("\x81\x84\x86\x90\x98\x9F"), u"\u0081\u0084\u0086\u0090\u0098\u009F")
        << "the rest of 0x80-0x9F stay C1 controls";
    EXPECT_EQ(Tis620ToUtf16(std::string("\xA1\0\xA2", 3)), std::u16string(u"\u0E01\0\u0E02", 3));
}

TEST(Tis620, BufferFormReturnsTheCount) {
    char16_t out[3];
    EXPECT_EQ(Tis620ToUtf16("\xA1\xA2\xA3", out), 3u);
    EXPECT_EQ(out[2], u'\u0E03');
    EXPECT_THROW(Tis620ToUtf16("abcd", out), std::length_error);
    char bytes[3];
    EXPECT_EQ(Utf16ToTis620(u"\u0E01b\u0E5B", bytes), 3u);
    EXPECT_EQ(bytes[2], '\xFB');
    EXPECT_THROW(Utf16ToTis620(u"abcd", bytes), std::length_error);
}

TEST(Tis620Writer, EveryByteStringComesBackAsItWas) {
    std::string all;
    for (unsigned b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::u16string text = Tis620ToUtf16(all);
    EXPECT_EQ(Utf16ToTis620(text), all);
    for (unsigned b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(Tis620ByteOf(text[b])), b) << b;
}

TEST(Tis620Writer, WhatNoByteGivesIsAQuestionMark) {
    struct Case {
        const char* name;
        std::u16string in;
        std::string out;
    };
    const Case cases[] = {
        {"ASCII block and tail", u"abcdefgh?ij", "abcdefgh?ij"},
        {"Thai among ASCII", u"a\u0E01\u0E3A\u0E3F\u0E5Bz", "a\xA1\xDA\xDF\xFBz"},
        {"code page 874 punctuation", kPunctuation, kPunctuationBytes},
        {"C1 controls the punctuation replaced", u"\u0080\u0085\u0091\u0097", "????"},
        {"C1 controls still read as such", u"\u0081\u0098", "\x81\x98"},
        {"Latin-1 where TIS-620 has Thai", u"\u00A1\u00E0", "??"},
        {"Latin-1 of the undefined bytes", u"\u00DB\u00FF", "\xDB\xFF"},
        {"Thai block outside TIS-620", u"\u0E00\u0E3B\u0E3E\u0E5C\u0E7F", "?????"},
        {"punctuation page outside code page 874", u"\u2010\u20AB", "??"},
        {"Japanese", u"\u3042\u4E9C", "??"},
        {"a surrogate pair, a mark per unit", u"\U0001F600", "??"},
        {"zero unit", std::u16string(u"\0", 1), std::string("\0", 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16ToTis620(c.in), c.out) << c.name;
}

}  // namespace
}  // namespace quenra
