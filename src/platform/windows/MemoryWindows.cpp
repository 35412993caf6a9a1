// Free memory from GlobalMemoryStatusEx: the physical memory free, and no more than the
// process's address space has left.
#include <windows.h>

#include <algorithm>

#include "platform/Memory.h"

namespace quenra::platform {

std::int64_t AvailableMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return -1;
    // A 32-bit process runs out of address space long before the machine runs out of memory.
    return std::int64_t((std::min)(status.ullAvailPhys, status.ullAvailVirtual));
}

}  // namespace quenra::platform
