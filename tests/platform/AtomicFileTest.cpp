// The one file writer against what a file can be on a POSIX system: new, replaced, reached
// through a link, with other names, with attributes, a device, a pipe, or not the user's to
// write.  The checks that need another user run in a child process that becomes user 65534
// when the tests run as root (as CI runs them), and in the test process itself otherwise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "FileTestSupport.h"
#include "SpecialFiles.h"
#include "TimeLimit.h"
#include "editing/TextModel.h"
#include "files/Saving.h"
#include "platform/AtomicFile.h"

namespace quenra::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;
using namespace std::string_literals;

constexpr uid_t kNobody = 65534;

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat StatOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st;
}

bool Save(const fs::path& target, std::string_view bytes, WriteError* error = nullptr) {
    return WriteFileAtomically(target, bytes, error);
}

// As the converter writes: devices and FIFOs where they are.
bool SaveInPlace(const fs::path& target, std::string_view bytes, WriteError* error = nullptr) {
    AtomicFile file(target, SpecialTargets::WriteInPlace);
    const bool written = file.Open() && file.Write(bytes) && file.Commit();
    if (error) *error = file.Error();
    return written;
}

// `check` as an ordinary user: in a child that gives up root, or here when not root.  Its
// result is what the child exits with; 99 when the child could not become that user.
int AsOrdinaryUser(const std::function<int()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(99);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(AtomicFileTest, CommitCreatesTheFile) {
    ScratchDir dir;
    AtomicFile writer(dir / "out.txt");
    ASSERT_TRUE(writer.Open());
    EXPECT_TRUE(writer.Write("ab"));
    EXPECT_TRUE(writer.Write("c"));
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "abc");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(AtomicFileTest, CommitReplacesAndKeepsPermissions) {
    ScratchDir dir;
    WriteBytes(dir / "out.txt", "old");
    fs::permissions(dir / "out.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AtomicFile writer(dir / "out.txt");
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write("new"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "new");
    EXPECT_EQ(fs::status(dir / "out.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(AtomicFileTest, WithoutCommitTheOriginalStays) {
    ScratchDir dir;
    WriteBytes(dir / "out.txt", "original");
    {
        AtomicFile writer(dir / "out.txt");
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
    }
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "original");
    AtomicFile declined(dir / "out.txt");
    ASSERT_TRUE(declined.Open());
    ASSERT_TRUE(declined.Write("declined"));
    declined.Discard();
    EXPECT_FALSE(declined.Commit());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "original");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(AtomicFileTest, CannotOpenWhereNoFileCanBeAndSaysWhy) {
    ScratchDir dir;
    fs::create_directory(dir / "folder");
    WriteBytes(dir / "plain", "x");
    struct Case {
        fs::path target;
        WriteError error;
    };
    const Case cases[] = {
        {dir / "no" / "such" / "out.txt", WriteError::NotFound},
        {dir / "plain" / "out.txt", WriteError::NotFound},
        {dir / "folder", WriteError::IsDirectory},
        {dir / "folder" / "", WriteError::IsDirectory},
        {dir / std::string(256, 'n'), WriteError::NameTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        AtomicFile writer(c.target);
        EXPECT_FALSE(writer.Open());
        EXPECT_EQ(writer.Error(), c.error);
        EXPECT_NE(writer.ErrorText(), "");
        EXPECT_FALSE(writer.Write("x"));
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(writer.Error(), c.error);  // the first failure is the one reported
    }
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder", "plain"}));
}

// A writer that was never opened, or was already committed, has nothing to put in place: that
// is a failure with a reason, not a silent false.
TEST(AtomicFileTest, CommitWithoutAnOpenFileFailsWithAReason) {
    ScratchDir dir;
    {
        AtomicFile never(dir / "never.txt");
        EXPECT_FALSE(never.Commit());
        EXPECT_EQ(never.Error(), WriteError::Other);
        EXPECT_NE(never.ErrorText(), "");
    }
    AtomicFile twice(dir / "twice.txt");
    ASSERT_TRUE(twice.Open());
    ASSERT_TRUE(twice.Write("once"));
    ASSERT_TRUE(twice.Commit());
    EXPECT_EQ(twice.Error(), WriteError::None);
    EXPECT_FALSE(twice.Commit());
    EXPECT_EQ(twice.Error(), WriteError::Other);
    EXPECT_EQ(ReadBytes(dir / "twice.txt"), "once");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"twice.txt"});
}

TEST(AtomicFileTest, WritingThroughALinkReplacesItsTarget) {
    ScratchDir dir;
    WriteBytes(dir / "real.txt", "old");
    fs::create_symlink("real.txt", dir / "link.txt");
    fs::create_symlink("link.txt", dir / "link-to-link.txt");
    fs::create_symlink("new.txt", dir / "dangling.txt");
    ASSERT_TRUE(Save(dir / "link-to-link.txt", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-link.txt"));
    EXPECT_EQ(ReadBytes(dir / "real.txt"), "new");
    // A link to a file not yet there gets its file.
    ASSERT_TRUE(Save(dir / "dangling.txt", "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(ReadBytes(dir / "new.txt"), "made");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"dangling.txt", "link-to-link.txt",
                                                           "link.txt", "new.txt", "real.txt"}));
}

// A save whose writing fails part-way is not committed: the file on disk is the old one.
TEST(AtomicFileTest, SaveFailingPartWayLeavesTheOriginal) {
    class FailAfter final : public ByteSink {
      public:
        FailAfter(ByteSink& inner, std::size_t budget) : inner_(inner), budget_(budget) {}
        bool Write(std::string_view bytes) override {
            if (bytes.size() > budget_) {
                inner_.Write(bytes.substr(0, budget_));  // a short write, as a full disk gives
                budget_ = 0;
                return false;
            }
            budget_ -= bytes.size();
            return inner_.Write(bytes);
        }

      private:
        ByteSink& inner_;
        std::size_t budget_;
    };
    ScratchDir dir;
    const std::string original = "original\r\nbytes\r\n";
    WriteBytes(dir / "doc.txt", original);
    TextModel model;
    model.SetText(std::u16string(100000, u'\u0E01'));
    {
        AtomicFile writer(dir / "doc.txt");
        ASSERT_TRUE(writer.Open());
        FailAfter failing(writer, 70000);
        ASSERT_EQ(SaveText(model, UTF8, failing), WriteOutcome::WriteFailed);
    }
    EXPECT_EQ(ReadBytes(dir / "doc.txt"), original);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"doc.txt"});
}

// Devices are written where they are, when asked: replacing /dev/null with a file (as root
// could) would break every program of the machine.
TEST(AtomicFileTest, DevicesAreWrittenInPlaceNeverReplaced) {
    struct Case {
        const char* device;
        bool written;
        WriteError error;
    };
    const Case cases[] = {
        {"/dev/null", true, WriteError::None},
        {"/dev/full", false, WriteError::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const struct stat before = StatOf(c.device);
        WriteError error = WriteError::Other;
        EXPECT_EQ(SaveInPlace(c.device, std::string(100000, 'x'), &error), c.written);
        EXPECT_EQ(error, c.error);
        const struct stat after = StatOf(c.device);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
}

TEST(AtomicFileTest, AFifoIsWrittenToItsReader) {
    ScratchDir dir;
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadBytes(fifo); });
    const bool written = SaveInPlace(fifo, "through the pipe");
    reader.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"pipe"});
}

