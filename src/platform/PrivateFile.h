// Files only their owner may read, written front to back: the recovery records.  A record is
// appended to as the user types and replaced as a whole when it is rebuilt, so the writer needs
// appending, a durable flush and an atomic rename, nothing more.
#pragma once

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
    bool IsOpen() const;
    // Appends all of `bytes`; false when they could not all be written.
    bool Append(std::string_view bytes);
    // Puts what was appended on the disk itself.
    bool Sync();
    void Close();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Makes `folder` (and the folders on the way) when missing; a folder made here only its owner
// may enter.  False when the folder is not there afterwards.
bool MakePrivateFolder(const std::filesystem::path& folder);

// Renames `from` to `to` in one step, replacing `to`; an open handle on `from` keeps writing to
// the renamed file.  The folder's new entry is made durable where the system allows.
bool ReplaceByRename(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace quenra::platform
