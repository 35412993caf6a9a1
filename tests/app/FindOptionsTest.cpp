// The find window's additions as a user drives them: find previous and the wrap-around with its
// note, the options and their preferences, regular expressions through Qt with a bad pattern's
// message, the counts, the marks of the matches in view, Ctrl+F and Ctrl+H, the history, the
// boxes that fit their font, and the window kept above the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include "MainWindowFixture.h"
#include "adapters/PlainTextEditControl.h"
#include "adapters/RegexPatterns.h"
#include "widgets/MemoEdit.h"
#include "settings/Preferences.h"
#include "windows/AppState.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "windows/Tsearchform.h"

namespace quenra {
namespace {

// The length is passed along because a string_view need not end in a NUL, which fromUtf16 would
// otherwise search for.
QString Q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// Each test starts with the main window shown and the find window open, active and with the caret
// in its search box. The tests work on the global Form1 and searchform, so a test that closes the
// find window has to open it again before typing into it.
class FindOptionsTest : public test::MainWindowFixture {
  protected:
    // The base SetUp comes first, as Form1 is used right after it. Activation and focus arrive
    // through the event loop, hence the wait; if it times out, the fatal failure keeps the test
    // body from running.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Form1->show();
        Form1->find1->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] {
            return QApplication::activeWindow() == searchform &&
                   QApplication::focusWidget() == searchform->Edit1;
        }));
    }
    // The caret is set after the text, because the position refers to the new text. Searches start
    // from there, so the caret decides which match comes first.
    static void Load(std::u16string_view text, Position caret) {
        Memo().SetText(text);
        Memo().SetSelStart(caret);
    }
    // Ctrl+F and Ctrl+H are shortcuts of the main window and need it to be the active window,
    // which it is not while the find window has been in front.
    static void ActivateMain() {
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    }
    // Positions count a line break as two (CR LF), although toPlainText() shows a single \n. In
    // "ab AB\nab" the last match is therefore at 7, not 6.
    static std::pair<Position, Position> Selected() {
        return {Memo().SelStart(), Memo().SelLength()};
    }
    // Return in the search box runs a forward search. It goes on from just past the start of the
    // selection: with the caret at 0, a match at 0 is passed over and is reached again only by
    // wrapping.
    static void Find(const QString& text) {
        searchform->Edit1->setText(text);
        QTest::keyClick(searchform->Edit1, Qt::Key_Return);
    }
};

using Sel = std::pair<Position, Position>;

// The marks of the matches the main window's text shows.
const QList<QTextEdit::ExtraSelection>& FoundMarks() {
    // The cast is unchecked, so Memo1 has to be a MemoEdit. A caller that compares the marks
    // before and after a scroll must copy the list.
    return static_cast<const MemoEdit*>(Form1->Memo1)->Marks(MemoEdit::MarkLayer::Found);
}

TEST_F(FindOptionsTest, ShiftF3WalksBackAndBothEndsWrapWithANote) {
    // The matches are at 0, 6 and 12, and the caret is at the end, 14, so the first step back
    // finds the one at 12.
    Load(u"ab xx ab yy ab", 14);
    searchform->Edit1->setText(QStringLiteral("ab"));
    std::vector<Sel> back;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(searchform->Edit1, Qt::Key_F3, Qt::ShiftModifier);
        back.push_back(Selected());
    }
    EXPECT_EQ(back, (std::vector<Sel>{{12, 2}, {6, 2}, {0, 2}}));
    EXPECT_EQ(searchform->MessageLabel->text(), "1 of 3");
    // Before the first match: round to the last, and said so.
    searchform->PreviousButton->click();
    EXPECT_EQ(Selected(), Sel(12, 2));
    EXPECT_TRUE(searchform->MessageLabel->isVisible());
    // Only the start is compared, since the label may carry a count after the note; the status bar
    // has the bare note.
    EXPECT_TRUE(searchform->MessageLabel->text().startsWith("search wrapped to the top"));
    EXPECT_EQ(Form1->StatusNoteText(), "search wrapped to the top");
    // Forward from the last match: round to the first.
    QTest::keyClick(searchform->Edit1, Qt::Key_F3);
    EXPECT_EQ(Selected(), Sel(0, 2));
    EXPECT_TRUE(searchform->MessageLabel->text().startsWith("search wrapped to the top"));
    EXPECT_FALSE(searchform->NotFoundLabel->isVisible()) << "a wrap is no \"not found\"";
    // The main window's commands go both ways too.
    Form1->FindPrevious1->trigger();
    // The selection was on the match at 0, so this step back wraps once more to 12.
    EXPECT_EQ(Selected(), Sel(12, 2));
    EXPECT_EQ(Form1->FindPrevious1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
}

