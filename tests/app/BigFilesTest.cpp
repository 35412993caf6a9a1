// Large files on the real main window: opening and inserting stopped part-way leave everything
// as it was, a file longer than a document holds is refused at once, and the memory a file
// would take is refused, asked about or let through against the memory the machine has free.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "windows/AppState.h"
#include "ByteFiles.h"
#include "DialogAnswers.h"
#include "MainWindowFixture.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "desktop/QtPaths.h"
#include "desktop/RecentFiles.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "documents/DocumentFiles.h"
#include "files/TextSize.h"

namespace quenra {
namespace {

using test::Answers;
using test::WriteBytes;

// Everything a stopped or refused open or insert must leave as it was.
struct Before {
    QString text;
    QString title;
    bool modified = false;
    std::string fileName;
    int encoding = 0;
    QString panel1, panel3;
    int anchor = 0, caret = 0;
    int undoSteps = 0;
    QStringList recent;

    // Reads the live main window and the globals CurrentFileName and TextEncoding. ExpectSame
    // calls it again later, so both sides of each comparison are gathered in the same way.
    static Before Now() {
        Before b;
        b.text = Form1->Memo1->toPlainText();
        b.title = Form1->windowTitle();
        b.modified = Form1->DocumentModified();
        b.fileName = CurrentFileName;
        b.encoding = TextEncoding;
        b.panel1 = Form1->StatusPanel(1)->text();
        b.panel3 = Form1->StatusPanel(3)->text();
        b.anchor = Form1->Memo1->textCursor().anchor();
        b.caret = Form1->Memo1->textCursor().position();
        b.undoSteps = Form1->Memo1->document()->availableUndoSteps();
        b.recent = Form1->Recent().Files();
        return b;
    }
    // The fields are compared with a fresh snapshot; redo, the window's own modified flag and
    // Memo1's visibility are read from the window directly.
    void ExpectSame() const {
        const Before now = Now();
        // Compared as a bool, so that a failure does not print two texts that may be very long.
        EXPECT_TRUE(now.text == text) << "the text changed";
        EXPECT_EQ(now.title, title);
        EXPECT_EQ(now.modified, modified);
        EXPECT_EQ(Form1->isWindowModified(), modified);
        EXPECT_EQ(now.fileName, fileName);
        EXPECT_EQ(now.encoding, encoding);
        EXPECT_EQ(now.panel1, panel1);
        EXPECT_EQ(now.panel3, panel3);
        EXPECT_EQ(now.anchor, anchor);
        EXPECT_EQ(now.caret, caret);
        EXPECT_EQ(now.undoSteps, undoSteps);
        // The count of undo steps says nothing about redo. An insert taken back by a plain undo
        // would match in every field and still leave a redo step that brings the stopped text
        // back.
        EXPECT_FALSE(Form1->Memo1->document()->isRedoAvailable());
        EXPECT_EQ(now.recent, recent);
        EXPECT_FALSE(Form1->Memo1->isHidden());
    }
};

class BigFilesTest : public test::MainWindowFixture {
  protected:
    // Tests open files over modified text. Answering each save question with Discard lets such an
    // open go ahead.
    BigFilesTest() { answers.everySaveQuestion = kButtonDiscard; }
    void SetUp() override {
        MainWindowFixture::SetUp();
        // With no delay the progress shows even when a fast machine would finish early, and
        // EscapeWhenShowing depends on seeing its label.
        Form1->Documents().FileProgressAfterMs = 0;
        // One tebibyte reported as free keeps the memory question out of the other tests, whatever
        // the machine really has. The memory test puts its own figures here.
        Form1->Documents().AvailableMemory = [] { return std::int64_t(1) << 40; };
    }
    // Thai lines, enough for the reading to report many times.
    static QByteArray ManyLines(int count) {
        QByteArray bytes;
        for (int k = 0; k < count; ++k)
            bytes += "\xE0\xB8\x81\xE0\xB8\x82 line " + QByteArray::number(k) + "\r\n";
        return bytes;
    }
    void Open(const QString& path) {
        // The answer for the file dialog has to be in place before the click, which returns only
        // when the open is over.
        answers.files = {path};
        Form1->opentextfile1Click();
    }
    // A document with a file name, typed changes and undo history.
    void EditedDocument() {
        WriteBytes(Path("first.txt"), "first\r\nfile\r\n");
        Open(Path("first.txt"));
        Form1->nonIME1Click();
        Form1->Memo1->setFocus();
        Form1->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(Form1->Memo1, "typed");
        QTextCursor selection = Form1->Memo1->textCursor();
        selection.setPosition(2);
        // Anchor 2 and caret 8 select "rst", the line break and "fi". As the two ends differ, a
        // restore that swaps them or drops the selection shows up in Before.
        selection.setPosition(8, QTextCursor::KeepAnchor);
        Form1->Memo1->setTextCursor(selection);
        // Moving the cursor from code sends no key event, so the key handler is called by hand.
        Form1->Memo1KeyUp();
        ASSERT_TRUE(Form1->DocumentModified());
    }
    // Presses Escape once the progress that says `what` shows.
    static void EscapeWhenShowing(const QString& what) {
        // The timer has to be running before the open or insert starts, because that call blocks.
        // It fires whenever the work lets events run, looks through the labels, and goes on until
        // one starts with the text. As a child of Form1 it goes with the window if that never
        // happens.
        auto* timer = new QTimer(Form1);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, what] {
            for (QLabel* label : Form1->findChildren<QLabel*>()) {
                if (label->text().startsWith(what)) {
                    QTest::keyClick(Form1, Qt::Key_Escape);
                    // One match means one Escape. The timer is deleted later and not at once,
                    // because this code runs inside its own timeout signal.
                    timer->deleteLater();
                    return;
                }
            }
        });
        timer->start(0);
    }
};

