// The file the text belongs to and how the next save writes it: one value, changed in one place.
#pragma once

#include <QString>

#include "files/TextFormat.h"

namespace quenra {

struct CurrentFile {
    // The file opened or last saved to, absolute and canonical (see CanonicalFileName); "" while
    // the text has none.
    QString name;
    // The encoding, byte-order mark and line ends a save over the file writes.
    TextFormat format;
    // The text was read from `name` with bytes replaced or line breaks changed, so it is not what
    // the file holds: a save over that file asks first.
    bool textDiffersFromFile = false;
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
