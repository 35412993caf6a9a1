// Overwrite saves on the real main window: the opened file written back in its own encoding, the
// question before a save that loses characters, and saves that fail before or part-way through.
#include "FileCommandsFixture.h"
#include "SpecialFiles.h"
#include "TimeLimit.h"

#ifdef __unix__
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST_F(FileCommandsTest, OverwriteWritesTheOpenedFileBackInItsOwnEncoding) {
    // Shift_JIS with CR LF line ends, an empty line and a final break: byte for byte.
    const QByteArray sjis = "\x93\xFA\x96\x7B\x8C\xEA\r\n\r\nabc\x82\xA0\r\n";
    WriteBytes(Path("sjis.txt"), sjis);
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                           QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("sjis.txt"), permissions));
    // Windows keeps no permission bits, only the read-only attribute: every class of user reads
    // and writes a file that does not have it, which the replacement must keep likewise.
    const QFile::Permissions before = QFile::permissions(Path("sjis.txt"));
#ifndef _WIN32
    ASSERT_EQ(before, permissions);
#endif
    Open("sjis.txt");
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), sjis);
    EXPECT_EQ(QFile::permissions(Path("sjis.txt")), before) << "the replacement keeps them";
    EXPECT_EQ(Panel(3), "SJIS  " + QDir::toNativeSeparators(Path("sjis.txt")));
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_FALSE(SaveToCurrentFile);

    // A TIS-620 file with LF line ends, and a UTF-16 file with its mark, go back as they were.
    WriteBytes(Path("tis.txt"), "\xA1\n\xA2\n");
    answers.files = {Path("tis.txt")};
    Form1->openTIS6201Click();
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(Path("tis.txt")), "\xA1\n\xA2\n");
    EXPECT_EQ(Panel(3), "TIS-620  " + QDir::toNativeSeparators(Path("tis.txt")));
    const QByteArray utf16("\xFF\xFE\x01\x0E\r\0\n\0\x02\x0E", 10);
    WriteBytes(Path("utf16.txt"), utf16);
    Open("utf16.txt");
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(Path("utf16.txt")), utf16);
    EXPECT_EQ(Panel(3), "UTF16 BOM LE  " + QDir::toNativeSeparators(Path("utf16.txt")));

    // With no file opened the overwrite command asks through the save window.
    CurrentFileName.clear();
    bool asked = false;
    OnSaveWindow([&](Tsaveform& window) {
        asked = true;
        window.Button3->click();
    });
    Form1->overwritesavefileUTF81Click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(SaveToCurrentFile);
}

// Only "Save anyway" writes a file that loses characters: Enter, Escape and Cancel on the
// question keep the file as it was.  After "Save anyway" the text is still not what the file
// holds, so the document stays unsaved, undo included, and closing still asks.
TEST_F(FileCommandsTest, ALossySaveWritesOnlyOnSaveAnywayAndTheTextStaysUnsaved) {
    const QByteArray original = "\x82\xA0\r\n";
    WriteBytes(Path("sjis.txt"), original);
    Open("sjis.txt");
    // Two Thai letters, the first on line 2, column 3; the white square itself is no loss.
    QTextCursor end(Form1->Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromUtf16(u"ab\u0E01\u25A1\u0E02"));
    const std::u16string typed = MemoText();
    const std::string question =
        "? 2 characters cannot be written in SJIS and would each become \"\u25A1\"; the first "
        "is on line 2, column 3.\nSave anyway? (Cancel, Save anyway, Save as UTF-8 instead, "
        "Write the characters as &#n;, Go to the first one)";
    for (const int answer : {test::kPressEnter, test::kPressEscape, kButtonCancel}) {
        SCOPED_TRACE(answer);
        answers.shown.clear();
        answers.saveAnyway = {answer};
        EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
        EXPECT_EQ(answers.shown, std::vector<std::string>{question});
        EXPECT_EQ(ReadBytes(Path("sjis.txt")), original);
        EXPECT_EQ(MemoText(), typed);
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_TRUE(Form1->isWindowModified());
        EXPECT_EQ(Panel(3), "SJIS  " + QDir::toNativeSeparators(Path("sjis.txt")))
            << "the panel of the open stays";
    }

    answers.saveAnyway = {test::kClickSaveAnyway};
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), "\x82\xA0\r\nab\x81\xA0\x81\xA0\x81\xA0");
    EXPECT_EQ(MemoText(), typed) << "the screen keeps the Thai";
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_TRUE(Form1->isWindowModified());
    // Back to the text as it was opened, which the file no longer holds either.
    Form1->Memo1->undo();
    EXPECT_EQ(MemoText(), u"\u3042\n");
    EXPECT_TRUE(Form1->DocumentModified());
    Form1->Memo1->redo();
    answers.shown.clear();
    answers.saveQuestion = {kButtonCancel};
    EXPECT_FALSE(Form1->close());
    EXPECT_EQ(answers.shown, std::vector<std::string>{"? Save file? (Save, Don't Save, Cancel)"});

    // Saved whole at last, as UTF-8 over the same file: no question, and nothing unsaved.
    answers.shown.clear();
    TextEncoding = UTF8;
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_FALSE(Form1->DocumentModified());
    // Encodings that hold every character, and texts without loss, ask nothing.
    TextEncoding = EUC;
    Typed(u"\u3042");
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), "\xA4\xA2");
}

