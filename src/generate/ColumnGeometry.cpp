// Column pairs and ring foundation: plain trigonometry, with one step search for the feet.
#include "generate/ColumnGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Angles.h"
#include "generate/Meridian.h"

namespace corvex {

namespace {

Point3 Minus(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point3 Cross(const Point3& a, const Point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Length(const Point3& a) { return std::sqrt(Dot(a, a)); }
// a less its part along the unit normal n.
Point3 InPlane(const Point3& a, const Point3& n) {
    const double d = Dot(a, n);
    return {a[0] - d * n[0], a[1] - d * n[1], a[2] - d * n[2]};
}
Point3 Polar(double r, double thetaDeg, double z) {
    const double t = Radians(thetaDeg);
    return {r * std::cos(t), r * std::sin(t), z};
}

// Distance along the symmetry line from the feet's level up to the node points.
double NodeRise(double lowerHalfSpacing, double columnDiameter, double columnSideAngle) {
    return ((0.5 * columnDiameter + 0.2) / std::tan(DataFileRadians(columnSideAngle)) -
            lowerHalfSpacing / std::sin(DataFileRadians(columnSideAngle))) *
           std::cos(DataFileRadians(columnSideAngle));
}

}  // namespace

double ColumnNodeRadius(double columnFootRadius, double lowerHalfSpacing, double columnMeridianAngle,
                        double columnDiameter, double columnSideAngle) {
    // The square root is the radius of the midpoint between two neighbouring feet.
    return std::sqrt(columnFootRadius * columnFootRadius - lowerHalfSpacing * lowerHalfSpacing) -
           NodeRise(lowerHalfSpacing, columnDiameter, columnSideAngle) *
               std::sin(DataFileRadians(columnMeridianAngle));
}

double ColumnNodeLevel(double footingTopLevel, double lowerHalfSpacing, double columnMeridianAngle,
                       double columnDiameter, double columnSideAngle) {
    return NodeRise(lowerHalfSpacing, columnDiameter, columnSideAngle) *
               std::cos(DataFileRadians(columnMeridianAngle)) +
           footingTopLevel;
}

ColumnGeometry ComputeColumnGeometry(const DesignRecord& record, double ringBeamRadius,
                                     SearchSteps* footSteps) {
    const double R = ringBeamRadius;
    const double Hi = record.m_InletHeight;
    const double footTop = record.m_FootingTopLevel;
    const double upper = record.m_UpperHalfSpacing;
    const double lower = record.m_LowerHalfSpacing;
    const double pairs = record.m_ColumnPairs;
    const double diameter = record.m_ColumnDiameter;
    ColumnGeometry g;

    g.pairTopAngle = DataFileDegrees(std::asin(upper / R) * 2);
    g.columnFootRadius =
        FindColumnFootRadius(R, record.m_BottomAngle, lower, pairs, footTop, Hi, footSteps);
    g.columnSlantHeight = (Hi - footTop) / std::cos(DataFileRadians(record.m_BottomAngle));
    g.footConeRadius = FootConeRadius(R, record.m_BottomAngle, Hi, footTop);
    g.footTangentOffset = std::sqrt(g.columnFootRadius * g.columnFootRadius -
                                    g.footConeRadius * g.footConeRadius);
    g.columnLength = std::sqrt((g.footTangentOffset - upper) * (g.footTangentOffset - upper) +
                               g.columnSlantHeight * g.columnSlantHeight);
    // Half the chord between the top ends of two converging columns, less the half gap of their
    // feet: how far a column moves sideways towards its symmetry line from top to foot.
    g.columnSideAngle = DataFileDegrees(
        std::asin((std::sin(DataFileRadians((360 / pairs - g.pairTopAngle) * 0.5)) * R - lower) / g.columnLength));
    g.columnMeridianAngle =
        DataFileDegrees(std::acos((Hi - footTop) / std::cos(DataFileRadians(g.columnSideAngle)) / g.columnLength));
    g.nodeRadius = ColumnNodeRadius(g.columnFootRadius, lower, g.columnMeridianAngle, diameter,
                                    g.columnSideAngle);
    g.nodeAngle = DataFileDegrees(std::asin(((0.5 * diameter + 0.2) / std::tan(DataFileRadians(g.columnSideAngle))) *
                                            std::sin(DataFileRadians(g.columnSideAngle)) / g.nodeRadius)) *
                  2;
    g.nodeLevel = ColumnNodeLevel(footTop, lower, g.columnMeridianAngle, diameter, g.columnSideAngle);
    // The whole node angle's cosine, not its half's.
    g.footingBaseRadius =
        std::tan(DataFileRadians(g.columnMeridianAngle)) * ((record.m_FootingThickness + g.nodeLevel) - footTop) +
        std::cos(DataFileRadians(g.nodeAngle)) * g.nodeRadius;
    g.footingMidLevel = footTop - record.m_FootingThickness * 0.5;
    return g;
}

ColumnAxis ColumnAxisAt(const ColumnGeometry& g, double ringBeamRadius, double inletHeight, double thetaTop,
                        double thetaFoot) {
    return {Polar(ringBeamRadius, thetaTop, inletHeight), Polar(g.nodeRadius, thetaFoot, g.nodeLevel)};
}

std::array<ColumnAxis, 2> FirstPairAxes(const DesignRecord& record, const ColumnGeometry& g, double ringBeamRadius) {
    const double top = 0.5 * g.pairTopAngle;
    const double foot = 0.5 * (360 / record.m_ColumnPairs - g.nodeAngle);
    return {ColumnAxisAt(g, ringBeamRadius, record.m_InletHeight, -top, -foot),
            ColumnAxisAt(g, ringBeamRadius, record.m_InletHeight, top, foot)};
}

double InclinationInPairPlane(const Point3& top, const Point3& foot, const Point3& otherTop, const Point3& otherFoot) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const Point3 axis = Minus(foot, top), other = Minus(otherFoot, otherTop);
    const double length = Length(axis);
    if (!(length > 0) || !(Length(other) > 0)) return kNaN;
    Point3 normal = Cross(axis, other);
    // Parallel axes: the plane through both lines.
    if (Length(normal) <= 1e-9 * length * Length(other)) normal = Cross(axis, Minus(otherTop, top));
    const double n = Length(normal);
    if (!(n > 1e-9 * length * length)) return kNaN;  // one line: no plane
    normal = {normal[0] / n, normal[1] / n, normal[2] / n};
    const Point3 a = InPlane(axis, normal), up = InPlane({0, 0, 1}, normal);
    const double la = Length(a), lu = Length(up);
    if (!(lu > 1e-12)) return 90;  // a horizontal plane: every axis in it lies flat
    return Degrees(std::acos(std::min(1.0, std::abs(Dot(a, up)) / (la * lu))));
}

double ColumnInclination(const DesignRecord& record, const ColumnGeometry& g, double ringBeamRadius) {
    const std::array<ColumnAxis, 2> pair = FirstPairAxes(record, g, ringBeamRadius);
    return InclinationInPairPlane(pair[0].top, pair[0].foot, pair[1].top, pair[1].foot);
}

}  // namespace corvex
