// POSIX side of the private files: mode 0600 files and 0700 folders, O_APPEND writes, fdatasync.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/PrivateFile.h"

namespace quenra::platform {

// fd is -1 whenever no file is open; the methods test for that.
struct PrivateAppendFile::State {
    int fd = -1;
};

PrivateAppendFile::PrivateAppendFile() : state_(std::make_unique<State>()) {}

PrivateAppendFile::~PrivateAppendFile() {
    Close();
}

bool PrivateAppendFile::Create(const std::filesystem::path& path) {
    Close();
    // A file left by an earlier run may carry other permissions: start from a new one.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    // O_EXCL fails if the name has reappeared since the unlink, so 0600 applies to a file made
    // here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    state_->fd = fd;
    return true;
}

bool PrivateAppendFile::IsOpen() const {
    return state_->fd >= 0;
}

bool PrivateAppendFile::Append(std::string_view bytes) {
    if (state_->fd < 0) return false;
    // write may take only part: if 4 of 10 bytes go, the next round offers the other 6. After a
    // false return, some bytes may already be in the file.
    while (!bytes.empty()) {
        const ssize_t n = ::write(state_->fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

bool PrivateAppendFile::Sync() {
    if (state_->fd < 0) return false;
    while (::fdatasync(state_->fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

void PrivateAppendFile::Close() {
    if (state_->fd >= 0) ::close(state_->fd);
    // Lets Close run again, as the destructor does, without closing a number the system has since
    // reused.
    state_->fd = -1;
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
