// POSIX side of the atomic writer, after the rules GLib's g_file_replace follows: the temporary
// file takes the target's owner, mode and extended attributes (access lists among them) before
// it is renamed over the target; where it cannot, where the target has other names, or where
// the folder takes no new file, the new bytes are copied over the target itself, with a backup
// in the journal to fall back on.  The temporary file has no name (O_TMPFILE) until it is
// linked in beside the target just before the rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Descriptors.h"
#include "JournalLinux.h"
#include "files/FileOpening.h"
#include "platform/AtomicFile.h"
#include "platform/Termination.h"

namespace quenra::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = 1 << 16;
// The file-name limit when the folder cannot say its own (eCryptfs, for one, allows only 143).
constexpr std::size_t kDefaultNameMax = 255;

WriteError KindOf(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            return WriteError::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return WriteError::PermissionDenied;
        case EISDIR:
            return WriteError::IsDirectory;
        case ENAMETOOLONG:
            return WriteError::NameTooLong;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return WriteError::DiskFull;
        default:
            return WriteError::Other;
    }
}

using posix::CopyContents;
using posix::NotRegularKindOf;
using posix::Fd;
using posix::WriteAll;

// A symbolic link is followed to the file it names, also when that does not exist yet (a
// dangling link then gets its file).  Links into /proc (/dev/stdout, /dev/fd/1) name an open
// file of the process, which must be written where it is: `magic` says so.
fs::path FollowLinks(fs::path path, bool& magic) {
    magic = path.string().starts_with("/proc/");
    for (int depth = 0; depth < 40 && !magic; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
        magic = path.string().starts_with("/proc/");
    }
    return path;
}

// "." + the target's name + "." + six random letters + suffix, with the name cut (at a UTF-8
// character boundary) where the whole would pass `nameMax`, the folder's file-name limit.
std::string SideName(const std::string& name, std::string_view suffix, std::size_t nameMax,
                     std::mt19937& random) {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::size_t fixed = 1 + 1 + 6 + suffix.size();
    const std::size_t room = nameMax > fixed ? nameMax - fixed : 0;
    std::size_t keep = std::min(name.size(), room);
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    std::string side = ".";
    side.append(name, 0, keep);
    side.push_back('.');
    for (int i = 0; i < 6; ++i) side.push_back(kLetters[random() % kLetters.size()]);
    side.append(suffix);
    return side;
}

// The longest file name the folder takes, as its file system says.
std::size_t NameMaxOf(const fs::path& folder) {
    const Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const long limit = fd ? ::fpathconf(fd.Get(), _PC_NAME_MAX) : -1;
    return limit > 0 ? std::size_t(limit) : kDefaultNameMax;
}

// Creates a new file beside `target` that nothing else can have opened.
Fd CreateBeside(const fs::path& target, std::string_view suffix, mode_t mode, fs::path& made) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::size_t nameMax = NameMaxOf(target.parent_path());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate =
            target.parent_path() / SideName(target.filename().string(), suffix, nameMax, random);
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            made = std::move(candidate);
            return Fd(fd);
        }
        if (errno != EEXIST) return Fd();
    }
    errno = EEXIST;
    return Fd();
}

// The names of a file's extended attributes, each ended by a zero byte; nothing when the file
// system has none.
std::optional<std::string> AttributeNames(const fs::path& file, int fd) {
    for (;;) {
        const ssize_t size =
            fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(file.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? std::optional<std::string>("") : std::nullopt;
        std::string names(std::size_t(size), '\0');
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, names.data(), names.size())
                                    : ::listxattr(file.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(std::size_t(got));
            return names;
        }
        if (errno != ERANGE) return std::nullopt;  // ERANGE: one was added meanwhile
    }
}

std::vector<std::string> Split(const std::string& names) {
    std::vector<std::string> list;
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find('\0', start);
        list.push_back(names.substr(start, end - start));
        start = end == std::string::npos ? names.size() : end + 1;
    }
    return list;
}

