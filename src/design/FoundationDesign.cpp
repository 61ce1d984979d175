// The ring foundation: bars for the ring's vertical and horizontal bending and its torsion from
// the foundation beams' section forces, and the soil pressure under the ring.
#include <algorithm>
#include <cmath>

#include "design/MemberDesign.h"

namespace corvex::design {

namespace {

// The lightest count x diameter across a width, bars at least 100 mm apart, in as few layers
// as hold them.
std::pair<double, std::string> BarsAcross(double need, double width, int least) {
    for (int layers = 1; layers <= 6; ++layers) {
        double best = 0;
        std::string text;
        for (int dia : {16, 18, 20, 22, 25, 28, 32}) {
            const double one = kPi * dia * dia / 4;
            const int n = std::max(least, static_cast<int>(std::ceil(need / one)));
            const int perLayer = (n + layers - 1) / layers;
            if (perLayer > 1 && width / (perLayer - 1) < 100) continue;
            if (best == 0 || n * one < best) {
                best = n * one;
                text = std::to_string(n) + "x" + std::to_string(dia);
            }
        }
        if (best > 0) return {best, text};
    }
    // More than six layers: the most they hold of the largest bar, short of the need.
    const int n = 6 * (std::max(2, static_cast<int>(width / 100) + 1));
    return {n * kPi * 32 * 32 / 4, std::to_string(n) + "x32"};
}

}  // namespace

std::vector<DesignLine> DesignFoundation(const ForceTables& t, const DesignRecord& record, const Materials& m,
                                         const DesignBasis& basis, const Loads& loads) {
    std::vector<DesignLine> lines;
    const double width = record.m_FootingWidth * 1000, depth = record.m_FootingThickness * 1000;
    const double cover = record.m_FootingCover;
    const double a = cover + basis.Value("stirrup_diameter") + basis.Value("bar_centre_allowance");
    const double ratio = record.m_FootingMinRebarRatio / 100;
    const double gammaBending = basis.Value("gamma_RE_bending"), gammaTorsion = basis.Value("gamma_RE_shear");
    const std::map<SeismicCase, BeamForces> none;
    for (const auto& [element, byCase] : t.foundationForces) {
        const double theta = t.foundationTheta.at(element);
        const auto found = t.foundationSeismic.find(element);
        const std::map<SeismicCase, BeamForces>& seismic = found == t.foundationSeismic.end() ? none : found->second;
        // Vertical bending (M2, about the radial axis): top and bottom bars across the width;
        // horizontal bending (M3, about the vertical): the bars of the inner and outer sides.
        const struct {
            double BeamForces::*moment;
            Rectangle section;
        } bendings[] = {{&BeamForces::m2, {width, depth, a, a}}, {&BeamForces::m3, {depth, width, a, a}}};
        for (const auto& bending : bendings) {
            DesignLine l;
            l.member = "foundation";
            l.id = element;
            l.direction = "bending";
            l.face = "all";
            l.theta = theta;
            l.asRequired = -1;
            double seismicNeed = -1;
            for (const Combination& c : loads.ultimate) {
                const double n0 = Combine(c, byCase, [](const BeamForces& f) { return f.n; });
                const double m0 = Combine(c, byCase, [&](const BeamForces& f) { return f.*bending.moment; });
                // A seismic combination: N the static part ± the earthquake's magnitude, the moment
                // at its static size plus the earthquake's, γRE times.
                const double en = SeismicPart(c, seismic, [](const BeamForces& f) { return f.n; });
                const double em = SeismicPart(c, seismic, [&](const BeamForces& f) { return f.*bending.moment; });
                const double gamma = c.seismic ? gammaBending : 1.0;
                for (const double sign : c.seismic ? std::vector<double>{1, -1} : std::vector<double>{0}) {
                    const double n = c.seismic ? gamma * (n0 + sign * en) : n0;
                    const double mo = c.seismic ? gamma * (m0 < 0 ? m0 - em : m0 + em) : m0;
                    const RectangleSteel s = DesignRectangle(bending.section, m, {-n * 1000, std::abs(mo) * 1e6, 0});
                    const double need = std::max(s.as, s.asc);
                    if (c.seismic) seismicNeed = std::max(seismicNeed, need);
                    if (need > l.asRequired) {
                        l.asRequired = need;
                        l.combination = c.name;
                        l.n = n;
                        l.m = mo;
                    }
                }
            }
            l.asMin = ratio * bending.section.b * bending.section.h;
            const auto [chosen, text] =
                BarsAcross(std::max(l.asRequired, l.asMin), bending.section.b - 2 * a, 2);
            l.asChosen = chosen;
            l.bars = text;
            l.utilisation = std::max(l.asRequired, l.asMin) / chosen;
            if (seismicNeed >= 0) l.seismicUtilisation = seismicNeed / chosen;
            lines.push_back(l);
        }
        // Torsion: the longitudinal bars of the closed stirrups' cross-section (ζ = 1.2).
        DesignLine l;
        l.member = "foundation";
        l.id = element;
        l.direction = "torsion";
        l.face = "all";
        l.theta = theta;
        const double bt = std::min(width, depth), ht = std::max(width, depth);
        const double wt = bt * bt * (3 * ht - bt) / 6;
        const double core = cover + basis.Value("stirrup_diameter") / 2;
        const double acor = (bt - 2 * core) * (ht - 2 * core);
        const double ucor = 2 * ((bt - 2 * core) + (ht - 2 * core));
        const double zeta = 1.2;
        double worst = -1, seismicWorst = -1;
        for (const Combination& c : loads.ultimate) {
            double tk = std::abs(Combine(c, byCase, [](const BeamForces& f) { return f.t; })) * 1e6;
            if (c.seismic) {
                tk = gammaTorsion * (tk + SeismicPart(c, seismic, [](const BeamForces& f) { return f.t; }) * 1e6);
                seismicWorst = std::max(seismicWorst, tk);
            }
            if (tk > worst) {
                worst = tk;
                l.combination = c.name;
                l.n = Combine(c, byCase, [](const BeamForces& f) { return f.n; });
                l.m = tk / 1e6;
            }
        }
        double astl = 0;
        if (worst > 0.175 * m.ft * wt) {
            const double perSpacing = (worst - 0.35 * m.ft * wt) / (1.2 * std::sqrt(zeta) * m.fy * acor);
            astl = std::max(0.0, zeta * m.fy * perSpacing * ucor / m.fy);
        }
        l.asRequired = astl;
        l.asMin = 0;
        const auto [chosen, text] = BarsAcross(std::max(astl, 1.0), ucor / 2, 4);
        l.asChosen = chosen;
        l.bars = text;
        l.utilisation = std::max(astl / chosen, worst / (0.8 * wt) / (0.25 * m.fc));
        if (seismicWorst >= 0) {
            // The seismic torsion alone against the bars chosen and the section.
            double need = 0;
            if (seismicWorst > 0.175 * m.ft * wt)
                need = std::max(0.0, zeta * (seismicWorst - 0.35 * m.ft * wt) / (1.2 * std::sqrt(zeta) * m.fy * acor) * ucor);
            l.seismicUtilisation = std::max(need / chosen, seismicWorst / (0.8 * wt) / (0.25 * m.fc));
        }
        lines.push_back(l);
    }
    return lines;
}

std::optional<SoilResult> SoilPressures(const ForceTables& t, const Loads& loads, double overburden) {
    if (t.soilPressure.empty()) return std::nullopt;
    SoilResult r;
    bool first = true;
    for (const Combination& c : loads.characteristic) {
        double sum = 0, peak = -1e300, least = 1e300;
        for (const auto& [node, byCase] : t.soilPressure) {
            const double p = Combine(c, byCase, [](double v) { return v; }) + overburden;
            sum += p;
            peak = std::max(peak, p);
            least = std::min(least, p);
        }
        const double mean = sum / static_cast<double>(t.soilPressure.size());
        if (first || mean > r.meanMax) r.meanMax = mean, r.meanCombination = c.name;
        if (c.withWind) {
            if (r.peakWindCombination.empty() || peak > r.peakWindMax) r.peakWindMax = peak, r.peakWindCombination = c.name;
        } else if (r.peakCombination.empty() || peak > r.peakMax) {
            r.peakMax = peak, r.peakCombination = c.name;
        }
        if (first || least < r.least) r.least = least, r.leastCombination = c.name;
        first = false;
    }
    return r;
}

std::optional<SoilResult> SeismicSoilPressures(const ForceTables& t, const Loads& loads, double overburden) {
    if (t.soilPressure.empty() || loads.seismicCharacteristic.empty()) return std::nullopt;
    SoilResult r;
    bool first = true;
    const std::map<SeismicCase, double> none;
    for (const Combination& c : loads.seismicCharacteristic) {
        double sum = 0, peak = -1e300, least = 1e300;
        for (const auto& [node, byCase] : t.soilPressure) {
            const auto found = t.soilSeismic.find(node);
            const double p = Combine(c, byCase, [](double v) { return v; }) + overburden;
            const double e = SeismicPart(c, found == t.soilSeismic.end() ? none : found->second, [](double v) { return v; });
            sum += p + e;
            peak = std::max(peak, p + e);
            least = std::min(least, p - e);
        }
        const double mean = sum / static_cast<double>(t.soilPressure.size());
        if (first || mean > r.meanMax) r.meanMax = mean, r.meanCombination = c.name;
        if (first || peak > r.peakMax) r.peakMax = peak, r.peakCombination = c.name;
        if (first || least < r.least) r.least = least, r.leastCombination = c.name;
        first = false;
    }
    return r;
}

}  // namespace corvex::design
