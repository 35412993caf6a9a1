// Win32 side of the private files.  The per-user folders where records live already admit only
// their owner, and a new file takes the folder's access list.
#include <windows.h>

#include <fstream>
#include <new>
#include <random>
#include <string>
#include <system_error>

#include "platform/PrivateFile.h"

namespace quenra::platform {

// Keeps an append-only file behind a handle, with the code of its last failure, and offers helpers
// that make folders, read whole files under a size limit and rename one file over another. Create
// or CreateNameless must succeed before Append and Sync do anything but return false. Each failing
// system call in these methods stores its code in the shared State, from which DiskFull and
// ErrorText answer. Close ends the use of the file and also runs from the destructor and at the
// start of Create.
struct PrivateAppendFile::State {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD error = 0;                // GetLastError of the last failure
    std::filesystem::path reopen;  // CreateNameless: the file's name, removed at Close
};

PrivateAppendFile::PrivateAppendFile() : state_(std::make_unique<State>()) {}

PrivateAppendFile::~PrivateAppendFile() {
    Close();
}

// An earlier file is closed first, and deleted if it came from CreateNameless, so after a failure
// the object holds no file. CREATE_ALWAYS empties a file that already has this name.
bool PrivateAppendFile::Create(const std::filesystem::path& path) {
    Close();
    // Sharing for deletion lets the file be renamed over the record while it is open.
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        state_->error = GetLastError();
        return false;
    }
    state_->file = file;
    return true;
}

// A file open here cannot be opened again by name once it is marked for deletion, so it keeps
// its name until Close.
bool PrivateAppendFile::CreateNameless(const std::filesystem::path& folder,
                                       const std::string& prefix) {
    std::random_device seed;
    const std::filesystem::path name =
        folder / (prefix + std::to_string(seed()) + std::to_string(seed()));
    if (!Create(name)) return false;
    // Set only after Create has succeeded: Create runs Close, which deletes whatever file is named
    // here and clears it.
    state_->reopen = name;
    return true;
}

const std::filesystem::path& PrivateAppendFile::ReopenPath() const {
    return state_->reopen;
}

bool PrivateAppendFile::IsOpen() const {
    return state_->file != INVALID_HANDLE_VALUE;
}

bool PrivateAppendFile::Append(std::string_view bytes) {
    if (!IsOpen()) return false;
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so long input goes in pieces of at most 1 GiB: 2.5 GiB
        // is written as 1, 1 and 0.5.
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : DWORD(bytes.size());
        DWORD written = 0;
        if (!WriteFile(state_->file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            state_->error = GetLastError();
            return false;
        }
        // Only the bytes reported as written are dropped, so a short write goes on from where it
        // stopped. After a failure the earlier pieces stay in the file.
        bytes.remove_prefix(written);
    }
    return true;
}

bool PrivateAppendFile::Sync() {
    if (!IsOpen()) return false;
    if (FlushFileBuffers(state_->file)) return true;
    state_->error = GetLastError();
    return false;
}

bool PrivateAppendFile::DiskFull() const {
    return state_->error == ERROR_DISK_FULL || state_->error == ERROR_HANDLE_DISK_FULL;
}

std::string PrivateAppendFile::ErrorText() const {
    if (state_->error == 0) return "";
    return DiskFull() ? "the disk is full" : "system error " + std::to_string(state_->error);
}

// May be called repeatedly, since handle and name are both reset. The error code is kept, so
// ErrorText still answers afterwards.
void PrivateAppendFile::Close() {
    if (IsOpen()) CloseHandle(state_->file);
    state_->file = INVALID_HANDLE_VALUE;
    if (!state_->reopen.empty()) DeleteFileW(state_->reopen.c_str());
    state_->reopen.clear();
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Whether the folder is there decides the result, because create_directories also returns
    // false for one that already existed.
    return std::filesystem::is_directory(folder, error);
}

std::string PreparePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // symlink_status looks at the link itself, where status would follow it to its target. A
    // missing folder is no link and goes on to be made.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error))) {
        return "is a link to another place";
    }
    if (!MakePrivateFolder(folder)) return "cannot be made";
    return "";
}

// Returns "" on success, otherwise the reason as a phrase to follow the file's name. The size is
// checked before any memory is taken for the content.
std::string ReadPrivateFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                            std::string& bytes) {
    bytes.clear();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error) return "cannot be read";
    if (std::filesystem::is_symlink(status)) return "is a link to another file";
    if (!std::filesystem::is_regular_file(status)) return "is not a plain file";
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return "cannot be read";
    if (size > maxBytes) {
        return "is larger (" + std::to_string(size) + " bytes) than the " +
               std::to_string(maxBytes) + " bytes it may have";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    try {
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return "needs more memory than there is free";
    }
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // Cuts the buffer to what was really read, in case the file became shorter after its size was
    // taken.
    bytes.resize(std::size_t(in.gcount()));
    return "";
}

// Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy.
bool ReplaceByRename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace quenra::platform
