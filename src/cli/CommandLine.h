// The batch front end: options to a design record, then the generation run.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace corvex {

// Exit statuses of corvex-generate.
enum ExitStatus {
    kExitDone = 0,
    kExitFault = 1,  // a fault the run did not foresee (no memory, an unexpected exception)
    kExitUsage = 2,
    kExitRefused = 3,
    kExitFileError = 4,
    kExitStageMissing = 5,
    kExitStageFailed = 6,
    kExitSolverFailed = 7,
};

// Runs corvex-generate with the arguments after the program name; messages go to `out` and `err`.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace corvex
