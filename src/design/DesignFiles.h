// The design's two result files: Design.csv (one line per element or member and direction) and
// Checks.csv (the summary of the checks), as the report and the results window read them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvex::design {

inline constexpr const char* kDesignFile = "Design.csv";
inline constexpr const char* kChecksFile = "Checks.csv";
// The calculation report the run writes last, beside them.
inline constexpr const char* kReportFile = "计算书.pdf";
inline constexpr const char* kDesignHeader =
    "member,id,direction,face,z,theta,combination,N,M,As_required,As_min,As_chosen,bars,"
    "crack_width,crack_limit,utilisation,verdict";
inline constexpr const char* kChecksHeader = "check,value,limit,unit,utilisation,verdict";

struct DesignLine {
    std::string member;     // shell | ringbeam | column | foundation
    int id = 0;             // element, column or foundation element number
    std::string direction;  // meridional | hoop | longitudinal | shear | bending | torsion
    std::string face;       // inner | outer | all
    double z = 0, theta = 0;
    std::string combination;  // the governing combination's name
    double n = 0, m = 0;      // kN/m and kN·m/m (shell), kN and kN·m (members)
    double asRequired = 0, asMin = 0, asChosen = 0;  // mm²/m (shell), mm² (members)
    std::string bars;                                // "16@150" or "12x25"
    std::optional<double> crackWidth;                // mm, when checked
    std::optional<double> crackLimit;
    double utilisation = 0;  // demand / capacity
    bool Passes() const { return utilisation <= 1.0; }
};

struct CheckLine {
    std::string check;  // Chinese
    double value = 0, limit = 0;
    std::string unit;
    double utilisation = 0;
    bool passes = true;
};

std::string DesignText(const std::vector<DesignLine>& lines);
std::string ChecksText(const std::vector<CheckLine>& lines);

}  // namespace corvex::design
