// Linux shell integration: freedesktop launchers in the user's applications and desktop folders,
// and web pages through the desktop's own URL handler.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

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
    // Written beside the old launcher and renamed over it, so a failed write leaves the old one.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(linkPath)));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string text = DesktopEntryText(target);
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    // File managers start a launcher on the desktop only when it is marked executable.
    QFile::setPermissions(file.fileName(), QFile::permissions(file.fileName()) | QFile::ExeOwner |
                                               QFile::ExeGroup | QFile::ExeOther);
    return true;
}

void OpenWebPage(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace quenra::platform
