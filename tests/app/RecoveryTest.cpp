// Crash recovery on the real main window: the record a run keeps while its text is unsaved, read
// back by the next run exactly as the text, caret, file name, encoding and modified state were;
// records of running editors left alone; damaged records refused and kept aside; the clean ways
// out leaving no record behind.  And the faults recording must survive: a name relative to the
// folder a run started in, a full disk, a folder that cannot be used, records planted by someone
// else, and a crash while the record of a restored text is being made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <deque>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#ifdef __unix__
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "adapters/LinePieces.h"
#include "adapters/PlainTextEditControl.h"
#include "recovery/RecoveryRecord.h"

#include "windows/AppState.h"
#include "ByteFiles.h"
#include "DialogAnswers.h"
#include "MainWindowFixture.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "documents/Recovery.h"
#include "windows/TForm1.h"
#include "documents/CurrentFile.h"
#include "documents/DocumentFiles.h"

namespace quenra {
namespace {

using test::Answers;
using test::ReadBytes;
using test::WriteBytes;

#ifdef __unix__
// The notes shown, in order.
std::vector<std::string> Notes(const Answers& answers) {
    std::vector<std::string> notes;
    for (const std::string& s : answers.shown) {
        if (s.starts_with("~ ")) notes.push_back(s);
    }
    return notes;
}
#endif

QStringList Records(const QString& folder, const QString& pattern = QStringLiteral("*.qrec")) {
    return QDir(folder).entryList({pattern}, QDir::Files);
}

class RecoveryTest : public test::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        folder = dir.filePath(QStringLiteral("recovery"));
    }

    static QTextDocument* Document() { return Form1->Memo1->document(); }
    static void Edit(int position, int removed, const QString& inserted) {
        QTextCursor cursor(Document());
        cursor.setPosition(position);
        cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
        cursor.insertText(inserted);
    }
    // Brings the running editor's record up to date on the disk.
    static void Settle() {
        QApplication::processEvents();
        Form1->Documents().Recovery().Recorder()->RunPendingWork();
        Form1->Documents().Recovery().Recorder()->WaitForDisk();
    }
    // Ends the run as a crash would, leaving the record behind, and starts a new one that finds it
    // (the record is copied to a folder of its own: this process still holds the original's lock).
    QString CrashAndRestart() {
        Settle();
        const QString crashed = dir.filePath(QStringLiteral("crashed"));
        QDir().mkpath(crashed);
        const QString record = Form1->Documents().Recovery().Recorder()->RecordPath();
        EXPECT_TRUE(QFile::copy(record, crashed + "/" + QFileInfo(record).fileName()));
        DestroyForms();
        ResetAppState();
        CreateWindows();
        return crashed;
    }

    QString folder;
};

TEST_F(RecoveryTest, TextCaretNameEncodingAndModifiedComeBackExactly) {
    Form1->Documents().Recovery().Start(folder);
    EXPECT_TRUE(answers.shown.empty());
    // Lines, Thai, a character outside the BMP, a lone surrogate and a no-break space, written
    // and rewritten in several edits.
    Edit(0, 0, QString::fromUtf16(u"\u0E20\u0E32\u0E29\u0E32\nline two\n\U0001F600 x"));
    Edit(5, 0, QString::fromUtf16(u"\u00A0\xD800"));
    Edit(1, 2, QStringLiteral("Z"));
    CurrentFileName = QFile::encodeName(dir.filePath(QString::fromUtf16(u"\u0E44\u0E17\u0E22.txt")))
                          .toStdString();
    TextEncoding = 2;
    Form1->Documents().Recovery().Recorder()->RunPendingWork();
    QTextCursor caret(Document());
    caret.setPosition(9);
    caret.setPosition(4, QTextCursor::KeepAnchor);
    Form1->Memo1->setTextCursor(caret);
    const QString text = Document()->toRawText();
    const std::string name = CurrentFileName;

    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);

    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].rfind(
                  "? Recover unsaved text?\n\n" +
                      QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(name)))
                          .toStdString(),
                  0),
              0u)
        << answers.shown[0];
    EXPECT_EQ(Document()->toRawText(), text);
    EXPECT_EQ(Form1->Memo1->textCursor().position(), 4);
    EXPECT_EQ(Form1->Memo1->textCursor().anchor(), 9);
    EXPECT_EQ(CurrentFileName, name);
    EXPECT_EQ(TextEncoding, 2);
    EXPECT_TRUE(Document()->isModified());
    EXPECT_TRUE(Records(crashed).isEmpty()) << "the record offered is removed";
    // The recovered text is unsaved, so this run keeps a record of it in turn.
    Settle();
    EXPECT_TRUE(Form1->Documents().Recovery().Recorder()->IsRecording());
}