TEST_F(FindOptionsTest, CountsTheMatchesAndWhatReplaceAllReplaced) {
    Load(u"ab AB\nab", 0);
    Find(QStringLiteral("ab"));
    EXPECT_EQ(Selected(), Sel(3, 2)) << "case folded by default";
    // The search began past the match at 0 and took "AB" at 3, the second of the three.
    EXPECT_EQ(searchform->MessageLabel->text(), "2 of 3");
    searchform->ComboBox1->setCurrentIndex(2);
    searchform->Edit2->setText(QStringLiteral("x"));
    searchform->Button1->click();
    EXPECT_EQ(Form1->Memo1->toPlainText(), "x x\nx");
    EXPECT_EQ(searchform->MessageLabel->text(), "3 replaced");
    EXPECT_TRUE(searchform->MessageLabel->isVisible());
    Form1->Memo1->undo();
    EXPECT_EQ(Form1->Memo1->toPlainText(), "ab AB\nab") << "one undo step";
    // Replace Selected area says its count as well.
    Memo().SetSelStart(0);
    // The length is set after the start, because SetSelStart leaves an empty selection. Positions
    // 0 to 5 cover "ab AB", so two matches are replaced and the "ab" on the second line stays.
    Memo().SetSelLength(5);
    searchform->ComboBox1->setCurrentIndex(3);
    searchform->Button1->click();
    EXPECT_EQ(Form1->Memo1->toPlainText(), "x x\nab");
    EXPECT_EQ(searchform->MessageLabel->text(), "2 replaced");
}

TEST_F(FindOptionsTest, LookAlikeThaiIsFoundAndCanBeTurnedOff) {
    // Neither word has the code points of the search text, 0E19 0E49 0E33. The first, at 1, has
    // 0E33 split into 0E4D 0E32 and so is four long; the second, at 6, has the tone mark after the
    // vowel.
    Load(u"x\u0E19\u0E49\u0E4D\u0E32 \u0E19\u0E33\u0E49", 0);
    Find(Q(u"\u0E19\u0E49\u0E33"));
    EXPECT_EQ(Selected(), Sel(1, 4));
    QTest::keyClick(searchform->Edit1, Qt::Key_F3);
    EXPECT_EQ(Selected(), Sel(6, 3));
    searchform->LookAlikeBox->setChecked(false);
    Memo().SetSelStart(0);
    Find(Q(u"\u0E19\u0E49\u0E33"));
    EXPECT_TRUE(searchform->NotFoundLabel->isVisible());
}

TEST_F(FindOptionsTest, RegularExpressionsAndABadPatternsMessage) {
    searchform->RegexBox->setChecked(true);
    Load(u"a1 b22\nc333 \u0E01\u0E02", 0);
    // The lone digit of "a1" is too short for {2,}, so "22" at 4 is the first match.
    Find(QStringLiteral("\\d{2,}"));
    EXPECT_EQ(Selected(), Sel(4, 2));
    Find(QStringLiteral("\\d$\\R^c"));
    // The match starts inside the previous selection (4, 2), at its second digit. Its length is 4:
    // the digit, CR, LF and "c".
    EXPECT_EQ(Selected(), Sel(5, 4)) << "across a line break (CR LF)";
    Find(QStringLiteral("\\p{Thai}+"));
    EXPECT_EQ(Selected(), Sel(13, 2));
    // Whole words: "a1", "b22" and "c333" are words of their own, their digits none.
    searchform->WholeWordBox->setChecked(true);
    Memo().SetSelStart(0);
    // "b22" begins and ends at a word edge, so it passes; for \d+ below, each run of digits has a
    // letter right before it.
    Find(QStringLiteral("b\\d+"));
    EXPECT_EQ(Selected(), Sel(3, 3));
    Memo().SetSelStart(0);
    Find(QStringLiteral("\\d+"));
    EXPECT_TRUE(searchform->NotFoundLabel->isVisible());

    Memo().SetSelStart(2);
    // The group is never closed, so the pattern can't compile. The caret is put at 2 beforehand to
    // show that a failed search leaves it there.
    Find(QStringLiteral("(ab"));
    EXPECT_EQ(Selected(), Sel(2, 0)) << "nothing selected, nothing moved";
    EXPECT_TRUE(searchform->MessageLabel->isVisible());
    EXPECT_TRUE(searchform->MessageLabel->text().startsWith("bad regular expression"))
        << searchform->MessageLabel->text().toStdString();
    EXPECT_TRUE(searchform->isEnabled());
    EXPECT_TRUE(Form1->Memo1->isVisible());
}

