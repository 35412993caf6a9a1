// Operating-system services the editor needs.  Code outside platform/ includes no system
// header; it asks here.
#pragma once

#include <string>

namespace quenra::platform {

struct OsVersion {
    bool isWin9x = false;       // the Windows 9x family
    bool isNT6OrLater = false;  // NT family, major version 6 or more
};

OsVersion QueryOsVersion();

// Where the AltGr key of a keyboard arrives as Ctrl+Alt with the character's text (Windows).  On
// X11 AltGr sets no Alt modifier, so its characters look like plain keys already.
#ifdef _WIN32
inline constexpr bool kAltGrIsCtrlAlt = true;
#else
inline constexpr bool kAltGrIsCtrlAlt = false;
#endif

// Full path of the running executable, or "" when the system cannot tell.
std::string ExecutablePath();

// Folders of the current user where a launcher of the editor can be placed.
enum class ShellFolder {
    Programs,  // the program menu (Linux: the applications folder, made when missing)
    Desktop,
};

// The folder's path without a trailing separator, or "" when the system has none.
std::string ShellFolderPath(ShellFolder folder);

// The launcher's file name, with the separator that joins it to a folder path.
extern const char kShellLinkName[];

// Creates a launcher at linkPath that starts `target` with no arguments, replacing any file of
// that name.  Returns false when the launcher could not be written.
bool WriteShellLink(const std::string& linkPath, const std::string& target);

// Opens an http address in the user's web browser.  Failures are silent.
void OpenWebPage(const std::string& address);

}  // namespace quenra::platform
