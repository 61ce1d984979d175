// The tower's outline in metres, as the run builds it: the shell's stations as the station table
// holds them and the tower top above the last one, the throat, and the line of every column.
#pragma once

#include <cstddef>
#include <vector>

#include "base/Result.h"
#include "generate/ColumnGeometry.h"
#include "generate/Meridian.h"
#include "generate/StationTable.h"
#include "record/DesignRecord.h"

namespace corvex {

// A point of the tower in metres: x toward the windward meridian (+x), y across, z upward.
struct TowerPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One inclined column, from its top end on the ring beam to its foot on the ring foundation.
struct ColumnLine {
    TowerPoint top;
    TowerPoint foot;
};

struct TowerOutline {
    DesignRecord record;  // after the station march
    ShellMeridian meridian;
    ColumnGeometry columns;
    std::vector<StationRow> stations;  // the rows of the station table, ring beam first
    // The tower top on the upper branch, above the last row (number 0); the last row itself when
    // the top is not above it or cannot be computed.
    StationRow top;
    std::size_t throatRow = 0;            // index of the row with the smallest radius
    std::vector<ColumnLine> columnLines;  // every column of every pair
};

// The outline of the design, computed as the generation run would (no file is written), or the
// reason the run would refuse it (naming the fields by their form labels).
Result<TowerOutline> ComputeTowerOutline(const DesignRecord& record);

}  // namespace corvex
