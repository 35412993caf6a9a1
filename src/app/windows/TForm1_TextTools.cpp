// The edit menu's text tools: sorting the selected lines in Thai order and switching the
// selection's digits between Thai and Arabic.  The work is the core's; here the commands pick
// the text, and each writes its result back as one step of undo.
#include <QAction>
#include <QMenu>

#include "adapters/PlainTextEditControl.h"
#include "desktop/AccessKeys.h"
#include "text/LineSorting.h"
#include "windows/TForm1.h"

namespace quenra {

namespace {

// The whole lines the selection touches; all of the text when nothing is selected.  A selection
// that ends at the start of a line leaves that line out.
void SelectWholeLines(TextControl& control) {
    const std::u16string text = control.Text();
    const Position length = Position(text.size());
    const Position from = control.SelStart();
    const Position selected = control.SelLength();
    if (selected == 0) {
        control.SetSelStart(0);
        control.SetSelLength(length);
        return;
    }
    const Position to = std::min(length, from + selected);
    Position start = from;
    while (start > 0 && !(start >= 2 && text[std::size_t(start - 2)] == u'\r' &&
                          text[std::size_t(start - 1)] == u'\n'))
        --start;
    Position end = to;
    const bool endsAtLineStart =
        end >= 2 && text[std::size_t(end - 2)] == u'\r' && text[std::size_t(end - 1)] == u'\n';
    if (!endsAtLineStart) {
        const std::size_t next = text.find(u"\r\n", std::size_t(end));
        end = next == std::u16string::npos ? length : Position(next);
    }
    control.SetSelStart(start);
    control.SetSelLength(end - start);
}

// Writes `result` over the selection when it differs, as one step of undo; the result stays
// selected.
void ReplaceSelection(TextControl& control, const std::u16string& before,
                      const std::u16string& result) {
    if (result == before) return;
    control.SetSelText(result);
}

}  // namespace

void TForm1::BuildTextToolsMenu() {
    TextToolsMenu = new QMenu(this);
    TextToolsMenu->setObjectName(QStringLiteral("TextToolsMenu"));
    // clang-format off
    const struct {
        QAction** slot;
        const char* name;
        const char* caption;
        void (TForm1::*handler)();
    } rows[] = {
        {&sortlinesascending1,  "sortlinesascending1",  "sort lines (Thai order)",            &TForm1::sortlinesascending1Click},
        {&sortlinesdescending1, "sortlinesdescending1", "sort lines, descending (Thai order)", &TForm1::sortlinesdescending1Click},
        {&removeduplicates1,    "removeduplicates1",    "remove duplicate lines when sorting", nullptr},
        {nullptr,               "textToolsSeparator1",  "-",                                   nullptr},
        {&thaitoarabicdigits1,  "thaitoarabicdigits1",  "Thai digits to Arabic (๐-๙ to 0-9)",  &TForm1::thaitoarabicdigits1Click},
        {&arabictothaidigits1,  "arabictothaidigits1",  "Arabic digits to Thai (0-9 to ๐-๙)",  &TForm1::arabictothaidigits1Click},
    };
    // clang-format on
    QStringList captions;
    for (const auto& row : rows) captions << QString::fromUtf8(row.caption);
    const QStringList keyed = AssignAccessKeys(captions);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const auto& row = rows[i];
        auto* action = new QAction(keyed.at(i), TextToolsMenu);
        action->setObjectName(QString::fromLatin1(row.name));
        if (captions.at(i) == QStringLiteral("-")) {
            action->setSeparator(true);
            action->setText(QString());
        }
        if (row.handler) connect(action, &QAction::triggered, this, row.handler);
        if (row.slot) *row.slot = action;
        TextToolsMenu->addAction(action);
    }
    removeduplicates1->setCheckable(true);
    texttools1->setMenu(TextToolsMenu);
}

void TForm1::SortSelectedLines(bool descending) {
    SelectWholeLines(*memo_);
    const std::u16string before = memo_->SelText();
    LineSortOptions options;
    options.direction = descending ? SortDirection::Descending : SortDirection::Ascending;
    options.removeDuplicates = removeduplicates1->isChecked();
    ReplaceSelection(*memo_, before, SortLines(before, options));
    Memo1KeyUp();
}

void TForm1::sortlinesascending1Click() {
    SortSelectedLines(false);
}

void TForm1::sortlinesdescending1Click() {
    SortSelectedLines(true);
}

void TForm1::thaitoarabicdigits1Click() {
    const std::u16string before = memo_->SelText();
    ReplaceSelection(*memo_, before, ThaiDigitsToArabic(before));
}

void TForm1::arabictothaidigits1Click() {
    const std::u16string before = memo_->SelText();
    ReplaceSelection(*memo_, before, ArabicDigitsToThai(before));
}

}  // namespace quenra
