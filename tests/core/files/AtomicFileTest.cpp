// The atomically replaced output file: the target changes only on a complete commit, and no
// temporary file is left behind either way.
#include <gtest/gtest.h>

#include <algorithm>

#include "FileTestSupport.h"
#include "editing/TextModel.h"
#include "files/AtomicFile.h"
#include "files/Saving.h"

namespace quenra {
namespace {

namespace fs = std::filesystem;

// The order of a directory_iterator is unspecified, so the names are sorted before they are
// compared. A leftover temporary file in the folder would show up as an extra name.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, CommitCreatesTheFile) {
    test::ScratchDir dir;
    AtomicFileWriter writer(dir / "out.txt");
    ASSERT_TRUE(writer.Open());
    EXPECT_TRUE(writer.Write("ab"));
    EXPECT_TRUE(writer.Write("c"));
    // Even after two successful writes nothing stands under the target's name; it appears only
    // with the commit.
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(test::ReadBytes(dir / "out.txt"), "abc");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(AtomicFileTest, CommitReplacesAndKeepsPermissions) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "out.txt", "old");
    // The group's read right makes this differ from an owner-only mode, so the check after the
    // commit shows that the old file's permissions were carried over to the new content.
    fs::permissions(dir / "out.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AtomicFileWriter writer(dir / "out.txt");
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write("new"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(test::ReadBytes(dir / "out.txt"), "new");
    EXPECT_EQ(fs::status(dir / "out.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(AtomicFileTest, WithoutCommitTheOriginalStays) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "out.txt", "original");
    {
        // The inner block destroys the writer without a commit, and its destructor must discard
        // what was written before the folder is looked at.
        AtomicFileWriter writer(dir / "out.txt");
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
    }
    EXPECT_EQ(test::ReadBytes(dir / "out.txt"), "original");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(AtomicFileTest, CannotOpenWhereNoFileCanBe) {
    test::ScratchDir dir;
    AtomicFileWriter missingFolder(dir / "no" / "such" / "out.txt");
    EXPECT_FALSE(missingFolder.Open());
    // After a failed Open the later calls must report failure too, so a caller that goes on is
    // still told.
    EXPECT_FALSE(missingFolder.Write("x"));
    EXPECT_FALSE(missingFolder.Commit());
    fs::create_directory(dir / "folder");
    AtomicFileWriter folder(dir / "folder");
    EXPECT_FALSE(folder.Open());
    // The listing also shows that the missing folders were not created.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"folder"});
}

TEST(AtomicFileTest, WritingThroughALinkReplacesItsTarget) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "real.txt", "old");
    // The link's target is relative and is resolved from the link's own folder, not from the
    // working directory.
    fs::create_symlink("real.txt", dir / "link.txt");
    AtomicFileWriter writer(dir / "link.txt");
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write("new"));
    ASSERT_TRUE(writer.Commit());
    // Renaming a new file onto the link's own path would turn the link into a plain file, so the
    // replacement has to happen at the path it points to.
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(test::ReadBytes(dir / "real.txt"), "new");
}

// A save whose writing fails part-way is not committed: the file on disk is the old one.
TEST(AtomicFileTest, SaveFailingPartWayLeavesTheOriginal) {
    // Passes bytes on until the budget is used up, then fails. It only refers to the inner sink,
    // which must outlive it.
    class FailAfter final : public ByteSink {
      public:
        FailAfter(ByteSink& inner, std::size_t budget) : inner_(inner), budget_(budget) {}
        bool Write(std::string_view bytes) override {
            if (bytes.size() > budget_) {
                inner_.Write(bytes.substr(0, budget_));  // a short write, as a full disk gives
                // With the budget at zero, every later write that is not empty fails as well, so
                // the failure lasts.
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
    test::ScratchDir dir;
    const std::string original = "original\r\nbytes\r\n";
    test::WriteBytes(dir / "doc.txt", original);
    TextModel model;
    // At three bytes a character this makes 300000 bytes of UTF-8, well over the budget of 70000,
    // so the failure comes after real data has reached the writer.
    model.SetText(std::u16string(100000, u'\u0E01'));
    {
        AtomicFileWriter writer(dir / "doc.txt");
        ASSERT_TRUE(writer.Open());
        FailAfter failing(writer, 70000);
        ASSERT_EQ(SaveText(model, UTF8, failing), WriteOutcome::WriteFailed);
    }
    // The check stands outside the block, after the writer has been destroyed uncommitted.
    EXPECT_EQ(test::ReadBytes(dir / "doc.txt"), original);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"doc.txt"});
}

}  // namespace
}  // namespace quenra
