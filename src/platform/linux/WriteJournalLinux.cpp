// POSIX side of the journal of writes.  Each entry is a few files named after one random id in
// the journal folder:
//   ID.temp  the note of a named temporary file (locked while the write runs);
//   ID.bak   the old bytes of a file written in place (locked while the write runs);
//   ID.note  the note of that write, made once the backup is on the disk;
//   ID.kept  a backup the next start could not put back, left for the user.
// A note is a header line, numbers one to a line, and the path last, its length given before
// it, so that a note cut short is known as such and a name may hold any byte.
#include <sys/file.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "JournalLinux.h"
#include "platform/PrivateFile.h"
#include "platform/WriteJournal.h"

namespace quenra::platform {

namespace fs = std::filesystem;
using posix::Fd;

namespace {

constexpr std::string_view kTemporaryHeader = "quenra temporary file\n";
constexpr std::string_view kInPlaceHeader = "quenra write in place\n";

std::mutex g_folderMutex;
fs::path g_folder;  // "" until set, or when it could not be made
std::atomic<bool> g_named{false};
std::atomic<testing::WriteSeam> g_seam{nullptr};

std::string RandomId() {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::string id;
    for (int i = 0; i < 12; ++i) id.push_back(kLetters[random() % kLetters.size()]);
    return id;
}

// A new file `folder`/ID`suffix`, locked; false (errno set) when none could be made.  The name is
// checked to be still this file once the lock is held: a start taking up the entries of ended
// processes may have taken it between the creation and the lock.
Fd CreateLocked(const fs::path& folder, std::string_view suffix, fs::path& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = folder / (RandomId() + std::string(suffix));
        Fd fd(::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd) {
            if (errno == EEXIST) continue;
            return Fd();
        }
        struct stat opened {};
        struct stat named {};
        if (::flock(fd.Get(), LOCK_EX) != 0 || ::fstat(fd.Get(), &opened) != 0) return Fd();
        if (::lstat(candidate.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev) {
            made = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return Fd();
}

bool WriteAndSync(int fd, const std::string& bytes) {
    return posix::WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
}

std::string WithPath(std::string note, const fs::path& path) {
    note += std::to_string(path.native().size()) + '\n';
    note += path.native();
    return note;
}

// The numbers and the path of a note; nothing when the note is not whole.
struct Note {
    std::vector<unsigned long long> numbers;
    fs::path path;
};

std::optional<Note> ParseNote(const std::string& bytes, std::string_view header, int numbers) {
    if (!bytes.starts_with(header)) return std::nullopt;
    Note note;
    std::size_t at = header.size();
    for (int i = 0; i <= numbers; ++i) {  // the last number is the path's length
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        unsigned long long value = 0;
        const auto [ptr, ec] = std::from_chars(bytes.data() + at, bytes.data() + end, value);
        if (ec != std::errc() || ptr != bytes.data() + end) return std::nullopt;
        note.numbers.push_back(value);
        at = end + 1;
    }
    const unsigned long long length = note.numbers.back();
    note.numbers.pop_back();
    if (length == 0 || bytes.size() - at != length) return std::nullopt;
    note.path = bytes.substr(at);
    return note;
}

std::string ReadAll(int fd) {
    std::string bytes;
    char chunk[4096];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || bytes.size() > (1 << 16)) break;
        bytes.append(chunk, std::size_t(n));
        offset += n;
    }
    return bytes;
}

// The file at `path` locked, when no running process holds it: its writer has ended.
Fd LockIfAbandoned(const fs::path& path) {
    Fd fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!fd || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return Fd();
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return Fd();
    // Locked: still the file of that name (the writer may have finished and removed it)?
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || named.st_ino != info.st_ino) return Fd();
    return fd;
}

std::string ReadNote(const fs::path& path) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!fd || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return ReadAll(fd.Get());
}

// A name the writer gives its temporary files: "." at the start, the fixed suffix at the end.
bool IsTemporaryName(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.size() > 1 + sizeof posix::kTemporarySuffix && name.starts_with('.') &&
           name.ends_with(posix::kTemporarySuffix);
}

// Puts the backup's bytes back into `target` when it is still the file that was written.
bool Restore(int backup, const Note& note) {
    const Fd target(
        ::open(note.path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    struct stat saved {};
    if (!target || ::fstat(target.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fstat(backup, &saved) != 0)
        return false;
    if (info.st_dev != dev_t(note.numbers[0]) || info.st_ino != ino_t(note.numbers[1]) ||
        std::uint64_t(saved.st_size) != note.numbers[2])
        return false;
    return posix::CopyContents(backup, target.Get()) && ::fsync(target.Get()) == 0;
}

std::vector<fs::path> EntriesEndingIn(const fs::path& folder, std::string_view suffix) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().ends_with(suffix)) found.push_back(it->path());
    }
    return found;
}

}  // namespace