TEST_F(BigFilesTest, StoppedOpenLeavesTheTextItsHistoryAndItsStateAsTheyWere) {
    EditedDocument();
    WriteBytes(Path("big.txt"), ManyLines(100000));
    // Taken after the edits and before the open, so it holds the unsaved typing, the selection and
    // the undo steps that the stop must keep.
    const Before before = Before::Now();
    EscapeWhenShowing(QStringLiteral("reading "));
    Open(Path("big.txt"));
    before.ExpectSame();
    // The history is whole: undo takes back the typing.
    while (Form1->Memo1->document()->isUndoAvailable()) Form1->Memo1->undo();
    EXPECT_EQ(Form1->Memo1->toPlainText(), "first\nfile\n");

    // Read to its end the same file opens as ever.
    Open(Path("big.txt"));
    // 100000 lines that each end in a line break, plus the empty block after the last one.
    EXPECT_EQ(Form1->Memo1->document()->blockCount(), 100001);
    EXPECT_GT(Form1->Memo1->verticalScrollBar()->maximum(), 1000) << "Memo1 lays the text out";
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_FALSE(Form1->Memo1->document()->isUndoAvailable());
    // The part after " - " is taken from the title itself, so only the file name and the "[*]"
    // placeholder for the modified mark are really checked.
    EXPECT_EQ(Form1->windowTitle(), "big.txt[*] - " + Form1->windowTitle().section(" - ", 1));
    QTest::keyClicks(Form1->Memo1, "x");
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_TRUE(Form1->isWindowModified()) << "the title follows the new document";
}

TEST_F(BigFilesTest, StoppedInsertTakesOutWhatItPutIn) {
    EditedDocument();
    WriteBytes(Path("big.txt"), ManyLines(100000));
    // The second round works on the text the first one left. With the text marked as saved, taking
    // the insert out must also bring the modified flag back to false, not just the characters.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved text" : "modified text");
        if (saved) Form1->MarkDocumentSaved();
        const Before before = Before::Now();
        EscapeWhenShowing(QStringLiteral("inserting "));
        answers.files = {Path("big.txt")};
        Form1->inserttextfile1Click();
        before.ExpectSame();
    }
}