TEST_F(FileCommandsTest, ASaveThatCannotCreateItsFileKeepsEverything) {
    WriteBytes(Path("plain"), "a regular file");
    const QString panel3 = Panel(3);
    // A folder that cannot exist (root may write anywhere else), and an existing folder.
    for (const QString& target : {Path("plain/out.txt"), dir.path()}) {
        SCOPED_TRACE(target.toStdString());
        CurrentFileName = QFile::encodeName(target).toStdString();
        Typed(u"text");
        answers.shown.clear();
        EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
        EXPECT_EQ(answers.shown, std::vector<std::string>({"! can't file open"}));
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_EQ(Panel(3), panel3);
        EXPECT_FALSE(Form1->Memo1->isHidden());
    }
    EXPECT_EQ(ReadBytes(Path("plain")), "a regular file");
}

#ifdef __unix__
TEST_F(FileCommandsTest, ASaveIntoAReadOnlyFolderKeepsTheOriginal) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString target = Path("locked/file.txt");
    WriteBytes(target, "original");
    ASSERT_TRUE(QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner));
    CurrentFileName = QFile::encodeName(target).toStdString();
    Typed(u"new text");
    EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(answers.shown, std::vector<std::string>({"! can't file open"}));
    EXPECT_EQ(ReadBytes(target), "original");
    EXPECT_TRUE(Form1->DocumentModified());
}

// A FIFO, a device or a socket as the document's file: the save is refused at once with what it
// is, nothing waits for a reader, and the text stays unsaved.
TEST_F(FileCommandsTest, ASaveOntoAFifoADeviceOrASocketIsRefusedAtOnce) {
    ASSERT_TRUE(test::MakeFifo(QFile::encodeName(Path("fifo")).toStdString()));
    ASSERT_TRUE(test::MakeSocket(QFile::encodeName(Path("socket")).toStdString()));
    struct Case {
        QString target;
        const char* reason;
    };
    const Case cases[] = {
        {Path("fifo"), "not a regular file (a FIFO)"},
        {Path("socket"), "not a regular file (a socket)"},
        {QStringLiteral("/dev/null"), "not a regular file (a character device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        CurrentFileName = QFile::encodeName(c.target).toStdString();
        Typed(u"text");
        answers.shown.clear();
        {
            const test::TimeLimit limit("saving onto " + c.target.toStdString());
            EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
        }
        EXPECT_EQ(answers.shown, std::vector<std::string>({"! can't file open\n" +
                                                           c.target.toStdString() + ": " +
                                                           c.reason}));
        EXPECT_TRUE(Form1->DocumentModified());
    }
    EXPECT_TRUE(QFileInfo(Path("fifo")).exists());
}

// Files of the process may not grow beyond `limit` bytes while it lives: a real write error
// part-way through, as a full disk gives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

TEST_F(FileCommandsTest, AWriteThatFailsPartWayLeavesTheOriginalByteForByte) {
    const QByteArray original = "original\r\ncontent\r\n";
    WriteBytes(Path("file.txt"), original);
    Open("file.txt");
    Typed(std::u16string(300000, u'x'));
    const QString panel3 = Panel(3);
    answers.shown.clear();
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
    }
    EXPECT_EQ(answers.shown, std::vector<std::string>({"! can't file write"}));
    EXPECT_EQ(ReadBytes(Path("file.txt")), original);
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(Panel(3), panel3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"file.txt", "preferences.ini"}))
        << "no temporary file is left behind";

    // The exports fail the same way, with the status bar as it was.
    answers.shown.clear();
    answers.files = {Path("file.txt")};
    {
        FileSizeLimit limit(64 * 1024);
        Form1->saveUnicodenumberlanguageC0x1Click();
    }
    EXPECT_EQ(answers.shown.back(), "! can't file write");
    EXPECT_EQ(ReadBytes(Path("file.txt")), original);
    EXPECT_EQ(Panel(3), panel3);
}
#endif

}  // namespace
}  // namespace quenra
