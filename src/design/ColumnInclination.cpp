#include "design/ColumnInclination.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "generate/Meridian.h"

namespace corvex::design {

Result<std::vector<ColumnEnds>> ColumnEndsOf(const std::vector<ColumnInfo>& columns, const DesignRecord& record) {
    const double ringBeam = RingBeamRadius(record);
    const ColumnGeometry g = ComputeColumnGeometry(record, ringBeam);
    std::vector<ColumnEnds> out;
    for (const ColumnInfo& c : columns) {
        const ColumnAxis axis = ColumnAxisAt(g, ringBeam, record.m_InletHeight, c.thetaTop, c.thetaFoot);
        const ColumnEnds e{c.column, c.pair, axis.top, axis.foot};
        const Point3 d{e.foot[0] - e.top[0], e.foot[1] - e.top[1], e.foot[2] - e.top[2]};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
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
