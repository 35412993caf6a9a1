// The file menu on the real main window and real files: open, insert and open as TIS-620 with
// their status texts, the save window and its three buttons, overwrite saves and the question
// before a lossy one, the exports, the exit and close paths with their questions, the settings
// read at start-up and written at close, and saves that fail part-way.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifdef __unix__
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "SpecialFiles.h"
#include "TimeLimit.h"
#include "settings/Preferences.h"
#include "settings/SettingsFile.h"

#include "AppState.h"
#include "DialogAnswers.h"
#include "Dialogs.h"
#include "Forms.h"
#include "SettingsPaths.h"
#include "StatusBarProgress.h"
#include "TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "files/TextFormat.h"
#include "files/TextPieces.h"
#include "forms/Texitform.h"
#include "forms/Tsaveform.h"

namespace quenra {
namespace {

// Long enough to be told from Shift_JIS: hiragana A I, CR LF, U.
constexpr char kEucFixture[] = "\xA4\xA2\xA4\xA4\r\n\xA4\xA6";

// Replaces the whole content of the file. A failed ASSERT leaves only this helper: the failure is
// recorded and the calling test goes on. The destructor closes the file, so the bytes are on disk
// for the program when this returns.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the text "<missing>" rather than an empty array, so that a
// comparison can tell it from an empty file.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

using test::Answers;
using test::kPressEscape;
using test::MessageBoxUp;

// Runs `act` on the save window once it is up and modal (another modal window may still be
// closing when this is armed).
void OnSaveWindow(std::function<void(Tsaveform&)> act, int triesLeft = 50) {
    // The first look comes as soon as the event loop runs, each later one 20 ms after the last,
    // which gives the window about 50 x 20 ms = 1 second. `act` and the counter are captured by
    // value, because this call has returned by the time the timer fires.
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft] {
        // The cast gives null when no modal window is up or when it is another kind of window;
        // both cases lead to another try.
        auto* window = qobject_cast<Tsaveform*>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            act(*window);
        } else if (triesLeft > 0) {
            OnSaveWindow(act, triesLeft - 1);
        } else {
            // Reached with triesLeft at 0, after 51 looks. It records the failure but cannot end
            // the test from inside a timer.
            ADD_FAILURE() << "the save window did not come up";
        }
    });
}

// The running program with its windows, its settings in a folder of its own, and the answers
// to its questions injected.
class FileCommandsTest : public ::testing::Test {
  protected:
    // The state is reset before the windows are created, so that nothing from an earlier test
    // reaches them, and the dialog provider is set last, before the test body runs its first
    // command.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetAppState();
        CreateForms();
        // The settings files are looked for by way of ProgramDir, so each test reads and writes
        // them in its own temporary folder.
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        SetDialogProvider(&answers);
    }
    // The provider is a pointer to a member of this fixture, so it is taken back before the member
    // goes away. The windows are destroyed before the state is reset.
    void TearDown() override {
        SetDialogProvider(nullptr);
        DestroyForms();
        ResetAppState();
    }

    // The control through which texts and selections are set. Its positions count a line break as
    // two, unlike the "\n" in the string that MemoText() returns.
    static PlainTextEditControl& Memo() { return Form1->Memo(); }
    // The text as the widget holds it, a final empty line included.
    static std::u16string MemoText() { return Form1->Memo1->toPlainText().toStdU16String(); }
    // As the tests use them: panel 0 shows the input mode, 1 the line and column, 2 the line
    // wrapping, and 3 the encoding, two spaces and the path.
    static QString Panel(int i) { return Form1->StatusPanel(i)->text(); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // A text typed by the user: on screen and modified.
    static void Typed(std::u16string_view text) {
        // The text is set first and the flag second, so that the document counts as modified
        // whatever SetText does to the flag.
        Memo().SetText(text);
        Form1->Memo1->document()->setModified(true);
    }
    // Opens `name` from the fixture folder as the user would, with nothing unsaved.
    void Open(const QString& name) {
        // The answer has to be queued before the command, which asks for the file while it runs.
        answers.files.push_back(Path(name));
        Form1->opentextfile1Click();
        // A failure here leaves only this helper, not the calling test.
        ASSERT_EQ(CurrentFileName, QFile::encodeName(Path(name)).toStdString());
        // Forgets the dialog of this open, so that a test afterwards sees only the dialogs of its
        // own commands.
        answers.shown.clear();
    }

    // The folder and what is in it are deleted with the fixture, which GoogleTest creates anew for
    // each test.
    QTemporaryDir dir;
    // Its queues (files, yesNo, saveQuestion) hold the answers in the order in which they will be
    // asked for; `shown` records each dialog and `folders` where the file dialogs started.
    Answers answers;
};

// --- Opening, inserting, TIS-620 ---

TEST_F(FileCommandsTest, OpenCommandsLoadEachEncodingWithItsStatusText) {
    // The TIS-620 row names its encoding through the command it uses. The other rows use the plain
    // open command, which has to find the encoding from the bytes. The UTF-16 bytes contain zeros,
    // so their length of 10 is given explicitly.
    struct Row {
        const char* name;
        QByteArray bytes;
        bool tis620;
        std::u16string text;
        const char* status;
        int encoding;
    } rows[] = {
        // clang-format off
        {"utf8.txt",  "a\r\nb\r\n",                              false, u"a\nb\n",               "UTF-8 nonBOM",    UTF8},
        {"sjis.txt",  "\x82\xA0\x82\xA2\r\n\x82\xA4",            false, u"\u3042\u3044\n\u3046", "SJIS",            SJIS},
        {"euc.txt",   "\xA4\xA2\xA4\xA4\r\n\xA4\xA6",            false, u"\u3042\u3044\n\u3046", "EUC",             EUC},
        {"utf16.txt", QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10), false, u"a\nb",                 "UTF16 nonBOM LE", UTF16LE},
        {"tis.txt",   "\xA1\r\n\xA2",                            true,  u"\u0E01\n\u0E02",         "TIS-620",         TIS620},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(Path(row.name), row.bytes);
        // The text on screen before had been typed and changed; the user declines to save it.
        Memo().SetText(u"old text");
        // A caret away from the start, so that the later check for position 0 shows that the open
        // moved it.
        Memo().SetSelStart(3);
        Form1->Memo1->document()->setModified(true);
        // Differs from the expected encoding in every row but the EUC one, so those rows show that
        // the open sets it.
        TextEncoding = EUC;
        answers.saveQuestion = {kButtonDiscard};
        answers.files = {Path(row.name)};
        answers.shown.clear();
        if (row.tis620)
            Form1->openTIS6201Click();
        else
            Form1->opentextfile1Click();

        // The question about the old text must come before the file dialog, not after a file has
        // been chosen.
        EXPECT_EQ(answers.shown,
                  std::vector<std::string>(
                      {"? Save file? (Save, Don't Save, Cancel)",
                       std::string("open: ") +
                           (row.tis620 ? "Open a Text file(TIS-620)" : "Open a Text file")}));
        // CR LF in the file arrives as a single "\n": "a\r\nb\r\n" is read as "a\nb\n".
        EXPECT_EQ(MemoText(), row.text);
        EXPECT_EQ(Panel(3), QString::fromLatin1(row.status) + "  " + Path(row.name));
        // Line and column count from 1, while SelStart() below counts from 0.
        EXPECT_EQ(Panel(1), "Line:1  Col:1");
        EXPECT_EQ(TextEncoding, row.encoding);
        EXPECT_EQ(CurrentFileName, QFile::encodeName(Path(row.name)).toStdString());
        EXPECT_FALSE(Form1->DocumentModified()) << "a freshly opened file is not modified";
        EXPECT_EQ(Memo().SelStart(), 0);
        EXPECT_EQ(Memo().SelLength(), 0);
        EXPECT_FALSE(Form1->Memo1->isHidden());
        EXPECT_FALSE(Form1->Memo1->document()->isUndoAvailable())
            << "undo cannot go back into the text that was replaced";
        // A document with undo switched off also reports that no undo is available, so the check
        // above needs this one beside it: later edits must be undoable again.
        EXPECT_TRUE(Form1->Memo1->document()->isUndoRedoEnabled());
    }
}

TEST_F(FileCommandsTest, OpeningFromTheCommandLineTakesTheArgumentWithoutAsking) {
    // The widget tests run without file arguments, so the flag alone finds none: nothing
    // happens and the flag is used up.
    OpenFromCommandLine = true;
    Memo().SetText(u"kept");
    Form1->opentextfile1Click();
    EXPECT_FALSE(OpenFromCommandLine);
    EXPECT_EQ(MemoText(), u"kept");
    // Empty means that neither a file dialog nor an error message came up.
    EXPECT_TRUE(answers.shown.empty());
}

