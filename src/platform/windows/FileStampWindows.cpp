// Win32 side of StampOfFile: the file opened for its attributes only, sharing everything so that
// no writer is stopped, and asked for its information by handle (the volume and file index are
// the file's identity; a folder opens with backup semantics).
#include "WideStrings.h"

#include "platform/FileStamp.h"

namespace quenra::platform {

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known) return std::nullopt;
    const auto join = [](DWORD high, DWORD low) {
        return (std::uint64_t(high) << 32) | std::uint64_t(low);
    };
    FileStamp stamp;
    stamp.size = std::int64_t(join(info.nFileSizeHigh, info.nFileSizeLow));
    // 100-nanosecond intervals since 1601.
    stamp.modified = std::int64_t(join(info.ftLastWriteTime.dwHighDateTime,
                                       info.ftLastWriteTime.dwLowDateTime)) *
                     100;
    stamp.device = std::uint64_t(info.dwVolumeSerialNumber);
    stamp.file = join(info.nFileIndexHigh, info.nFileIndexLow);
    return stamp;
}

}  // namespace quenra::platform
