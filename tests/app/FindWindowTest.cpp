// The find window as a user drives it with real key events: Enter and line feed in its boxes per
// mode, the action button, the accent and the composer shared by both boxes, its own mode
// commands, the context menu of the search box, and its Windows 9x paste guard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "windows/AppState.h"
#include "windows/Forms.h"
#include "MainWindowFixture.h"
#include "windows/TForm1.h"
#include "TextShow.h"
#include "adapters/PlainTextEditControl.h"
#include "windows/Tsearchform.h"
#include "search/SearchRequest.h"

namespace quenra {
namespace {

using test::Show;

QString Q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

std::u16string Text(const QLineEdit* box) {
    return box->text().toStdU16String();
}

class FindWindowTest : public test::MainWindowFixture {
  protected:
    FindWindowTest() : MainWindowFixture(Questions::RealDialogs) {}
    void SetUp() override {
        MainWindowFixture::SetUp();
        Form1->show();
        Form1->find1->trigger();
        // The window's shortcuts (Escape, F3, its Alt keys) work in the active window only, and
        // where the window system activates windows on its own time the focus can come first.
        ASSERT_TRUE(QTest::qWaitFor([] {
            return QApplication::activeWindow() == searchform &&
                   QApplication::focusWidget() == searchform->Edit1;
        }));
    }

