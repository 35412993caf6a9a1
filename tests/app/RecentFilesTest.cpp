// The recent files menu: newest first, capped, and pruned of files that are gone.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST_F(FileCommandsTest, RecentFilesAreKeptNewestFirstCappedAndPrunedWhenGone) {
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        WriteBytes(Path(name), "x");
        Open(name);
    }
    Open("f3.txt");  // opened again: to the top, not twice
    QStringList want = {Path("f3.txt")};
    for (int i = 11; i >= 2; --i)
        if (i != 3) want << Path(QStringLiteral("f%1.txt").arg(i));
    want = want.mid(0, 10);
    EXPECT_EQ(Form1->Recent().Files(), want);
    ASSERT_EQ(Form1->RecentMenu->actions().size(), 10);
    EXPECT_EQ(Form1->RecentMenu->actions().front()->text(), "&1 " + Path("f3.txt"));
    EXPECT_EQ(Form1->RecentMenu->actions().back()->text().left(3), "1&0");

    // Kept in the preferences file: a new start shows the same list.
    {
        TForm1 again;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        again.FormCreate();
        EXPECT_EQ(again.Recent().Files(), want);
    }
    EXPECT_TRUE(ReadBytes(Path("preferences.ini")).contains("RecentFile1=" + QFile::encodeName(Path("f3.txt"))));

    // Chosen from the menu: opened as the open command does.
    Form1->RecentMenu->actions().at(1)->trigger();
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("f11.txt")).toStdString());

    // One that is gone is taken off the list, and the user is told.
    QFile::remove(Path("f10.txt"));
    answers.shown.clear();
    Form1->RecentMenu->actions().at(2)->trigger();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(answers.shown[0]).contains("f10.txt"));
    EXPECT_FALSE(Form1->Recent().Files().contains(Path("f10.txt")));
    EXPECT_EQ(Form1->Recent().Files().size(), 9);
    EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("f11.txt")).toStdString());
}

}  // namespace
}  // namespace quenra
