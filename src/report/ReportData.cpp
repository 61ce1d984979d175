// Reading the result files of a solved and designed tower from the output folder: the solve's
// files through the core's reader, then the design's Design.csv and Checks.csv by their columns.
#include "report/ReportData.h"

namespace corvex::report {

std::optional<double> ResultFiles::AssessNumber(const std::string& key) const { return assess.Number(key); }

const char* LoadCaseTitle(const std::string& key) {
    const LoadCaseInfo* c = FindLoadCase(key);
    return c ? c->name : nullptr;
}

Result<ResultFiles> ReadResultFiles(const std::filesystem::path& dir) {
    Result<SolveResults> solved = ReadSolveResults(dir);
    if (!solved) return solved.failure();
    ResultFiles f;
    static_cast<SolveResults&>(f) = std::move(*solved);
    Result<std::vector<DesignLine>> design = ReadCsvTable(dir, design::kDesignTable);
    if (!design) return design.failure();
    f.design = std::move(*design);
    Result<std::vector<CheckLine>> checks = ReadCsvTable(dir, design::kChecksTable);
    if (!checks) return checks.failure();
    f.checks = std::move(*checks);
    return f;
}

}  // namespace corvex::report
