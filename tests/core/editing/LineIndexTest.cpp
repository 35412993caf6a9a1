// Checks the prefix-sum index against a plain running sum.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "editing/LineIndex.h"

namespace quenra {
namespace {

// LineIndex is built in two ways, by Assign at once and by PushBack one span at a time, and both
// must match sums added up afresh. The two searches are then compared with linear scans over the
// same sums.
Position NaivePrefix(const std::vector<Position>& spans, std::size_t k) {
    return std::accumulate(spans.begin(), spans.begin() + std::ptrdiff_t(k), Position(0));
}

TEST(LineIndex, AssignPushBackAndAddAgreeWithRunningSums) {
    std::vector<Position> spans;
    LineIndex grown;
    for (Position i = 0; i < 37; ++i) {
        // Spans run 2, 4, 6, 3, 5 and repeat; none is zero, so the prefix sums strictly rise.
        spans.push_back(2 + (i * 7) % 5);
        grown.PushBack(spans.back());
    }
    LineIndex built;
    built.Assign(spans);
    spans[5] += 11;
    built.Add(5, 11);
    grown.Add(5, 11);
    for (std::size_t k = 0; k <= spans.size(); ++k) {
        ASSERT_EQ(built.Prefix(k), NaivePrefix(spans, k)) << k;
        ASSERT_EQ(grown.Prefix(k), NaivePrefix(spans, k)) << k;
    }
    const Position total = NaivePrefix(spans, spans.size());
    // Going past the total covers values no prefix reaches: the first search then gives 37, the
    // second 38. For v = 7, with prefixes 0, 2, 6, 12, they give 2 and 3.
    for (Position v = 0; v <= total + 3; ++v) {
        std::size_t last = 0;
        while (last < spans.size() && NaivePrefix(spans, last + 1) <= v) ++last;
        ASSERT_EQ(built.LastPrefixAtMost(v), last) << v;
        std::size_t first = 1;
        while (first <= spans.size() && NaivePrefix(spans, first) < v) ++first;
        ASSERT_EQ(built.FirstPrefixAtLeast(v), first) << v;
    }
}

}  // namespace
}  // namespace quenra
