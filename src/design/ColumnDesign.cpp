// The columns: longitudinal bars of the circular section under N and the resultant of the two
// moments with the slenderness effect, and the stirrups for shear.
#include <algorithm>
#include <cmath>

#include "design/MemberDesign.h"

namespace corvex::design {

namespace {

struct EndForces {
    double p = 0, m = 0, v = 0;  // N (compression +), N·mm, N
};
EndForces End(const Combination& c, const std::map<LoadCase, std::map<std::string, BeamForces>>& byCase,
              const char* end) {
    auto get = [&](double BeamForces::*f) {
        double sum = 0;
        for (const LoadCaseInfo& k : kLoadCases) {
            const double factor = c.Factor(k.id);
            if (factor == 0) continue;
            const auto cs = byCase.find(k.id);
            if (cs == byCase.end()) continue;
            const auto e = cs->second.find(end);
            if (e != cs->second.end()) sum += factor * (e->second.*f);
        }
        return sum;
    };
    return {-get(&BeamForces::n) * 1000, std::hypot(get(&BeamForces::m2), get(&BeamForces::m3)) * 1e6,
            std::hypot(get(&BeamForces::v2), get(&BeamForces::v3)) * 1000};
}

}  // namespace

std::vector<DesignLine> DesignColumns(const ForceTables& t, const DesignRecord& record, const Materials& m,
                                      const DesignBasis& basis, const Loads& loads) {
    std::vector<DesignLine> lines;
    const double cover = record.m_ColumnCover;
    const double stirrup = basis.Value("stirrup_diameter");
    for (const ColumnInfo& col : t.columns) {
        const auto forces = t.columnForces.find(col.column);
        if (forces == t.columnForces.end()) continue;
        const double d = col.diameter * 1000, r = d / 2;
        const Circle section{r, r - cover - stirrup - basis.Value("bar_centre_allowance")};
        const double area = kPi * r * r;
        const double lc = col.length * 1000 * basis.Value("column_length_factor");
        const double ea = std::max(20.0, d / 30);
        const double h0 = r + section.rs;

        DesignLine lon, shear;
        lon.member = shear.member = "column";
        lon.id = shear.id = col.column;
        lon.direction = "longitudinal";
        shear.direction = "shear";
        lon.face = shear.face = "all";
        double required = -1, shearNeed = -1, shearSection = 0;
        for (const Combination& c : loads.ultimate) {
            const EndForces top = End(c, forces->second, "top"), foot = End(c, forces->second, "foot");
            const EndForces& big = top.m >= foot.m ? top : foot;
            const double m1 = std::min(top.m, foot.m), m2 = big.m, p = big.p;
            double moment = m2;
            if (p > 0) {
                const double ratio = m2 > 0 ? m1 / m2 : 1;  // single curvature, the safe side
                const bool slender = ratio > 0.9 || p / (m.fc * area) > 0.9 || lc / (d / 4) > 34 - 12 * ratio;
                if (slender) {
                    const double cm = 0.7 + 0.3 * ratio;
                    const double zeta = std::min(1.0, 0.5 * m.fc * area / p);
                    const double eta = 1 + (lc / d) * (lc / d) * zeta / (1300 * (m2 / p + ea) / h0);
                    moment = std::max(1.0, cm * eta) * m2;
                }
                moment += p * ea;
            }
            const double as = DesignCircle(section, m, p, moment);
            if (as > required) {
                required = as;
                lon.combination = c.name;
                lon.n = -p / 1000;
                lon.m = moment / 1e6;
            }
            // Shear of the circle as a rectangle 1.76 r by 1.6 r.
            const double b = 1.76 * r, hs = 1.6 * r;
            const double v = std::max(top.v, foot.v);
            const double lambda = v > 0 ? std::clamp(m2 / (v * hs), 1.0, 3.0) : 3.0;
            const double axial = p > 0 ? 0.07 * std::min(p, 0.3 * m.fc * area) : 0.2 * p;
            const double vc = std::max(0.0, 1.75 / (lambda + 1) * m.ft * b * hs + axial);
            const double need = std::max(0.0, (v - vc) / (m.fy * hs)) * 1000;  // mm²/m
            shearSection = std::max(shearSection, v / (0.25 * m.fc * b * hs));
            if (need > shearNeed) {
                shearNeed = need;
                shear.combination = c.name;
                shear.n = -p / 1000;
                shear.m = v / 1000;  // the shear force, kN
            }
        }
        // Longitudinal bars: the lightest count x diameter with at least the least count and
        // 50 mm clear between bars on the circle.
        lon.asMin = record.m_ColumnMinRebarRatio / 100 * area;
        const bool designed = std::isfinite(required);
        lon.asRequired = designed ? required : 0.10 * area;
        const double need = std::max(lon.asRequired, lon.asMin);
        double best = 0;
        for (int dia : {16, 18, 20, 22, 25, 28, 32}) {
            const double one = kPi * dia * dia / 4;
            int n = std::max(static_cast<int>(basis.Value("column_min_bars")), static_cast<int>(std::ceil(need / one)));
            if (2 * kPi * section.rs / n - dia < 50) continue;
            if (best == 0 || n * one < best) {
                best = n * one;
                lon.bars = std::to_string(n) + "x" + std::to_string(dia);
            }
        }
        if (best == 0) {  // none fits: the most the circle holds of the largest bar
            const int n = std::max(1, static_cast<int>(2 * kPi * section.rs / (32 + 50)));
            best = n * kPi * 32 * 32 / 4;
            lon.bars = std::to_string(n) + "x32";
        }
        lon.asChosen = best;
        lon.utilisation = designed ? need / best : std::max(9.999, need / best);
        lines.push_back(lon);

        // Stirrups, two legs of the basis's diameter.
        const double leg = kPi * stirrup * stirrup / 4;
        double spacing = 200;
        for (double s : {200.0, 150.0, 100.0}) {
            spacing = s;
            if (2 * leg * 1000 / s >= shearNeed) break;
        }
        shear.asRequired = shearNeed;
        shear.asMin = 0;
        shear.asChosen = 2 * leg * 1000 / spacing;
        shear.bars = std::to_string(static_cast<int>(stirrup)) + "@" + std::to_string(static_cast<int>(spacing));
        shear.utilisation = std::max(shearNeed / shear.asChosen, shearSection);
        lines.push_back(shear);
    }
    return lines;
}

}  // namespace corvex::design
