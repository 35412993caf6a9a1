// The launcher and link commands writing desktop entries, reporting what cannot be written, and
// the web commands opening the project's two addresses.
#include "ScopedRegistryValue.h"
#include "WindowCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST_F(WindowCommandsTest, LauncherIsWrittenAndReplacedWithoutAQuestion) {
    const QString folder = dir.path() + "/My Apps";
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string link = QFile::encodeName(folder).toStdString() + platform::kShellLinkName;
    WriteBytes(QFile::decodeName(QByteArray::fromStdString(link)),
               "an older launcher, longer than the new one would ever be\n");
    bool asked = false;
    QTimer::singleShot(0, [&asked] { asked = QApplication::activeModalWidget() != nullptr; });
    EXPECT_EQ(Form1->CreateShellLink(link, "/opt/q q/quenraeditth"), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);

    QFile written(QFile::decodeName(QByteArray::fromStdString(link)));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
#ifdef _WIN32
    // A shell link: its header (size 0x4C, then the link class) and the target in UTF-16, the
    // older bytes gone.  Windows has no execute bit to check.
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("L\0\0\0\x01\x14\x02\0", 8))) << bytes.left(8).toHex().data();
    const QString target = QStringLiteral("/opt/q q/quenraeditth");
    EXPECT_TRUE(bytes.contains(QByteArray(reinterpret_cast<const char*>(target.utf16()),
                                          target.size() * 2)));
    EXPECT_FALSE(bytes.contains("an older launcher"));
#else
    EXPECT_EQ(written.readAll().toStdString(), platform::DesktopEntryText("/opt/q q/quenraeditth"));
    EXPECT_TRUE(written.permissions() & QFile::ExeOwner);
#endif
}

// Runs `action` and returns the text of the message box it shows, closing the box.
QString MessageShownBy(const std::function<void()>& action) {
    QString text;
    QTimer::singleShot(0, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    action();
    return text;
}

TEST_F(WindowCommandsTest, LauncherThatCannotBeWrittenIsReported) {
    // A file where the folder should be: no one, root included, can write below it.
    const QString notAFolder = dir.path() + "/plain-file";
    WriteBytes(notAFolder, "");
    const std::string link = QFile::encodeName(notAFolder).toStdString() + platform::kShellLinkName;
    int result = -1;
    EXPECT_EQ(MessageShownBy([&] { result = Form1->CreateShellLink(link, "/usr/bin/true"); }),
              QStringLiteral("ショートカット作成失敗"));
    EXPECT_EQ(result, 0);
    // No folder at all is a failure too, not a launcher at the root of the file system.
    EXPECT_EQ(MessageShownBy([&] {
                  result = Form1->CreateShellLink(platform::kShellLinkName, "/usr/bin/true");
              }),
              QStringLiteral("ショートカット作成失敗"));
    EXPECT_EQ(result, 0);
}

// A launcher of `program` at `path`, as the link commands write it.
void ExpectLauncher(const QString& path, const std::string& program) {
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << path.toStdString();
#ifdef _WIN32
    // A shell link to the program: a link to a file that exists keeps its path in the ANSI code
    // page (the program's folder is plain ASCII here), one to a missing file in UTF-16.
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("L\0\0\0\x01\x14\x02\0", 8)));
    const QString target = QString::fromStdString(program);
    EXPECT_TRUE(bytes.contains(target.toLocal8Bit()) ||
                bytes.contains(
                    QByteArray(reinterpret_cast<const char*>(target.utf16()), target.size() * 2)))
        << program;
#else
    EXPECT_EQ(written.readAll().toStdString(), platform::DesktopEntryText(program));
#endif
}

#ifdef _WIN32
// Points the user's program menu and desktop folders into the test's own folder for its
// lifetime.
class ScopedHome {
  public:
    explicit ScopedHome(const QString& home)
        : programs_(HKEY_CURRENT_USER, test::kUserShellFoldersKey, L"Programs",
                    QDir::toNativeSeparators(home + "/Programs").toStdWString(), REG_EXPAND_SZ),
          desktop_(HKEY_CURRENT_USER, test::kUserShellFoldersKey, L"Desktop",
                   QDir::toNativeSeparators(home + "/Desktop").toStdWString(), REG_EXPAND_SZ) {}
    bool IsSet() const { return programs_.IsSet() && desktop_.IsSet(); }
    static QString ProgramsFolder(const QString& home) { return home + "/Programs"; }
    static QString LauncherName() { return QStringLiteral("/quenraeditth.lnk"); }

