// POSIX side of OpenRegularFile: open(O_NONBLOCK) never waits for a FIFO's writer nor on a
// device, fstat says what was opened, and only a regular file is made blocking again and read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "Descriptors.h"
#include "files/FileOpening.h"
#include "platform/ReadFile.h"
#include "platform/ReadFileStream.h"

namespace quenra::platform {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int Get() const { return fd_; }

    std::ptrdiff_t Read(char* into, std::size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd_, into, size);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    bool SeekTo(std::uint64_t offset) {
        return ::lseek(fd_, off_t(offset), SEEK_SET) == off_t(offset);
    }

    std::int64_t Size() {
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
        return std::int64_t(info.st_size);
    }

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<std::istream> OpenRegularFile(const std::filesystem::path& path,
                                              std::string* reason) {
    if (path.empty()) return nullptr;
    // O_NOCTTY: a terminal named here must not become the process's controlling terminal.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        // A socket cannot be opened at all; say what it is rather than "no such device".
        struct stat info {};
        if (errno == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
            reason != nullptr)
            *reason = NotRegularFileReason(posix::NotRegularKindOf(info.st_mode));
        return nullptr;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return nullptr;
    if (!S_ISREG(info.st_mode)) {
        if (reason != nullptr)
            *reason = NotRegularFileReason(posix::NotRegularKindOf(info.st_mode));
        return nullptr;
    }
    // Reads of a regular file never wait anyway; blocking mode keeps them whole on every system.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return nullptr;
    return std::make_unique<ReadFileStream<Descriptor>>(std::move(file));
}

std::unique_ptr<std::istream> OpenStandardInput() {
    // A copy of the descriptor: the stream closes its own, and standard input stays open.
    Descriptor in(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
    if (in.Get() < 0) return nullptr;
    return std::make_unique<ReadFileStream<Descriptor>>(std::move(in));
}

}  // namespace quenra::platform
