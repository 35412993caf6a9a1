// The main window's helper windows: the screen keyboard and the accent pads with the one place
// that decides where pointer-typed text goes, and the keymap, shortcut and copyright windows.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "AppState.h"
#include "Forms.h"
#include "TForm1.h"
#include "adapters/LineEditControl.h"
#include "adapters/PlainTextEditControl.h"
#include "forms/Taccent2form.h"
#include "forms/Taccentform.h"
#include "forms/Taltform.h"
#include "forms/Tcopyrightform.h"
#include "forms/Tsearchform.h"
#include "forms/Tthaikeybform.h"
#include "forms/Tthaikeyform.h"
#include "ime/ScreenKeyboard.h"

namespace quenra {
namespace {

void ShowModeless(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// Windows designed to open centred on the main window do so the first time; after that they
// come back where the user left them.
void CentreOverMainWindowOnce(QWidget* window, const QWidget* mainWindow) {
    constexpr char kPlaced[] = "quenraPlacedOverMainWindow";
    if (window->property(kPlaced).toBool()) return;
    window->setProperty(kPlaced, true);
    window->move(mainWindow->frameGeometry().center() - window->rect().center());
}

}  // namespace

// --- Screen keyboard and the information windows ---

void TForm1::Screenkeyboard1Click() {
    if (!thaikeybform) return;
    // Shown without taking the keyboard focus from the text (the window asks for that itself).
    thaikeybform->show();
    thaikeybform->raise();
}

void TForm1::directkeymap1Click() {
    Screenkeyboard1Click();
}

void TForm1::keymap1Click() {
    if (thaikeyform) ShowModeless(thaikeyform);
}

void TForm1::ShortCutMap1Click() {
    if (!altform) return;
    CentreOverMainWindowOnce(altform, this);
    ShowModeless(altform);
}

void TForm1::copyright1Click() {
    if (!copyrightform) return;
    CentreOverMainWindowOnce(copyrightform, this);
    copyrightform->exec();
}

// --- Accent pads ---

void TForm1::AccentPAD1Click() {
    if (!AccentPadCreated) {
        AccentPadCreated = true;
        if (IsWin9x) {
            accent2form = new Taccent2form(this);
            connect(accent2form, &Taccent2form::padCharClicked, this, &TForm1::InsertPadChar);
        } else {
            accentform = new Taccentform(this);
            connect(accentform, &Taccentform::padCharClicked, this, &TForm1::InsertPadChar);
        }
    }
    QWidget* pad = IsWin9x ? static_cast<QWidget*>(accent2form) : accentform;
    if (pad) ShowModeless(pad);
}

void TForm1::TypeFromPointerChecked(TextControl& target, char16_t character) {
    TypingCheck check{router_.SequenceCheck()};
    TypeCharChecked(target, character, &check);
    if (check.refused) ShowSequenceRefused();
}

void TForm1::TypeFromPointer(ScreenKeyKind kind, char16_t character) {
    if (searchform && searchform->isVisible()) {
        LineEditControl box(searchform->Edit1);
        switch (kind) {
            case ScreenKeyKind::Character:
                if (character != 0) TypeFromPointerChecked(box, character);
                return;
            case ScreenKeyKind::Enter:
                searchform->Button1Click();
                return;
            case ScreenKeyKind::Backspace:
                box.DeleteBeforeCaret();
                return;
            case ScreenKeyKind::Blank:
                return;
        }
        return;
    }
    switch (kind) {
        case ScreenKeyKind::Character:
            if (character == 0) return;
            TypeFromPointerChecked(*memo_, character);
            return;
        case ScreenKeyKind::Enter:
            memo_->InsertAtCaret(u"\n");
            break;
        case ScreenKeyKind::Backspace:
            if (!memo_->DeleteBeforeCaret()) return;
            break;
        case ScreenKeyKind::Blank:
            return;
    }
    Memo1KeyUp();  // the status bar's line and column follow the caret
}

void TForm1::DestroyAccentPad() {
    if (!AccentPadCreated) return;
    delete accentform;
    accentform = nullptr;
    delete accent2form;
    accent2form = nullptr;
    AccentPadCreated = false;
}

}  // namespace quenra
