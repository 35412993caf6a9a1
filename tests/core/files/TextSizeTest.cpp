// The size of a file's text judged before it is read: the position limit, the memory estimate
// against the memory free, and the measure's early stop on a file far over the limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "encoding/Codecs.h"
#include "encoding/Unicode.h"
#include "files/Saving.h"

#include "FileTestSupport.h"
#include "TextShow.h"
#include "files/Loading.h"
#include "files/TextSize.h"

namespace quenra {
namespace {

TEST(TextSizeTest, JudgesUnitsFirstThenMemory) {
    const TextSize small{100, 90, 10};
    const std::int64_t need = EstimatedMemory(small) - kMemoryFixed;
    struct Case {
        const char* name;
        TextSize added;
        TextSize already;
        std::int64_t available;
        SizeVerdict verdict;
    } cases[] = {
        // clang-format off
        {"fits easily",              small, {}, need * 4,     SizeVerdict::Fine},
        {"exactly half",             small, {}, need * 2,     SizeVerdict::Fine},
        {"more than half",           small, {}, need * 2 - 1, SizeVerdict::AskFirst},
        {"all of it",                small, {}, need,         SizeVerdict::AskFirst},
        {"more than there is",       small, {}, need - 1,     SizeVerdict::TooMuchMemory},
        {"memory unknown",           small, {}, -1,           SizeVerdict::Fine},
        {"at the limit",             {0, kMaxDocumentUnits, 1}, {}, -1, SizeVerdict::Fine},
        {"one past the limit",       {0, kMaxDocumentUnits + 1, 1}, {}, -1, SizeVerdict::TooLong},
        {"past it with the text there", {0, kMaxDocumentUnits - 5, 1}, {0, 6, 1}, -1, SizeVerdict::TooLong},
        {"too long beats memory",    {0, kMaxDocumentUnits + 1, 1}, {}, 1, SizeVerdict::TooLong},
        // A paste of two megabytes into a document just under the limit.
        {"paste past the limit",     {0, 2 << 20, 1}, {0, kMaxDocumentUnits - (1 << 20), 1}, -1, SizeVerdict::TooLong},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SizeJudgement judgement = JudgeTextSize(c.added, c.already, c.available);
        EXPECT_EQ(judgement.verdict, c.verdict);
        EXPECT_EQ(judgement.units, c.added.units + c.already.units);
    }
    // A lower limit of the caller's own.
    EXPECT_EQ(JudgeTextSize({0, 10, 1}, {0, 90, 1}, -1, 100).verdict, SizeVerdict::Fine);
    EXPECT_EQ(JudgeTextSize({0, 11, 1}, {0, 90, 1}, -1, 100).verdict, SizeVerdict::TooLong);
}

// A text handed to a document: CR units go, LF and U+2029 each start a line, anything else
// (U+2028, a lone surrogate) is one unit of one line.
TEST(TextSizeTest, MeasureTextCountsWhatTheDocumentHolds) {
    struct Case {
        std::u16string_view text;
        std::int64_t units, lines;
    } cases[] = {
        {u"", 0, 1},
        {u"ab", 2, 1},
        {u"a\r\nb\n", 4, 3},
        {u"\r\r", 0, 1},
        {u"a\u2029b\u2028c", 5, 2},
        {u"\xD800\n", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Show(c.text));
        const TextSize size = MeasureText(c.text);
        EXPECT_EQ(size.units, c.units);
        EXPECT_EQ(size.lines, c.lines);
    }
}

// A sparse file of zero bytes past the limit (every zero byte is a line break) is measured only
// until its units pass the limit.
TEST(TextSizeTest, MeasureStopsOncePastWhatItWasAskedFor) {
    test::ScratchDir dir;
    const std::filesystem::path path = dir / "zeros.txt";
    test::WriteBytes(path, "");
    std::filesystem::resize_file(path, std::uintmax_t(64) << 20);
    const std::int64_t stopAfter = std::int64_t(8) << 20;
    std::optional<OpenedTextFile> file = OpenTextFileAs(path, UTF8);
    ASSERT_TRUE(file);
    const std::optional<TextSize> size = MeasureTextFile(*file, nullptr, stopAfter);
    ASSERT_TRUE(size);
    EXPECT_GT(size->units, stopAfter);
    EXPECT_LT(size->bytes, std::int64_t(16) << 20) << "read past the stop";
    EXPECT_EQ(size->lines, size->units + 1);
}

// Every encoding's row is measured as its file is read: a text of what the encoding holds (ASCII,
// Thai, kanji and kana in two bytes, characters beyond the Basic Multilingual Plane), written with
// the row's mark, gives the lines reading finds and its units, the mark as one unit more (the
// double-byte encodings' units are an estimate).
TEST(TextSizeTest, EveryEncodingIsMeasuredAsItsFileIsRead) {
    const std::u16string mixed =
        u"Line 1: a-z ~\\ {}\r\n\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 \u0E51\r\n"
        u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3001\r\n\U0001F600\U00020B9F x\r\n";
    test::ScratchDir dir;
    for (const Codec& codec : AllCodecs()) {
        SCOPED_TRACE(std::string(codec.displayName));
        std::u16string text;
        for (std::size_t i = 0; i < mixed.size(); ++i) {
            const bool pair = IsHighSurrogate(mixed[i]) && i + 1 < mixed.size();
            const char32_t c = pair ? CombineSurrogates(mixed[i], mixed[i + 1]) : mixed[i];
            const std::size_t width = pair ? 2 : 1;
            if (IsEncodable(codec.encoding, c)) text += mixed.substr(i, width);
            i += width - 1;
        }
        std::string bytes(codec.mark);
        std::string encoded(text.size() * codec.bytesPerUnit, '\0');
        encoded.resize(codec.encode(text, encoded));
        bytes += encoded;
        const std::filesystem::path path = dir / (std::string(codec.optionName) + ".txt");
        test::WriteBytes(path, bytes);

        std::optional<OpenedTextFile> file = OpenTextFileAs(path, codec.encoding);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->HasMark(), !codec.mark.empty());
        const std::optional<TextSize> size = MeasureTextFile(*file);
        ReadFacts facts;
        ASSERT_EQ(ScanFile(*file, facts), ReadOutcome::Complete);
        EXPECT_EQ(facts.replaced, 0);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->bytes, std::int64_t(bytes.size()));
        EXPECT_EQ(size->lines, facts.lines);
        const std::int64_t units = facts.units + (codec.mark.empty() ? 0 : 1);
        if (codec.unitCount == UnitCount::PairsAboveAscii) {
            EXPECT_NEAR(double(size->units), double(units), double(units) / 8);
        } else if (codec.unitCount == UnitCount::BytesAtMost) {
            EXPECT_GE(size->units, units);
            EXPECT_LE(size->units, std::int64_t(bytes.size()));
        } else {
            EXPECT_EQ(size->units, units);
        }
    }
}

}  // namespace
}  // namespace quenra
