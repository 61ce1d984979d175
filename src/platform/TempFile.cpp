#include "platform/TempFile.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace corvex::platform {

std::optional<std::filesystem::path> MakeTemporaryFile(const std::string& prefix, const std::string& suffix) {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) return std::nullopt;
    const std::string pattern = (dir / (prefix + "XXXXXX" + suffix)).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return std::filesystem::path(name.data());
}

}  // namespace corvex::platform
