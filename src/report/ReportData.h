// The output folder's result files, read for the calculation report and the results window.
// Standard library only: the readers know the files' header lines, not how they are drawn.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvex::report {

// One line of ShellForces.csv: the section forces at an element centre for one static case.
struct ShellForce {
    std::string loadCase;
    int element = 0;
    double z = 0, theta = 0;                        // m, degrees from +x
    double nPhi = 0, nTheta = 0, nPhiTheta = 0;     // kN/m, tension positive
    double mPhi = 0, mTheta = 0, mPhiTheta = 0;     // kN·m/m, outer face in tension positive
};

// One line of ShellElements.csv: where an element sits (row 1 is the lower ring beam).
struct ShellElement {
    int element = 0, row = 0;
    double z = 0, theta = 0, r = 0, thickness = 0, slopeDeg = 0, lengthPhi = 0, lengthTheta = 0;
};

struct ColumnForce {
    std::string loadCase;
    int column = 0;
    std::string end;  // top | foot
    double n = 0, v2 = 0, v3 = 0, m2 = 0, m3 = 0, t = 0;
};

struct Column {
    int column = 0, pair = 0;
    double thetaTop = 0, thetaFoot = 0, length = 0, diameter = 0;
};

struct FoundationForce {
    std::string loadCase;
    int node = 0;
    double theta = 0, fx = 0, fy = 0, fz = 0, p = 0;  // kN per node, p in kPa (compression +)
};

struct FoundationBeamForce {
    std::string loadCase;
    int element = 0;
    double theta = 0, n = 0, v2 = 0, v3 = 0, m2 = 0, m3 = 0, t = 0;
};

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
    std::map<std::string, std::string> assess;  // the `key = value` lines of Assess.txt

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
