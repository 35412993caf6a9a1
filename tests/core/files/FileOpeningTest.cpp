// Opening refuses whatever is no regular file at once, with the reason, and opens regular files
// as before.  These run the standard library's opener; the platform's has tests of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FileTestSupport.h"
#include "SpecialFiles.h"
#include "TimeLimit.h"
#include "files/FileOpening.h"
#include "files/Loading.h"

#ifdef __unix__

namespace quenra {
namespace {

using test::ScratchDir;

// Each special file goes through all three ways of opening, since each has its own entry point and
// must refuse with the same reason.
TEST(FileOpeningTest, WhatIsNoRegularFileIsRefusedAtOnceWithItsReason) {
    const ScratchDir dir;
    const std::vector<test::NoRegularFile> cases = test::MakeNoRegularFiles(dir.Path());
    // An empty list would let the loops pass without having tried anything.
    ASSERT_FALSE(cases.empty());
    for (const test::NoRegularFile& c : cases) {
        for (const int way : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", way " + std::to_string(way));
            // Opening a special file can block, as a named pipe without a writer does, so each
            // single opening gets a limit of its own.
            const test::TimeLimit limit(std::string("opening ") + c.name);
            // Fresh for each way, so that a reason left by the way before cannot satisfy the
            // check.
            std::string reason;
            const std::optional<OpenedTextFile> file =
                way == 0   ? OpenTextFile(c.path, &reason)
                : way == 1 ? OpenTextFileAs(c.path, EUC, &reason)
                           : OpenTis620File(c.path, &reason);
            EXPECT_FALSE(file);
            EXPECT_EQ(reason, c.reason);
        }
    }
}

TEST(FileOpeningTest, MissingAndRegularFilesGiveNoReason) {
    const ScratchDir dir;
    std::string reason;
    EXPECT_FALSE(OpenTextFile(dir / "missing.txt", &reason));
    EXPECT_FALSE(OpenTextFile("", &reason));
    EXPECT_EQ(reason, "");
    test::WriteBytes(dir / "a.txt", "a\r\nb");
    std::optional<OpenedTextFile> file = OpenTextFile(dir / "a.txt", &reason);
    ASSERT_TRUE(file);
    EXPECT_EQ(reason, "");
    // Loading the text shows that the stream handed out still stands at the first byte of the
    // file.
    TextModel model;
    ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
    EXPECT_EQ(model.Text(), u"a\r\nb");
}

// An installed opener is the one every open goes through.
TEST(FileOpeningTest, TheInstalledOpenerDecides) {
    // SetFileOpener returns the opener that was in force, which is kept here to be put back below.
    const FileOpener before = SetFileOpener(
        [](const std::filesystem::path&, std::string* reason) -> std::unique_ptr<std::istream> {
            // The reason is optional: the last open of this test passes none.
            if (reason != nullptr) *reason = "refused by the test";
            return nullptr;
        });
    const ScratchDir dir;
    test::WriteBytes(dir / "a.txt", "a");
    std::string reason;
    EXPECT_FALSE(OpenTextFile(dir / "a.txt", &reason));
    EXPECT_EQ(reason, "refused by the test");
    // The checks above are EXPECTs, so a failing one still reaches this line and later tests do
    // not inherit the refusing opener. The open that follows shows that the file itself was never
    // the obstacle.
    SetFileOpener(before);
    EXPECT_TRUE(OpenTextFile(dir / "a.txt"));
}

}  // namespace
}  // namespace quenra

#endif
