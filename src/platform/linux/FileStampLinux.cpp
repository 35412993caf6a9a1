// POSIX side of StampOfFile: one stat of the path.
#include <sys/stat.h>

#include "platform/FileStamp.h"

namespace quenra::platform {

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.size = std::int64_t(st.st_size);
    stamp.modified = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.device = std::uint64_t(st.st_dev);
    stamp.file = std::uint64_t(st.st_ino);
    return stamp;
}

}  // namespace quenra::platform