// Opens a EUC-JP file, then tries a missing file and a folder with both open commands, and checks
// that the text, caret, name, encoding and panels are still those from before.
TEST_F(FileCommandsTest, AFileThatCannotBeOpenedChangesNothing) {
    WriteBytes(Path("before.txt"), kEucFixture);
    Open("before.txt");
    // Differs from what before.txt holds, so that reading the old file again by mistake would
    // show.
    Memo().SetText(u"edited");
    Memo().SetSelStart(2);
    const QString panel3 = Panel(3);
    const QString panel1 = Panel(1);
    const std::string current = CurrentFileName;

    // A folder is no regular file, and the message says so on a second line.
    const std::pair<QString, std::string> bads[] = {
        {Path("missing.txt"), "! can't file open"},
        {dir.path(), "! can't file open\n" + dir.path().toStdString() +
                         ": not a regular file (a folder)"}};
    for (const auto& [bad, shown] : bads) {
        SCOPED_TRACE(bad.toStdString());
        for (const bool tis620 : {false, true}) {
            // The injected dialog returns the bad path as if the user had chosen it, so the
            // failure comes from the open itself.
            answers.files = {bad};
            answers.shown.clear();
            tis620 ? Form1->openTIS6201Click() : Form1->opentextfile1Click();
            // Only the last entry is compared, as the file dialog is recorded before the message.
            EXPECT_EQ(answers.shown.back(), shown);
            EXPECT_EQ(MemoText(), u"edited");
            EXPECT_EQ(Memo().SelStart(), 2);
            EXPECT_EQ(CurrentFileName, current);
            // Matters most for the TIS-620 command: its encoding may be taken over only once the
            // file has been read.
            EXPECT_EQ(TextEncoding, EUC);
            EXPECT_EQ(Panel(3), panel3);
            EXPECT_EQ(Panel(1), panel1);
            EXPECT_FALSE(Form1->Memo1->isHidden());
        }
    }
    // Cancelling the dialog changes nothing either, and asks nothing more.
    answers.files = {std::nullopt};
    answers.shown.clear();
    Form1->opentextfile1Click();
    // The whole list is compared here, so an error message after the cancel would fail the test.
    EXPECT_EQ(answers.shown, std::vector<std::string>({"open: Open a Text file"}));
    EXPECT_EQ(MemoText(), u"edited");
}

#ifdef __unix__
// A FIFO nobody writes to, an endless device and a folder are refused at once by the open
// commands and insert, the reason on a second line, and the text stays as it was.
TEST_F(FileCommandsTest, OpenAndInsertRefuseWhatIsNoRegularFileAtOnce) {
    WriteBytes(Path("before.txt"), kEucFixture);
    Open("before.txt");
    ASSERT_TRUE(test::MakeFifo(QFile::encodeName(Path("fifo")).toStdString()));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    Memo().SetText(u"edited");
    Memo().SetSelStart(2);
    // Unmodified, so that no question about unsaved text comes before the open commands, and so
    // that the later check of the flag can detect a change.
    Form1->MarkDocumentSaved();
    const QString panel3 = Panel(3);
    const std::string current = CurrentFileName;
    const std::pair<QString, const char*> bads[] = {
        {Path("fifo"), "not a regular file (a FIFO)"},
        {"/dev/zero", "not a regular file (a character device)"},
        {Path("folder"), "not a regular file (a folder)"},
    };
    for (const auto& [bad, reason] : bads) {
        // 0 opens, 1 opens as TIS-620 and 2 inserts.
        for (const int command : {0, 1, 2}) {
            SCOPED_TRACE(bad.toStdString() + ", command " + std::to_string(command));
            answers.files = {bad};
            answers.shown.clear();
            {
                // Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so a
                // command that simply opened and read them would not return. The limit covers just
                // the command, in a scope of its own.
                const test::TimeLimit limit("opening " + bad.toStdString());
                if (command == 0) Form1->opentextfile1Click();
                if (command == 1) Form1->openTIS6201Click();
                if (command == 2) Form1->inserttextfile1Click();
            }
            // back() on an empty vector is undefined, so the test has to stop here if nothing was
            // shown.
            ASSERT_FALSE(answers.shown.empty());
            // The expected message is the usual text, a line break, then the path, a colon and the
            // kind of file.
            EXPECT_EQ(answers.shown.back(),
                      "! can't file open\n" + bad.toStdString() + ": " + reason);
            EXPECT_EQ(MemoText(), u"edited");
            EXPECT_EQ(Memo().SelStart(), 2);
            EXPECT_FALSE(Form1->DocumentModified());
            EXPECT_EQ(CurrentFileName, current);
            EXPECT_EQ(Panel(3), panel3);
            EXPECT_FALSE(Form1->Memo1->isHidden());
        }
    }
}
#endif

TEST_F(FileCommandsTest, InsertPutsTheFileAfterTheSelectionAndMarksTheText) {
    WriteBytes(Path("xy.txt"), "x\r\ny");
    WriteBytes(Path("opened.txt"), kEucFixture);
    Open("opened.txt");
    const QString panel3 = Panel(3);
    // The selection covers "ab". The file goes in behind it and replaces nothing: "ab" + "x\ny" +
    // "c".
    Memo().SetText(u"abc");
    Memo().SetSelStart(0);
    Memo().SetSelLength(2);

    answers.files = {Path("xy.txt")};
    Form1->inserttextfile1Click();
    EXPECT_EQ(MemoText(), u"abx\nyc");
    EXPECT_EQ(Memo().SelStart(), 6);  // after y: "abx", a line break of two positions, "y"
    EXPECT_EQ(Memo().SelLength(), 0);
    EXPECT_TRUE(Form1->DocumentModified());
    // The inserted file was decoded on its own; its encoding must not become that of the document,
    // or the next save would write opened.txt in another code.
    EXPECT_EQ(TextEncoding, EUC) << "inserting keeps the encoding of the opened file";
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("opened.txt")).toStdString());
    EXPECT_EQ(Panel(3), panel3);
    EXPECT_FALSE(Form1->Memo1->isHidden());

    // An insert that cannot open its file says so and inserts nothing.
    Form1->MarkDocumentSaved();
    answers.files = {Path("missing.txt")};
    answers.shown.clear();
    Form1->inserttextfile1Click();
    EXPECT_EQ(answers.shown,
              std::vector<std::string>({"open: Insert a Text file", "! can't file open"}));
    EXPECT_EQ(MemoText(), u"abx\nyc");
    // The flag had been cleared after the first insert, so a failed insert that marked the text
    // would be noticed here.
    EXPECT_FALSE(Form1->DocumentModified());
}

// --- The save window ---

TEST_F(FileCommandsTest, SaveWindowShowsTheCurrentFileAndEncodingAndCancelChangesNothing) {
    // The path does not have to exist: the window only displays it, and the last check of this
    // test makes sure that nothing was created there.
    CurrentFileName = "/some/where/file.txt";
    for (const int encoding : {UTF8, SJIS, EUC}) {
        SCOPED_TRACE(encoding);
        TextEncoding = encoding;
        Typed(u"text");
        QString edit1;
        // -1 is also what checkedId() returns when no button is checked, so it cannot be mistaken
        // for a preselected encoding.
        int checked = -1;
        bool focusOnSelect = false;
        QString title;
        QPoint offCentre;
        // savefile1Click returns only after the window has closed, so the window is read in here,
        // while it is up, and the results are compared afterwards. The captured locals outlive
        // that call.
        OnSaveWindow([&](Tsaveform& window) {
            edit1 = window.Edit1->text();
            // The ids of the radio buttons are the encoding constants, so the id compares directly
            // with TextEncoding and button(EUC) finds the button to press.
            checked = window.RadioGroup1Items->checkedId();
            focusOnSelect = window.focusWidget() == window.Button1;
            title = window.windowTitle();
            offCentre = window.frameGeometry().center() - Form1->frameGeometry().center();
            // In these tests Button1 selects a file through the dialog, Button2 writes the output
            // and Button3 cancels.
            window.Button3->click();
        });
        EXPECT_FALSE(Form1->savefile1Click());
        EXPECT_EQ(edit1, "/some/where/file.txt");
        EXPECT_EQ(checked, encoding);
        EXPECT_TRUE(focusOnSelect);
        EXPECT_EQ(title, "Save File");
        EXPECT_LE(offCentre.manhattanLength(), 10);  // frames may differ a little
        // -1 means that nothing was chosen; after a save the variable holds the encoding that was
        // written.
        EXPECT_EQ(SaveWindowResult, -1);
        EXPECT_EQ(TextEncoding, encoding);
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_TRUE(answers.shown.empty());
    }
    // Closing the window without a button is a cancel as well.
    OnSaveWindow([](Tsaveform& window) { window.close(); });
    EXPECT_FALSE(Form1->savefile1Click());
    EXPECT_EQ(SaveWindowResult, -1);
    EXPECT_FALSE(QFile::exists("/some/where/file.txt"));
}

