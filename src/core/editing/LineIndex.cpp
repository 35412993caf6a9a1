/*
 * Keeps line spans in a binary indexed tree, so that changing a span, summing a prefix and finding
 * a position each take logarithmic time. Node i holds the sum of the LowBit(i) spans that end with
 * the i-th.
 */
#include "editing/LineIndex.h"

#include <bit>

namespace quenra {

namespace {
std::size_t LowBit(std::size_t i) {
    return i & (~i + 1);
}
}  // namespace

void LineIndex::Assign(const std::vector<Position>& spans) {
    tree_.assign(spans.size() + 1, 0);
    for (std::size_t i = 1; i <= spans.size(); ++i) {
        tree_[i] += spans[i - 1];
        const std::size_t parent = i + LowBit(i);
        if (parent <= spans.size()) tree_[parent] += tree_[i];
    }
}

void LineIndex::PushBack(Position span) {
    // After spans 3, 5, 2, pushing 4 makes node 4 hold 4 + 10 - 0 = 14.
    const std::size_t i = tree_.size();
    // Node i covers (i - lowbit(i), i].
    tree_.push_back(span + Prefix(i - 1) - Prefix(i - LowBit(i)));
}

void LineIndex::Add(std::size_t k, Position delta) {
    for (std::size_t i = k + 1; i < tree_.size(); i += LowBit(i)) tree_[i] += delta;
}

Position LineIndex::Prefix(std::size_t k) const {
    Position sum = 0;
    for (std::size_t i = k; i > 0; i -= LowBit(i)) sum += tree_[i];
    return sum;
}

std::size_t LineIndex::LastPrefixAtMost(Position value) const {
    // Spans are positive, so prefixes increase strictly: descend the tree.
    const std::size_t n = Size();
    std::size_t pos = 0;
    Position rest = value;
    // With those four spans, value 9 skips node 4 (14), takes node 2 (8), skips node 3 (2 > 1) and
    // gives 2.
    for (std::size_t step = n == 0 ? 0 : std::bit_floor(n); step > 0; step >>= 1) {
        const std::size_t next = pos + step;
        if (next <= n && tree_[next] <= rest) {
            pos = next;
            rest -= tree_[next];
        }
    }
    return pos;
}

std::size_t LineIndex::FirstPrefixAtLeast(Position value) const {
    if (value <= 0) return 1;
    // Largest k with Prefix(k) < value, plus one.
    return LastPrefixAtMost(value - 1) + 1;
}

}  // namespace quenra