namespace posix {

fs::path JournalFolder() {
    const std::lock_guard<std::mutex> lock(g_folderMutex);
    return g_folder;
}

bool NamedTemporaryFilesForced() {
    return g_named.load();
}

bool HasInPlaceWriteSeam() {
    return g_seam.load() != nullptr;
}

void RunInPlaceWriteSeam() {
    if (const testing::WriteSeam seam = g_seam.load()) seam();
}

bool JournalEntry::BeginTemporary(const fs::path& temporary) {
    Finish();
    const fs::path folder = JournalFolder();
    if (folder.empty()) return true;  // nowhere to keep a note
    lock_ = CreateLocked(folder, ".temp", note_);
    if (!lock_) return false;
    if (WriteAndSync(lock_.Get(), WithPath(std::string(kTemporaryHeader), temporary))) return true;
    const int code = errno;
    Finish();
    errno = code;
    return false;
}

bool JournalEntry::BeginInPlace(int target, const fs::path& targetPath) {
    Finish();
    const fs::path folder = JournalFolder();
    if (folder.empty()) {
        errno = ENOENT;
        return false;
    }
    struct stat info {};
    if (::fstat(target, &info) != 0) return false;
    lock_ = CreateLocked(folder, ".bak", backup_);
    if (!lock_) return false;
    int code = 0;
    if (!posix::CopyContents(target, lock_.Get()) || ::fsync(lock_.Get()) != 0) {
        code = errno;
    } else {
        note_ = backup_;
        note_.replace_extension(".note");
        std::string note(kInPlaceHeader);
        for (const unsigned long long number :
             {static_cast<unsigned long long>(info.st_dev),
              static_cast<unsigned long long>(info.st_ino),
              static_cast<unsigned long long>(info.st_size),
              static_cast<unsigned long long>(std::time(nullptr))})
            note += std::to_string(number) + '\n';
        const Fd fd(::open(note_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           0600));
        if (fd && WriteAndSync(fd.Get(), WithPath(note, targetPath)) &&
            posix::SyncFolder(folder.c_str()))
            return true;
        code = errno;
        if (!fd) note_.clear();
    }
    Finish();
    errno = code;
    return false;
}

void JournalEntry::Finish() {
    // The note first: a backup without a note is only removed at the next start.
    if (!note_.empty()) ::unlink(note_.c_str());
    if (!backup_.empty()) ::unlink(backup_.c_str());
    note_.clear();
    backup_.clear();
    lock_.Reset();
}

void JournalEntry::Keep() {
    note_.clear();
    backup_.clear();
    lock_.Reset();
}

}  // namespace posix

void SetWriteJournalFolder(const fs::path& folder) {
    const bool usable = !folder.empty() && PreparePrivateFolder(folder).empty();
    const std::lock_guard<std::mutex> lock(g_folderMutex);
    g_folder = usable ? folder : fs::path();
}

fs::path WriteJournalFolder() {
    return posix::JournalFolder();
}

fs::path DefaultWriteJournalFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && *state == '/') return fs::path(state) / "quenra" / "writes";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') return fs::path(home) / ".local/state/quenra/writes";
    return {};
}

std::vector<InterruptedWrite> RecoverInterruptedWrites() {
    std::vector<InterruptedWrite> found;
    const fs::path folder = posix::JournalFolder();
    if (folder.empty()) return found;
    for (const fs::path& notePath : EntriesEndingIn(folder, ".temp")) {
        const Fd lock = LockIfAbandoned(notePath);
        if (!lock) continue;
        const std::optional<Note> note = ParseNote(ReadAll(lock.Get()), kTemporaryHeader, 0);
        if (note && IsTemporaryName(note->path)) ::unlink(note->path.c_str());
        ::unlink(notePath.c_str());
    }
    for (const fs::path& backupPath : EntriesEndingIn(folder, ".bak")) {
        const Fd lock = LockIfAbandoned(backupPath);
        if (!lock) continue;
        fs::path notePath = backupPath;
        notePath.replace_extension(".note");
        const std::optional<Note> note = ParseNote(ReadNote(notePath), kInPlaceHeader, 4);
        bool removeBackup = true;
        if (note) {
            // The note is whole, so the backup is: the target's write had begun.
            InterruptedWrite write;
            write.target = note->path;
            write.restored = Restore(lock.Get(), *note);
            if (!write.restored) {
                removeBackup = false;
                write.kept = backupPath;
                write.kept.replace_extension(".kept");
                if (::rename(backupPath.c_str(), write.kept.c_str()) != 0) write.kept = backupPath;
            }
            found.push_back(std::move(write));
        }
        ::unlink(notePath.c_str());
        if (removeBackup) ::unlink(backupPath.c_str());
    }
    // Notes whose backup is gone say nothing more.
    for (const fs::path& notePath : EntriesEndingIn(folder, ".note")) {
        fs::path backupPath = notePath;
        backupPath.replace_extension(".bak");
        struct stat info {};
        if (::lstat(backupPath.c_str(), &info) != 0 && errno == ENOENT) ::unlink(notePath.c_str());
    }
    posix::SyncFolder(folder.c_str());
    return found;
}

namespace testing {

void SetInPlaceWriteSeam(WriteSeam seam) {
    g_seam.store(seam);
}

void SetNamedTemporaryFiles(bool named) {
    g_named.store(named);
}

}  // namespace testing

}  // namespace quenra::platform
