// Where the file dialogs start (the current file's folder, else the last one used, else home)
// and the name filters they show on this platform.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST_F(FileCommandsTest, FileDialogsStartInTheCurrentFilesFolderElseTheLastUsedElseHome) {
    QDir(dir.path()).mkpath("a");
    QDir(dir.path()).mkpath("b");
    WriteBytes(Path("a/one.txt"), "1");
    WriteBytes(Path("b/two.txt"), "2");

    // Nothing opened yet, no folder used: home.
    answers.files = {std::nullopt};
    Form1->opentextfile1Click();
    EXPECT_EQ(answers.folders.back(), QDir::homePath());

    // The current file's folder, for every file dialog.
    Open("a/one.txt");
    answers.files = {std::nullopt, std::nullopt};
    Form1->inserttextfile1Click();
    Form1->saveHTML99tagASCII1Click();
    EXPECT_EQ(answers.folders.at(answers.folders.size() - 2), Path("a"));
    EXPECT_EQ(answers.folders.back(), Path("a"));

    // With no current file, the folder a dialog last chose from: also after a new start.
    answers.files = {Path("b/two.txt")};
    Form1->inserttextfile1Click();
    answers.saveQuestion = {kButtonDiscard};
    Form1->newfile1Click();
    answers.files = {std::nullopt};
    Form1->opentextfile1Click();
    EXPECT_EQ(answers.folders.back(), Path("b"));
    {
        TForm1 again;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        again.FormCreate();
        EXPECT_EQ(again.Recent().DialogFolder(), Path("b"));
    }

    // A bare name typed in the save window goes into the folder the dialog shows, not into
    // the working folder.
    Typed(u"typed");
    OnSaveWindow([](Tsaveform& window) {
        window.Edit1->setText(QStringLiteral("bare.txt"));
        window.Button2->click();
    });
    EXPECT_TRUE(Form1->savefile1Click());
    EXPECT_EQ(ReadBytes(Path("b/bare.txt")), QByteArray("typed"));
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("b/bare.txt")).toStdString());
}

TEST(FileDialogFilters, AllFilesShowsEveryFileOnThisPlatform) {
#ifdef Q_OS_WIN
    EXPECT_EQ(NativeNameFilter("Text files(*.txt);;All(*.*)"), "Text files(*.txt);;All(*.*)");
#else
    EXPECT_EQ(NativeNameFilter("Text files(*.txt);;HTML files(*.html);;All(*.*)"),
              "Text files(*.txt);;HTML files(*.html);;All(*)");
    EXPECT_EQ(NativeNameFilter("Text file(*.txt);;All (*.*)"), "Text file(*.txt);;All (*)");
#endif
}

}  // namespace
}  // namespace quenra
