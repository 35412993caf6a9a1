// The text-control contract over a QLineEdit.
#include "adapters/LineEditControl.h"

#include <QLineEdit>
#include <algorithm>

namespace quenra {

namespace {

// Drops each CR and keeps the LF, so "a\r\nb" becomes "a\nb" and the result may be shorter than
// the input.
QString ToBoxText(std::u16string_view text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    for (char16_t ch : text) {
        if (ch != u'\r') out.append(QChar(ch));
    }
    return out;
}

}  // namespace

// Caret at end, anchor at start; an empty range is a caret with nothing selected.
void LineEditControl::Select(int start, int end) {
    if (end > start) {
        edit_->setSelection(start, end - start);
    } else {
        edit_->setCursorPosition(start);  // also drops the selection
    }
}

std::u16string LineEditControl::Text() const {
    return edit_->text().toStdU16String();
}

void LineEditControl::SetText(std::u16string_view text) {
    edit_->setText(ToBoxText(text));
    // setText leaves the caret at the end of the new text.
    edit_->setCursorPosition(0);
}

bool LineEditControl::IsEmpty() const {
    return edit_->text().isEmpty();
}

Position LineEditControl::TextLength() const {
    return edit_->text().size();
}

Position LineEditControl::SelStart() const {
    // selectionStart() is -1 when nothing is selected, so the caret stands in for it.
    return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
}

void LineEditControl::SetSelStart(Position pos) {
    // Clamped before narrowing to int, so a huge position cannot wrap. This drops the selection:
    // set the start first, then the length.
    const int at = int(std::clamp<Position>(pos, 0, TextLength()));
    Select(at, at);
}

Position LineEditControl::SelLength() const {
    return edit_->selectionLength();
}

void LineEditControl::SetSelLength(Position n) {
    const Position start = SelStart();
    // In a text of 10 units with start 7, a length of 5 is cut to 3 and the end is 10; a negative
    // length leaves a bare caret at the start.
    const Position end = start + std::clamp<Position>(n, 0, TextLength() - start);
    Select(int(start), int(end));
}

std::u16string LineEditControl::SelText() const {
    return edit_->selectedText().toStdU16String();
}

void LineEditControl::SetSelText(std::u16string_view text) {
    const int start = int(SelStart());
    edit_->insert(ToBoxText(text));  // replaces the selection; works on a read-only box too
    // The end is read from the caret, not from the length of `text`, since dropped CRs or
    // maxLength may have shortened what went in.
    Select(start, edit_->cursorPosition());
}

void LineEditControl::InsertAtCaret(std::u16string_view text) {
    edit_->insert(ToBoxText(text));
}

void LineEditControl::AppendLine(std::u16string_view text) {
    // Moving to the end without marking drops the selection, which the insert would otherwise
    // replace.
    edit_->end(false);
    edit_->insert(QChar(u'\n') + ToBoxText(text));
}

void LineEditControl::SelectAll() {
    edit_->selectAll();
}

CaretLineCol LineEditControl::CaretPosition() const {
    return {0, edit_->cursorPosition()};
}

std::optional<char16_t> LineEditControl::CharBeforeCaret() const {
    const QString text = edit_->text();
    const Position at = SelStart();
    if (at > 0) return text.at(at - 1).unicode();
    // At position 0 the first character is returned instead: "abc" gives 'b' at 2 and 'a' at 0.
    if (!text.isEmpty()) return text.front().unicode();
    return std::nullopt;
}

std::u16string LineEditControl::TextBeforeCaret(Position maxUnits) const {
    const Position at = SelStart();
    const Position from = std::max<Position>(0, at - std::max<Position>(0, maxUnits));
    return edit_->text().mid(qsizetype(from), qsizetype(at - from)).toStdU16String();
}

bool LineEditControl::DeleteBeforeCaret() {
    // The end of the selection, or the caret when there is none. With 2 to 5 selected only the
    // unit at 4 goes, not the whole selection.
    const int end = int(SelStart() + SelLength());
    if (end == 0) return false;  // also an empty box
    edit_->setSelection(end - 1, 1);
    edit_->insert(QString());  // removes the selection; works on a read-only box too
    return true;
}

}  // namespace quenra
