// The file the text belongs to and how the next save writes it: one value, changed in one place.
#pragma once

#include <QString>
#include <optional>

#include "files/TextFormat.h"
#include "platform/FileStamp.h"

namespace quenra {

struct CurrentFile {
    // The file opened or last saved to; "" while the text has none.
    QString name;
    // The encoding, byte-order mark and line ends a save over the file writes.
    TextFormat format;
    // The text was read from `name` with bytes replaced or line breaks changed, so it is not what
    // the file holds: a save over that file asks first.
    bool textDiffersFromFile = false;
    // The file as it was on disk when it was read or last saved: a file that no longer matches
    // it was changed, replaced or removed by another program.  Nothing when that is not known
    // (no file, or a text recovered after a crash).
    std::optional<platform::FileStamp> disk;
};

// The current file as it stands.
CurrentFile TheCurrentFile();

// The one place the current file changes.  It keeps CurrentFileName and TextEncoding, which the
// rest of the program reads by those names, true to it.
void SetCurrentFile(const CurrentFile& file);

}  // namespace quenra