// The save window offers the layout the file was read in, and writes the one chosen.
TEST_F(FileCommandsTest, SaveWindowPreselectsTheLayoutReadAndWritesTheOneChosen) {
    // Starts with the UTF-8 mark and has LF line ends, and the window has to offer both as they
    // were read.
    WriteBytes(Path("marked.txt"),
               "\xEF\xBB\xBF"
               "a\nb\n");
    Open("marked.txt");
    int checked = -1, lineEnds = -1;
    bool mark = false;
    const QString target = Path("chosen.txt");
    OnSaveWindow([&](Tsaveform& window) {
        // The three values are read before the clicks below change them.
        checked = window.RadioGroup1Items->checkedId();
        mark = window.MarkCheck->isChecked();
        lineEnds = window.LineEndItems->checkedId();
        window.Edit1->setText(target);
        window.RadioGroup1Items->button(UTF16BE)->click();
        window.LineEndItems->button(int(LineEnds::CrLf))->click();
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_EQ(checked, UTF8);
    EXPECT_TRUE(mark);
    EXPECT_EQ(lineEnds, int(LineEnds::Lf));
    // The mark FE FF, then "a", CR, LF, "b", CR and LF at two bytes each: 2 + 6 x 2 = 14. The
    // length has to be given, because the zero bytes would otherwise end the string at once.
    EXPECT_EQ(ReadBytes(target), QByteArray("\xFE\xFF\0a\0\r\0\n\0b\0\r\0\n", 14));
    EXPECT_EQ(Panel(3), "UTF16 BOM BE  " + target);
    // The next overwrite keeps the layout just chosen; a mark has no place in Shift_JIS.
    Typed(u"x");
    Form1->overwritesavefileUTF81Click();
    // The mark and one character: 2 + 2 = 4 bytes. The layout comes from the save before, not from
    // marked.txt.
    EXPECT_EQ(ReadBytes(target), QByteArray("\xFE\xFF\0x", 4));
    OnSaveWindow([&](Tsaveform& window) {
        // `mark` now holds whether the box can be used. It is read while UTF-16 is still selected,
        // before Shift_JIS is clicked.
        mark = window.MarkCheck->isEnabled();
        window.RadioGroup1Items->button(SJIS)->click();
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_TRUE(mark);
    // A single byte without a mark, although the save before had written one.
    EXPECT_EQ(ReadBytes(target), "x");
}

// A text that is not what its file's bytes say is told when it is opened, and a save over that
// file asks first, even with nothing edited.
TEST_F(FileCommandsTest, ReadingThatChangedTheTextWarnsAndTheSaveOverTheFileAsks) {
    // E9 starts a three-byte sequence in UTF-8, but a line feed follows it, so this one byte is
    // invalid.
    WriteBytes(Path("latin1.txt"), "ok\ncaf\xE9\n");
    answers.files = {Path("latin1.txt")};
    Form1->opentextfile1Click();
    // The file dialog and then the warning, which is why the warning is looked for at index 1.
    ASSERT_EQ(answers.shown.size(), 2u);
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with the text.
    EXPECT_EQ(answers.shown[1].rfind("!! 1 byte sequence is not valid UTF-8 and was replaced", 0),
              0u)
        << answers.shown[1];
    // "caf" takes columns 1 to 3 of the second line, so the bad byte is at column 4.
    EXPECT_NE(answers.shown[1].find("line 2, column 4"), std::string::npos) << answers.shown[1];
    EXPECT_NE(answers.shown[1].find("\"reopen with encoding\""), std::string::npos);
    // The replaced character does not count as an edit; the question below therefore cannot rest
    // on the modified flag.
    EXPECT_FALSE(Form1->DocumentModified());
    answers.shown.clear();

    answers.yesNo = {kButtonNo};
    Form1->overwritesavefileUTF81Click();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].rfind("? The text was read from this file with bytes replaced", 0),
              0u);
    EXPECT_EQ(ReadBytes(Path("latin1.txt")), "ok\ncaf\xE9\n") << "declined: the file stays";

    answers.yesNo = {kButtonYes};
    Form1->overwritesavefileUTF81Click();
    // EF BF BD is U+FFFD, the replacement character, in UTF-8: the one invalid byte has become
    // three.
    EXPECT_EQ(ReadBytes(Path("latin1.txt")), "ok\ncaf\xEF\xBF\xBD\n");
    answers.shown.clear();
    Form1->overwritesavefileUTF81Click();
    EXPECT_TRUE(answers.shown.empty()) << "the file now holds the text: no more question";

    // Another file does not hold what was read: saving there asks nothing.
    WriteBytes(Path("latin1.txt"), "caf\xE9");
    Open("latin1.txt");
    answers.shown.clear();
    const QString other = Path("other.txt");
    // The name is typed into the window, so no file dialog is recorded and the list of dialogs can
    // be expected empty.
    OnSaveWindow([&](Tsaveform& window) {
        window.Edit1->setText(other);
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_TRUE(answers.shown.empty());
}

// Reopen with encoding: the same file read again as chosen, after a question over unsaved text.
TEST_F(FileCommandsTest, ReopenReadsTheFileAgainInTheChosenEncoding) {
    // Finds the menu entry by its object name, "reopenAs_" and the option. A failed ASSERT leaves
    // only the lambda.
    const auto reopenAs = [](const char* option) {
        QAction* action =
            Form1->ReopenMenu->findChild<QAction*>(QStringLiteral("reopenAs_") + option);
        ASSERT_NE(action, nullptr) << option;
        action->trigger();
    };
    // The document has no file yet, so the command has nothing to read and must say so.
    answers.shown.clear();
    reopenAs("euc");
    EXPECT_EQ(answers.shown, std::vector<std::string>({"! No file to reopen: the text has not "
                                                       "been opened from a file or saved."}));

    // Bytes that every encoding reads: "\xB0\xA1" is EUC-JP U+4E9C, Shift_JIS half-width
    // katakana U+FF70 U+FF61, TIS-620 U+0E10 U+0E01, and with its break one UTF-16 LE pair.
    WriteBytes(Path("ja.txt"), "\xB0\xA1\r\n");
    // Each reopen below reads these four bytes from the file again, not the text that the reopen
    // before it produced.
    Open("ja.txt");
    answers.shown.clear();
    reopenAs("sjis");
    // In the one-byte and two-byte encodings CR LF is still a line break and arrives as "\n".
    EXPECT_EQ(MemoText(), u"\uFF70\uFF61\n");
    EXPECT_EQ(Panel(3), "SJIS  " + Path("ja.txt"));
    EXPECT_EQ(TextEncoding, SJIS);
    reopenAs("euc");
    EXPECT_EQ(MemoText(), u"\u4E9C\n");
    EXPECT_EQ(Panel(3), "EUC  " + Path("ja.txt"));
    EXPECT_EQ(TextEncoding, EUC);
    reopenAs("utf16le");
    // The low byte comes first: B0 A1 gives U+A1B0, and 0D 0A gives U+0A0D, which is a character
    // and no line break.
    EXPECT_EQ(MemoText(), u"\uA1B0\u0A0D");
    EXPECT_EQ(TextEncoding, UTF16LE);
    EXPECT_TRUE(answers.shown.empty());

    // Unsaved changes: No keeps them, Yes drops them.
    Typed(u"typed");
    // The first reopen takes the No and the second the Yes, in the order of the queue.
    answers.yesNo = {kButtonNo, kButtonYes};
    reopenAs("tis620");
    EXPECT_EQ(MemoText(), u"typed");
    EXPECT_EQ(TextEncoding, UTF16LE);
    reopenAs("tis620");
    EXPECT_EQ(MemoText(), u"\u0E10\u0E01\n");
    EXPECT_EQ(Panel(3), "TIS-620  " + Path("ja.txt"));
    // One question for each of the two attempts over the typed text. The reopens before them, over
    // an unmodified text, asked nothing.
    EXPECT_EQ(answers.shown.size(), 2u);
}

// Goes through the save window as a user would: Output without a name, Select, a change of
// encoding, Output. Then it checks that the document has moved to the new file and that the old
// one is untouched.
TEST_F(FileCommandsTest, SaveWindowSelectAndOutputWriteTheChosenFileInTheChosenCode) {
    WriteBytes(Path("opened.txt"), "old");
    Open("opened.txt");
    Typed(u"\u3042\n\uFF71");
    const QString target = Path("chosen.txt");
    answers.files = {target};
    bool stayedOpen = false;
    OnSaveWindow([&](Tsaveform& window) {
        // The window opens with the name of opened.txt in the field, which has to be emptied to
        // reach the refusal.
        window.Edit1->clear();
        window.Button2->click();  // Output without a name
        // Read between the clicks: the refused output must leave the window open so that the user
        // can still give a name.
        stayedOpen = window.isVisible();
        window.Button1->click();  // Select: the injected dialog names the file
        window.RadioGroup1Items->button(EUC)->click();
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(answers.shown,
              std::vector<std::string>({"! No input output filename",
                                        "save: Save Output text file|Text file(*.txt);;All "
                                        "(*.*)|txt"}));
    // U+3042 is A4 A2 in EUC-JP, the break is CR LF, and half-width katakana take the prefix byte
    // 8E, so U+FF71 is 8E B1.
    EXPECT_EQ(ReadBytes(target), "\xA4\xA2\r\n\x8E\xB1");
    EXPECT_EQ(SaveWindowResult, EUC);
    EXPECT_EQ(TextEncoding, EUC);
    EXPECT_EQ(Panel(3), "EUC  " + target);
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_EQ(CurrentFileName, QFile::encodeName(target).toStdString())
        << "the document moves to the file it was saved as";
    EXPECT_EQ(ReadBytes(Path("opened.txt")), "old");

    // The next overwrite writes the new file, in its encoding; the opened one stays as it was.
    Typed(u"\u3044\u3046");
    Form1->overwritesavefileUTF81Click();
    // U+3044 and U+3046 are A4 A4 and A4 A6; the shorter text replaces the whole file.
    EXPECT_EQ(ReadBytes(target), "\xA4\xA4\xA4\xA6");
    EXPECT_EQ(ReadBytes(Path("opened.txt")), "old");
}

TEST_F(FileCommandsTest, ASaveAsThatFailsOrIsDeclinedKeepsTheDocumentWhereItWas) {
    WriteBytes(Path("opened.txt"), "\x93\xFA\x96\x7B");
    Open("opened.txt");
    ASSERT_EQ(TextEncoding, SJIS);
    const std::string opened = CurrentFileName;
    Typed(u"\u0E01");  // Thai: Shift_JIS would lose it, UTF-8 would not
    // The first row fails on the missing folder: UTF-8 holds the Thai letter, so no question is
    // asked. The second could be written, but EUC-JP has no Thai, so the question comes and is
    // answered with No.
    struct Row {
        const char* name;
        QString target;
        int encoding;
        std::deque<int> yesNo;
    } rows[] = {
        {"the file cannot be written", Path("missing/folder/out.txt"), UTF8, {}},
        {"the lossy question is declined", Path("lossy.txt"), EUC, {kButtonNo}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers.yesNo = row.yesNo;
        OnSaveWindow([&](Tsaveform& window) {
            window.Edit1->setText(row.target);
            window.RadioGroup1Items->button(row.encoding)->click();
            window.Button2->click();
        });
        EXPECT_FALSE(Form1->savefile1Click());
        // The name and the encoding chosen in the window may be taken over only after a successful
        // write. Otherwise the next overwrite would go to a file that this save did not write.
        EXPECT_EQ(CurrentFileName, opened);
        EXPECT_EQ(TextEncoding, SJIS);
        EXPECT_TRUE(Form1->DocumentModified());
        // A declined save must not leave an empty file behind under the new name.
        EXPECT_FALSE(QFile::exists(row.target));
    }
}

// --- Overwrite saves and the question before losing characters ---

TEST_F(FileCommandsTest, OverwriteWritesTheOpenedFileBackInItsOwnEncoding) {
    // Shift_JIS with CR LF line ends, an empty line and a final break: byte for byte.
    const QByteArray sjis = "\x93\xFA\x96\x7B\x8C\xEA\r\n\r\nabc\x82\xA0\r\n";
    WriteBytes(Path("sjis.txt"), sjis);
    // permissions() reports the rights of the current user beside those of the owner, so both sets
    // belong in the value that is compared later. Reading by the group is the part that a newly
    // created file might lack.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                           QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("sjis.txt"), permissions));
    Open("sjis.txt");
    // Nothing was edited, so reading and writing have to cancel out exactly, the empty line and
    // the final break included.
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), sjis);
    EXPECT_EQ(QFile::permissions(Path("sjis.txt")), permissions) << "the replacement keeps them";
    EXPECT_EQ(Panel(3), "SJIS  " + Path("sjis.txt"));
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_FALSE(SaveToCurrentFile);

    // A TIS-620 file with LF line ends, and a UTF-16 file with its mark, go back as they were.
    WriteBytes(Path("tis.txt"), "\xA1\n\xA2\n");
    answers.files = {Path("tis.txt")};
    Form1->openTIS6201Click();
    Form1->overwritesavefileUTF81Click();
    // The LF line ends must come back as LF: a save that wrote CR LF would make the file two bytes
    // longer.
    EXPECT_EQ(ReadBytes(Path("tis.txt")), "\xA1\n\xA2\n");
    EXPECT_EQ(Panel(3), "TIS-620  " + Path("tis.txt"));
    // Mark, U+0E01, CR, LF and U+0E02 at two bytes each are 10 bytes, low byte first. The length
    // is given because of the zero bytes.
    const QByteArray utf16("\xFF\xFE\x01\x0E\r\0\n\0\x02\x0E", 10);
    WriteBytes(Path("utf16.txt"), utf16);
    Open("utf16.txt");
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(Path("utf16.txt")), utf16);
    EXPECT_EQ(Panel(3), "UTF16 BOM LE  " + Path("utf16.txt"));

    // With no file opened the overwrite command asks through the save window.
    CurrentFileName.clear();
    // Without this flag the test could not tell a window that came up and was cancelled from a
    // command that did nothing.
    bool asked = false;
    OnSaveWindow([&](Tsaveform& window) {
        asked = true;
        window.Button3->click();
    });
    Form1->overwritesavefileUTF81Click();
    EXPECT_TRUE(asked);
    // The command must take its flag back after a cancelled save window as well.
    EXPECT_FALSE(SaveToCurrentFile);
}

TEST_F(FileCommandsTest, ALossySaveAsksFirstAndNoKeepsTheFile) {
    const QByteArray original = "\x82\xA0\r\n";
    WriteBytes(Path("sjis.txt"), original);
    Open("sjis.txt");
    // Two Thai letters, the first on line 2, column 3; the white square itself is no loss.
    Typed(u"\u3042\nab\u0E01\u25A1\u0E02");
    answers.shown.clear();
    answers.yesNo = {kButtonNo};
    // SaveLikeOverwrite returns whether the text was saved; a declined question counts as not
    // saved.
    EXPECT_FALSE(Form1->SaveLikeOverwrite());
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(
        answers.shown[0],
        "? 2 characters cannot be written in SJIS and would each become \"\u25A1\"; the first "
        "is on line 2, column 3.\nSave anyway?");
    // The question has to come before the file is touched, so that No can still keep its bytes.
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), original);
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(Panel(3), "SJIS  " + Path("sjis.txt")) << "the panel of the open stays";

    answers.yesNo = {kButtonYes};
    EXPECT_TRUE(Form1->SaveLikeOverwrite());
    // The three characters after "ab" all come out as 81 A0, the white square. In the file the two
    // lost letters can no longer be told from the square that was really typed, which is why the
    // question comes first.
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), "\x82\xA0\r\nab\x81\xA0\x81\xA0\x81\xA0");
    EXPECT_FALSE(Form1->DocumentModified());

    // Encodings that hold every character, and texts without loss, ask nothing.
    answers.shown.clear();
    // Set directly, so that the same file is now written in an encoding that holds the Thai
    // letter.
    TextEncoding = UTF8;
    Typed(u"\u0E01");
    EXPECT_TRUE(Form1->SaveLikeOverwrite());
    TextEncoding = EUC;
    Typed(u"\u3042");
    EXPECT_TRUE(Form1->SaveLikeOverwrite());
    EXPECT_TRUE(answers.shown.empty());
    // What the last save wrote, U+3042 in EUC-JP; nothing of the UTF-8 save before it is left.
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), "\xA4\xA2");
}

