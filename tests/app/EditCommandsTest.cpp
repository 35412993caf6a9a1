// The main window's context-menu commands on the real widgets and the real system clipboard:
// cut, copy, paste (Unicode, CR units left out, caret after the text), clear after the question,
// select all, the Windows 9x paste guard, and the three selection-to-HTML commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "windows/AppState.h"
#include "desktop/Dialogs.h"
#include "windows/TForm1.h"
#include "TextShow.h"
#include "adapters/PlainTextEditControl.h"

namespace quenra {
namespace {

using test::Show;

// The view's own length is passed, so a NUL inside it would be kept. A plain literal turned into a
// view ends at its first NUL, though, which is why the row that needs one joins two pieces around
// QChar(0).
QString Q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// The clipboard belongs to the whole process and outlives each form, so a test that depends on its
// content puts that content there first.
QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

// Answers "Clear OK?" and records the question.
class ClearAnswer final : public DialogProvider {
  public:
    // Gives the same answer to every yes/no question. It is registered by pointer, so it has to be
    // unregistered before it goes out of scope.
    explicit ClearAnswer(int answer) : answer_(answer) {}
    int AskYesNo(const std::string& message, const std::string& title) override {
        asked.push_back(message + "|" + title);
        return answer_;
    }
    std::vector<std::string> asked;

  private:
    int answer_;
};

// Each test gets a new form on freshly reset global state. The form is destroyed with the fixture,
// after TearDown has already dropped the dialog provider.
class EditCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        form = std::make_unique<TForm1>();
        form->FormCreate();
    }
    void TearDown() override { SetDialogProvider(nullptr); }

    PlainTextEditControl& Memo() { return form->Memo(); }
    // The selection start is set before the length, which counts from it. Marking the document
    // saved comes last: loading is itself a change, and a later DocumentModified() must speak only
    // for the command under test.
    void Load(std::u16string_view text, Position selStart, Position selLength) {
        Memo().SetText(text);
        Memo().SetSelStart(selStart);
        Memo().SetSelLength(selLength);
        form->MarkDocumentSaved();
    }
    // Shown, active, with the focus in Memo1, as for typed shortcuts.
    void FocusMemo1() {
        form->show();
        form->activateWindow();
        // Activation can arrive later through the event loop, so this waits for the focus instead
        // of assuming it. Keys sent earlier could miss the widget's shortcuts.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == form->Memo1; }));
    }
    std::unique_ptr<TForm1> form;
};

