// Writes cut short: a process ended by kill -9 or a signal in the middle of a save leaves no
// temporary file behind (or one that the next start removes), and a file it was overwriting in
// place gets its old bytes back at the next start.  The writer runs in a child process that
// stops at the point of interest and tells the test through a pipe; the test then ends it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/Termination.h"
#include "platform/WriteJournal.h"

namespace quenra::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int g_ready = -1;  // the child's end of the pipe to the test

// Tells the test that the child got where it should, then waits to be ended.
void ReadyAndWait() {
    (void)!::write(g_ready, "r", 1);
    for (;;) ::pause();
}

// A child that runs `work` (which ends in ReadyAndWait); returns once it is there.
pid_t StartChild(const std::function<void()>& work) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        g_ready = pipe[1];
        work();
        ::_exit(1);  // `work` should never come back
    }
    ::close(pipe[1]);
    char byte = 0;
    const bool ready = ::read(pipe[0], &byte, 1) == 1;
    ::close(pipe[0]);
    if (!ready) {
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

// Ends the child with `signal` and says which signal ended it (0: it exited).
int End(pid_t child, int signal) {
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class WriteJournalTest : public ::testing::Test {
  protected:
    WriteJournalTest() : journal_(dir_ / "journal") {
        fs::create_directory(dir_ / "docs");
        SetWriteJournalFolder(journal_);
    }
    ~WriteJournalTest() override {
        SetWriteJournalFolder({});
        testing::SetNamedTemporaryFiles(false);
        testing::SetInPlaceWriteSeam(nullptr);
    }
    fs::path Doc(const char* name) const { return dir_ / "docs" / name; }

    ScratchDir dir_;
    fs::path journal_;
};

// The writer stopped with the new bytes in its temporary file, then ended: by kill -9, which
// nothing can catch, or by a signal that the converter's handler catches.
TEST_F(WriteJournalTest, NoTemporaryFileOutlivesTheProcess) {
    struct Case {
        const char* what;
        bool named;          // as on a file system without nameless files
        bool handlers;       // RemoveTemporaryFilesOnSignals, as the converter
        int signal;
        bool leftUntilStart;  // a named file stays until the next start removes it
    };
    const Case cases[] = {
        {"nameless, kill -9", false, false, SIGKILL, false},
        {"named, kill -9", true, false, SIGKILL, true},
        {"named, TERM caught", true, true, SIGTERM, false},
        {"named, HUP caught", true, true, SIGHUP, false},
        {"named, INT caught", true, true, SIGINT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Doc("doc.txt"), "old");
        const pid_t child = StartChild([&] {
            testing::SetNamedTemporaryFiles(c.named);
            if (c.handlers) RemoveTemporaryFilesOnSignals();
            AtomicFile writer(Doc("doc.txt"));
            // More than the writer buffers: the bytes are in the temporary file.
            if (writer.Open() && writer.Write(std::string(300000, 'n'))) ReadyAndWait();
        });
        ASSERT_GT(child, 0);
        EXPECT_EQ(Names(dir_ / "docs").size(), c.named ? 2u : 1u) << "while the write runs";
        EXPECT_EQ(RecoverInterruptedWrites().size(), 0u);
        EXPECT_EQ(Names(dir_ / "docs").size(), c.named ? 2u : 1u)
            << "a running writer's file is not taken";
        EXPECT_EQ(End(child, c.signal), c.signal);
        EXPECT_EQ(Names(dir_ / "docs").size(), c.leftUntilStart ? 2u : 1u);
        EXPECT_TRUE(RecoverInterruptedWrites().empty());
        EXPECT_EQ(Names(dir_ / "docs"), std::vector<std::string>{"doc.txt"});
        EXPECT_EQ(ReadBytes(Doc("doc.txt")), "old");
        EXPECT_TRUE(fs::is_empty(journal_));
    }
}

// A file with two names is overwritten in place; the writer is killed with half of the new
// bytes in it.  The next start puts the old bytes back, under both names, and says so; a file
// that was replaced meanwhile is left alone, its old bytes kept in the journal.
TEST_F(WriteJournalTest, AWriteInPlaceCutShortIsUndoneAtTheNextStart) {
    const std::string old(100000, 'o');
    for (const bool replacedMeanwhile : {false, true}) {
        SCOPED_TRACE(replacedMeanwhile ? "replaced after the crash" : "as the crash left it");
        fs::remove_all(dir_ / "docs");
        fs::create_directory(dir_ / "docs");
        WriteBytes(Doc("a.txt"), old);
        fs::create_hard_link(Doc("a.txt"), Doc("b.txt"));
        const pid_t child = StartChild([&] {
            testing::SetInPlaceWriteSeam(&ReadyAndWait);
            WriteFileAtomically(Doc("a.txt"), std::string(300000, 'n'));
        });
        ASSERT_GT(child, 0);
        const std::string torn = ReadBytes(Doc("b.txt"));
        EXPECT_NE(torn, old);
        EXPECT_EQ(torn.substr(0, 150000), std::string(150000, 'n'));
        EXPECT_TRUE(RecoverInterruptedWrites().empty()) << "the writer still runs";
        EXPECT_EQ(Names(journal_).size(), 2u) << "the backup and its note";
        EXPECT_EQ(End(child, SIGKILL), SIGKILL);
        EXPECT_EQ(Names(dir_ / "docs"), (std::vector<std::string>{"a.txt", "b.txt"}));

        if (replacedMeanwhile) {
            fs::remove(Doc("a.txt"));
            WriteBytes(Doc("a.txt"), "written by someone else");
        }
        const std::vector<InterruptedWrite> found = RecoverInterruptedWrites();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].target, Doc("a.txt"));
        EXPECT_EQ(found[0].restored, !replacedMeanwhile);
        if (replacedMeanwhile) {
            EXPECT_EQ(ReadBytes(Doc("a.txt")), "written by someone else");
            EXPECT_EQ(ReadBytes(found[0].kept), old);
            EXPECT_EQ(Names(journal_), std::vector<std::string>{found[0].kept.filename().string()});
            fs::remove(found[0].kept);
        } else {
            EXPECT_EQ(ReadBytes(Doc("a.txt")), old);
            EXPECT_EQ(ReadBytes(Doc("b.txt")), old);
            EXPECT_TRUE(fs::is_empty(journal_));
        }
        EXPECT_TRUE(RecoverInterruptedWrites().empty()) << "taken up once";
    }
}

