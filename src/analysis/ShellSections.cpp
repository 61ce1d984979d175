// The shell's section forces from the stresses the solver printed at the integration points.
#include "base/Angles.h"
#include "analysis/ShellSections.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace corvex {

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kGauss = 0.57735026918962576;  // 1/√3, the two-point rule's abscissa
const double kNormalAlongX = std::cos(Radians(0.1));  // within 0.1° of the x axis

using Tensor = std::array<double, 6>;  // sxx, syy, szz, sxy, sxz, syz

// The component of the stress tensor s (sxx, syy, szz, sxy, sxz, syz) between directions a and
// b given by their parts along the tensor's axes. Without GLOBAL=YES the solver prints a shell's
// stresses in the shell's own axes at the point: 1 the global x axis projected onto the surface
// (the global z axis where the normal lies within 0.1° of x), 3 the normal, 2 = 3 × 1.
double Project(const Tensor& s, const Point& a, const Point& b) {
    const double m[3][3] = {{s[0], s[3], s[4]}, {s[3], s[1], s[5]}, {s[4], s[5], s[2]}};
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sum += a[i] * m[i][j] * b[j];
    return sum;
}

// One of an element's four in-plane integration points: its section forces (N/m and N·m/m),
// where it lies, its meridian, the length along the meridian one unit of the climbing
// parameter spans there, and its place along the ring (the other parameter, ±1/√3).
struct ShellPoint {
    ShellForces f;
    Point x{}, meridian{};
    double climbLength = 0;
    double around = 0;
};

std::array<ShellPoint, 4> ShellPoints(const DeckModel& model, const DeckElement& element,
                                      const ShellPointStresses& stresses, bool localAxes) {
    std::array<ShellPoint, 4> points;
    double n[8], dxi[8], deta[8];
    ShellShape(0, 0, n, dxi, deta);
    Point a0{}, b0{};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) {
            a0[k] += dxi[i] * model.node(element.nodes[static_cast<std::size_t>(i)])[k];
            b0[k] += deta[i] * model.node(element.nodes[static_cast<std::size_t>(i)])[k];
        }
    const bool etaClimbs = std::abs(b0[2]) >= std::abs(a0[2]);
    for (int point = 0; point < 4; ++point) {
        // The solid's points run xi fastest, then eta, then through the thickness.
        const double xi = (point & 1) ? kGauss : -kGauss, eta = (point & 2) ? kGauss : -kGauss;
        ShellShape(xi, eta, n, dxi, deta);
        Point x{}, a{}, b{};
        double t = 0;
        for (int i = 0; i < 8; ++i) {
            const int id = element.nodes[static_cast<std::size_t>(i)];
            const Point& p = model.node(id);
            for (int k = 0; k < 3; ++k) {
                x[k] += n[i] * p[k];
                a[k] += dxi[i] * p[k];
                b[k] += deta[i] * p[k];
            }
        }
        t = model.ShellThickness(element, n);
        const double r = std::hypot(x[0], x[1]);
        const Point hoop{-x[1] / r, x[0] / r, 0};
        Point climb = etaClimbs ? b : a;
        const double sideways = climb[0] * hoop[0] + climb[1] * hoop[1];
        for (int k = 0; k < 3; ++k) climb[k] -= sideways * hoop[k];
        Point meridian = Normalised(climb);
        if (meridian[2] < 0)
            for (double& c : meridian) c = -c;
        // The stresses' axes at the point, and the meridian, the hoop and the outward normal along
        // them.
        const Point outward = Cross(hoop, meridian);
        Point along = meridian, around = hoop, out = outward;
        if (localAxes) {
            const Point normal = Normalised(Cross(a, b));
            Point axis{1, 0, 0};
            if (std::abs(normal[0]) > kNormalAlongX) axis = {0, 0, 1};
            const double off = Dot(axis, normal);
            const Point first =
                Normalised({axis[0] - off * normal[0], axis[1] - off * normal[1], axis[2] - off * normal[2]});
            const Point second = Cross(normal, first);
            along = {Dot(meridian, first), Dot(meridian, second), Dot(meridian, normal)};
            around = {Dot(hoop, first), Dot(hoop, second), Dot(hoop, normal)};
            out = {Dot(outward, first), Dot(outward, second), Dot(outward, normal)};
        }
        const Tensor& inner = stresses[static_cast<std::size_t>(point)];
        const Tensor& outer = stresses[static_cast<std::size_t>(point + 4)];
        const SectionForce phi = ThroughThickness(t, Project(inner, along, along), Project(outer, along, along));
        const SectionForce theta = ThroughThickness(t, Project(inner, around, around), Project(outer, around, around));
        const SectionForce shear = ThroughThickness(t, Project(inner, along, around), Project(outer, along, around));
        ShellPoint& p = points[static_cast<std::size_t>(point)];
        p.f = {phi.n, theta.n, shear.n, phi.m, theta.m, shear.m,
               // The transverse shears: the two-point rule integrates the wall's parabola exactly.
               ThroughThickness(t, Project(inner, along, out), Project(outer, along, out)).n,
               ThroughThickness(t, Project(inner, around, out), Project(outer, around, out)).n};
        p.x = x;
        p.meridian = meridian;
        p.climbLength = std::sqrt(Dot(climb, climb));
        p.around = etaClimbs ? xi : eta;
    }
    return points;
}

}  // namespace

