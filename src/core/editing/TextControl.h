// The one abstract text control that every editing command talks to.
//
// Positions count UTF-16 units from the start of the text, and every line break counts as two
// units (as if it were CR LF).  The read forms (Text, SelText) deliver line breaks as CR LF.
// Written text is taken in by the rule of editing/WrittenText.h: LF (and U+2029) starts a new line,
// a stray CR is left out.  A single-line control has no breaks: it keeps LF as a character.
//
// The caret is the moving end of the selection: after SetSelLength, SetSelText and SelectAll it
// stands at the upper end.
#pragma once

#include <cstdint>
#include <optional>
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
    // O(1): does the control hold nothing at all.  A text of one line break alone reads "" through
    // Text but is not empty: Backspace and the input methods must still see the break there.
    virtual bool IsEmpty() const = 0;
    // Length of the Text() read form, without building it.
    virtual Position TextLength() const = 0;

    virtual Position SelStart() const = 0;
    // Moves the caret (clipped; a position inside a break lands at the end of the line before).
    virtual void SetSelStart(Position pos) = 0;
    virtual Position SelLength() const = 0;
    // Selects from SelStart to SelStart + n, clipped at the end of the text; an end on either unit
    // of a break or on a line start is pulled back to the end of the line before it.  n <= 0
    // removes the selection and leaves the caret at SelStart.
    virtual void SetSelLength(Position n) = 0;
    virtual std::u16string SelText() const = 0;
    // Replaces the selection (or inserts at the caret) and leaves the inserted text selected.
    virtual void SetSelText(std::u16string_view text) = 0;

    // Replaces the selection (or inserts at the caret); caret after the text, nothing selected.
    virtual void InsertAtCaret(std::u16string_view text) = 0;
    // Adds a line break and then the text after the last line.  Cheap enough to call once per line
    // of a large file.  The selection afterwards is not defined: callers set it.
    virtual void AppendLine(std::u16string_view text) = 0;
    virtual void SelectAll() = 0;

    // Zero-based logical line and column of the caret.
    virtual CaretLineCol CaretPosition() const = 0;

    // The one unit before SelStart, for the input methods on every key: nothing at the start of
    // a line other than the first (the unit before is half of a break), and at the start of the
    // first line the unit after it, if any, as the selection-based read that this replaces gave.
    // Leaves the selection alone and costs no layout.
    virtual std::optional<char16_t> CharBeforeCaret() const = 0;
    // Up to `maxUnits` units of the caret's line just before SelStart (fewer near the line's
    // start, none at it), for the checks that look at the character cell being typed.  Leaves
    // the selection alone and costs no layout.
    virtual std::u16string TextBeforeCaret(Position maxUnits) const = 0;
    // Backspace of the pointer-driven keyboards: the selection collapses to its end (its text
    // stays), then the one unit before the caret goes, or at the start of a line after the first
    // the break before it, joining the two lines.  The caret ends where the deleted unit was,
    // nothing selected.  False when there was nothing before the caret (an empty text, or the
    // selection ends at 0); the selection is then left as it was.
    virtual bool DeleteBeforeCaret() = 0;

    // Bracket a run of operations made by one command (loading or saving a file, the exports, a
    // search, replacing everywhere) so that a widget can put its display work off to the end:
    // one undo step for the edits, one relayout, one scroll to the caret.  Calls nest; every
    // Begin needs its End (see EditBatch in editing/Idioms.h).  No event loop may run inside a
    // batch (no dialogs): the widget's own caret is only brought up to date at the end.
    virtual void BeginEditBatch() {}
    virtual void EndEditBatch() {}
};

}  // namespace quenra
