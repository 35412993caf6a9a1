// Crash recovery on the real main window: the record a run keeps while its text is unsaved, read
// back by the next run exactly as the text, caret, file name, encoding and modified state were;
// records of running editors left alone; damaged records refused and kept aside; the clean ways
// out leaving no record behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <deque>
#include <string>
#include <vector>

#include "adapters/PlainTextEditControl.h"
#include "recovery/RecoveryRecord.h"

#include "AppState.h"
#include "ByteFiles.h"
#include "DialogAnswers.h"
#include "MainWindowFixture.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Recovery.h"
#include "TForm1.h"

namespace quenra {
namespace {

using test::Answers;
using test::WriteBytes;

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
        Form1->Recovery()->RunPendingWork();
        Form1->Recovery()->WaitForDisk();
    }
    // Ends the run as a crash would, leaving the record behind, and starts a new one that finds it
    // (the record is copied to a folder of its own: this process still holds the original's lock).
    QString CrashAndRestart() {
        Settle();
        const QString crashed = dir.filePath(QStringLiteral("crashed"));
        QDir().mkpath(crashed);
        const QString record = Form1->Recovery()->RecordPath();
        EXPECT_TRUE(QFile::copy(record, crashed + "/" + QFileInfo(record).fileName()));
        DestroyForms();
        ResetAppState();
        CreateForms();
        return crashed;
    }

    QString folder;
};

TEST_F(RecoveryTest, TextCaretNameEncodingAndModifiedComeBackExactly) {
    Form1->StartRecovery(folder);
    EXPECT_TRUE(answers.shown.empty());
    // Lines, Thai, a character outside the BMP, a lone surrogate and a no-break space, written
    // and rewritten in several edits.
    Edit(0, 0, QString::fromUtf16(u"\u0E20\u0E32\u0E29\u0E32\nline two\n\U0001F600 x"));
    Edit(5, 0, QString::fromUtf16(u"\u00A0\xD800"));
    Edit(1, 2, QStringLiteral("Z"));
    CurrentFileName = QFile::encodeName(dir.filePath(QString::fromUtf16(u"\u0E44\u0E17\u0E22.txt")))
                          .toStdString();
    TextEncoding = 2;
    Form1->Recovery()->FactsChanged();
    QTextCursor caret(Document());
    caret.setPosition(9);
    caret.setPosition(4, QTextCursor::KeepAnchor);
    Form1->Memo1->setTextCursor(caret);
    const QString text = Document()->toRawText();
    const std::string name = CurrentFileName;

    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonYes};
    Form1->StartRecovery(crashed);

    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(
        answers.shown[0].rfind("? Recover unsaved text?\n\n" +
                                   QFile::decodeName(QByteArray::fromStdString(name)).toStdString(),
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
    EXPECT_TRUE(Form1->Recovery()->IsRecording());
}

TEST_F(RecoveryTest, NoRemovesTheRecordAndStartsEmpty) {
    Form1->StartRecovery(folder);
    Edit(0, 0, QStringLiteral("lost on purpose"));
    const QString crashed = CrashAndRestart();
    answers.yesNo = {kButtonNo};
    Form1->StartRecovery(crashed);
    EXPECT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(Document()->toRawText().isEmpty());
    EXPECT_FALSE(Document()->isModified());
    EXPECT_TRUE(Records(crashed).isEmpty());
}

TEST_F(RecoveryTest, ARunningEditorsRecordIsLeftAloneUntilItEnds) {
    Form1->StartRecovery(folder);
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
    CreateForms();
}

TEST_F(RecoveryTest, RecordsAreForTheirOwnerOnly) {
#ifdef __unix__
    Form1->StartRecovery(folder);
    Edit(0, 0, QStringLiteral("private"));
    Settle();
    const QFileInfo record(Form1->Recovery()->RecordPath());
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
    Form1->StartRecovery(folder);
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
    ASSERT_TRUE(Form1->SaveLikeOverwrite());
    Settle();
    EXPECT_TRUE(Records(folder).isEmpty()) << "saved";
    EXPECT_TRUE(Records(folder, QStringLiteral("*.new")).isEmpty());
}

TEST_F(RecoveryTest, LargeEditsAndEditsWhileTheBaseIsCopiedAllCount) {
    Form1->StartRecovery(folder);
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
    Form1->StartRecovery(crashed);
    EXPECT_EQ(Document()->toRawText().size(), text.size());
    EXPECT_TRUE(Document()->toRawText() == text);
}

// A long line is held in pieces; the record keeps the separators between pieces apart from line
// breaks, so the recovered text has the lines it had, in pieces at the same places.
TEST_F(RecoveryTest, LongLinesComeBackWhole) {
    Form1->StartRecovery(folder);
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
    Form1->StartRecovery(crashed);
    EXPECT_TRUE(Form1->Memo().Text() == text);
    EXPECT_TRUE(Document()->toRawText() == raw) << "the pieces are where they were";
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
        Form1->StartRecovery(folder);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].rfind(
                      "! The unsaved text of an earlier session could not be recovered", 0),
                  0u)
            << answers.shown[0];
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(QFile::exists(path + ".damaged"));
        EXPECT_TRUE(Document()->toRawText().isEmpty());
        DestroyForms();
        CreateForms();
    }
}

}  // namespace
}  // namespace quenra
