// The batch front end: options to a design record, then the run.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "run/Run.h"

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
// A solving run ends with `report` (main's, drawn with Qt), when given.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const ReportStep& report = {});

// The exit status of a run that has ended, with what corvex-generate says of it on `out` and `err`.
int EndOfRun(const RunOutcome& outcome, const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace corvex
