// Process-wide state shared by the windows.  Everything lives on the GUI thread.
#pragma once

#include <string>

#include "encoding/SaveEncoding.h"
#include "settings/FontRecord.h"

namespace quenra {

extern std::string ProgramDir;       // directory of the executable, ending in a separator
// The current file's name and the encoding of the next save (SaveEncoding,
// encoding/SaveEncoding.h), as SetCurrentFile (documents/CurrentFile.h) keeps them.
extern std::string CurrentFileName;
extern int TextEncoding;
extern bool SaveToCurrentFile;
extern int ExitChoice;  // 0 cancel, 1 save and exit, 2 exit without saving
extern bool OpenFromCommandLine;
extern bool IsWin9x;
extern bool IsNT6OrLater;
extern bool AccentPadCreated;
extern FontRecord FontSettings;

// Puts every variable back to its start-up value (used by tests between cases).
void ResetAppState();

// --- edit commands, clipboard, search and replace, selection transforms ---
// The last request of the find window (quenra::SearchRequestKind, search/SearchRequest.h); kept
// after a run so that "FindNext/Replace" repeats it.
extern int SearchRequest;

// --- file commands, settings, closing ---
// The save window's answer: -1 cancelled or closed, else the chosen item of its "Output
// Character Code" group (SaveEncoding).
extern int SaveWindowResult;

}  // namespace quenra
