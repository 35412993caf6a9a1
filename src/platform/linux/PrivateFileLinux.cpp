// POSIX side of the private files: mode 0600 files and 0700 folders, O_APPEND writes, fdatasync.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <system_error>

#include "platform/PrivateFile.h"
#include "platform/Termination.h"

namespace quenra::platform {

struct PrivateAppendFile::State {
    int fd = -1;
    int error = 0;  // errno of the last failure
    std::filesystem::path reopen;  // CreateNameless: the path that reads the file
    std::filesystem::path named;   // CreateNameless without nameless files: the name to remove
    int held = -1;                 // `named` held for removal on a signal
};

PrivateAppendFile::PrivateAppendFile() : state_(std::make_unique<State>()) {}

PrivateAppendFile::~PrivateAppendFile() {
    Close();
}

bool PrivateAppendFile::Create(const std::filesystem::path& path) {
    Close();
    // A file left by an earlier run may carry other permissions: start from a new one.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        state_->error = errno;
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        state_->error = errno;
        return false;
    }
    state_->fd = fd;
    return true;
}

bool PrivateAppendFile::CreateNameless(const std::filesystem::path& folder,
                                       const std::string& prefix) {
    Close();
    const char* dir = folder.empty() ? "." : folder.c_str();
    // Without /proc a nameless file could not be opened again: it keeps a name.
    const bool reachable = ::access("/proc/self/fd", X_OK) == 0;
    int fd = reachable ? ::open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (fd < 0 && reachable && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        state_->error = errno;
        return false;
    }
    if (fd < 0) {
        std::random_device seed;
        for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
            const std::filesystem::path name =
                folder / (prefix + std::to_string(seed()) + std::to_string(seed()));
            fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST) break;
            if (fd < 0) continue;
            // Named only for the instant between making and unlinking, where /proc reaches it.
            if (reachable) {
                ::unlink(name.c_str());
            } else {
                state_->named = name;
                state_->held = HoldTemporaryName(name);
                state_->reopen = name;
            }
        }
        if (fd < 0) {
            state_->error = errno;
            return false;
        }
    }
    state_->fd = fd;
    if (state_->reopen.empty()) state_->reopen = "/proc/self/fd/" + std::to_string(fd);
    return true;
}

const std::filesystem::path& PrivateAppendFile::ReopenPath() const {
    return state_->reopen;
}

bool PrivateAppendFile::IsOpen() const {
    return state_->fd >= 0;
}

bool PrivateAppendFile::Append(std::string_view bytes) {
    if (state_->fd < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(state_->fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            state_->error = errno;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

bool PrivateAppendFile::Sync() {
    if (state_->fd < 0) return false;
    while (::fdatasync(state_->fd) != 0) {
        if (errno != EINTR) {
            state_->error = errno;
            return false;
        }
    }
    return true;
}

void PrivateAppendFile::Close() {
    if (state_->fd >= 0) ::close(state_->fd);
    state_->fd = -1;
    if (!state_->named.empty()) ::unlink(state_->named.c_str());
    ReleaseTemporaryName(state_->held);
    state_->held = -1;
    state_->named.clear();
    state_->reopen.clear();
}

bool PrivateAppendFile::DiskFull() const {
    // EFBIG: the process may write no larger file (RLIMIT_FSIZE), which leaves it as stuck.
    return state_->error == ENOSPC || state_->error == EDQUOT || state_->error == EFBIG;
}

std::string PrivateAppendFile::ErrorText() const {
    return state_->error != 0 ? std::strerror(state_->error) : "";
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    const std::filesystem::path parent = folder.parent_path();
    // Parents get the default permissions; only the last folder is made 0700. An error here goes
    // unchecked because mkdir then fails too.
    if (!parent.empty() && parent != folder) std::filesystem::create_directories(parent, error);
    // EEXIST may mean that another process just made the folder or that a file has the name; the
    // last check tells them apart.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return std::filesystem::is_directory(folder, error);
}

std::string PreparePrivateFolder(const std::filesystem::path& folder) {
    if (!MakePrivateFolder(folder)) {
        struct stat there {};
        if (::lstat(folder.c_str(), &there) == 0 && S_ISLNK(there.st_mode)) {
            return "is a link to another place";
        }
        return "cannot be made (" + std::string(std::strerror(errno)) + ")";
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return "cannot be looked at (" + std::string(std::strerror(errno)) + ")";
    if (S_ISLNK(info.st_mode)) return "is a link to another place";
    if (!S_ISDIR(info.st_mode)) return "is not a folder";
    if (info.st_uid != ::geteuid()) return "belongs to another user";
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        return "may be entered by other users, and that cannot be changed";
    }
    return "";
}

std::string ReadPrivateFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                            std::string& bytes) {
    bytes.clear();
    // O_NOFOLLOW: a link in the record's place is refused, not followed.  O_NONBLOCK: a FIFO or
    // a device is refused after fstat instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno == ELOOP ? std::string("is a link to another file")
                              : "cannot be read (" + std::string(std::strerror(errno)) + ")";
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return "cannot be read (" + std::string(std::strerror(errno)) + ")";
    if (!S_ISREG(info.st_mode)) return "is not a plain file";
    if (info.st_uid != ::geteuid()) return "belongs to another user";
    if ((info.st_mode & 077) != 0) return "may be read or changed by other users";
    if (info.st_nlink != 1) return "has other names (hard links)";
    if (std::uint64_t(info.st_size) > maxBytes) {
        return "is larger (" + std::to_string(info.st_size) + " bytes) than the " +
               std::to_string(maxBytes) + " bytes it may have";
    }
    try {
        bytes.resize(std::size_t(info.st_size));
    } catch (const std::bad_alloc&) {
        return "needs more memory than there is free";
    }
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = "cannot be read (" + std::string(std::strerror(errno)) + ")";
            bytes.clear();
            return why;
        }
        if (n == 0) break;  // cut short while it was read: the record reads up to there
        have += std::size_t(n);
    }
    bytes.resize(have);
    return "";
}

bool ReplaceByRename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Readers of the target name see the old file or the new one, never a mixture. Both paths must
    // be on one file system.
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    const std::filesystem::path parent = to.parent_path();
    const int dir =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder makes the new name itself last through a crash.
    if (dir >= 0) {
        // A folder that refuses to sync does not undo the rename.
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace quenra::platform