TEST_F(FindOptionsTest, OptionsAndHistoryAreKeptInThePreferences) {
    searchform->MatchCaseBox->setChecked(true);
    searchform->LookAlikeBox->setChecked(false);
    Load(u"one two", 0);
    Find(QStringLiteral("one"));
    // This text isn't in the memo, yet it enters the history: a search is recorded whether or not
    // it finds something.
    Find(QStringLiteral("two\nlines"));
    QFile file(Path("preferences.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Preferences prefs = Preferences::Parse(file.readAll().toStdString());
    EXPECT_EQ(prefs.Get("search.matchCase"), "1");
    EXPECT_EQ(prefs.Get("search.lookAlike"), "0");
    // Entry 1 is the newest search. Its line break is stored as a backslash and "n", so that the
    // entry stays on one line of the file; LoadOptions turns it back.
    EXPECT_EQ(prefs.Get("search.history.1"), "two\\nlines");

    Tsearchform again;
    EXPECT_FALSE(again.MatchCaseBox->isChecked()) << "off by default";
    EXPECT_TRUE(again.LookAlikeBox->isChecked()) << "on by default";
    again.LoadOptions(prefs);
    EXPECT_TRUE(again.MatchCaseBox->isChecked());
    EXPECT_FALSE(again.LookAlikeBox->isChecked());
    EXPECT_EQ(again.History(), (std::vector<QString>{"two\nlines", "one"}));

    // Up and Down walk the history in the search box.
    searchform->Edit1->clear();
    // From an empty box the first Up gives the newest entry, each further Up an older one, and
    // Down returns towards the newest.
    QTest::keyClick(searchform->Edit1, Qt::Key_Up);
    EXPECT_EQ(searchform->Edit1->text(), "two\nlines");
    QTest::keyClick(searchform->Edit1, Qt::Key_Up);
    EXPECT_EQ(searchform->Edit1->text(), "one");
    QTest::keyClick(searchform->Edit1, Qt::Key_Down);
    EXPECT_EQ(searchform->Edit1->text(), "two\nlines");
}

TEST_F(FindOptionsTest, HistoryKeepsTheLastTenSearches) {
    Load(u"x", 0);
    for (int i = 0; i < 12; ++i) Find(QString::number(i));
    // After 0 to 11 the list holds 11 down to 2. Searching 3 again moves it to the front instead
    // of adding a second copy, so nothing drops out and 2 is still last.
    Find(QStringLiteral("3"));
    const std::vector<QString>& history = searchform->History();
    ASSERT_EQ(history.size(), std::size_t(Tsearchform::kHistoryLength));
    EXPECT_EQ(history.front(), "3") << "a search again goes to the top, once";
    EXPECT_EQ(history[1], "11");
    EXPECT_EQ(history.back(), "2");
}

TEST_F(FindOptionsTest, CtrlFTakesAOneLineSelectionAndCtrlHOpensTheReplacementBox) {
    searchform->close();
    Load(u"hello world\nnext", 0);
    Memo().SetSelStart(6);
    Memo().SetSelLength(5);
    ActivateMain();
    QTest::keyClick(Form1->Memo1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == searchform->Edit1; }));
    EXPECT_EQ(searchform->Edit1->text(), "world");
    EXPECT_EQ(searchform->Edit1->selectedText(), "world") << "typing replaces it";
    // A selection over lines is no search text.
    searchform->close();
    Memo().SetSelStart(6);
    // Nine positions from 6 are "world", CR LF and "ne", so the selection crosses the break and
    // the box keeps its earlier text.
    Memo().SetSelLength(9);
    ActivateMain();
    QTest::keyClick(Form1->Memo1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return searchform->isVisible(); }));
    EXPECT_EQ(searchform->Edit1->text(), "world");

    searchform->nonIME1->trigger();
    searchform->close();
    ActivateMain();
    QTest::keyClick(Form1->Memo1, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == searchform->Edit2; }));
    // Ctrl+H also picks entry 1 of the action list, and the replacement box must be enabled to
    // take the keys typed next.
    EXPECT_EQ(searchform->ComboBox1->currentIndex(), 1);
    EXPECT_TRUE(searchform->Edit2->isEnabled());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    EXPECT_EQ(searchform->Edit2->text(), "xy");
    EXPECT_EQ(searchform->Edit1->text(), "world");
}

