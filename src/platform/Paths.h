// File names as the system spells them.  The window toolkit holds names as UTF-16; the system
// takes bytes (UTF-8 on Linux) or wide characters (Windows), and the folder separator differs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quenra::platform {

std::filesystem::path PathFromUtf16(std::u16string_view name);
std::u16string Utf16FromPath(const std::filesystem::path& path);

// The strings of the platform interface and of the converter's command line (Platform.h): on
// Windows UTF-8, converted with the wide-character calls (never the ANSI code page); on Linux
// the name's bytes as they are.
std::filesystem::path PathFromUtf8(std::string_view name);
std::string Utf8FromPath(const std::filesystem::path& path);

// The folder of an executable's full path, always ending in a separator (the system's own when
// the path holds none), as the program's folder is kept.
std::string ProgramDirFromExecutable(std::string_view executablePath);

}  // namespace quenra::platform
