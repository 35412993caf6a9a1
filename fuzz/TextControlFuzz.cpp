// The in-memory model and the QPlainTextEdit adapter, driven by the same operations read from
// the input, must report the same text, length, selection, selected text and caret after every
// one of them.
#include <QPlainTextEdit>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "QtFuzzApp.h"
#include "adapters/PlainTextEditControl.h"
#include "editing/Idioms.h"
#include "editing/TextModel.h"

using namespace quenra;

namespace {

// Units that meet the writing rules: breaks written three ways, units the toolkit would
// rewrite, a surrogate pair (and its halves alone), Thai base and combining characters.
const std::u16string_view kPieces[] = {
    u"a",      u"b",      u"\n",         u"\r",     u"\r\n",   u"\u2029", u"\u2028", u"\u00A0",
    u"\uFDD0", u"\uFDD1", u"\U0001F600", u"\xD83D", u"\xDE00", u"\u0E01", u"\u0E48", u"\u0E33",
};

std::u16string Text(fuzz::Input& input, int maxPieces) {
    std::u16string text;
    for (int i = input.Byte() % (maxPieces + 1); i > 0; --i) {
        text += kPieces[input.Byte() % std::size(kPieces)];
    }
    return text;
}

Position Number(fuzz::Input& input, Position length) {
    const std::uint8_t b = input.Byte();
    if (b == 0xFF) return 1 << 20;                // far past the end
    if (b == 0xFE) return -1 - input.Byte() % 4;  // before the start
    return b % (length + 3);
}

void CompareReads(const TextModel& model, const PlainTextEditControl& widget,
                  const QPlainTextEdit& editor, bool inBatch) {
    FUZZ_CHECK(widget.Text() == model.Text());
    FUZZ_CHECK(widget.TextLength() == model.TextLength());
    FUZZ_CHECK(widget.IsEmpty() == model.IsEmpty());
    FUZZ_CHECK(widget.SelStart() == model.SelStart());
    FUZZ_CHECK(widget.SelLength() == model.SelLength());
    FUZZ_CHECK(widget.SelText() == model.SelText());
    FUZZ_CHECK(widget.CaretPosition() == model.CaretPosition());
    if (!inBatch) {
        // Outside a batch the widget itself shows the selection.
        QString shown = editor.textCursor().selectedText();
        shown.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        FUZZ_CHECK(shown.toStdU16String() == model.SelText());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QPlainTextEdit* editor = new QPlainTextEdit;
    static PlainTextEditControl* widget = new PlainTextEditControl(editor);
    TextModel model;
    widget->SetText(u"");
    fuzz::Input input(data, size);
    bool inBatch = false;
    while (!input.Rest().empty()) {
        const Position length = model.TextLength();
        TextControl* both[] = {&model, widget};
        switch (input.Byte() % 13) {
            case 0: {
                const Position p = Number(input, length);
                for (TextControl* c : both) c->SetSelStart(p);
                break;
            }
            case 1: {
                const Position n = Number(input, length);
                for (TextControl* c : both) c->SetSelLength(n);
                break;
            }
            case 2: {
                const std::u16string t = Text(input, 6);
                for (TextControl* c : both) c->SetSelText(t);
                break;
            }
            case 3: {
                const std::u16string t = Text(input, 6);
                for (TextControl* c : both) c->InsertAtCaret(t);
                break;
            }
            case 4: {
                // The selection after AppendLine is the caller's to set, so set it.
                const std::u16string t = Text(input, 4);
                const Position p = Number(input, length + 8);
                for (TextControl* c : both) {
                    c->AppendLine(t);
                    c->SetSelStart(p);
                }
                break;
            }
            case 5:
                for (TextControl* c : both) c->SelectAll();
                break;
            case 6: {
                FUZZ_CHECK(widget->CharBeforeCaret() == model.CharBeforeCaret());
                const Position n = Number(input, 8);
                FUZZ_CHECK(widget->TextBeforeCaret(n) == model.TextBeforeCaret(n));
                break;
            }
            case 12:
                FUZZ_CHECK(widget->DeleteBeforeCaret() == model.DeleteBeforeCaret());
                break;
            case 7:
                for (TextControl* c : both) CollapseToEnd(*c);
                break;
            case 8: {
                const std::u16string t = Text(input, 12);
                for (TextControl* c : both) c->SetText(t);
                break;
            }
            case 9: {
                const std::u16string t = Text(input, 3);
                for (TextControl* c : both) ReplaceAndMoveOn(*c, t);
                break;
            }
            case 10:
                for (TextControl* c : both) SelectAllByLength(*c);
                break;
            case 11:
                // Batches only defer the widget's work; the model has nothing to defer.
                if (inBatch)
                    widget->EndEditBatch();
                else
                    widget->BeginEditBatch();
                inBatch = !inBatch;
                break;
        }
        CompareReads(model, *widget, *editor, inBatch);
    }
    if (inBatch) widget->EndEditBatch();
    CompareReads(model, *widget, *editor, false);
    return 0;
}
