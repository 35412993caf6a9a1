// Free memory from GlobalMemoryStatusEx.
#include <windows.h>

#include "platform/Memory.h"

namespace quenra::platform {

// Reports available physical memory in bytes, or -1 if the query fails.
std::int64_t AvailableMemory() {
    MEMORYSTATUSEX status{};
    // The query fails unless this is set.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return -1;
    return std::int64_t(status.ullAvailPhys);
}

}  // namespace quenra::platform