// --- Saves that fail ---

TEST_F(FileCommandsTest, ASaveThatCannotCreateItsFileKeepsEverything) {
    // As a regular file it cannot hold plain/out.txt, so that save fails for root as well.
    WriteBytes(Path("plain"), "a regular file");
    const QString panel3 = Panel(3);
    // A folder that cannot exist (root may write anywhere else), and an existing folder.
    for (const QString& target : {Path("plain/out.txt"), dir.path()}) {
        SCOPED_TRACE(target.toStdString());
        // The name is set directly, because no file could have been opened at either of these
        // places.
        CurrentFileName = QFile::encodeName(target).toStdString();
        Typed(u"text");
        answers.shown.clear();
        EXPECT_FALSE(Form1->SaveLikeOverwrite());
        // Exactly one message: the failure must not be reported twice or followed by a question.
        EXPECT_EQ(answers.shown, std::vector<std::string>({"! can't file open"}));
        EXPECT_TRUE(Form1->DocumentModified());
        // The panel must go on showing what was there before the save, not the file that could not
        // be written.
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
    // Written before the folder is locked, since afterwards no file could be created in it.
    WriteBytes(target, "original");
    // Without the write right no entry of the folder can be created or replaced, while the file
    // itself stays readable and writable. The expected result is a failed save, not a write
    // straight into the old file.
    ASSERT_TRUE(QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner));
    CurrentFileName = QFile::encodeName(target).toStdString();
    Typed(u"new text");
    EXPECT_FALSE(Form1->SaveLikeOverwrite());
    // The rights are given back before the results are checked, so that the temporary folder can
    // be deleted at the end. An ASSERT between the two calls could leave the folder locked.
    QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(answers.shown, std::vector<std::string>({"! can't file open"}));
    EXPECT_EQ(ReadBytes(target), "original");
    EXPECT_TRUE(Form1->DocumentModified());
}

// Files of the process may not grow beyond `limit` bytes while it lives: a real write error
// part-way through, as a full disk gives.
class FileSizeLimit {
  public:
    // A write beyond the limit sends SIGXFSZ, which ends the process by default. It is ignored
    // before the limit is lowered, so that the write fails with an error instead.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again without special rights.
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undone in the opposite order, the limit first and then the handler. The limit holds for the
    // whole process, so an object should live just around the one command it is meant for.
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
    // At one byte or more for each character this is at least 300,000 bytes, well over the limit
    // of 64 x 1024 = 65,536, so the write starts and breaks off part-way.
    Typed(std::u16string(300000, u'x'));
    const QString panel3 = Panel(3);
    answers.shown.clear();
    {
        // Ends with this scope, so that the checks below run without the limit.
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(Form1->SaveLikeOverwrite());
    }
    // "write", not "open": the output could be created, and the failure came only later.
    EXPECT_EQ(answers.shown, std::vector<std::string>({"! can't file write"}));
    EXPECT_EQ(ReadBytes(Path("file.txt")), original);
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(Panel(3), panel3);
    // Hidden files are listed too, as a temporary file may have a name with a leading dot.
    // preferences.ini is the program's own file, which keeps the list of recent files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"file.txt", "preferences.ini"}))
        << "no temporary file is left behind";

