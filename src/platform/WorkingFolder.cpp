// The working folder's scope through open(".") and fchdir.
#include "platform/WorkingFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace corvex::platform {

WorkingFolderScope::WorkingFolderScope(const std::filesystem::path& dir) {
    previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous_ < 0) {
        enterError_ = {errno, std::generic_category()};
        return;
    }
    if (::chdir(dir.c_str()) != 0) {
        enterError_ = {errno, std::generic_category()};
        return;
    }
    entered_ = true;
}

WorkingFolderScope::~WorkingFolderScope() {
    Leave();
    if (previous_ >= 0) ::close(previous_);
}

std::error_code WorkingFolderScope::Leave() {
    if (!entered_) return {};
    entered_ = false;
    if (::fchdir(previous_) != 0) return {errno, std::generic_category()};
    return {};
}

}  // namespace corvex::platform
