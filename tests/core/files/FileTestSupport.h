// Scratch folders, byte files and readable UTF-16 for the file pipeline tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ByteFiles.h"
#include "TextShow.h"
#include "editing/TextModel.h"

namespace quenra::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device seed;
        // The two random numbers alone keep folders apart: create_directories accepts a folder
        // that already exists without an error.
        path_ = std::filesystem::temp_directory_path() /
                ("quenra-files-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do. A folder that cannot be removed is left behind silently.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // Two copies would hold the same path, and the first one destroyed would remove the folder
    // under the other.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Long texts in failure messages keep this many UTF-16 units at each end (see Show).
inline constexpr std::size_t kShownEachEnd = 120;

inline std::vector<std::u16string> Lines(const TextModel& model) {
    std::vector<std::u16string> lines;
    for (std::size_t k = 0; k < model.LineCount(); ++k) lines.push_back(model.Line(k));
    return lines;
}

inline std::string ShowLines(const std::vector<std::u16string>& lines) {
    std::string out = "[";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) out += '|';
        out += Show(lines[k], kShownEachEnd);
    }
    return out + "]";
}

inline std::u16string Repeat(std::u16string_view unit, std::size_t times) {
    std::u16string out;
    out.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// A unit with zero bytes must come as a string_view with its length, such as "a\0"sv; a plain
// literal would end at the first zero.
inline std::string Repeat(std::string_view bytes, std::size_t times) {
    std::string out;
    out.reserve(bytes.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += bytes;
    return out;
}

}  // namespace quenra::test
