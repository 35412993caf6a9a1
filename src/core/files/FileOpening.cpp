// The opener every read of a file goes through, and the words for what it refuses.
#include "files/FileOpening.h"

#include <atomic>
#include <fstream>
#include <system_error>

namespace quenra {

namespace {

// Looks at the path, then opens it: a FIFO put in the path's place between the two would make
// the open wait, which the platform's opener rules out.
std::unique_ptr<std::istream> OpenWithStandardLibrary(const std::filesystem::path& path,
                                                      std::string* reason) {
    if (path.empty()) return nullptr;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return nullptr;  // missing, or no permission to look
    NotRegularKind kind = NotRegularKind::Other;
    switch (status.type()) {
        case std::filesystem::file_type::regular: {
            auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
            if (!file->is_open()) return nullptr;
            return file;
        }
        case std::filesystem::file_type::directory:
            kind = NotRegularKind::Folder;
            break;
        case std::filesystem::file_type::fifo:
            kind = NotRegularKind::Fifo;
            break;
        case std::filesystem::file_type::character:
            kind = NotRegularKind::CharacterDevice;
            break;
        case std::filesystem::file_type::block:
            kind = NotRegularKind::BlockDevice;
            break;
        case std::filesystem::file_type::socket:
            kind = NotRegularKind::Socket;
            break;
        case std::filesystem::file_type::not_found:
            return nullptr;
        default:
            break;
    }
    if (reason != nullptr) *reason = NotRegularFileReason(kind);
    return nullptr;
}

std::atomic<FileOpener> installed{nullptr};

}  // namespace

std::unique_ptr<std::istream> OpenFileForReading(const std::filesystem::path& path,
                                                 std::string* reason) {
    const FileOpener opener = installed.load();
    return opener != nullptr ? opener(path, reason) : OpenWithStandardLibrary(path, reason);
}

FileOpener SetFileOpener(FileOpener opener) {
    return installed.exchange(opener);
}

std::string NotRegularFileReason(NotRegularKind kind) {
    switch (kind) {
        case NotRegularKind::Folder:
            return "not a regular file (a folder)";
        case NotRegularKind::Fifo:
            return "not a regular file (a FIFO)";
        case NotRegularKind::CharacterDevice:
            return "not a regular file (a character device)";
        case NotRegularKind::BlockDevice:
            return "not a regular file (a block device)";
        case NotRegularKind::Socket:
            return "not a regular file (a socket)";
        case NotRegularKind::Other:
            break;
    }
    return "not a regular file";
}

}  // namespace quenra
