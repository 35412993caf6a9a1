// The main editor: a QPlainTextEdit that knows the pieces a long line is held in (see
// LinePieces.h).  The separator between two pieces is no character of the text: the keys that
// would step over or delete it act on the character beyond it, a break made by the Return key or
// by pasted text is a real one, copied text leaves the separator out, and the end of each piece
// is marked on the screen.
#pragma once

#include <QPlainTextEdit>

namespace quenra {

class MemoEdit final : public QPlainTextEdit {
  public:
    explicit MemoEdit(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void PaintPieceEnds();
};

}  // namespace quenra