TEST_F(FindOptionsTest, MarksEveryMatchInViewOnly) {
    std::u16string text;
    for (int i = 0; i < 2000; ++i) text += u"ab cd ab\n";
    Load(text, 0);
    Find(QStringLiteral("ab"));
    // A copy, as it is compared with the marks found after the scroll.
    const QList<QTextEdit::ExtraSelection> marks = FoundMarks();
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_LT(marks.size(), 2 * 2000) << "not the whole document";
    for (const QTextEdit::ExtraSelection& mark : marks) EXPECT_EQ(mark.cursor.selectedText(), "ab");
    // The marks follow the view.
    Form1->Memo1->verticalScrollBar()->setValue(1500);
    const QList<QTextEdit::ExtraSelection> later = FoundMarks();
    ASSERT_FALSE(later.isEmpty());
    EXPECT_GT(later.front().cursor.position(), marks.back().cursor.position());
    searchform->close();
    EXPECT_TRUE(FoundMarks().isEmpty()) << "they go with the window";
}

TEST_F(FindOptionsTest, TheBoxesFitALargeFontAndTheWindowStaysAbove) {
    QFont large(QStringLiteral("Tahoma"));
    large.setPixelSize(40);
    searchform->FormCreate(large, 0);
    const QFontMetrics metrics(large);
    // Thai vowels and tone marks stack above and below the consonants and can reach beyond the
    // font's nominal height, so the box must fit the larger of the two.
    const int cluster = metrics.boundingRect(Q(u"\u0E1B\u0E34\u0E4B\u0E0E\u0E39")).height();
    for (QLineEdit* box : {searchform->Edit1, searchform->Edit2})
        EXPECT_GE(box->height(), std::max(cluster, metrics.height()) + 6);
    // QRect::bottom() is y + height - 1: a box at y 10 that is 50 high has its bottom at 59.
    EXPECT_GE(searchform->Edit2->y(), searchform->Edit1->geometry().bottom());
    EXPECT_GE(searchform->Button1->y(), searchform->Edit2->geometry().bottom());
    for (QWidget* control : searchform->findChildren<QWidget*>()) {
        // Child windows are placed on the screen and hidden controls take no room, so neither is
        // checked. The geometry of the others is in their parent's coordinates, hence the
        // comparison with the parent's rect.
        if (control->isWindow() || !control->isVisibleTo(searchform)) continue;
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << control->objectName().toStdString();
    }
    // No control lies over another (the report shown, "not found" not: they take turns).
    searchform->MessageLabel->setText(QStringLiteral("search wrapped to the top, 10 of 12"));
    searchform->MessageLabel->show();
    const QList<QWidget*> controls =
        searchform->Edit1->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : controls) {
        for (QWidget* b : controls) {
            // Comparing the pointers takes each pair once and leaves out a control paired with
            // itself.
            if (a >= b || !a->isVisibleTo(searchform) || !b->isVisibleTo(searchform)) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " over " << b->objectName().toStdString();
        }
    }
    // A tool window, the main window's transient.
    EXPECT_EQ(searchform->windowType(), Qt::Tool);
    // A widget has a window handle only once its native window exists, which showing it in SetUp
    // has brought about.
    ASSERT_NE(searchform->windowHandle(), nullptr);
    EXPECT_EQ(searchform->windowHandle()->transientParent(), Form1->windowHandle());
}

}  // namespace
}  // namespace quenra
