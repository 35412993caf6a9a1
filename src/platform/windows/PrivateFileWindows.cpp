// Win32 side of the private files.  The per-user folders where records live already admit only
// their owner, and a new file takes the folder's access list.
#include <windows.h>

#include <system_error>

#include "platform/PrivateFile.h"

namespace quenra::platform {

struct PrivateAppendFile::State {
    HANDLE file = INVALID_HANDLE_VALUE;
};

PrivateAppendFile::PrivateAppendFile() : state_(std::make_unique<State>()) {}

PrivateAppendFile::~PrivateAppendFile() {
    Close();
}

bool PrivateAppendFile::Create(const std::filesystem::path& path) {
    Close();
    // Sharing for deletion lets the file be renamed over the record while it is open.
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    state_->file = file;
    return true;
}

bool PrivateAppendFile::IsOpen() const {
    return state_->file != INVALID_HANDLE_VALUE;
}

bool PrivateAppendFile::Append(std::string_view bytes) {
    if (!IsOpen()) return false;
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : DWORD(bytes.size());
        DWORD written = 0;
        if (!WriteFile(state_->file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool PrivateAppendFile::Sync() {
    return IsOpen() && FlushFileBuffers(state_->file);
}

void PrivateAppendFile::Close() {
    if (IsOpen()) CloseHandle(state_->file);
    state_->file = INVALID_HANDLE_VALUE;
}

bool MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

bool ReplaceByRename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace quenra::platform
