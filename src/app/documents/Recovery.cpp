// The recorder on the window's side and the worker that writes for it.
#include "documents/Recovery.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

#include "desktop/Dialogs.h"
#include "desktop/QtPaths.h"
#include "documents/CurrentFile.h"
#include "adapters/LinePieces.h"
#include "files/TextSize.h"
#include "platform/Memory.h"
#include "platform/PrivateFile.h"
#include "recovery/SnapshotCopy.h"

namespace quenra {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRecordSuffix = ".qrec";
constexpr auto kNewSuffix = ".qrec.new";
constexpr auto kOldSuffix = ".old";  // after a record's name: the record it was restored from
constexpr auto kLockSuffix = ".lock";
constexpr auto kAsideSuffix = ".damaged";

// Units copied into a new base per turn of the event loop: a few milliseconds' work.
constexpr std::int64_t kSliceUnits = std::int64_t(1) << 19;
// An edit that inserts more than this is not written as an edit: a new base is copied instead,
// a slice at a time, rather than reading the whole insertion at once.
constexpr std::int64_t kLargeEditUnits = std::int64_t(1) << 20;
// The record is rebuilt once its edits outgrow both of these, after the typing pauses.
constexpr std::int64_t kCompactAfterBytes = std::int64_t(8) << 20;
constexpr qint64 kCompactAfterIdleMs = 2000;
// How often the caret and the other facts are looked at while a record is kept.
constexpr int kFactsIntervalMs = 250;
// Also rebuilt before its edits come near what a reader accepts.
constexpr std::int64_t kCompactAfterEdits = std::int64_t(recovery::kMaxRecordEdits / 4);
// After a failure, the next try comes after this, then after twice as long each time, up to the
// last.
constexpr int kFirstRetryMs = 1000;
constexpr int kLastRetryMs = 30000;

std::filesystem::path PathOf(const QString& name) {
    return ToPath(name);
}

}  // namespace

// Owns the record's files and writes them on its own thread, in the order it was asked.
// Appends reach the system at once (a kill loses nothing handed over); they reach the disk
// itself within a second.  Each failure, and each new record taken into use after one, is
// reported (from the writer's thread).
class RecoveryWriter {
  public:
    // `ok` true: a new record was taken into use; false: writing failed, `reason` says why.
    using Report = std::function<void(bool ok, const std::string& reason)>;

