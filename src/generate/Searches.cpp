// The step searches of the meridian, the station march and the column feet.
#include "generate/Searches.h"

#include <cmath>

#include "generate/DataFileAngles.h"

namespace corvex {

namespace {

// Tests trial values from x, the n-th of its search, adding step after each that holds, until
// one fails or the cap is reached; reports the steps added and whether the cap ended it.
template <class Holds>
double Scan(double x, double step, std::int64_t n, std::int64_t cap, Holds holds,
            SearchSteps* out) {
    for (;; ++n) {
        const bool held = holds(x);
        if (!held || n == cap) {
            if (out) *out = SearchSteps{n, held};
            return x;
        }
        x = x + step;
    }
}

}  // namespace

double BranchRadius(double a, double b, double c, double throatHeight, double z) {
    return a * std::sqrt((z - throatHeight) * (z - throatHeight) / b / b + 1) + c;
}

double FootConeRadius(double ringBeamRadius, double bottomAngle, double inletHeight,
                      double footingTopLevel) {
    return std::tan(DataFileRadians(bottomAngle)) * (inletHeight - footingTopLevel) + ringBeamRadius;
}

double FootSpread(double footConeRadius, double lowerHalfSpacing, double x) {
    return DataFileDegrees(std::acos(footConeRadius / x) * 2) +
           DataFileDegrees(std::asin(lowerHalfSpacing / x) * 2);
}

double LowerSemiAxisTest(double ringBeamRadius, double throatDiameter, double tanBottom, double v,
                         double a) {
    const double u = (ringBeamRadius - throatDiameter * 0.5) + a;
    return ((u * tanBottom) * v) / a / a + (u * u) / a / a;
}

double UpperSemiAxisFirstTest(double lowerSemiAxisA, double lowerSemiAxisB, double throatDepth,
                              double tanTop) {
    // m * m written as the constant 1e-08, and the products in another order than later trials.
    const double bL = lowerSemiAxisB;
    const double B2 = bL * 0.0001 * bL / lowerSemiAxisA;
    const double U = throatDepth * 1e-08 / tanTop / B2;
    return U * U / 0.0001 / 0.0001 - throatDepth * throatDepth / B2;
}

double FindLowerSemiAxis(double ringBeamRadius, double inletHeight, double throatDiameter,
                         double throatDepth, double bottomAngle, double towerHeight,
                         SearchSteps* steps) {
    const double T = std::tan(DataFileRadians(bottomAngle));
    const double v = (inletHeight - towerHeight) + throatDepth;
    auto holds = [&](double a) {
        return LowerSemiAxisTest(ringBeamRadius, throatDiameter, T, v, a) < 1;
    };
    return Scan(kSemiAxisStep, kSemiAxisStep, 0, kSemiAxisStepCap, holds, steps);
}

// G(m) = 1 is the upper branch, of the lower branch's throat curvature, reaching the top slope
// tan(top angle) at the tower top; G < 1 while m is too small.
double FindUpperSemiAxis(double lowerSemiAxisA, double lowerSemiAxisB, double throatDepth,
                         double topAngle, SearchSteps* steps) {
    const double aL = lowerSemiAxisA;
    const double bL = lowerSemiAxisB;
    const double ht = throatDepth;
    const double Tt = std::tan(DataFileRadians(topAngle));
    const double first = kSemiAxisStep;
    if (!(UpperSemiAxisFirstTest(aL, bL, ht, Tt) < 1)) {
        if (steps) *steps = SearchSteps{};
        return first;
    }
    auto holds = [&](double m) {
        const double B2 = m * bL * bL / aL;
        const double U = m * m * ht / Tt / B2;
        return U * U / m / m - ht * ht / B2 < 1;
    };
    return Scan(first + kSemiAxisStep, kSemiAxisStep, 1, kSemiAxisStepCap, holds, steps);
}

// Q = (r - r0)^2 + (z - z0)^2 - L^2 in its expanded form; Q < 0 while the chord is too short.
double FindNextStationHeight(double r0, double z0, double chordLength, double a, double b, double c,
                             double throatHeight, SearchSteps* steps) {
    const double L = chordLength;
    auto holds = [&](double z) {
        const double r = BranchRadius(a, b, c, throatHeight, z);
        return r * r - (r0 * 2) * r + r0 * r0 + z * z - (z * 2) * z0 + z0 * z0 - L * L < 0;
    };
    return Scan(z0 + kStationFirstRise, kStationStep, 0, kStationStepCap, holds, steps);
}

// The sector of one pair against the spread of its two feet plus one gap to the next pair.
double FindColumnFootRadius(double ringBeamRadius, double bottomAngle, double lowerHalfSpacing,
                            double columnPairs, double footingTopLevel, double inletHeight,
                            SearchSteps* steps) {
    const double footConeRadius =
        FootConeRadius(ringBeamRadius, bottomAngle, inletHeight, footingTopLevel);
    const double sector = 360 / columnPairs;
    auto holds = [&](double x) { return sector > FootSpread(footConeRadius, lowerHalfSpacing, x); };
    return Scan(footConeRadius, kFootRadiusStep, 0, kFootRadiusStepCap, holds, steps);
}

}  // namespace corvex
