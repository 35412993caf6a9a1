// The open file changed, replaced or removed by another program: unmodified text follows the file
// by itself, modified text is asked about when the user comes back to the window, a save never
// writes over the change unasked, a file that is gone leaves its text marked, and the editor's
// own saves count as no change.
#include <QScrollBar>
#include <filesystem>

#include "FileCommandsFixture.h"
#include "desktop/QtPaths.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

const QString kChangedNote = QStringLiteral("changed by another program  ");

class ChangedOnDiskTest : public FileCommandsTest {
  protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        Form1->show();
        Return();
        other_.resize(200, 100);
    }

    static DocumentFiles& Documents() { return Form1->Documents(); }
    static int Caret() { return Form1->Memo1->textCursor().position(); }
    static void PutCaret(int position) {
        QTextCursor caret(Form1->Memo1->document());
        caret.setPosition(position);
        Form1->Memo1->setTextCursor(caret);
    }

    // The user goes to another window, and back.
    void Leave() {
        other_.show();
        other_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other_));
    }
    static void Return() {
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    static void Append(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Another program's save that writes beside the file and renames over it, keeping the size
    // and the modification time: only the file's identity tells the change.
    static void ReplaceKeepingSizeAndTime(const QString& path, const QByteArray& bytes) {
        const std::filesystem::path target = ToPath(path);
        const std::filesystem::path side = ToPath(path + ".new");
        ASSERT_EQ(std::filesystem::file_size(target), std::uintmax_t(bytes.size()));
        WriteBytes(path + ".new", bytes);
        std::filesystem::last_write_time(side, std::filesystem::last_write_time(target));
        std::filesystem::rename(side, target);
    }

    QWidget other_;
};

TEST_F(ChangedOnDiskTest, UnmodifiedTextFollowsTheFileInItsEncodingWithTheCaretKept) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        std::u16string text;
        int caret;  // placed at 2 before the change
    };
    // clang-format off
    const Case cases[] = {
        {"a line appended",              [](const QString& p) { Append(p, "\n\xA4"); },                         u"\u0E01\u0E02\u0E03\n\u0E04", 2},
        {"replaced, same size and time", [](const QString& p) { ReplaceKeepingSizeAndTime(p, "\xA3\xA2\xA1"); }, u"\u0E03\u0E02\u0E01",        2},
        {"cut shorter than the caret",   [](const QString& p) { WriteBytes(p, "\xA1"); },                       u"\u0E01",                    1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read as TIS-620 by choice: a reading by detection would take the bytes for another
        // encoding.
        const QString name = Path(QString::fromLatin1(c.what) + ".txt");
        WriteBytes(name, "\xA1\xA2\xA3");
        answers.files = {name};
        Form1->openTIS6201Click();
        ASSERT_EQ(MemoText(), u"\u0E01\u0E02\u0E03");
        PutCaret(2);
        c.change(name);
        // The watcher alone, with the window active and nothing asked.
        QTRY_COMPARE(MemoText(), c.text);
        EXPECT_EQ(Caret(), c.caret);
        EXPECT_FALSE(Form1->DocumentModified());
        EXPECT_EQ(Panel(3), "TIS-620  " + QDir::toNativeSeparators(name));
        EXPECT_TRUE(answers.Messages().empty()) << answers.Messages().front();
        // The file read again is the file's new state: coming back and saving ask nothing.
        Leave();
        Return();
        EXPECT_TRUE(Documents().SaveLikeOverwrite());
        EXPECT_TRUE(answers.Messages().empty());
    }
}