    RecoveryWriter(QString recordPath, Report report)
        : record_(PathOf(recordPath)),
          next_(PathOf(recordPath.chopped(5) + kNewSuffix)),
          report_(std::move(report)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~RecoveryWriter() {
        Push({Op::Stop, {}});
        thread_.join();
    }
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // To the record in use.
    void Append(std::string bytes) { Push({Op::Append, std::move(bytes)}); }
    // A new record is started beside the one in use ...
    void BeginNew(std::string bytes) { Push({Op::BeginNew, std::move(bytes)}); }
    void AppendNew(std::string bytes) { Push({Op::AppendNew, std::move(bytes)}); }
    // ... and then takes its place, or is thrown away.
    void InstallNew() { Push({Op::InstallNew, {}}); }
    void DropNew() { Push({Op::DropNew, {}}); }
    void Remove() { Push({Op::Remove, {}}); }
    // The record restored from: removed once a new record has been taken into use, or by Remove.
    void SetPrevious(QString path, std::unique_ptr<QLockFile> lock) {
        Command command{Op::SetPrevious, {}};
        command.path = std::move(path);
        command.lock = std::move(lock);
        Push(std::move(command));
    }
    // Returns once everything asked before is written and synced.
    void Flush() {
        std::unique_lock lock(mutex_);
        const std::uint64_t ticket = ++flushTicket_;
        queue_.push_back({Op::Sync, {}, ticket});
        wake_.notify_one();
        done_.wait(lock, [&] { return flushedTicket_ >= ticket; });
    }

  private:
    enum class Op {
        Append,
        BeginNew,
        AppendNew,
        InstallNew,
        DropNew,
        Remove,
        SetPrevious,
        Sync,
        Stop
    };
    struct Command {
        Command() = default;
        Command(Op o, std::string b, std::uint64_t t = 0) : op(o), bytes(std::move(b)), ticket(t) {}
        Op op = Op::Stop;
        std::string bytes;
        std::uint64_t ticket = 0;
        QString path;
        std::unique_ptr<QLockFile> lock;
    };

    void Push(Command command) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(command));
        wake_.notify_one();
    }

    void Run() {
        for (;;) {
            Command command;
            {
                std::unique_lock lock(mutex_);
                if (queue_.empty() && dirty_) {
                    // Sync once the appends pause, and at least every second while they go on.
                    const auto deadline = std::min(Clock::now() + std::chrono::milliseconds(300),
                                                   firstUnsynced_ + std::chrono::milliseconds(900));
                    wake_.wait_until(lock, deadline, [&] { return !queue_.empty(); });
                    if (queue_.empty()) {
                        lock.unlock();
                        SyncCurrent();
                        continue;
                    }
                }
                wake_.wait(lock, [&] { return !queue_.empty(); });
                command = std::move(queue_.front());
                queue_.pop_front();
            }
            if (!Do(command)) return;
        }
    }

    // False to stop.
    bool Do(Command& c) {
        switch (c.op) {
            case Op::Append:
                if (current_->IsOpen() && !failed_) {
                    // A failed append may leave part of an entry behind: nothing more goes after
                    // it, and the record stands for the state before.
                    if (!current_->Append(c.bytes)) Fail(failed_, *current_);
                    MarkDirty();
                }
                return true;
            case Op::BeginNew:
                newFailed_ = false;
                if (!next_file_->Create(next_) || !next_file_->Append(c.bytes)) {
                    Fail(newFailed_, *next_file_);
                }
                return true;
            case Op::AppendNew:
                if (next_file_->IsOpen() && !newFailed_ && !next_file_->Append(c.bytes)) {
                    Fail(newFailed_, *next_file_);
                }
                return true;
            case Op::InstallNew: {
                bool installed = false;
                if (next_file_->IsOpen() && !newFailed_ && next_file_->Sync()) {
                    // The record in use is closed first, as Windows replaces no file that is
                    // open.  It takes nothing more whether or not the new one takes its place:
                    // after a failure the recorder counts it stale and starts another.
                    current_->Close();
                    dirty_ = false;
                    installed = platform::ReplaceByRename(next_, record_);
                }
                if (installed) {
                    std::swap(current_, next_file_);
                    failed_ = false;
                    // The new record is whole and synced, its name durable: the one restored
                    // from is no longer needed.
                    RemovePrevious();
                    report_(true, {});
                } else {
                    if (next_file_->IsOpen() && !newFailed_) Fail(newFailed_, *next_file_);
                    DropNewFile();
                }
                return true;
            }
            case Op::SetPrevious:
                previousPath_ = std::move(c.path);
                previousLock_ = std::move(c.lock);
                return true;
            case Op::DropNew:
                DropNewFile();
                return true;
            case Op::Remove: {
                DropNewFile();
                current_->Close();
                dirty_ = false;
                failed_ = false;
                std::error_code ignored;
                std::filesystem::remove(record_, ignored);
                RemovePrevious();
                return true;
            }
            case Op::Sync:
                SyncCurrent();
                {
                    std::lock_guard lock(mutex_);
                    flushedTicket_ = c.ticket;
                }
                done_.notify_all();
                return true;
            case Op::Stop:
                SyncCurrent();
                return false;
        }
        return true;
    }

    void Fail(bool& flag, const platform::PrivateAppendFile& file) {
        flag = true;
        const std::string text = file.ErrorText();
        const std::string why = file.DiskFull() ? std::string("the disk is full")
                                : text.empty()  ? std::string("the record could not be written")
                                                : "the record could not be written (" + text + ")";
        report_(false, why);
    }
    void RemovePrevious() {
        if (previousPath_.isEmpty()) return;
        QFile::remove(previousPath_);
        previousPath_.clear();
        if (previousLock_) previousLock_->unlock();
        previousLock_.reset();
    }
    void MarkDirty() {
        if (!dirty_) firstUnsynced_ = Clock::now();
        dirty_ = true;
    }
    void SyncCurrent() {
        if (dirty_ && current_->IsOpen() && !failed_ && !current_->Sync()) {
            Fail(failed_, *current_);
        }
        dirty_ = false;
    }
    void DropNewFile() {
        if (next_file_->IsOpen() || newFailed_) {
            next_file_->Close();
            std::error_code ignored;
            std::filesystem::remove(next_, ignored);
        }
        newFailed_ = false;
    }

    const std::filesystem::path record_;
    const std::filesystem::path next_;
    const Report report_;
    QString previousPath_;
    std::unique_ptr<QLockFile> previousLock_;
    std::unique_ptr<platform::PrivateAppendFile> current_ =
        std::make_unique<platform::PrivateAppendFile>();
    std::unique_ptr<platform::PrivateAppendFile> next_file_ =
        std::make_unique<platform::PrivateAppendFile>();
    bool failed_ = false;
    bool newFailed_ = false;
    bool dirty_ = false;
    Clock::time_point firstUnsynced_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Command> queue_;
    std::uint64_t flushTicket_ = 0;
    std::uint64_t flushedTicket_ = 0;
    std::thread thread_;
};

