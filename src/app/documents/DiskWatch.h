// Watches the current file and its folder for changes made by other programs.  The watcher only
// says that something may have changed; whoever listens compares the file's stamp on disk with
// the one read or last saved, which is the real judge.  A burst of signals (a program writes a
// file in several steps, or writes beside it and renames) becomes one notice a moment after the
// first.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quenra {

class DiskWatch final : public QObject {
    Q_OBJECT

  public:
    // How long after the first signal of a burst the notice comes (milliseconds).
    static constexpr int kSettleMs = 150;

    explicit DiskWatch(QObject* parent = nullptr);

    // Watches `name` and the folder it is in; "" watches nothing.
    void Follow(const QString& name);
    // A notice after the same pause, for a check that could not run yet.
    void NoticeLater();

  signals:
    void noticed();

  private:
    void Settled();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString name_;
};

}  // namespace quenra
