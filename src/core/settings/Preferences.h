// The preferences the editor keeps beyond setteiedit.dat and fontedit.dat, whose formats stay as
// they are: a text file of its own beside them, one "key=value" line each, in UTF-8.
//
// Reading takes any bytes: lines without "=", comments ("#" or ";" first) and a damaged tail are
// passed over, and a value that does not parse leaves that preference at its default.  Keys this
// version does not know are kept and written back, so a newer version's preferences survive a
// run of an older one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenra {

inline constexpr std::string_view kPreferencesFileName = "preferences.ini";

class Preferences {
  public:
    static Preferences Parse(std::string_view bytes);
    // Each entry as "key=value" and LF, in the order read, then those set since.
    std::string Format() const;

    std::optional<std::string> Get(std::string_view key) const;
    // Keys and values are single lines: CR, LF and NUL in them are dropped; "=" is not allowed
    // in a key and is dropped too.
    void Set(std::string_view key, std::string_view value);
    void Remove(std::string_view key);

    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }
    bool operator==(const Preferences&) const = default;

  private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Reads the file; a missing, unreadable or foreign file gives no preferences (every default).
// Only the first kPreferencesReadLimit bytes are read.
inline constexpr std::size_t kPreferencesReadLimit = 1 << 20;
Preferences ReadPreferences(const std::filesystem::path& file);

}  // namespace quenra