QString RecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

QString RecordedFileName(const QString& name) {
    return CanonicalFileName(name);
}

QString RecoveredFileName(const std::u16string& name) {
    const QString given = QString::fromUtf16(name.data(), qsizetype(name.size()));
    return QDir::isAbsolutePath(given) ? given : QString();
}

RecoveryRecorder::RecoveryRecorder(QTextDocument* document, const QString& folder,
                                   FactsSource facts, FileSource file, QObject* parent)
    : QObject(parent),
      document_(document),
      facts_(std::move(facts)),
      file_(std::move(file)),
      folder_(folder) {
    tick_ = new QTimer(this);
    tick_->setSingleShot(true);
    connect(tick_, &QTimer::timeout, this, &RecoveryRecorder::OnTick);
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &RecoveryRecorder::OnRetry);
    retryMs_ = kFirstRetryMs;
    if (folder.isEmpty()) return;
    enabled_ = true;
    length_ = document_->characterCount() - 1;
    connect(document_, &QTextDocument::contentsChange, this, &RecoveryRecorder::OnContentsChange);
    connect(document_, &QTextDocument::modificationChanged, this,
            &RecoveryRecorder::OnModificationChanged);
    if (document_->isModified()) StartBase();
}

RecoveryRecorder::~RecoveryRecorder() {
    if (!enabled_) return;
    // Whatever the window still holds goes to the disk; a record never finished is of no use.
    if (writer_ && (haveRecord_ || copy_)) FlushForExit();
    writer_.reset();
    if (lock_) lock_->unlock();
}

bool RecoveryRecorder::EnsureWriter() {
    if (writer_) return true;
    const std::string problem = platform::PreparePrivateFolder(PathOf(folder_));
    if (!problem.empty()) {
        Trouble(QStringLiteral("the recovery folder %1 %2")
                    .arg(QDir::toNativeSeparators(folder_), QString::fromStdString(problem)));
        return false;
    }
    if (recordPath_.isEmpty()) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        recordPath_ = folder_ + QLatin1Char('/') + id + QLatin1String(kRecordSuffix);
    }
    const QString base = recordPath_.chopped(int(std::strlen(kRecordSuffix)));
    lock_ = std::make_unique<QLockFile>(base + QLatin1String(kLockSuffix));
    // A live editor's lock never goes stale by age; a dead one's is seen by its process id.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const bool denied = lock_->error() == QLockFile::PermissionError;
        lock_.reset();
        Trouble(QStringLiteral("the recovery folder %1 %2")
                    .arg(QDir::toNativeSeparators(folder_),
                         denied ? QStringLiteral("takes no new files")
                                : QStringLiteral("cannot be locked")));
        return false;
    }
    writer_ = std::make_unique<RecoveryWriter>(
        recordPath_, [this](bool ok, const std::string& reason) {
            const QString why = QString::fromStdString(reason);
            QMetaObject::invokeMethod(
                this, [this, ok, why] { OnWriterReport(ok, why); }, Qt::QueuedConnection);
        });
    if (previous_) {
        HandOver(*previous_);
        previous_.reset();
    }
    return true;
}

