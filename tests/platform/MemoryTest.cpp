// The memory free as the editor judges it on Linux: no more than the process's address-space and
// data limits leave, and no more than its control group's memory limit leaves, at any level.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "FileTestSupport.h"
#include "platform/Memory.h"

namespace quenra::platform {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// What the process uses under each limit, read the way the kernel reports it.
std::int64_t InUse(int resource) {
    if (resource == RLIMIT_AS) {
        std::ifstream statm("/proc/self/statm");
        std::int64_t pages = 0;
        statm >> pages;
        return pages * ::sysconf(_SC_PAGESIZE);
    }
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmData:") {
            std::int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return -1;
}

// AvailableMemory in a child held to what it uses now plus `room` under `resource`.
std::int64_t AvailableUnderLimit(int resource, std::int64_t room) {
    int fds[2];
    if (::pipe(fds) != 0) return -2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        rlimit limit{};
        ::getrlimit(resource, &limit);
        limit.rlim_cur = rlim_t(InUse(resource) + room);
        std::int64_t available = -3;
        if (::setrlimit(resource, &limit) == 0) available = AvailableMemory();
        const bool written = ::write(fds[1], &available, sizeof available) == sizeof available;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::int64_t available = -2;
    if (::read(fds[0], &available, sizeof available) != sizeof available) available = -2;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return available;
}

TEST(MemoryTest, ProcessLimitsBoundTheMemoryFree) {
    const std::int64_t room = std::int64_t(256) << 20;
    const std::int64_t free = AvailableMemory();
    ASSERT_GT(free, 2 * room) << "the machine itself has too little free for this test";
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        SCOPED_TRACE(resource == RLIMIT_AS ? "address space" : "data");
        const std::int64_t available = AvailableUnderLimit(resource, room);
        EXPECT_LE(available, room);
        // What the child uses beyond the parent's figure (the pipe, the files read) is small.
        EXPECT_GT(available, room - (std::int64_t(32) << 20));
    }
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(MemoryTest, ControlGroupLimitsBoundTheMemoryFree) {
    ScratchDir dir;
    const fs::path root = dir.Path();
    // Version 2, mounted at the root: a limit on the parent, none on the group itself, the
    // droppable cache not counted as use.
    Write(root / "v2" / "cgroup.controllers", "memory\n");
    Write(root / "v2" / "a" / "memory.max", "1000000\n");
    Write(root / "v2" / "a" / "memory.current", "400000\n");
    Write(root / "v2" / "a" / "memory.stat", "anon 300000\ninactive_file 100000\n");
    Write(root / "v2" / "a" / "b" / "memory.max", "max\n");
    Write(root / "v2" / "a" / "b" / "memory.current", "300000\n");
    // A tighter group under it, and one over its limit.
    Write(root / "v2" / "a" / "c" / "memory.max", "500000\n");
    Write(root / "v2" / "a" / "c" / "memory.current", "300000\n");
    Write(root / "v2" / "a" / "d" / "memory.max", "100\n");
    Write(root / "v2" / "a" / "d" / "memory.current", "300000\n");
    // Version 1 beside version 2 mounted under "unified"; the largest figure means no limit.
    Write(root / "v1" / "memory" / "x" / "memory.limit_in_bytes", "2000000\n");
    Write(root / "v1" / "memory" / "x" / "memory.usage_in_bytes", "500000\n");
    Write(root / "v1" / "memory" / "y" / "memory.limit_in_bytes", "9223372036854771712\n");
    Write(root / "v1" / "memory" / "y" / "memory.usage_in_bytes", "500000\n");
    Write(root / "v1" / "unified" / "z" / "memory.max", "700000\n");
    Write(root / "v1" / "unified" / "z" / "memory.current", "600000\n");
    struct Case {
        const char* name;
        const char* mount;
        const char* membership;
        std::int64_t room;
    } cases[] = {
        // clang-format off
        {"limit on the parent",    "v2", "0::/a/b\n",                   700000},
        {"tighter group below",    "v2", "0::/a/c\n",                   200000},
        {"over the limit",         "v2", "0::/a/d\n",                   0},
        {"no group limits",        "v2", "0::/\n",                      -1},
        {"version 1",              "v1", "4:memory:/x\n0::/\n",         1500000},
        {"version 1, no limit",    "v1", "4:memory:/y\n1:cpu:/\n",      -1},
        {"both, the least",        "v1", "7:cpuacct,memory:/x\n0::/z\n", 100000},
        {"unreadable membership",  "v2", "garbage\n",                   -1},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CgroupMemoryRoom(root / c.mount, c.membership), c.room);
    }
}

}  // namespace
}  // namespace quenra::platform
