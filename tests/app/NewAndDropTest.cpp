// New, clear, undo and redo, and drops on the real main window: the question over unsaved text,
// the file dropped with the text, undo that follows the document, a dropped file opened and
// dropped text inserted; and the current file's name kept canonical however it was given.
#include "FileCommandsFixture.h"

#include <QFileInfo>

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

// The context menu's clear drops the file and its format with the text: a save afterwards asks
// for a name instead of writing an empty text over the file.  Undo brings the text back, not
// the file, so the text stays unsaved.
TEST_F(FileCommandsTest, ClearDropsTheFileWithTheTextAndUndoBringsOnlyTheTextBack) {
    const QByteArray bytes = kEucFixture;
    WriteBytes(Path("euc.txt"), bytes);
    Open("euc.txt");
    ASSERT_EQ(TextEncoding, EUC);
    const std::u16string opened = MemoText();

    answers.yesNo = {kButtonNo};
    Form1->MenuItem4->trigger();
    EXPECT_EQ(MemoText(), opened);
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("euc.txt")).toStdString());

    answers.yesNo = {kButtonYes};
    Form1->MenuItem4->trigger();
    EXPECT_EQ(MemoText(), u"");
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_EQ(TextEncoding, UTF8);
    EXPECT_EQ(Form1->windowTitle().section(' ', 0, 0), "untitled[*]");
    EXPECT_EQ(Panel(3), "");
    EXPECT_TRUE(Form1->DocumentModified());
    bool asked = false;
    OnSaveWindow([&](Tsaveform& window) {
        asked = true;
        EXPECT_EQ(window.Edit1->text(), "");
        window.Button3->click();
    });
    EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_TRUE(asked) << "the overwrite asks for a name";
    EXPECT_EQ(ReadBytes(Path("euc.txt")), bytes);

    Form1->undo1->trigger();
    EXPECT_EQ(MemoText(), opened);
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_TRUE(Form1->DocumentModified()) << "the text belongs to no file";

    // An empty text loses its file just the same, and stays as modified as it was.
    answers.saveQuestion = {kButtonDiscard};
    Open("euc.txt");
    Memo().SetText(u"");
    Form1->Memo1->document()->setModified(false);
    answers.yesNo = {kButtonYes};
    Form1->MenuItem4->trigger();
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_FALSE(Form1->DocumentModified());
}

// The name is kept absolute and canonical whichever way it came: with "." and ".." in it,
// relative to the folder the run is in, or through a link; a save goes to the file itself.
TEST_F(FileCommandsTest, TheCurrentFileNameIsAbsoluteAndCanonical) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("real/sub"));
    const QString real = QDir(Path("real")).canonicalPath() + "/notes.txt";
    WriteBytes(real, "text");
#ifdef __unix__
    ASSERT_TRUE(QFile::link(real, Path("link.txt")));
#endif
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("real/sub")));
    const QStringList given = {
        Path("real/sub/../notes.txt"), Path("real/./notes.txt"), QStringLiteral("../notes.txt"),
#ifdef __unix__
        Path("link.txt"),
#endif
    };
    for (const QString& name : given) {
        SCOPED_TRACE(name.toStdString());
        answers.files = {name};
        Form1->opentextfile1Click();
        EXPECT_EQ(TheCurrentFile().name, real);
    }
    // A file not there yet: absolute and without "." or "..".
    SetCurrentFile({QStringLiteral("./new/../later.txt"), {}, false});
    EXPECT_EQ(TheCurrentFile().name, QDir(Path("real/sub")).canonicalPath() + "/later.txt");
    QDir::setCurrent(startedIn);

#ifdef __unix__
    // Opened through a link, the link stays and the file it points to takes the text.
    answers.files = {Path("link.txt")};
    Form1->opentextfile1Click();
    Typed(u"new");
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_TRUE(QFileInfo(Path("link.txt")).isSymLink());
    EXPECT_EQ(ReadBytes(real), "new");
#endif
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
