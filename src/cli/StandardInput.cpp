// Copying standard input into a temporary file, up to a limit.
#include "StandardInput.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/PrivateFile.h"

namespace quenra::cli {

SpooledInput::SpooledInput() = default;
SpooledInput::~SpooledInput() = default;

SpoolOutcome SpooledInput::Copy(std::istream& in, const std::filesystem::path& folder,
                                std::uint64_t limit) {
    path_.clear();
    // Nameless from the start: nothing of up to 4 GiB stays in the folder, however the
    // converter ends.
    if (!file_->CreateNameless(folder, "quenra-convert-stdin-")) return SpoolOutcome::WriteFailed;
    platform::PrivateAppendFile& file = *file_;
    std::vector<char> chunk(64 * 1024);
    std::uint64_t total = 0;
    while (in) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        if (in.bad()) return SpoolOutcome::ReadFailed;
        const auto n = std::size_t(in.gcount());
        total += n;
        if (total > limit) return SpoolOutcome::TooLarge;
        if (n > 0 && !file.Append(std::string_view(chunk.data(), n))) {
            return SpoolOutcome::WriteFailed;
        }
    }
    path_ = file.ReopenPath();
    return SpoolOutcome::Copied;
}

}  // namespace quenra::cli
