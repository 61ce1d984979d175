// A lock on an output folder for the whole of a run, so that two runs into one folder (two
// batch tools, or the batch tool and the application) never mix their files: the second is
// refused at once and nothing of the first is touched.
#pragma once

#include <filesystem>

#include "base/Result.h"

namespace corvex::platform {

class FolderLock {
public:
    // Locks `dir` for as long as the returned lock lives. A folder another run holds is refused
    // at once (no waiting), with a Chinese message naming it. A folder that does not exist is not
    // locked (there is nothing in it to protect; writing into it fails with its own message).
    static Result<FolderLock> Acquire(const std::filesystem::path& dir);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool Held() const { return fd_ >= 0; }

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace corvex::platform