// The same text is loaded for every row, and the command is triggered through its QAction, as the
// menu does it.
TEST_F(EditCommandsTest, CopyAndCutPutTheSelectionOnTheClipboardAsLines) {
    // In "\u0E01\u0E02\u0E03" CR LF "\u0E04\u0E05"; the clipboard holds the platform's lines.
    struct Row {
        const char* name;
        // A pointer to member, because the table names the action while the form is reached only
        // when the row runs.
        QAction* TForm1::*command;
        // Positions count a line break as two units, CR and LF, although the text is loaded with a
        // bare LF. Start 1 and length 5 therefore cover U+0E02, U+0E03, CR, LF and U+0E04.
        Position selStart, selLength;
        std::u16string_view clipboard;
        std::u16string_view textAfter;  // read form
        Position selStartAfter, selLengthAfter;
        bool modified;
    } rows[] = {
        {"copy Thai across a line break", &TForm1::MenuItem2, 1, 5, u"\u0E02\u0E03\n\u0E04",
         u"\u0E01\u0E02\u0E03\r\n\u0E04\u0E05", 1, 5, false},
        {"copy with nothing selected empties the clipboard", &TForm1::MenuItem2, 2, 0, u"",
         u"\u0E01\u0E02\u0E03\r\n\u0E04\u0E05", 2, 0, false},
        {"cut leaves the caret where the selection began", &TForm1::MenuItem1, 1, 5,
         u"\u0E02\u0E03\n\u0E04", u"\u0E01\u0E05", 1, 0, true},
        {"cut with nothing selected changes nothing", &TForm1::MenuItem1, 2, 0, u"",
         u"\u0E01\u0E02\u0E03\r\n\u0E04\u0E05", 2, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A known content beforehand tells a command that empties the clipboard from one that
        // leaves it alone.
        Clipboard().setText(QStringLiteral("before"));
        Load(u"\u0E01\u0E02\u0E03\n\u0E04\u0E05", row.selStart, row.selLength);
        (form.get()->*row.command)->trigger();
        EXPECT_EQ(Show(Clipboard().text().toStdU16String()), Show(row.clipboard));
        EXPECT_EQ(Show(Memo().Text()), Show(row.textAfter));
        EXPECT_EQ(Memo().SelStart(), row.selStartAfter);
        EXPECT_EQ(Memo().SelLength(), row.selLengthAfter);
        EXPECT_EQ(form->DocumentModified(), row.modified);
    }
}

TEST_F(EditCommandsTest, PasteInsertsClipboardTextWithoutCrAndPutsTheCaretAfterIt) {
    struct Row {
        const char* name;
        // A QString and not a view, since one row carries a NUL in the middle and another is an
        // empty string.
        QString clipboard;
        Position selStart, selLength;  // in "ab\ncd"
        std::u16string_view textAfter;
        // Counted in the read form as well: "x CR LF y CR LF" pasted at 0 puts the caret at 6, and
        // "xy" pasted at 4, just past "ab CR LF", also ends at 6.
        Position caretAfter;
        bool modified;
    } rows[] = {
        {"Thai text at the caret", Q(u"\u0E2A\u0E27\u0E31\u0E2A"), 1, 0,
         u"a\u0E2A\u0E27\u0E31\u0E2Ab\r\ncd", 5, true},
        {"CR LF lines become lines", Q(u"x\r\ny\r\n"), 0, 0, u"x\r\ny\r\nab\r\ncd", 6, true},
        {"a lone CR disappears", Q(u"x\ry"), 4, 0, u"ab\r\nxycd", 6, true},
        {"the text replaces the selection", Q(u"Z"), 1, 4, u"aZd", 2, true},
        {"the text ends at its first NUL", Q(u"pq") + QChar(0) + Q(u"rs"), 0, 0, u"pqab\r\ncd", 2,
         true},
        {"an empty text keeps the selection", QString(), 1, 4, u"ab\r\ncd", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clipboard().setText(row.clipboard);
        Load(u"ab\ncd", row.selStart, row.selLength);
        form->MenuItem3->trigger();
        EXPECT_EQ(Show(Memo().Text()), Show(row.textAfter));
        EXPECT_EQ(Memo().SelStart(), row.caretAfter);
        // A paste that inserts something leaves a bare caret; one that inserts nothing must leave
        // the old selection standing, here 4 units from position 1.
        EXPECT_EQ(Memo().SelLength(), row.modified ? 0 : row.selLength);
        EXPECT_EQ(form->DocumentModified(), row.modified);
    }
    // A clipboard that holds no text at all.
    Clipboard().clear();
    Load(u"ab", 1, 0);
    form->MenuItem3->trigger();
    EXPECT_EQ(Show(Memo().Text()), "ab");
    EXPECT_FALSE(form->DocumentModified());
}

TEST_F(EditCommandsTest, CopyThenPasteGivesBackTheSameLines) {
    const std::u16string_view text = u"\u0E01\u0E32\u0E23\n\n\u0E17\u0E14\u0E2A\u0E2D\u0E1A\n";
    Load(text, 0, 0);
    form->MenuItem5->trigger();  // Select All
    form->MenuItem2->trigger();
    // Read back through Text(), so both sides of the later comparison have the same line break
    // form.
    const std::u16string before = Memo().Text();
    // Emptied, so that whatever appears next can only have come from the clipboard.
    Load(u"", 0, 0);
    form->MenuItem3->trigger();
    EXPECT_EQ(Show(Memo().Text()), Show(before));
    // Three breaks make four blocks, the last one empty; a break lost or doubled on the way would
    // change the count.
    EXPECT_EQ(form->Memo1->document()->blockCount(), 4);
}

TEST_F(EditCommandsTest, ClearAsksFirstAndCanBeUndone) {
    // Yes has to come last: the undo after the loop acts on the text which that round cleared.
    for (const int answer : {kButtonNo, kButtonYes}) {
        SCOPED_TRACE(answer == kButtonYes ? "Yes" : "No");
        ClearAnswer dialogs(answer);
        SetDialogProvider(&dialogs);
        // Only part of the text is selected, yet a Yes is expected to remove all of it.
        Load(u"ab\ncd", 1, 2);
        form->MenuItem4->trigger();
        EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Clear OK?|confirm"});
        EXPECT_EQ(Show(Memo().Text()), answer == kButtonYes ? "" : "ab\\u000D\\u000Acd");
        EXPECT_EQ(form->DocumentModified(), answer == kButtonYes);
        // The provider is a local of this round and must be unregistered before it is destroyed.
        SetDialogProvider(nullptr);
    }
    form->Memo1->undo();
    EXPECT_EQ(Show(Memo().Text()), "ab\\u000D\\u000Acd");
}

TEST_F(EditCommandsTest, SelectAllSelectsTheWholeText) {
    Load(u"ab\ncd\n", 2, 0);
    form->MenuItem5->trigger();
    EXPECT_EQ(Memo().SelStart(), 0);
    // Qt reports paragraph breaks in selectedText() as U+2029. The trailing one shows that the
    // final line break is selected too.
    EXPECT_EQ(form->Memo1->textCursor().selectedText(), Q(u"ab\u2029cd\u2029"));
    EXPECT_FALSE(form->DocumentModified());
}

// The guard is built for systems of the Windows 9x family only; the flag is forced here.
TEST_F(EditCommandsTest, Win9xCtrlVPastesOnceThenKeepsMemo1ReadOnlyForATick) {
    FocusMemo1();
    IsWin9x = true;
    Clipboard().setText(Q(u"\u0E01\r\n\u0E02"));
    Load(u"", 0, 0);
    QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
    // Had the widget's own paste run as well, the text would be there twice.
    EXPECT_EQ(form->Memo1->toPlainText(), Q(u"\u0E01\n\u0E02")) << "pasted once";
    EXPECT_TRUE(form->DocumentModified());
    EXPECT_TRUE(form->Memo1->isReadOnly());
    EXPECT_TRUE(form->TimerMemo->isActive());
    EXPECT_EQ(form->TimerMemo->interval(), 500);

    // While the guard is on, a second Ctrl+V is not intercepted and the widget refuses it.
    QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Memo1->toPlainText(), Q(u"\u0E01\n\u0E02"));

    // Waiting runs the event loop, which lets the 500 ms timer fire; 2000 ms leaves room for a
    // slow machine.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->Memo1->isReadOnly(); }, 2000));
    EXPECT_FALSE(form->TimerMemo->isActive());
    QTest::keyClicks(form->Memo1, QStringLiteral("K"));
    EXPECT_TRUE(form->Memo1->toPlainText().endsWith('K'));

    // A clipboard without text pastes nothing but still starts the guard.
    Clipboard().clear();
    QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(form->Memo1->isReadOnly());
    // The tick is called by hand to spare a second wait, with the timer stopped first so that it
    // cannot fire as well.
    form->TimerMemo->stop();
    form->TimerMemoTimer();
    EXPECT_FALSE(form->Memo1->isReadOnly());
}

// The counterpart of the forced case: IsWin9x stays as SetUp left it, and the paste must neither
// lock Memo1 nor start the timer.
TEST_F(EditCommandsTest, ElsewhereCtrlVIsLeftToTheWidget) {
    FocusMemo1();
    Clipboard().setText(QStringLiteral("xy"));
    Load(u"", 0, 0);
    QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Memo1->toPlainText(), "xy");
    EXPECT_FALSE(form->Memo1->isReadOnly());
    EXPECT_FALSE(form->TimerMemo->isActive());
}

