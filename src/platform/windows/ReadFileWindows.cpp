// Win32 side of OpenRegularFile: CreateFileW does not wait for a pipe (a busy one fails), and
// only a handle of type FILE_TYPE_DISK that is no folder is read.  Folders are opened with
// backup semantics so that they can be told from a missing file.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "files/FileOpening.h"
#include "platform/ReadFile.h"
#include "platform/ReadFileStream.h"

namespace quenra::platform {

namespace {

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(other.handle_) {
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    Handle& operator=(Handle&&) = delete;
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }

    HANDLE Get() const { return handle_; }

    std::ptrdiff_t Read(char* into, std::size_t size) {
        DWORD read = 0;
        const DWORD want = size > 0x40000000 ? 0x40000000 : DWORD(size);
        if (!ReadFile(handle_, into, want, &read, nullptr)) {
            // A pipe whose writer has gone has reached its end.
            return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
        }
        return std::ptrdiff_t(read);
    }

    bool SeekTo(std::uint64_t offset) {
        LARGE_INTEGER to;
        to.QuadPart = LONGLONG(offset);
        return SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN) != 0;
    }

    std::int64_t Size() {
        LARGE_INTEGER size;
        if (GetFileType(handle_) != FILE_TYPE_DISK || !GetFileSizeEx(handle_, &size)) return -1;
        return std::int64_t(size.QuadPart);
    }

  private:
    HANDLE handle_;
};

}  // namespace

std::unique_ptr<std::istream> OpenRegularFile(const std::filesystem::path& path,
                                              std::string* reason) {
    if (path.empty()) return nullptr;
    Handle file(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) return nullptr;
    NotRegularKind kind = NotRegularKind::Other;
    switch (GetFileType(file.Get())) {
        case FILE_TYPE_DISK: {
            BY_HANDLE_FILE_INFORMATION info;
            if (!GetFileInformationByHandle(file.Get(), &info)) return nullptr;
            if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                return std::make_unique<ReadFileStream<Handle>>(std::move(file));
            kind = NotRegularKind::Folder;
            break;
        }
        case FILE_TYPE_PIPE:
            kind = NotRegularKind::Fifo;
            break;
        case FILE_TYPE_CHAR:
            kind = NotRegularKind::CharacterDevice;
            break;
        default:
            break;
    }
    if (reason != nullptr) *reason = NotRegularFileReason(kind);
    return nullptr;
}

std::unique_ptr<std::istream> OpenStandardInput() {
    // A copy of the handle: the stream closes its own, and standard input stays open.
    const HANDLE process = GetCurrentProcess();
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE copy = INVALID_HANDLE_VALUE;
    if (in == nullptr || in == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(process, in, process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return nullptr;
    return std::make_unique<ReadFileStream<Handle>>(Handle(copy));
}

}  // namespace quenra::platform