    // The exports fail the same way, with the status bar as it was.
    answers.shown.clear();
    // Aimed at an existing file, to see that a failed export leaves the old content alone too.
    answers.files = {Path("file.txt")};
    {
        // Each x becomes a number such as "0x78,", 5 bytes, so the export is about 1.5 million
        // bytes and passes the limit as well.
        FileSizeLimit limit(64 * 1024);
        Form1->saveUnicodenumberlanguageC0x1Click();
    }
    EXPECT_EQ(answers.shown.back(), "! can't file write");
    EXPECT_EQ(ReadBytes(Path("file.txt")), original);
    EXPECT_EQ(Panel(3), panel3);
}
#endif

// --- Exports ---

TEST_F(FileCommandsTest, ExportsWriteTheirBytesAndLeaveTheDocumentAlone) {
    // The document comes from a EUC-JP file, so its encoding and name differ from what the exports
    // write, and a mix-up would show in the checks.
    WriteBytes(Path("opened.txt"), kEucFixture);
    Open("opened.txt");
    Typed(u"A\n\u0E01");
    // Not at the start, so that an export that moved the caret to the top would be noticed.
    Memo().SetSelStart(1);
    // The commands are kept as member pointers, so both exports run through the same checks. The
    // expected dialog holds the title, the filters and the default extension, divided by "|".
    struct Row {
        const char* name;
        void (TForm1::*command)();
        const char* dialog;
        QByteArray bytes;
    } rows[] = {
        // clang-format off
        {"out.html", &TForm1::saveHTML99tagASCII1Click,
         "save: Save Unicode number HTML &#99;tag file|HTML files(*.html);;Text files(*.txt);;All(*.*)|html",
         "<html>\r\n<body>\r\n&#65;\r\r\n&#3585;\r\n</body>\r\n</html>"},
        {"out.txt", &TForm1::saveUnicodenumberlanguageC0x1Click,
         "save: Save Unicode number language C 0x* file|Text files(*.txt);;HTML files(*.html);;All(*.*)|txt",
         "  wchar_t unicodestr[]={\r\n    0x41,0xd,0xa,0xe01,0\r\n  };"},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers.shown.clear();
        answers.files = {Path(row.name)};
        (Form1->*row.command)();
        EXPECT_EQ(answers.shown, std::vector<std::string>({row.dialog}));
        EXPECT_EQ(ReadBytes(Path(row.name)), row.bytes);
        EXPECT_EQ(Panel(3), "UTF-8 nonBOM  " + Path(row.name));
        // An export is no save: the text must still count as unsaved afterwards.
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_EQ(TextEncoding, EUC);
        EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("opened.txt")).toStdString());
        EXPECT_EQ(Memo().SelStart(), 1);
        EXPECT_FALSE(Form1->Memo1->isHidden());

        // Cancelling the dialog writes nothing.
        QFile::remove(Path(row.name));
        // nullopt is a cancelled dialog. The file of the first run has been removed, so it would
        // exist again only if the cancelled export wrote it.
        answers.files = {std::nullopt};
        (Form1->*row.command)();
        EXPECT_FALSE(QFile::exists(Path(row.name)));
    }
}

// --- Progress and Cancel of long writes ---

// Shows the status bar's progress at a write's first report, for the life of the object.
class ProgressAtOnce {
  public:
    // Normally the progress appears only after a delay, which a quick write in a test may not
    // reach; 0 makes it show at the first report.
    ProgressAtOnce() { StatusBarProgress::SetDefaultShowAfterMs(0); }
    // Goes back to the built-in delay, not to the value found before, so two of these objects must
    // not be nested: the end of the inner one would switch off the outer.
    ~ProgressAtOnce() { StatusBarProgress::SetDefaultShowAfterMs(StatusBarProgress::kShowAfterMs); }
    // A copy would put the delay back when it is destroyed, while the original is still in use.
    ProgressAtOnce(const ProgressAtOnce&) = delete;
    ProgressAtOnce& operator=(const ProgressAtOnce&) = delete;
};

// Presses Cancel on the progress of the next long work once it shows (another modal window may
// come and go first); `pressed` learns that it happened.
void CancelProgressWhenShown(bool& pressed, int triesLeft = 3000) {
    // Looks again every millisecond, up to 3000 times, so it can wait through a save window that
    // comes first. `pressed` is held by reference and must outlive the timers.
    QTimer::singleShot(triesLeft == 3000 ? 0 : 1, [&pressed, triesLeft] {
        // The button is looked up by its object name. Finding none means that the progress is not
        // up yet, or not any more.
        auto* cancel = Form1->findChild<QPushButton*>(QStringLiteral("ProgressCancel"));
        if (cancel != nullptr) {
            cancel->click();
            pressed = true;
        } else if (triesLeft > 0) {
            CancelProgressWhenShown(pressed, triesLeft - 1);
        } else {
            // `pressed` stays false in this case, so the test's own check fails as well.
            ADD_FAILURE() << "no progress came up";
        }
    });
}

// The names in the fixture folder, temporary files included.
QStringList FolderEntries(const QString& folder) {
    // Sorted by name, so that two lists can be compared whatever order the file system returns.
    // The folder itself and its parent are left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// For each way of writing: opens a file, types a long text, cancels the write from its progress
// and compares the files, the folder and the state of the document with what was noted before. At
// the end the same save runs through without a cancel.
TEST_F(FileCommandsTest, ACancelledSaveOrExportLeavesFileAndDocumentAsTheyWere) {
    ProgressAtOnce atOnce;
    const QByteArray before = "old bytes\r\n";
    enum class Way { Overwrite, SaveAs, CloseBox, ExportHtml, ExportC };
    const struct Row {
        const char* name;
        Way way;
    } rows[] = {
        {"overwrite", Way::Overwrite},  {"save as", Way::SaveAs},
        {"close, Save", Way::CloseBox}, {"export HTML", Way::ExportHtml},
        {"export C", Way::ExportC},
    };
    // Many pieces, so that the write reports often.
    const std::u16string text(40 * std::size_t(SavePiece), u'\u0E01');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both files start with the same known bytes: doc.txt is the document, and other.txt is
        // the target of the save window and of the exports.
        WriteBytes(Path("doc.txt"), before);
        WriteBytes(Path("other.txt"), before);
        // The row before left the document modified; without this Open() would meet a question
        // that it has no answer for.
        Form1->Memo1->document()->setModified(false);
        Open("doc.txt");
        Typed(text);
        // Closing has a visible effect only on a visible window, and the CloseBox row checks that
        // it stays.
        Form1->show();
        const std::string fileName = CurrentFileName;
        const int encoding = TextEncoding;
        const QString panel = Panel(3);
        const QString title = Form1->windowTitle();
        // Noted after Open(), which may itself write the preferences file into this folder. What
        // is compared later is thus the effect of the cancelled write alone.
        const QStringList entries = FolderEntries(dir.path());
        answers.shown.clear();

        bool pressed = false;
        // Armed before the command, which does not return until the write has ended.
        CancelProgressWhenShown(pressed);
        switch (row.way) {
            case Way::Overwrite:
                EXPECT_FALSE(Form1->SaveLikeOverwrite());
                break;
            case Way::SaveAs:
                answers.files = {Path("other.txt")};
                // The save window comes first here and the progress only after Button2; the cancel
                // timer finds no button until then and keeps trying. UTF-16 LE differs from the
                // encoding of the document, so a cancelled save that took it over would be
                // noticed.
                OnSaveWindow([](Tsaveform& window) {
                    window.Button1->click();
                    window.RadioGroup1Items->button(UTF16LE)->click();
                    window.Button2->click();
                });
                EXPECT_FALSE(Form1->savefile1Click());
                break;
            case Way::CloseBox:
                answers.saveQuestion = {kButtonSave};
                // close() returns false when the window refuses to close.
                EXPECT_FALSE(Form1->close());
                EXPECT_TRUE(Form1->isVisible()) << "closing waits for a save that did not happen";
                break;
            case Way::ExportHtml:
                // An existing file is chosen, so its old bytes show that the cancelled export
                // replaced nothing.
                answers.files = {Path("other.txt")};
                Form1->saveHTML99tagASCII1Click();
                break;
            case Way::ExportC:
                answers.files = {Path("other.txt")};
                Form1->saveUnicodenumberlanguageC0x1Click();
                break;
        }
        // Without this check a write that finished before the cancel, or showed no progress, could
        // be mistaken for a cancelled one.
        EXPECT_TRUE(pressed);
        // No error, and no question about the file it did not write.
        for (const std::string& shown : answers.shown)
            EXPECT_FALSE(shown.starts_with("!")) << shown;
        EXPECT_EQ(ReadBytes(Path("doc.txt")), before);
        EXPECT_EQ(ReadBytes(Path("other.txt")), before);
        EXPECT_EQ(FolderEntries(dir.path()), entries) << "no temporary file is left";
        EXPECT_EQ(CurrentFileName, fileName);
        EXPECT_EQ(TextEncoding, encoding);
        EXPECT_EQ(Panel(3), panel);
        EXPECT_EQ(Form1->windowTitle(), title);
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_FALSE(Form1->Memo1->isHidden());
        // The progress must be taken out of the status bar after a cancel too.
        EXPECT_EQ(Form1->findChild<QWidget*>(QStringLiteral("ProgressPanel")), nullptr);
    }
    // Without a Cancel the same save completes, with the progress having shown.
    bool shown = false;
    // The timer can fire during the save only if the save lets events through, which Cancel
    // depends on as well.
    QTimer::singleShot(0, [&shown] {
        shown = Form1->findChild<QWidget*>(QStringLiteral("ProgressPanel")) != nullptr;
    });
    // The document of the last row is still open and modified, so this writes the long text to
    // doc.txt.
    EXPECT_TRUE(Form1->SaveLikeOverwrite());
    EXPECT_TRUE(shown);
    // U+0E01 takes 3 bytes in UTF-8, so the file has three times as many bytes as the text has
    // characters.
    EXPECT_EQ(ReadBytes(Path("doc.txt")).size(), qsizetype(3 * text.size()));
    EXPECT_FALSE(Form1->DocumentModified());
}

