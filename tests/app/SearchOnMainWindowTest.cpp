// The search engine on the main window's real widgets: the engine's table of cases run on Memo1
// through the find window's boxes, the lock of every element while a run works and its release on
// every way out, "find / replace" and "FindNext/Replace", and a match across a window seam.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../core/search/EngineCases.h"
#include "desktop/AccessKeys.h"
#include "windows/AppState.h"
#include "windows/Forms.h"
#include "MainWindowFixture.h"
#include "desktop/StatusBarProgress.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "windows/Tsearchform.h"

namespace quenra {
namespace {

using testing::EngineCase;
using testing::kEngineCases;
using testing::Reach;
using testing::Show;

// Panel 1 before a run; a run that reports no caret must leave it.
constexpr std::u16string_view kPanel1Before = u"Line:9  Col:9";

QString Q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// The five elements a run locks, by name, with their state now.
std::vector<std::pair<const char*, bool>> LockableStates() {
    return {{"find window", searchform->isEnabled()},
            {"Memo1", Form1->Memo1->isEnabled()},
            {"file menu", Form1->FILE1->menuAction()->isEnabled()},
            {"find / replace", Form1->find1->isEnabled()},
            {"FindNext/Replace", Form1->NextFind1->isEnabled()}};
}

// The windows as the program creates them, the main window shown.
class SearchOnMainWindowTest : public test::MainWindowFixture {
  protected:
    SearchOnMainWindowTest() : MainWindowFixture(Questions::RealDialogs) {}
    void SetUp() override {
        MainWindowFixture::SetUp();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        // The engine's table is the exact search that stops at the end; the find window's
        // options (on by default) have tests of their own.
        searchform->MatchCaseBox->setChecked(true);
        searchform->LookAlikeBox->setChecked(false);
        searchform->WrapBox->setChecked(false);
    }

    void Load(std::u16string_view text, Position selStart, Position selLength) {
        Memo().SetText(text);
        Memo().SetSelStart(selStart);
        Memo().SetSelLength(selLength);
    }
    void SetBoxes(std::u16string_view search, std::u16string_view replacement) {
        searchform->Edit1->setText(Q(search));
        searchform->Edit2->setText(Q(replacement));
    }
    std::string MemoText() { return Show(Memo().Text()); }

    static void ExpectAllReleased() {
        for (const auto& [name, enabled] : LockableStates()) {
            EXPECT_TRUE(enabled) << name << " left disabled";
        }
        EXPECT_TRUE(Form1->Memo1->isVisible()) << "Memo1 left hidden";
    }
};

TEST_F(SearchOnMainWindowTest, EngineTableOnMemo1) {
    for (const EngineCase& c : kEngineCases) {
        SCOPED_TRACE(c.name);
        Load(c.text, c.selStart, c.selLength);
        SetBoxes(c.search, c.replacement);
        Form1->SetWordWrap(true);
        Form1->SetStatusPanel(1, Q(kPanel1Before));
        Form1->Memo1->clearFocus();
        Form1->MarkDocumentSaved();
        SearchRequest = c.request;
        searchform->setEnabled(false);  // as the action button leaves it before a replace

        Form1->RunSearch();

        EXPECT_EQ(MemoText(), Show(c.textAfter));
        EXPECT_EQ(Memo().SelStart(), c.selStartAfter);
        EXPECT_EQ(Memo().SelLength(), c.selLengthAfter);
        EXPECT_EQ(Form1->StatusPanel(1)->text(),
                  c.caretShown ? LineColText(c.caretShown->line, c.caretShown->column)
                               : Q(kPanel1Before));
        EXPECT_EQ(Form1->DocumentModified(), c.modified);
        EXPECT_EQ(SearchRequest, c.request) << "a run never changes the request";
        ExpectAllReleased();
        if (c.reach == Reach::Worked) {
            EXPECT_EQ(Form1->focusWidget(), Form1->Memo1);
        }
        // Wrap is as it was, with its menu item and status panel, and nothing says otherwise.
        EXPECT_TRUE(Form1->WordWrap());
        EXPECT_EQ(VisibleCaption(Form1->Wrapofftoggle1->text()), "Wrap Line off(toggle)");
        EXPECT_EQ(Form1->StatusPanel(2)->text(), "WrapLine");
        EXPECT_FALSE(searchform->Label1->isVisibleTo(searchform));
    }
}

// Wrap that was off stays off, for every request.
TEST_F(SearchOnMainWindowTest, WrapOffStaysOff) {
    for (const int request : {Search, Replace, ReplaceAll, ReplaceSelectedArea}) {
        SCOPED_TRACE("request " + std::to_string(request));
        Load(u"ab ab", 0, 5);
        SetBoxes(u"ab", u"Q");
        Form1->SetWordWrap(false);
        SearchRequest = request;
        Form1->RunSearch();
        EXPECT_FALSE(Form1->WordWrap());
        EXPECT_EQ(Form1->StatusPanel(2)->text(), "noWrapLine");
    }
}

// The match is selected and stands in the middle of the view, with or without wrap, not on its
// bottom edge; a search from the main window gives Memo1 the keyboard.
TEST_F(SearchOnMainWindowTest, AMatchFoundIsSelectedInTheMiddleOfTheView) {
    std::u16string text;
    for (int i = 0; i < 400; ++i) {
        text += i == 250 ? u"the needle here\n" : u"line of text\n";
    }
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap on" : "wrap off");
        Form1->SetWordWrap(wrap);
        Load(text, 0, 0);
        Form1->Memo1->verticalScrollBar()->setValue(0);
        SetBoxes(u"needle", u"");
        SearchRequest = Search;
        Form1->RunSearch();
        EXPECT_EQ(Show(Memo().SelText()), "needle");
        const QRect caret = Form1->Memo1->cursorRect();
        const int middle = Form1->Memo1->viewport()->height() / 2;
        EXPECT_NEAR(caret.center().y(), middle, caret.height()) << "viewport height " << 2 * middle;
        EXPECT_EQ(Form1->WordWrap(), wrap);
        EXPECT_EQ(QApplication::focusWidget(), Form1->Memo1);
    }
}

// Records the lockable elements at a moment inside a run: when Memo1 is hidden (Search and
// Replace) or when its text changes (the whole-text modes).
class LockWatcher final : public QObject {
  public:
    LockWatcher() {
        Form1->Memo1->installEventFilter(this);
        connect(Form1->Memo1->document(), &QTextDocument::contentsChange, this,
                [this] { Record(); });
    }
    ~LockWatcher() override { Form1->Memo1->removeEventFilter(this); }
    std::vector<std::vector<std::pair<const char*, bool>>> seen;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) Record();
        return false;
    }

  private:
    void Record() { seen.push_back(LockableStates()); }
};