TEST_F(RecoveryTest, NoRemovesTheRecordAndStartsEmpty) {
    Form1->Documents().Recovery().Start(folder);
    Edit(0, 0, QStringLiteral("lost on purpose"));
    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonNo};
    Form1->Documents().Recovery().Start(crashed);
    EXPECT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(Document()->toRawText().isEmpty());
    EXPECT_FALSE(Document()->isModified());
    EXPECT_TRUE(Records(crashed).isEmpty());
}

// A recovered text too big for the memory free is refused with a message; its record stays and
// is offered again at the next start.
TEST_F(RecoveryTest, ATextTooBigForTheMemoryFreeIsKeptForTheNextStart) {
    Form1->Documents().Recovery().Start(folder);
    Edit(0, 0, QStringLiteral("kept for later"));
    const QString crashed = CrashAndRestart();
    Form1->Documents().AvailableMemory = [] { return std::int64_t(100); };
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1],
              "! Recovering the unsaved text would need about 1 MB of memory, and only 1 MB is "
              "free for the editor.\nThe record is kept, and offered again at the next start.");
    EXPECT_TRUE(Document()->toRawText().isEmpty());
    EXPECT_FALSE(Document()->isModified());
    EXPECT_EQ(Records(crashed).size(), 1);

    DestroyForms();
    ResetAppState();
    CreateWindows();
    answers.shown.clear();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    EXPECT_EQ(Document()->toRawText(), QStringLiteral("kept for later"));
}

TEST_F(RecoveryTest, ARunningEditorsRecordIsLeftAloneUntilItEnds) {
    Form1->Documents().Recovery().Start(folder);
    Edit(0, 0, QStringLiteral("mine"));
    Settle();
    ASSERT_EQ(Records(folder).size(), 1);
    EXPECT_TRUE(FindOrphanRecords(folder).empty()) << "its owner is running";
    // The owner ends without a clean close (as on a termination request): the record stays and
    // is offered.
    DestroyForms();
    std::vector<OrphanRecord> orphans = FindOrphanRecords(folder);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].contents.status, recovery::ReadStatus::Ok);
    EXPECT_EQ(orphans[0].contents.document.text, u"mine");
    // While one starting editor holds it, another does not see it.
    EXPECT_TRUE(FindOrphanRecords(folder).empty());
    RemoveOrphanRecord(orphans[0]);
    EXPECT_TRUE(Records(folder).isEmpty());
    CreateWindows();
}

