// The available memory from the kernel's accounting in /proc/meminfo.
#include "platform/Memory.h"

#include <charconv>
#include <fstream>
#include <string>

namespace corvex {

std::optional<long> AvailableMemoryKiB() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    const std::string key = "MemAvailable:";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        const std::size_t begin = line.find_first_not_of(' ', key.size());
        if (begin == std::string::npos) return std::nullopt;
        long kib = 0;
        const auto [end, error] = std::from_chars(line.data() + begin, line.data() + line.size(), kib);
        if (error != std::errc() || kib <= 0) return std::nullopt;
        return kib;
    }
    return std::nullopt;
}

}  // namespace corvex