TEST_F(ChangedOnDiskTest, ModifiedTextIsAskedAboutOnReturnOnceAndEachAnswerHolds) {
    const auto changedUnderTyping = [&](const QString& file) {
        WriteBytes(Path(file), "one\n");
        Form1->Memo1->document()->setModified(false);  // the text of the section before
        Open(file);
        Typed(u"mine\n");
        Append(Path(file), "two\n");
        // Noticed while the user types: a note, and no question under the keys.
        QTRY_COMPARE(Panel(3), kChangedNote + QDir::toNativeSeparators(Path(file)));
        EXPECT_TRUE(answers.Messages().empty());
    };
    const std::string question =
        "? The file was changed by another program\n%1\nReload reads it again and drops your "
        "changes; Keep mine keeps your text, and saving it then asks before writing over the "
        "file. (Reload, Keep mine, Cancel)";
    const auto asked = [&](const QString& file) {
        return QString::fromStdString(question)
            .arg(QDir::toNativeSeparators(Path(file)))
            .toStdString();
    };

    {
        SCOPED_TRACE("Reload");
        changedUnderTyping("reload.txt");
        answers.reloadQuestion = {kButtonReload};
        Leave();
        Return();
        EXPECT_EQ(answers.Messages(), std::vector<std::string>{asked("reload.txt")});
        EXPECT_EQ(MemoText(), u"one\ntwo\n");
        EXPECT_FALSE(Form1->DocumentModified());
        answers.shown.clear();
    }
    {
        SCOPED_TRACE("Keep mine");
        changedUnderTyping("keep.txt");
        answers.reloadQuestion = {kButtonKeepMine};
        Leave();
        Return();
        Leave();
        Return();
        EXPECT_EQ(answers.Messages(), std::vector<std::string>{asked("keep.txt")})
            << "asked once for the change";
        EXPECT_EQ(MemoText(), u"mine\n");
        EXPECT_TRUE(Form1->DocumentModified());
        // The save still asks; Cancel leaves the other program's file.
        answers.shown.clear();
        answers.saveOverQuestion = {kButtonCancel};
        EXPECT_FALSE(Documents().SaveLikeOverwrite());
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_TRUE(answers.Messages()[0].ends_with("(Save over it, Cancel)"));
        EXPECT_EQ(ReadBytes(Path("keep.txt")), "one\ntwo\n");
        answers.shown.clear();
    }
    {
        SCOPED_TRACE("Cancel");
        changedUnderTyping("cancel.txt");
        answers.reloadQuestion = {kButtonCancel};
        Leave();
        Return();
        // The question's own closing brings the window back: that asks nothing.
        Documents().WindowActivationChanged(true);
        EXPECT_EQ(answers.Messages().size(), 1u);
        // Only after leaving the window and coming back is it asked again.
        answers.reloadQuestion = {kButtonReload};
        Leave();
        Return();
        EXPECT_EQ(answers.Messages().size(), 2u);
        EXPECT_EQ(MemoText(), u"one\ntwo\n");
    }
}

TEST_F(ChangedOnDiskTest, ASaveOverAChangedFileAsksWithCancelForEnterAndEscape) {
    WriteBytes(Path("a.txt"), "one\n");
    Open("a.txt");
    Typed(u"mine\n");
    Append(Path("a.txt"), "two\n");
    const std::string question =
        "? The file was changed by another program since it was read or last saved:\n" +
        QDir::toNativeSeparators(Path("a.txt")).toStdString() +
        "\nSaving over it replaces that change with your text. (Save over it, Cancel)";
    // Before the watcher has said anything, and every time: the answer is never kept.
    for (const int answer : {kButtonCancel, test::kPressEscape, test::kPressEnter}) {
        SCOPED_TRACE(answer);
        answers.saveOverQuestion = {answer};
        EXPECT_FALSE(Documents().SaveLikeOverwrite());
        EXPECT_EQ(answers.Messages(), std::vector<std::string>{question});
        EXPECT_EQ(ReadBytes(Path("a.txt")), "one\ntwo\n");
        EXPECT_TRUE(Form1->DocumentModified());
        answers.shown.clear();
    }
    // Through the save window onto the same file as well.
    answers.saveOverQuestion = {kButtonCancel};
    OnSaveWindow([](Tsaveform& window) { window.Button2->click(); });
    EXPECT_FALSE(Form1->savefile1Click());
    EXPECT_EQ(answers.Messages(), std::vector<std::string>{question});
    answers.shown.clear();

    answers.saveOverQuestion = {kButtonSave};
    EXPECT_TRUE(Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(Path("a.txt")), "mine\n");
    EXPECT_FALSE(Form1->DocumentModified());
    // The editor's own save is no change: typing on, coming back and saving ask nothing.
    answers.shown.clear();
    Typed(u"mine again\n");
    Documents().CheckFileOnDisk(false);
    Leave();
    Return();
    EXPECT_TRUE(Documents().SaveLikeOverwrite());
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(ReadBytes(Path("a.txt")), "mine again\n");
}

