// The size of a file's text judged before it is read: the position limit, the memory estimate
// against the memory free, and the measure's early stop on a file far over the limit.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileTestSupport.h"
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
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SizeJudgement judgement = JudgeTextSize(c.added, c.already, c.available);
        EXPECT_EQ(judgement.verdict, c.verdict);
        EXPECT_EQ(judgement.units, c.added.units + c.already.units);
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
    const std::optional<TextSize> size = MeasureTextFile(path, UTF8, nullptr, stopAfter);
    ASSERT_TRUE(size);
    EXPECT_GT(size->units, stopAfter);
    EXPECT_LT(size->bytes, std::int64_t(16) << 20) << "read past the stop";
    EXPECT_EQ(size->lines, size->units + 1);
}

}  // namespace
}  // namespace quenra
