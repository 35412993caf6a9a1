// The rows of the encodings: each row's conversions together (a mixed text through encode and
// decode), what it writes for a character it cannot hold, what its decoder reports as replaced,
// and cutting a line into pieces at completePrefix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoding/Codecs.h"

#include "TextShow.h"

namespace quenra {
namespace {

using test::Hex;
using test::Show;

std::string Encode(const Codec& codec, std::u16string_view text) {
    std::string out(text.size() * codec.bytesPerUnit, '\0');
    out.resize(codec.encode(text, out));
    return out;
}

// The UTF-16 rows are read by the unit line reader; here the units are put together by hand in
// the order of the row's mark.
std::u16string Decode(const Codec& codec, std::string_view bytes, DecodeReport* report = nullptr) {
    std::u16string out(bytes.size(), u'\0');
    if (codec.readsUnits) {
        const bool little = codec.mark == "\xFF\xFE";
        out.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto a = static_cast<unsigned char>(bytes[2 * i]);
            const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
            out[i] = static_cast<char16_t>(little ? (b << 8 | a) : (a << 8 | b));
        }
        return out;
    }
    out.resize(codec.decode(bytes, out, report));
    return out;
}

TEST(Codecs, RowsAreFoundByEncodingAndByName) {
    ASSERT_EQ(AllCodecs().size(), static_cast<std::size_t>(kSaveEncodingCount));
    for (const Codec& codec : AllCodecs()) {
        EXPECT_EQ(&CodecOf(codec.encoding), &codec);
        EXPECT_EQ(CodecByOptionName(codec.optionName), codec.encoding);
        EXPECT_EQ(codec.decode == nullptr, codec.readsUnits) << codec.displayName;
        EXPECT_EQ(codec.completePrefix == nullptr, codec.readsUnits) << codec.displayName;
        EXPECT_EQ(MarkOf(codec.markKind), codec.mark) << codec.displayName;
        EXPECT_EQ(codec.unitCount == UnitCount::Utf16Units, codec.readsUnits) << codec.displayName;
        // Only UTF-16, which writes every unit as it is, has nothing to write in place of one.
        EXPECT_EQ(codec.fallback.empty(), codec.readsUnits) << codec.displayName;
        // The 8-bit rows name the bytes of U+2029 exactly when they can spell it.
        if (!codec.readsUnits) {
            const std::string separator = Encode(codec, u"\u2029");
            const bool spelt = Decode(codec, separator) == u"\u2029";
            EXPECT_EQ(codec.paragraphSeparator, spelt ? separator : "") << codec.displayName;
        }
    }
    EXPECT_EQ(MarkOf(BomKind::NoBom), "");
    EXPECT_EQ(MarkOf(BomKind::Unreadable), "");
    EXPECT_EQ(CodecByOptionName("latin1"), std::nullopt);
    EXPECT_EQ(CodecOf(static_cast<SaveEncoding>(kSaveEncodingCount)).encoding, UTF8);
}

// Pieces of a mixed text, and the rows that hold each.
const std::u16string kAscii = u"Line 1: a-z ~\\ \t{}";
const std::u16string kThai = u"ภาษาไทย ๑๒๓ ฿ “quoted” – …";
// Japanese as an EUC-JP file gives it (JIS characters where code page 932 has look-alikes,
// JIS X 0212 at the end), and as a Shift_JIS file gives it (code page 932 and its extensions).
const std::u16string kJapanese = u"日本語のテキスト、ｶﾀｶﾅ〜−¥‖ 丂№丨";
const std::u16string kJapaneseCp932 = u"日本語のテキスト、ｶﾀｶﾅ～－￥∥ ①№髙";
const std::u16string kSupplementary = u"\U0001F600\U00020B9F";

TEST(Codecs, EachRowReadsBackTheMixedTextItCanHold) {
    struct Case {
        SaveEncoding encoding;
        std::u16string text;
    };
    const std::u16string all =
        kAscii + kThai + kJapanese + kJapaneseCp932 + kSupplementary + u"\n" + kAscii;
    const Case cases[] = {
        {UTF8, all},
        {UTF16LE, all},
        {UTF16BE, all},
        {SJIS, kAscii + kJapaneseCp932 + u"\n" + kAscii},
        {EUC, kAscii + kJapanese + u"\n" + kAscii},
        {TIS620, kAscii + kThai + u"\n" + kAscii},
    };
    for (const auto& c : cases) {
        const Codec& codec = CodecOf(c.encoding);
        const std::string bytes = Encode(codec, c.text);
        DecodeReport report;
        EXPECT_EQ(Show(Decode(codec, bytes, &report)), Show(c.text)) << codec.displayName;
        EXPECT_EQ(report.count, 0u) << codec.displayName;
    }
}

TEST(Codecs, WhatARowCannotHoldIsWrittenAsItsFallback) {
    struct Case {
        SaveEncoding encoding;
        std::u16string lost;
    };
    const Case cases[] = {
        {UTF8, u"\xD800"},     {UTF8, u"\xDC00"},   {SJIS, u"\u0E01"},
        {SJIS, u"\U0001F600"}, {EUC, u"\u0E01"},    {EUC, u"\u2460"},
        {TIS620, u"\u3042"},   {TIS620, u"\u0080"}, {TIS620, u"\xDFFF"},
    };
    for (const auto& c : cases) {
        const Codec& codec = CodecOf(c.encoding);
        std::string want;
        for (std::size_t i = 0; i < c.lost.size(); ++i) want += codec.fallback;
        EXPECT_EQ(Hex(Encode(codec, u"a" + c.lost + u"b")), Hex("a" + want + "b"))
            << codec.displayName << " " << Show(c.lost);
    }
    for (const Codec& codec : AllCodecs()) {
        if (codec.readsUnits) {
            // UTF-16 holds every unit, lone surrogates too.
            EXPECT_TRUE(codec.fallback.empty());
            EXPECT_EQ(Decode(codec, Encode(codec, u"\xDC00\xD800")), u"\xDC00\xD800");
            continue;
        }
        // The fallback is a character of the encoding, not a replacement.
        DecodeReport report;
        EXPECT_EQ(Decode(codec, codec.fallback, &report).size(), 1u) << codec.displayName;
        EXPECT_EQ(report.count, 0u) << codec.displayName;
    }
}

TEST(Codecs, TheWorstCaseFitsBytesPerUnit) {
    // Units that take the most bytes somewhere: three in UTF-8, two in Shift_JIS, three in EUC-JP.
    const std::u16string worst = u"\u0E01\u3042\u9FA5\uFFFF\xD800\U0001F600";
    for (const Codec& codec : AllCodecs()) {
        std::vector<char> out(worst.size() * codec.bytesPerUnit);
        EXPECT_LE(codec.encode(worst, out), out.size()) << codec.displayName;
    }
    EXPECT_EQ(Encode(CodecOf(EUC), u"\u9FA5").size(), CodecOf(EUC).bytesPerUnit);
}

struct ReportCase {
    SaveEncoding encoding;
    std::string in;
    std::size_t count;
    std::size_t firstUnit;
};

const ReportCase kReportCases[] = {
    {UTF8, "caf\xE9", 1, 3},
    {UTF8, "caf\xC3\xA9", 0, 0},
    {UTF8, "\xEF\xBF\xBD", 0, 0},  // U+FFFD in the bytes
    {UTF8, "ab\xE0\x80x\xF0\x9F", 3, 2},
    {SJIS, "a\x82", 1, 1},     // a lone lead
    {SJIS, "\x82\x20", 1, 0},  // a lead without a valid second byte
    {SJIS, "x\xF0\x40\x80", 2, 1},
    {SJIS, "\x81\xA0", 0, 0},     // the white square's own code
    {EUC, "\x8F\xA1\xA1", 1, 0},  // JIS X 0212 cell without a character
    {EUC, "ab\xAD\xA1\xA4\x41", 2, 2},
    {EUC, "\xA2\xA2\x8F\xA2\xAF", 0, 0},
    {EUC, "a\xA4", 1, 1},  // a lone last lead gives nothing, but is reported
    {TIS620, "\x80\xDB\xFF\xFC", 0, 0},
};

TEST(Codecs, DecodeReportsWhatWasReplaced) {
    for (const auto& c : kReportCases) {
        const Codec& codec = CodecOf(c.encoding);
        DecodeReport report;
        Decode(codec, c.in, &report);
        EXPECT_EQ(report.count, c.count) << codec.displayName << " " << Hex(c.in);
        if (c.count > 0) {
            EXPECT_EQ(report.firstUnit, c.firstUnit) << codec.displayName << " " << Hex(c.in);
        }
    }
}

// A line cut anywhere: the piece up to completePrefix, then the rest, decode to the whole, and
// their reports add up to the whole's.
TEST(Codecs, PiecesCutAtCompletePrefixDecodeLikeTheWhole) {
    const std::u16string text = kAscii + kJapanese + kThai + kSupplementary;
    for (const Codec& codec : AllCodecs()) {
        if (codec.readsUnits) continue;
        std::string bytes = Encode(codec, text);
        for (const auto& c : kReportCases)
            if (c.encoding == codec.encoding) bytes += c.in;
        DecodeReport whole;
        const std::u16string all = Decode(codec, bytes, &whole);
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            const std::string_view in(bytes);
            DecodeReport pieces;
            std::u16string joined;
            if (codec.decodeShifting != nullptr) {
                // The set in force carries over, and the decoder leaves a cut escape or pair
                // for the next piece itself.
                Iso2022JpState state;
                std::size_t keep = 0;
                std::u16string out(bytes.size() + 1, u'\0');
                out.resize(
                    codec.decodeShifting(in.substr(0, cut), out, &pieces, state, false, keep));
                ASSERT_LE(keep, cut);
                EXPECT_LE(cut - keep, 3u) << codec.displayName;
                joined = out;
                std::size_t rest = 0;
                out.assign(bytes.size() + 1, u'\0');
                out.resize(codec.decodeShifting(in.substr(keep), out, &pieces, state, true, rest));
                joined += out;
            } else {
                const std::size_t keep = codec.completePrefix(in.substr(0, cut));
                ASSERT_LE(keep, cut);
                EXPECT_LE(cut - keep, 3u) << codec.displayName;
                joined = Decode(codec, in.substr(0, keep), &pieces) +
                         Decode(codec, in.substr(keep), &pieces);
            }
            ASSERT_EQ(Show(joined), Show(all)) << codec.displayName << " cut " << cut;
            EXPECT_EQ(pieces.count, whole.count) << codec.displayName << " cut " << cut;
        }
    }
}

}  // namespace
}  // namespace quenra
