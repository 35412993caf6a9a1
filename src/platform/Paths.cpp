// The program folder rule, shared by every system; only the separator it adds is the system's.
#include "platform/Paths.h"

namespace quenra::platform {

extern const char kFolderSeparator;

std::string ProgramDirFromExecutable(std::string_view executablePath) {
    const std::size_t cut = executablePath.find_last_of("\\/");
    std::string dir(cut == std::string_view::npos ? std::string_view()
                                                  : executablePath.substr(0, cut + 1));
    if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += kFolderSeparator;
    return dir;
}

}  // namespace quenra::platform
