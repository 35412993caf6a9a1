// The copy of standard input that "-" reads: whole up to the limit, refused past it (an endless
// input ends the copy, with nothing left behind), and a read error told apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <ios>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "ByteFiles.h"
#include "StandardInput.h"
#include "TimeLimit.h"

namespace quenra::cli {
namespace {

namespace fs = std::filesystem;

// /dev/zero as a stream: zero bytes for ever.
class EndlessZeros final : public std::streambuf {
  public:
    EndlessZeros() : chunk_(4096, '\0') {}

  protected:
    // Called whenever the reader has used up the get area. Pointing it back at the same 4096 bytes
    // refills it without ever returning end of file; the 0 returned is the first of those bytes.
    int_type underflow() override {
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return 0;
    }

  private:
    std::string chunk_;
};

// A stream whose reading fails.
class Failing final : public std::streambuf {
  protected:
    // The reading functions of std::istream catch what the buffer throws and set badbit, so this
    // looks like a broken stream, not like the end of input.
    int_type underflow() override { throw std::ios_base::failure("read error"); }
};

class StandardInputTest : public ::testing::Test {
  protected:
    StandardInputTest() {
        std::random_device seed;
        dir_ = fs::temp_directory_path() /
               ("quenra-stdin-test-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(dir_);
    }
    ~StandardInputTest() override {
        std::error_code error;
        // The error_code overload reports a failure instead of throwing, which a destructor must
        // not do.
        fs::remove_all(dir_, error);
    }
    bool FolderEmpty() const { return fs::is_empty(dir_); }

    fs::path dir_;
};

TEST_F(StandardInputTest, CopiesTheInputWholeUpToTheLimit) {
    // A UTF-8 mark in front and a zero byte at the end show that nothing is stripped or cut. The
    // limit below is the exact size, 3 + 100000 + 1 = 100004 bytes.
    const std::string bytes = std::string("\xEF\xBB\xBF", 3) + std::string(100'000, 'x') + '\0';
    {
        std::istringstream in(bytes);
        SpooledInput spool;
        ASSERT_EQ(spool.Copy(in, dir_, bytes.size()), SpoolOutcome::Copied);
        EXPECT_EQ(test::ReadBytes(spool.Path()), bytes);
#ifdef __linux__
        // Checked while the spool is still alive, just after its contents were read through
        // Path().
        EXPECT_TRUE(FolderEmpty()) << "the copy has no name that a crash could leave behind";
#endif
    }
    EXPECT_TRUE(FolderEmpty()) << "the copy goes with its object";
    std::istringstream empty;
    SpooledInput spool;
    // Nothing to read fits even a limit of 0, so this is a copy and not a refusal.
    EXPECT_EQ(spool.Copy(empty, dir_, 0), SpoolOutcome::Copied);
}

TEST_F(StandardInputTest, InputPastTheLimitIsRefusedAndLeavesNothing) {
    {
        // One byte over the limit of 1000, the smallest input that must be refused.
        std::istringstream in(std::string(1001, 'x'));
        SpooledInput spool;
        EXPECT_EQ(spool.Copy(in, dir_, 1000), SpoolOutcome::TooLarge);
    }
    {
        const test::TimeLimit limit("copying endless input");
        EndlessZeros zeros;
        std::istream in(&zeros);
        SpooledInput spool;
        // This input has no end, so the copy can only return by counting against the limit of 1
        // MiB as it reads.
        EXPECT_EQ(spool.Copy(in, dir_, 1 << 20), SpoolOutcome::TooLarge);
    }
    EXPECT_TRUE(FolderEmpty());
}

TEST_F(StandardInputTest, AReadErrorAndAMissingFolderAreTold) {
    Failing failing;
    std::istream in(&failing);
    SpooledInput spool;
    EXPECT_EQ(spool.Copy(in, dir_, 1000), SpoolOutcome::ReadFailed);
    std::istringstream text("x");
    SpooledInput nowhere;
    // The input is readable here; the folder is not created on demand, so the failure counts as
    // one of writing.
    EXPECT_EQ(nowhere.Copy(text, dir_ / "missing", 1000), SpoolOutcome::WriteFailed);
}

}  // namespace
}  // namespace quenra::cli
