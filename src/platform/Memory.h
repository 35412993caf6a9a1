// How much memory the machine has free for a new document.
#pragma once

#include <cstdint>

namespace quenra::platform {

// Bytes of physical memory that can be had without swapping (Linux: MemAvailable; Windows: the
// available physical memory); -1 when the system cannot tell.
std::int64_t AvailableMemory();

}  // namespace quenra::platform
