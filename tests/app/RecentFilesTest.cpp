// The recent files menu: newest first, capped, and pruned of files that are gone.
#include <QDir>

#include "FileCommandsFixture.h"
#include "desktop/RecentFiles.h"
#include "settings/Preferences.h"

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
    EXPECT_EQ(Form1->RecentMenu->actions().front()->text(),
              "&1 " + QDir::toNativeSeparators(Path("f3.txt")));
    EXPECT_EQ(Form1->RecentMenu->actions().back()->text().left(3), "1&0");

    // Kept in the preferences file: a new start shows the same list.
    {
        TForm1 again;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        again.FormCreate();
        EXPECT_EQ(again.Recent().Files(), want);
    }
    EXPECT_TRUE(ReadBytes(Path("preferences.ini"))
                    .contains("RecentFile1=" + QDir::toNativeSeparators(Path("f3.txt")).toUtf8()));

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

// Names are shown and stored as the system writes them; inside they keep Qt's "/", and a stored
// name is read back with either separator.  On Linux a backslash is a character of the name.
TEST_F(FileCommandsTest, FileNamesAreShownAndStoredWithTheSystemsSeparators) {
    const QString name = Path("sub dir/notes.txt");
    QDir(dir.path()).mkdir("sub dir");
    WriteBytes(name, "x");
    Open("sub dir/notes.txt");
    const QString shown = QDir::toNativeSeparators(name);
    EXPECT_TRUE(Form1->StatusPanel(3)->text().endsWith("  " + shown));
    EXPECT_EQ(Form1->RecentMenu->actions().front()->text(), "&1 " + shown);
    EXPECT_EQ(Form1->Recent().Files().front(), name);

    Preferences stored;
    Form1->Recent().Store(stored);
    EXPECT_EQ(stored.Get("RecentFile1"), shown.toStdString());
    EXPECT_EQ(stored.Get("DialogFolder"),
              QDir::toNativeSeparators(dir.path() + "/sub dir").toStdString());

    const struct {
        const char* stored;
        const char* loaded;
    } cases[] = {
#ifdef Q_OS_WIN
        {"C:\\Users\\a\\b.txt", "C:/Users/a/b.txt"},
        {"C:/Users/a/b.txt", "C:/Users/a/b.txt"},
        {"\\\\server\\share\\c.txt", "//server/share/c.txt"},
#else
        {"/home/a/b.txt", "/home/a/b.txt"},
        {"/home/a/back\\slash.txt", "/home/a/back\\slash.txt"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences prefs;
        prefs.Set("RecentFile1", c.stored);
        prefs.Set("DialogFolder", c.stored);
        RecentFiles recent;
        recent.Load(prefs);
        EXPECT_EQ(recent.Files(), QStringList{QString::fromUtf8(c.loaded)});
        Preferences again;
        recent.Store(again);
        EXPECT_EQ(again.Get("RecentFile1"),
                  QDir::toNativeSeparators(QString::fromUtf8(c.loaded)).toStdString());
        EXPECT_EQ(again.Get("DialogFolder"), again.Get("RecentFile1"));
    }
}

}  // namespace
}  // namespace quenra