// The rewritten text stays selected from the same start. The link and HTML commands add their tags
// even around an empty selection, while the CR command leaves text and modified flag alone when it
// finds no break.
TEST_F(EditCommandsTest, SelectionToHtmlCommandsRewriteTheSelectionInPlace) {
    // A selection that takes in the final line break can only be made by selecting everything.
    constexpr Position kSelectAll = -1;
    struct Row {
        const char* name;
        QAction* TForm1::*command;
        std::u16string_view text;
        Position selStart, selLength;
        std::u16string_view textAfter;  // read form
        // The length spans the added markup, with breaks as two units: "ab<br>" CR LF "cd" is 6 +
        // 2 + 2 = 10, and an empty link is 16 + 2 + 4 = 22.
        Position selStartAfter, selLengthAfter;
        bool modified;
    } rows[] = {
        {"CR to <BR> on two lines", &TForm1::SelectedAreaCRtoBR1, u"ab\ncd", 0, 6, u"ab<br>\r\ncd",
         0, 10, true},
        {"TEXT to HTML on two lines", &TForm1::SelectedAreatoHTML1, u"ab\ncd", 0, 6,
         u"<html>ab<br>\r\ncd\r\n</html>", 0, 25, true},
        {"TEXT to HTML on a selection ending in a break", &TForm1::SelectedAreatoHTML1, u"ab\ncd\n",
         0, kSelectAll, u"<html>ab<br>\r\ncd<br>\r\n\r\n</html>", 0, 31, true},
        {"OstrelinLink on one Thai word, markup kept", &TForm1::SelectAreatoOstrelinLink1,
         u"x \u0E01<&", 2, 3, u"x <a href=\"link://\u0E01<&\">\u0E01<&</a>", 2, 28, true},
        {"OstrelinLink with nothing selected", &TForm1::SelectAreatoOstrelinLink1, u"ab", 1, 0,
         u"a<a href=\"link://\"></a>b", 1, 22, true},
        {"CR to <BR> with nothing selected", &TForm1::SelectedAreaCRtoBR1, u"ab", 1, 0, u"ab", 1, 0,
         false},
        {"CR to <BR> on a selection without breaks", &TForm1::SelectedAreaCRtoBR1, u"xaby", 1, 2,
         u"xaby", 1, 2, false},
        {"TEXT to HTML with nothing selected", &TForm1::SelectedAreatoHTML1, u"ab", 2, 0,
         u"ab<html>\r\n</html>", 2, 15, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Load(row.text, row.selStart, row.selLength);
        // Load has passed the placeholder -1 on as a length, so Select All must run after it and
        // before the command to set the real selection.
        if (row.selLength == kSelectAll) form->MenuItem5->trigger();
        (form.get()->*row.command)->trigger();
        EXPECT_EQ(Show(Memo().Text()), Show(row.textAfter));
        EXPECT_EQ(Memo().SelStart(), row.selStartAfter);
        EXPECT_EQ(Memo().SelLength(), row.selLengthAfter);
        EXPECT_EQ(form->DocumentModified(), row.modified);
    }
}

}  // namespace
}  // namespace quenra
