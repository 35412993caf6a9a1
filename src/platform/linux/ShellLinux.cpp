// Linux shell integration: freedesktop launchers in the user's applications and desktop folders,
// and web pages through the desktop's own URL handler.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/DesktopEntry.h"
#include "platform/Platform.h"

namespace quenra::platform {

const char kShellLinkName[] = "/quenraeditth.desktop";

std::string ShellFolderPath(ShellFolder folder) {
    const QString dir = QStandardPaths::writableLocation(folder == ShellFolder::Programs
                                                             ? QStandardPaths::ApplicationsLocation
                                                             : QStandardPaths::DesktopLocation);
    if (dir.isEmpty()) return {};
    // Data folders are made on first use (the XDG rule); a desktop folder that is missing is the
    // user's choice and stays missing.
    if (folder == ShellFolder::Programs) QDir().mkpath(dir);
    return QFile::encodeName(dir).toStdString();
}

bool WriteShellLink(const std::string& linkPath, const std::string& target) {
    // Replaces the old launcher only once the new one is complete.
    if (!WriteFileAtomically(linkPath, DesktopEntryText(target))) return false;
    // File managers start a launcher on the desktop only when it is marked executable.
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(linkPath,
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, error);
    return true;
}

void OpenWebPage(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace quenra::platform
