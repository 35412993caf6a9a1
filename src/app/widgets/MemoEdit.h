// The main editor: a QPlainTextEdit that knows the pieces a long line is held in (see
// LinePieces.h).  The separator between two pieces is no character of the text: the keys that
// would step over or delete it act on the character beyond it, a break made by the Return key or
// by pasted text is a real one, copied text leaves the separator out, and the end of each piece
// is marked on the screen.  Text pasted, dropped or committed by an input method goes in only
// when the document has room for it.
#pragma once

#include <QPlainTextEdit>
#include <array>
#include <functional>
#include <string_view>

#include "editing/TextRoom.h"

namespace quenra {

class MemoEdit final : public QPlainTextEdit {
  public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // Asked before `text` takes the place of `replacedUnits` units (the selection, or none where
    // text is dropped); false leaves the text as it is.  Unset: everything goes in.
    std::function<bool(TextAddition how, std::u16string_view text, std::int64_t replacedUnits)>
        MayInsert;

    // The marks drawn over the text (QPlainTextEdit's extra selections), kept in layers so that
    // each owner replaces only its own: the romanized composition, found text, spelling.
    enum class MarkLayer { Composing, Found, Spelling, Count };
    void SetMarks(MarkLayer layer, QList<QTextEdit::ExtraSelection> marks);
    const QList<QTextEdit::ExtraSelection>& Marks(MarkLayer layer) const {
        return layers_.at(std::size_t(layer));
    }
    // Shows `document` in place of the one shown, with no marks: the marks' cursors are of the
    // document before, which may be deleted next.
    void SwitchDocument(QTextDocument* document);
    // The blocks at least partly on screen, in order.
    QList<QTextBlock> VisibleBlocks() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    void PaintPieceEnds();
    bool Allows(TextAddition how, const QString& text, std::int64_t replacedUnits) const;
    std::int64_t SelectedUnits() const;

    std::array<QList<QTextEdit::ExtraSelection>, std::size_t(MarkLayer::Count)> layers_;
    // A drop is judged before it starts, while no edit is open.
    bool dropJudged_ = false;
};

}  // namespace quenra
