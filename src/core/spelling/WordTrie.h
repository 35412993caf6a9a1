// A word list as a trie, for finding every listed word that starts at a position of a text.
// Built once from the whole list (a few tens of thousands of words) into two flat arrays, so that
// it costs a few megabytes and walking it touches no allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenra {

class WordTrie {
  public:
    WordTrie() = default;
    // Any order, duplicates and empty words allowed.
    explicit WordTrie(std::vector<std::u16string> words);

    bool Contains(std::u16string_view word) const;
    // The lengths of the listed words that `text` begins with, shortest first.
    void PrefixLengths(std::u16string_view text, std::vector<std::size_t>& lengths) const;
    std::size_t WordCount() const { return words_; }
    bool Empty() const { return words_ == 0; }

  private:
    struct Node {
        std::uint32_t firstEdge = 0;
        std::uint32_t edgeCount = 0;
        bool word = false;
    };
    struct Edge {
        char16_t unit = 0;
        std::uint32_t child = 0;
    };
    // The node reached from `node` by `unit`, or -1.
    std::int64_t Child(std::uint32_t node, char16_t unit) const;

    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::size_t words_ = 0;
};

}  // namespace quenra