TEST_F(SearchOnMainWindowTest, ARunLocksTheWindowWhileItWorksAndTheButtonLocksTheFindWindow) {
    struct Row {
        int mode;  // index in the mode box; the action button turns it into the request
        bool findWindowLocked;
    } rows[] = {{0, false}, {1, true}, {2, true}, {3, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE("mode box item " + std::to_string(row.mode));
        Load(u"xab\nab", 0, 6);
        SetBoxes(u"ab", u"Q");
        searchform->ComboBox1->setCurrentIndex(row.mode);
        LockWatcher watcher;
        searchform->Button1->click();
        ASSERT_FALSE(watcher.seen.empty()) << "the run did no work";
        for (const auto& [name, enabled] : watcher.seen.front()) {
            const bool expectLocked =
                std::string_view(name) == "find window" ? row.findWindowLocked : true;
            EXPECT_EQ(enabled, !expectLocked) << name;
        }
        ExpectAllReleased();
    }
}

TEST_F(SearchOnMainWindowTest, FindCommandShowsTheFindWindowAndClearsTheRequest) {
    const auto edit1Focused = [] {
        return QTest::qWaitFor([] { return QApplication::focusWidget() == searchform->Edit1; });
    };
    SearchRequest = ReplaceAll;
    Form1->find1->trigger();
    EXPECT_EQ(SearchRequest, NoRequest);
    EXPECT_TRUE(searchform->isVisible());
    EXPECT_TRUE(edit1Focused());
    // Modeless: the main window takes keys while the find window stays open.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    QTest::keyClicks(Form1->Memo1, QStringLiteral("x"));
    EXPECT_FALSE(Form1->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(searchform->isVisible());
    // Asked for again, it comes back to the front with the search box focused.
    Form1->find1->trigger();
    EXPECT_TRUE(edit1Focused());
}

TEST_F(SearchOnMainWindowTest, FindNextAfterTheFindWindowOpenedDoesNothing) {
    Load(u"aXa", 2, 0);
    Form1->SetWordWrap(true);
    Form1->find1->trigger();
    SetBoxes(u"a", u"aa");
    Form1->NextFind1->trigger();
    EXPECT_EQ(MemoText(), "aXa");
    EXPECT_EQ(Memo().SelStart(), 2);
    EXPECT_TRUE(Form1->WordWrap());
    ExpectAllReleased();
}

TEST_F(SearchOnMainWindowTest, FindNextAfterReplaceAllRepeatsItOnlyOnceTheModeBoxLeavesIt) {
    Load(u"aXa", 2, 0);
    SetBoxes(u"a", u"aa");
    searchform->ComboBox1->setCurrentIndex(2);  // "Replace All"
    searchform->Button1->click();
    EXPECT_EQ(MemoText(), "aaXaa");
    EXPECT_EQ(SearchRequest, ReplaceAll);

    Form1->NextFind1->trigger();
    EXPECT_EQ(MemoText(), "aaXaa") << "a whole-text mode in the box stops FindNext";
    searchform->ComboBox1->setCurrentIndex(3);
    Form1->NextFind1->trigger();
    EXPECT_EQ(MemoText(), "aaXaa");

    // Switching the box alone keeps the request: FindNext runs Replace All again.
    searchform->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(SearchRequest, ReplaceAll);
    Form1->NextFind1->trigger();
    EXPECT_EQ(MemoText(), "aaaaXaaaa");
    ExpectAllReleased();
}

TEST_F(SearchOnMainWindowTest, FindNextByItsAccessKeyStepsThroughTheMatches) {
    Load(u"ab\nxab\nab", 0, 0);
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    SetBoxes(u"ab", u"");
    SearchRequest = Search;
    std::vector<Position> carets;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(Form1->Memo1, Qt::Key_I, Qt::AltModifier);
        carets.push_back(Memo().SelStart());
    }
    // Steps over the match under the caret; after the last one the caret stays after it.
    EXPECT_EQ(carets, (std::vector<Position>{5, 9, 11}));
}

TEST_F(SearchOnMainWindowTest, ReplaceAllKeepsCrLfLinesOnMemo1) {
    Load(u"\u0E01a\n\nb\u0E01\n", 0, 0);
    SetBoxes(u"\u0E01", u"\u0E02\u0E02");
    SearchRequest = ReplaceAll;
    Form1->RunSearch();
    EXPECT_EQ(Form1->Memo1->toPlainText(), Q(u"\u0E02\u0E02a\n\nb\u0E02\u0E02\n"));
    EXPECT_EQ(Form1->Memo1->document()->blockCount(), 4);
    EXPECT_TRUE(Form1->DocumentModified());
}

TEST_F(SearchOnMainWindowTest, FindsAMatchAcrossAWindowSeamInsideOneLongLine) {
    std::u16string line(2 * std::size_t(SearchChunk) + 100, u'x');
    const Position at = SearchChunk - 3;
    line.replace(std::size_t(at), 7, u"abcdefg");
    Load(u"q\n" + line, 0, 0);
    SetBoxes(u"abcdefg", u"Z");
    SearchRequest = Search;
    Form1->RunSearch();
    EXPECT_EQ(Memo().SelStart(), 3 + at);
    SearchRequest = Replace;
    Form1->RunSearch();
    EXPECT_EQ(Memo().Text().find(u"abcdefg"), std::u16string::npos);
    EXPECT_EQ(Memo().Text().find(u'Z'), std::size_t(3 + at));
    EXPECT_TRUE(Form1->DocumentModified());
}

TEST_F(SearchOnMainWindowTest, ReplaceAllShowsProgressAndACancelLeavesTheTextAsItWas) {
    StatusBarProgress::SetDefaultShowAfterMs(0);
    // Text over many pieces, with a pair outside the Basic Multilingual Plane at a likely seam.
    std::u16string text;
    for (int i = 0; i < 30000; ++i) text += u"\u0E01a\U0001F600b\n";
    Load(text, 3, 2);
    Form1->Memo1->document()->setModified(false);
    const int undoSteps = Form1->Memo1->document()->availableUndoSteps();
    SetBoxes(u"a", u"xyz");
    SearchRequest = ReplaceAll;

    // Escape while it reads: nothing changes, and the run lets everything go.
    QTimer::singleShot(0, [] { QTest::keyClick(Form1->Memo1, Qt::Key_Escape); });
    Form1->RunSearch();
    EXPECT_EQ(Form1->Memo1->toPlainText().toStdU16String(), text);
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_EQ(Form1->Memo1->document()->availableUndoSteps(), undoSteps);
    EXPECT_EQ(Memo().SelStart(), 3);
    EXPECT_EQ(Memo().SelLength(), 2);
    EXPECT_EQ(Form1->findChild<QWidget*>(QStringLiteral("ProgressPanel")), nullptr);
    ExpectAllReleased();

    // Left alone it shows the bar, replaces everything in one undo step, and its writing stage
    // has no Cancel.
    std::vector<bool> cancellable;
    std::function<void()> look = [&] {
        if (auto* bar = Form1->findChild<QWidget*>(QStringLiteral("ProgressPanel"))) {
            const bool hasCancel =
                bar->findChild<QPushButton*>(QStringLiteral("ProgressCancel")) != nullptr;
            if (cancellable.empty() || cancellable.back() != hasCancel)
                cancellable.push_back(hasCancel);
        }
        if (cancellable.size() < 2) QTimer::singleShot(1, look);
    };
    QTimer::singleShot(0, look);
    Form1->RunSearch();
    std::u16string replaced = text;
    for (std::size_t at = 0; (at = replaced.find(u'a', at)) != std::u16string::npos; at += 3)
        replaced.replace(at, 1, u"xyz");
    EXPECT_EQ(Form1->Memo1->toPlainText().toStdU16String(), replaced);
    EXPECT_EQ(cancellable, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Form1->DocumentModified());
    ExpectAllReleased();
    Form1->Memo1->undo();
    EXPECT_EQ(Form1->Memo1->toPlainText().toStdU16String(), text);
    StatusBarProgress::SetDefaultShowAfterMs(StatusBarProgress::kShowAfterMs);
}

}  // namespace
}  // namespace quenra
