// Standard input ("-" as IN) made into a file the converter opens like any other.  The input is
// copied into a private temporary file first: detection reads the start of a file and then
// reads it again from its first byte, which a pipe cannot do, and a file keeps memory flat
// while the input comes in.  The copy stops as soon as the input passes a limit, so endless
// input (/dev/zero piped in) ends with a message instead of filling memory or the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>

#include "platform/PrivateFile.h"

namespace quenra::cli {

// The most read from standard input: 4 GiB.  A document holds at most 2^31 - 2 UTF-16 units,
// which no UTF-16 input of more bytes can fit in; larger input is refused, not read.
inline constexpr std::uint64_t kStandardInputLimit = std::uint64_t(1) << 32;

enum class SpoolOutcome {
    Copied,
    TooLarge,     // the input went on past the limit
    ReadFailed,   // the input reported an error
    WriteFailed,  // the temporary file could not be made or written (disk full)
};

// The temporary copy, a file without a name (where the system has them) that goes when the
// object does.
class SpooledInput {
  public:
    SpooledInput();
    ~SpooledInput();
    SpooledInput(const SpooledInput&) = delete;
    SpooledInput& operator=(const SpooledInput&) = delete;

    // Copies `in` to its end into a new file in `folder`, at most `limit` bytes.
    SpoolOutcome Copy(std::istream& in, const std::filesystem::path& folder, std::uint64_t limit);
    // The path that opens the copy, once Copy gave Copied, while this object lives.
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::unique_ptr<platform::PrivateAppendFile> file_ =
        std::make_unique<platform::PrivateAppendFile>();
    std::filesystem::path path_;
};

}  // namespace quenra::cli