    void LoadMemo(std::u16string_view text, Position caret) {
        Memo().SetText(text);
        Memo().SetSelStart(caret);
        Form1->MarkDocumentSaved();
    }
    static void Enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }
    static void LineFeed(QWidget* box) {
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    }
};

// Enter in the search box searches, or in a replace mode moves on to the replacement box; Enter
// in the replacement box presses the action button for the mode box's item.  In every input mode
// the keyboard stays in the find window.
TEST_F(FindWindowTest, EnterInEitherBoxRunsTheActionAndKeepsTheKeyboard) {
    struct Row {
        int mode;
        QLineEdit* Tsearchform::*box;
        int request;
        std::u16string_view textAfter;
        QLineEdit* Tsearchform::*focusAfter;
    } rows[] = {
        {0, &Tsearchform::Edit1, Search, u"xx ab ab", &Tsearchform::Edit1},
        {1, &Tsearchform::Edit1, NoRequest, u"xx ab ab", &Tsearchform::Edit2},
        {1, &Tsearchform::Edit2, Replace, u"xx Q ab", &Tsearchform::Edit2},
        {2, &Tsearchform::Edit2, ReplaceAll, u"xx Q Q", &Tsearchform::Edit2},
        {2, &Tsearchform::Edit1, NoRequest, u"xx ab ab", &Tsearchform::Edit2},
    };
    for (QAction* inputMode :
         {searchform->nonIME1, searchform->KoreaRomaIME1, searchform->KoreaDirectIME1}) {
        inputMode->trigger();
        for (const Row& row : rows) {
            QLineEdit* box = searchform->*row.box;
            SCOPED_TRACE(inputMode->objectName().toStdString() + ", mode box item " +
                         std::to_string(row.mode) + ", Enter in " +
                         box->objectName().toStdString());
            LoadMemo(u"xx ab ab", 0);
            searchform->ComboBox1->setCurrentIndex(row.mode);
            searchform->Edit1->setText(QStringLiteral("ab"));
            searchform->Edit2->setText(QStringLiteral("Q"));
            box->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
            SearchRequest = NoRequest;
            Enter(box);
            EXPECT_EQ(SearchRequest, row.request);
            EXPECT_EQ(Show(Memo().Text()), Show(row.textAfter));
            EXPECT_TRUE(searchform->isEnabled());
            EXPECT_EQ(QApplication::activeWindow(), searchform);
            EXPECT_EQ(QApplication::focusWidget(), searchform->*row.focusAfter);
            EXPECT_EQ(Show(Text(searchform->Edit1)), "ab");
            EXPECT_EQ(Show(Text(searchform->Edit2)), "Q");
        }
    }
}

// The user's round: Enter, Enter again for the next match, "not found" said in the window itself
// once the matches run out, and the Enter after that starting again at the top.
TEST_F(FindWindowTest, EnterStepsThroughTheMatchesSaysNotFoundThenWrapsAround) {
    // Without "wrap around" the end of the text is said first.
    searchform->WrapBox->setChecked(false);
    searchform->nonIME1->trigger();
    LoadMemo(u"xx ab yy\nab zz", 0);
    QTest::keyClicks(searchform->Edit1, QStringLiteral("ab"));
    const auto selected = [] { return std::pair(Memo().SelStart(), Memo().SelLength()); };
    using Sel = std::pair<Position, Position>;

    Enter(searchform->Edit1);
    EXPECT_EQ(selected(), Sel(3, 2));
    EXPECT_EQ(Show(Memo().SelText()), "ab");
    EXPECT_FALSE(searchform->NotFoundLabel->isVisible());
    Enter(searchform->Edit1);
    EXPECT_EQ(selected(), Sel(10, 2)) << "the second Enter finds the second match";
    EXPECT_EQ(QApplication::focusWidget(), searchform->Edit1);

    Enter(searchform->Edit1);
    EXPECT_EQ(selected(), Sel(12, 0)) << "nothing further: the caret after the last match";
    EXPECT_TRUE(searchform->NotFoundLabel->isVisible());
    EXPECT_EQ(searchform->NotFoundLabel->text(), "not found");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no box to dismiss";
    EXPECT_EQ(QApplication::activeWindow(), searchform);

    Enter(searchform->Edit1);
    EXPECT_EQ(selected(), Sel(3, 2)) << "told once, the next search starts at the top";
    EXPECT_FALSE(searchform->NotFoundLabel->isVisible());

    // A text that is nowhere: "not found", then the wrap-around finds nothing either and leaves
    // the caret where it was.
    QTest::keyClicks(searchform->Edit1, QStringLiteral("q"));
    Enter(searchform->Edit1);
    EXPECT_TRUE(searchform->NotFoundLabel->isVisible());
    EXPECT_EQ(selected(), Sel(3, 0));
    Enter(searchform->Edit1);
    EXPECT_EQ(selected(), Sel(3, 0));
    // Another search text has not been looked for yet: the answer goes, and the search starts
    // at the caret again.
    QTest::keyClick(searchform->Edit1, Qt::Key_Backspace);
    EXPECT_FALSE(searchform->NotFoundLabel->isVisible());
    Enter(searchform->Edit1);
    EXPECT_EQ(selected(), Sel(10, 2));
}

// The window opens over the middle of the main window, where a match is shown: it moves off the
// match rather than hide it.
TEST_F(FindWindowTest, TheWindowMovesOffAMatchItWouldCover) {
    std::u16string text;
    for (int i = 0; i < 300; ++i) text += i == 200 ? u"the needle here\n" : u"line of text\n";
    LoadMemo(text, 0);
    const QPoint opened = searchform->pos();
    searchform->Edit1->setText(QStringLiteral("needle"));
    Enter(searchform->Edit1);
    ASSERT_EQ(Show(Memo().SelText()), "needle");
    QTextCursor first = Form1->Memo1->textCursor();
    first.setPosition(first.selectionStart());
    const QRect match = Form1->Memo1->cursorRect(first).united(Form1->Memo1->cursorRect());
    const QRect onScreen(Form1->Memo1->viewport()->mapToGlobal(match.topLeft()), match.size());
    EXPECT_NE(searchform->pos(), opened);
    EXPECT_FALSE(searchform->frameGeometry().intersects(onScreen));
    EXPECT_EQ(searchform->pos().x(), opened.x()) << "only up or down";
}

// F3 in the window is "FindNext/Replace" without leaving it; right after the window opened it
// searches rather than doing nothing.
TEST_F(FindWindowTest, F3InTheWindowFindsTheNextMatch) {
    searchform->WrapBox->setChecked(false);
    LoadMemo(u"ab ab ab", 1);
    searchform->Edit1->setText(QStringLiteral("ab"));
    ASSERT_EQ(SearchRequest, NoRequest);
    QTest::keyClick(searchform->Edit1, Qt::Key_F3);
    EXPECT_EQ(SearchRequest, Search);
    EXPECT_EQ(Memo().SelStart(), 3);
    EXPECT_EQ(Memo().SelLength(), 2);
    QTest::keyClick(searchform->Edit1, Qt::Key_F3);
    EXPECT_EQ(Memo().SelStart(), 6);
    EXPECT_EQ(QApplication::focusWidget(), searchform->Edit1);
    QTest::keyClick(searchform->Edit1, Qt::Key_F3);
    EXPECT_TRUE(searchform->NotFoundLabel->isVisible());
    EXPECT_TRUE(Text(searchform->Edit1) == u"ab") << "F3 types nothing";
    // The main window's command says "not found" in the find window too, and wraps after it.
    Form1->NextFind1->trigger();
    EXPECT_EQ(Memo().SelStart(), 0);
    EXPECT_EQ(Memo().SelLength(), 2);
    EXPECT_FALSE(searchform->NotFoundLabel->isVisible());
}

TEST_F(FindWindowTest, EscapeClosesTheWindowAndHandsTheKeyboardBack) {
    for (QLineEdit* box : {searchform->Edit1, searchform->Edit2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        Form1->find1->trigger();
        searchform->ComboBox1->setCurrentIndex(1);
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor(
            [box] { return QApplication::activeWindow() == searchform && box->hasFocus(); }));
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(searchform->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->Memo1; }));
    }
}

