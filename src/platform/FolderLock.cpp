// The folder lock: an exclusive flock on the folder itself, so no lock file is left behind. The
// lock belongs to the open folder: a second open of the same folder, in this process or another,
// cannot take it while the first is held, and it goes with the process if the run dies.
#include "platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

#include "base/Text.h"

namespace corvex::platform {

Result<FolderLock> FolderLock::Acquire(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FolderLock(-1);
        return Fail("无法锁定输出文件夹“" + text::Shown(dir.string(), text::kShownPathCharacters) + "”：" + std::strerror(errno));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Fail("输出文件夹“" + text::Shown(dir.string(), text::kShownPathCharacters) +
                        "”正由另一次运行使用：请等它结束，或换一个输出文件夹。该文件夹中的文件未作改动。");
        return Fail("无法锁定输出文件夹“" + text::Shown(dir.string(), text::kShownPathCharacters) + "”：" + std::strerror(error));
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the folder releases its lock
}

}  // namespace corvex::platform
