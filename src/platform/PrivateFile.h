// Files only their owner may read, written front to back: the recovery records, and the
// converter's copy of its standard input.  A record is
// appended to as the user types and replaced as a whole when it is rebuilt, so the writer needs
// appending, a durable flush and an atomic rename, nothing more.  A record is read back only
// after the checks that make sure it is the user's own: anything planted in its place (a link,
// a device, another user's file) is refused before a byte of it is used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quenra::platform {

class PrivateAppendFile final {
  public:
    PrivateAppendFile();
    ~PrivateAppendFile();  // closes; the file stays
    PrivateAppendFile(const PrivateAppendFile&) = delete;
    PrivateAppendFile& operator=(const PrivateAppendFile&) = delete;

    // Makes a new, empty file at `path` (replacing one already there) that only the current
    // user may read or write.  False when it cannot be made.
    bool Create(const std::filesystem::path& path);
    // Makes a new, empty file in `folder` that only the current user may read or write and that
    // has no name, so that nothing of it outlives the process however the process ends;
    // ReopenPath names a path that opens it again while this object holds it.  Where the system
    // cannot reach a nameless file by a path, the file is named `prefix` and random digits, and
    // that name goes at Close and on the signals of RemoveTemporaryFilesOnSignals.
    // (Windows: always named, removed at Close.)
    bool CreateNameless(const std::filesystem::path& folder, const std::string& prefix);
    // After CreateNameless: the path that opens the file for reading.
    const std::filesystem::path& ReopenPath() const;
    bool IsOpen() const;
    // Appends all of `bytes`; false when they could not all be written.
    bool Append(std::string_view bytes);
    // Puts what was appended on the disk itself.
    bool Sync();
    // Closes; a file made by CreateNameless goes with it.
    void Close();
    // After a failed Create, Append or Sync: whether the disk (or the user's quota, or the
    // largest file the process may write) is full, and the system's words for the failure.
    bool DiskFull() const;
    std::string ErrorText() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Makes `folder` (and the folders on the way) when missing; a folder made here only its owner
// may enter.  False when the folder is not there afterwards.
bool MakePrivateFolder(const std::filesystem::path& folder);

// Makes `folder` when missing and says whether it may hold the user's records: a folder itself
// (no link to one), owned by the current user.  A folder of the user's that others may enter is
// narrowed to its owner.  "" when it may, else why not, in plain words to follow the folder's
// name ("belongs to another user").  (Windows: the per-user folders admit only their owner; a
// link is refused.)
std::string PreparePrivateFolder(const std::filesystem::path& folder);

// Reads all of `path` into `bytes` when it is a regular file (not a link, not a device, one name
// only) that belongs to the current user, that only this user may read or write, and that is at
// most `maxBytes` long.  Opening never waits.  "" when read, else why not, in plain words to
// follow the file's name ("is a link to another file").
// (Windows: links and what is no disk file are refused; ownership is the folder's access list.)
std::string ReadPrivateFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                            std::string& bytes);

// Renames `from` to `to` in one step, replacing `to`; an open handle on `from` keeps writing to
// the renamed file.  The folder's new entry is made durable where the system allows.
// (Windows: may fail while `to` is open, whatever sharing it was opened with.)
bool ReplaceByRename(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace quenra::platform