// --- Exit, close and open over unsaved text ---

TEST_F(FileCommandsTest, ExitCloseAndOpenOverUnsavedTextFollowTheirStateTable) {
    enum class Way { Exit, CloseBox, Open, OpenTis620 };
    // The current file decides how a save can end: a name that works, no name, which leads to the
    // save window, or a path that cannot be created.
    enum class Current { None, Writable, Unwritable };
    // What the user does with the exit window (exit) or the "Save file?" question (the others).
    enum class Answer { None, Save, DontSave, Cancel, Escape, CloseWindow };
    const std::string ask = "? Save file? (Save, Don't Save, Cancel)";
    const std::string open = "open: Open a Text file";
    const std::string openTis = "open: Open a Text file(TIS-620)";
    const std::string cantOpen = "! can't file open";
    // The fields down to saveWindowCancelled control the run; the rest are the results to compare.
    struct Row {
        const char* name;
        Way way;
        bool modified;
        Current current;
        std::deque<int> yesNo;  // "Exit OK?"
        Answer answer;
        // Used together with Current::None, where Save leads to the save window and its Button3 is
        // then pressed.
        bool saveWindowCancelled;
        // Expected:
        std::vector<std::string> shown;
        bool done;  // the window closed, or the file opened
        bool saved;
    } rows[] = {
        // clang-format off
        {"exit, unmodified, Yes",                    Way::Exit,       false, Current::Writable,   {kButtonYes}, Answer::None,        false, {"? Exit OK?"},   true,  false},
        {"exit, unmodified, No",                     Way::Exit,       false, Current::Writable,   {kButtonNo},  Answer::None,        false, {"? Exit OK?"},   false, false},
        {"exit, Save & Exit",                        Way::Exit,       true,  Current::Writable,   {},           Answer::Save,        false, {},               true,  true},
        {"exit, Save & Exit, save window cancelled", Way::Exit,       true,  Current::None,       {},           Answer::Save,        true,  {},               false, false},
        {"exit, Save & Exit, save fails",            Way::Exit,       true,  Current::Unwritable, {},           Answer::Save,        false, {cantOpen},       false, false},
        {"exit, No Save & Exit",                     Way::Exit,       true,  Current::Writable,   {},           Answer::DontSave,    false, {},               true,  false},
        {"exit, Cancel",                             Way::Exit,       true,  Current::Writable,   {},           Answer::Cancel,      false, {},               false, false},
        {"exit, Escape",                             Way::Exit,       true,  Current::Writable,   {},           Answer::Escape,      false, {},               false, false},
        {"exit, window closed",                      Way::Exit,       true,  Current::Writable,   {},           Answer::CloseWindow, false, {},               false, false},
        {"close, unmodified",                        Way::CloseBox,   false, Current::Writable,   {},           Answer::None,        false, {},               true,  false},
        {"close, Save",                              Way::CloseBox,   true,  Current::Writable,   {},           Answer::Save,        false, {ask},            true,  true},
        {"close, Save, save window cancelled",       Way::CloseBox,   true,  Current::None,       {},           Answer::Save,        true,  {ask},            false, false},
        {"close, Save, save fails",                  Way::CloseBox,   true,  Current::Unwritable, {},           Answer::Save,        false, {ask, cantOpen},  false, false},
        {"close, Don't Save",                        Way::CloseBox,   true,  Current::Writable,   {},           Answer::DontSave,    false, {ask},            true,  false},
        {"close, Cancel",                            Way::CloseBox,   true,  Current::Writable,   {},           Answer::Cancel,      false, {ask},            false, false},
        {"close, Escape",                            Way::CloseBox,   true,  Current::Writable,   {},           Answer::Escape,      false, {ask},            false, false},
        {"open, unmodified",                         Way::Open,       false, Current::Writable,   {},           Answer::None,        false, {open},           true,  false},
        {"open, Save",                               Way::Open,       true,  Current::Writable,   {},           Answer::Save,        false, {ask, open},      true,  true},
        {"open, Save, save window cancelled",        Way::OpenTis620, true,  Current::None,       {},           Answer::Save,        true,  {ask},            false, false},
        {"open, Save, save fails",                   Way::Open,       true,  Current::Unwritable, {},           Answer::Save,        false, {ask, cantOpen},  false, false},
        {"open, Don't Save",                         Way::Open,       true,  Current::Writable,   {},           Answer::DontSave,    false, {ask, open},      true,  false},
        {"open TIS-620, Don't Save",                 Way::OpenTis620, true,  Current::Writable,   {},           Answer::DontSave,    false, {ask, openTis},   true,  false},
        {"open, Cancel",                             Way::Open,       true,  Current::Writable,   {},           Answer::Cancel,      false, {ask},            false, false},
        {"open TIS-620, Escape",                     Way::OpenTis620, true,  Current::Writable,   {},           Answer::Escape,      false, {ask},            false, false},
        // clang-format on
    };
    // plain/current.txt, the unwritable name below, would need this regular file to be a folder.
    WriteBytes(Path("plain"), "a regular file");
    WriteBytes(Path("next.txt"), "next");
    // The path is worked out once, as ProgramDir stays the same for the whole test.
    const QString settings = SettingsFilePath(kEditorSettingsFileName.data());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool closing = row.way == Way::Exit || row.way == Way::CloseBox;
        const QString file = Path("current.txt");
        WriteBytes(file, "on disk");
        // Removed for each row, so that the file can exist at the end only if this row wrote it.
        QFile::remove(settings);
        CurrentFileName = row.current == Current::None ? std::string()
                          : row.current == Current::Writable
                              ? QFile::encodeName(file).toStdString()
                              : QFile::encodeName(Path("plain/current.txt")).toStdString();
        TextEncoding = UTF8;
        // Shown again after a row that closed it, since the windows are created once for the whole
        // test.
        Form1->show();
        Memo().SetText(u"typed");
        Form1->Memo1->document()->setModified(row.modified);
        answers.yesNo = row.yesNo;
        answers.saveQuestion.clear();
        answers.files.clear();
        answers.shown.clear();
        // The dialog is reached only when nothing stopped the open before it, which is the case in
        // the open rows with `done` set.
        if (!closing && row.done) answers.files = {Path("next.txt")};
        const auto cancelSaveWindow = [] {
            OnSaveWindow([](Tsaveform& window) { window.Button3->click(); });
        };
        bool exitWindowShown = false;
        if (row.way == Way::Exit && row.answer != Answer::None) {
            // The exit window blocks exit1Click until it is answered, so the press is queued
            // beforehand and runs in the event loop of that window.
            QTimer::singleShot(0, [&] {
                // Noted before the press, because the press closes the window.
                exitWindowShown = QApplication::activeModalWidget() == exitform;
                // The save window comes up only after this one has closed.
                if (row.saveWindowCancelled) cancelSaveWindow();
                switch (row.answer) {
                    case Answer::Save:
                        exitform->Button1->click();
                        break;
                    case Answer::DontSave:
                        exitform->Button2->click();
                        break;
                    case Answer::Cancel:
                        exitform->Button3->click();
                        break;
                    case Answer::Escape:
                        QTest::keyClick(exitform, Qt::Key_Escape);
                        break;
                    case Answer::CloseWindow:
                        exitform->close();
                        break;
                    case Answer::None:
                        break;
                }
            });
        } else {
            // These ways ask through the injected provider, so an answer is simply a queued button
            // code.
            switch (row.answer) {
                case Answer::Save:
                    answers.saveQuestion = {kButtonSave};
                    break;
                case Answer::DontSave:
                    answers.saveQuestion = {kButtonDiscard};
                    break;
                case Answer::Cancel:
                    answers.saveQuestion = {kButtonCancel};
                    break;
                case Answer::Escape:
                    answers.saveQuestion = {kPressEscape};
                    break;
                // Only the exit window is closed without an answer in the table, so there is
                // nothing to queue here.
                case Answer::CloseWindow:
                case Answer::None:
                    break;
            }
            if (row.saveWindowCancelled) cancelSaveWindow();
        }

        switch (row.way) {
            case Way::Exit:
                Form1->exit1Click();
                break;
            case Way::CloseBox:
                Form1->close();
                break;
            case Way::Open:
                Form1->opentextfile1Click();
                break;
            case Way::OpenTis620:
                Form1->openTIS6201Click();
                break;
        }

        EXPECT_EQ(exitWindowShown, row.way == Way::Exit && row.answer != Answer::None);
        EXPECT_EQ(answers.shown, row.shown);
        EXPECT_TRUE(answers.yesNo.empty() && answers.saveQuestion.empty())
            << "every prepared answer was asked for";
        // For the open rows this demands that the window is still visible, whether or not the file
        // was opened.
        EXPECT_EQ(!Form1->isVisible(), closing && row.done);
        EXPECT_EQ(ReadBytes(file), row.saved ? "typed" : "on disk");
        // "next" appears only after a successful open; a closed window still holds the typed text.
        EXPECT_EQ(MemoText(), !closing && row.done ? u"next" : u"typed");
        EXPECT_EQ(QFile::exists(settings), closing && row.done)
            << "every close, and only a close, writes the settings";
        // A successful open replaces the typed text, so its flag is not compared here.
        if (!row.done || closing) {
            EXPECT_EQ(Form1->DocumentModified(), row.modified && !row.saved)
                << "text kept, or closed without saving, is still unsaved";
        }
        // Checked after each row, since the flag is shared state and would change how the next
        // save behaves.
        EXPECT_FALSE(SaveToCurrentFile);
    }
}

