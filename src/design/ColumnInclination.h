// The inclination of the columns within the plane of their pair, which the seismic detailing
// holds to a least angle: a pair whose columns stand too steep in their own plane carries the
// ring beam's sway along the ring poorly.
#pragma once

#include <array>
#include <vector>

#include "base/Result.h"
#include "design/ForceTables.h"
#include "record/DesignRecord.h"

namespace corvex::design {

using Point3 = std::array<double, 3>;  // x, y, z in m (z up)

// The angle (degrees) between the vertical and the axis top → foot of a column, both projected
// onto the plane of its pair: the plane of the two axes (when they are parallel, the plane
// through both). NaN when the two columns lie on one line or an axis has no length.
double InclinationInPairPlane(const Point3& top, const Point3& foot, const Point3& otherTop, const Point3& otherFoot);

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
