// The radius of a meridian branch and the four upward step searches of the tower geometry.
//
// Each search starts at a fixed value, adds a fixed step to a running value and evaluates its
// test at every trial value, in the order the formulas are written; it stops at the first value
// whose strict test no longer holds (a NaN fails the test and so ends the search too).
//
// Every search also stops after a fixed number of steps, a guard behind the checks of the design
// (DesignCheck.h) that refuse a search without an end before it starts. A search that stops there
// reports it through the optional SearchSteps.
#pragma once

#include <cstdint>

namespace corvex {

// Steps of the semi-axis searches: 0.0001 from 0.0001. The cap allows a semi-axis of 2000 m.
inline constexpr double kSemiAxisStep = 0.0001;
inline constexpr std::int64_t kSemiAxisStepCap = 20'000'000;
// Steps of the station search: 0.001 m from 0.3 m above the previous station; a chord of 2 km.
inline constexpr double kStationFirstRise = 0.3;
inline constexpr double kStationStep = 0.001;
inline constexpr std::int64_t kStationStepCap = 2'000'000;
// Steps of the column-foot search: 0.0001 m outward from the cone radius; 1000 m at most.
inline constexpr double kFootRadiusStep = 0.0001;
inline constexpr std::int64_t kFootRadiusStepCap = 10'000'000;

// How a search ended: the number of steps added to its start value, and whether it stopped at its
// cap with the test still holding (the result is then not a solution).
struct SearchSteps {
    std::int64_t steps = 0;
    bool capped = false;
};

// Radius of a branch (r - c)^2/a^2 - (z - throatHeight)^2/b^2 = 1 at height z.
double BranchRadius(double a, double b, double c, double throatHeight, double z);

// F(a) of the lower semi-axis search at its trial value a: the lower branch through the throat
// point meets the ring-beam point with slope -tan(bottom angle) where F = 1, F < 1 while a is too
// small. tanBottom is tan(bottom angle), v the ring beam's height above the throat.
double LowerSemiAxisTest(double ringBeamRadius, double throatDiameter, double tanBottom, double v,
                         double a);

// G at the upper semi-axis search's first trial, m = 0.0001, written with constants of its own.
// tanTop is tan(top angle).
double UpperSemiAxisFirstTest(double lowerSemiAxisA, double lowerSemiAxisB, double throatDepth,
                              double tanTop);

// The first step value of the lower branch's real semi-axis at which the branch through the throat
// meets the ring-beam point with the bottom angle's slope. bottomAngle in degrees.
double FindLowerSemiAxis(double ringBeamRadius, double inletHeight, double throatDiameter,
                         double throatDepth, double bottomAngle, double towerHeight,
                         SearchSteps* steps = nullptr);

// The first step value of the upper branch's real semi-axis at which the branch of the lower
// branch's throat curvature has the top angle's slope at the tower top. topAngle in degrees.
double FindUpperSemiAxis(double lowerSemiAxisA, double lowerSemiAxisB, double throatDepth,
                         double topAngle, SearchSteps* steps = nullptr);

// The first height, from z0 + 0.3 upward in steps of 0.001, of the point of the branch (a, b, c)
// whose chord from the previous station (r0, z0) reaches chordLength.
double FindNextStationHeight(double r0, double z0, double chordLength, double a, double b, double c,
                             double throatHeight, SearchSteps* steps = nullptr);

// The first radius, from the foot cone's radius outward in steps of 0.0001, at which one pair's
// spread of feet plus one gap between pairs no longer falls short of the pair's sector.
// bottomAngle in degrees; the radius is at the ring foundation's top level.
double FindColumnFootRadius(double ringBeamRadius, double bottomAngle, double lowerHalfSpacing,
                            double columnPairs, double footingTopLevel, double inletHeight,
                            SearchSteps* steps = nullptr);

// The radius, at the ring foundation's top level, of the cone that continues the shell's bottom
// tangent below the ring beam. bottomAngle in degrees.
double FootConeRadius(double ringBeamRadius, double bottomAngle, double inletHeight,
                      double footingTopLevel);

// In degrees, for feet at radius x: the angle between the two feet of one pair plus the angle of
// the gap of 2 x lowerHalfSpacing to the next pair's foot. The foot search steps x outward while
// this stays below the pair's sector.
double FootSpread(double footConeRadius, double lowerHalfSpacing, double x);

}  // namespace corvex
