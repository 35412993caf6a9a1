// The POSIX journal of writes (WriteJournal.h): the notes and backups of the writes under way.
#pragma once

#include <filesystem>
#include <string>

#include "Descriptors.h"

namespace quenra::platform::posix {

// The suffix that marks the writer's named temporary files.
inline constexpr char kTemporarySuffix[] = ".quenra-tmp";

// One write's entry in the journal folder, locked while it lives.  Finish (or the destructor)
// removes it; Keep leaves it for the next start.
class JournalEntry {
  public:
    JournalEntry() = default;
    ~JournalEntry() { Finish(); }
    JournalEntry(const JournalEntry&) = delete;
    JournalEntry& operator=(const JournalEntry&) = delete;

    // A note naming the temporary file `temporary`, which exists already.  False (errno set)
    // when no note could be written.
    bool BeginTemporary(const std::filesystem::path& temporary);
    // A backup of the regular file open as `target` at `targetPath`, then the note of the write
    // in place, both on the disk when this returns true (errno set when false).
    bool BeginInPlace(int target, const std::filesystem::path& targetPath);
    bool Active() const { return bool(lock_); }
    int Backup() const { return lock_.Get(); }
    const std::filesystem::path& BackupPath() const { return backup_; }
    void Finish();
    void Keep();

  private:
    Fd lock_;  // the note of a temporary file, or the backup of a write in place
    std::filesystem::path note_;
    std::filesystem::path backup_;
};

// The folder in use, "" when there is none.
std::filesystem::path JournalFolder();
bool NamedTemporaryFilesForced();
void RunInPlaceWriteSeam();
bool HasInPlaceWriteSeam();

}  // namespace quenra::platform::posix
