#include "documents/CurrentFile.h"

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
std::optional<platform::FileStamp> disk;

}  // namespace

CurrentFile TheCurrentFile() {
    CurrentFile file;
    file.name = FromNarrowName(CurrentFileName);
    file.format = {IsSaveEncoding(TextEncoding) ? static_cast<SaveEncoding>(TextEncoding) : UTF8,
                   nextSaveMark, nextSaveLineEnds};
    file.textDiffersFromFile = textDiffersFromFile;
    file.disk = disk;
    return file;
}

void SetCurrentFile(const CurrentFile& file) {
    CurrentFileName = ToNarrowName(file.name);
    TextEncoding = file.format.encoding;
    nextSaveMark = file.format.mark;
    nextSaveLineEnds = file.format.lineEnds;
    textDiffersFromFile = file.textDiffersFromFile;
    disk = file.disk;
}

}  // namespace quenra
