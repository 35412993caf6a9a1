// The stamp a file's changes are told by: a rewrite in place keeps the identity and shows in the
// size or the time; a file renamed into the name's place is another file even with the same size
// and time; nothing at the name gives no stamp.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "ByteFiles.h"
#include "FileTestSupport.h"
#include "platform/FileStamp.h"

namespace quenra::platform {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;
using test::WriteBytes;

TEST(FileStampTest, TellsRewritesReplacementsAndRemovals) {
    const ScratchDir dir;
    const fs::path file = dir.Path() / "notes.txt";
    WriteBytes(file, "abc");
    const std::optional<FileStamp> first = StampOfFile(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 3);
    EXPECT_EQ(StampOfFile(file), first) << "unchanged, the same stamp";

    WriteBytes(file, "abcd");
    const std::optional<FileStamp> rewritten = StampOfFile(file);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->size, 4);
    EXPECT_EQ(rewritten->device, first->device);
    EXPECT_EQ(rewritten->file, first->file) << "written in place, the same file";

    // Same size and modification time: only the identity tells the new file from the old.  Both
    // get one time in whole seconds, which every file system keeps exactly.
    const auto when = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(file)) -
                      std::chrono::seconds(10);
    fs::last_write_time(file, when);
    const std::optional<FileStamp> before = StampOfFile(file);
    ASSERT_TRUE(before);
    const fs::path side = dir.Path() / ".notes.txt.new";
    WriteBytes(side, "dcba");
    fs::last_write_time(side, when);
    fs::rename(side, file);
    const std::optional<FileStamp> replaced = StampOfFile(file);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size, before->size);
    EXPECT_EQ(replaced->modified, before->modified);
    EXPECT_NE(replaced, before);

    fs::remove(file);
    EXPECT_EQ(StampOfFile(file), std::nullopt);
    EXPECT_EQ(StampOfFile(dir.Path() / "never" / "there.txt"), std::nullopt);
}

}  // namespace
}  // namespace quenra::platform