// Unless asked to write them in place, the writer refuses what is no regular file before
// anything can wait on it, a FIFO without a reader first of all, and writes nothing.
TEST(AtomicFileTest, FifosDevicesAndSocketsAreRefusedWithoutWaiting) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
    ASSERT_TRUE(test::MakeSocket(dir / "socket"));
    struct Case {
        fs::path target;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "fifo", "not a regular file (a FIFO)"},
        {dir / "link-to-fifo", "not a regular file (a FIFO)"},
        {dir / "socket", "not a regular file (a socket)"},
        {"/dev/null", "not a regular file (a character device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        const test::TimeLimit limit("saving onto " + c.target.string());
        AtomicFile file(c.target);
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.Error(), WriteError::NotRegularFile);
        EXPECT_EQ(file.ErrorText(), c.reason);
    }
    EXPECT_TRUE(S_ISFIFO(StatOf(dir / "fifo").st_mode));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fifo", "link-to-fifo", "socket"}));
}

// A file that turns into a FIFO between Open and Commit: the write in place (the file has other
// names) opens it without waiting and refuses it; the rename simply puts the file in its place.
TEST(AtomicFileTest, AFileThatBecameAFifoIsNeverWaitedOn) {
    ScratchDir dir;
    for (const bool otherNames : {true, false}) {
        SCOPED_TRACE(otherNames ? "in place" : "renamed");
        WriteBytes(dir / "a.txt", "old");
        if (otherNames) fs::create_hard_link(dir / "a.txt", dir / "b.txt");
        AtomicFile writer(dir / "a.txt");
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("new"));
        fs::remove(dir / "a.txt");
        ASSERT_EQ(::mkfifo((dir / "a.txt").c_str(), 0600), 0);
        const test::TimeLimit limit("committing onto a FIFO");
        EXPECT_EQ(writer.Commit(), !otherNames);
        if (otherNames) {
            EXPECT_EQ(writer.Error(), WriteError::NotRegularFile);
            EXPECT_TRUE(S_ISFIFO(StatOf(dir / "a.txt").st_mode));
        } else {
            EXPECT_EQ(ReadBytes(dir / "a.txt"), "new");
        }
        fs::remove(dir / "a.txt");
        fs::remove(dir / "b.txt");
        EXPECT_TRUE(fs::is_empty(dir.Path()));
    }
}

