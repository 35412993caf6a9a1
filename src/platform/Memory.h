// How much memory the machine has free for a new document.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quenra::platform {

// Bytes of memory a new document can have: the physical memory to be had without swapping
// (Linux: MemAvailable; Windows: the available physical memory), and no more than the process's
// own limits leave (Linux: the address-space and data limits less what it uses of them, and its
// control group's memory limit less the group's use; Windows: the available virtual address
// space); -1 when the system cannot tell.
std::int64_t AvailableMemory();

#if defined(__linux__)
// The room the memory limits of the control groups named by `membership` (the text of
// /proc/self/cgroup) leave, for groups mounted at `root` (/sys/fs/cgroup): the least of limit
// less use (the droppable page cache not counted as use) over each group and every group above
// it, version 1 and 2 alike; -1 when none has a limit.
std::int64_t CgroupMemoryRoom(const std::filesystem::path& root, std::string_view membership);
#endif

}  // namespace quenra::platform
