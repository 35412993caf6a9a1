// The editor's two settings files.  setteiedit.dat: the window bounds, input mode, word wrap and
// keyboard-layout flag that the editor keeps between runs, as seven decimal lines.  Reading takes
// any bytes (a damaged or foreign file only means defaults or corrected values, never a
// failure); formatting gives exactly seven lines ended by CR LF.  fontedit.dat: the font record
// (FontRecord.h).  Both are read here the same way; they are written as their formatted bytes
// through the platform's file writer, which the core cannot reach.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "settings/FontRecord.h"

namespace quenra {

inline constexpr std::string_view kEditorSettingsFileName = "setteiedit.dat";
inline constexpr std::string_view kFontSettingsFileName = "fontedit.dat";
// A file beside the executable that an installer puts there: the copy is installed, so its
// settings belong to each user even though its folder is the user's own to write
// (%LOCALAPPDATA%\Programs on Windows).
inline constexpr std::string_view kInstalledCopyMarkerName = "installed.txt";

struct EditorSettings {
    std::int32_t top = 86;
    std::int32_t left = 357;
    std::int32_t width = 416;
    std::int32_t height = 480;
    std::int32_t inputMode = 1;  // RomaIME
    bool wordWrap = false;
    bool japaneseLayout = true;  // the check state of JapaneseOSJapaneseIME1
    bool operator==(const EditorSettings&) const = default;
};

// The settings in a file's bytes, read line by line: CR LF and LF
// end lines; 0x1A ends the data; each line is read as a C long would be (leading white space,
// a sign, the digits up to the first other character; no digits read as 0; a value beyond 32
// bits is held at the nearest 32-bit limit); an empty line ends the reading, and so does a line
// longer than 499 bytes after its first 499 were used.  Lines not read keep their defaults.
// Then the corrections:
//   top below 0 or above 700: 0;  left below 0 or above 1000: 0;
//   width below 100: 100, above 2000: 1024;  height below 100: 100, above 3000: 700;
//   input mode below 0 or above 2: 0;  word wrap and layout flag: on when not 0.
EditorSettings ParseEditorSettings(std::string_view bytes);

// The seven lines as they are written: each value in decimal followed by CR LF.
std::string FormatEditorSettings(const EditorSettings& settings);

// Reads the file; a missing or unreadable file gives the defaults.
EditorSettings ReadEditorSettings(const std::filesystem::path& file);

// Reads the font record; nothing when the file is missing, unreadable or shorter than a record.
std::optional<FontRecord> ReadFontSettings(const std::filesystem::path& file);

// Answers a question about a folder; the operating-system layer knows how to ask.
using FolderTest = std::function<bool(const std::filesystem::path&)>;

// The folder of setteiedit.dat and fontedit.dat: the per-user configuration folder for an
// installed copy (the installer's marker is beside the executable); else the program's folder
// for a portable copy (the files are already there, or `canCreateFileIn` says the folder takes
// new files); else, for a copy whose folder its user cannot write, the per-user folder.
std::filesystem::path SettingsDirectory(const std::filesystem::path& programDir,
                                        const std::filesystem::path& userConfigDir,
                                        const FolderTest& canCreateFileIn);

}  // namespace quenra