// Gives `to` exactly the extended attributes of `from` that the process can see (the access
// lists are two of them): those `to` got on creation and `from` lacks, such as a folder's
// default access list, go again.  False when one could not be read, set or removed.
bool CopyAttributes(const fs::path& from, int to) {
    const std::optional<std::string> wanted = AttributeNames(from, -1);
    const std::optional<std::string> present = AttributeNames({}, to);
    if (!wanted || !present) return false;
    const std::vector<std::string> names = Split(*wanted);
    for (const std::string& name : Split(*present)) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            ::fremovexattr(to, name.c_str()) != 0)
            return false;
    }
    std::vector<char> value;
    for (const std::string& name : names) {
        const ssize_t length = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (length < 0) return false;
        value.resize(std::size_t(length) + 1);
        const ssize_t got = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name.c_str(), value.data(), std::size_t(got), 0) != 0)
            return false;
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    return posix::SyncFolder(folder.c_str());
}

// File systems without nameless files answer O_TMPFILE with one of these.
bool NoNamelessFiles(int code) {
    return code == EOPNOTSUPP || code == EISDIR || code == EINVAL;
}

}  // namespace

struct AtomicFile::State {
    fs::path target;    // as given
    fs::path resolved;  // the file that gets the bytes, links followed
    SpecialTargets special = SpecialTargets::Refuse;
    fs::path temporary;  // the temporary file's name; "" while it has none
    int heldName = -1;   // `temporary` held for removal on a signal
    posix::JournalEntry temporaryNote;
    Fd fd;                      // the temporary file, or the target itself when written in place
    bool inPlace = false;       // a device, a pipe, or a file of the process (/dev/stdout)
    bool keepIdentity = false;  // copy over the target instead of renaming
    std::string buffer;
    WriteError error = WriteError::None;
    std::string errorText;

