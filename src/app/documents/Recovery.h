// Crash recovery.  While the document has unsaved changes, a recorder keeps a record of it in the
// user's state folder: a base text, then every edit as it happens, then the caret, file name and
// encoding whenever they change.  A worker thread puts the bytes on disk, so that the window never
// waits for the disk; what was typed is in the file within a second.
//
// While the text is what reading its file gave, the base is a reference to that file (its size,
// time and checksum, and how it was read): the first key typed into a file of gigabytes writes a
// record of a few hundred bytes.  Otherwise the base is copied from the live document, packed, a
// slice at a time between events (see SnapshotCopy), so a document of a hundred megabytes never
// stops the window for long; a new base replaces the record when the edits have grown large, or
// when an edit could not be recorded as one.
//
// Each running editor owns one record, named by a random id and guarded by a lock file; a record
// whose lock nobody holds belongs to an editor that ended without cleaning up, and is offered at
// the next start.  A record is only read after the checks that make sure it is the user's own
// (see PrivateFile.h), and the file name in it is absolute, so that it names the same file
// whichever folder the next run starts in.
//
// When recording cannot work (the folder unusable, the disk full, no memory) the recorder says so
// once, keeps the record it has, tries again by itself at growing intervals, and says when it
// works again.
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "recovery/RecoveryRecord.h"

class QTextDocument;
class QTimer;

namespace quenra {

class RecoveryWriter;
class WorkProgress;
namespace recovery {
class SnapshotCopy;
}
struct OrphanRecord;

class RecoveryRecorder final : public QObject {
    Q_OBJECT

  public:
    // Facts of the document beside its text (file name, encoding, caret); the recorder fills in
    // the modified flag and the time.
    using FactsSource = std::function<recovery::DocumentFacts()>;
    // The file the text was read from, while the unmodified text is what reading it gave; none
    // otherwise.  The path is the one the record keeps (RecordedFileName).
    using FileSource = std::function<std::optional<recovery::FileReference>()>;

    // Records `document` into `folder` (made when missing).  An empty folder records nothing; a
    // folder that cannot be used is reported once a record is needed, and tried again.
    RecoveryRecorder(QTextDocument* document, const QString& folder, FactsSource facts,
                     FileSource file = {}, QObject* parent = nullptr);
    // Writes what is pending and keeps the record: an editor that ends without a clean close
    // leaves its text to be offered at the next start.
    ~RecoveryRecorder() override;

    // A record of the text as it stands is on disk (or on its way there).
    bool IsRecording() const;
    // Recording works; false from a failure until a new record has been written whole.
    bool RecordingWorks() const { return working_; }
    // While recording does not work: why, in plain words.
    const QString& Problem() const { return problem_; }
    // A base is being copied from the document, a slice per turn of the event loop.
    bool BaseInProgress() const { return copy_ != nullptr; }
    // The record's file, "" before the first change.
    QString RecordPath() const;

    // While paused the document may be replaced wholesale (loading a file, restoring a record);
    // on resuming, the old record is dropped and a document with unsaved changes gets a new one.
    void Pause();
    void Resume();
    // While paused: the window now shows `document` (a file read into a new one) in place of
    // the one recorded so far.
    void Follow(QTextDocument* document);
    // The file the record's base refers to was written over while the text stays unsaved (a
    // save that lost characters, another program's change): the file no longer gives the text,
    // so a copy of it becomes the base, replacing the record once whole.
    void RebaseOnCopy();
    // The text is safe elsewhere, or the user gave it up: no record is kept.
    void Discard();
    // Brings the record fully up to date on the disk before the process ends: the base finished
    // here and now, the pending bytes written and synced.
    void FlushForExit();
    // The window's text was restored from `previous`: that record stays on disk, its lock held,
    // until this recorder's own record of the text is complete and synced (or the text is
    // saved), so that a crash in between still finds one of the two.
    void TakeOver(OrphanRecord previous);

    // Entry points for benchmarks and tests: runs the pending slice copies, a pending retry and
    // the facts now.
    void RunPendingWork();
    // Waits until the worker has written and synced everything handed to it.
    void WaitForDisk();

