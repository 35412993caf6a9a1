// A portable copy keeps its settings beside the executable (the files are already there, or the
// folder is writable); an installed copy (the installer's marker is beside it, or its folder takes
// no new file) keeps them in the user's configuration folder.
#include "desktop/SettingsPaths.h"

#include <QDir>
#include <QStandardPaths>

#include "windows/AppState.h"
#include "desktop/QtPaths.h"
#include "platform/AtomicFile.h"
#include "settings/SettingsFile.h"

namespace quenra {

QString SettingsFilePath(const char* name) {
    const QString programDir = FromNarrowName(ProgramDir);
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString dir =
        FromPath(SettingsDirectory(ToPath(programDir), ToPath(userDir), platform::CanCreateFileIn));
    // The per-user folder may not exist yet; the writer replaces files in it, it makes no folder.
    if (dir != programDir) QDir().mkpath(dir);
    return QDir(dir).filePath(QString::fromLatin1(name));
}

}  // namespace quenra
