// Word moves over the text around the caret, by the core's word boundaries.
#include "widgets/WordKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "text/WordBoundaries.h"

namespace quenra {

namespace {

// One block of the editor's document, read through cursors so that only the window asked for
// is copied, however long the line.
class BlockSource final : public LineSource {
  public:
    // A block's length includes its paragraph separator: a line of five characters has length 6,
    // so length_ is 5. Position and length are taken once, so the source must not be used after an
    // edit.
    explicit BlockSource(const QTextBlock& block)
        : document_(const_cast<QTextDocument*>(block.document())),
          start_(block.position()),
          length_(block.length() - 1) {}
    Position Length() const override { return length_; }
    // `from` and `to` are columns of the line. Staying within length_ keeps the separator out of
    // the selected text.
    std::u16string Read(Position from, Position to) const override {
        QTextCursor cursor(document_);
        cursor.setPosition(start_ + int(from));
        cursor.setPosition(start_ + int(to), QTextCursor::KeepAnchor);
        return cursor.selectedText().toStdU16String();
    }

  private:
    QTextDocument* document_;  // only read; QTextCursor wants it non-const
    int start_;
    int length_;
};

// Where a word move from `position` in the editor lands: within the line, or across its
// break when the caret stands at the line's edge.
int EditorTarget(const QTextDocument& document, int position, bool forward) {
    const QTextBlock block = document.findBlock(position);
    const BlockSource line(block);
    const Position column = position - block.position();
    if (forward) {
        // Past the last character the move crosses the break by one position: in a block at 10
        // with five characters, 15 goes to 16, the next block's start. In the last block the caret
        // stays.
        if (column >= line.Length()) return block.next().isValid() ? position + 1 : position;
        return block.position() + int(NextWordStop(line, column));
    }
    // Going back from column 0 lands at the end of the line above, so deleting a word there joins
    // the two lines.
    if (column == 0) return position > 0 ? position - 1 : 0;
    return block.position() + int(PreviousWordStop(line, column));
}

bool IsForward(WordKey key) {
    // Everything else counts as backward; Apply returns on None before asking.
    return key == WordKey::Next || key == WordKey::SelectNext || key == WordKey::DeleteNext;
}

}  // namespace

WordKey WordKeyOf(const QKeyEvent& event) {
    struct Binding {
        QKeySequence::StandardKey standard;
        WordKey key;
    };
    static constexpr Binding kBindings[] = {
        {QKeySequence::MoveToNextWord, WordKey::Next},
        {QKeySequence::MoveToPreviousWord, WordKey::Previous},
        {QKeySequence::SelectNextWord, WordKey::SelectNext},
        {QKeySequence::SelectPreviousWord, WordKey::SelectPrevious},
        {QKeySequence::DeleteEndOfWord, WordKey::DeleteNext},
        {QKeySequence::DeleteStartOfWord, WordKey::DeletePrevious},
    };
    // The first binding that matches wins.
    for (const Binding& binding : kBindings)
        if (event.matches(binding.standard)) return binding.key;
    return WordKey::None;
}

WordKeys::WordKeys(QPlainTextEdit* editor) : QObject(editor), editor_(editor) {
    // Key presses arrive at the editor itself, mouse events at its viewport, so both need the
    // filter.
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
}

WordKeys::WordKeys(QLineEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
}

// Works on whichever of editor_ and edit_ the constructor set. It does not look at read-only mode;
// eventFilter holds back the deleting keys there.
void WordKeys::Apply(WordKey key) {
    if (key == WordKey::None) return;
    const bool forward = IsForward(key);
    const bool remove = key == WordKey::DeleteNext || key == WordKey::DeletePrevious;
    const bool select = key == WordKey::SelectNext || key == WordKey::SelectPrevious;
    if (editor_) {
        // textCursor() returns a copy, so nothing moves on screen until setTextCursor puts it
        // back.
        QTextCursor cursor = editor_->textCursor();
        // With a selection, a delete key removes just that and no word beside it.
        if (remove && cursor.hasSelection()) {
            cursor.removeSelectedText();
        } else {
            const int target = EditorTarget(*editor_->document(), cursor.position(), forward);
            // Deleting first selects up to the target, so it removes exactly what the matching
            // select key would have covered.
            cursor.setPosition(target, select || remove ? QTextCursor::KeepAnchor
                                                        : QTextCursor::MoveAnchor);
            if (remove) cursor.removeSelectedText();
        }
        editor_->setTextCursor(cursor);
        editor_->ensureCursorVisible();
        return;
    }
    if (remove && edit_->hasSelectedText()) {
        // Inserting an empty string replaces the selection with nothing.
        edit_->insert(QString());
        return;
    }
    const std::u16string text = edit_->text().toStdU16String();
    const StringLineSource line(text);
    const int position = edit_->cursorPosition();
    const int target = int(forward ? NextWordStop(line, position) : PreviousWordStop(line, position));
    // The anchor is the end of the selection the caret is not at.
    int anchor = position;
    if (edit_->hasSelectedText()) {
        const int start = edit_->selectionStart();
        // With 3 to 8 selected and the caret at 3, the anchor is 8; with the caret at 8, it is 3.
        anchor = position == start ? edit_->selectionEnd() : start;
    }
    if (select) {
        // The length may be negative, which leaves the caret at the lower end: anchor 8 and target
        // 2 give setSelection(8, -6), selecting 2 to 8 with the caret at 2.
        edit_->setSelection(anchor, target - anchor);
    } else if (remove) {
        // No selection can exist here, as one was deleted above, so the caret's position is where
        // the removal starts.
        edit_->setSelection(position, target - position);
        edit_->insert(QString());
    } else {
        edit_->setCursorPosition(target);
    }
}

void WordKeys::SelectWordAt(int position) {
    if (editor_) {
        const QTextBlock block = editor_->document()->findBlock(position);
        // WordAt works in columns of the line; the block's position is taken off here and added
        // back to both ends of the span.
        const WordSpan span = WordAt(BlockSource(block), position - block.position());
        QTextCursor cursor = editor_->textCursor();
        cursor.setPosition(block.position() + int(span.start));
        cursor.setPosition(block.position() + int(span.end), QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
        return;
    }
    const std::u16string text = edit_->text().toStdU16String();
    const WordSpan span = WordAt(StringLineSource(text), position);
    edit_->setSelection(int(span.start), int(span.end - span.start));
}

bool WordKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const WordKey key = WordKeyOf(*static_cast<QKeyEvent*>(event));
        if (key != WordKey::None) {
            const bool readOnly = editor_ ? editor_->isReadOnly() : edit_->isReadOnly();
            const bool removes = key == WordKey::DeleteNext || key == WordKey::DeletePrevious;
            // In a read-only widget a deleting key does nothing but is still consumed, so the
            // widget's own word deletion does not run either.
            if (!(readOnly && removes)) Apply(key);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            if (editor_ && watched == editor_->viewport()) {
                // The nearest caret position may be after the character clicked on: the word
                // is the one under the pointer.
                const QTextCursor nearest = editor_->cursorForPosition(at);
                int position = nearest.position();
                // If the pointer is on the right half of character 4, the nearest caret position
                // is 5, whose rectangle lies right of the pointer, so it steps back to 4. At a
                // block's start the step would land in the line above.
                if (!nearest.atBlockStart() && editor_->cursorRect(nearest).center().x() > at.x())
                    --position;
                SelectWordAt(position);
                return true;
            }
            if (edit_ && watched == edit_) {
                SelectWordAt(edit_->cursorPositionAt(at));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quenra
