// The design's two result files: Design.csv (one line per element or member and direction) and
// Checks.csv (the summary of the checks), with their columns, which the design writes and the
// report and the results window read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/CsvTable.h"

namespace corvex::design {

inline constexpr const char* kDesignFile = "Design.csv";
inline constexpr const char* kChecksFile = "Checks.csv";
// The calculation report the run writes last, beside them.
inline constexpr const char* kReportFile = "计算书.pdf";

struct DesignLine {
    std::string member;     // shell | ringbeam | column | foundation
    int id = 0;             // element, column or foundation element number
    // meridional | hoop | longitudinal | stability | shear | bending | torsion; the ring beam's
    // vertical (bending in its plane: top and bottom bars) | horizontal (about the vertical:
    // inner and outer bars)
    std::string direction;
    std::string face;       // inner | outer | all; the ring beam's section: support | midspan
    double z = 0, theta = 0;
    std::string combination;  // the governing (ultimate) combination's name
    // kN/m and kN·m/m (shell), kN and kN·m (members). A column's longitudinal line: N and
    // M = N·ei, ei = e0 + ea with the slenderness moment (mDesign) in e0; its stability line: N
    // and M = 0; its shear line: N and the shear force (kN).
    double n = 0, m = 0;
    double asRequired = 0, asMin = 0, asChosen = 0;  // mm²/m (shell), mm² (members)
    std::string bars;                                // "16@150" or "12x25"
    std::optional<double> crackWidth;                // mm, where a crack is checked
    std::optional<double> crackLimit;
    double utilisation = 0;  // demand / capacity
    // The characteristic combination that gives the crack width, where one is checked.
    std::string crackCombination;
    std::optional<double> phi;      // a column's stability factor φ (stability line)
    std::optional<double> mDesign;  // a column's design moment without ea, kN·m (longitudinal line)
    // Under the seismic combinations alone, where the design has them (not written to the file,
    // the checks' summary takes it): the line's demand over what it chose, and a column's largest
    // axial compression ratio N/(fc A).
    std::optional<double> seismicUtilisation;
    std::optional<double> seismicAxialRatio;
    // The ring beam's moment about the other axis, taken with M in its biaxial check, kN·m.
    std::optional<double> mOther;
    // The verdict: utilisation ≤ 1 (Judge), or as the file says. A line nobody judged fails, so
    // it can never be written as "pass" by omission.
    bool passes = false;
};

struct CheckLine {
    std::string check;  // Chinese
    double value = 0, limit = 0;
    std::string unit;
    double utilisation = 0;
    bool passes = false;  // a check passes only when it says so
    // How the value stands to the limit: kAtMost or kAtLeast (empty in a file without the column).
    std::string sense;
    // Where the check governs, when it is one place of the shell or the ring foundation: the
    // height (m) and the angle around the tower (degrees) of that element.
    std::optional<double> z, theta;
};

inline constexpr const char* kAtMost = "<=";
inline constexpr const char* kAtLeast = ">=";

// The verdict of each line from its utilisation: it passes up to 1.
void Judge(std::vector<DesignLine>& lines);

// The files' columns. A number that is not finite is written as an empty field.
extern const CsvTable<DesignLine> kDesignTable;
extern const CsvTable<CheckLine> kChecksTable;

std::string DesignText(const std::vector<DesignLine>& lines);
std::string ChecksText(const std::vector<CheckLine>& lines);

}  // namespace corvex::design
