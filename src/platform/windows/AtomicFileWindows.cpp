// Windows side of the atomic writer.  The new bytes go to a temporary file in the target's
// folder; ReplaceFileW puts it in the target's place keeping the target's attributes, security
// descriptor and alternate streams (the old file passing through a backup name, so that no
// failure part-way loses it), and MoveFileExW with MOVEFILE_WRITE_THROUGH names a new file.  A
// file with several names, or one ReplaceFileW cannot replace without moving anything, is
// overwritten in place after a backup copy, so every name sees the new text.  Devices (CON,
// NUL, pipes) are written where they are.  Only wide-character calls, and the side files in
// the `\\?\` form: every name the system allows reaches it unchanged, also past MAX_PATH.
#include "WideStrings.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "encoding/Unicode.h"
#include "platform/AtomicFile.h"

namespace quenra::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = 1 << 16;
constexpr std::size_t kNameMax = 255;  // characters in one name on NTFS
// ReplaceFileW tries while a virus scanner or an indexer holds one of the files.
constexpr int kReplaceAttempts = 5;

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
        case ERROR_FILENAME_EXCED_RANGE:
            return WriteError::NameTooLong;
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
        message = Utf8FromWide(std::wstring_view(text, length));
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

// The `\\?\` form of a path: absolute, and not held to MAX_PATH.  Device paths (`\\.\`) and
// paths already in that form stay as they are, as does a path the system cannot make absolute.
fs::path LongForm(const fs::path& path) {
    const std::wstring& given = path.native();
    if (given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\")) return path;
    DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(given.c_str(), DWORD(full.size()), full.data(), nullptr);
    if (size == 0 || size >= full.size()) return path;
    full.resize(size);
    if (full.starts_with(L"\\\\")) return fs::path(L"\\\\?\\UNC\\" + full.substr(2));
    return fs::path(L"\\\\?\\" + full);
}

// The attributes of the file a path names, links and junctions followed; folders included.
DWORD AttributesOf(const fs::path& path) {
    const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.Get(), &info)) return INVALID_FILE_ATTRIBUTES;
    return info.dwFileAttributes;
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
    if (keep > 0 && keep < name.size() && IsLowSurrogate(char16_t(name[keep]))) --keep;
    std::wstring side = L"~";
    side.append(name, 0, keep);
    side.push_back(L'.');
    for (int i = 0; i < 6; ++i) side.push_back(kLetters[random() % kLetters.size()]);
    side.append(suffix);
    return target.parent_path() / side;
}

// Creates a new file beside `target` (which is in the `\\?\` form) that nothing else can have
// opened.
Handle CreateBeside(const fs::path& target, std::wstring_view suffix, fs::path& made,
                    DWORD access = GENERIC_READ | GENERIC_WRITE,
                    DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = SideName(target, suffix, random);
        Handle file(CreateFileW(candidate.c_str(), access, 0, nullptr, CREATE_NEW, flags, nullptr));
        if (file) {
            made = std::move(candidate);
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return Handle();
    }
    SetLastError(ERROR_FILE_EXISTS);
    return Handle();
}

// A name beside `target` that no file has yet, for ReplaceFileW to move the old file to.
fs::path UnusedBeside(const fs::path& target, std::wstring_view suffix) {
    std::random_device seed;
    std::mt19937 random(seed());
    fs::path candidate;
    for (int attempt = 0; attempt < 100; ++attempt) {
        candidate = SideName(target, suffix, random);
        if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES &&
            GetLastError() == ERROR_FILE_NOT_FOUND)
            break;
    }
    return candidate;
}

}  // namespace