TEST_F(FindWindowTest, EnterThatSearchedStillReachesTheBoxsInputMethod) {
    LoadMemo(u"xx ab", 0);
    searchform->Edit1->setText(QStringLiteral("ab"));
    searchform->KeyState().accentPending = true;
    Enter(searchform->Edit1);
    EXPECT_EQ(Memo().SelStart(), 3) << "the search read the text before the accent went in";
    EXPECT_EQ(Show(Text(searchform->Edit1)), "ab\\u0301");
    EXPECT_FALSE(searchform->KeyState().accentPending);
    EXPECT_FALSE(Form1->Router().AccentPending()) << "the main window's accent is another flag";
}

TEST_F(FindWindowTest, LineFeedInTheReplacementBoxReplacesOnceWhateverTheMode) {
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE("mode box item " + std::to_string(mode));
        LoadMemo(u"ab ab", 0);
        searchform->ComboBox1->setCurrentIndex(mode);
        searchform->Edit1->setText(QStringLiteral("ab"));
        searchform->Edit2->setText(QStringLiteral("Q"));
        LineFeed(searchform->Edit2);
        EXPECT_EQ(SearchRequest, Replace);
        EXPECT_EQ(Show(Memo().Text()), "Q ab");
        EXPECT_EQ(Memo().SelStart(), 1);
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_TRUE(searchform->isEnabled());
        EXPECT_EQ(Show(Text(searchform->Edit2)), "Q");
    }
}

