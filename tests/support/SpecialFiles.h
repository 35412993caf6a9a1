// Paths that are no regular file, for tests of what opening refuses: a FIFO nobody writes to
// (opening it to read waits for ever unless it is opened without waiting), a socket, and the
// devices every POSIX system has.
#pragma once

#ifdef __unix__
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace quenra::test {

inline bool MakeFifo(const std::filesystem::path& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// A bound Unix socket at `path`; the socket itself is closed again, its name stays.
inline bool MakeSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A path that is no regular file, and the reason an opener gives for refusing it.
struct NoRegularFile {
    const char* name;
    std::filesystem::path path;
    std::string reason;
};

// Made in `dir`: a FIFO nobody writes to, a link to it and a folder; with them the endless
// device.  What every opener must refuse at once.
inline std::vector<NoRegularFile> MakeNoRegularFiles(const std::filesystem::path& dir) {
    const bool made = MakeFifo(dir / "fifo");
    std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo.txt");
    std::filesystem::create_directory(dir / "folder");
    if (!made) return {};
    return {
        {"FIFO without a writer", dir / "fifo", "not a regular file (a FIFO)"},
        {"link to a FIFO", dir / "link-to-fifo.txt", "not a regular file (a FIFO)"},
        {"endless device", "/dev/zero", "not a regular file (a character device)"},
        {"folder", dir / "folder", "not a regular file (a folder)"},
    };
}

}  // namespace quenra::test
#endif