    bool Fail(int code) {
        if (error == WriteError::None) {
            error = KindOf(code);
            errorText = std::strerror(code);
        }
        return false;
    }
    bool FailNotRegular(mode_t mode) {
        if (error == WriteError::None) {
            error = WriteError::NotRegularFile;
            errorText = NotRegularFileReason(NotRegularKindOf(mode));
        }
        return false;
    }
    // Write or Commit on a file that Open did not make ready.
    bool FailNotOpen() {
        if (error == WriteError::None) {
            error = KindOf(EBADF);
            errorText = "not open for writing: Open was not called or did not succeed";
        }
        return false;
    }
    bool Flush() {
        if (error != WriteError::None) return false;
        if (!WriteAll(fd.Get(), buffer.data(), buffer.size())) return Fail(errno);
        buffer.clear();
        return true;
    }
    void Name(fs::path name) {
        temporary = std::move(name);
        heldName = HoldTemporaryName(temporary);
    }
    void RemoveTemporary() {
        if (!temporary.empty()) ::unlink(temporary.c_str());
        ForgetTemporary();
    }
    // The temporary file is the target now, or gone.
    void ForgetTemporary() {
        ReleaseTemporaryName(heldName);
        heldName = -1;
        temporary.clear();
        temporaryNote.Finish();
    }
    bool OpenInPlace(const struct stat& original);
    bool CreateTemporary(const fs::path& beside, mode_t mode);
    bool NameAndRename();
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

// Devices, pipes and the process's own files (/dev/stdout) are written where they are.  Asked
// to refuse what is no regular file, the open does not wait (O_NONBLOCK: a FIFO without a reader
// fails at once), and what was opened is looked at before a byte is written.
bool AtomicFile::State::OpenInPlace(const struct stat& original) {
    inPlace = true;
    if (special == SpecialTargets::WriteInPlace) {
        // Opening a FIFO waits for its reader, as a shell's redirection does.
        fd.Reset(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
        return fd ? true : Fail(errno);
    }
    if (!S_ISREG(original.st_mode)) return FailNotRegular(original.st_mode);
    fd.Reset(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (!fd) return errno == ENXIO ? FailNotRegular(S_IFIFO) : Fail(errno);
    if (::fstat(fd.Get(), &opened) != 0) return Fail(errno);
    if (!S_ISREG(opened.st_mode)) {
        fd.Reset();
        return FailNotRegular(opened.st_mode);
    }
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::ftruncate(fd.Get(), 0) != 0) {
        const int code = errno;
        fd.Reset();
        return Fail(code);
    }
    return true;
}

// A temporary file for the bytes of `beside`, in its folder: nameless where the file system
// allows, else named after the fixed pattern, noted in the journal and held for removal on a
// signal.  errno tells why it could not be made.
bool AtomicFile::State::CreateTemporary(const fs::path& beside, mode_t mode) {
    const fs::path folder = beside.parent_path();
    if (!posix::NamedTemporaryFilesForced()) {
        fd.Reset(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC,
                        mode));
        if (fd) return true;
        if (!NoNamelessFiles(errno)) return false;
    }
    fs::path made;
    fd = CreateBeside(beside, posix::kTemporarySuffix, mode, made);
    if (!fd) return false;
    Name(std::move(made));
    // Without a note a crash could leave the file behind; a write without one is refused.
    if (temporaryNote.BeginTemporary(temporary)) return true;
    const int code = errno;
    fd.Reset();
    RemoveTemporary();
    errno = code;
    return false;
}

bool AtomicFile::Open() {
    Discard();
    State& s = *state_;
    s.error = WriteError::None;
    s.errorText.clear();
    s.inPlace = s.keepIdentity = false;
    if (s.target.empty() || !s.target.has_filename())
        return s.Fail(s.target.empty() ? ENOENT : EISDIR);

    bool magic = false;
    s.resolved = FollowLinks(s.target, magic);
    struct stat original {};
    const bool exists = ::stat(s.target.c_str(), &original) == 0;
    if (!exists && errno != ENOENT) return s.Fail(errno);
    if (exists && S_ISDIR(original.st_mode)) return s.Fail(EISDIR);
    if (magic || (exists && !S_ISREG(original.st_mode))) return s.OpenInPlace(original);
    // The rename needs only the folder's permission; the file's own must be asked for (and asked
    // without opening it).
    if (exists && ::faccessat(AT_FDCWD, s.resolved.c_str(), W_OK, AT_EACCESS) != 0)
        return s.Fail(errno);

    // A new file is made as any new file is (0666 less the umask, the folder's default access
    // list); a replacement starts private, as its target may be, until it has the target's mode.
    if (!s.CreateTemporary(s.resolved, exists ? 0600 : 0666)) {
        const int code = errno;
        const fs::path journal = posix::JournalFolder();
        // A writable file in a folder that takes no new file is written in place; its new bytes
        // wait in the journal folder meanwhile.
        if (!exists || (code != EACCES && code != EPERM) || journal.empty() ||
            !s.CreateTemporary(journal / s.resolved.filename(), 0600))
            return s.Fail(code);
        s.keepIdentity = true;
        return true;
    }
    if (!exists) return true;

    struct stat made {};
    s.keepIdentity = original.st_nlink > 1 || ::fstat(s.fd.Get(), &made) != 0;
    // Owner first: changing it clears the set-user-ID bits that the mode then puts back; the mode
    // before the access list, which would otherwise be widened to the mode's group bits.
    if (!s.keepIdentity && (made.st_uid != original.st_uid || made.st_gid != original.st_gid))
        s.keepIdentity = ::fchown(s.fd.Get(), original.st_uid, original.st_gid) != 0;
    if (!s.keepIdentity) s.keepIdentity = ::fchmod(s.fd.Get(), original.st_mode & 07777) != 0;
    if (!s.keepIdentity) s.keepIdentity = !CopyAttributes(s.resolved, s.fd.Get());
    return true;
}

bool AtomicFile::Write(std::string_view bytes) {
    State& s = *state_;
    if (!s.fd) return s.FailNotOpen();
    if (s.error != WriteError::None) return false;
    s.buffer.append(bytes);
    return s.buffer.size() < kBufferSize || s.Flush();
}

// A nameless temporary file gets a name beside the target (held for removal on a signal while
// it has one), then takes the target's place.
bool AtomicFile::State::NameAndRename() {
    if (temporary.empty()) {
        std::random_device seed;
        std::mt19937 random(seed());
        const std::size_t nameMax = NameMaxOf(resolved.parent_path());
        const std::string source = posix::ProcPathOf(fd.Get());
        for (int attempt = 0; temporary.empty(); ++attempt) {
            fs::path candidate =
                resolved.parent_path() /
                SideName(resolved.filename().string(), posix::kTemporarySuffix, nameMax, random);
            Name(candidate);
            if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(),
                         AT_SYMLINK_FOLLOW) == 0)
                break;
            const int code = errno;
            ForgetTemporary();
            if (code != EEXIST || attempt == 100) return Fail(code);
        }
    }
    if (!fd.Close()) return Fail(errno);
    if (::rename(temporary.c_str(), resolved.c_str()) != 0) return Fail(errno);
    ForgetTemporary();
    return true;
}

