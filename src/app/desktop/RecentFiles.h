// The recent-files list and the folder the file dialogs start in, as the preferences file keeps
// them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace quenra {

class Preferences;

class RecentFiles final : public QObject {
    Q_OBJECT

  public:
    static constexpr int kMax = 10;

    using QObject::QObject;

    // Newest first.
    const QStringList& Files() const { return files_; }
    // Puts `name` first in the list, which keeps the newest kMax.
    void Remember(const QString& name);
    // Takes `name` off the list.
    void Forget(const QString& name);

    // The folder the file dialogs start in: the current file's, else the last one a dialog chose
    // from, else the home folder.
    QString DialogFolder() const;
    // A file dialog chose `file`: its folder is where the next dialog starts.
    void RememberDialogFolder(const QString& file);

    void Load(const Preferences& prefs);
    void Store(Preferences& prefs) const;

  signals:
    // The list changed; the preferences are to be written.
    void filesChanged();
    // The dialog folder changed; the preferences are to be written.
    void dialogFolderChanged();

  private:
    QStringList files_;
    QString dialogFolder_;
};

}  // namespace quenra