TEST_F(RecoveryTest, RecordsAreForTheirOwnerOnly) {
#ifdef __unix__
    Form1->Documents().Recovery().Start(folder);
    Edit(0, 0, QStringLiteral("private"));
    Settle();
    const QFileInfo record(Form1->Documents().Recovery().Recorder()->RecordPath());
    EXPECT_EQ(record.permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::Permissions());
    const QFileInfo folderInfo(folder);
    EXPECT_EQ(folderInfo.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
#else
    GTEST_SKIP() << "permissions are the folder's access list here";
#endif
}

TEST_F(RecoveryTest, TheCleanWaysOutLeaveNoRecord) {
    Form1->Documents().Recovery().Start(folder);
    // Undoing back to the unmodified text.
    Edit(0, 0, QStringLiteral("typed"));
    Settle();
    ASSERT_EQ(Records(folder).size(), 1);
    Document()->undo();
    Settle();
    EXPECT_FALSE(Document()->isModified());
    EXPECT_TRUE(Records(folder).isEmpty()) << "undone to the saved state";
    // Saving.
    Edit(0, 0, QStringLiteral("typed again"));
    Settle();
    ASSERT_EQ(Records(folder).size(), 1);
    CurrentFileName = QFile::encodeName(dir.filePath(QStringLiteral("saved.txt"))).toStdString();
    ASSERT_TRUE(Form1->Documents().SaveLikeOverwrite());
    Settle();
    EXPECT_TRUE(Records(folder).isEmpty()) << "saved";
    EXPECT_TRUE(Records(folder, QStringLiteral("*.new")).isEmpty());
}

TEST_F(RecoveryTest, LargeEditsAndEditsWhileTheBaseIsCopiedAllCount) {
    Form1->Documents().Recovery().Start(folder);
    // More than a slice and more than one edit's worth at once: the base is copied over several
    // turns of the event loop, with edits before and after the part already copied.
    QString big;
    for (int i = 0; i < 30000; ++i) big += QStringLiteral("row %1 \u0E01\u0E32\n").arg(i);
    Edit(0, 0, big + big + big + big + big + big);
    QApplication::processEvents();
    Edit(0, 0, QStringLiteral("head "));
    QApplication::processEvents();
    Edit(Document()->characterCount() - 1, 0, QStringLiteral(" tail"));
    Edit(10, 5, QString());
    QApplication::processEvents();
    Edit(3, 0, QStringLiteral("\n"));
    const QString text = Document()->toRawText();
    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    EXPECT_EQ(Document()->toRawText().size(), text.size());
    EXPECT_TRUE(Document()->toRawText() == text);
}

// A long line is held in pieces; the record keeps the separators between pieces apart from line
// breaks, so the recovered text has the lines it had, in pieces at the same places.
TEST_F(RecoveryTest, LongLinesComeBackWhole) {
    Form1->Documents().Recovery().Start(folder);
    std::u16string line;
    while (line.size() < 30000) line += u"\u0E20\u0E32\u0E29\u0E32 abc ";
    Form1->Memo().SetSelStart(0);
    Form1->Memo().InsertAtCaret(u"top\n" + line + u"\nbottom");  // the base, in pieces
    QApplication::processEvents();
    Form1->Memo().SetSelStart(9000);
    Form1->Memo().InsertAtCaret(line);  // an edit that adds pieces
    Form1->Memo().SetSelStart(4);
    Form1->Memo().SetSelLength(12000);
    Form1->Memo().SetSelText(u"x\ny");  // one that takes some away, from a line's start
    const std::u16string text = Form1->Memo().Text();
    const QString raw = Document()->toRawText();
    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    EXPECT_TRUE(Form1->Memo().Text() == text);
    EXPECT_TRUE(Document()->toRawText() == raw) << "the pieces are where they were";
}

// A file of Thai lines, one of them long enough to be held in pieces, in UTF-16 with its mark.
QByteArray ThaiFileInUtf16() {
    std::u16string text = u"top\r\n";
    while (text.size() < 30000) text += u"\u0E20\u0E32\u0E29\u0E32 abc ";
    text += u"\r\nbottom\r\n";
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(text.data()), qsizetype(2 * text.size()));
    return bytes;
}

// While the text is what its file gave, the record refers to the file and holds only the edits:
// a key typed into the file takes a few hundred bytes.  Recovered, the file is read again the way
// it was read, and the edits go onto it, across the pieces of its long line.
TEST_F(RecoveryTest, EditsOfAFileAsReadAreRecordedOntoTheFileAndComeBackExactly) {
    const QString file = dir.filePath(QString::fromUtf16(u"\u0E44\u0E17\u0E22.txt"));
    const QByteArray bytes = ThaiFileInUtf16();
    WriteBytes(file, bytes);
    Form1->Documents().Recovery().Start(folder);
    answers.files = {file};
    Form1->opentextfile1Click();
    ASSERT_GT(LinePieceIndex::Of(Document()).Count(), 2);
    Form1->Memo().SetSelStart(9000);
    Form1->Memo().InsertAtCaret(u"\u0E01");
    Settle();
    const QString record = Form1->Documents().Recovery().Recorder()->RecordPath();
    const auto onto = [&record] {
        return recovery::ReadRecoveryRecord(ReadBytes(record).toStdString()).document;
    };
    EXPECT_LT(QFileInfo(record).size(), 400) << "for a file of " << bytes.size() << " bytes";
    ASSERT_TRUE(onto().file);
    EXPECT_EQ(onto().edits.size(), 1u);

    // Undone to the file's text there is nothing to record; done again, the record refers to
    // the file once more.
    while (Document()->isModified()) Document()->undo();
    Settle();
    EXPECT_FALSE(QFile::exists(record));
    Document()->redo();
    Form1->Memo().SetSelStart(4);
    Form1->Memo().SetSelLength(12000);
    Form1->Memo().SetSelText(u"x\ny");  // across the long line's start and several pieces
    Form1->Memo().SetSelStart(20000);
    Form1->Memo().InsertAtCaret(std::u16string(9000, u'z'));  // an edit that adds pieces
    Settle();
    ASSERT_TRUE(onto().file);
    EXPECT_EQ(onto().edits.size(), 3u);
    const QString raw = Document()->toRawText();
    const std::u16string text = Form1->Memo().Text();
    const std::string name = CurrentFileName;

    const QString crashed = CrashAndRestart();
    answers.shown.clear();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    ASSERT_EQ(answers.shown.size(), 1u) << answers.shown.back();
    EXPECT_TRUE(Form1->Memo().Text() == text);
    EXPECT_TRUE(Document()->toRawText() == raw) << "the pieces are where they were";
    EXPECT_EQ(CurrentFileName, name);
    EXPECT_EQ(TextEncoding, int(UTF16LE));
    EXPECT_TRUE(Document()->isModified());
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_TRUE(Records(crashed).isEmpty());
    Settle();
    EXPECT_TRUE(Form1->Documents().Recovery().Recorder()->IsRecording());
}

