// Where the settings files live: one place to change should they ever move.  Reading and
// formatting them is the core's (settings/SettingsFile.h), writing them the platform's writer.
#pragma once

#include <QString>

namespace quenra {

// Full path of a settings file (setteiedit.dat, fontedit.dat): in ProgramDir for a portable
// copy, else in the per-user configuration folder, which is created when missing.
QString SettingsFilePath(const char* name);

}  // namespace quenra