TEST_F(FindWindowTest, TheActionButtonSetsTheRequestFromTheModeBox) {
    struct Row {
        int mode;
        int request;
        std::u16string_view textAfter;
    } rows[] = {
        {0, Search, u"abXab"},
        {1, Replace, u"QXab"},
        {2, ReplaceAll, u"QXQ"},
        {3, ReplaceSelectedArea, u"abXQ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("mode box item " + std::to_string(row.mode));
        LoadMemo(u"abXab", 0);
        Memo().SetSelStart(3);
        Memo().SetSelLength(2);
        if (row.mode == 1) Memo().SetSelStart(0);
        searchform->ComboBox1->setCurrentIndex(row.mode);
        searchform->Edit1->setText(QStringLiteral("ab"));
        searchform->Edit2->setText(QStringLiteral("Q"));
        SearchRequest = NoRequest;
        QTest::mouseClick(searchform->Button1, Qt::LeftButton);
        EXPECT_EQ(SearchRequest, row.request);
        EXPECT_EQ(Show(Memo().Text()), Show(row.textAfter));
        EXPECT_TRUE(searchform->isEnabled());
    }
    // Switching the mode box alone leaves the request.
    searchform->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(SearchRequest, ReplaceSelectedArea);
    EXPECT_EQ(searchform->Button1->text(), "Find");
}

TEST_F(FindWindowTest, BothBoxesShareOneAccentAndOneDecideFlag) {
    searchform->KoreaRomaIME1->trigger();
    searchform->ComboBox1->setCurrentIndex(1);
    // Ctrl+; in the search box arms the accent that the replacement box then types.
    QTest::keyClick(searchform->Edit1, Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_TRUE(searchform->KeyState().accentPending);
    EXPECT_FALSE(Form1->Router().AccentPending());
    QTest::keyClicks(searchform->Edit2, QStringLiteral("a"));
    EXPECT_EQ(Show(Text(searchform->Edit2)), "\\u0301");
    EXPECT_TRUE(Text(searchform->Edit1).empty());

    // A deciding space in one box makes the next ring key in the other start fresh.
    QTest::keyClicks(searchform->Edit1, QStringLiteral("kaa"));
    EXPECT_EQ(Show(Text(searchform->Edit1)), "\\u0E04\\u0E31");
    QTest::keyClick(searchform->Edit1, Qt::Key_Space);
    EXPECT_TRUE(searchform->KeyState().decidePending);
    QTest::keyClicks(searchform->Edit2, QStringLiteral("k"));
    EXPECT_EQ(Show(Text(searchform->Edit2)), "\\u0301\\u0E04");

    // Direct input follows the main window's layout item.
    searchform->KoreaDirectIME1->trigger();
    searchform->Edit1->clear();
    QTest::keyClicks(searchform->Edit1, QStringLiteral("d["));
    EXPECT_EQ(Show(Text(searchform->Edit1)), "\\u0E01\\u0E25");
    Form1->JapaneseOSJapaneseIME1->trigger();  // US layout
    QTest::keyClicks(searchform->Edit1, QStringLiteral("["));
    EXPECT_EQ(Show(Text(searchform->Edit1)), "\\u0E01\\u0E25\\u0E1A");
}

// As on the main surface: an Alt or Ctrl+Alt combination that reaches a box types nothing in
// any mode, and Ctrl+Alt+; only arms the boxes' accent.
TEST_F(FindWindowTest, AltCombinationsThatAreNoCommandTypeNothingInEitherBox) {
    searchform->ComboBox1->setCurrentIndex(1);  // a mode that uses the replacement box
    struct Row {
        QAction* Tsearchform::*mode;
        const char* afterK;
    } rows[] = {
        {&Tsearchform::nonIME1, "k"},
        {&Tsearchform::KoreaRomaIME1, "\\u0E04"},
        {&Tsearchform::KoreaDirectIME1, "\\u0E32"},
    };
    for (const Row& row : rows) {
        (searchform->*row.mode)->trigger();
        for (QLineEdit* box : {searchform->Edit1, searchform->Edit2}) {
            SCOPED_TRACE((searchform->*row.mode)->objectName().toStdString() + " in " +
                         box->objectName().toStdString());
            box->clear();
            QTest::keyClicks(box, QStringLiteral("k"));
            QTest::keyClick(box, Qt::Key_P, Qt::AltModifier);
            test::CtrlAltClick(box, Qt::Key_Q);
            test::CtrlAltClick(box, Qt::Key_Semicolon);
            EXPECT_EQ(Show(Text(box)), row.afterK);
            EXPECT_TRUE(searchform->KeyState().accentPending);
            QTest::keyClicks(box, QStringLiteral("a"));
            EXPECT_EQ(Show(Text(box)), std::string(row.afterK) + "\\u0301");
        }
    }
    EXPECT_TRUE(Memo().IsEmpty());
    EXPECT_FALSE(Form1->Router().AccentPending());
}

TEST_F(FindWindowTest, ModeCommandsSwitchTheSharedModeAndOnlyTheyWriteLabel2) {
    struct Row {
        QAction* Tsearchform::*command;
        int mode;
        const char* name;
        const char* letter;
    } rows[] = {
        {&Tsearchform::KoreaDirectIME1, DirectIME, "ThaiDirectIME", "H"},
        {&Tsearchform::nonIME1, nonIME, "nonIME", ""},
        {&Tsearchform::KoreaRomaIME1, RomaIME, "ThaiRomaIME", "R"},
        {&Tsearchform::MenuItem2, DirectIME, "ThaiDirectIME", "H"},
        {&Tsearchform::MenuItem3, nonIME, "nonIME", ""},
        {&Tsearchform::MenuItem1, RomaIME, "ThaiRomaIME", "R"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        (searchform->*row.command)->trigger();
        EXPECT_EQ(Form1->Router().InputMode(), row.mode);
        EXPECT_EQ(searchform->Label2->text(), row.name);
        EXPECT_EQ(Form1->StatusPanel(0)->text(), row.letter);
    }
}

// Label2 names the mode the boxes type in, wherever it was switched: the main window's menu bar,
// its IME menu and its context menu.
TEST_F(FindWindowTest, Label2FollowsAModeSwitchedInTheMainWindow) {
    struct Row {
        QAction* TForm1::*command;
        const char* name;
    } rows[] = {
        {&TForm1::nonIME1, "nonIME"},
        {&TForm1::KoreaDirectIME1, "ThaiDirectIME"},
        {&TForm1::KoreanRomanizedinput1, "ThaiRomaIME"},
        {&TForm1::dontuseIME1, "nonIME"},
        {&TForm1::MenuItem8, "ThaiDirectIME"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        (Form1->*row.command)->trigger();
        EXPECT_EQ(searchform->Label2->text(), row.name);
    }
}

// The window's mode items carry the main window's access keys: Alt+T, Alt+H and Alt+N in either
// box switch the mode and never type their letter.
TEST_F(FindWindowTest, AltTHNInEitherBoxSwitchTheModeWithoutTyping) {
    searchform->ComboBox1->setCurrentIndex(1);  // the replacement box takes keys too
    struct Row {
        Qt::Key key;
        int mode;
        const char* name;
    } rows[] = {
        {Qt::Key_N, nonIME, "nonIME"},
        {Qt::Key_H, DirectIME, "ThaiDirectIME"},
        {Qt::Key_T, RomaIME, "ThaiRomaIME"},
    };
    for (QLineEdit* box : {searchform->Edit1, searchform->Edit2}) {
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " in " + box->objectName().toStdString());
            QTest::keyClick(box, row.key, Qt::AltModifier);
            EXPECT_EQ(Form1->Router().InputMode(), row.mode);
            EXPECT_EQ(searchform->Label2->text(), row.name);
            EXPECT_TRUE(box->text().isEmpty());
        }
    }
    EXPECT_TRUE(Memo().IsEmpty());
}

TEST_F(FindWindowTest, ContextMenuOfTheSearchBoxWorksOnItAlone) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    QLineEdit* box = searchform->Edit1;
    searchform->Edit2->setText(QStringLiteral("keep"));
    box->setText(Q(u"\u0E01\u0E02\u0E03"));
    box->setSelection(1, 1);
    searchform->Copy1->trigger();
    EXPECT_EQ(Show(clipboard.text().toStdU16String()), "\\u0E02");
    searchform->Cut1->trigger();
    EXPECT_EQ(Show(Text(box)), "\\u0E01\\u0E03");
    EXPECT_EQ(box->cursorPosition(), 1);
    EXPECT_FALSE(box->hasSelectedText());

    // Paste: CR units left out, the selection replaced, the caret after the text.
    clipboard.setText(Q(u"x\r\ny"));
    box->setSelection(0, 1);
    searchform->Past1->trigger();
    EXPECT_EQ(Show(Text(box)), "x\\u000Ay\\u0E03");
    EXPECT_EQ(box->cursorPosition(), 3);
    EXPECT_FALSE(box->hasSelectedText());

    searchform->SelectAll1->trigger();
    EXPECT_EQ(box->selectedText(), box->text());
    searchform->Clear1->trigger();
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(searchform->Edit2->text(), "keep");
    EXPECT_FALSE(Form1->DocumentModified());

    // The menu is the search box's own; the replacement box has none of the program's.
    EXPECT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_NE(searchform->Edit2->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The guard is built for systems of the Windows 9x family only; the flag is forced here.
TEST_F(FindWindowTest, Win9xCtrlVInTheSearchBoxPastesOnceThenKeepsItReadOnlyForATick) {
    IsWin9x = true;
    QGuiApplication::clipboard()->setText(Q(u"\u0E01\r\n"));
    QTest::keyClick(searchform->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Show(Text(searchform->Edit1)), "\\u0E01\\u000A") << "pasted once";
    EXPECT_TRUE(searchform->Edit1->isReadOnly());
    EXPECT_TRUE(searchform->TimerEdit->isActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return !searchform->Edit1->isReadOnly(); }, 2000));
    EXPECT_FALSE(searchform->TimerEdit->isActive());

    // In the replacement box Ctrl+V is left to the box itself.
    searchform->ComboBox1->setCurrentIndex(1);
    searchform->Edit2->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([] { return searchform->Edit2->hasFocus(); }));
    QTest::keyClick(searchform->Edit2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(searchform->Edit2->isReadOnly());
    EXPECT_FALSE(searchform->TimerEdit->isActive());
    EXPECT_FALSE(searchform->Edit2->text().isEmpty()) << "the box's own paste";
}

}  // namespace
}  // namespace quenra