// --- Settings ---

TEST(FileCommandsSettings, ReadAtStartUpAndWrittenAtEveryClose) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("setteiedit.dat");
    // In the corrected row -5 and 2000 become 0 for top and left, 5000 x 5000 becomes 1024 x 700,
    // mode 7 becomes 0, and the last two values, -1 and x, become true and false. In the row with
    // three lines the missing values take their defaults.
    struct Row {
        const char* name;
        std::optional<QByteArray> stored;  // nothing: no file
        // The order is top, left, width, height, input mode, wrapping and Japanese layout, so {10,
        // 20, 500, 400} is the rectangle at x 20, y 10.
        EditorSettings applied;
        // Where the window is then, on the offscreen screen of 800 x 800; a width of 0 stands
        // for the menu bar's width.
        QRect shown;
    } rows[] = {
        {"no file: as wide as the menu bar, moved left to stay whole on the screen", std::nullopt,
         EditorSettings{}, QRect(0, 86, 0, 480)},
        {"every value", QByteArray("10\r\n20\r\n500\r\n400\r\n2\r\n1\r\n0\r\n"),
         EditorSettings{10, 20, 500, 400, 2, true, false}, QRect(20, 10, 500, 400)},
        {"corrected, LF only, and cut down to the screen",
         QByteArray("-5\n2000\n5000\n5000\n7\n-1\nx\n"), EditorSettings{0, 0, 1024, 700, 0, true, false},
         QRect(0, 0, 800, 700)},
        {"three lines", QByteArray("30\r\n40\r\n300"),
         EditorSettings{30, 40, 300, 480, 1, false, true}, QRect(40, 30, 300, 480)},
        {"off every screen: moved onto it", QByteArray("700\r\n1000\r\n416\r\n480\r\n1\r\n0\r\n1\r\n"),
         EditorSettings{700, 1000, 416, 480, 1, false, true}, QRect(384, 320, 416, 480)},
    };
    // The expected rectangles hold only for this screen. The last row asks for x 1000, y 700 and
    // is moved to 800 - 416 = 384 and 800 - 480 = 320.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAppState();
        // The close in the row before has written this file; the row without stored settings needs
        // it gone.
        QFile::remove(file);
        if (row.stored) WriteBytes(file, *row.stored);
        {
            // A window of its own for each row, because the settings are read in FormCreate.
            // ProgramDir has to be set before that call.
            TForm1 form;
            ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
            form.FormCreate();
            const EditorSettings& want = row.applied;
            QRect shown = row.shown;
            // The width depends on the menu bar, so it is measured. At 416 the window stays at x
            // 357, as 357 + 416 = 773 fits into 800; a menu bar 500 wide would move it to 800 -
            // 500 = 300.
            if (shown.width() == 0) {
                const int wide = std::max(416, form.MainMenu1->sizeHint().width());
                shown = QRect(std::min(357, 800 - wide), shown.y(), wide, shown.height());
            }
            EXPECT_EQ(QRect(form.pos(), form.size()), shown);
            EXPECT_EQ(form.Router().InputMode(), want.inputMode);
            // Mode 1 shows "R", mode 2 shows "H" and mode 0 leaves the panel empty.
            EXPECT_EQ(form.StatusPanel(0)->text(), want.inputMode == 1   ? "R"
                                                   : want.inputMode == 2 ? "H"
                                                                         : "");
            EXPECT_EQ(form.WordWrap(), want.wordWrap);
            EXPECT_EQ(form.StatusPanel(2)->text(), want.wordWrap ? "WrapLine" : "noWrapLine");
            EXPECT_EQ(form.JapaneseOSJapaneseIME1->isChecked(), want.japaneseLayout);

            // Closing writes what is in force then, corrected values included.
            form.move(12, 34);
            form.resize(640, 480);
            // Sets input mode 0, and the two commands after it flip the wrapping and the layout,
            // so the written values differ from those that were read.
            form.nonIME1Click();
            form.Wrapofftoggle1Click();
            form.JapaneseOSJapaneseIME1Click();
            ASSERT_TRUE(form.close());
            // move(12, 34) takes x first while the settings hold the top first, so the file starts
            // with 34 and then 12. The two flipped values are expected as the opposite of what the
            // row applied.
            EXPECT_EQ(ReadBytes(file),
                      QByteArray::fromStdString(FormatEditorSettings(EditorSettings{
                          34, 12, 640, 480, 0, !want.wordWrap, !want.japaneseLayout})));
        }
    }
    ResetAppState();
}

#ifdef __unix__
// Settings files that are FIFOs nobody writes to, links to /dev/zero or folders: start-up goes
// on at once with the defaults, as without the files (a first start, window size included), and
// asks nothing.
TEST(FileCommandsSettings, SettingsThatAreNoRegularFilesGiveTheDefaultsAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Measured on a start without settings files, since the width of a first start depends on the
    // menu bar.
    QSize firstStart;
    {
        ResetAppState();
        TForm1 form;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        form.FormCreate();
        firstStart = form.size();
    }
    const char* names[] = {"setteiedit.dat", "fontedit.dat", "preferences.ini"};
    for (const char* kind : {"FIFO", "link to /dev/zero", "folder"}) {
        SCOPED_TRACE(kind);
        for (const char* name : names) {
            const QString file = dir.filePath(name);
            // Clears what the kind before left: this call removes a FIFO or the link itself, not
            // its target, and the next one removes a folder.
            QFile::remove(file);
            QDir(file).removeRecursively();
            const std::string path = QFile::encodeName(file).toStdString();
            // Compared as string_view, since == on two char pointers would compare addresses and
            // not the text.
            if (kind == std::string_view("FIFO")) {
                ASSERT_TRUE(test::MakeFifo(path));
            }
            if (kind == std::string_view("link to /dev/zero")) {
                ASSERT_TRUE(QFile::link("/dev/zero", file));
            }
            if (kind == std::string_view("folder")) {
                ASSERT_TRUE(QDir(dir.path()).mkdir(name));
            }
        }
        ResetAppState();
        // No answers are prepared; the object is there to record a dialog, should one come up.
        Answers answers;
        SetDialogProvider(&answers);
        {
            TForm1 form;
            ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
            {
                // A FIFO without a writer blocks whoever opens it for reading, and /dev/zero has
                // no end, so reading either would hang the start.
                const test::TimeLimit limit(std::string("start-up with settings files: ") + kind);
                form.FormCreate();
            }
            // Taken from the type itself, so the test follows if the defaults change.
            const EditorSettings defaults;
            EXPECT_EQ(form.Router().InputMode(), defaults.inputMode);
            EXPECT_EQ(form.WordWrap(), defaults.wordWrap);
            EXPECT_EQ(form.JapaneseOSJapaneseIME1->isChecked(), defaults.japaneseLayout);
            EXPECT_EQ(form.size(), firstStart);
            EXPECT_TRUE(answers.shown.empty());
        }
        // `answers` ends with this round of the loop, so the provider must not keep pointing to
        // it.
        SetDialogProvider(nullptr);
    }
    ResetAppState();
}
#endif

TEST(FileCommandsSettings, AnInstalledCopyKeepsItsSettingsInTheUserFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Moves the standard folders to places used only by tests. It has to come before the folder is
    // looked up, so that the removal below does not hit the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The folder must be gone at first; only then does its existence further down show that
    // SettingsFilePath creates it.
    QDir(userFolder).removeRecursively();

    // A program folder that holds its settings, or may take them, is a portable copy.
    ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
    // The file does not exist yet: a folder that can be written to is enough for a portable copy.
    EXPECT_EQ(SettingsFilePath("setteiedit.dat"), dir.filePath("setteiedit.dat"));
    // One the program cannot write into (here: one that is not there) is an installed copy.
    ProgramDir = QFile::encodeName(dir.filePath("not-there") + "/").toStdString();
    EXPECT_EQ(SettingsFilePath("fontedit.dat"), QDir(userFolder).filePath("fontedit.dat"));
    EXPECT_TRUE(QDir(userFolder).exists()) << "the folder is ready for the writers";

    {
        ResetAppState();
        TForm1 form;
        // Set again after the state was reset and the window built, and before FormCreate looks
        // for the settings.
        ProgramDir = QFile::encodeName(dir.filePath("not-there") + "/").toStdString();
        form.FormCreate();
        // Chooses input mode 2, which is the value looked for in the written file.
        form.KoreaDirectIME1Click();
        ASSERT_TRUE(form.close());
    }
    // The input mode is the fifth value, so it is at index 4. Splitting at LF leaves the CR of the
    // line end on it.
    EXPECT_EQ(ReadBytes(QDir(userFolder).filePath("setteiedit.dat")).split('\n').value(4), "2\r");
    QDir(userFolder).removeRecursively();
    // The switch holds for the whole process, so it is turned off again for the tests that follow.
    QStandardPaths::setTestModeEnabled(false);
    ResetAppState();
}

// --- New, recent files, drops, where file dialogs start ---

