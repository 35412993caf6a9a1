// The recovery records' files: private whatever the umask or an earlier file's mode, appended to
// across an atomic rename, and their folder made private with the folders on the way.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FileTestSupport.h"
#include "platform/PrivateFile.h"

namespace quenra::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(PrivateFileTest, FilesAndFoldersAreTheOwnersOnlyWhateverTheUmask) {
    ScratchDir dir;
    const mode_t old = ::umask(0);
    const fs::path folder = dir.Path() / "a" / "b" / "records";
    EXPECT_TRUE(MakePrivateFolder(folder));
    EXPECT_TRUE(MakePrivateFolder(folder)) << "already there";
    EXPECT_EQ(ModeOf(folder), 0700u);
    // A file left with a wider mode is not reused: the new one is private and empty.
    const fs::path record = folder / "r.qrec";
    WriteBytes(record, "old bytes");
    ::chmod(record.c_str(), 0666);
    PrivateAppendFile file;
    ASSERT_TRUE(file.Create(record));
    ::umask(old);
    EXPECT_EQ(ModeOf(record), 0600u);
    EXPECT_TRUE(file.Append("new"));
    EXPECT_TRUE(file.Sync());
    EXPECT_EQ(ReadBytes(record), "new");
}

TEST(PrivateFileTest, AnOpenFileKeepsAppendingAfterItIsRenamedOverTheRecord) {
    ScratchDir dir;
    const fs::path record = dir.Path() / "r.qrec";
    const fs::path next = dir.Path() / "r.qrec.new";
    WriteBytes(record, "previous record");
    PrivateAppendFile file;
    ASSERT_TRUE(file.Create(next));
    ASSERT_TRUE(file.Append("base "));
    ASSERT_TRUE(ReplaceByRename(next, record));
    EXPECT_FALSE(fs::exists(next));
    ASSERT_TRUE(file.Append("edit"));
    EXPECT_EQ(ReadBytes(record), "base edit");
    file.Close();
    EXPECT_FALSE(file.Append("x"));
    EXPECT_FALSE(ReplaceByRename(dir.Path() / "missing", record));
    EXPECT_EQ(ReadBytes(record), "base edit");
}

TEST(PrivateFileTest, AFileThatCannotBeMadeIsReported) {
    ScratchDir dir;
    PrivateAppendFile file;
    EXPECT_FALSE(file.Create(dir.Path() / "no-such-folder" / "r.qrec"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Append("x"));
    EXPECT_FALSE(file.Sync());
}

// A folder of the user's that others may enter is narrowed; a record is read only when it is a
// plain private file within its bound.
TEST(PrivateFileTest, FoldersAreNarrowedAndRecordsReadOnlyWhenPrivateAndBounded) {
    ScratchDir dir;
    const fs::path folder = dir.Path() / "records";
    ASSERT_TRUE(MakePrivateFolder(folder));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(PreparePrivateFolder(folder), "");
    EXPECT_EQ(ModeOf(folder), 0700u);
    const fs::path record = folder / "r.qrec";
    PrivateAppendFile file;
    ASSERT_TRUE(file.Create(record));
    ASSERT_TRUE(file.Append("0123456789"));
    file.Close();
    std::string bytes;
    EXPECT_EQ(ReadPrivateFile(record, 10, bytes), "");
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(ReadPrivateFile(record, 9, bytes).rfind("is larger (10 bytes)", 0), 0u);
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(ReadPrivateFile(folder / "missing", 10, bytes), "");
}

}  // namespace
}  // namespace quenra::platform
