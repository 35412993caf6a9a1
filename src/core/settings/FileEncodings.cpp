/*
 * Keeps a list of file paths with their encodings, where position alone records age, and carries
 * it to and from numbered preference keys. Remember reorders the list in memory only; a change
 * reaches the preferences when Store is called. Load replaces whatever the list held.
 */
#include "settings/FileEncodings.h"

#include <algorithm>

#include "encoding/Codecs.h"
#include "settings/Preferences.h"

namespace quenra {

namespace {

// FileEncoding1 (newest) .. FileEncoding100; the value is the converter's name of the encoding,
// a space and the file name.
constexpr std::string_view kKey = "FileEncoding";

std::string KeyOf(std::size_t index) {
    return std::string(kKey) + std::to_string(index + 1);
}

}  // namespace

std::optional<SaveEncoding> FileEncodings::Find(std::string_view path) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [path](const auto& entry) { return entry.first == path; });
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool FileEncodings::Remember(std::string_view path, SaveEncoding encoding) {
    // The length 3 is given because the set contains a NUL, at which a plain literal would end.
    if (path.empty() ||
        path.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos ||
        !IsSaveEncoding(encoding))
        return false;
    // Only the front entry counts as unchanged: the same pair further down still moves up and
    // returns true.
    if (!entries_.empty() && entries_.front().first == path && entries_.front().second == encoding)
        return false;
    std::erase_if(entries_, [path](const auto& entry) { return entry.first == path; });
    entries_.emplace(entries_.begin(), std::string(path), encoding);
    if (entries_.size() > kMax) entries_.resize(kMax);
    return true;
}

void FileEncodings::Load(const Preferences& prefs) {
    entries_.clear();
    for (std::size_t i = 0; i < kMax; ++i) {
        const std::optional<std::string> value = prefs.Get(KeyOf(i));
        if (!value) continue;
        // The first space splits, so a path keeps its own: "tis620 /a b" gives "/a b".
        const std::size_t space = value->find(' ');
        if (space == std::string::npos || space + 1 == value->size()) continue;
        const std::optional<SaveEncoding> encoding =
            CodecByOptionName(std::string_view(*value).substr(0, space));
        const std::string path = value->substr(space + 1);
        // Lower numbers are read first, so of two entries for one path the newer stays.
        if (!encoding || Find(path)) continue;
        entries_.emplace_back(path, *encoding);
    }
}

void FileEncodings::Store(Preferences& prefs) const {
    for (std::size_t i = 0; i < kMax; ++i) {
        if (i < entries_.size()) {
            std::string value(CodecOf(entries_[i].second).optionName);
            value.push_back(' ');
            value += entries_[i].first;
            prefs.Set(KeyOf(i), value);
        } else {
            // A key left from a longer list would come back at the next Load.
            prefs.Remove(KeyOf(i));
        }
    }
}

}  // namespace quenra