TEST_F(FileCommandsTest, NewAsksAboutUnsavedTextThenStartsAnEmptyUntitledText) {
    // The file has a UTF-8 mark, so the later check of TextMark shows that New does not take it
    // over.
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
    // "[*]" is Qt's placeholder for the modified sign and stays in what windowTitle() returns.
    // section() takes the part before the first space.
    EXPECT_EQ(Form1->windowTitle().section(' ', 0, 0), "untitled[*]");
    EXPECT_EQ(Panel(3), "");
    EXPECT_EQ(TextEncoding, UTF8);
    EXPECT_FALSE(TextMark);
    // Don't Save leaves the file as it was, mark included.
    EXPECT_EQ(ReadBytes(Path("note.txt")), QByteArray("\xEF\xBB\xBF" "old\n"));
}

TEST_F(FileCommandsTest, UndoAndRedoFollowTheDocument) {
    Form1->show();
    Form1->activateWindow();
    // Without an input method the typed keys arrive as the plain letters.
    Form1->nonIME1Click();
    QTest::keyClicks(Form1->Memo1, "ab");
    EXPECT_TRUE(Form1->undo1->isEnabled());
    // A single undo takes back both letters, which were typed in one go.
    Form1->undo1->trigger();
    EXPECT_EQ(MemoText(), u"");
    EXPECT_FALSE(Form1->DocumentModified()) << "back to the text as it started";
    // Ctrl+Y and Ctrl+Shift+Z both redo, in every input mode.
    for (InputModeKind mode : {nonIME, RomaIME, DirectIME}) {
        SCOPED_TRACE(mode);
        Form1->Router().SetInputMode(mode);
        // Empties the text, so that the redo after it is what brings it back. In the first round
        // the text is empty already and there is nothing to undo; later rounds start with the text
        // redone by the round before.
        Form1->undo1->trigger();
        QTest::keyClick(Form1->Memo1, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_FALSE(MemoText().empty());
        Form1->undo1->trigger();
        QTest::keyClick(Form1->Memo1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(MemoText().empty());
    }
}

TEST_F(FileCommandsTest, RecentFilesAreKeptNewestFirstCappedAndPrunedWhenGone) {
    // Twelve files, two more than the list keeps, so that the oldest have to drop out.
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        WriteBytes(Path(name), "x");
        Open(name);
    }
    Open("f3.txt");  // opened again: to the top, not twice
    // Expected: f3 on top, then f11 down to f4, and f2. That makes 1 + 9 = 10 entries, and f1 and
    // f0 have dropped out.
    QStringList want = {Path("f3.txt")};
    for (int i = 11; i >= 2; --i)
        if (i != 3) want << Path(QStringLiteral("f%1.txt").arg(i));
    want = want.mid(0, 10);
    EXPECT_EQ(Form1->RecentFiles(), want);
    ASSERT_EQ(Form1->RecentMenu->actions().size(), 10);
    // The "&" marks the key for the entry: 1 for the first, and 0 for the tenth, which is labelled
    // "1&0".
    EXPECT_EQ(Form1->RecentMenu->actions().front()->text(), "&1 " + Path("f3.txt"));
    EXPECT_EQ(Form1->RecentMenu->actions().back()->text().left(3), "1&0");

    // Kept in the preferences file: a new start shows the same list.
    {
        // A second window object stands for a new start: it has no list of its own until
        // FormCreate reads the preferences in ProgramDir.
        TForm1 again;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        again.FormCreate();
        EXPECT_EQ(again.RecentFiles(), want);
    }
    EXPECT_TRUE(ReadBytes(Path("preferences.ini")).contains("RecentFile1=" + QFile::encodeName(Path("f3.txt"))));

    // Chosen from the menu: opened as the open command does.
    Form1->RecentMenu->actions().at(1)->trigger();
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("f11.txt")).toStdString());

    // One that is gone is taken off the list, and the user is told.
    QFile::remove(Path("f10.txt"));
    answers.shown.clear();
    // Opening f11 has moved it to the top, so the order is now f11, f3, f10 and index 2 is the
    // deleted file.
    Form1->RecentMenu->actions().at(2)->trigger();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(answers.shown[0]).contains("f10.txt"));
    EXPECT_FALSE(Form1->RecentFiles().contains(Path("f10.txt")));
    // Ten less the missing one. Entries that had dropped out earlier do not come back.
    EXPECT_EQ(Form1->RecentFiles().size(), 9);
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("f11.txt")).toStdString());
}

TEST_F(FileCommandsTest, ADroppedFileOpensAfterTheQuestionAndDroppedTextIsInserted) {
    WriteBytes(Path("dropped.txt"), "from the drop");
    Typed(u"unsaved");
    Form1->show();
    QWidget* target = Form1->Memo1->viewport();
    // Sends the two events of a drag straight to the viewport, the part of the text widget that
    // receives them, and returns whether the drop was accepted.
    const auto drop = [target](QMimeData* data) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // Runs whatever the drop has left in the event queue before the caller looks at the
        // result.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    };

    // A file: Cancel on the question keeps the text.
    QMimeData file;
    // The data carries the file's address as text too. The file has to win: the document must be
    // opened, and the address not inserted.
    file.setUrls({QUrl::fromLocalFile(Path("dropped.txt"))});
    file.setText(QUrl::fromLocalFile(Path("dropped.txt")).toString());
    answers.saveQuestion = {kButtonCancel};
    // The drop counts as accepted even though the user then cancels the question.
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
    // Starting from an empty text, the place where the drop falls makes no difference to the
    // result.
    Memo().SetText(u"");
    Form1->MarkDocumentSaved();
    EXPECT_TRUE(drop(&text));
    EXPECT_EQ(MemoText(), u"\u0E01\u0E32 ");
    EXPECT_TRUE(Form1->DocumentModified());
    // Dropped text changes the document but not the file it belongs to.
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("dropped.txt")).toStdString());
}

TEST_F(FileCommandsTest, FileDialogsStartInTheCurrentFilesFolderElseTheLastUsedElseHome) {
    QDir(dir.path()).mkpath("a");
    QDir(dir.path()).mkpath("b");
    WriteBytes(Path("a/one.txt"), "1");
    WriteBytes(Path("b/two.txt"), "2");

    // Nothing opened yet, no folder used: home.
    answers.files = {std::nullopt};
    Form1->opentextfile1Click();
    // The dialog was cancelled, yet the folder it started in is recorded.
    EXPECT_EQ(answers.folders.back(), QDir::homePath());

    // The current file's folder, for every file dialog.
    Open("a/one.txt");
    // One cancelled answer for each of the two dialogs that follow.
    answers.files = {std::nullopt, std::nullopt};
    Form1->inserttextfile1Click();
    Form1->saveHTML99tagASCII1Click();
    // The last two entries are the folders of the insert and of the export, in that order.
    EXPECT_EQ(answers.folders.at(answers.folders.size() - 2), Path("a"));
    EXPECT_EQ(answers.folders.back(), Path("a"));

    // With no current file, the folder a dialog last chose from: also after a new start.
    answers.files = {Path("b/two.txt")};
    // An insert uses a file from b without making it the current one, so the last used folder and
    // the folder of the current file now differ.
    Form1->inserttextfile1Click();
    // The insert has modified the text, so New asks about it first.
    answers.saveQuestion = {kButtonDiscard};
    Form1->newfile1Click();
    answers.files = {std::nullopt};
    Form1->opentextfile1Click();
    // After New there is no current file, so the folder of the insert counts and not a, where the
    // last document was.
    EXPECT_EQ(answers.folders.back(), Path("b"));
    {
        TForm1 again;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        again.FormCreate();
        // The folder must have been stored, as this window object has used no dialog itself.
        EXPECT_EQ(again.DialogFolder(), Path("b"));
    }

    // A bare name typed in the save window goes into the folder the dialog shows, not into
    // the working folder.
    Typed(u"typed");
    OnSaveWindow([](Tsaveform& window) {
        // A name without a folder. There is no current file at this point and b was used last, so
        // the file is expected there.
        window.Edit1->setText(QStringLiteral("bare.txt"));
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_EQ(ReadBytes(Path("b/bare.txt")), QByteArray("typed"));
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("b/bare.txt")).toStdString());
}

// Outside Windows "*.*" matches only names with a dot, so a file such as "README" would be missing
// under "All". The pattern becomes "*" there, while the other filters and the spacing in front of
// the bracket stay as they are.
TEST(FileDialogFilters, AllFilesShowsEveryFileOnThisPlatform) {
#ifdef Q_OS_WIN
    EXPECT_EQ(NativeNameFilter("Text files(*.txt);;All(*.*)"), "Text files(*.txt);;All(*.*)");
#else
    EXPECT_EQ(NativeNameFilter("Text files(*.txt);;HTML files(*.html);;All(*.*)"),
              "Text files(*.txt);;HTML files(*.html);;All(*)");
    EXPECT_EQ(NativeNameFilter("Text file(*.txt);;All (*.*)"), "Text file(*.txt);;All (*)");
#endif
}

TEST_F(FileCommandsTest, CloseReleasesTheAccentPad) {
    Form1->AccentPAD1Click();
    // Makes sure that there is a pad to release; otherwise the two checks after the close could
    // pass without a pad ever having existed.
    ASSERT_TRUE(AccentPadCreated);
    Form1->close();
    EXPECT_FALSE(AccentPadCreated);
    EXPECT_EQ(Form1->accentform, nullptr);
}

}  // namespace
}  // namespace quenra