void RecoveryRecorder::Trouble(const QString& reason) {
    // The record on disk, if any, stands for an earlier state; a new one is tried later.
    if (copy_) AbandonBase();
    stale_ = haveRecord_;
    if (!retry_->isActive()) {
        retry_->start(retryMs_);
        retryMs_ = std::min(retryMs_ * 2, kLastRetryMs);
    }
    if (working_) {
        working_ = false;
        problem_ = reason;
        emit RecordingStopped(reason);
    }
}

void RecoveryRecorder::OnWriterReport(bool ok, const QString& reason) {
    if (!enabled_) return;
    if (!ok) {
        Trouble(reason);
        return;
    }
    retryMs_ = kFirstRetryMs;
    if (!working_) {
        working_ = true;
        problem_.clear();
        emit RecordingResumed();
    }
}

void RecoveryRecorder::OnRetry() {
    if (!enabled_ || paused_ || copy_) return;
    if (document_->isModified() && (!haveRecord_ || stale_)) StartBase();
}

bool RecoveryRecorder::IsRecording() const {
    return haveRecord_ && !stale_ && working_;
}

QString RecoveryRecorder::RecordPath() const {
    return recordPath_;
}

QString RecoveryRecorder::TextAt(int position, int length) const {
    QTextCursor cursor(document_);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    // The separators inside a long line are kept apart from line breaks (see LinePieces.h).
    const LinePieceIndex& pieces = LinePieceIndex::Of(document_);
    for (int at = pieces.Count() > 0 ? pieces.NextSoftSeparator(position) : -1;
         at >= 0 && at < position + length; at = pieces.NextSoftSeparator(at + 1)) {
        text[at - position] = QChar(kRecordedPieceEnd);
    }
    return text;
}

void RecoveryRecorder::ScheduleTick() {
    if (copy_) {
        // A slice per turn of the event loop until the base is whole.
        if (!tick_->isActive() || tick_->remainingTime() > 0) tick_->start(0);
    } else if (haveRecord_ && !tick_->isActive()) {
        tick_->start(kFactsIntervalMs);
    }
}

void RecoveryRecorder::RebaseOnCopy() {
    if (!enabled_ || paused_ || copy_ || !fileBase_ || !document_->isModified()) return;
    StartBase();
}

void RecoveryRecorder::StartBase() {
    fileEdits_.clear();
    fileEditCount_ = 0;
    fileEditsUsable_ = true;
    // After a failure nothing is tried before the retry is due.
    if (retry_->isActive() || !EnsureWriter()) return;
    // Packed: a base of ordinary text takes a fraction of the room its save will need.
    copy_ = std::make_unique<recovery::SnapshotCopy>(std::uint64_t(length_),
                                                     &recovery::PackedChunkEntry);
    baseUnits_ = length_;
    writer_->BeginNew(recovery::RecordHeader());
    ScheduleTick();
}