// A write in place that completes leaves neither backup nor note.
TEST_F(WriteJournalTest, AWriteInPlaceLeavesNothingInTheJournal) {
    WriteBytes(Doc("a.txt"), "old");
    fs::create_hard_link(Doc("a.txt"), Doc("b.txt"));
    ASSERT_TRUE(WriteFileAtomically(Doc("a.txt"), "new"));
    EXPECT_EQ(ReadBytes(Doc("b.txt")), "new");
    EXPECT_TRUE(fs::is_empty(journal_));
    EXPECT_EQ(Names(dir_ / "docs"), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A writable file in a folder that takes no new file is written in place, keeping its identity;
// the folder is left as it was.  Run as an ordinary user (root may write any folder).
TEST_F(WriteJournalTest, AWritableFileInAReadOnlyFolderIsSavedInPlace) {
    const fs::path locked = dir_ / "docs";
    WriteBytes(locked / "file.txt", "original");
    ASSERT_EQ(::chmod((locked / "file.txt").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    fs::create_directory(dir_ / "open");
    ASSERT_EQ(::chmod((dir_ / "open").c_str(), 0777), 0);
    struct stat before {};
    ASSERT_EQ(::stat((locked / "file.txt").c_str(), &before), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        SetWriteJournalFolder(dir_ / "open" / "journal");
        WriteError error = WriteError::Other;
        if (!WriteFileAtomically(locked / "file.txt", "saved in place", &error)) ::_exit(2);
        ::_exit(fs::is_empty(dir_ / "open" / "journal") ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(locked.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 99) << "could not become an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(locked / "file.txt"), "saved in place");
    struct stat after {};
    ::stat((locked / "file.txt").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Names(locked), std::vector<std::string>{"file.txt"});
}

}  // namespace
}  // namespace quenra::platform
