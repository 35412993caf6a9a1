// The main window's helper windows: the screen keyboard and the accent pads with the one place
// that decides where pointer-typed text goes, and the keymap, shortcut and copyright windows.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>

#include "windows/AppState.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "adapters/LineEditControl.h"
#include "adapters/PlainTextEditControl.h"
#include "documents/DocumentFiles.h"
#include "encoding/Unicode.h"
#include "windows/FormGeometry.h"
#include "windows/Taccent2form.h"
#include "windows/Taccentform.h"
#include "windows/Taltform.h"
#include "windows/Tcopyrightform.h"
#include "windows/Tsearchform.h"
#include "windows/Tthaikeybform.h"
#include "windows/Tthaikeyform.h"
#include "ime/ScreenKeyboard.h"
#include "ime/ThaiTyping.h"

namespace quenra {
namespace {

void ShowModeless(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// Set on a window once it has been given its first place; from then on it comes back where the
// user left it.
constexpr char kPlaced[] = "quenraPlaced";

// The available area (the screen less panels and docks) of the screen the main window is on.
QRect MainWindowScreenArea(const QWidget* mainWindow) {
    QScreen* screen = ScreenNearest(mainWindow->frameGeometry());
    return screen ? screen->availableGeometry() : QRect();
}

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

// A window that is not wholly on some screen (the screen it was left on is gone, or its designed
// spot lies beyond a small one) is brought onto the main window's screen.
void KeepOnAScreen(QWidget* window, QSize outer, const QRect& area) {
    const QRect placed(window->pos(), outer);
    if (!area.isEmpty() && !OnOneOf(placed, ScreenAreas())) window->move(ClampInto(placed, area));
}

// Windows designed to open centred on the main window do so the first time; after that they
// come back where the user left them.
void CentreOverMainWindowOnce(QWidget* window, const QWidget* mainWindow) {
    const QRect area = MainWindowScreenArea(mainWindow);
    const QSize outer = window->size().grownBy(FrameMargins(window, mainWindow));
    if (!window->property(kPlaced).toBool()) {
        window->setProperty(kPlaced, true);
        window->move(mainWindow->frameGeometry().center() - QRect(QPoint(), outer).center());
    }
    KeepOnAScreen(window, outer, area);
}

// Before a window of fixed drawings or boxes is shown: it is fitted to the main window's screen,
// given its first place beside the main window, clear of its text and of the other tool windows
// that are up, and kept on a screen.
void FitAndPlace(FittedWindow* window, const TForm1* mainWindow) {
    const QRect area = MainWindowScreenArea(mainWindow);
    const QMargins frame = FrameMargins(window, mainWindow);
    if (!area.isEmpty()) window->FitInto(area.size().shrunkBy(frame));
    const QSize outer = window->size().grownBy(frame);
    if (!window->property(kPlaced).toBool() && !area.isEmpty()) {
        window->setProperty(kPlaced, true);
        // Clear of the other tool windows that are up, when there is the room.
        QList<QRect> others;
        for (const QWidget* other :
             {static_cast<QWidget*>(thaikeybform), static_cast<QWidget*>(thaikeyform),
              static_cast<QWidget*>(mainWindow->accentform),
              static_cast<QWidget*>(mainWindow->accent2form)}) {
            if (other && other != window && other->isVisible())
                others.append(other->frameGeometry());
        }
        window->move(PlaceBeside(mainWindow->frameGeometry(), outer, area, others));
        return;
    }
    KeepOnAScreen(window, outer, area);
}

// The tool windows come up above the main window without taking the keyboard focus.
void ShowWithoutFocus(QWidget* window) {
    window->show();
    window->raise();
}

// The find window's box that pointer text goes to: the box the user typed in last, while the
// window is visible.  None when the text goes to Memo1.
QLineEdit* FindBoxFor(const QWidget* lastTextBox) {
    if (!searchform || !lastTextBox || !searchform->isVisible()) return nullptr;
    if (lastTextBox == searchform->Edit1) return searchform->Edit1;
    if (lastTextBox == searchform->Edit2) return searchform->Edit2;
    return nullptr;
}

// Backspace of the pointer keyboards: the character before the end of the selection goes, and
// a character beyond U+FFFF (two units) goes whole rather than leave half of it behind.  False
// when nothing was deleted.
bool DeleteCharacterBeforeCaret(TextControl& target) {
    const Position end = target.SelStart() + target.SelLength();
    if (end >= 2 && !target.IsEmpty()) {
        target.SetSelStart(end);
        const std::u16string before = target.TextBeforeCaret(2);
        if (before.size() == 2 && IsHighSurrogate(before[0]) && IsLowSurrogate(before[1])) {
            target.SetSelStart(end - 2);
            target.SetSelLength(2);
            target.InsertAtCaret(u"");
            return true;
        }
    }
    return target.DeleteBeforeCaret();
}

}  // namespace

void TForm1::TrackPointerTarget() {
    // Only the text boxes count: the focus moving to a button, a menu, another window or another
    // application leaves the choice as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (!now) return;
        if (now == Memo1 || (searchform && (now == searchform->Edit1 || now == searchform->Edit2)))
            pointerTarget_ = now;
    });
}

// --- Screen keyboard and the information windows ---

void TForm1::Screenkeyboard1Click() {
    if (!thaikeybform) return;
    FitAndPlace(thaikeybform, this);
    ShowWithoutFocus(thaikeybform);
}

void TForm1::directkeymap1Click() {
    Screenkeyboard1Click();
}

void TForm1::keymap1Click() {
    if (!thaikeyform) return;
    FitAndPlace(thaikeyform, this);
    ShowWithoutFocus(thaikeyform);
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
    FittedWindow* pad = IsWin9x ? static_cast<FittedWindow*>(accent2form) : accentform;
    if (!pad) return;
    FitAndPlace(pad, this);
    ShowWithoutFocus(pad);
}

void TForm1::TypeFromPointerChecked(TextControl& target, char16_t character) {
    if (TypeCharChecked(target, character, router_.SequenceCheck()).refusal != Refusal::None)
        ShowSequenceRefused();
}

void TForm1::TypeFromPointer(ScreenKeyKind kind, char16_t character) {
    if (QLineEdit* box = FindBoxFor(pointerTarget_)) {
        LineEditControl control(box);
        switch (kind) {
            case ScreenKeyKind::Character:
                if (character != 0) TypeFromPointerChecked(control, character);
                return;
            case ScreenKeyKind::Enter:
                searchform->Button1Click();
                return;
            case ScreenKeyKind::Backspace:
                DeleteCharacterBeforeCaret(control);
                return;
            case ScreenKeyKind::Blank:
                return;
        }
        return;
    }
    const auto roomFor = [this](char16_t unit) {
        TextSize typed;
        typed.units = 1;
        typed.lines = unit == u'\n' ? 2 : 1;
        const QTextCursor selection = Memo1->textCursor();
        return documents_->Room().MayAdd(TextAddition::Typing, typed,
                                         selection.selectionEnd() - selection.selectionStart());
    };
    switch (kind) {
        case ScreenKeyKind::Character:
            if (character == 0 || !roomFor(character)) return;
            TypeFromPointerChecked(*memo_, character);
            break;
        case ScreenKeyKind::Enter:
            if (!roomFor(u'\n')) return;
            memo_->InsertAtCaret(u"\n");
            break;
        case ScreenKeyKind::Backspace:
            if (!DeleteCharacterBeforeCaret(*memo_)) return;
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
