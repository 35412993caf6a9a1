// Free memory from /proc/meminfo, whose MemAvailable counts the page cache that can be dropped.
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Memory.h"

namespace quenra::platform {

std::int64_t AvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string key;
        std::int64_t kilobytes = 0;
        if (fields >> key >> kilobytes && key == "MemAvailable:") return kilobytes * 1024;
    }
    // Kernels before 3.14 have no MemAvailable: the free pages are the lower bound.
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return -1;
    return std::int64_t(pages) * pageSize;
}

}  // namespace quenra::platform
