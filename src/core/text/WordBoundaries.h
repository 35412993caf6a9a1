// Word boundaries for word moves (Ctrl+Left/Right, Ctrl+Backspace/Delete) and double-click
// selection.  Thai, Japanese and Chinese are written without spaces between words, so the
// boundaries come from a dictionary-based word break iterator, not from spaces and punctuation.
//
// Only a bounded window around the position is ever read and segmented, so a word move costs the
// same in a 10 MB line as in a short one.  A word (or a run of white space) longer than the
// window is cut at the window's edges: a move then goes as far as the window reaches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editing/TextControl.h"

namespace quenra {

// How many units either side of a position a word move or a word lookup reads.
inline constexpr Position kWordWindow = 1024;

// One line of text (no line breaks in it), read in pieces.
class LineSource {
  public:
    virtual ~LineSource() = default;
    virtual Position Length() const = 0;
    // Units [from, to) of the line, with 0 <= from <= to <= Length().
    virtual std::u16string Read(Position from, Position to) const = 0;
};

// A whole line held in memory.
class StringLineSource final : public LineSource {
  public:
    explicit StringLineSource(std::u16string_view text) : text_(text) {}
    Position Length() const override { return Position(text_.size()); }
    std::u16string Read(Position from, Position to) const override {
        return std::u16string(text_.substr(std::size_t(from), std::size_t(to - from)));
    }

  private:
    std::u16string_view text_;
};

// Boundaries of `text` as ascending offsets, 0 and text.size() included (just {0} for "").
// Never inside a surrogate pair or between a character and its combining marks.
std::vector<std::size_t> WordBreaks(std::u16string_view text);

// A stop is a boundary that starts a segment which is not all white space; the line's end is a
// stop too.  So punctuation is a stop of its own, and spaces after a word are passed over.
//
// Ctrl+Right: the first stop after `pos`, or Length() when there is none (pos at the end gives
// the end).
Position NextWordStop(const LineSource& line, Position pos);
// Ctrl+Left: the last stop (the line's end excepted) before `pos`, or 0.
Position PreviousWordStop(const LineSource& line, Position pos);

// The segment a double-click at `pos` selects: the one holding the unit at `pos`, or at the end
// of a line the one before it.  White space is a segment of its own.  {0, 0} for an empty line.
struct WordSpan {
    Position start = 0;
    Position end = 0;
    bool operator==(const WordSpan&) const = default;
};
WordSpan WordAt(const LineSource& line, Position pos);

// False when built without the dictionary-based iterator (the boundaries then fall between runs
// of one script, white space and punctuation).
bool DictionaryWordBreaks();

}  // namespace quenra