bool RecoveryRecorder::StartFileBase() {
    if (!fileEditsUsable_ || fileEditCount_ == 0 || !file_) return false;
    const std::optional<recovery::FileReference> file = file_();
    // The length is a last check that the edits start from the text the file gave.
    if (!file || file->path.empty() || std::int64_t(file->units) != fileTextUnits_) return false;
    if (retry_->isActive() || !EnsureWriter()) return false;
    // Written whole at once: a header, the reference, the edits so far and the facts.
    recovery::DocumentFacts facts = CurrentFacts();
    writer_->BeginNew(recovery::RecordHeader() + recovery::FileBaseEntry(*file) + fileEdits_ +
                      recovery::FactsEntry(facts));
    writer_->InstallNew();
    fileBase_ = true;
    writtenFacts_ = facts;
    journalBytes_ = std::int64_t(fileEdits_.size());
    journalEdits_ = fileEditCount_;
    baseUnits_ = std::int64_t(file->units);
    fileEdits_.clear();
    fileEditCount_ = 0;
    haveRecord_ = true;
    stale_ = false;
    ScheduleTick();
    return true;
}

void RecoveryRecorder::NoteEditOfFileText(std::int64_t before, std::int64_t position,
                                          std::int64_t removed, std::int64_t added,
                                          bool consistent) {
    if (fileEditCount_ == 0) {
        fileTextUnits_ = before;
        fileEditsUsable_ = true;
    }
    // A few edits at most come before the document says it is modified; a large one is copied
    // with the rest of the text instead.
    if (!fileEditsUsable_ || !consistent || added > kLargeEditUnits ||
        std::int64_t(fileEdits_.size()) > kLargeEditUnits) {
        fileEditsUsable_ = false;
        ++fileEditCount_;
        return;
    }
    const QString inserted = TextAt(int(position), int(added));
    fileEdits_ += recovery::EditEntry(
        std::uint64_t(position), std::uint64_t(removed),
        std::u16string_view(reinterpret_cast<const char16_t*>(inserted.utf16()),
                            std::size_t(inserted.size())));
    ++fileEditCount_;
}

void RecoveryRecorder::AbandonBase() {
    copy_.reset();
    writer_->DropNew();
}

void RecoveryRecorder::OnContentsChange(int position, int removed, int added) {
    try {
        OnContentsChangeUnguarded(position, removed, added);
    } catch (const std::bad_alloc&) {
        length_ = document_->characterCount() - 1;
        Trouble(QStringLiteral("there is not enough memory"));
    }
}

void RecoveryRecorder::OnContentsChangeUnguarded(int position, int removed, int added) {
    if (!enabled_) return;
    const std::int64_t before = length_;
    const std::int64_t after = document_->characterCount() - 1;
    length_ = after;
    if (paused_) return;
    // The document may count the separator after its last line in both lengths.
    const std::int64_t removedUnits = std::min<std::int64_t>(removed, before - position);
    const std::int64_t addedUnits = std::min<std::int64_t>(added, after - position);
    const bool consistent = position >= 0 && removedUnits >= 0 && addedUnits >= 0 &&
                            before - removedUnits + addedUnits == after;
    if (!haveRecord_ && !copy_) {
        // The first change.  The document tells that it is modified after the change: until
        // then the text was its file's, and the edit is kept for a base that refers to the file.
        if (!document_->isModified()) {
            NoteEditOfFileText(before, position, removedUnits, addedUnits, consistent);
        } else {
            StartBase();  // the base copied from the document now holds it
        }
        return;
    }
    lastEditMs_ = QDateTime::currentMSecsSinceEpoch();
    if (!consistent || addedUnits > kLargeEditUnits) {
        // Not written as an edit: the record in use keeps the text as it stood before and takes
        // nothing more; a new base, copied a slice at a time, replaces it.
        if (copy_) AbandonBase();
        stale_ = haveRecord_;
        StartBase();
        return;
    }
    const QString inserted = TextAt(position, int(addedUnits));
    const std::u16string_view text(reinterpret_cast<const char16_t*>(inserted.utf16()),
                                   std::size_t(inserted.size()));
    if (haveRecord_ && !stale_) {
        std::string entry =
            recovery::EditEntry(std::uint64_t(position), std::uint64_t(removedUnits), text);
        journalBytes_ += std::int64_t(entry.size());
        ++journalEdits_;
        writer_->Append(std::move(entry));
    }
    if (copy_) {
        copy_->Edited(std::uint64_t(position), std::uint64_t(removedUnits), text);
        if (copy_->Abandoned()) {
            AbandonBase();
            // Without a record that takes edits, start again at once; else after the next pause.
            if (!haveRecord_ || stale_) StartBase();
        }
    }
    ScheduleTick();
}

