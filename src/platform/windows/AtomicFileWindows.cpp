// Windows side of the atomic writer.  The new bytes go to a temporary file in the target's
// folder; ReplaceFileW puts it in the target's place keeping the target's attributes, security
// descriptor and alternate streams, and MoveFileExW with MOVEFILE_WRITE_THROUGH names a new
// file.  A file with several names is overwritten in place after a backup copy, so every name
// sees the new text.  Devices (CON, NUL, pipes) are written where they are.  Only wide-character
// calls: every name the system allows reaches it unchanged.
#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"

namespace quenra::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = 1 << 16;
constexpr std::size_t kNameMax = 255;  // characters in one name on NTFS

WriteError KindOf(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return WriteError::NotFound;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return WriteError::PermissionDenied;
        case ERROR_DIRECTORY:
            return WriteError::IsDirectory;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return WriteError::DiskFull;
        default:
            return WriteError::Other;
    }
}

std::string MessageOf(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message;
    if (length > 0) {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
        message.resize(std::size_t(size));
        WideCharToMultiByte(CP_UTF8, 0, text, int(length), message.data(), size, nullptr, nullptr);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
            message.pop_back();
    }
    if (text) LocalFree(text);
    return message.empty() ? "error " + std::to_string(code) : message;
}

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Handle() { Reset(); }
    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = handle;
    }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

bool WriteAll(HANDLE file, const char* data, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = DWORD(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies the whole of `from` over the start of `to` and cuts `to` to that length.
bool CopyContents(HANDLE from, HANDLE to) {
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(from, zero, nullptr, FILE_BEGIN) ||
        !SetFilePointerEx(to, zero, nullptr, FILE_BEGIN))
        return false;
    std::vector<char> buffer(kBufferSize);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(from, buffer.data(), DWORD(buffer.size()), &read, nullptr)) return false;
        if (read == 0) break;
        if (!WriteAll(to, buffer.data(), read)) return false;
    }
    return SetEndOfFile(to) != 0;
}

// "~" + the target's name cut to fit + "." + six random letters + suffix.
fs::path SideName(const fs::path& target, std::wstring_view suffix, std::mt19937& random) {
    constexpr std::wstring_view kLetters = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::wstring name = target.filename().native();
    const std::size_t room = kNameMax - 1 - 1 - 6 - suffix.size();
    std::size_t keep = std::min(name.size(), room);
    // Never split a surrogate pair.
    if (keep > 0 && keep < name.size() && name[keep] >= 0xDC00 && name[keep] <= 0xDFFF) --keep;
    std::wstring side = L"~";
    side.append(name, 0, keep);
    side.push_back(L'.');
    for (int i = 0; i < 6; ++i) side.push_back(kLetters[random() % kLetters.size()]);
    side.append(suffix);
    return target.parent_path() / side;
}

Handle CreateBeside(const fs::path& target, std::wstring_view suffix, fs::path& made) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = SideName(target, suffix, random);
        Handle file(CreateFileW(candidate.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) {
            made = std::move(candidate);
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return Handle();
    }
    SetLastError(ERROR_FILE_EXISTS);
    return Handle();
}

}  // namespace

struct AtomicFile::State {
    fs::path target;
    fs::path temporary;
    Handle file;  // the temporary file, or the target itself when written in place
    bool inPlace = false;
    bool keepIdentity = false;
    bool exists = false;
    std::string buffer;
    WriteError error = WriteError::None;
    std::string errorText;

    bool Fail(DWORD code) {
        if (error == WriteError::None) {
            error = KindOf(code);
            errorText = MessageOf(code);
        }
        return false;
    }
    bool Flush() {
        if (error != WriteError::None) return false;
        if (!WriteAll(file.Get(), buffer.data(), buffer.size())) return Fail(GetLastError());
        buffer.clear();
        return true;
    }
    void RemoveTemporary() {
        if (!temporary.empty()) DeleteFileW(temporary.c_str());
        temporary.clear();
    }
    bool CommitKeepingIdentity();
};

