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

// What the command line asks for: a run, or only the usage or the version.
enum class CommandLineAction { Run, Help, Version };

// The options of corvex-generate as read, before anything is written: the design (the defaults,
// or the project's, with --size, --set and the lists' options applied in their order), the run's
// options (its folder, the lists' choices, the design basis with the code chosen, the phases, the
// solver's limits), and the files to write before the run.
struct CommandLineOptions {
    CommandLineAction action = CommandLineAction::Run;
    DesignRecord record;
    RunOptions run;
    std::string saveProject;  // --save-project FILE
    std::string dxfFile;      // --dxf FILE
};

// Reads the arguments after the program name: the project first wherever it is given, then every
// other option in its order, up to --help or --version. A usage error (exit status 2) is refused
// with the message corvex-generate prints after its name. Only the files the options name are
// read (the project, the design-basis file); none is written.
Result<CommandLineOptions> ParseCommandLine(const std::vector<std::string>& args);

// Runs corvex-generate with the arguments after the program name; messages go to `out` and `err`.
// A solving run ends with `report` (main's, drawn with Qt), when given.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const ReportStep& report = {});

// The exit status of a run that has ended, with what corvex-generate says of it on `out` and `err`.
int EndOfRun(const RunOutcome& outcome, const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace corvex
