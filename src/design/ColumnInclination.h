// The inclination of the analysed columns within the plane of their pair, which the seismic
// detailing holds to a least angle: a pair whose columns stand too steep in their own plane
// carries the ring beam's sway along the ring poorly. The geometry is the column geometry's
// (generate/ColumnGeometry.h), which also gives the design's own angle before any solve; here the
// columns are those of the model the forces come from, at the angles Columns.csv gives.
#pragma once

#include <vector>

#include "base/Result.h"
#include "design/ForceTables.h"
#include "generate/ColumnGeometry.h"
#include "record/DesignRecord.h"

namespace corvex::design {

struct ColumnEnds {
    int column = 0, pair = 0;
    Point3 top{}, foot{};
};
// Each column's ends: its top on the ring beam's radius at the inlet's height, its foot at the
// node point over the ring foundation (the form's geometry), each at its own angle around the
// tower as Columns.csv gives it. Refused (Chinese) when a column's length so measured differs
// from Columns.csv's by more than 1 cm: the file is not of this form's tower.
Result<std::vector<ColumnEnds>> ColumnEndsOf(const std::vector<ColumnInfo>& columns, const DesignRecord& record);

// The least inclination of a column in its pair's plane (degrees), with the column; refused
// (Chinese) when a pair has not two columns or an angle is not defined.
struct LeastInclination {
    double degrees = 0;
    int column = 0;
};
Result<LeastInclination> LeastInclinationInPairPlanes(const std::vector<ColumnEnds>& columns);

}  // namespace corvex::design
