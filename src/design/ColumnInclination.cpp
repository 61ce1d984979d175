#include "design/ColumnInclination.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "design/Sections.h"
#include "generate/ColumnGeometry.h"
#include "generate/Meridian.h"

namespace corvex::design {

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
    const double t = thetaDeg * kPi / 180;
    return {r * std::cos(t), r * std::sin(t), z};
}

}  // namespace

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
    return std::acos(std::min(1.0, std::abs(Dot(a, up)) / (la * lu))) * 180 / kPi;
}

Result<std::vector<ColumnEnds>> ColumnEndsOf(const std::vector<ColumnInfo>& columns, const DesignRecord& record) {
    const double ringBeam = RingBeamRadius(record);
    const ColumnGeometry g = ComputeColumnGeometry(record, ringBeam);
    std::vector<ColumnEnds> out;
    for (const ColumnInfo& c : columns) {
        ColumnEnds e{c.column, c.pair, Polar(ringBeam, c.thetaTop, record.m_InletHeight),
                     Polar(g.nodeRadius, c.thetaFoot, g.nodeLevel)};
        const double length = Length(Minus(e.foot, e.top));
        if (!(std::abs(length - c.length) <= 0.01))
            return Fail("斜支柱 " + std::to_string(c.column) + " 按设计参数的端点算得柱长 " +
                        std::to_string(std::lround(length * 1000)) + " mm，与 Columns.csv 的 " +
                        std::to_string(std::lround(c.length * 1000)) + " mm 不符");
        out.push_back(e);
    }
    return out;
}

Result<LeastInclination> LeastInclinationInPairPlanes(const std::vector<ColumnEnds>& columns) {
    std::map<int, std::vector<const ColumnEnds*>> pairs;
    for (const ColumnEnds& c : columns) pairs[c.pair].push_back(&c);
    if (pairs.empty()) return Fail("没有斜支柱");
    LeastInclination least{std::numeric_limits<double>::infinity(), 0};
    for (const auto& [pair, members] : pairs) {
        if (members.size() != 2)
            return Fail("斜支柱对 " + std::to_string(pair) + " 有 " + std::to_string(members.size()) + " 根柱，不是两根");
        for (int i = 0; i < 2; ++i) {
            const ColumnEnds& c = *members[i];
            const ColumnEnds& o = *members[1 - i];
            const double a = InclinationInPairPlane(c.top, c.foot, o.top, o.foot);
            if (!std::isfinite(a)) return Fail("斜支柱对 " + std::to_string(pair) + " 的两根柱在一条直线上，没有支柱对平面");
            if (a < least.degrees) least = {a, c.column};
        }
    }
    return least;
}

}  // namespace corvex::design