TEST_F(ChangedOnDiskTest, AGoneFileLeavesItsTextMarkedAndASaveWritesItAgain) {
    WriteBytes(Path("gone.txt"), "kept\n");
    Open("gone.txt");
    ASSERT_TRUE(QFile::remove(Path("gone.txt")));
    QTRY_VERIFY(Form1->isWindowModified());
    EXPECT_TRUE(Form1->DocumentModified()) << "closing asks before the last copy goes";
    EXPECT_EQ(Panel(3),
              "removed by another program  " + QDir::toNativeSeparators(Path("gone.txt")));
    EXPECT_EQ(MemoText(), u"kept\n");
    Leave();
    Return();
    EXPECT_TRUE(answers.Messages().empty());

    // Back at the name while the text is unedited: read as any change is.
    WriteBytes(Path("gone.txt"), "back\n");
    QTRY_COMPARE(MemoText(), u"back\n");
    EXPECT_FALSE(Form1->DocumentModified());

    // Gone again under edited text: the save writes the file anew, unasked.
    Typed(u"edited\n");
    ASSERT_TRUE(QFile::remove(Path("gone.txt")));
    QTRY_COMPARE(Panel(3),
                 "removed by another program  " + QDir::toNativeSeparators(Path("gone.txt")));
    EXPECT_TRUE(Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(Path("gone.txt")), "edited\n");
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(ChangedOnDiskTest, TheQuestionWaitsForAModalDialogToClose) {
    WriteBytes(Path("a.txt"), "one\n");
    Open("a.txt");
    Typed(u"mine\n");
    Append(Path("a.txt"), "two\n");
    answers.reloadQuestion = {kButtonKeepMine};
    QMessageBox box(QMessageBox::Information, QStringLiteral("other"), QStringLiteral("busy"),
                    QMessageBox::Ok, Form1);
    QTimer::singleShot(0, [&] {
        Documents().WindowActivationChanged(true);
        EXPECT_TRUE(answers.Messages().empty()) << "no question over the dialog";
        box.accept();
    });
    box.exec();
    QTRY_COMPARE(answers.Messages().size(), 1u);
    EXPECT_TRUE(answers.Messages()[0].ends_with("(Reload, Keep mine, Cancel)"));
}

TEST_F(ChangedOnDiskTest, AfterSaveAsOnlyTheNewFileIsWatched) {
    WriteBytes(Path("old.txt"), "one\n");
    Open("old.txt");
    OnSaveWindow([&](Tsaveform& window) {
        window.Edit1->setText(Path("new.txt"));
        window.Button2->click();
    });
    ASSERT_TRUE(Form1->savefile1Click());
    Typed(u"mine\n");
    Append(Path("old.txt"), "two\n");
    Append(Path("new.txt"), "three\n");
    QTRY_COMPARE(Panel(3), kChangedNote + QDir::toNativeSeparators(Path("new.txt")));
    answers.reloadQuestion = {kButtonReload};
    Leave();
    Return();
    EXPECT_EQ(MemoText(), u"one\nthree\n");
}

}  // namespace
}  // namespace quenra