AtomicFile::AtomicFile(std::filesystem::path target) : state_(std::make_unique<State>()) {
    state_->target = std::move(target);
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Open() {
    Discard();
    State& s = *state_;
    s.error = WriteError::None;
    s.errorText.clear();
    s.inPlace = s.keepIdentity = s.exists = false;
    if (s.target.empty()) return s.Fail(ERROR_PATH_NOT_FOUND);
    if (!s.target.has_filename()) return s.Fail(ERROR_DIRECTORY);

    // Links and junctions are followed by the calls below: the file they name is opened.
    const DWORD attributes = GetFileAttributesW(s.target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        // Device names (NUL, CON) and pipes have no attributes to read; they are opened below.
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_INVALID_NAME &&
            code != ERROR_BAD_PATHNAME && code != ERROR_PIPE_BUSY)
            return s.Fail(code);
    } else {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return s.Fail(ERROR_DIRECTORY);
        // A read-only file is the user's "do not change"; the folder would allow replacing it.
        if (attributes & FILE_ATTRIBUTE_READONLY) return s.Fail(ERROR_ACCESS_DENIED);
        s.exists = true;
    }
    if (s.exists || attributes == INVALID_FILE_ATTRIBUTES) {
        // Opening for writing asks the file's own permissions and tells a disk file from a device.
        Handle probe(CreateFileW(s.target.c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (probe && GetFileType(probe.Get()) != FILE_TYPE_DISK) {
            s.inPlace = true;
            s.file = std::move(probe);
            return true;
        }
        if (!probe && s.exists) return s.Fail(GetLastError());
        if (probe) {
            BY_HANDLE_FILE_INFORMATION info{};
            s.keepIdentity =
                GetFileInformationByHandle(probe.Get(), &info) && info.nNumberOfLinks > 1;
            // Resolve a link to the file it names, so that the link itself stays.
            std::wstring resolved(MAX_PATH, L'\0');
            DWORD length = GetFinalPathNameByHandleW(probe.Get(), resolved.data(),
                                                     DWORD(resolved.size()), FILE_NAME_NORMALIZED);
            if (length >= resolved.size()) {
                resolved.resize(length + 1);
                length = GetFinalPathNameByHandleW(probe.Get(), resolved.data(),
                                                   DWORD(resolved.size()), FILE_NAME_NORMALIZED);
            }
            if (length > 0 && length < resolved.size()) {
                resolved.resize(length);
                s.target = fs::path(resolved);
            }
        }
    }
    s.file = CreateBeside(s.target, L".tmp", s.temporary);
    if (!s.file) return s.Fail(GetLastError());
    return true;
}

bool AtomicFile::Write(std::string_view bytes) {
    State& s = *state_;
    if (!s.file || s.error != WriteError::None) return false;
    s.buffer.append(bytes);
    return s.buffer.size() < kBufferSize || s.Flush();
}

bool AtomicFile::Commit() {
    State& s = *state_;
    if (!s.file) return false;
    bool ok = s.Flush();
    if (s.inPlace) {
        s.file.Reset();
        return ok;
    }
    if (ok && !FlushFileBuffers(s.file.Get())) ok = s.Fail(GetLastError());
    if (ok && s.keepIdentity) {
        ok = s.CommitKeepingIdentity();
    } else if (ok) {
        s.file.Reset();
        const BOOL moved =
            s.exists ? ReplaceFileW(s.target.c_str(), s.temporary.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                     : MoveFileExW(s.temporary.c_str(), s.target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!moved) ok = s.Fail(GetLastError());
        if (ok) s.temporary.clear();
    }
    Discard();
    return ok;
}

bool AtomicFile::State::CommitKeepingIdentity() {
    Handle original(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!original) return Fail(GetLastError());
    fs::path backupName;
    Handle backup = CreateBeside(target, L".bak", backupName);
    if (!backup) return Fail(GetLastError());
    if (!CopyContents(original.Get(), backup.Get()) || !FlushFileBuffers(backup.Get())) {
        const DWORD code = GetLastError();
        backup.Reset();
        DeleteFileW(backupName.c_str());
        return Fail(code);
    }
    if (CopyContents(file.Get(), original.Get()) && FlushFileBuffers(original.Get())) {
        backup.Reset();
        DeleteFileW(backupName.c_str());
        return true;
    }
    const DWORD code = GetLastError();
    // The old bytes go back; a backup that could not be put back stays on disk.
    if (CopyContents(backup.Get(), original.Get()) && FlushFileBuffers(original.Get())) {
        backup.Reset();
        DeleteFileW(backupName.c_str());
    }
    return Fail(code);
}

void AtomicFile::Discard() {
    State& s = *state_;
    s.file.Reset();
    s.buffer.clear();
    s.RemoveTemporary();
}

WriteError AtomicFile::Error() const {
    return state_->error;
}

const std::string& AtomicFile::ErrorText() const {
    return state_->errorText;
}

}  // namespace quenra::platform
