// New, undo and redo, and drops on the real main window: the question over unsaved text, undo
// that follows the document, a dropped file opened and dropped text inserted.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST_F(FileCommandsTest, NewAsksAboutUnsavedTextThenStartsAnEmptyUntitledText) {
    WriteBytes(Path("note.txt"), QByteArray("\xEF\xBB\xBF" "old\n"));
    Open("note.txt");
    Typed(u"changed");

    // Cancel keeps everything.
    answers.saveQuestion = {kButtonCancel};
    Form1->newfile1->trigger();
    EXPECT_EQ(MemoText(), u"changed");
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("note.txt")).toStdString());

    // Don't Save: an empty, unmodified, untitled text whose next save asks for a name.
    answers.saveQuestion = {kButtonDiscard};
    Form1->newfile1->trigger();
    EXPECT_EQ(MemoText(), u"");
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_FALSE(Form1->undo1->isEnabled()) << "no undo back into the old text";
    EXPECT_EQ(Form1->windowTitle().section(' ', 0, 0), "untitled[*]");
    EXPECT_EQ(Panel(3), "");
    EXPECT_EQ(TextEncoding, UTF8);
    EXPECT_FALSE(TheCurrentFile().format.mark);
    EXPECT_EQ(ReadBytes(Path("note.txt")), QByteArray("\xEF\xBB\xBF" "old\n"));
}

TEST_F(FileCommandsTest, UndoAndRedoFollowTheDocument) {
    Form1->show();
    Form1->activateWindow();
    Form1->nonIME1Click();
    QTest::keyClicks(Form1->Memo1, "ab");
    EXPECT_TRUE(Form1->undo1->isEnabled());
    Form1->undo1->trigger();
    EXPECT_EQ(MemoText(), u"");
    EXPECT_FALSE(Form1->DocumentModified()) << "back to the text as it started";
    // Ctrl+Y and Ctrl+Shift+Z both redo, in every input mode.
    for (InputModeKind mode : {nonIME, RomaIME, DirectIME}) {
        SCOPED_TRACE(mode);
        Form1->Router().SetInputMode(mode);
        Form1->undo1->trigger();
        QTest::keyClick(Form1->Memo1, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_FALSE(MemoText().empty());
        Form1->undo1->trigger();
        QTest::keyClick(Form1->Memo1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(MemoText().empty());
    }
}

TEST_F(FileCommandsTest, ADroppedFileOpensAfterTheQuestionAndDroppedTextIsInserted) {
    WriteBytes(Path("dropped.txt"), "from the drop");
    Typed(u"unsaved");
    Form1->show();
    QWidget* target = Form1->Memo1->viewport();
    const auto drop = [target](QMimeData* data) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    };

    // A file: Cancel on the question keeps the text.
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(Path("dropped.txt"))});
    file.setText(QUrl::fromLocalFile(Path("dropped.txt")).toString());
    answers.saveQuestion = {kButtonCancel};
    EXPECT_TRUE(drop(&file));
    EXPECT_EQ(MemoText(), u"unsaved");
    answers.saveQuestion = {kButtonDiscard};
    EXPECT_TRUE(drop(&file));
    EXPECT_EQ(MemoText(), u"from the drop");
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("dropped.txt")).toStdString());
    EXPECT_FALSE(Form1->DocumentModified());

    // Text: inserted where it fell, and the document is modified.
    QMimeData text;
    text.setText(QStringLiteral("\u0E01\u0E32 "));
    Memo().SetText(u"");
    Form1->MarkDocumentSaved();
    EXPECT_TRUE(drop(&text));
    EXPECT_EQ(MemoText(), u"\u0E01\u0E32 ");
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("dropped.txt")).toStdString());
}

}  // namespace
}  // namespace quenra
