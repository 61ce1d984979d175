// The output folder's result files, read for the calculation report and the results window.
// Standard library only: the readers know the files' header lines, not how they are drawn.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/ResultFiles.h"
#include "base/Result.h"
#include "design/DesignFiles.h"
#include "formats/LoadCases.h"

namespace corvex::report {

// The solve's result files, as the core reads them.
using ShellForce = corvex::ShellForceRow;
using ShellElement = corvex::ShellElementRow;
using ColumnForce = corvex::ColumnForceRow;
using Column = corvex::ColumnRow;
using FoundationForce = corvex::FoundationForceRow;
using FoundationBeamForce = corvex::FoundationBeamForceRow;
// The design's, as the design writes them.
using DesignLine = design::DesignLine;
using CheckLine = design::CheckLine;

// The solve's result files and the design's of one run.
struct ResultFiles : SolveResults {
    std::vector<DesignLine> design;
    std::vector<CheckLine> checks;

    // A number of Assess.txt, or nullopt when the key is missing or not a number.
    std::optional<double> AssessNumber(const std::string& key) const;
};

// The result files of one run, or the reason the first bad one was refused (Chinese, naming the
// file and its line).
Result<ResultFiles> ReadResultFiles(const std::filesystem::path& outputDir);

// The Chinese name of a static load case's key; nullptr for a key that is none of the tower's.
const char* LoadCaseTitle(const std::string& key);

}  // namespace corvex::report