// Unsaved text whose record refers to its file is not left to that file once another program
// changed it: the record then holds a copy of the text, and a crash still gives the text back.
TEST_F(RecoveryTest, AFileChangedUnderUnsavedTextLeavesARecordThatHoldsTheText) {
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    WriteBytes(file, "first line\r\n");
    Form1->Documents().Recovery().Start(folder);
    answers.files = {file};
    Form1->opentextfile1Click();
    Form1->Memo().SetSelStart(0);
    Form1->Memo().InsertAtCaret(u"mine ");
    Settle();
    const QString record = Form1->Documents().Recovery().Recorder()->RecordPath();
    ASSERT_TRUE(recovery::ReadRecoveryRecord(ReadBytes(record).toStdString()).document.file);

    WriteBytes(file, "another program's text, longer than the first\r\n");
    answers.reloadQuestion = {kButtonKeepMine};
    Form1->Documents().CheckFileOnDisk(true);
    Settle();
    EXPECT_FALSE(recovery::ReadRecoveryRecord(ReadBytes(record).toStdString()).document.file)
        << "the record no longer refers to the changed file";
    const std::u16string text = Form1->Memo().Text();

    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    EXPECT_TRUE(Form1->Memo().Text() == text);
    EXPECT_TRUE(Document()->isModified());
}

// Edits made to a file are never applied to another text: a file that changed after its record
// was made is refused, with the reason, and the record kept aside.  A size or time that differs
// is seen before the question; bytes that differ behind the same size and time once it is read.
TEST_F(RecoveryTest, ARecordOfAFileThatChangedIsRefusedAndKeptAside) {
    const QByteArray bytes = ThaiFileInUtf16();
    struct Row {
        const char* name;
        std::function<void(const QString&)> change;
        bool asked;
        const char* reason;
    } rows[] = {
        {"longer", [](const QString& f) { WriteBytes(f, ThaiFileInUtf16() + "x"); }, false,
         "bytes long, not"},
        {"touched",
         [](const QString& f) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                              QFileDevice::FileModificationTime);
         },
         false, "it was modified at"},
        {"same size and time",
         [](const QString& f) {
             const QDateTime time = QFileInfo(f).lastModified();
             QByteArray other = ThaiFileInUtf16();
             other[40] = 'q';
             WriteBytes(f, other);
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.setFileTime(time, QFileDevice::FileModificationTime);
         },
         true, "its bytes are not the ones the changes were made to"},
        {"gone", [](const QString& f) { QFile::remove(f); }, false, "is no longer there"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = dir.filePath(QStringLiteral("changed.txt"));
        WriteBytes(file, bytes);
        Form1->Documents().Recovery().Start(folder + row.name);
        answers.files = {file};
        Form1->opentextfile1Click();
        Form1->Memo().SetSelStart(5);
        Form1->Memo().InsertAtCaret(u"typed");
        const QString crashed = CrashAndRestart();
        row.change(file);
        answers.shown.clear();
        answers.yesNo = {kButtonYes};
        Form1->Documents().Recovery().Start(crashed);
        ASSERT_EQ(answers.shown.size(), row.asked ? 2u : 1u);
        const std::string& error = answers.shown.back();
        EXPECT_EQ(error.rfind("! The unsaved text of an earlier session could not be recovered "
                              "(the record cannot be used).\nthe file it holds the changes of, ",
                              0),
                  0u)
            << error;
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        EXPECT_EQ(QDir(crashed).entryList({"*.damaged"}, QDir::Files).size(), 1) << error;
        EXPECT_TRUE(Document()->toRawText().isEmpty());
        EXPECT_FALSE(Document()->isModified());
        EXPECT_TRUE(CurrentFileName.empty());
        QDir(crashed).removeRecursively();
        DestroyForms();
        ResetAppState();
        CreateWindows();
    }
}

