// Operating-system services the editor needs.  Code outside platform/ includes no system
// header; it asks here.
#pragma once

#include <string>

namespace quenra::platform {

struct OsVersion {
    bool isWin9x = false;       // the Windows 9x family
    bool isNT6OrLater = false;  // NT family, major version 6 or more
};

OsVersion QueryOsVersion();

// Full path of the running executable, or "" when the system cannot tell.
std::string ExecutablePath();

}  // namespace quenra::platform
