// Atomic replacement of a file by way of a temporary file in the same folder.
#include "files/AtomicFile.h"

#include <random>
#include <string>
#include <system_error>

namespace quenra {

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Open() {
    Discard();
    failed_ = false;
    std::error_code error;
    // Writing through a link replaces the file it points to, not the link.
    if (std::filesystem::is_symlink(target_, error)) {
        const std::filesystem::path resolved = std::filesystem::canonical(target_, error);
        if (!error) target_ = resolved;
    }
    using Type = std::filesystem::file_type;
    const Type kind = std::filesystem::status(target_, error).type();
    if (target_.filename().empty() || kind == Type::directory) return false;
    if (kind == Type::character || kind == Type::block || kind == Type::fifo ||
        kind == Type::socket) {
        // A device or a pipe (/dev/stdout, a FIFO) cannot be replaced, and must not be: it is
        // written in place.
        file_ = std::fopen(target_.string().c_str(), "wb");
        return file_ != nullptr;
    }

    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path candidate = target_;
        // Appended piece by piece: g++ 12 at -O3 warns falsely about the chained operator+.
        std::string name(1, '.');
        name.append(target_.filename().string());
        name.push_back('.');
        name.append(std::to_string(random() % 1000000000u));
        name.append(".tmp");
        candidate.replace_filename(name);
        // "x": never take over a file that is already there.
        file_ = std::fopen(candidate.string().c_str(), "wbx");
        if (file_ != nullptr) {
            temporary_ = std::move(candidate);
            break;
        }
        if (std::filesystem::exists(candidate, error)) continue;
        return false;
    }
    if (file_ == nullptr) return false;
    // A replaced file keeps its permissions.
    const auto status = std::filesystem::status(target_, error);
    if (!error && std::filesystem::exists(status))
        std::filesystem::permissions(temporary_, status.permissions(), error);
    return true;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (file_ == nullptr || failed_) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return !failed_;
}

bool AtomicFileWriter::Commit() {
    if (file_ == nullptr) return false;
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (!failed_ && temporary_.empty()) return true;  // written in place
    if (!failed_) {
        std::error_code error;
        std::filesystem::rename(temporary_, target_, error);
        if (!error) {
            temporary_.clear();
            return true;
        }
        failed_ = true;
    }
    Discard();
    return false;
}

void AtomicFileWriter::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code error;
        std::filesystem::remove(temporary_, error);
        temporary_.clear();
    }
}

}  // namespace quenra
