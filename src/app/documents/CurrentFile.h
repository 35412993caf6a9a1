// The file the text belongs to and how the next save writes it: one value, changed in one place.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "encoding/SaveEncoding.h"
#include "files/TextFormat.h"
#include "platform/FileStamp.h"

namespace quenra {

// The file as reading it gave the text: while the text is unchanged it is exactly what reading
// those bytes the same way gives, so crash recovery can refer to the file instead of copying it.
struct FileAsRead {
    std::int64_t size = 0;         // bytes read
    std::int64_t timeMs = 0;       // its modification time then, milliseconds since 1970 (UTC)
    std::uint32_t checksum = 0;    // CRC-32 of the bytes read
    SaveEncoding encoding = UTF8;  // the encoding it was read in, and whether a mark started it
    bool mark = false;
    std::int64_t units = 0;        // the length of the document it gave
    bool operator==(const FileAsRead&) const = default;
};

struct CurrentFile {
    // The file opened or last saved to, absolute and canonical (see CanonicalFileName); "" while
    // the text has none.
    QString name;
    // The encoding, byte-order mark and line ends a save over the file writes.
    TextFormat format;
    // The text was read from `name` with bytes replaced or line breaks changed, so it is not what
    // the file holds: a save over that file asks first.
    bool textDiffersFromFile = false;
    // Set by a complete read of `name` and by nothing else: a save, a new text or a recovered
    // one has none.
    std::optional<FileAsRead> asRead = std::nullopt;
    // The file as it was on disk when it was read or last saved: a file that no longer matches
    // it was changed, replaced or removed by another program.  Nothing when that is not known
    // (no file, or a text recovered after a crash).
    std::optional<platform::FileStamp> disk = std::nullopt;
};

// The current file as it stands.
CurrentFile TheCurrentFile();

// The one place the current file changes.  It keeps CurrentFileName and TextEncoding, which the
// rest of the program reads by those names, true to it.  The name is kept canonical, so that it
// names the same file whatever folder is current later, in this run or a recovered one.
void SetCurrentFile(const CurrentFile& file);

// `name` absolute, with "." and ".." taken out and, when the file is there, the links on the way
// resolved; "" stays "".
QString CanonicalFileName(const QString& name);

}  // namespace quenra