TEST_F(RecoveryTest, UnusableRecordsAreReportedAndKeptAsideAndTheEditorStarts) {
    QDir().mkpath(folder);
    struct Row {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"not-a-record", "hello"},
        {"damaged",
         QByteArray::fromStdString(recovery::RecordHeader() + recovery::SnapshotChunkEntry(u"text"))
             .replace("t", "T")
             .append(QByteArray::fromStdString(recovery::SnapshotEndEntry(4)))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder + "/" + row.name + ".qrec";
        WriteBytes(path, row.bytes);
        answers.shown.clear();
        Form1->Documents().Recovery().Start(folder);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].rfind(
                      "! The unsaved text of an earlier session could not be recovered", 0),
                  0u)
            << answers.shown[0];
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(QFile::exists(path + ".damaged"));
        EXPECT_TRUE(Document()->toRawText().isEmpty());
        DestroyForms();
        CreateWindows();
    }
}

constexpr auto kStopped = "~ Unsaved changes are not being recorded for recovery after a crash: ";
constexpr auto kResumed = "~ Unsaved changes are being recorded for recovery after a crash again.";

QByteArray GoodRecord(std::u16string_view text) {
    return QByteArray::fromStdString(recovery::RecordHeader() +
                                     recovery::SnapshotChunkEntry(text) +
                                     recovery::SnapshotEndEntry(text.size()));
}

// The name the window holds may be relative to the folder the run started in, as a name typed
// on the command line is; the next run may start anywhere, and must save into the same file.
TEST_F(RecoveryTest, ARelativeNameIsRecoveredAsTheSameFileFromAnotherFolder) {
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    QDir().mkpath(first);
    QDir().mkpath(second);
    WriteBytes(first + "/notes.txt", "old text");
    WriteBytes(second + "/notes.txt", "unrelated");
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(first));
    Form1->Documents().Recovery().Start(folder);
    CurrentFileName = "notes.txt";
    Edit(0, 0, QStringLiteral("new text"));
    const QString crashed = CrashAndRestart();
    ASSERT_TRUE(QDir::setCurrent(second));
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_NE(
        answers.shown[0].find(
            QDir::toNativeSeparators(QDir(first).canonicalPath() + "/notes.txt").toStdString()),
        std::string::npos)
        << answers.shown[0];
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(first + "/notes.txt"), "new text");
    EXPECT_EQ(ReadBytes(second + "/notes.txt"), "unrelated");

    // A record holding a relative name cannot say which folder it meant: the text comes back
    // as never saved, and a save asks for a name.
    DestroyForms();
    ResetAppState();
    CreateWindows();
    const QString planted = dir.filePath(QStringLiteral("planted"));
    QDir().mkpath(planted);
    recovery::DocumentFacts facts;
    facts.fileName = u"notes.txt";
    WriteBytes(planted + "/r.qrec",
              GoodRecord(u"typed") + QByteArray::fromStdString(recovery::FactsEntry(facts)));
    QFile::setPermissions(planted + "/r.qrec", QFile::ReadOwner | QFile::WriteOwner);
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(planted);
    EXPECT_EQ(Document()->toRawText(), QStringLiteral("typed"));
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_EQ(ReadBytes(second + "/notes.txt"), "unrelated");
    QDir::setCurrent(startedIn);
}

#ifdef __unix__
// The largest file this process may write, which makes every write past it fail as a full disk
// does (EFBIG) until it is raised again.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    void Lift() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};
#endif

TEST_F(RecoveryTest, AFullDiskIsReportedOnceAndRecordingResumesWhenThereIsRoom) {
#ifdef __unix__
    Form1->Documents().Recovery().Start(folder);
    Edit(0, 0, QStringLiteral("before "));
    Settle();
    ASSERT_TRUE(Form1->Documents().Recovery().Recorder()->IsRecording());
    {
        FileSizeLimit full(8);
        for (int i = 0; i < 40; ++i) {
            Edit(Document()->characterCount() - 1, 0, QStringLiteral("while full %1 ").arg(i));
            Settle();
        }
        QApplication::processEvents();
        EXPECT_FALSE(Form1->Documents().Recovery().Recorder()->RecordingWorks());
        // The retries fail as long as the disk is full, and say nothing more.
        Settle();
        QApplication::processEvents();
        ASSERT_EQ(Notes(answers).size(), 1u);
        EXPECT_EQ(Notes(answers)[0].rfind(std::string(kStopped) + "the disk is full.", 0), 0u)
            << Notes(answers)[0];
        full.Lift();
        Edit(Document()->characterCount() - 1, 0, QStringLiteral("after"));
        Settle();  // the retry due, made now
        QApplication::processEvents();
    }
    EXPECT_TRUE(Form1->Documents().Recovery().Recorder()->IsRecording());
    ASSERT_EQ(Notes(answers).size(), 2u);
    EXPECT_EQ(Notes(answers)[1], kResumed);
    const QString text = Document()->toRawText();
    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    EXPECT_EQ(Document()->toRawText(), text) << "all that was typed while the disk was full";
#else
    GTEST_SKIP() << "the file size limit is a POSIX one";
#endif
}

