// The freedesktop launcher of the editor: a desktop entry that starts the executable with no
// arguments, whatever characters its path holds.
#pragma once

#include <string>
#include <string_view>

namespace quenra::platform {

// One argument of an Exec key, quoted so that launchers hand it over unchanged: inside double
// quotes with ", `, $ and \ escaped, then escaped again as a string value (backslash, line
// breaks, tab), and % doubled because it starts field codes.
std::string QuoteDesktopExecArgument(std::string_view argument);

// The whole desktop entry for an executable path.
std::string DesktopEntryText(std::string_view executablePath);

}  // namespace quenra::platform
