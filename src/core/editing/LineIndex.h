// Prefix sums over per-line spans (line length + 2 for its break), so that a position maps to
// its line in O(log n) and a line edit updates in O(log n).  A Fenwick tree.
#pragma once

#include <cstddef>
#include <vector>

#include "editing/TextControl.h"

namespace quenra {

class LineIndex {
  public:
    // Rebuilds from the spans of all lines in O(n).
    void Assign(const std::vector<Position>& spans);
    // Appends one span in O(log n).
    void PushBack(Position span);
    // Adds delta to the span of line k.
    void Add(std::size_t k, Position delta);
    // Sum of the spans of lines 0 .. k-1 (the start position of line k).
    Position Prefix(std::size_t k) const;
    // Largest k in [0, size] with Prefix(k) <= value (value >= 0).
    std::size_t LastPrefixAtMost(Position value) const;
    // Smallest k in [1, size] with Prefix(k) >= value, or size + 1 when none.
    std::size_t FirstPrefixAtLeast(Position value) const;
    std::size_t Size() const { return tree_.size() - 1; }

  private:
    std::vector<Position> tree_{0};  // 1-based; tree_[0] unused
};

}  // namespace quenra