#ifdef __unix__
// A folder made unusable in one of the ways a user meets, and made usable again.
struct FolderFault {
    const char* name;
    std::string reason;  // what the note says of the folder
    std::function<bool(const QString& folder)> make;
    std::function<void(const QString& folder)> mend;
};

// A read-only file system at `at`, with a recovery folder in it (root only).
bool MountReadOnly(const QString& at) {
    QDir().mkpath(at);
    const QByteArray path = QFile::encodeName(at);
    if (::mount("none", path.constData(), "tmpfs", 0, "size=256k") != 0) return false;
    ::mkdir((path + "/recovery").constData(), 0700);
    return ::mount("none", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
}
#endif

TEST_F(RecoveryTest, AnUnusableFolderIsReportedOnceAndRecordingStartsWhenItCanBeUsed) {
#ifdef __unix__
    const bool root = ::geteuid() == 0;
    const QString mountPoint = dir.filePath(QStringLiteral("ro"));
    std::vector<FolderFault> faults = {
        {"read-only", "takes no new files",
         [&](const QString& f) {
             if (root) return MountReadOnly(mountPoint);
             QDir().mkpath(f);
             return QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner);
         },
         [&](const QString& f) {
             if (root) {
                 ::mount("none", QFile::encodeName(mountPoint).constData(), "tmpfs", MS_REMOUNT,
                         "size=256k");
             } else {
                 QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             }
         }},
        {"linked away", "is a link to another place",
         [&](const QString& f) {
             QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
             QDir().mkpath(QFileInfo(f).path());
             return QFile::link(dir.filePath(QStringLiteral("elsewhere")), f);
         },
         [&](const QString& f) {
             QFile::remove(f);
             QDir().mkpath(f);
         }},
        {"a file in the way", "cannot be made",
         [&](const QString& f) {
             QDir().mkpath(QFileInfo(f).path());
             WriteBytes(f, "x");
             return true;
         },
         [&](const QString& f) { QFile::remove(f); }},
        {"another user's", "belongs to another user",
         [&](const QString& f) {
             QDir().mkpath(f);
             return root && ::chown(QFile::encodeName(f).constData(), 65534, 65534) == 0;
         },
         [&](const QString& f) { (void)::chown(QFile::encodeName(f).constData(), 0, 0); }},
    };
    int n = 0;
    for (const FolderFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const QString f = std::string(fault.name) == "read-only" && root
                              ? mountPoint + "/recovery"
                              : dir.filePath(QStringLiteral("case%1/recovery").arg(++n));
        if (!fault.make(f)) {
            std::cout << "skipped (needs root): " << fault.name << "\n";
            continue;
        }
        struct Unmount {
            bool on;
            QByteArray at;
            ~Unmount() {
                if (on) ::umount2(at.constData(), MNT_DETACH);
            }
        } unmount{root && std::string(fault.name) == "read-only", QFile::encodeName(mountPoint)};
        answers.shown.clear();
        Form1->Documents().Recovery().Start(f);
        EXPECT_TRUE(answers.shown.empty()) << "nothing to record yet";
        Edit(0, 0, QStringLiteral("typed"));
        Settle();
        Edit(0, 0, QStringLiteral("more "));
        Settle();
        QApplication::processEvents();
        ASSERT_EQ(Notes(answers).size(), 1u);
        EXPECT_EQ(Notes(answers)[0].rfind(kStopped + std::string("the recovery folder "), 0), 0u);
        EXPECT_NE(Notes(answers)[0].find(fault.reason), std::string::npos)
            << Notes(answers)[0];
        EXPECT_FALSE(Form1->Documents().Recovery().Recorder()->IsRecording());

        fault.mend(f);
        Settle();
        QApplication::processEvents();
        EXPECT_TRUE(Form1->Documents().Recovery().Recorder()->IsRecording());
        ASSERT_EQ(Notes(answers).size(), 2u);
        EXPECT_EQ(Notes(answers)[1], kResumed);
        EXPECT_EQ(Records(f).size(), 1);
        DestroyForms();
        CreateWindows();
    }
#else
    GTEST_SKIP() << "folder permissions are access lists here";
#endif
}

