// Key sequences typed into the main window, in all three input modes and both key layouts,
// with the one-shot accent, Alt combinations and caret moves between them.  The window gets
// real key events (its filter, Memo1KeyPress and the editor's own handling of what is not
// consumed); the in-memory model gets the same routing and the editor's plain handling of the
// keys left over.  Both must hold the same text, caret and selection after every key.
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windows/AppState.h"
#include "FuzzCheck.h"
#include "QtFuzzApp.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "editing/TextModel.h"
#include "ime/InputMode.h"
#include "ime/KeyRouter.h"

using namespace quenra;

namespace {

// What the editor does with a key that routing left to it: typing replaces the selection,
// Enter starts a line, Backspace removes the selection or the code point before the caret (at
// the start of a line: the break, joining the two lines).  The model has no delete of its
// own, so a Backspace without a selection rebuilds its text from the lines.
void EditorDefault(TextModel& c, char key, char16_t typed) {
    if (key == kKeyEnter) {
        c.InsertAtCaret(u"\n");
    } else if (key != kKeyBackspace) {
        c.InsertAtCaret(std::u16string(1, typed));
    } else if (c.SelLength() > 0) {
        c.SetSelText(u"");
    } else {
        std::vector<std::u16string> lines;
        const std::u16string text = c.Text();
        for (std::size_t from = 0;;) {
            const std::size_t at = text.find(u"\r\n", from);
            lines.push_back(text.substr(from, at == std::u16string::npos ? at : at - from));
            if (at == std::u16string::npos) break;
            from = at + 2;
        }
        if (c.LineCount() > lines.size()) lines.emplace_back();  // the final empty line
        const CaretLineCol caret = c.CaretPosition();
        std::size_t line = std::size_t(caret.line);
        std::size_t column = std::size_t(caret.column);
        if (column == 0) {
            if (line == 0) return;
            column = lines[line - 1].size();
            lines[line - 1] += lines[line];
            lines.erase(lines.begin() + std::ptrdiff_t(line));
            --line;
        } else {
            std::u16string& s = lines[line];
            std::size_t from = column - 1;
            if (from > 0 && s[from] >= 0xDC00 && s[from] <= 0xDFFF && s[from - 1] >= 0xD800 &&
                s[from - 1] <= 0xDBFF)
                --from;
            s.erase(from, column - from);
            column = from;
        }
        std::u16string joined;
        Position caretAt = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) joined += u'\n';
            if (i == line) caretAt = Position(joined.size() + i + column);  // breaks read as two
            joined += lines[i];
        }
        c.SetText(joined);
        c.SetSelStart(caretAt);
    }
}

void Send(QWidget* target, QEvent::Type type, int code, Qt::KeyboardModifiers mods,
          const QString& text) {
    QKeyEvent event(type, code, mods, text);
    QApplication::sendEvent(target, &event);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetAppState();
    auto form = std::make_unique<TForm1>();
    form->FormCreate();
    PlainTextEditControl& widget = form->Memo();
    TextModel model;
    // The model's router starts where the window's does.
    KeyRouter router({.inputMode = form->Router().InputMode(),
                      .layout = form->Router().Layout(),
                      .accentPending = form->Router().AccentPending(),
                      .decidePending = form->Router().DecidePending()});

    fuzz::Input input(data, size);
    while (!input.Rest().empty()) {
        const std::uint8_t op = input.Byte();
        if (op < 0xC0 && op % 16 == 3) {
            // Alt with a printable key that is no command: the window types nothing, and
            // neither does the model.
            const char c = char(0x21 + input.Byte() % 0x5E);
            const int code = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            Send(form->Memo1, QEvent::KeyPress, code, Qt::AltModifier, QString(QChar(c)));
            Send(form->Memo1, QEvent::KeyRelease, code, Qt::AltModifier, QString(QChar(c)));
        } else if (op < 0xC0) {
            // A key: printable ASCII, Backspace, Enter, or a character beyond ASCII.
            const std::uint8_t k = input.Byte();
            char key;
            char16_t typed;
            int code;
            if (op % 16 == 0) {
                key = kKeyBackspace, typed = 0, code = Qt::Key_Backspace;
            } else if (op % 16 == 1) {
                key = kKeyEnter, typed = 0, code = Qt::Key_Return;
            } else if (op % 16 == 2) {
                key = kKeyOther, typed = k & 1 ? u'\u00E9' : u'\u0E01', code = Qt::Key_unknown;
            } else {
                key = char(0x20 + k % 0x5F), typed = char16_t(key);
                code = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
            }
            const QString text = typed ? QString(QChar(typed)) : QString();
            Send(form->Memo1, QEvent::KeyPress, code, Qt::NoModifier,
                 code == Qt::Key_Backspace ? QString(QChar(0x08))
                 : code == Qt::Key_Return  ? QStringLiteral("\r")
                                           : text);
            Send(form->Memo1, QEvent::KeyRelease, code, Qt::NoModifier, text);
            if (router.RouteKey(model, key).keyLeft != kKeyNone) EditorDefault(model, key, typed);
        } else {
            switch (op % 8) {
                case 0:
                    form->KoreaRomaIME1Click();
                    router.SetInputMode(RomaIME);
                    break;
                case 1:
                    form->KoreaDirectIME1Click();
                    router.SetInputMode(DirectIME);
                    break;
                case 2:
                    form->nonIME1Click();
                    router.SetInputMode(nonIME);
                    break;
                case 3:
                    form->JapaneseOSJapaneseIME1Click();
                    router.SetLayout(router.Layout() == JapaneseLayout ? UsLayout : JapaneseLayout);
                    break;
                case 4:
                    // Ctrl+; arms the accent for the next key.
                    Send(form->Memo1, QEvent::KeyPress, Qt::Key_Semicolon, Qt::ControlModifier,
                         QString());
                    router.ArmAccent();
                    break;
                case 5: {
                    const Position p = input.Byte() % (model.TextLength() + 2);
                    widget.SetSelStart(p);
                    model.SetSelStart(p);
                    break;
                }
                case 6: {
                    const Position n = input.Byte() % (model.TextLength() + 2);
                    widget.SetSelLength(n);
                    model.SetSelLength(n);
                    break;
                }
                case 7: {
                    // Text from elsewhere (a paste, an opened file) between keys.
                    const std::u16string t = input.Byte() & 1 ? u"\u0E01\u0E48a" : u"b\n";
                    widget.SetSelText(t);
                    model.SetSelText(t);
                    break;
                }
            }
        }
        FUZZ_CHECK(widget.Text() == model.Text());
        FUZZ_CHECK(widget.SelStart() == model.SelStart());
        FUZZ_CHECK(widget.SelLength() == model.SelLength());
        FUZZ_CHECK(widget.CaretPosition() == model.CaretPosition());
        FUZZ_CHECK(form->Router().DecidePending() == router.DecidePending());
        FUZZ_CHECK(form->Router().AccentPending() == router.AccentPending());
        FUZZ_CHECK(form->Router().InputMode() == router.InputMode());
        FUZZ_CHECK(form->Router().Layout() == router.Layout());
        FUZZ_CHECK(form->JapaneseOSJapaneseIME1->isChecked() ==
                   (router.Layout() == JapaneseLayout));
    }
    return 0;
}
