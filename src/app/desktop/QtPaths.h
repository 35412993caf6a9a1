// Qt's file names handed to the platform's conversion, so that the application spells a name
// for the system in one place only.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Paths.h"

namespace quenra {

inline std::filesystem::path ToPath(const QString& name) {
    return platform::PathFromUtf16(std::u16string_view(
        reinterpret_cast<const char16_t*>(name.utf16()), std::size_t(name.size())));
}

inline QString FromPath(const std::filesystem::path& path) {
    const std::u16string name = platform::Utf16FromPath(path);
    return QString::fromUtf16(name.data(), qsizetype(name.size()));
}

// A name in the narrow spelling of the platform interface and of the process-wide state (UTF-8
// on Windows, never the ANSI code page; the name's bytes on Linux), and back.
inline std::string ToNarrowName(const QString& name) {
    return platform::Utf8FromPath(ToPath(name));
}

inline QString FromNarrowName(const std::string& name) {
    return FromPath(platform::PathFromUtf8(name));
}

}  // namespace quenra
