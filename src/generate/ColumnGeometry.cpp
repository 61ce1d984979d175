// Column pairs and ring foundation: plain trigonometry, with one step search for the feet.
#include "generate/ColumnGeometry.h"

#include <cmath>

#include "generate/Meridian.h"

namespace corvex {

namespace {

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

}  // namespace corvex
