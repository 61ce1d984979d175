// The memory the machine can give to new processes.
#pragma once

#include <optional>

namespace corvex {

// The memory (KiB) that new processes can take without the system swapping: the kernel's own
// estimate (MemAvailable in /proc/meminfo). nullopt where the system does not say.
std::optional<long> AvailableMemoryKiB();

}  // namespace corvex
