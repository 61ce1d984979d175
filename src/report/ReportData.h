// The output folder's result files, read for the calculation report and the results window.
// Standard library only: the readers know the files' header lines, not how they are drawn.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ResultFiles.h"

namespace corvex::report {

// The solve's result files, as the core reads them.
using ShellForce = corvex::ShellForceRow;
using ShellElement = corvex::ShellElementRow;
using ColumnForce = corvex::ColumnForceRow;
using Column = corvex::ColumnRow;
using FoundationForce = corvex::FoundationForceRow;
using FoundationBeamForce = corvex::FoundationBeamForceRow;

// One line of Design.csv. The crack width and its limit are empty where no crack is checked.
struct DesignLine {
    std::string member, direction, face, combination, bars, verdict;
    int id = 0;
    double z = 0, theta = 0, n = 0, m = 0;
    double asRequired = 0, asMin = 0, asChosen = 0;
    std::optional<double> crackWidth, crackLimit;
    double utilisation = 0;
};

// One line of Checks.csv, as the summary shows it.
struct CheckLine {
    std::string check;
    double value = 0, limit = 0;
    std::string unit;
    double utilisation = 0;
    std::string verdict;  // pass | fail
};

struct ResultFiles {
    std::vector<ShellForce> shellForces;
    std::vector<ShellElement> shellElements;
    std::vector<ColumnForce> columnForces;
    std::vector<Column> columns;
    std::vector<FoundationForce> foundationForces;
    std::vector<FoundationBeamForce> foundationBeamForces;
    std::vector<DesignLine> design;
    std::vector<CheckLine> checks;
    AssessValues assess;  // Assess.txt

    // A number of Assess.txt, or nullopt when the key is missing or not a number.
    std::optional<double> AssessNumber(const std::string& key) const;
};

// The result files of one run, or the reason the first bad one was refused (Chinese, naming the
// file and its line).
struct ReadResults {
    std::optional<ResultFiles> files;
    std::string error;
};

ReadResults ReadResultFiles(const std::filesystem::path& outputDir);

// The static load cases in the order the deck solves them, with their Chinese names.
struct LoadCaseName {
    const char* key;
    const char* name;
    const char* shortName;  // in a plot's legend
};
inline constexpr LoadCaseName kLoadCases[] = {
    {"selfweight", "自重", "自重"},
    {"wind", "风荷载（正对支柱对）", "风(对柱)"},
    {"wind_mid", "风荷载（两支柱对之间）", "风(柱间)"},
    {"winter", "冬季温度", "冬季"},
    {"sunshine", "日照温度", "日照"},
};
const char* LoadCaseTitle(const std::string& key);

}  // namespace corvex::report
