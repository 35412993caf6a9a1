// The encodings the user chose for files ("reopen with encoding", the TIS-620 open command, the
// save window), so that the next opening of the same file reads it that way: a list of the
// newest kMax, kept in the preferences file, one line per file ("FileEncoding1=tis620 /path").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "encoding/SaveEncoding.h"

namespace quenra {

class Preferences;

class FileEncodings {
  public:
    static constexpr std::size_t kMax = 100;

    // The encoding chosen last for the file named `path` (compared as given: the caller names
    // files one way, absolute and canonical), if any.
    std::optional<SaveEncoding> Find(std::string_view path) const;
    // Puts the file first with `encoding`; the oldest beyond kMax is dropped.  A name with a
    // line break cannot be kept in the preferences and is not remembered.  False when nothing
    // changed.
    bool Remember(std::string_view path, SaveEncoding encoding);

    // Newest first.
    const std::vector<std::pair<std::string, SaveEncoding>>& Entries() const { return entries_; }

    // Entries that do not parse (an unknown encoding, no name) are passed over.
    void Load(const Preferences& prefs);
    // Writes the entries and removes the keys of those no longer kept.
    void Store(Preferences& prefs) const;

  private:
    std::vector<std::pair<std::string, SaveEncoding>> entries_;
};

}  // namespace quenra
