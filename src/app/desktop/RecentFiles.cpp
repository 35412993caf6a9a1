#include "desktop/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <string>

#include "documents/CurrentFile.h"
#include "settings/Preferences.h"

namespace quenra {

namespace {

constexpr const char* kRecentFileKey = "RecentFile";  // RecentFile1 (newest) .. RecentFile10
constexpr const char* kDialogFolderKey = "DialogFolder";

std::string RecentKey(int index) {
    return kRecentFileKey + std::to_string(index + 1);
}

// One line per entry in the preferences file: a name with a line break cannot be kept.
bool Keepable(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('\n')) &&
           !name.contains(QLatin1Char('\r'));
}

// The preferences file holds names as the system writes them (with backslashes on Windows),
// for the user who reads or edits it; inside, names keep the "/" that Qt works with.  A stored
// name is read with either separator.
std::string Stored(const QString& name) {
    return QDir::toNativeSeparators(name).toStdString();
}

QString Internal(const std::string& stored) {
    return QDir::fromNativeSeparators(QString::fromStdString(stored));
}

}  // namespace

void RecentFiles::Remember(const QString& name) {
    if (!Keepable(name)) return;
    const QString absolute = QFileInfo(name).absoluteFilePath();
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > kMax) files_.removeLast();
    emit filesChanged();
}

void RecentFiles::Forget(const QString& name) {
    files_.removeAll(name);
    emit filesChanged();
}

QString RecentFiles::DialogFolder() const {
    const QString current = TheCurrentFile().name;
    if (!current.isEmpty()) {
        const QFileInfo file(current);
        if (file.absoluteDir().exists()) return file.absolutePath();
    }
    if (!dialogFolder_.isEmpty() && QFileInfo(dialogFolder_).isDir()) return dialogFolder_;
    return QDir::homePath();
}

void RecentFiles::RememberDialogFolder(const QString& file) {
    if (!Keepable(file)) return;
    const QString folder = QFileInfo(file).absolutePath();
    if (folder == dialogFolder_) return;
    dialogFolder_ = folder;
    emit dialogFolderChanged();
}

void RecentFiles::Load(const Preferences& prefs) {
    files_.clear();
    for (int i = 0; i < kMax; ++i) {
        const std::optional<std::string> stored = prefs.Get(RecentKey(i));
        if (!stored || stored->empty()) continue;
        const QString name = Internal(*stored);
        if (!files_.contains(name)) files_ << name;
    }
    dialogFolder_ = Internal(prefs.Get(kDialogFolderKey).value_or(std::string()));
}

void RecentFiles::Store(Preferences& prefs) const {
    for (int i = 0; i < kMax; ++i) {
        if (i < int(files_.size()))
            prefs.Set(RecentKey(i), Stored(files_.at(i)));
        else
            prefs.Remove(RecentKey(i));
    }
    if (dialogFolder_.isEmpty())
        prefs.Remove(kDialogFolderKey);
    else
        prefs.Set(kDialogFolderKey, Stored(dialogFolder_));
}

}  // namespace quenra
