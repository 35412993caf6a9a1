// Operating-system services the editor needs.  Code outside platform/ includes no system
// header; it asks here.
//
// Paths cross this interface as narrow strings in the system's own spelling of names as bytes:
// the bytes themselves on Linux (UTF-8 by the desktop's convention), UTF-8 on Windows, where
// every call behind it takes wide characters, so that no name passes through the ANSI code page
// (on a Japanese system that page has no Thai).  PathFromUtf8 and Utf8FromPath in Paths.h turn
// them into std::filesystem::path and back.
#pragma once

#include <string>
#include <vector>

namespace quenra::platform {

struct OsVersion {
    bool isWin9x = false;       // the Windows 9x family
    bool isNT6OrLater = false;  // NT family, major version 6 or more
};

OsVersion QueryOsVersion();

// The flags from the numbers a Windows version query gives: the platform id (1 for the 9x
// family, 2 for NT) and the major version.
OsVersion OsVersionFromNumbers(unsigned long platformId, unsigned long majorVersion);

// Where the AltGr key of a keyboard arrives as Ctrl+Alt with the character's text (Windows).  On
// X11 AltGr sets no Alt modifier, so its characters look like plain keys already.
#ifdef _WIN32
inline constexpr bool kAltGrIsCtrlAlt = true;
#else
inline constexpr bool kAltGrIsCtrlAlt = false;
#endif

// The file-name pattern that matches every file: "*.*" on Windows, where a name without a dot
// matches it too, "*" elsewhere, where "*.*" wants a dot.
#ifdef _WIN32
inline constexpr char kEveryFilePattern[] = "*.*";
#else
inline constexpr char kEveryFilePattern[] = "*";
#endif

// Families that stand in for a designed font family where that one is not installed, best
// first.  On Windows: families that an English and a Japanese Windows both have or one of them
// has, with Thai and Japanese among them, so that a control never falls back to a face the
// system picks without regard to either script ("MS UI Gothic" is on a Japanese Windows only).
// Elsewhere none: fontconfig finds its own stand-ins.
struct FontStandIns {
    const char* family;
    std::vector<const char*> standIns;
};
std::vector<FontStandIns> FontSubstitutes();

// Full path of the running executable, or "" when the system cannot tell.
std::string ExecutablePath();

// Qt finds Thai line breaks through the libthai library it loads at run time, which reads its
// word dictionary from the folder in LIBTHAI_DICTDIR.  On Windows the library and the dictionary
// (thbrk.tri) ship beside the executable: when LIBTHAI_DICTDIR is unset and the dictionary is
// there, this points the variable at that folder.  Elsewhere the system's libthai knows its
// dictionary and this does nothing.
void UseThaiDictionaryBesideExecutable();

// The program's arguments after its name, as the strings above.  On Windows the program starts
// at wmain (linked with -municode), whose arguments the C runtime reads as wide characters from
// the command line (main's argv would hold them in the ANSI code page); on Linux at main.  On
// Windows it also puts standard output and error in binary mode (a line ends in LF alone, as on
// Linux, so that a file or a pipe gets the same bytes) and makes a console show them as UTF-8,
// so that printed names appear as they are.
#ifdef _WIN32
std::vector<std::string> ProgramArguments(int argc, wchar_t** argv);
#else
std::vector<std::string> ProgramArguments(int argc, char** argv);
#endif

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
// that name.  Returns false when the launcher could not be written.  (Windows: a .lnk shell
// link saved by the shell's own link object.)
bool WriteShellLink(const std::string& linkPath, const std::string& target);

// Opens an http address in the user's web browser.  Failures are silent.  (Windows: the program
// of the http handler's command in HKEY_LOCAL_MACHINE, as BrowserCommandLine builds it.)
void OpenWebPage(const std::string& address);

}  // namespace quenra::platform