ShellForces ReduceShell(const DeckModel& model, const DeckElement& element, const ShellPointStresses& stresses,
                        bool localAxes) {
    ShellForces sum;
    for (const ShellPoint& p : ShellPoints(model, element, stresses, localAxes)) {
        sum.nPhi += p.f.nPhi, sum.mPhi += p.f.mPhi;
        sum.nTheta += p.f.nTheta, sum.mTheta += p.f.mTheta;
        sum.nPhiTheta += p.f.nPhiTheta, sum.mPhiTheta += p.f.mPhiTheta;
        sum.qPhi += p.f.qPhi;
        sum.qTheta += p.f.qTheta;
    }
    // Means of the four points, N to kN.
    for (double* v : {&sum.nPhi, &sum.nTheta, &sum.nPhiTheta, &sum.mPhi, &sum.mTheta, &sum.mPhiTheta, &sum.qPhi, &sum.qTheta})
        *v /= 4000;
    return sum;
}

std::array<RingBeamStation, 2> RingBeamStations(const DeckModel& model, const DeckElement& element,
                                                const ShellPointStresses& stresses, bool localAxes) {
    const std::array<ShellPoint, 4> points = ShellPoints(model, element, stresses, localAxes);
    std::array<RingBeamStation, 2> stations;
    for (std::size_t k = 0; k < 2; ++k) {
        // The two points at this place along the ring, one above the other.
        const double around = k == 0 ? -kGauss : kGauss;
        std::vector<const ShellPoint*> pair;
        for (const ShellPoint& p : points)
            if (p.around == around) pair.push_back(&p);
        Point middle{};
        for (const ShellPoint* p : pair)
            for (std::size_t c = 0; c < 3; ++c) middle[c] += p->x[c] / 2;
        RingBeamStation& st = stations[k];
        st.theta = AngleFromX(middle);
        for (const ShellPoint* p : pair) {
            // The two-point rule along the meridian, weight 1 on the parameter's [-1, 1]: a
            // length of climbLength each; s the point's height above the beam's axis.
            const double w = p->climbLength;
            const double s = Dot({p->x[0] - middle[0], p->x[1] - middle[1], p->x[2] - middle[2]}, p->meridian);
            st.n += w * p->f.nTheta / 1000;
            st.vz += w * p->f.nPhiTheta / 1000;
            st.vy += w * p->f.qTheta / 1000;
            st.mz += w * p->f.mTheta / 1000;
            st.my -= w * p->f.nTheta * s / 1000;
            st.t += w * (p->f.qTheta * s - p->f.mPhiTheta) / 1000;
        }
    }
    return stations;
}

SectionForce ThroughThickness(double thickness, double inner, double outer) {
    return {thickness * (outer + inner) / 2, kSqrt3 * thickness * thickness * (outer - inner) / 12};
}

}  // namespace corvex