bool AtomicFile::Commit() {
    State& s = *state_;
    if (!s.fd) return s.FailNotOpen();
    bool ok = s.Flush();
    if (s.inPlace) {
        // fsync is meaningless for a terminal or a pipe, and refused by some devices.
        if (!s.fd.Close() && ok) ok = s.Fail(errno);
        return ok;
    }
    if (ok && ::fsync(s.fd.Get()) != 0) ok = s.Fail(errno);
    if (ok && !s.keepIdentity) {
        ok = s.NameAndRename();
    } else if (ok) {
        ok = s.CommitKeepingIdentity();
    }
    Discard();
    // Best effort: the bytes are on disk already, and a folder that cannot be synced (some
    // network and FUSE file systems refuse) does not make the save a failure.
    if (ok) SyncFolder(s.resolved.parent_path());
    return ok;
}

// The backup holds the old bytes until the new ones are safely in the target; should the copy
// fail, the old bytes go back from it.  A backup that could not be put back is then the only
// good copy: it stays on disk (with its note, for the next start) and the error text names it.
// The target is opened without waiting and must still be a regular file.
bool AtomicFile::State::CommitKeepingIdentity() {
    const Fd target(::open(resolved.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!target) return errno == ENXIO ? FailNotRegular(S_IFIFO) : Fail(errno);
    struct stat opened {};
    if (::fstat(target.Get(), &opened) != 0) return Fail(errno);
    if (!S_ISREG(opened.st_mode)) return FailNotRegular(opened.st_mode);
    posix::JournalEntry journal;
    fs::path besideName;
    Fd beside;
    int backup = -1;
    if (!posix::JournalFolder().empty()) {
        if (!journal.BeginInPlace(target.Get(), resolved)) return Fail(errno);
        backup = journal.Backup();
    } else {
        beside = CreateBeside(resolved, ".bak", 0600, besideName);
        if (!beside) return Fail(errno);
        backup = beside.Get();
        if (!CopyContents(target.Get(), backup) || ::fsync(backup) != 0) {
            const int code = errno;
            ::unlink(besideName.c_str());
            return Fail(code);
        }
    }
    if (posix::HasInPlaceWriteSeam()) {
        // Half of the new bytes, then the seam: what a crash in the middle of the copy leaves.
        struct stat staged {};
        std::string half(std::size_t(::fstat(fd.Get(), &staged) == 0 ? staged.st_size / 2 : 0),
                         '\0');
        if (::pread(fd.Get(), half.data(), half.size(), 0) == ssize_t(half.size()))
            (void)!::pwrite(target.Get(), half.data(), half.size(), 0);
        ::fsync(target.Get());
        posix::RunInPlaceWriteSeam();
    }
    if (CopyContents(fd.Get(), target.Get()) && ::fsync(target.Get()) == 0) {
        if (!besideName.empty()) ::unlink(besideName.c_str());
        return true;
    }
    const int code = errno;
    if (CopyContents(backup, target.Get()) && ::fsync(target.Get()) == 0) {
        if (!besideName.empty()) ::unlink(besideName.c_str());
        return Fail(code);
    }
    Fail(code);
    const fs::path kept = besideName.empty() ? journal.BackupPath() : besideName;
    journal.Keep();
    errorText += "; the file could not be restored, its old content is kept in " + kept.string();
    return false;
}

void AtomicFile::Discard() {
    State& s = *state_;
    s.fd.Reset();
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
    // Made with O_EXCL under a fresh random name: a file already there is never taken over.
    Fd fd = CreateBeside(folder / "probe", ".probe", 0600, probe);
    if (!fd) return false;
    fd.Reset();
    ::unlink(probe.c_str());
    return true;
}

}  // namespace quenra::platform
