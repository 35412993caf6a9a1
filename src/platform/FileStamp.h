// What a file on disk is at one moment, to tell later whether another program changed, replaced
// or removed it: its size, its modification time and its identity (the device and the file's
// number on it), read in one call so that the four belong together.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quenra::platform {

struct FileStamp {
    std::int64_t size = 0;
    // Nanoseconds since the system's epoch, as precise as the file system keeps it.
    std::int64_t modified = 0;
    // A file written in place keeps these two; one put in the name's place (written beside and
    // renamed over it, as many editors save) has others.  (POSIX: st_dev and st_ino; Windows:
    // the volume serial number and the file index.)
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of what `path` names, links followed; nothing when there is nothing there (or the
// system will not say, which a check treats alike).
std::optional<FileStamp> StampOfFile(const std::filesystem::path& path);

}  // namespace quenra::platform
