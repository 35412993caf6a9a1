// Reading and correcting the settings files, and the rule that chooses their folder.
#include "settings/SettingsFile.h"

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

#include "files/FileOpening.h"

namespace quenra {

namespace {

constexpr std::size_t kLineCount = 7;
// The line buffer the file is read with: 500 bytes, at most 499 characters.
constexpr std::size_t kLineCapacity = 499;
// More than seven lines of that size can take, with a CR before each LF.
constexpr std::size_t kReadLimit = 8192;

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The C library's string-to-long conversion with a 32-bit long: white space, a sign, decimal
// digits up to the first other character; no digits give 0; out of range gives the limit.
std::int32_t ToLong32(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > -kMin) magnitude = -kMin;  // held: more digits change nothing
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, kMax));
}

std::int32_t OutsideGives(std::int32_t value, std::int32_t low, std::int32_t high,
                          std::int32_t replacement) {
    return value < low || value > high ? replacement : value;
}

}  // namespace

EditorSettings ParseEditorSettings(std::string_view bytes) {
    EditorSettings s;
    // The file is read as text: 0x1A ends the data, and CR LF ends a line as LF does.
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::size_t pos = 0;
    for (std::size_t index = 0; index < kLineCount && pos < bytes.size(); ++index) {
        std::size_t lf = bytes.find('\n', pos);
        const bool hasLf = lf != std::string_view::npos;
        if (!hasLf) lf = bytes.size();
        std::string_view line = bytes.substr(pos, lf - pos);
        if (hasLf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = hasLf ? lf + 1 : bytes.size();
        const bool cut = line.size() >= kLineCapacity;
        if (cut) line = line.substr(0, kLineCapacity);
        // The line was a C string: a zero byte ends it.
        line = line.substr(0, line.find('\0'));
        if (line.empty()) break;
        const std::int32_t value = ToLong32(line);
        switch (index) {
            case 0:
                s.top = value;
                break;
            case 1:
                s.left = value;
                break;
            case 2:
                s.width = value;
                break;
            case 3:
                s.height = value;
                break;
            case 4:
                s.inputMode = value;
                break;
            case 5:
                s.wordWrap = value != 0;
                break;
            default:
                s.japaneseLayout = value != 0;
                break;
        }
        if (cut) break;
    }
    s.top = OutsideGives(s.top, 0, 700, 0);
    s.left = OutsideGives(s.left, 0, 1000, 0);
    s.width = s.width < 100 ? 100 : OutsideGives(s.width, 100, 2000, 1024);
    s.height = s.height < 100 ? 100 : OutsideGives(s.height, 100, 3000, 700);
    s.inputMode = OutsideGives(s.inputMode, 0, 2, 0);
    return s;
}

std::string FormatEditorSettings(const EditorSettings& settings) {
    std::string out;
    for (const std::int32_t value :
         {settings.top, settings.left, settings.width, settings.height, settings.inputMode,
          std::int32_t(settings.wordWrap ? 1 : 0), std::int32_t(settings.japaneseLayout ? 1 : 0)}) {
        out += std::to_string(value);
        out += "\r\n";
    }
    return out;
}

namespace {

// Up to `limit` bytes of a settings file; "" when it is missing, unreadable or no regular file
// (a folder, a device, a FIFO: start-up never waits on one).
std::string ReadSettingsBytes(const std::filesystem::path& file, std::size_t limit) {
    const std::unique_ptr<std::istream> in = OpenFileForReading(file);
    if (!in) return {};
    std::string bytes(limit, '\0');
    in->read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in->gcount()));
    return bytes;
}

}  // namespace

EditorSettings ReadEditorSettings(const std::filesystem::path& file) {
    return ParseEditorSettings(ReadSettingsBytes(file, kReadLimit));
}

std::optional<FontRecord> ReadFontSettings(const std::filesystem::path& file) {
    return FontRecordFromFile(ReadSettingsBytes(file, kFontRecordSize));
}

std::filesystem::path SettingsDirectory(const std::filesystem::path& programDir,
                                        const std::filesystem::path& userConfigDir,
                                        const FolderTest& canCreateFileIn) {
    std::error_code error;
    if (std::filesystem::exists(programDir / kInstalledCopyMarkerName, error)) return userConfigDir;
    if (std::filesystem::exists(programDir / kEditorSettingsFileName, error) ||
        std::filesystem::exists(programDir / kFontSettingsFileName, error) ||
        canCreateFileIn(programDir))
        return programDir;
    return userConfigDir;
}

}  // namespace quenra
