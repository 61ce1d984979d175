// The tower's outline from the generation's own computations: the station rows, the top on the
// upper branch and the columns of every pair.
#include "generate/TowerOutline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/Angles.h"
#include "generate/Generation.h"

namespace corvex {

Result<TowerOutline> ComputeTowerOutline(const DesignRecord& record) {
    DesignRecord copy = record;
    Result<GeneratedTexts> generated = GenerateTexts(copy);
    if (!generated) return generated.failure();
    GeneratedTexts& texts = *generated;
    TowerOutline g;
    g.record = copy;
    g.meridian = texts.meridian;
    g.columns = texts.columns;
    g.stations = std::move(texts.stations);
    if (g.stations.empty()) return Fail("壳体没有测站，无法绘制");
    const DesignRecord& r = g.record;

    // The shell above its last station, up to the tower top on the upper branch.
    g.top.z = r.m_TowerHeight;
    g.top.radius = BranchRadius(g.meridian.upperBranch, g.meridian.throatHeight, r.m_TowerHeight);
    g.top.thickness = UpperThickness(r, r.m_TowerHeight);
    if (!(g.top.z > g.stations.back().z) || !std::isfinite(g.top.radius) ||
        !std::isfinite(g.top.thickness))
        g.top = g.stations.back();
    for (std::size_t i = 1; i < g.stations.size(); ++i)
        if (g.stations[i].radius < g.stations[g.throatRow].radius) g.throatRow = i;

    // Each pair centred on k * 360 / pairs from +x; its columns spread from their top ends on the
    // ring beam to feet on the line that touches the foot cone's circle.
    const ColumnGeometry& c = g.columns;
    const double sector = 360 / r.m_ColumnPairs;
    const double topHalf = 0.5 * c.pairTopAngle;
    const double footHalf =
        Degrees(std::acos(std::clamp(c.footConeRadius / c.columnFootRadius, -1.0, 1.0)));
    for (int k = 0; k * sector < 360 - 1e-9 && k < 1000; ++k) {
        const double centre = k * sector;
        for (double side : {-1.0, 1.0}) {
            const double topAngle = Radians(centre + side * topHalf);
            const double footAngle = Radians(centre + side * footHalf);
            g.columnLines.push_back({{g.meridian.ringBeamRadius * std::cos(topAngle),
                                      g.meridian.ringBeamRadius * std::sin(topAngle), r.m_InletHeight},
                                     {c.columnFootRadius * std::cos(footAngle),
                                      c.columnFootRadius * std::sin(footAngle), r.m_FootingTopLevel}});
        }
    }
    return g;
}

}  // namespace corvex
