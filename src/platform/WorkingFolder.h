// The working folder of the process, changed for the life of a scope.
#pragma once

#include <filesystem>
#include <system_error>

namespace corvex::platform {

// Enters `dir` on construction and returns to the previous working folder when left or destroyed.
// The previous folder is held open, so the return works even when its name has changed.
class WorkingFolderScope {
public:
    explicit WorkingFolderScope(const std::filesystem::path& dir);
    ~WorkingFolderScope();
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

    // Why the folder could not be entered (then the working folder is unchanged); empty when
    // entered.
    std::error_code enterError() const { return enterError_; }
    // True when the previous folder could not even be noted: nothing was entered.
    bool previousUnknown() const { return previous_ < 0; }
    // Returns to the previous folder now; why that failed, or an empty code.
    std::error_code Leave();

private:
    int previous_ = -1;
    bool entered_ = false;
    std::error_code enterError_;
};

}  // namespace corvex::platform