void RecoveryRecorder::OnModificationChanged(bool modified) {
    if (!enabled_ || paused_) return;
    if (!modified) {
        Discard();
    } else if (!haveRecord_ && !copy_) {
        lastEditMs_ = QDateTime::currentMSecsSinceEpoch();
        if (!StartFileBase()) StartBase();
    }
}

void RecoveryRecorder::CopySlice(std::int64_t maxUnits) {
    if (!copy_) return;
    try {
        const std::int64_t from = std::int64_t(copy_->CopiedUpTo());
        const std::int64_t units = std::min<std::int64_t>(maxUnits, length_ - from);
        const QString slice = units > 0 ? TextAt(int(from), int(units)) : QString();
        writer_->AppendNew(copy_->Copied(std::u16string_view(
            reinterpret_cast<const char16_t*>(slice.utf16()), std::size_t(slice.size()))));
    } catch (const std::bad_alloc&) {
        Trouble(QStringLiteral("there is not enough memory"));
        return;
    }
    if (!copy_->Done()) return;
    copy_.reset();
    journalBytes_ = 0;
    journalEdits_ = 0;
    // The new record takes the old one's place with its facts already in it.
    recovery::DocumentFacts facts = CurrentFacts();
    writer_->AppendNew(recovery::FactsEntry(facts));
    writtenFacts_ = facts;
    writer_->InstallNew();
    fileBase_ = false;
    haveRecord_ = true;
    stale_ = false;
}

recovery::DocumentFacts RecoveryRecorder::CurrentFacts() const {
    recovery::DocumentFacts facts = facts_();
    // The name as the window holds it may be relative to this run's folder.
    const QString name = RecordedFileName(
        QString::fromUtf16(facts.fileName.data(), qsizetype(facts.fileName.size())));
    facts.fileName.assign(reinterpret_cast<const char16_t*>(name.utf16()),
                          std::size_t(name.size()));
    facts.modified = document_->isModified();
    facts.timeMs = QDateTime::currentMSecsSinceEpoch();
    return facts;
}

void RecoveryRecorder::WriteFactsIfChanged(bool force) {
    if (!haveRecord_ || stale_) return;
    recovery::DocumentFacts facts = CurrentFacts();
    if (writtenFacts_ && !force) {
        recovery::DocumentFacts same = facts;
        same.timeMs = writtenFacts_->timeMs;
        if (same == *writtenFacts_) return;
    }
    writer_->Append(recovery::FactsEntry(facts));
    writtenFacts_ = facts;
}

void RecoveryRecorder::OnTick() {
    if (!enabled_ || paused_) return;
    if (copy_) {
        CopySlice(kSliceUnits);
    } else if (haveRecord_) {
        WriteFactsIfChanged(false);
        const qint64 idle = QDateTime::currentMSecsSinceEpoch() - lastEditMs_;
        const bool large =
            journalBytes_ > std::max<std::int64_t>(kCompactAfterBytes, baseUnits_) ||
            journalEdits_ > kCompactAfterEdits;
        if (!stale_ && large && idle >= kCompactAfterIdleMs) StartBase();
    }
    ScheduleTick();
}

void RecoveryRecorder::RunPendingWork() {
    if (!enabled_ || paused_) return;
    if (retry_->isActive()) {
        retry_->stop();
        OnRetry();
    }
    while (copy_) CopySlice(kSliceUnits);
    WriteFactsIfChanged(false);
}

void RecoveryRecorder::WaitForDisk() {
    if (writer_) writer_->Flush();
}

