// The main window's edit commands: the context menu's clipboard commands, the Windows 9x paste
// guard, the find commands that drive the search engine on Memo1, and the selection-to-HTML
// commands.
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "windows/AppState.h"
#include "documents/DocumentFiles.h"
#include "desktop/Clipboard.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "desktop/StatusBarProgress.h"
#include "documents/DocumentFiles.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "adapters/RegexPatterns.h"
#include "editing/Idioms.h"
#include "widgets/MemoEdit.h"
#include "windows/Tsearchform.h"
#include "search/SearchEngine.h"
#include "search/SearchHost.h"
#include "transforms/SelectionToHtml.h"

namespace quenra {

namespace {

// What a run means on the real window: busy locks the text, the file menu and both find
// commands (the find window locks itself before a replace), and ending it also readies the find
// window again.
class MainWindowSearchHost final : public SearchHost {
  public:
    // `keepFocus`: the run was asked for from the find window, which keeps the keyboard so that
    // the next Enter or F3 goes on from the match.
    MainWindowSearchHost(TForm1& form, bool keepFocus) : form_(form), keepFocus_(keepFocus) {}

    void SetBusy(bool busy) override {
        form_.Memo1->setEnabled(!busy);
        form_.FILE1->menuAction()->setEnabled(!busy);
        form_.find1->setEnabled(!busy);
        form_.NextFind1->setEnabled(!busy);
        form_.FindPrevious1->setEnabled(!busy);
        if (!busy && searchform) searchform->setEnabled(true);
    }
    void SetTextShown(bool shown) override { form_.Memo1->setVisible(shown); }
    void FocusText() override {
        // Memo1 is the main window's focus widget again either way (it lost that while it was
        // disabled), so that the keyboard lands on the text whenever the user goes back there.
        form_.Memo1->setFocus(Qt::OtherFocusReason);
        // Otherwise the main window comes forward; the find window stays above it as its
        // transient.
        if (!keepFocus_) form_.activateWindow();
        // The match stands in the middle of the view, not at its bottom edge, with the lines
        // around it to read; across, the caret's end of it is brought into view.
        form_.Memo1->centerCursor();
        form_.Memo1->ensureCursorVisible();
    }
    bool WordWrap() const override { return form_.WordWrap(); }
    void SetWordWrap(bool on) override { form_.SetWordWrap(on); }
    void CaretMoved(CaretLineCol caret) override {
        form_.SetStatusPanel(1, LineColText(caret.line, caret.column));
    }
    // Replace All's progress in the status bar.  The run's second part (writing the new text,
    // which cannot stop) follows on at once where the first was already showing.
    WorkProgress* StartProgress(bool cancellable) override {
        const bool wasShown = progress_ && progress_->Shown();
        progress_.reset();
        if (!clock_.isValid()) clock_.start();
        const int delay =
            wasShown ? 0
                     : std::max(0, StatusBarProgress::DefaultShowAfterMs() - int(clock_.elapsed()));
        progress_ = std::make_unique<StatusBarProgress>(
            form_, cancellable ? QStringLiteral("replacing") : QStringLiteral("writing the text"),
            cancellable, delay);
        return progress_.get();
    }
    void EndProgress() override { progress_.reset(); }
    TextRoom* Room() override { return &form_.Documents().Room(); }

