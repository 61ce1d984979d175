// The wind on the shell mesh: element pressures, nodal forces and their resultant.
#include "Loads.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "formats/ShellShape.h"

namespace corvex::stages {

namespace {
double NextCorner(const ShellGrid& g, int j) {
    const int n = int(g.corner.size());
    return j + 1 < n ? g.corner[j + 1] : g.corner[0] + 2 * kPi;
}
}  // namespace

double WindMidDirection(int pairs) { return kPi / pairs; }

double ElementWindPressure(const ShellGrid& g, int row, int j, const WindInput& w) {
    const double z = g.rings[g.rows[row].middle].z;
    const double muz = HeightFactor(w.terrain, z);
    const double cp = MeanPressureCoefficient(g.corner[j] - w.direction, NextCorner(g, j) - w.direction);
    const double external = w.beta * w.interference * muz * cp * w.w0;
    const double internal = w.beta * muz * kInternalSuction * w.w0;
    return external - internal;
}

std::map<int, Vec3> WindNodalForces(const ShellGrid& g, const WindInput& w) {
    const std::vector<Vec3> at = g.NodePositions();
    const int n = int(g.corner.size());
    // Three Gauss points each way: exact for the element's quadratic geometry to within the
    // circle's curvature over one element.
    const double gp[3] = {-0.7745966692414834, 0, 0.7745966692414834};
    const double gw[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    std::map<int, Vec3> forces;
    for (int k = 0; k < int(g.rows.size()); ++k)
        for (int j = 0; j < n; ++j) {
            const std::array<int, 8> nodes = g.Connectivity(k, j);
            const double p = ElementWindPressure(g, k, j, w);  // positive inward
            std::array<Vec3*, 8> node{};
            for (int i = 0; i < 8; ++i) node[std::size_t(i)] = &forces[nodes[std::size_t(i)]];
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    double sh[8], dxi[8], deta[8];
                    ShellShape(gp[a], gp[b], sh, dxi, deta);
                    Vec3 t1, t2;
                    for (int i = 0; i < 8; ++i) {
                        const Vec3& x = at[std::size_t(nodes[std::size_t(i)])];
                        t1.x += dxi[i] * x.x, t1.y += dxi[i] * x.y, t1.z += dxi[i] * x.z;
                        t2.x += deta[i] * x.x, t2.y += deta[i] * x.y, t2.z += deta[i] * x.z;
                    }
                    // Around × up: the outward normal times the area's measure.
                    const Vec3 normal{t1.y * t2.z - t1.z * t2.y, t1.z * t2.x - t1.x * t2.z, t1.x * t2.y - t1.y * t2.x};
                    const double s = -p * gw[a] * gw[b];
                    for (int i = 0; i < 8; ++i) {
                        Vec3& f = *node[std::size_t(i)];
                        f.x += sh[i] * s * normal.x, f.y += sh[i] * s * normal.y, f.z += sh[i] * s * normal.z;
                    }
                }
        }
    return forces;
}

Resultant WindResultant(const ShellGrid& g, const WindInput& w) {
    // Along the meridian each row is the quadratic through its three rings; its Gauss points
    // integrate the polynomials below exactly.
    Resultant res;
    const int n = int(g.corner.size());
    for (int k = 0; k < int(g.rows.size()); ++k) {
        double rzs = 0, rrs = 0, mom = 0;
        for (const RowPoint& p : g.GaussPoints(k)) {
            rzs += p.weight * p.r * p.dz;
            rrs += p.weight * p.r * p.dr;
            mom += p.weight * (p.z * p.r * p.dz + p.r * p.r * p.dr);
        }
        for (int j = 0; j < n; ++j) {
            const double p = ElementWindPressure(g, k, j, w);
            const double a = g.corner[j], c = NextCorner(g, j);
            res.fx += -p * (std::sin(c) - std::sin(a)) * rzs;
            res.fy += p * (std::cos(c) - std::cos(a)) * rzs;
            res.fz += p * (c - a) * rrs;
            res.mx += p * (std::cos(a) - std::cos(c)) * mom;
            res.my += -p * (std::sin(c) - std::sin(a)) * mom;
        }
    }
    return res;
}

double Resultant::Drag(double d) const { return -(fx * std::cos(d) + fy * std::sin(d)); }
double Resultant::Sideways(double d) const { return -fx * std::sin(d) + fy * std::cos(d); }
double Resultant::Overturning(double d) const { return -(my * std::cos(d) - mx * std::sin(d)); }

}  // namespace corvex::stages
