/*
 * Holds the current file in process-wide variables and hands it out as one CurrentFile value,
 * which callers alter and set back whole. The read record and the disk stamp each carry the name
 * they were stored with, and are given out only while CurrentFileName still equals it.
 */
#include "documents/CurrentFile.h"

#include <QDir>
#include <QFileInfo>
#include <string>

#include "windows/AppState.h"
#include "desktop/QtPaths.h"

namespace quenra {

// The name and the encoding are kept under their own names (AppState.h); the rest here.
std::string CurrentFileName;
int TextEncoding{UTF8};

namespace {

bool nextSaveMark = false;
LineEnds nextSaveLineEnds = LineEnds::CrLf;
bool textDiffersFromFile = false;
std::optional<FileAsRead> asRead;
std::string asReadName;  // the name it belongs to
std::optional<platform::FileStamp> disk;
std::string diskName;  // the name it belongs to

}  // namespace

CurrentFile TheCurrentFile() {
    CurrentFile file;
    file.name = FromNarrowName(CurrentFileName);
    // TextEncoding is a plain int, so a value that is no save encoding reads as UTF8 instead of
    // being cast.
    file.format = {IsSaveEncoding(TextEncoding) ? static_cast<SaveEncoding>(TextEncoding) : UTF8,
                   nextSaveMark, nextSaveLineEnds};
    file.textDiffersFromFile = textDiffersFromFile;
    if (asRead && asReadName == CurrentFileName) file.asRead = asRead;
    if (disk && diskName == CurrentFileName) file.disk = disk;
    return file;
}

void SetCurrentFile(const CurrentFile& file) {
    CurrentFileName = ToNarrowName(CanonicalFileName(file.name));
    TextEncoding = file.format.encoding;
    nextSaveMark = file.format.mark;
    nextSaveLineEnds = file.format.lineEnds;
    textDiffersFromFile = file.textDiffersFromFile;
    asRead = file.name.isEmpty() ? std::nullopt : file.asRead;
    // Copied after the name was made canonical, or the comparison in TheCurrentFile could fail for
    // the same file.
    asReadName = CurrentFileName;
    disk = file.name.isEmpty() ? std::nullopt : file.disk;
    diskName = CurrentFileName;
}

QString CanonicalFileName(const QString& name) {
    if (name.isEmpty()) return name;
    const QFileInfo info(name);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a missing file; then "/a/b/../c.txt" becomes "/a/c.txt" by
    // text alone, links unresolved.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace quenra
