// The platform's opener: it opens without waiting and decides on what it opened, so a FIFO is
// refused even where nothing looked at the path first; regular files read whole and seek back
// to their start as detection needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "FileTestSupport.h"
#include "SpecialFiles.h"
#include "TimeLimit.h"
#include "editing/TextModel.h"
#include "files/FileOpening.h"
#include "files/Loading.h"
#include "platform/ReadFile.h"

#ifdef __unix__

namespace quenra::platform {
namespace {

using test::ScratchDir;

TEST(ReadFileTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const ScratchDir dir;
    std::vector<test::NoRegularFile> cases = test::MakeNoRegularFiles(dir.Path());
    ASSERT_FALSE(cases.empty());
    ASSERT_TRUE(test::MakeSocket(dir / "socket"));
    cases.push_back({"/dev/null", "/dev/null", "not a regular file (a character device)"});
    cases.push_back({"socket", dir / "socket", "not a regular file (a socket)"});
    for (const test::NoRegularFile& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TimeLimit limit(std::string("opening ") + c.name);
        std::string reason;
        EXPECT_EQ(OpenRegularFile(c.path, &reason), nullptr);
        EXPECT_EQ(reason, c.reason);
    }
    std::string reason;
    EXPECT_EQ(OpenRegularFile(dir / "missing", &reason), nullptr);
    EXPECT_EQ(OpenRegularFile("", &reason), nullptr);
    EXPECT_EQ(reason, "") << "a missing file needs no reason";
}

TEST(ReadFileTest, ARegularFileReadsWholeAndSeeksBackToItsStart) {
    const ScratchDir dir;
    // More than the stream's buffer, so that seeking back drops what it holds.
    std::string bytes;
    for (int i = 0; bytes.size() < 200'000; ++i) bytes += std::to_string(i) + "\r\n";
    test::WriteBytes(dir / "big.txt", bytes);
    std::string reason;
    const std::unique_ptr<std::istream> in = OpenRegularFile(dir / "big.txt", &reason);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(reason, "");
    std::string head(70'000, '\0');
    in->read(head.data(), std::streamsize(head.size()));
    EXPECT_EQ(head, bytes.substr(0, head.size()));
    EXPECT_EQ(in->tellg(), std::streampos(70'000));
    // The end is where the file's size says; a short read and a long one after it (partly from
    // the buffer, partly straight from the file) give the bytes in order.
    in->seekg(0, std::ios::end);
    EXPECT_EQ(in->tellg(), std::streampos(std::streamoff(bytes.size())));
    in->seekg(5);
    std::string read(100'010, '\0');
    in->read(read.data(), 10);
    in->read(read.data() + 10, 100'000);
    EXPECT_EQ(read, bytes.substr(5, read.size()));
    in->seekg(0);
    ASSERT_TRUE(*in);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), bytes);
    EXPECT_FALSE(in->bad());
}

// Installed, it is what the core's open and settings reads go through: the editor's open
// command on a FIFO gives its reason, and a file opens and loads as before.
TEST(ReadFileTest, InstalledItServesTheCoresOpening) {
    const ScratchDir dir;
    ASSERT_TRUE(test::MakeFifo(dir / "fifo"));
    test::WriteBytes(dir / "euc.txt", "\xA4\xA2\xA4\xA4\r\n\xA4\xA6");
    UseRegularFileOpener();
    {
        const test::TimeLimit limit("opening a FIFO through the installed opener");
        std::string reason;
        EXPECT_FALSE(OpenTextFile(dir / "fifo", &reason));
        EXPECT_EQ(reason, "not a regular file (a FIFO)");
    }
    std::optional<OpenedTextFile> file = OpenTextFile(dir / "euc.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->StatusText(), "EUC");
    EXPECT_EQ(file->Size(), 8);
    const std::optional<TextSize> size = MeasureTextFile(*file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->lines, 2);
    EXPECT_EQ(size->units, 4);
    TextModel model;
    ASSERT_EQ(LoadFile(model, *file), ReadOutcome::Complete);
    EXPECT_EQ(model.LineCount(), 2u);
    EXPECT_EQ(model.Line(0), u"\u3042\u3044");
    SetFileOpener(nullptr);
}

}  // namespace
}  // namespace quenra::platform

#endif
