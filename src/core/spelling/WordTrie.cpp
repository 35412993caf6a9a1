/*
 * Lays a word list out as a trie in two arrays and walks it one UTF-16 unit at a time. The
 * constructor gives each node a contiguous block of edges in ascending unit order, and Child
 * relies on that order for its binary search. Contains and PrefixLengths both start at node 0, the
 * root, and step through Child until an edge is lacking or their input ends.
 */
#include "spelling/WordTrie.h"

#include <algorithm>

namespace quenra {

WordTrie::WordTrie(std::vector<std::u16string> words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // Breadth first over ranges of the sorted list: the words of [lo, hi) share their first
    // `depth` units and hang below one node, whose children are the runs of equal next units.
    struct Range {
        std::size_t lo, hi, depth;
        std::uint32_t node;
    };
    nodes_.push_back({});
    std::vector<Range> queue{{0, words.size(), 0, 0}};
    for (std::size_t q = 0; q < queue.size(); ++q) {
        // A copy, since the push_back into queue below may reallocate and leave a reference
        // dangling.
        const Range range = queue[q];
        std::size_t i = range.lo;
        if (i < range.hi && words[i].size() == range.depth) {
            // The root is never marked, so an empty word in the list is passed over and not
            // counted.
            if (range.depth > 0) {
                nodes_[range.node].word = true;
                ++words_;
            }
            ++i;  // the sorted list puts the word that ends here first
        }
        // One node's edges are all pushed before the next range is taken, which keeps its block
        // unbroken.
        nodes_[range.node].firstEdge = std::uint32_t(edges_.size());
        while (i < range.hi) {
            const char16_t unit = words[i][range.depth];
            std::size_t j = i + 1;
            while (j < range.hi && words[j][range.depth] == unit) ++j;
            const auto child = std::uint32_t(nodes_.size());
            nodes_.push_back({});
            edges_.push_back({unit, child});
            ++nodes_[range.node].edgeCount;
            queue.push_back({i, j, range.depth + 1, child});
            i = j;
        }
    }
}

std::int64_t WordTrie::Child(std::uint32_t node, char16_t unit) const {
    const Node& n = nodes_[node];
    const auto first = edges_.begin() + n.firstEdge;
    const auto last = first + n.edgeCount;
    const auto it = std::lower_bound(first, last, unit,
                                     [](const Edge& e, char16_t u) { return e.unit < u; });
    if (it == last || it->unit != unit) return -1;
    return it->child;
}

bool WordTrie::Contains(std::u16string_view word) const {
    // A default-constructed trie has no root to start from.
    if (word.empty() || nodes_.empty()) return false;
    std::uint32_t node = 0;
    for (const char16_t unit : word) {
        const std::int64_t next = Child(node, unit);
        if (next < 0) return false;
        node = std::uint32_t(next);
    }
    return nodes_[node].word;
}

void WordTrie::PrefixLengths(std::u16string_view text, std::vector<std::size_t>& lengths) const {
    lengths.clear();
    if (nodes_.empty()) return;
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::int64_t next = Child(node, text[i]);
        if (next < 0) return;
        node = std::uint32_t(next);
        // With ab and abc listed, the text abcd gives 2 and 3.
        if (nodes_[node].word) lengths.push_back(i + 1);
    }
}

}  // namespace quenra