void RecoveryRecorder::Pause() {
    paused_ = true;
}

void RecoveryRecorder::Follow(QTextDocument* document) {
    if (document == document_) return;
    if (document_) document_->disconnect(this);
    document_ = document;
    if (!enabled_) return;
    connect(document_, &QTextDocument::contentsChange, this, &RecoveryRecorder::OnContentsChange);
    connect(document_, &QTextDocument::modificationChanged, this,
            &RecoveryRecorder::OnModificationChanged);
}

void RecoveryRecorder::Resume() {
    paused_ = false;
    if (!enabled_) return;
    length_ = document_->characterCount() - 1;
    // The record was of the text before: it is not kept.
    Discard();
    if (document_->isModified()) StartBase();
}

void RecoveryRecorder::Discard() {
    if (!enabled_) return;
    copy_.reset();
    if (writer_) writer_->Remove();
    if (previous_) {
        RemoveOrphanRecord(*previous_);
        previous_.reset();
    }
    haveRecord_ = false;
    fileBase_ = false;
    stale_ = false;
    journalBytes_ = 0;
    journalEdits_ = 0;
    writtenFacts_.reset();
    fileEdits_.clear();
    fileEditCount_ = 0;
    fileEditsUsable_ = true;
    tick_->stop();
}

void RecoveryRecorder::FlushForExit() {
    if (!enabled_ || !writer_) return;
    if (!paused_) {
        // A record in use is whole; a new base only matters when there is none.
        if (copy_ && haveRecord_ && !stale_) AbandonBase();
        while (copy_) CopySlice(std::int64_t(1) << 24);
        WriteFactsIfChanged(false);
    }
    writer_->Flush();
}

void RecoveryRecorder::TakeOver(OrphanRecord previous) {
    if (!enabled_ || !document_->isModified()) {
        // Nothing of the text is to be recorded: the record has done its work.
        RemoveOrphanRecord(previous);
        return;
    }
    // A record made before this call need not hold the restored text: a new one is made.
    if (haveRecord_ && !stale_ && !copy_) StartBase();
    if (!writer_) {
        previous_ = std::make_unique<OrphanRecord>(std::move(previous));
        return;
    }
    HandOver(previous);
}

void RecoveryRecorder::HandOver(OrphanRecord& previous) {
    // Under this editor's own name and lock, the record restored from is no longer offered to
    // another editor, and a crash before the new record is whole finds it (see
    // FindOrphanRecords).
    const QString kept = recordPath_ + QLatin1String(kOldSuffix);
    if (QFile::rename(previous.path, kept)) {
        if (previous.lock) previous.lock->unlock();
        writer_->SetPrevious(kept, nullptr);
    } else {
        writer_->SetPrevious(previous.path, std::move(previous.lock));
    }
}

namespace {

void NoteStopped(const QString& reason) {
    ShowNote("Unsaved changes are not being recorded for recovery after a crash: " +
                 reason.toStdString() +
                 ".\nThe editor keeps trying, and says so when recording works again.",
             "recovery");
}

}  // namespace

void ReportRecordingTrouble(RecoveryRecorder& recorder) {
    QObject::connect(&recorder, &RecoveryRecorder::RecordingStopped, &recorder, &NoteStopped);
    if (!recorder.RecordingWorks()) NoteStopped(recorder.Problem());
    QObject::connect(&recorder, &RecoveryRecorder::RecordingResumed, &recorder, [] {
        ShowNote("Unsaved changes are being recorded for recovery after a crash again.",
                 "recovery");
    });
}

