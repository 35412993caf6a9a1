// Windows file names are UTF-16 already: wchar_t holds the same units as char16_t.
#include "platform/Paths.h"

#include "WideStrings.h"

namespace quenra::platform {

extern const char kFolderSeparator = '\\';

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::filesystem::path PathFromUtf16(std::u16string_view name) {
    return std::filesystem::path(std::wstring(name.begin(), name.end()));
}

std::u16string Utf16FromPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    return std::u16string(wide.begin(), wide.end());
}

}  // namespace quenra::platform

namespace quenra::platform {

std::filesystem::path PathFromUtf8(std::string_view name) {
    return std::filesystem::path(WideFromUtf8(name));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return Utf8FromWide(path.native());
}

}  // namespace quenra::platform