// Other names of the file see the new text: the file is overwritten, not replaced.
TEST(AtomicFileTest, AFileWithOtherNamesKeepsItsIdentity) {
    ScratchDir dir;
    WriteBytes(dir / "a.txt", "the old text, longer than the new");
    fs::create_hard_link(dir / "a.txt", dir / "b.txt");
    const ino_t inode = StatOf(dir / "a.txt").st_ino;
    ASSERT_TRUE(Save(dir / "a.txt", "new text"));
    EXPECT_EQ(StatOf(dir / "a.txt").st_ino, inode);
    EXPECT_EQ(StatOf(dir / "a.txt").st_nlink, 2u);
    EXPECT_EQ(ReadBytes(dir / "b.txt"), "new text");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A copy over the target that fails part-way puts the old bytes back from the backup, which then
// goes.  A file-size limit, set once the new bytes are in the temporary file, makes the copy
// fail; a child process keeps the limit away from the tests.
TEST(AtomicFileTest, AFailedInPlaceWriteRestoresTheOldBytes) {
    ScratchDir dir;
    const std::string old = "the old text";
    WriteBytes(dir / "a.txt", old);
    fs::create_hard_link(dir / "a.txt", dir / "b.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        AtomicFile writer(dir / "a.txt");
        // More than the writer buffers, so the bytes are in the temporary file after Write.
        if (!writer.Open() || !writer.Write(std::string(200000, 'x'))) ::_exit(1);
        const rlimit limit{1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        if (writer.Commit()) ::_exit(3);
        if (writer.Error() != WriteError::DiskFull) ::_exit(4);
        ::_exit(writer.ErrorText().find(".bak") == std::string::npos ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(dir / "a.txt"), old);
    EXPECT_EQ(ReadBytes(dir / "b.txt"), old);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(AtomicFileTest, NamesUpToTheFileNameLimit) {
    ScratchDir dir;
    for (const std::size_t length : {240u, 241u, 254u, 255u}) {
        SCOPED_TRACE(length);
        // Thai letters are three bytes in UTF-8: a cut inside one would leave a broken name.
        std::string name(length % 3, 'n');
        while (name.size() < length) name += "\xE0\xB8\x81";
        ASSERT_TRUE(Save(dir / name, "first"));
        ASSERT_TRUE(Save(dir / name, "second"));
        EXPECT_EQ(ReadBytes(dir / name), "second");
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{name});
        fs::remove(dir / name);
    }
}

TEST(AtomicFileTest, ModeOwnerAndGroupAreKept) {
    ScratchDir dir;
    const fs::path file = dir / "file.txt";
    WriteBytes(file, "old");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
    for (const mode_t mode : {0444, 0640, 0604}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const struct stat before = StatOf(file);
        // An ordinary user may not write a 0444 file; root may, and the file stays read-only.
        if (::geteuid() != 0 && !(mode & S_IWUSR)) continue;
        ASSERT_TRUE(Save(file, "new"));
        EXPECT_EQ(ReadBytes(file), "new");
        const struct stat after = StatOf(file);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"file.txt"});
}

// The folder would let anyone replace the file; the file's own permissions must still decide.
TEST(AtomicFileTest, AFileTheUserMayNotWriteIsRefused) {
    ScratchDir dir;
    fs::create_directory(dir / "open");
    fs::permissions(dir / "open", fs::perms::all);
    const fs::path mine = dir / "open" / "read-only.txt";
    const fs::path theirs = dir / "open" / "theirs.txt";
    WriteBytes(mine, "mine");
    WriteBytes(theirs, "theirs");
    ASSERT_EQ(::chmod(mine.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(mine.c_str(), kNobody, kNobody), 0);
    } else if (StatOf(theirs).st_uid == ::geteuid()) {
        // Not root: no file of another user can be made here; only the read-only file is tried.
        fs::remove(theirs);
    }
    const int result = AsOrdinaryUser([&] {
        int failures = 0;
        for (const fs::path& file : {mine, theirs}) {
            if (!fs::exists(file)) continue;
            AtomicFile writer(file);
            if (writer.Open() || writer.Error() != WriteError::PermissionDenied) ++failures;
        }
        return failures;
    });
    ASSERT_NE(result, 99) << "could not become user " << kNobody;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(mine), "mine");
    EXPECT_EQ(StatOf(mine).st_mode & 07777, 0444u);
    if (fs::exists(theirs)) {
        EXPECT_EQ(ReadBytes(theirs), "theirs");
        EXPECT_EQ(StatOf(theirs).st_uid, 0u);
    }
}

// A user who may write a file but cannot give a new file its group (not a member) overwrites
// the file in place: it keeps its group and identity.
TEST(AtomicFileTest, AnOwnerTheTemporaryFileCannotTakeIsKeptByWritingInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file a group of another user";
    ScratchDir dir;
    fs::create_directory(dir / "open");
    fs::permissions(dir / "open", fs::perms::all);
    const fs::path file = dir / "open" / "shared.txt";
    WriteBytes(file, "the old text");
    ASSERT_EQ(::chown(file.c_str(), kNobody, 0), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    const struct stat before = StatOf(file);
    const int result = AsOrdinaryUser([&] { return Save(file, "new") ? 0 : 1; });
    ASSERT_NE(result, 99) << "could not become user " << kNobody;
    EXPECT_EQ(result, 0);
    const struct stat after = StatOf(file);
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_gid, 0u);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Names(dir / "open"), std::vector<std::string>{"shared.txt"});
}