namespace {

// Longest record read: a base of the longest document, two bytes a unit, and as much again in
// edits, which the recorder rebuilds long before.  Less when the memory free would not hold the
// bytes and the text they give.
std::uint64_t MaxRecordBytes() {
    const auto hard = std::uint64_t(4) * std::uint64_t(kMaxDocumentUnits);
    const std::int64_t available = platform::AvailableMemory();
    if (available <= 0) return hard;
    return std::min(hard, std::max(std::uint64_t(available) / 2, std::uint64_t(64) << 20));
}

// Tidies what editors no longer running left beside their records.  A record restored from
// and kept until its successor was whole takes the successor's place when that never came to be
// (a successor only gets its name once it is whole, so when both are there the successor is
// kept).  New bases never finished and locks without a record are removed.
void RemoveStaleFiles(const QDir& dir) {
    const QString record = QLatin1String(kRecordSuffix);
    const QStringList names =
        dir.entryList({QStringLiteral("*") + kNewSuffix, QStringLiteral("*") + record + kOldSuffix,
                       QStringLiteral("*") + kLockSuffix},
                      QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        const qsizetype at = name.indexOf(record);
        const QString base = dir.filePath(
            at >= 0 ? name.left(at) : name.chopped(int(std::strlen(kLockSuffix))));
        QLockFile lock(base + QLatin1String(kLockSuffix));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;  // its editor is running
        const QString old = base + record + kOldSuffix;
        if (QFileInfo::exists(base + record)) {
            QFile::remove(old);
            lock.unlock();
            continue;  // the record itself is offered with its lock
        }
        if (QFileInfo::exists(old)) QFile::rename(old, base + record);
        QFile::remove(base + QLatin1String(kNewSuffix));
        lock.unlock();
    }
}

}  // namespace

std::vector<OrphanRecord> FindOrphanRecords(const QString& folder, WorkProgress* progress) {
    std::vector<OrphanRecord> found;
    // A folder that is a link or another user's holds nothing of this user's.
    if (!platform::PreparePrivateFolder(PathOf(folder)).empty()) return found;
    const QDir dir(folder);
    RemoveStaleFiles(dir);
    // Whatever bears a record's name is looked at, so that something planted there (a link, a
    // device) is refused with a message instead of passed over.
    const QFileInfoList records =
        dir.entryInfoList({QStringLiteral("*") + QLatin1String(kRecordSuffix)},
                          QDir::Files | QDir::System | QDir::Hidden);
    const std::uint64_t maxBytes = MaxRecordBytes();
    for (const QFileInfo& info : records) {
        const QString base = info.absoluteFilePath().chopped(int(std::strlen(kRecordSuffix)));
        auto lock = std::make_unique<QLockFile>(base + QLatin1String(kLockSuffix));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) continue;  // its editor is running
        // A new base its editor never finished is of no use.
        QFile::remove(base + QLatin1String(kNewSuffix));
        OrphanRecord record;
        record.path = info.absoluteFilePath();
        record.lock = std::move(lock);
        record.time = info.lastModified();
        std::string bytes;
        const std::string refused = platform::ReadPrivateFile(PathOf(record.path), maxBytes, bytes);
        if (refused.empty()) {
            record.contents = recovery::ReadRecoveryRecord(bytes, progress);
        } else {
            record.contents.status = recovery::ReadStatus::Unusable;
            record.contents.detail = "the record " + refused;
        }
        if (record.contents.status == recovery::ReadStatus::Ok &&
            record.contents.document.facts.timeMs > 0) {
            record.time = QDateTime::fromMSecsSinceEpoch(record.contents.document.facts.timeMs);
        }
        found.push_back(std::move(record));
    }
    std::sort(found.begin(), found.end(),
              [](const OrphanRecord& a, const OrphanRecord& b) { return a.time > b.time; });
    return found;
}

void RemoveOrphanRecord(OrphanRecord& record) {
    QFile::remove(record.path);
    if (record.lock) record.lock->unlock();
}

QString SetOrphanRecordAside(OrphanRecord& record) {
    const QString aside = record.path + QLatin1String(kAsideSuffix);
    QFile::remove(aside);
    const bool moved = QFile::rename(record.path, aside);
    if (record.lock) record.lock->unlock();
    return moved ? aside : QString();
}

}  // namespace quenra