// Whatever sits in the record folder under a record's name without being a plain file of the
// user's, only they may read, is refused with a message and never applied.
TEST_F(RecoveryTest, RecordsThatAreNotTheUsersOwnAreRefusedAndNeverApplied) {
#ifdef __unix__
    QDir().mkpath(folder);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.qrec"));
    WriteBytes(elsewhere, GoodRecord(u"planted"));
    QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::WriteOwner);
    struct Row {
        const char* name;
        std::function<bool(const QString& path)> plant;
        const char* reason;
    };
    const Row rows[] = {
        {"another user's",
         [](const QString& p) {
             WriteBytes(p, GoodRecord(u"planted"));
             QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
             return ::geteuid() == 0 && ::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0;
         },
         "belongs to another user"},
        {"readable by others",
         [](const QString& p) {
             WriteBytes(p, GoodRecord(u"planted"));
             return QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
         },
         "may be read or changed by other users"},
        {"a link to a record", [&](const QString& p) { return QFile::link(elsewhere, p); },
         "is a link to another file"},
        {"a link to an endless device",
         [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
         "is a link to another file"},
        {"a second name of a record",
         [&](const QString& p) {
             return ::link(QFile::encodeName(elsewhere).constData(),
                           QFile::encodeName(p).constData()) == 0;
         },
         "has other names"},
        {"a FIFO",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "is not a plain file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder + "/planted.qrec";
        if (!row.plant(path)) {
            std::cout << "skipped (needs root): " << row.name << "\n";
            QFile::remove(path);
            continue;
        }
        answers.shown.clear();
        Form1->Documents().Recovery().Start(folder);
        ASSERT_EQ(answers.shown.size(), 1u) << "no question: nothing is offered";
        EXPECT_EQ(answers.shown[0].rfind("! The unsaved text of an earlier session could not be "
                                         "recovered (the record cannot be used).",
                                         0),
                  0u)
            << answers.shown[0];
        EXPECT_NE(answers.shown[0].find(row.reason), std::string::npos) << answers.shown[0];
        EXPECT_TRUE(Document()->toRawText().isEmpty());
        EXPECT_TRUE(Records(folder).isEmpty()) << "kept aside, not offered again";
        QFile::remove(path + ".damaged");
        DestroyForms();
        CreateWindows();
    }
    EXPECT_EQ(ReadBytes(elsewhere), GoodRecord(u"planted")) << "what a link pointed at is untouched";

    // A folder that is another user's is not looked into at all.
    if (::geteuid() == 0) {
        const QString theirs = dir.filePath(QStringLiteral("theirs"));
        QDir().mkpath(theirs);
        WriteBytes(theirs + "/r.qrec", GoodRecord(u"planted"));
        ::chown(QFile::encodeName(theirs + "/r.qrec").constData(), 65534, 65534);
        ::chown(QFile::encodeName(theirs).constData(), 65534, 65534);
        answers.shown.clear();
        Form1->Documents().Recovery().Start(theirs);
        EXPECT_TRUE(answers.shown.empty());
        EXPECT_TRUE(Document()->toRawText().isEmpty());
    }
#else
    GTEST_SKIP() << "ownership is the folder's access list here";
#endif
}

// The record a text was restored from stays until the new record of it is whole: a crash in
// between (here, the files as they stand then, copied as a kill would leave them) finds it.
TEST_F(RecoveryTest, ACrashWhileTheRestoredTextIsRecordedAgainStillFindsIt) {
    Form1->Documents().Recovery().Start(folder);
    QString big;
    for (int i = 0; i < 40000; ++i) big += QStringLiteral("row %1 \u0E01\u0E32\n").arg(i);
    Edit(0, 0, big);
    const QString text = Document()->toRawText();
    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(crashed);
    ASSERT_EQ(Document()->toRawText(), text);
    ASSERT_TRUE(Form1->Documents().Recovery().Recorder()->BaseInProgress()) << "the text takes several slices";
    Form1->Documents().Recovery().Recorder()->WaitForDisk();
    const QString killed = dir.filePath(QStringLiteral("killed"));
    QDir().mkpath(killed);
    QStringList left;
    for (const QString& name : QDir(crashed).entryList(QDir::Files)) {
        if (name.endsWith(QStringLiteral(".lock"))) continue;  // a killed editor's lock is stale
        left << name;
        QFile::copy(crashed + "/" + name, killed + "/" + name);
    }
    EXPECT_TRUE(left.filter(QStringLiteral(".qrec.new")).size() == 1) << left.join(' ').toStdString();
    // Once the new record is whole, only it is left.
    Settle();
    EXPECT_EQ(QDir(crashed).entryList(QDir::Files).filter(QStringLiteral(".qrec")),
              QStringList{QFileInfo(Form1->Documents().Recovery().Recorder()->RecordPath()).fileName()});

    DestroyForms();
    ResetAppState();
    CreateWindows();
    answers.shown.clear();
    answers.yesNo = {kButtonYes};
    Form1->Documents().Recovery().Start(killed);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(Document()->toRawText() == text);
    for (const QString& name : left) {
        if (name.endsWith(QStringLiteral(".new"))) {
            EXPECT_FALSE(QFile::exists(killed + "/" + name)) << "an unfinished base is removed";
        }
    }
}

// A text that is not what its file holds stays so across a crash: after "Save anyway" wrote
// white squares for the Thai, the record stays, and after a file was read with bytes replaced
// the recovered text still asks before a save over the file.
TEST_F(RecoveryTest, TheQuestionsBeforeALossySaveAreAskedAgainAfterACrash) {
    struct Row {
        const char* name;
        QByteArray bytes;
        const char16_t* typed;
        bool savedAnyway;  // "Save anyway" before the crash
        std::string question;
    } rows[] = {
        {"characters lost in the save", "\x82\xA0\r\n", u"\u0E01", true,
         "? 1 character cannot be written in SJIS"},
        {"bytes replaced in the reading", "caf\xE9\n", u"!", false,
         "? The text was read from this file with bytes replaced"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DestroyForms();
        ResetAppState();
        CreateWindows();
        QDir(folder).removeRecursively();
        QDir(dir.filePath(QStringLiteral("crashed"))).removeRecursively();
        const QString file = QFileInfo(dir.path()).canonicalFilePath() + "/file.txt";
        WriteBytes(file, row.bytes);
        Form1->Documents().Recovery().Start(folder);
        answers.files = {file};
        Form1->opentextfile1Click();
        Edit(int(Document()->characterCount() - 1), 0, QString::fromUtf16(row.typed));
        const QByteArray onDisk = [&] {
            if (!row.savedAnyway) return row.bytes;
            answers.saveAnyway = {kButtonSaveAnyway};
            EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
            EXPECT_NE(ReadBytes(file), row.bytes);
            EXPECT_TRUE(Document()->isModified());
            return ReadBytes(file);
        }();
        Settle();
        EXPECT_TRUE(Form1->Documents().Recovery().Recorder()->IsRecording());
        const QString text = Document()->toRawText();

        const QString crashed = CrashAndRestart();
        answers.yesNo = {kButtonYes};
        Form1->Documents().Recovery().Start(crashed);
        EXPECT_EQ(Document()->toRawText(), text);
        EXPECT_TRUE(Document()->isModified());
        EXPECT_TRUE(Form1->isWindowModified());
        // Without the file's name the save below would open the save window.
        ASSERT_EQ(TheCurrentFile().name, file);
        answers.shown.clear();
        answers.saveAnyway = {kButtonCancel};
        EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].rfind(row.question, 0), 0u) << answers.shown[0];
        EXPECT_EQ(ReadBytes(file), onDisk);
    }
}

