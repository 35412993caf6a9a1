// Screen keyboard window.
#include "forms/Tthaikeybform.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "AppState.h"
#include "Forms.h"
#include "TForm1.h"
#include "adapters/LineEditControl.h"
#include "adapters/PlainTextEditControl.h"
#include "forms/Tsearchform.h"
#include "ime/ScreenKeyboard.h"
#include "widgets/KeyPictures.h"

namespace quenra {

Tthaikeybform::Tthaikeybform(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("thaikeybform"));
    setWindowTitle(QStringLiteral("Screen keyboard(key click)"));
    move(148, 101);
    resize(622, 167);
    // Bringing the keyboard up leaves the keyboard focus where the user was typing.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 617, 165);
    Image1->SetPixmap(QPixmap::fromImage(DrawScreenKeyboardPicture()));
    connect(Image1, &PictureWidget::clicked, this, &Tthaikeybform::Image1Click);
}

void Tthaikeybform::Image1Click(QPoint position) {
    const std::optional<ScreenKeyHit> hit = HitScreenKeyInPicture(position.x(), position.y());
    if (!hit || !Form1) return;
    const bool findVisible = searchform && searchform->isVisible();
    switch (hit->kind) {
        case ScreenKeyKind::Character:
            Form1->InsertPadChar(hit->character);
            return;
        case ScreenKeyKind::Enter:
            if (findVisible) {
                searchform->Button1Click();
                return;
            }
            Form1->Memo().InsertAtCaret(u"\n");
            DocumentModified = true;
            Form1->Memo1KeyUp();  // the status bar's line and column follow the caret
            return;
        case ScreenKeyKind::Backspace:
            break;
        case ScreenKeyKind::Blank:
            return;
    }
    if (findVisible) {
        // The box's selection goes (highlight only, caret at its end) before the unit before the
        // caret is deleted, exactly as in Memo1: a selection is never deleted whole by BS.
        LineEditControl box(searchform->Edit1);
        ScreenKeyBackspace(box);
        return;
    }
    switch (ScreenKeyBackspace(Form1->Memo())) {
        case ScreenBackspace::Deleted:
            DocumentModified = true;
            break;
        case ScreenBackspace::LineBreakBefore: {
            // Positions cannot select a line break, the document's cursor can: BS joins the lines
            // as the key on the keyboard does.
            QTextCursor cursor = Form1->Memo1->textCursor();
            cursor.deletePreviousChar();
            Form1->Memo1->setTextCursor(cursor);
            DocumentModified = true;
            break;
        }
        case ScreenBackspace::Nothing:
            return;
    }
    Form1->Memo1KeyUp();
}

}  // namespace quenra