  private:
    TForm1& form_;
    bool keepFocus_;
    QElapsedTimer clock_;
    std::unique_ptr<StatusBarProgress> progress_;
};

std::u16string BoxText(const QLineEdit* box) {
    return box->text().toStdU16String();
}

const RegexPatterns& Patterns() {
    static const RegexPatterns patterns;
    return patterns;
}

// The find window's options, with the regular expressions to compile its patterns.
SearchOptions WindowOptions(bool backward) {
    SearchOptions options = searchform ? searchform->Options() : SearchOptions{};
    options.backward = backward;
    options.patterns = &Patterns();
    return options;
}

// A run asked for while the find window is the active window leaves the keyboard there.  A find
// that reaches the end of the text goes on from the top and says so; once the find window has
// said "not found", Search and Replace go on from the top of the text.
void RunEngine(TForm1& form, bool findNext, bool backward = false) {
    PlainTextEditControl& memo = form.Memo();
    const bool fromFindWindow = searchform && searchform->isActiveWindow();
    const SearchStart start =
        searchform && searchform->NotFoundShown() ? SearchStart::AtTop : SearchStart::AtSelection;
    const std::u16string search = searchform ? BoxText(searchform->Edit1) : std::u16string();
    const std::u16string replacement = searchform ? BoxText(searchform->Edit2) : std::u16string();
    MainWindowSearchHost host(form, fromFindWindow);
    const SearchOptions options = WindowOptions(backward);
    SearchReport report;
    const SearchOutcome outcome =
        findNext ? RunFindNext(memo, host, SearchRequest, search, replacement, start, options, &report)
                 : quenra::RunSearch(memo, host, SearchRequest, search, replacement, start, options,
                                     &report);
    if (!searchform) return;
    searchform->ShowOutcome(outcome);
    searchform->ShowReport(outcome, report);
    if (outcome != SearchOutcome::NotRun && outcome != SearchOutcome::BadPattern &&
        searchform->RememberSearch())
        form.SavePreferences();
    if (report.wrapped)
        form.ShowStatusNote(QStringLiteral("search wrapped to the top"), 4000);
    form.ShowMatchMarks();
    if (outcome == SearchOutcome::Found) {
        // The match, from its first character to the caret, on the screen.
        QTextCursor first = form.Memo1->textCursor();
        first.setPosition(first.selectionStart());
        const QRect inView = form.Memo1->cursorRect(first).united(form.Memo1->cursorRect());
        searchform->MoveOffMatch(
            QRect(form.Memo1->viewport()->mapToGlobal(inView.topLeft()), inView.size()));
    }
}

}  // namespace

// ---- Clipboard ----

void TForm1::PasteFromClipboard() {
    const std::optional<std::u16string> text = ClipboardTextForPaste();
    if (!text) return;
    const QTextCursor selection = Memo1->textCursor();
    if (!documents_->Room().MayAddText(TextAddition::Paste, *text,
                                       selection.selectionEnd() - selection.selectionStart()))
        return;
    {
        EditBatch batch(*memo_);
        memo_->SetSelText(*text);
        CollapseToEnd(*memo_);
    }
    Memo1KeyUp();
}

// ---- Context menu ----

void TForm1::MenuItem1Click() {
    const std::u16string selected = memo_->SelText();
    CopyToClipboard(selected);
    memo_->SetSelText(u"");
    memo_->SetSelLength(0);
}

void TForm1::MenuItem2Click() {
    CopyToClipboard(memo_->SelText());
}

void TForm1::MenuItem3Click() {
    PasteFromClipboard();
}

void TForm1::MenuItem4Click() {
    documents_->Clear();
}

void TForm1::MenuItem5Click() {
    memo_->SelectAll();
}

// ---- Windows 9x paste guard ----

void TForm1::Win9xPasteShortCut(int key, Qt::KeyboardModifiers shift) {
    if (!IsWin9x || !(shift & Qt::ControlModifier)) return;
    if (key != 0x56 && key != 0x76) return;  // "V" or "v"
    if (!Memo1->hasFocus() || Memo1->isReadOnly()) return;
    PasteFromClipboard();
    // The same keystroke goes on to Memo1, whose own paste must find it read-only.
    Memo1->setReadOnly(true);
    TimerMemo->start();
}

void TForm1::TimerMemoTimer() {
    Memo1->setReadOnly(false);
    TimerMemo->stop();
}

// ---- Find and replace ----

void TForm1::RunSearch() {
    RunEngine(*this, /*findNext=*/false);
}

void TForm1::find1Click() {
    SearchRequest = NoRequest;
    if (!searchform) return;
    // A selection within one line is what the user wants to find.
    const QString selected = Memo1->textCursor().selectedText();
    if (!selected.isEmpty() && selected.size() <= 1000 && !selected.contains(QChar(0x2029))) {
        searchform->Edit1->setText(selected);
    }
    searchform->Edit1->selectAll();
    // A tool window kept above the main window (its transient), so that neither a click into
    // the text nor a search that brings the main window forward buries it.
    searchform->winId();
    winId();
    searchform->windowHandle()->setTransientParent(windowHandle());
    if (!searchform->isVisible()) {
        QRect frame = searchform->frameGeometry();
        frame.moveCenter(frameGeometry().center());
        searchform->move(frame.topLeft());
    }
    searchform->show();
    searchform->raise();
    searchform->activateWindow();
    searchform->Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::NextFind1Click() {
    if (!searchform || !searchform->RepeatsOnFindNext()) return;
    RunEngine(*this, /*findNext=*/true);
}

void TForm1::FindPrevious1Click() {
    if (!searchform) return;
    SearchRequest = Search;
    RunEngine(*this, /*findNext=*/true, /*backward=*/true);
}

void TForm1::ShowMatchMarks() {
    QList<QTextEdit::ExtraSelection> marks;
    const std::u16string search =
        searchform && searchform->isVisible() ? BoxText(searchform->Edit1) : std::u16string();
    const MatcherOrError made = MakeMatcher(search, WindowOptions(false));
    const QList<QTextBlock> blocks = MemoWidget()->VisibleBlocks();
    if (made.matcher && Memo1->isVisible() && !blocks.isEmpty()) {
        // Only the lines in view are read, each as far as a match in view can reach.
        constexpr int kMostRead = 200000;
        QTextDocument* document = Memo1->document();
        std::u16string text;
        const int base = blocks.front().position();
        for (const QTextBlock& block : blocks) {
            if (int(text.size()) >= kMostRead) break;
            if (block.position() > base) text.push_back(u'\n');
            text += block.text().left(kMostRead).toStdU16String();
        }
        QTextCharFormat format;
        format.setBackground(QColor(255, 230, 120));
        made.matcher->Each(text, 0, [&](const TextMatch& m) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(document);
            mark.cursor.setPosition(base + int(m.start));
            mark.cursor.setPosition(base + int(m.End()), QTextCursor::KeepAnchor);
            mark.format = format;
            marks << mark;
            return marks.size() < 5000;
        });
    }
    MemoWidget()->SetMarks(MemoEdit::MarkLayer::Found, marks);
}

// ---- Selection to HTML ----

void TForm1::SelectAreatoOstrelinLink1Click() {
    SelectedAreaToOstrelinLink(*memo_, &documents_->Room());
}

void TForm1::SelectedAreaCRtoBR1Click() {
    SelectedAreaCrToBr(*memo_, &documents_->Room());
}

void TForm1::SelectedAreatoHTML1Click() {
    SelectedAreaTextToHtml(*memo_, &documents_->Room());
}

}  // namespace quenra
