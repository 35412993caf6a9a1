// Exit, the close box and open over unsaved text on the real main window: the question, each
// answer and what it leaves; closing also releases the accent pad.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::kPressEscape;
using test::ReadBytes;
using test::WriteBytes;

// Each row prepares the document and the answers, runs one command, then compares the dialogs, the
// window, the file, the text, the settings file and the modified flag with what the row expects.
// The rows share one Form1 and one folder, so the top of the loop puts back what an earlier row
// may have changed.
TEST_F(FileCommandsTest, ExitCloseAndOpenOverUnsavedTextFollowTheirStateTable) {
    enum class Way { Exit, CloseBox, Open, OpenTis620 };
    // None leaves CurrentFileName empty, so a save has to go through the save window. Unwritable
    // names a path below a regular file, where no file can be created.
    enum class Current { None, Writable, Unwritable };
    // What the user does with the exit window (exit) or the "Save file?" question (the others).
    enum class Answer { None, Save, DontSave, Cancel, Escape, CloseWindow };
    // In the recorded list a question starts with "? ", an error with "! " and a file dialog with
    // "open: ".
    const std::string ask = "? Save file? (Save, Don't Save, Cancel)";
    const std::string open = "open: Open a Text file";
    const std::string openTis = "open: Open a Text file(TIS-620)";
    const std::string cantOpen = "! can't file open";
    struct Row {
        const char* name;
        Way way;
        bool modified;
        Current current;
        std::deque<int> yesNo;  // "Exit OK?"
        Answer answer;
        // True just in the Current::None rows, where the save has no name and brings up the save
        // window.
        bool saveWindowCancelled;
        // Expected:
        std::vector<std::string> shown;
        bool done;  // the window closed, or the file opened
        // current.txt must then hold "typed" instead of "on disk".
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
    // Used as if it were a folder: a file below it cannot be created, whatever rights the user
    // running the test has.
    WriteBytes(Path("plain"), "a regular file");
    WriteBytes(Path("next.txt"), "next");
    const QString settings = SettingsFilePath(kEditorSettingsFileName.data());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool closing = row.way == Way::Exit || row.way == Way::CloseBox;
        const QString file = Path("current.txt");
        // Written again for each row, since a row that saves leaves "typed" in it.
        WriteBytes(file, "on disk");
        // A closing row leaves this file behind; without the removal the check of its existence at
        // the end would prove nothing for the next row.
        QFile::remove(settings);
        CurrentFileName = row.current == Current::None ? std::string()
                          : row.current == Current::Writable
                              ? QFile::encodeName(file).toStdString()
                              : QFile::encodeName(Path("plain/current.txt")).toStdString();
        // "typed" loses nothing in UTF-8, so no question about lost characters joins the expected
        // dialogs.
        TextEncoding = UTF8;
        // The file was just written as the row needs it, not changed by another program since a
        // save of an earlier row: what that save knew of it is dropped.
        CurrentFile current = TheCurrentFile();
        current.disk.reset();
        // `current` is a copy, so dropping its disk state takes effect only with this call.
        SetCurrentFile(current);
        // A row that closed the window left it hidden, and the check of its visibility needs it
        // shown at the start.
        Form1->show();
        Memo().SetText(u"typed");
        // Set after SetText, so that the row alone decides the flag whatever SetText does to it.
        Form1->Memo1->document()->setModified(row.modified);
        answers.yesNo = row.yesNo;
        answers.saveQuestion.clear();
        answers.files.clear();
        answers.shown.clear();
        // Only the open rows that succeed reach the file dialog; the others stop at the question
        // or at the failed save.
        if (!closing && row.done) answers.files = {Path("next.txt")};
        // The save window is modal and runs inside the command, so its cancel has to be armed
        // before the command starts.
        const auto cancelSaveWindow = [] {
            OnSaveWindow([](Tsaveform& window) { window.Button3->click(); });
        };
        bool exitWindowShown = false;
        // Exit with Answer::None is the unmodified text, which is asked "Exit OK?" through yesNo
        // and must not bring up exitform.
        if (row.way == Way::Exit && row.answer != Answer::None) {
            // exit1Click does not return while exitform is up, so this timer, set beforehand,
            // fires in the event loop of that window. It captures locals of this iteration by
            // reference and must therefore run before the iteration ends.
            QTimer::singleShot(0, [&] {
                // Read before a button is pressed, as the window is no longer the active modal one
                // afterwards.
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
            // Exit with Answer::None comes through here too and queues nothing.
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
                // CloseWindow belongs to an exit row, which the timer above handles; it is listed
                // so that the switch covers each value.
                case Answer::CloseWindow:
                case Answer::None:
                    break;
            }
            if (row.saveWindowCancelled) cancelSaveWindow();
        }

        // The dialogs are answered while the command runs, so its results can be checked as soon
        // as it returns.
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
        // The order counts as well: {ask, cantOpen} means that the question came before the failed
        // save.
        EXPECT_EQ(answers.shown, row.shown);
        EXPECT_TRUE(answers.yesNo.empty() && answers.saveQuestion.empty())
            << "every prepared answer was asked for";
        EXPECT_EQ(!Form1->isVisible(), closing && row.done);
        // In the None and Unwritable rows `file` is not the current file and must still read "on
        // disk".
        EXPECT_EQ(ReadBytes(file), row.saved ? "typed" : "on disk");
        EXPECT_EQ(MemoText(), !closing && row.done ? u"next" : u"typed");
        EXPECT_EQ(QFile::exists(settings), closing && row.done)
            << "every close, and only a close, writes the settings";
        // After a successful open the flag belongs to the new text, so those rows are left out.
        // For "exit, No Save & Exit" modified is true and saved is false, so the text must still
        // count as modified although the window has closed.
        if (!row.done || closing) {
            EXPECT_EQ(Form1->DocumentModified(), row.modified && !row.saved)
                << "text kept, or closed without saving, is still unsaved";
        }
        // Must be down again after cancelled and failed saves too: the loop does not reset it, so
        // it would carry over into the next row.
        EXPECT_FALSE(SaveToCurrentFile);
    }
}

// The ASSERT makes sure that a pad exists before the close; without it the checks after the close
// could pass with nothing released. The flag and the pointer have to be cleared together.
TEST_F(FileCommandsTest, CloseReleasesTheAccentPad) {
    Form1->AccentPAD1Click();
    ASSERT_TRUE(AccentPadCreated);
    Form1->close();
    EXPECT_FALSE(AccentPadCreated);
    EXPECT_EQ(Form1->accentform, nullptr);
}

}  // namespace
}  // namespace quenra