TEST(AtomicFileTest, AReadOnlyFolderIsReportedAsPermissionDenied) {
    ScratchDir dir;
    fs::create_directory(dir / "locked");
    WriteBytes(dir / "locked" / "file.txt", "original");
    ASSERT_EQ(::chmod((dir / "locked" / "file.txt").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);
    const int result = AsOrdinaryUser([&] {
        AtomicFile writer(dir / "locked" / "file.txt");
        return writer.Open() || writer.Error() != WriteError::PermissionDenied ? 1 : 0;
    });
    ::chmod((dir / "locked").c_str(), 0755);
    ASSERT_NE(result, 99) << "could not become user " << kNobody;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(dir / "locked" / "file.txt"), "original");
}

// Extended attributes travel with the file; where the file system has none, there is nothing
// to check.
TEST(AtomicFileTest, ExtendedAttributesAreKept) {
    ScratchDir dir;
    const fs::path file = dir / "file.txt";
    WriteBytes(file, "old");
    const std::string value = "a value\0with a zero"s;
    if (::setxattr(file.c_str(), "user.quenra.test", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    ASSERT_TRUE(Save(file, "new"));
    std::string read(64, '\0');
    const ssize_t n = ::getxattr(file.c_str(), "user.quenra.test", read.data(), read.size());
    ASSERT_GE(n, 0) << std::strerror(errno);
    read.resize(std::size_t(n));
    EXPECT_EQ(read, value);
    EXPECT_EQ(ReadBytes(file), "new");
}

// An access list as its extended attribute holds it: version 2, then (tag, permissions, id)
// entries, little-endian.
struct AclEntry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
};
std::string AclAttribute(std::initializer_list<AclEntry> entries) {
    std::string acl("\x02\0\0\0", 4);
    for (const AclEntry& e : entries) {
        for (int i = 0; i < 2; ++i) acl.push_back(char(e.tag >> (8 * i)));
        for (int i = 0; i < 2; ++i) acl.push_back(char(e.permissions >> (8 * i)));
        for (int i = 0; i < 4; ++i) acl.push_back(char(e.id >> (8 * i)));
    }
    return acl;
}
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

std::optional<std::string> Attribute(const fs::path& file, const char* name) {
    std::string value(256, '\0');
    const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
    if (n < 0) return std::nullopt;
    value.resize(std::size_t(n));
    return value;
}

// Its mask (read only) is narrower than the named user's entry (read-write); the mode shows the
// mask in its group bits, and a save must widen neither.
TEST(AtomicFileTest, AnAccessListIsKeptWithItsMask) {
    ScratchDir dir;
    const fs::path file = dir / "file.txt";
    WriteBytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // clang-format off
    const std::string acl = AclAttribute({
        {0x01, 6, kNoId},    // owner: rw
        {0x02, 6, kNobody},  // user 65534: rw, but the mask keeps it to r
        {0x04, 4, kNoId},    // group: r
        {0x10, 4, kNoId},    // mask: r
        {0x20, 0, kNoId},    // others: none
    });
    // clang-format on
    if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    const struct stat before = StatOf(file);
    ASSERT_TRUE(Save(file, "new"));
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(StatOf(file).st_mode, before.st_mode);
    EXPECT_EQ(ReadBytes(file), "new");
}

// A folder's default access list is for new files: a file that had none gets none by a save,
// while a file made by the save gets it as any new file would.
TEST(AtomicFileTest, AFoldersDefaultAccessListIsForNewFilesOnly) {
    ScratchDir dir;
    const fs::path file = dir / "file.txt";
    WriteBytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // clang-format off
    const std::string acl = AclAttribute({
        {0x01, 6, kNoId},    // owner: rw
        {0x02, 4, kNobody},  // user 65534: r
        {0x04, 0, kNoId},    // group: none
        {0x10, 4, kNoId},    // mask: r
        {0x20, 0, kNoId},    // others: none
    });
    // clang-format on
    if (::setxattr(dir.Path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    ASSERT_TRUE(Save(file, "new"));
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0600u);
    ASSERT_TRUE(Save(dir / "made.txt", "made"));
    EXPECT_NE(Attribute(dir / "made.txt", "system.posix_acl_access"), std::nullopt);
}

}  // namespace
}  // namespace quenra::platform
