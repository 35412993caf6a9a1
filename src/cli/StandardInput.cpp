// Copying standard input into a temporary file, up to a limit.
#include "StandardInput.h"

#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/PrivateFile.h"

namespace quenra::cli {

// Copies a stream into a temporary file in 64 KiB pieces and ties that file's life to the object.
// Copy sets the path before creating the file and clears it if creation fails, so a partial copy
// is removed too.
SpooledInput::~SpooledInput() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove(path_, error);
}

SpoolOutcome SpooledInput::Copy(std::istream& in, const std::filesystem::path& folder,
                                std::uint64_t limit) {
    std::random_device seed;
    path_ = folder / ("quenra-convert-stdin-" + std::to_string(seed()) + std::to_string(seed()));
    platform::PrivateAppendFile file;
    if (!file.Create(path_)) {
        path_.clear();  // not ours to remove
        return SpoolOutcome::WriteFailed;
    }
    std::vector<char> chunk(64 * 1024);
    std::uint64_t total = 0;
    while (in) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        if (in.bad()) return SpoolOutcome::ReadFailed;
        // The last, short read makes the stream fail, yet its bytes are counted here and still
        // appended.
        const auto n = std::size_t(in.gcount());
        total += n;
        // Tested before the append; exactly `limit` bytes still pass.
        if (total > limit) return SpoolOutcome::TooLarge;
        if (n > 0 && !file.Append(std::string_view(chunk.data(), n))) {
            return SpoolOutcome::WriteFailed;
        }
    }
    file.Close();
    return SpoolOutcome::Copied;
}

}  // namespace quenra::cli
