// Small helpers of the POSIX file code: an owned descriptor, whole writes and copies.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "files/FileOpening.h"

namespace quenra::platform::posix {

// What a file that is no regular file is, for the reason given when it is refused.
inline NotRegularKind NotRegularKindOf(mode_t mode) {
    if (S_ISDIR(mode)) return NotRegularKind::Folder;
    if (S_ISFIFO(mode)) return NotRegularKind::Fifo;
    if (S_ISCHR(mode)) return NotRegularKind::CharacterDevice;
    if (S_ISBLK(mode)) return NotRegularKind::BlockDevice;
    if (S_ISSOCK(mode)) return NotRegularKind::Socket;
    return NotRegularKind::Other;
}

class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Fd() { Reset(); }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closing reports write-back errors of some file systems (NFS): they count.
    bool Close() {
        const int fd = Release();
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_ = -1;
};

inline bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Copies the whole of `from` over the start of `to` and cuts `to` to that length.
inline bool CopyContents(int from, int to) {
    std::vector<char> buffer(std::size_t(1) << 16);
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::pwrite(to, buffer.data() + done, std::size_t(n - done), offset + done);
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (w == 0) {  // nothing taken and no reason given: the disk has no room
                errno = ENOSPC;
                return false;
            }
            done += w;
        }
        offset += n;
    }
    return ::ftruncate(to, offset) == 0;
}

inline bool SyncFolder(const char* folder) {
    const Fd fd(::open(*folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && ::fsync(fd.Get()) == 0;
}

// The path through which the process reaches its open descriptor `fd` again, also when the
// file has no name.
inline std::string ProcPathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace quenra::platform::posix
