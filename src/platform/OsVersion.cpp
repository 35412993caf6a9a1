// The two system-family flags from a version query's numbers, the same on every system.
#include "platform/Platform.h"

namespace quenra::platform {

OsVersion OsVersionFromNumbers(unsigned long platformId, unsigned long majorVersion) {
    constexpr unsigned long kWin9xFamily = 1;  // VER_PLATFORM_WIN32_WINDOWS
    constexpr unsigned long kNtFamily = 2;     // VER_PLATFORM_WIN32_NT
    OsVersion version;
    version.isWin9x = platformId == kWin9xFamily;
    version.isNT6OrLater = platformId == kNtFamily && majorVersion >= 6;
    return version;
}

}  // namespace quenra::platform
