// The preferences file: "key=value" lines, read leniently and written back whole.
#include "settings/Preferences.h"

#include <algorithm>
#include <memory>

#include "files/FileOpening.h"

namespace quenra {

namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Leading blanks and UTF-8 marks (written by another editor at the file's start, or wherever
// files were joined) are no part of a line's key.
std::string_view TrimLineStart(std::string_view text) {
    text = Trim(text);
    while (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text = Trim(text.substr(kUtf8Mark.size()));
    return text;
}

std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n' && c != '\0') out.push_back(c);
    return out;
}

// A key as it is kept: one line, no "=", no blanks or marks at its start, none at its end.
std::string CleanKey(std::string_view key) {
    std::string line = WithoutLineBreaks(key);
    std::erase(line, '=');
    return std::string(TrimLineStart(line));
}

}  // namespace

Preferences Preferences::Parse(std::string_view bytes) {
    Preferences prefs;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view raw = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (raw.find('\0') != std::string_view::npos) continue;
        // A CR anywhere in a line is taken out first, as writing takes it out of keys and values.
        const std::string cleaned = WithoutLineBreaks(raw);
        const std::string_view line = TrimLineStart(cleaned);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        prefs.Set(line.substr(0, equals), Trim(line.substr(equals + 1)));
    }
    return prefs;
}

std::string Preferences::Format() const {
    std::string out;
    for (const auto& [key, value] : entries_) {
        out.append(key);
        out.push_back('=');
        out.append(value);
        out.push_back('\n');
    }
    return out;
}

std::optional<std::string> Preferences::Get(std::string_view key) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void Preferences::Set(std::string_view key, std::string_view value) {
    std::string cleanKey = CleanKey(key);
    if (cleanKey.empty()) return;
    std::string cleanValue = WithoutLineBreaks(value);
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&cleanKey](const auto& entry) { return entry.first == cleanKey; });
    if (it != entries_.end()) {
        it->second = std::move(cleanValue);
        return;
    }
    entries_.emplace_back(std::move(cleanKey), std::move(cleanValue));
}

void Preferences::Remove(std::string_view key) {
    std::erase_if(entries_, [key](const auto& entry) { return entry.first == key; });
}

Preferences ReadPreferences(const std::filesystem::path& file) {
    // Only a regular file: a FIFO or a device in its place gives the defaults, at once.
    const std::unique_ptr<std::istream> in = OpenFileForReading(file);
    if (!in) return {};
    std::string bytes(kPreferencesReadLimit, '\0');
    in->read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in->gcount()));
    // A file cut at the limit ends in the middle of a line: that line is left out.
    if (bytes.size() == kPreferencesReadLimit) bytes.resize(bytes.rfind('\n') + 1);
    return Preferences::Parse(bytes);
}

}  // namespace quenra