// Zero bytes read as line breaks: a sparse file of 2.2 GB would pass the position limit, and is
// refused from its measure at once, opened or inserted.
TEST_F(BigFilesTest, AFileLongerThanADocumentHoldsIsRefusedAtOnce) {
    EditedDocument();
    const QString sparse = Path("sparse.txt");
    WriteBytes(sparse, "");
    // The file must exist before it can be resized. 2200 << 20 is 2306867200, the size named in
    // the message below; the cast comes first because that is more than a 32-bit int holds.
    std::filesystem::resize_file(ToPath(sparse), std::uintmax_t(2200) << 20);
    Form1->MarkDocumentSaved();  // no question before the open
    const Before before = Before::Now();
    const std::string message = "! The file \"sparse.txt\" (2306867200 bytes) is too long to ";
    const std::string limit = "and a document holds at most " + std::to_string(kMaxDocumentUnits);
    Open(sparse);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(answers.Messages()[0].starts_with(message + "open: the text would have at least "))
        << answers.Messages()[0];
    EXPECT_NE(answers.Messages()[0].find(limit), std::string::npos) << answers.Messages()[0];
    before.ExpectSame();

    answers.files = {sparse};
    Form1->inserttextfile1Click();
    // The messages are not cleared between the two attempts, so the refused insert is the second
    // entry.
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_TRUE(answers.Messages()[1].starts_with(message + "insert")) << answers.Messages()[1];
    before.ExpectSame();
    QFile::remove(sparse);
}

TEST_F(BigFilesTest, MemoryAFileWouldTakeIsJudgedAgainstWhatIsFree) {
    const QByteArray bytes(1000, '\n');
    WriteBytes(Path("lines.txt"), bytes);
    // 1000 line breaks make 1001 lines. The fixed part is taken off the estimate, and the cases
    // below are multiples of what remains.
    const std::int64_t need = EstimatedMemory({1000, 1000, 1001}) - kMemoryFixed;
    struct Case {
        const char* name;
        std::int64_t available;
        // With need * 3 / 2 free, the file takes two thirds of the memory, so it is asked about;
        // with need / 2 free it cannot fit and is refused without a question.
        std::optional<int> answer;  // to the question, when there is one
        bool opened;
        const char* shown;          // the start of what was shown, "" for nothing
    } cases[] = {
        // clang-format off
        {"plenty",             need * 10,     std::nullopt,  true,  ""},
        {"over half, yes",     need * 3 / 2,  kButtonYes,    true,  "? The file \"lines.txt\" (1000 bytes, 1001 lines) would need about "},
        {"over half, no",      need * 3 / 2,  kButtonNo,     false, "? The file \"lines.txt\" (1000 bytes, 1001 lines) would need about "},
        {"more than there is", need / 2,      std::nullopt,  false, "! The file \"lines.txt\" (1000 bytes, 1001 lines) would need about "},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->newfile1Click();
        // The text is one block and marked as saved, so no save question mixes with the messages.
        // Afterwards the block count alone tells the outcome: 1 if the old text stayed, 1001 if
        // the file was opened.
        Form1->Memo1->insertPlainText(QStringLiteral("kept"));
        Form1->MarkDocumentSaved();
        const std::int64_t available = c.available;
        // The function outlives this turn of the loop inside Documents(), so it holds its own copy
        // of the number and no reference to the case.
        Form1->Documents().AvailableMemory = [available] { return available; };
        answers.shown.clear();
        if (c.answer) answers.yesNo = {*c.answer};
        Open(Path("lines.txt"));
        EXPECT_EQ(Form1->Memo1->document()->blockCount(), c.opened ? 1001 : 1);
        if (*c.shown == '\0') {
            EXPECT_TRUE(answers.Messages().empty());
        } else {
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_TRUE(answers.Messages()[0].starts_with(c.shown)) << answers.Messages()[0];
        }
    }
}

}  // namespace
}  // namespace quenra
