/*
 * Defines the state the windows share, with ResetAppState repeating each initial value by hand, so
 * a new variable needs a line in both places, while the current file is reset through
 * SetCurrentFile.
 */
#include "windows/AppState.h"

#include "documents/CurrentFile.h"

namespace quenra {

std::string ProgramDir;
bool SaveToCurrentFile = false;
int ExitChoice = 0;
bool OpenFromCommandLine = false;
bool IsWin9x = false;
bool IsNT6OrLater = false;
bool AccentPadCreated = false;
FontRecord FontSettings{};
int SearchRequest = 0;
int SaveWindowResult = -1;

void ResetAppState() {
    ProgramDir.clear();
    SetCurrentFile({});
    SaveToCurrentFile = false;
    ExitChoice = 0;
    OpenFromCommandLine = false;
    IsWin9x = false;
    IsNT6OrLater = false;
    AccentPadCreated = false;
    FontSettings.fill(0);
    SearchRequest = 0;
    SaveWindowResult = -1;
}

}  // namespace quenra
