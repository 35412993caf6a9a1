// Linux file names are bytes, which the desktop spells in UTF-8.
#include "encoding/Utf.h"
#include "platform/Paths.h"

namespace quenra::platform {

extern const char kFolderSeparator = '/';

std::filesystem::path PathFromUtf16(std::u16string_view name) {
    return std::filesystem::path(Utf16ToUtf8(name));
}

std::filesystem::path PathFromUtf8(std::string_view name) {
    return std::filesystem::path(std::string(name));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return path.native();
}

std::u16string Utf16FromPath(const std::filesystem::path& path) {
    // The text transform drops CR, which a file name may hold: it is put back piece by piece.
    const std::string_view bytes = path.native();
    std::u16string name;
    for (std::size_t start = 0;;) {
        const std::size_t cr = bytes.find('\r', start);
        name += Utf8ToUtf16(bytes.substr(start, cr - start));
        if (cr == std::string_view::npos) return name;
        name += u'\r';
        start = cr + 1;
    }
}

}  // namespace quenra::platform