  signals:
    // Recording has stopped working; `reason` says why in plain words.  Once per failure.
    void RecordingStopped(const QString& reason);
    // A new record has been written whole after a failure.
    void RecordingResumed();

  private:
    bool EnsureWriter();
    void HandOver(OrphanRecord& previous);
    void Trouble(const QString& reason);
    void OnWriterReport(bool ok, const QString& reason);
    void OnRetry();
    void OnContentsChangeUnguarded(int position, int removed, int added);
    void OnContentsChange(int position, int removed, int added);
    void OnModificationChanged(bool modified);
    void OnTick();
    void StartBase();
    bool StartFileBase();
    void NoteEditOfFileText(std::int64_t before, std::int64_t position, std::int64_t removed,
                            std::int64_t added, bool consistent);
    void AbandonBase();
    void CopySlice(std::int64_t maxUnits);
    void WriteFactsIfChanged(bool force);
    void ScheduleTick();
    QString TextAt(int position, int length) const;
    recovery::DocumentFacts CurrentFacts() const;

    QTextDocument* document_;
    FactsSource facts_;
    FileSource file_;
    QString folder_;
    QString recordPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<RecoveryWriter> writer_;
    std::unique_ptr<recovery::SnapshotCopy> copy_;
    std::unique_ptr<OrphanRecord> previous_;  // waiting for a writer to hand it to
    QTimer* tick_ = nullptr;
    QTimer* retry_ = nullptr;
    int retryMs_ = 0;
    bool working_ = true;
    QString problem_;
    // A record is on disk and in use; a stale one stands for an earlier state of the text and
    // takes no more edits until a new base replaces it.
    bool haveRecord_ = false;
    // The record on disk refers to the file for its base instead of holding a copy.
    bool fileBase_ = false;
    bool stale_ = false;
    bool paused_ = false;
    bool enabled_ = false;
    std::int64_t length_ = 0;        // the document's length as the record knows it
    std::int64_t journalBytes_ = 0;  // bytes of edits since the base
    std::int64_t journalEdits_ = 0;
    std::int64_t baseUnits_ = 0;
    qint64 lastEditMs_ = 0;
    std::optional<recovery::DocumentFacts> writtenFacts_;
    // The edits made to the unmodified text before the document says it is modified (it says so
    // after the change): the first edits onto a file base.  `fileEditsUsable_` false when one
    // could not be kept as an edit.
    std::string fileEdits_;
    std::int64_t fileEditCount_ = 0;
    std::int64_t fileTextUnits_ = 0;  // the length before the first of them
    bool fileEditsUsable_ = true;
};

// A record left by an editor that is no longer running.  Holds its lock while it lives, so that
// two editors starting at once do not both offer it.
struct OrphanRecord {
    QString path;
    std::unique_ptr<QLockFile> lock;
    recovery::ReadResult contents;
    QDateTime time;  // when the record was last written
};

// The records in `folder` that no running editor owns, newest first, each read after the checks
// (a folder of another user's, or a link, yields none; a record that fails them is Unusable).
// Left-over new bases and locks of editors no longer running are removed on the way.
// `progress` hears how far the reading has come.
std::vector<OrphanRecord> FindOrphanRecords(const QString& folder,
                                            WorkProgress* progress = nullptr);
// Removes the record and its lock.
void RemoveOrphanRecord(OrphanRecord& record);
// Keeps a record that cannot be used beside the others, renamed so that it is not offered
// again; the new path, or "" when even that failed.
QString SetOrphanRecordAside(OrphanRecord& record);

// The folder of this user's records.
QString RecoveryFolder();

// The name a record keeps for the document's file: absolute, and with the links on the way
// resolved when the file is there.  "" stays "".
QString RecordedFileName(const QString& name);
// The file name of a recovered record to use: a name that is not absolute (which no record of
// this editor holds) is taken for none, since the folder it was relative to is not known.
QString RecoveredFileName(const std::u16string& name);

// Tells the user, through the dialogs, when `recorder` stops and when it works again (and at
// once when it is not working already).
void ReportRecordingTrouble(RecoveryRecorder& recorder);

}  // namespace quenra