TEST_F(RecoveryTest, LeftoversOfEditorsNoLongerRunningAreRemovedAtStart) {
    QDir().mkpath(folder);
    // A lock whose editor is gone (its process id is no process), a new base without a record
    // or lock, and the same beside a running editor's lock, which stay.
    // The lock is one this editor writes, with the process id changed: its machine name is then
    // the one the lock compares, whichever name the system gives locks.
    QByteArray goneLock;
    {
        QLockFile probe(folder + "/probe.lock");
        ASSERT_TRUE(probe.tryLock(0));
        goneLock = ReadBytes(folder + "/probe.lock");
    }
    ASSERT_GT(goneLock.indexOf('\n'), 0);
    WriteBytes(folder + "/gone.lock", "2147483646" + goneLock.mid(goneLock.indexOf('\n')));
    WriteBytes(folder + "/gone.qrec.new", "partial");
    WriteBytes(folder + "/lockless.qrec.new", "partial");
    QLockFile running(folder + "/running.lock");
    ASSERT_TRUE(running.tryLock(0));
    WriteBytes(folder + "/running.qrec.new", "partial");
    Form1->Documents().Recovery().Start(folder);
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("running.lock"), QStringLiteral("running.qrec.new")}));
}

}  // namespace
}  // namespace quenra
