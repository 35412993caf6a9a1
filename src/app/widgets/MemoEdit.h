// The main editor: a QPlainTextEdit that knows the pieces a long line is held in (see
// LinePieces.h).  The separator between two pieces is no character of the text: the keys that
// would step over or delete it act on the character beyond it, a break made by the Return key or
// by pasted text is a real one, copied text leaves the separator out, and the end of each piece
// is marked on the screen.  Text pasted, dropped or committed by an input method goes in only
// when the document has room for it.  It also draws the view's own aids: a gutter of line numbers
// (a piece is no line of its own) and marks for spaces, tabs and line ends.
#pragma once

#include <QPlainTextEdit>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "editing/TextRoom.h"

namespace quenra {

class MemoEdit final : public QPlainTextEdit {
  public:
    explicit MemoEdit(QWidget* parent = nullptr);

    // Asked before `text` takes the place of `replacedUnits` units (the selection, or none where
    // text is dropped); false leaves the text as it is.  Unset: everything goes in.
    std::function<bool(TextAddition how, std::u16string_view text, std::int64_t replacedUnits)>
        MayInsert;
    // Ctrl with the wheel: the number of steps, positive to make the text larger.  The widget's
    // own zoom is not used: the window keeps the size.
    std::function<void(int steps)> OnZoomWheel;
    // After text went in from the clipboard or a drop.
    std::function<void()> OnTextInserted;

    // The gutter of line numbers at the left of the text.
    void SetLineNumbers(bool on);
    bool LineNumbers() const { return gutter_ != nullptr; }
    // Marks for spaces, tabs and line ends.
    void SetShowWhitespace(bool on);
    bool ShowWhitespace() const { return showWhitespace_; }

    // The numbers the gutter shows now, each with the top of its row in viewport coordinates:
    // one for the first row of every visible line, none for a wrapped row or a later piece.
    struct GutterRow {
        int line;      // from 1
        int top;       // of the line's first row
        int baseline;  // of the text in that row
        bool operator==(const GutterRow&) const = default;
    };
    std::vector<GutterRow> VisibleLineNumbers() const;
    // How wide the gutter is (0 without it).
    int GutterWidth() const;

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
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    friend class LineNumberGutter;
    void PaintPieceEnds();
    void InsertFromMimeDataChecked(const QMimeData* source);
    void PaintLineEnds();
    void PaintGutter(QPaintEvent* event);
    void UpdateGutterWidth();
    void PlaceGutter();
    bool Allows(TextAddition how, const QString& text, std::int64_t replacedUnits) const;
    std::int64_t SelectedUnits() const;

    std::array<QList<QTextEdit::ExtraSelection>, std::size_t(MarkLayer::Count)> layers_;
    // A drop is judged before it starts, while no edit is open.
    bool dropJudged_ = false;
    QWidget* gutter_ = nullptr;
    // What the gutter shows, so that a change of the text that moves no number repaints nothing.
    std::vector<GutterRow> gutterRows_;
    bool showWhitespace_ = false;
};

}  // namespace quenra
