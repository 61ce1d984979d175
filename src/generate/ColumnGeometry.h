// The inclined column pairs under the ring beam and the ring foundation they stand on.
#pragma once

#include <array>

#include "generate/Searches.h"
#include "record/DesignRecord.h"

namespace corvex {

// Angles in degrees, radii and levels in metres (levels above the base level of the shell).
struct ColumnGeometry {
    double pairTopAngle = 0;         // at the axis, between the top ends of one pair's columns
    double columnFootRadius = 0;     // plan radius of each foot at the ring foundation's top
    double columnSlantHeight = 0;    // cone generator from the ring beam down to the foundation top
    double footConeRadius = 0;       // the bottom tangent's cone at the foundation top
    double footTangentOffset = 0;    // from the cone's touching point to a foot, in plan
    double columnLength = 0;
    double columnSideAngle = 0;      // between a column and the generator, in the touching plane
    double columnMeridianAngle = 0;  // from the vertical, of a column's part along the generator
    double nodeRadius = 0;           // symmetry line of two converging columns at their nodes
    double nodeAngle = 0;            // at the axis, between the two node points
    double nodeLevel = 0;
    double footingBaseRadius = 0;    // at the ring foundation's bottom face
    double footingMidLevel = 0;
};

// The geometry of the record's columns below a ring beam of radius ringBeamRadius.
ColumnGeometry ComputeColumnGeometry(const DesignRecord& record, double ringBeamRadius,
                                     SearchSteps* footSteps = nullptr);

// Radius and level of the node points of two converging columns, where the clearance circle of
// radius 0.5 * columnDiameter + 0.2 touches both axes. Angles in degrees.
double ColumnNodeRadius(double columnFootRadius, double lowerHalfSpacing, double columnMeridianAngle,
                        double columnDiameter, double columnSideAngle);
double ColumnNodeLevel(double footingTopLevel, double lowerHalfSpacing, double columnMeridianAngle,
                       double columnDiameter, double columnSideAngle);

// A point of the tower in metres: x toward the windward meridian (+x), y across, z up from the
// base level.
using Point3 = std::array<double, 3>;

// A column's axis, from its top end on the ring beam to its node point above the ring foundation.
struct ColumnAxis {
    Point3 top{}, foot{};
};

// The axis of the column whose top stands at thetaTop and whose node point at thetaFoot (degrees
// from +x around the tower): the top on the ring beam's radius at the inlet's height, the foot at
// the node radius and level of `g`.
ColumnAxis ColumnAxisAt(const ColumnGeometry& g, double ringBeamRadius, double inletHeight, double thetaTop,
                        double thetaFoot);

// The two columns of the pair centred on +x, as the model places every pair (turned by
// 360°/pairs each): their tops half the pair's top angle either side of +x, each node point half
// the node angle short of the middle between this pair and the next.
std::array<ColumnAxis, 2> FirstPairAxes(const DesignRecord& record, const ColumnGeometry& g, double ringBeamRadius);

// The angle (degrees) between the vertical and the axis top → foot of a column, both projected
// onto the plane of its pair: the plane of the two axes (when they are parallel, the plane
// through both). NaN when the two columns lie on one line or an axis has no length.
double InclinationInPairPlane(const Point3& top, const Point3& foot, const Point3& otherTop, const Point3& otherFoot);

// The inclination of the record's columns in the plane of their pair (degrees from the vertical):
// one angle for the design, since every pair is the first one turned about the tower's axis and
// its two columns mirror each other. NaN where the pair has no plane.
double ColumnInclination(const DesignRecord& record, const ColumnGeometry& g, double ringBeamRadius);

}  // namespace corvex
