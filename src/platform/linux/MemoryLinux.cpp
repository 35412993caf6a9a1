// Free memory: what the machine has (/proc/meminfo's MemAvailable, which counts the page cache
// that can be dropped), and less where the process is held to less: its address-space and data
// limits less what it uses of them, and its control group's memory limit less the group's use,
// at every level of the group's hierarchy.  A process past any of these gets no memory however
// much the machine has free, so each is as binding as the machine's own.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/Memory.h"

namespace quenra::platform {

namespace {

std::int64_t MachineAvailable() {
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

// The smaller of two figures where -1 is "no figure".
std::int64_t Least(std::int64_t a, std::int64_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

// A field of /proc/self/status in bytes ("VmData:   1234 kB"); -1 when missing.
std::int64_t StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string name;
        std::int64_t kilobytes = 0;
        if (fields >> name >> kilobytes && name == key) return kilobytes * 1024;
    }
    return -1;
}

// The process's address space in bytes (the first field of /proc/self/statm, in pages).
std::int64_t VirtualSize() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (!(statm >> pages) || pageSize <= 0) return -1;
    return pages * pageSize;
}

// What the soft limit on `resource` leaves beyond `used`; -1 when there is no limit.
std::int64_t RoomUnderLimit(int resource, std::int64_t used) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    const auto most = std::int64_t(std::min<rlim_t>(limit.rlim_cur, rlim_t(INT64_MAX)));
    // The figure in use is unknown: the limit itself is the best bound there is.
    if (used < 0) return most;
    return std::max<std::int64_t>(0, most - used);
}

// A file holding one number; nullopt for "max" (no limit), a missing file or anything else.
std::optional<std::int64_t> ReadNumber(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::int64_t value = 0;
    if (!(in >> value) || value < 0) return std::nullopt;
    return value;
}

// The page cache the group could drop: `key` of its memory.stat.
std::int64_t DroppableCache(const std::filesystem::path& group, const std::string& key) {
    std::ifstream stat(group / "memory.stat");
    std::string name;
    std::int64_t value = 0;
    while (stat >> name >> value)
        if (name == key) return value;
    return 0;
}

// The room a group's limit leaves, at `group` and every group above it up to `root`; -1 when
// none of them has a limit.
std::int64_t RoomInGroups(const std::filesystem::path& root, std::filesystem::path group,
                          const char* limitFile, const char* usageFile, const char* cacheKey) {
    // Version 1 reports "no limit" as the largest page count the kernel keeps.
    constexpr std::int64_t kNoLimit = std::int64_t(1) << 60;
    std::int64_t room = -1;
    for (;;) {
        const std::filesystem::path dir = root / group.relative_path();
        const std::optional<std::int64_t> limit = ReadNumber(dir / limitFile);
        const std::optional<std::int64_t> usage = ReadNumber(dir / usageFile);
        if (limit && usage && *limit < kNoLimit) {
            const std::int64_t used =
                std::max<std::int64_t>(0, *usage - DroppableCache(dir, cacheKey));
            room = Least(room, std::max<std::int64_t>(0, *limit - used));
        }
        if (!group.has_relative_path()) break;
        group = group.parent_path();
        // "/a/b/" has the parent "/a/b": step over the trailing separator.
        if (group.filename().empty() && group.has_relative_path()) group = group.parent_path();
    }
    return room;
}

}  // namespace

std::int64_t CgroupMemoryRoom(const std::filesystem::path& root, std::string_view membership) {
    std::int64_t room = -1;
    std::istringstream lines{std::string(membership)};
    std::string line;
    while (std::getline(lines, line)) {
        // "hierarchy-ID:controller-list:path"; version 2 has the ID 0 and no controllers.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string id = line.substr(0, first);
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::filesystem::path group = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            // Beside version 1 controllers, version 2 is mounted under "unified".
            std::error_code error;
            const bool unifiedAtRoot = std::filesystem::exists(root / "cgroup.controllers", error);
            room = Least(room, RoomInGroups(unifiedAtRoot ? root : root / "unified", group,
                                            "memory.max", "memory.current", "inactive_file"));
            continue;
        }
        std::istringstream names(controllers);
        std::string name;
        while (std::getline(names, name, ',')) {
            if (name != "memory") continue;
            room = Least(room, RoomInGroups(root / "memory", group, "memory.limit_in_bytes",
                                            "memory.usage_in_bytes", "total_inactive_file"));
        }
    }
    return room;
}

std::int64_t AvailableMemory() {
    std::int64_t available = MachineAvailable();
    available = Least(available, RoomUnderLimit(RLIMIT_AS, VirtualSize()));
    available = Least(available, RoomUnderLimit(RLIMIT_DATA, StatusBytes("VmData:")));
    std::ifstream cgroup("/proc/self/cgroup");
    std::ostringstream membership;
    membership << cgroup.rdbuf();
    available = Least(available, CgroupMemoryRoom("/sys/fs/cgroup", membership.str()));
    return available;
}

}  // namespace quenra::platform
