// The deck's loads on the tower mesh: the wind as element pressures and nodal forces, its resultant,
// and the constants of the self-weight and the temperature cases. The shapes of the loads (wind by
// height and angle, the temperature through the wall) are the core's, in formats/LoadShapes.h.
#pragma once

#include <array>
#include <map>

#include "common/Formats.h"
#include "TowerMesh.h"

namespace corvex::stages {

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

// The stress-free temperature of the whole model, °C; the temperature cases change only the
// difference between the faces.
inline constexpr double kStressFreeTemperature = 0.0;

inline constexpr double kConcreteDensity = 2500;     // kg/m³, reinforced concrete
inline constexpr double kGravity = 9.81;             // m/s²
inline constexpr double kConcreteExpansion = 1.0e-5; // 1/K

}  // namespace corvex::stages