  private:
    test::ScopedRegistryValue programs_;
    test::ScopedRegistryValue desktop_;
};
#else
// Points the user's standard folders into the test's own folder for its lifetime.
class ScopedHome {
  public:
    explicit ScopedHome(const QString& home) {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            saved_[name] = qEnvironmentVariableIsSet(name)
                               ? std::optional<QByteArray>(qgetenv(name))
                               : std::nullopt;
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/config"));
    }
    ~ScopedHome() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }
    bool IsSet() const { return true; }
    static QString ProgramsFolder(const QString& home) { return home + "/data/applications"; }
    static QString LauncherName() { return QStringLiteral("/quenraeditth.desktop"); }

  private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};
#endif

TEST_F(WindowCommandsTest, LinkCommandsWriteIntoTheApplicationsAndDesktopFolders) {
    const QString home = dir.path() + "/home";
    ScopedHome scoped(home);
    ASSERT_TRUE(scoped.IsSet());
    const std::string exec = platform::ExecutablePath();
    ASSERT_FALSE(exec.empty());
    const QString programs = ScopedHome::ProgramsFolder(home);

#ifdef _WIN32
    // Every user has a program menu folder.
    ASSERT_TRUE(QDir().mkpath(programs));
#else
    // The applications folder is made when missing.
    EXPECT_FALSE(QFile::exists(programs));
#endif
    Form1->createShortcutinprogrammenu1->trigger();
    ExpectLauncher(programs + ScopedHome::LauncherName(), exec);

    // A missing desktop folder stays missing and the user is told.
    EXPECT_EQ(MessageShownBy([] { Form1->createshortcutinDesktopmenu1->trigger(); }),
              QStringLiteral("ショートカット作成失敗"));
    EXPECT_FALSE(QFile::exists(home + "/Desktop"));

    ASSERT_TRUE(QDir().mkpath(home + "/Desktop"));
    EXPECT_EQ(MessageShownBy([] { Form1->createshortcutinDesktopmenu1->trigger(); }), QString());
    ExpectLauncher(home + "/Desktop" + ScopedHome::LauncherName(), exec);
}

// Catches the addresses the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(WindowCommandsTest, WebCommandsOpenTheProjectsTwoAddresses) {
#ifdef _WIN32
    // Windows starts the program of the http handler's command: a stand-in browser in the
    // test's folder, which writes the command line it was given to its own name with ".args".
    const QString browser = dir.filePath(QStringLiteral("browser.exe"));
    ASSERT_TRUE(
        QFile::copy(QCoreApplication::applicationDirPath() + "/record_arguments.exe", browser));
    const QString quoted = '"' + QDir::toNativeSeparators(browser) + '"';
    const test::ScopedRegistryValue handler(HKEY_LOCAL_MACHINE, test::kHttpCommandKey, nullptr,
                                            (quoted + " \"%1\"").toStdWString());
    ASSERT_TRUE(handler.IsSet());
    const QString record = browser + ".args";
    QStringList opened;
    for (QAction* command : {Form1->Jumptoofficialwebsite1, Form1->JumptoOstrelinwebsite1}) {
        QFile::remove(record);
        command->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 30000))
            << "no browser was started";
        opened.push_back(QString::fromUtf8(ReadBytes(record)));
    }
    EXPECT_EQ(opened, (QStringList{quoted + ' ' + kOfficialSite + '\n',
                                   quoted + ' ' + kOstrelinSite + '\n'}));
#else
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    Form1->Jumptoofficialwebsite1->trigger();
    Form1->JumptoOstrelinwebsite1->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QString::fromUtf8(kOfficialSite)),
                                           QUrl(QString::fromUtf8(kOstrelinSite))}));
#endif
}

}  // namespace
}  // namespace quenra

#include "LauncherAndWebCommandsTest.moc"
