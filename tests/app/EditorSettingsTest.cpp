// The editor settings file: read at start-up and written at every close, the defaults when it
// is no regular file, and the user folder of an installed copy.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::Answers;
using test::ReadBytes;
using test::WriteBytes;

TEST(FileCommandsSettings, ReadAtStartUpAndWrittenAtEveryClose) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("setteiedit.dat");
    struct Row {
        const char* name;
        std::optional<QByteArray> stored;  // nothing: no file
        EditorSettings applied;
        // Where the window is then, on a screen of W x H at the origin (800 x 800 offscreen, the
        // virtual display's 1280 x 1024 under Windows); a width of 0 stands for the menu bar's
        // width.
        QRect shown;
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.topLeft(), QPoint(0, 0));
    ASSERT_GE(screen.width(), 800);
    ASSERT_GE(screen.height(), 800);
    const int W = screen.width();
    const int H = screen.height();
    const Row rows[] = {
        {"no file: as wide as the menu bar, moved left to stay whole on the screen", std::nullopt,
         EditorSettings{}, QRect(0, 86, 0, 480)},
        {"every value", QByteArray("10\r\n20\r\n500\r\n400\r\n2\r\n1\r\n0\r\n"),
         EditorSettings{10, 20, 500, 400, 2, true, false}, QRect(20, 10, 500, 400)},
        {"corrected, LF only, and cut down to the screen",
         QByteArray("-5\n2000\n5000\n5000\n7\n-1\nx\n"), EditorSettings{0, 0, 1024, 700, 0, true, false},
         QRect(0, 0, std::min(1024, W), std::min(700, H))},
        {"three lines", QByteArray("30\r\n40\r\n300"),
         EditorSettings{30, 40, 300, 480, 1, false, true}, QRect(40, 30, 300, 480)},
        {"off every screen: moved onto it", QByteArray("700\r\n1000\r\n416\r\n480\r\n1\r\n0\r\n1\r\n"),
         EditorSettings{700, 1000, 416, 480, 1, false, true}, QRect(W - 416, H - 480, 416, 480)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAppState();
        QFile::remove(file);
        if (row.stored) WriteBytes(file, *row.stored);
        {
            TForm1 form;
            ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
            form.FormCreate();
            const EditorSettings& want = row.applied;
            QRect shown = row.shown;
            if (shown.width() == 0) {
                const int wide = std::max(416, form.MainMenu1->sizeHint().width());
                shown = QRect(std::min(357, W - wide), shown.y(), wide, shown.height());
            }
            EXPECT_EQ(QRect(form.pos(), form.size()), shown);
            EXPECT_EQ(form.Router().InputMode(), want.inputMode);
            EXPECT_EQ(form.StatusPanel(0)->text(), want.inputMode == 1   ? "R"
                                                   : want.inputMode == 2 ? "H"
                                                                         : "");
            EXPECT_EQ(form.WordWrap(), want.wordWrap);
            EXPECT_EQ(form.StatusPanel(2)->text(), want.wordWrap ? "WrapLine" : "noWrapLine");
            EXPECT_EQ(form.JapaneseOSJapaneseIME1->isChecked(), want.japaneseLayout);

            // Closing writes what is in force then, corrected values included.
            form.move(12, 34);
            form.resize(640, 480);
            form.nonIME1Click();
            form.Wrapofftoggle1Click();
            form.JapaneseOSJapaneseIME1Click();
            ASSERT_TRUE(form.close());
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
            QFile::remove(file);
            QDir(file).removeRecursively();
            const std::string path = QFile::encodeName(file).toStdString();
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
        Answers answers;
        SetDialogProvider(&answers);
        {
            TForm1 form;
            ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
            {
                const test::TimeLimit limit(std::string("start-up with settings files: ") + kind);
                form.FormCreate();
            }
            const EditorSettings defaults;
            EXPECT_EQ(form.Router().InputMode(), defaults.inputMode);
            EXPECT_EQ(form.WordWrap(), defaults.wordWrap);
            EXPECT_EQ(form.JapaneseOSJapaneseIME1->isChecked(), defaults.japaneseLayout);
            EXPECT_EQ(form.size(), firstStart);
            // Closing writes none of them, and waits for no reader of a FIFO.
            {
                const test::TimeLimit limit(std::string("closing with settings files: ") + kind);
                EXPECT_TRUE(form.FormClose());
            }
            EXPECT_TRUE(answers.shown.empty());
        }
        for (const char* name : names) {
            const QFileInfo info(dir.filePath(name));
            EXPECT_FALSE(info.isFile() && !info.isSymLink()) << name << " was replaced";
        }
        SetDialogProvider(nullptr);
    }
    ResetAppState();
}
#endif

TEST(FileCommandsSettings, AnInstalledCopyKeepsItsSettingsInTheUserFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir(userFolder).removeRecursively();

    // A program folder that holds its settings, or may take them, is a portable copy.
    ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
    EXPECT_EQ(SettingsFilePath("setteiedit.dat"), dir.filePath("setteiedit.dat"));
    // One the program cannot write into (here: one that is not there) is an installed copy.
    ProgramDir = QFile::encodeName(dir.filePath("not-there") + "/").toStdString();
    EXPECT_EQ(SettingsFilePath("fontedit.dat"), QDir(userFolder).filePath("fontedit.dat"));
    EXPECT_TRUE(QDir(userFolder).exists()) << "the folder is ready for the writers";

    {
        ResetAppState();
        TForm1 form;
        ProgramDir = QFile::encodeName(dir.filePath("not-there") + "/").toStdString();
        form.FormCreate();
        form.KoreaDirectIME1Click();
        ASSERT_TRUE(form.close());
    }
    EXPECT_EQ(ReadBytes(QDir(userFolder).filePath("setteiedit.dat")).split('\n').value(4), "2\r");
    QDir(userFolder).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
    ResetAppState();
}

}  // namespace
}  // namespace quenra
