// Open, insert and open as TIS-620 on the real main window and real files: each encoding with
// its status text, the command line, files that cannot be opened or are no regular file.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::WriteBytes;

TEST_F(FileCommandsTest, OpenCommandsLoadEachEncodingWithItsStatusText) {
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
        {"utf16.txt", QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10), false, u"a\nb",                 "UTF16 BOM LE",    UTF16LE},
        {"tis.txt",   "\xA1\r\n\xA2",                            true,  u"\u0E01\n\u0E02",         "TIS-620",         TIS620},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(Path(row.name), row.bytes);
        // The text on screen before had been typed and changed; the user declines to save it.
        Memo().SetText(u"old text");
        Memo().SetSelStart(3);
        Form1->Memo1->document()->setModified(true);
        TextEncoding = EUC;
        answers.saveQuestion = {kButtonDiscard};
        answers.files = {Path(row.name)};
        answers.shown.clear();
        if (row.tis620)
            Form1->openTIS6201Click();
        else
            Form1->opentextfile1Click();

        EXPECT_EQ(answers.shown,
                  std::vector<std::string>(
                      {"? Save file? (Save, Don't Save, Cancel)",
                       std::string("open: ") +
                           (row.tis620 ? "Open a Text file(TIS-620)" : "Open a Text file")}));
        EXPECT_EQ(MemoText(), row.text);
        EXPECT_EQ(Panel(3), QString::fromLatin1(row.status) + "  " +
                                QDir::toNativeSeparators(Path(row.name)));
        EXPECT_EQ(Panel(1), "Line:1  Col:1");
        EXPECT_EQ(TextEncoding, row.encoding);
        EXPECT_EQ(CurrentFileName, QFile::encodeName(Path(row.name)).toStdString());
        EXPECT_FALSE(Form1->DocumentModified()) << "a freshly opened file is not modified";
        EXPECT_EQ(Memo().SelStart(), 0);
        EXPECT_EQ(Memo().SelLength(), 0);
        EXPECT_FALSE(Form1->Memo1->isHidden());
        EXPECT_FALSE(Form1->Memo1->document()->isUndoAvailable())
            << "undo cannot go back into the text that was replaced";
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
    EXPECT_TRUE(answers.shown.empty());
}

TEST_F(FileCommandsTest, AFileThatCannotBeOpenedChangesNothing) {
    WriteBytes(Path("before.txt"), kEucFixture);
    Open("before.txt");
    Memo().SetText(u"edited");
    Memo().SetSelStart(2);
    const QString panel3 = Panel(3);
    const QString panel1 = Panel(1);
    const std::string current = CurrentFileName;

    // A folder is no regular file, and the message says so on a second line.
    const std::pair<QString, std::string> bads[] = {
        {Path("missing.txt"), "! can't file open"},
        {dir.path(), "! can't file open\n" + QDir::toNativeSeparators(dir.path()).toStdString() +
                         ": not a regular file (a folder)"}};
    for (const auto& [bad, shown] : bads) {
        SCOPED_TRACE(bad.toStdString());
        for (const bool tis620 : {false, true}) {
            answers.files = {bad};
            answers.shown.clear();
            tis620 ? Form1->openTIS6201Click() : Form1->opentextfile1Click();
            EXPECT_EQ(answers.shown.back(), shown);
            EXPECT_EQ(MemoText(), u"edited");
            EXPECT_EQ(Memo().SelStart(), 2);
            EXPECT_EQ(CurrentFileName, current);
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
    Form1->MarkDocumentSaved();
    const QString panel3 = Panel(3);
    const std::string current = CurrentFileName;
    const std::pair<QString, const char*> bads[] = {
        {Path("fifo"), "not a regular file (a FIFO)"},
        {"/dev/zero", "not a regular file (a character device)"},
        {Path("folder"), "not a regular file (a folder)"},
    };
    for (const auto& [bad, reason] : bads) {
        for (const int command : {0, 1, 2}) {
            SCOPED_TRACE(bad.toStdString() + ", command " + std::to_string(command));
            answers.files = {bad};
            answers.shown.clear();
            {
                const test::TimeLimit limit("opening " + bad.toStdString());
                if (command == 0) Form1->opentextfile1Click();
                if (command == 1) Form1->openTIS6201Click();
                if (command == 2) Form1->inserttextfile1Click();
            }
            ASSERT_FALSE(answers.shown.empty());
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
    Memo().SetText(u"abc");
    Memo().SetSelStart(0);
    Memo().SetSelLength(2);

    answers.files = {Path("xy.txt")};
    Form1->inserttextfile1Click();
    EXPECT_EQ(MemoText(), u"abx\nyc");
    EXPECT_EQ(Memo().SelStart(), 6);  // after y: "abx", a line break of two positions, "y"
    EXPECT_EQ(Memo().SelLength(), 0);
    EXPECT_TRUE(Form1->DocumentModified());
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
    EXPECT_FALSE(Form1->DocumentModified());
}

}  // namespace
}  // namespace quenra
