// The recorder on the window's side and the worker that writes for it.
#include "Recovery.h"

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
#include <thread>

#include "QtPaths.h"
#include "adapters/LinePieces.h"
#include "platform/PrivateFile.h"
#include "recovery/SnapshotCopy.h"

namespace quenra {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRecordSuffix = ".qrec";
constexpr auto kNewSuffix = ".qrec.new";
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

std::filesystem::path PathOf(const QString& name) {
    return ToPath(name);
}

}  // namespace

// Owns the record's files and writes them on its own thread, in the order it was asked.
// Appends reach the system at once (a kill loses nothing handed over); they reach the disk
// itself within a second.
class RecoveryWriter {
  public:
    RecoveryWriter(QString recordPath)
        : record_(PathOf(recordPath)), next_(PathOf(recordPath.chopped(5) + kNewSuffix)) {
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
    // Returns once everything asked before is written and synced.
    void Flush() {
        std::unique_lock lock(mutex_);
        const std::uint64_t ticket = ++flushTicket_;
        queue_.push_back({Op::Sync, {}, ticket});
        wake_.notify_one();
        done_.wait(lock, [&] { return flushedTicket_ >= ticket; });
    }

  private:
    enum class Op { Append, BeginNew, AppendNew, InstallNew, DropNew, Remove, Sync, Stop };
    struct Command {
        Op op;
        std::string bytes;
        std::uint64_t ticket = 0;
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
                    failed_ = !current_->Append(c.bytes);
                    MarkDirty();
                }
                return true;
            case Op::BeginNew:
                newFailed_ = !next_file_->Create(next_) || !next_file_->Append(c.bytes);
                return true;
            case Op::AppendNew:
                if (next_file_->IsOpen() && !newFailed_) newFailed_ = !next_file_->Append(c.bytes);
                return true;
            case Op::InstallNew:
                if (next_file_->IsOpen() && !newFailed_ && next_file_->Sync() &&
                    platform::ReplaceByRename(next_, record_)) {
                    std::swap(current_, next_file_);
                    next_file_->Close();
                    failed_ = false;
                } else {
                    DropNewFile();
                }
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

    void MarkDirty() {
        if (!dirty_) firstUnsynced_ = Clock::now();
        dirty_ = true;
    }
    void SyncCurrent() {
        if (dirty_ && current_->IsOpen()) current_->Sync();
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

RecoveryRecorder::RecoveryRecorder(QTextDocument* document, const QString& folder,
                                   FactsSource facts, QObject* parent)
    : QObject(parent), document_(document), facts_(std::move(facts)), folder_(folder) {
    tick_ = new QTimer(this);
    tick_->setSingleShot(true);
    connect(tick_, &QTimer::timeout, this, &RecoveryRecorder::OnTick);
    if (folder.isEmpty() || !platform::MakePrivateFolder(PathOf(folder))) return;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString base = folder + QLatin1Char('/') + id;
    lock_ = std::make_unique<QLockFile>(base + QLatin1String(kLockSuffix));
    // A live editor's lock never goes stale by age; a dead one's is seen by its process id.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return;
    }
    recordPath_ = base + QLatin1String(kRecordSuffix);
    writer_ = std::make_unique<RecoveryWriter>(recordPath_);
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
    if (haveRecord_ || copy_) FlushForExit();
    writer_.reset();
    lock_->unlock();
}

bool RecoveryRecorder::IsRecording() const {
    return haveRecord_;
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

void RecoveryRecorder::StartBase() {
    copy_ = std::make_unique<recovery::SnapshotCopy>(std::uint64_t(length_));
    baseUnits_ = length_;
    writer_->BeginNew(recovery::RecordHeader());
    ScheduleTick();
}

void RecoveryRecorder::AbandonBase() {
    copy_.reset();
    writer_->DropNew();
}

void RecoveryRecorder::OnContentsChange(int position, int removed, int added) {
    if (!enabled_) return;
    const std::int64_t before = length_;
    const std::int64_t after = document_->characterCount() - 1;
    length_ = after;
    if (paused_) return;
    if (!haveRecord_ && !copy_) {
        // The first change: the base copied from the document now holds it.
        if (document_->isModified()) StartBase();
        return;
    }
    lastEditMs_ = QDateTime::currentMSecsSinceEpoch();
    // The document may count the separator after its last line in both lengths.
    const std::int64_t removedUnits = std::min<std::int64_t>(removed, before - position);
    const std::int64_t addedUnits = std::min<std::int64_t>(added, after - position);
    const bool consistent = position >= 0 && removedUnits >= 0 && addedUnits >= 0 &&
                            before - removedUnits + addedUnits == after;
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
        StartBase();
    }
}

void RecoveryRecorder::CopySlice(std::int64_t maxUnits) {
    if (!copy_) return;
    const std::int64_t from = std::int64_t(copy_->CopiedUpTo());
    const std::int64_t units = std::min<std::int64_t>(maxUnits, length_ - from);
    const QString slice = units > 0 ? TextAt(int(from), int(units)) : QString();
    writer_->AppendNew(copy_->Copied(std::u16string_view(
        reinterpret_cast<const char16_t*>(slice.utf16()), std::size_t(slice.size()))));
    if (!copy_->Done()) return;
    copy_.reset();
    journalBytes_ = 0;
    // The new record takes the old one's place with its facts already in it.
    recovery::DocumentFacts facts = CurrentFacts();
    writer_->AppendNew(recovery::FactsEntry(facts));
    writtenFacts_ = facts;
    writer_->InstallNew();
    haveRecord_ = true;
    stale_ = false;
}

recovery::DocumentFacts RecoveryRecorder::CurrentFacts() const {
    recovery::DocumentFacts facts = facts_();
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
        if (journalBytes_ > std::max<std::int64_t>(kCompactAfterBytes, baseUnits_) &&
            idle >= kCompactAfterIdleMs) {
            StartBase();
        }
    }
    ScheduleTick();
}

void RecoveryRecorder::RunPendingWork() {
    if (!enabled_ || paused_) return;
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
    writer_->Remove();
    haveRecord_ = false;
    stale_ = false;
    journalBytes_ = 0;
    writtenFacts_.reset();
    tick_->stop();
}

void RecoveryRecorder::FlushForExit() {
    if (!enabled_) return;
    if (!paused_) {
        // A record in use is whole; a new base only matters when there is none.
        if (copy_ && haveRecord_ && !stale_) AbandonBase();
        while (copy_) CopySlice(std::int64_t(1) << 24);
        WriteFactsIfChanged(false);
    }
    writer_->Flush();
}

std::vector<OrphanRecord> FindOrphanRecords(const QString& folder) {
    std::vector<OrphanRecord> found;
    const QDir dir(folder);
    const QFileInfoList records =
        dir.entryInfoList({QStringLiteral("*") + QLatin1String(kRecordSuffix)}, QDir::Files);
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
        QFile file(record.path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            record.contents = recovery::ReadRecoveryRecord(
                std::string_view(bytes.constData(), std::size_t(bytes.size())));
        } else {
            record.contents.status = recovery::ReadStatus::Damaged;
            record.contents.detail = file.errorString().toStdString();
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
