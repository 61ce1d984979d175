// The shapes of the loads on the tower, which the stages put into the deck and the report draws:
// the wind pressure by height (terrain) and by angle from the windward meridian, and the
// temperature difference through the wall in winter operation and in sunshine.
#pragma once

#include <array>

#include "formats/StageBasis.h"

namespace corvex::formats {

enum class Terrain { A, B, C };

// The ground roughness category the terrain factor stands for (1.6 A, 1.9 B, 2.3 C); a factor
// that matches none is read as the nearest of the three, and `exact` says so.
Terrain TerrainOf(double beta, bool* exact = nullptr);
const char* TerrainName(Terrain t);

// Height variation factor of the wind pressure at height z (m) above the ground.
double HeightFactor(Terrain t, double z);

// Mean external pressure coefficient of a smooth shell, theta in radians from the windward
// meridian, and its mean over the angles [a, b].
inline constexpr std::array<double, 8> kPressureSeries = {-0.4426, 0.2451, 0.6752, 0.5356,
                                                          0.0615,  -0.1384, 0.0014, 0.0650};
inline constexpr double kInternalSuction = -0.5;
double PressureCoefficient(double theta);
double MeanPressureCoefficient(double a, double b);

// Temperature through the wall. Every temperature case loads the shell with a linear
// difference between its faces only: the mid-surface stays at the stress-free temperature.

// Winter operation: steady heat flow from the inside air through the wall of thickness t (m) to
// the outside air, through the inner film, the concrete and the outer film. The difference
// between the inner and the outer face, K (positive when the inside air is the warmer).
double WinterWallDifference(double insideAir, double outsideAir, const StageBasis& basis, double t);

// Sunshine: the outer face warmer by dt0*cos(theta - sunAzimuth) on the half facing the sun, zero
// on the other half. Angles in radians.
double SunshineWallDifference(double dt0, double theta, double sunAzimuth);

}  // namespace corvex::formats
