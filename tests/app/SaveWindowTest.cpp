// The save window on the real main window: the current file and encoding it shows, the layout
// it preselects, the warning when reading changed the text, reopening in another encoding, and
// its select and output buttons with a save that fails or is declined.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST_F(FileCommandsTest, SaveWindowShowsTheCurrentFileAndEncodingAndCancelChangesNothing) {
    CurrentFileName = "/some/where/file.txt";
    for (const int encoding : {UTF8, SJIS, EUC}) {
        SCOPED_TRACE(encoding);
        TextEncoding = encoding;
        Typed(u"text");
        QString edit1;
        int checked = -1;
        bool focusOnSelect = false;
        QString title;
        QPoint offCentre;
        OnSaveWindow([&](Tsaveform& window) {
            edit1 = window.Edit1->text();
            checked = window.RadioGroup1Items->checkedId();
            focusOnSelect = window.focusWidget() == window.Button1;
            title = window.windowTitle();
            offCentre = window.frameGeometry().center() - Form1->frameGeometry().center();
            window.Button3->click();
        });
        EXPECT_FALSE(Form1->savefile1Click());
        EXPECT_EQ(edit1, "/some/where/file.txt");
        EXPECT_EQ(checked, encoding);
        EXPECT_TRUE(focusOnSelect);
        EXPECT_EQ(title, "Save File");
        EXPECT_LE(offCentre.manhattanLength(), 10);  // frames may differ a little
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
    WriteBytes(Path("marked.txt"),
               "\xEF\xBB\xBF"
               "a\nb\n");
    Open("marked.txt");
    int checked = -1, lineEnds = -1;
    bool mark = false;
    const QString target = Path("chosen.txt");
    OnSaveWindow([&](Tsaveform& window) {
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
    EXPECT_EQ(ReadBytes(target), QByteArray("\xFE\xFF\0a\0\r\0\n\0b\0\r\0\n", 14));
    EXPECT_EQ(Panel(3), "UTF16 BOM BE  " + QDir::toNativeSeparators(target));
    // The next overwrite keeps the layout just chosen; a mark has no place in Shift_JIS.
    Typed(u"x");
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(target), QByteArray("\xFE\xFF\0x", 4));
    OnSaveWindow([&](Tsaveform& window) {
        mark = window.MarkCheck->isEnabled();
        window.RadioGroup1Items->button(SJIS)->click();
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_TRUE(mark);
    EXPECT_EQ(ReadBytes(target), "x");
}

// A text that is not what its file's bytes say is told when it is opened, and a save over that
// file asks first, even with nothing edited.
TEST_F(FileCommandsTest, ReadingThatChangedTheTextWarnsAndTheSaveOverTheFileAsks) {
    WriteBytes(Path("latin1.txt"), "ok\ncaf\xE9\n");
    answers.files = {Path("latin1.txt")};
    Form1->opentextfile1Click();
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1].rfind("!! 1 byte sequence is not valid UTF-8 and was replaced", 0),
              0u)
        << answers.shown[1];
    EXPECT_NE(answers.shown[1].find("line 2, column 4"), std::string::npos) << answers.shown[1];
    EXPECT_NE(answers.shown[1].find("\"reopen with encoding\""), std::string::npos);
    EXPECT_FALSE(Form1->DocumentModified());
    answers.shown.clear();

    // Enter, Escape and Cancel keep the file's bytes, and the edits as unsaved.
    Form1->Memo1->document()->setModified(true);
    for (const int answer : {test::kPressEnter, test::kPressEscape, kButtonCancel}) {
        SCOPED_TRACE(answer);
        answers.shown.clear();
        answers.saveAnyway = {answer};
        Form1->overwritesavefileUTF81Click();
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(
            answers.shown[0].rfind("? The text was read from this file with bytes replaced", 0),
            0u);
        EXPECT_NE(answers.shown[0].find("Save anyway? (Cancel, Save anyway)"), std::string::npos);
        EXPECT_EQ(ReadBytes(Path("latin1.txt")), "ok\ncaf\xE9\n") << "declined: the file stays";
        EXPECT_TRUE(Form1->DocumentModified());
    }

    // Written whole: the file holds the text now.
    answers.saveAnyway = {test::kClickSaveAnyway};
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(Path("latin1.txt")), "ok\ncaf\xEF\xBF\xBD\n");
    EXPECT_FALSE(Form1->DocumentModified());
    answers.shown.clear();
    Form1->overwritesavefileUTF81Click();
    EXPECT_TRUE(answers.shown.empty()) << "the file now holds the text: no more question";

    // Another file does not hold what was read: saving there asks nothing.
    WriteBytes(Path("latin1.txt"), "caf\xE9");
    Open("latin1.txt");
    answers.shown.clear();
    const QString other = Path("other.txt");
    OnSaveWindow([&](Tsaveform& window) {
        window.Edit1->setText(other);
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_TRUE(answers.shown.empty());
}

// Reopen with encoding: the same file read again as chosen, after a question over unsaved text.
TEST_F(FileCommandsTest, ReopenReadsTheFileAgainInTheChosenEncoding) {
    const auto reopenAs = [](const char* option) {
        QAction* action =
            Form1->ReopenMenu->findChild<QAction*>(QStringLiteral("reopenAs_") + option);
        ASSERT_NE(action, nullptr) << option;
        action->trigger();
    };
    answers.shown.clear();
    reopenAs("euc");
    EXPECT_EQ(answers.shown, std::vector<std::string>({"! No file to reopen: the text has not "
                                                       "been opened from a file or saved."}));

    // Bytes that every encoding reads: "\xB0\xA1" is EUC-JP U+4E9C, Shift_JIS half-width
    // katakana U+FF70 U+FF61, TIS-620 U+0E10 U+0E01, and with its break one UTF-16 LE pair.
    WriteBytes(Path("ja.txt"), "\xB0\xA1\r\n");
    Open("ja.txt");
    answers.shown.clear();
    reopenAs("sjis");
    EXPECT_EQ(MemoText(), u"\uFF70\uFF61\n");
    EXPECT_EQ(Panel(3), "SJIS  " + QDir::toNativeSeparators(Path("ja.txt")));
    EXPECT_EQ(TextEncoding, SJIS);
    reopenAs("euc");
    EXPECT_EQ(MemoText(), u"\u4E9C\n");
    EXPECT_EQ(Panel(3), "EUC  " + QDir::toNativeSeparators(Path("ja.txt")));
    EXPECT_EQ(TextEncoding, EUC);
    reopenAs("utf16le");
    EXPECT_EQ(MemoText(), u"\uA1B0\u0A0D");
    EXPECT_EQ(TextEncoding, UTF16LE);
    EXPECT_TRUE(answers.shown.empty());

    // Unsaved changes: No keeps them, Yes drops them.
    Typed(u"typed");
    answers.yesNo = {kButtonNo, kButtonYes};
    reopenAs("tis620");
    EXPECT_EQ(MemoText(), u"typed");
    EXPECT_EQ(TextEncoding, UTF16LE);
    reopenAs("tis620");
    EXPECT_EQ(MemoText(), u"\u0E10\u0E01\n");
    EXPECT_EQ(Panel(3), "TIS-620  " + QDir::toNativeSeparators(Path("ja.txt")));
    EXPECT_EQ(answers.shown.size(), 2u);
}

// The encoding chosen for a file (reopen with encoding, the save window) is the one it opens in
// again, from the open command, the recent files or a drop, while the file still reads that way.
TEST_F(FileCommandsTest, TheEncodingChosenForAFileHoldsWhenItIsOpenedAgain) {
    // ｱｲｳｴ in Shift_JIS, which detection prefers, and 渦慨 in EUC-JP.
    WriteBytes(Path("chosen.txt"), "\xB1\xB2\xB3\xB4\r\n");
    WriteBytes(Path("other.txt"), "x");
    Open("chosen.txt");
    ASSERT_EQ(TextEncoding, SJIS);
    Form1->ReopenMenu->findChild<QAction*>(QStringLiteral("reopenAs_euc"))->trigger();
    ASSERT_EQ(TextEncoding, EUC);
    const std::u16string euc = u"\u6E26\u6168\n";

    const auto expectEuc = [&](const char* from) {
        EXPECT_EQ(MemoText(), euc) << from;
        EXPECT_EQ(Panel(3), "EUC  " + QDir::toNativeSeparators(Path("chosen.txt"))) << from;
        EXPECT_EQ(TextEncoding, EUC) << from;
    };
    Open("other.txt");
    Open("chosen.txt");
    expectEuc("the open command");
    Open("other.txt");
    Form1->RecentMenu->actions().at(Form1->Recent().Files().indexOf(Path("chosen.txt")))->trigger();
    expectEuc("the recent files");
    Open("other.txt");
    Form1->Documents().OpenDroppedFile(Path("chosen.txt"));
    expectEuc("a drop");
    EXPECT_TRUE(answers.shown.empty());
    const QString stored = QDir::toNativeSeparators(CanonicalFileName(Path("chosen.txt")));
    EXPECT_TRUE(
        ReadBytes(Path("preferences.ini")).contains("FileEncoding1=euc " + stored.toUtf8()));

    // A new start remembers it too.
    {
        TForm1 again;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        again.FormCreate();
        EXPECT_EQ(again.ChosenEncodings().Find(stored.toStdString()), EUC);
    }

    // Changed by another program into bytes that are no EUC-JP: detected afresh.
    WriteBytes(Path("chosen.txt"), "\x82\xA0\x82\xA2");
    Open("other.txt");
    Open("chosen.txt");
    EXPECT_EQ(MemoText(), u"\u3042\u3044");
    EXPECT_EQ(Panel(3), "SJIS  " + QDir::toNativeSeparators(Path("chosen.txt")));

    // The save window's choice holds the same way.
    const QString saved = Path("saved.txt");
    Typed(u"\u6E26\u6168");
    OnSaveWindow([&](Tsaveform& window) {
        window.Edit1->setText(saved);
        window.RadioGroup1Items->button(EUC)->click();
        window.Button2->click();
    });
    ASSERT_TRUE(Form1->savefile1Click());
    ASSERT_EQ(ReadBytes(saved), "\xB1\xB2\xB3\xB4");
    Open("other.txt");
    Open("saved.txt");
    EXPECT_EQ(MemoText(), u"\u6E26\u6168");
    EXPECT_EQ(Panel(3), "EUC  " + QDir::toNativeSeparators(saved));
}

TEST_F(FileCommandsTest, SaveWindowSelectAndOutputWriteTheChosenFileInTheChosenCode) {
    WriteBytes(Path("opened.txt"), "old");
    Open("opened.txt");
    Typed(u"\u3042\n\uFF71");
    const QString target = Path("chosen.txt");
    answers.files = {target};
    bool stayedOpen = false;
    OnSaveWindow([&](Tsaveform& window) {
        window.Edit1->clear();
        window.Button2->click();  // Output without a name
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
    EXPECT_EQ(ReadBytes(target), "\xA4\xA2\r\n\x8E\xB1");
    EXPECT_EQ(SaveWindowResult, EUC);
    EXPECT_EQ(TextEncoding, EUC);
    EXPECT_EQ(Panel(3), "EUC  " + QDir::toNativeSeparators(target));
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_EQ(CurrentFileName, QFile::encodeName(target).toStdString())
        << "the document moves to the file it was saved as";
    EXPECT_EQ(ReadBytes(Path("opened.txt")), "old");

    // The next overwrite writes the new file, in its encoding; the opened one stays as it was.
    Typed(u"\u3044\u3046");
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(target), "\xA4\xA4\xA4\xA6");
    EXPECT_EQ(ReadBytes(Path("opened.txt")), "old");
}

TEST_F(FileCommandsTest, ASaveAsThatFailsOrIsDeclinedKeepsTheDocumentWhereItWas) {
    WriteBytes(Path("opened.txt"), "\x93\xFA\x96\x7B");
    Open("opened.txt");
    ASSERT_EQ(TextEncoding, SJIS);
    const std::string opened = CurrentFileName;
    Typed(u"\u0E01");  // Thai: Shift_JIS would lose it, UTF-8 would not
    struct Row {
        const char* name;
        QString target;
        int encoding;
        std::deque<int> saveAnyway;
    } rows[] = {
        {"the file cannot be written", Path("missing/folder/out.txt"), UTF8, {}},
        {"the lossy question is cancelled", Path("lossy.txt"), EUC, {kButtonCancel}},
        {"Enter on the lossy question", Path("lossy.txt"), SJIS, {test::kPressEnter}},
        {"Escape on the lossy question", Path("lossy.txt"), SJIS, {test::kPressEscape}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers.saveAnyway = row.saveAnyway;
        OnSaveWindow([&](Tsaveform& window) {
            window.Edit1->setText(row.target);
            window.RadioGroup1Items->button(row.encoding)->click();
            window.Button2->click();
        });
        EXPECT_FALSE(Form1->savefile1Click());
        EXPECT_EQ(CurrentFileName, opened);
        EXPECT_EQ(TextEncoding, SJIS);
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_FALSE(QFile::exists(row.target));
        EXPECT_TRUE(answers.saveAnyway.empty()) << "asked";
    }
}

}  // namespace
}  // namespace quenra
