#include "documents/DiskWatch.h"

#include <QFileInfo>

namespace quenra {

DiskWatch::DiskWatch(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &DiskWatch::Settled);
    // Not restarted by later signals of the burst: a file written without pause (a log) still
    // gets its notices.
    const auto burst = [this] {
        if (!settle_.isActive()) settle_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, burst);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, burst);
}

void DiskWatch::Follow(const QString& name) {
    if (name == name_ && (name.isEmpty() || watcher_.files().contains(name))) return;
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    name_ = name;
    if (name.isEmpty()) return;
    // The folder tells of a file removed, renamed away, or put in place of the one watched.
    const QString folder = QFileInfo(name).absolutePath();
    if (QFileInfo(folder).isDir()) watcher_.addPath(folder);
    if (QFileInfo::exists(name)) watcher_.addPath(name);
}

void DiskWatch::NoticeLater() {
    if (!settle_.isActive()) settle_.start();
}

void DiskWatch::Settled() {
    // A file replaced by another one under its name, or removed, is no longer watched: the new
    // one at the name is.
    if (!name_.isEmpty() && !watcher_.files().contains(name_) && QFileInfo::exists(name_))
        watcher_.addPath(name_);
    emit noticed();
}

}  // namespace quenra
