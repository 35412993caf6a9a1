// The one abstract text control that every editing command talks to.
//
// Positions count UTF-16 units from the start of the text, and every line break counts as two
// units (as if it were CR LF).  The read forms (Text, SelText) deliver line breaks as CR LF; in
// written text each LF starts a new line (callers strip CR before handing text over).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quenra {

using Position = std::int64_t;

struct CaretLineCol {
    Position line = 0;    // zero-based logical line
    Position column = 0;  // UTF-16 units from the line start
    bool operator==(const CaretLineCol&) const = default;
};

class TextControl {
public:
    virtual ~TextControl() = default;

    // Whole text, breaks as CR LF, leaving out one final break when the last line is empty.
    // Reads the whole text: never call it on a per-keystroke path; use IsEmpty/TextLength.
    virtual std::u16string Text() const = 0;
    // Replaces the whole text; the caret goes to 0.
    virtual void SetText(std::u16string_view text) = 0;
    // O(1): is the text empty.
    virtual bool IsEmpty() const = 0;
    // Length of the Text() read form, without building it.
    virtual Position TextLength() const = 0;

    virtual Position SelStart() const = 0;
    // Moves the caret (clipped; a position inside a break lands at the end of the line before).
    virtual void SetSelStart(Position pos) = 0;
    virtual Position SelLength() const = 0;
    // Selects from SelStart to SelStart + n; an end on a break or a line start is pulled back to
    // the end of the line before it.  n <= 0 removes the selection.
    virtual void SetSelLength(Position n) = 0;
    virtual std::u16string SelText() const = 0;
    // Replaces the selection (or inserts at the caret) and leaves the inserted text selected.
    virtual void SetSelText(std::u16string_view text) = 0;

    // Replaces the selection (or inserts at the caret); caret after the text, nothing selected.
    virtual void InsertAtCaret(std::u16string_view text) = 0;
    // Adds a line break and then the text after the last line.
    virtual void AppendLine(std::u16string_view text) = 0;
    virtual void SelectAll() = 0;

    // Zero-based line and column of the caret.
    virtual CaretLineCol CaretPosition() const = 0;
};

}  // namespace quenra