struct AtomicFile::State {
    fs::path target;
    SpecialTargets special = SpecialTargets::Refuse;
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
    // Write or Commit on a file that Open did not make ready.
    bool FailNotOpen() {
        if (error == WriteError::None) {
            error = KindOf(ERROR_INVALID_HANDLE);
            errorText = "not open for writing: Open was not called or did not succeed";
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
    bool Replace();
    bool CommitKeepingIdentity();
};

AtomicFile::AtomicFile(std::filesystem::path target, SpecialTargets special)
    : state_(std::make_unique<State>()) {
    state_->target = std::move(target);
    state_->special = special;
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
    // Past MAX_PATH only the `\\?\` form reaches the file; no device name is that long.
    if (s.target.native().size() >= MAX_PATH) s.target = LongForm(s.target);

    // GetFileAttributesW describes a link itself, not the file it names, so it only tells
    // whether the name is there.  What the file is (a folder, read-only, a disk file or a
    // device) is read through handles, which follow links and junctions to the file they name.
    if (GetFileAttributesW(s.target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        s.exists = true;
    } else {
        const DWORD code = GetLastError();
        // Device names (NUL, CON) and pipes have no attributes to read; they are opened below.
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_INVALID_NAME &&
            code != ERROR_BAD_PATHNAME && code != ERROR_PIPE_BUSY)
            return s.Fail(code);
    }
    // Opening for writing asks the file's own permissions and tells a disk file from a device.
    Handle probe(CreateFileW(s.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe && s.exists) {
        const DWORD code = GetLastError();
        // A folder cannot be opened for writing; say so rather than "access denied".
        const DWORD attributes = AttributesOf(s.target);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return s.Fail(ERROR_DIRECTORY);
        return s.Fail(code);
    }
    if (probe && GetFileType(probe.Get()) != FILE_TYPE_DISK) {
        // A pipe's or a device's handle was opened already (a named pipe's opening does not wait
        // for its server); refused, nothing is written to it.
        if (s.special == SpecialTargets::Refuse) {
            s.error = WriteError::NotRegularFile;
            s.errorText = GetFileType(probe.Get()) == FILE_TYPE_PIPE
                              ? "not a regular file (a FIFO)"
                              : "not a regular file (a character device)";
            return false;
        }
        s.inPlace = true;
        s.file = std::move(probe);
        return true;
    }
    if (probe) {
        s.exists = true;
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(probe.Get(), &info)) return s.Fail(GetLastError());
        // The attributes of the file a link names, not of the link.  A read-only file is the
        // user's "do not change"; the folder would allow replacing it.
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return s.Fail(ERROR_DIRECTORY);
        if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return s.Fail(ERROR_ACCESS_DENIED);
        s.keepIdentity = info.nNumberOfLinks > 1;
        // Resolve a link to the file it names, so that the link itself stays.
        std::wstring resolved(MAX_PATH, L'\0');
        DWORD length = GetFinalPathNameByHandleW(probe.Get(), resolved.data(),
                                                 DWORD(resolved.size()), FILE_NAME_NORMALIZED);
        if (length >= resolved.size()) {
            resolved.resize(length + 1);
            length = GetFinalPathNameByHandleW(probe.Get(), resolved.data(), DWORD(resolved.size()),
                                               FILE_NAME_NORMALIZED);
        }
        if (length > 0 && length < resolved.size()) {
            resolved.resize(length);
            s.target = fs::path(resolved);
        }
    }
    // The side files get names longer than the target's; only the `\\?\` form takes them all.
    s.target = LongForm(s.target);
    s.file = CreateBeside(s.target, L".tmp", s.temporary);
    if (!s.file) return s.Fail(GetLastError());
    return true;
}

bool AtomicFile::Write(std::string_view bytes) {
    State& s = *state_;
    if (!s.file) return s.FailNotOpen();
    if (s.error != WriteError::None) return false;
    s.buffer.append(bytes);
    return s.buffer.size() < kBufferSize || s.Flush();
}

bool AtomicFile::Commit() {
    State& s = *state_;
    if (!s.file) return s.FailNotOpen();
    bool ok = s.Flush();
    if (s.inPlace) {
        s.file.Reset();
        return ok;
    }
    if (ok && !FlushFileBuffers(s.file.Get())) ok = s.Fail(GetLastError());
    if (ok && s.keepIdentity) {
        ok = s.CommitKeepingIdentity();
    } else if (ok && s.exists) {
        ok = s.Replace();
    } else if (ok) {
        s.file.Reset();
        if (MoveFileExW(s.temporary.c_str(), s.target.c_str(), MOVEFILE_WRITE_THROUGH))
            s.temporary.clear();
        else
            ok = s.Fail(GetLastError());
    }
    Discard();
    return ok;
}

// ReplaceFileW moves the old file to a backup name and the new one into its place.  Should it
// stop between the two, the new bytes are still in the temporary file and a plain move finishes
// the work; should that fail too, both files stay and the error text names them.  Where it
// moved nothing (a file held open by another program, a file system that cannot replace), the
// new bytes are written over the target instead.
bool AtomicFile::State::Replace() {
    file.Reset();  // ReplaceFileW needs the temporary file closed
    const fs::path backup = UnusedBeside(target, L".bak");
    DWORD code = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
        if (attempt > 0) Sleep(DWORD(100 * attempt));
        if (ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(),
                         REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                         nullptr)) {
            DeleteFileW(backup.c_str());
            temporary.clear();
            return true;
        }
        code = GetLastError();
        if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED) break;
    }
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT || code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old file is at the target's name (1176) or the backup's (1177).
        if (MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DeleteFileW(backup.c_str());
            temporary.clear();
            return true;
        }
        Fail(code);
        errorText += "; the new content is kept in " + Utf8FromWide(temporary.native());
        if (GetFileAttributesW(backup.c_str()) != INVALID_FILE_ATTRIBUTES)
            errorText += ", the old file in " + Utf8FromWide(backup.native());
        temporary.clear();  // the only copy of the new bytes: Discard must leave it
        return false;
    }
    file = Handle(CreateFileW(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Fail(code);
    return CommitKeepingIdentity();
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
    // The old bytes go back.  A backup that could not be put back is then the only good copy:
    // it stays on disk and the error text names it.
    if (CopyContents(backup.Get(), original.Get()) && FlushFileBuffers(original.Get())) {
        backup.Reset();
        DeleteFileW(backupName.c_str());
        return Fail(code);
    }
    Fail(code);
    errorText += "; the file could not be restored, its old content is kept in " +
                 Utf8FromWide(backupName.native());
    return false;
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

bool CanCreateFileIn(const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    fs::path probe;
    // CREATE_NEW under a fresh random name never takes over a file already there; the system
    // removes the probe as the handle closes.
    const Handle file =
        CreateBeside(LongForm(folder / L"probe"), L".probe", probe, GENERIC_WRITE | DELETE,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    return bool(file);
}

}  // namespace quenra::platform
