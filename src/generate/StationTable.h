// The station table of the shell (Input1.Data): stations a chord apart along the meridian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generate/Meridian.h"
#include "record/DesignRecord.h"

namespace corvex {

// Rows a march may write at most, a guard behind the checks of the design: stations lie at
// least 0.3 m apart in height, so a tower of sensible height stays far below it.
inline constexpr int kStationRowCap = 100000;

// The thickness laws: the maximum thickness at the ring beam (lower law) or the tower top (upper
// law), falling exponentially toward the minimum with the distance from it.
double LowerThickness(const DesignRecord& record, double z);
double UpperThickness(const DesignRecord& record, double z);

// How a march ended: whether a station search or the row count met its cap, and the first row
// that carries a value that is not finite (0 when there is none).
struct MarchReport {
    bool capped = false;
    int rows = 0;
    int firstNonFiniteRow = 0;
    bool nonFiniteThickness = false;  // in that row, the thickness (else a height or a radius)
    std::int64_t searchSteps = 0;     // steps of all its station searches together
};

// One row of the station table as the file holds it: the station's number, its height, the wall
// thickness and the radius of the middle surface, each the value its three decimals read back to.
struct StationRow {
    int number = 0;
    double z = 0;
    double thickness = 0;
    double radius = 0;
};

// The text of Input1.Data, CR LF line ends: the ring beam, the station one ring-beam height
// along the lower branch, then formwork lifts up the lower branch below the throat and up the
// upper branch below the tower top. Numbers stations from 3 on with m_StationCount and leaves it
// one above the number of rows. `rows`, when given, receives the rows as written.
std::string StationTableText(DesignRecord& record, const ShellMeridian& meridian,
                             MarchReport* report = nullptr,
                             std::vector<StationRow>* rows = nullptr);

}  // namespace corvex
