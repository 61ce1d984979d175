// The load formulas of the tower: wind pressure by height and angle, the winter temperatures.
#pragma once

#include <array>
#include <map>

#include "DataFiles.h"
#include "TowerMesh.h"

namespace corvex::stages {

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

struct WindInput {
    double beta = 0;          // terrain factor
    double interference = 0;  // C
    double w0 = 0;            // basic wind pressure, N/m²
    Terrain terrain = Terrain::B;
    double direction = 0;     // radians from +x of the windward meridian, where the wind comes from
};

// Net pressure on shell element j of row k, N/m², positive inward (against the outward normal):
// the external pressure beta*C*muz*Cp*w0 with Cp the element's mean (its angles measured from
// the windward meridian), less the internal suction beta*muz*(-0.5)*w0, both at the height of
// the element's middle ring.
// The windward meridian of the wind midway between column pairs 0 and 1: half a pair's angle.
double WindMidDirection(int pairs);

double ElementWindPressure(const ShellGrid& g, int row, int j, const WindInput& w);

// The wind on the shell's mid-surface as forces on its nodes (N, by node id), each element's
// pressure along its outward normal integrated with the element's own shape functions. The
// solver would put a shell pressure on the inner face of the solid it expands the shell to,
// whose normal leans from the mid-surface's where the wall thickens or thins: the wind's vertical
// part, and its moment, would be off by several percent where the wall thickens toward the top.
// Nodal forces keep the mid-surface load exactly: the resultant and the moment of the forces
// equal those of the pressure on the elements' surface.
std::map<int, Vec3> WindNodalForces(const ShellGrid& g, const WindInput& w);

struct Resultant {
    double fx = 0, fy = 0, fz = 0;  // force on the shell, N
    double mx = 0, my = 0;          // moments about the x and y axes at the base level on the axis, N·m
    // Along the wind (from `direction` toward the axis), across it, and the overturning moment
    // about the horizontal axis across the wind (positive tipping the tower downwind).
    double Drag(double direction) const;
    double Sideways(double direction) const;
    double Overturning(double direction) const;
};

// The resultant of piecewise-constant element pressures over the shell's quadratic geometry.
Resultant WindResultant(const ShellGrid& g, const WindInput& w);

// Temperature through the wall. Every temperature case loads the shell with a linear
// difference between its faces only: the mid-surface stays at the stress-free temperature.

// Winter operation: steady heat flow from the inside air through the wall of thickness t (m) to
// the outside air, through the inner film, the concrete and the outer film. The difference
// between the inner and the outer face, K (positive when the inside air is the warmer).
double WinterWallDifference(double insideAir, double outsideAir, const StageBasis& basis, double t);

// Sunshine: the outer face warmer by dt0*cos(theta - sunAzimuth) on the half facing the sun, zero
// on the other half. Angles in radians.
double SunshineWallDifference(double dt0, double theta, double sunAzimuth);

// The stress-free temperature of the whole model, °C; the temperature cases change only the
// difference between the faces.
inline constexpr double kStressFreeTemperature = 0.0;

inline constexpr double kConcreteDensity = 2500;     // kg/m³, reinforced concrete
inline constexpr double kGravity = 9.81;             // m/s²
inline constexpr double kConcreteExpansion = 1.0e-5; // 1/K

}  // namespace corvex::stages
