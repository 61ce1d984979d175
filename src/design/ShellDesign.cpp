// The shell and the ring beam per metre: required bars at both faces in both directions, one
// bar choice per ring band, crack widths; and the local buckling of the shell.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "design/MemberDesign.h"

namespace corvex::design {

namespace {

struct Direction {
    const char* name;
    double ShellCaseForces::*n;
    double ShellCaseForces::*m;
};
constexpr Direction kDirections[] = {
    {"meridional", &ShellCaseForces::nPhi, &ShellCaseForces::mPhi},
    {"hoop", &ShellCaseForces::nTheta, &ShellCaseForces::mTheta},
};

// The membrane shear adds to the tension of both directions' bars (n + |n_φθ|), the usual
// reinforcement rule for a membrane with shear.
struct FaceForces {
    double n = 0, m = 0;  // kN/m, kN·m/m
};
FaceForces Combined(const Combination& c, const std::map<LoadCase, ShellCaseForces>& byCase, const Direction& d) {
    const double n = Combine(c, byCase, [&](const ShellCaseForces& f) { return f.*d.n; });
    const double nxy = Combine(c, byCase, [](const ShellCaseForces& f) { return f.nPhiTheta; });
    const double m = Combine(c, byCase, [&](const ShellCaseForces& f) { return f.*d.m; });
    return {n + std::abs(nxy), m};
}

struct FaceDemand {
    double required = 0;
    const Combination* governing = nullptr;
    FaceForces forces;
};

// The crack width at a face with `area` under characteristic forces, 0 when the face is not in tension.
double FaceCrack(const Rectangle& s, const Materials& m, double cover, double diameter, double area,
                 bool outer, const FaceForces& f) {
    const double p = -f.n * 1000;
    const double moment = std::abs(f.m) * 1e6;
    const bool tensionByMoment = (f.m >= 0) == outer;
    CrackStress cs;
    if (tensionByMoment) {
        cs = CrackStressOfRectangle(s, area, p, moment);
    } else if (p < 0 && moment / -p <= s.h / 2 - s.as) {
        // Both layers in tension: this one carries the share of the force's far side.
        const double e0 = moment / -p;
        cs.kind = e0 == 0 ? CrackCase::AxialTension : CrackCase::EccentricTension;
        cs.sigmaS = -p * (s.h / 2 - e0 - s.as) / (area * (s.h - s.as - s.asc));
        cs.rhoTe = area / (0.5 * s.b * s.h);
    } else {
        return 0;
    }
    return CrackWidth(cs.kind, cs.sigmaS, cs.rhoTe, m.ftk, m.es, cover, diameter);
}

}  // namespace

double ShellBars::Area() const { return kPi * diameter * diameter / 4 * 1000 / spacing; }

std::string ShellBars::Text() const {
    return std::to_string(static_cast<int>(diameter)) + "@" + std::to_string(static_cast<int>(spacing));
}

const std::vector<ShellBars>& ShellBarChoices() {
    static const std::vector<ShellBars> choices = [] {
        std::vector<ShellBars> c;
        for (double d : {10, 12, 14, 16, 18, 20, 22, 25, 28, 32})
            for (double s : {200, 150, 125, 100}) c.push_back({d, s});
        std::stable_sort(c.begin(), c.end(), [](const ShellBars& a, const ShellBars& b) {
            return a.Area() < b.Area() || (a.Area() == b.Area() && a.spacing > b.spacing);
        });
        return c;
    }();
    return choices;
}

std::vector<DesignLine> DesignShell(const ForceTables& t, const DesignRecord& record, const Materials& m,
                                    const DesignBasis& basis, const Loads& loads) {
    const double cover = record.m_ShellCover;
    const double allowance = basis.Value("bar_centre_allowance");
    const double crackLimit = basis.Value("crack_limit");
    const double ratio = record.m_ShellMinRebarRatio / 100;

    struct Item {
        const ShellElement* element;
        int direction;
        bool outer;
        FaceDemand demand;
        double asMin = 0;
        Rectangle section;
    };
    std::vector<Item> items;
    for (const ShellElement& e : t.shell) {
        const auto forces = t.shellForces.find(e.element);
        if (forces == t.shellForces.end()) continue;
        const double h = e.thickness * 1000;
        const Rectangle section{1000, h, cover + allowance, cover + allowance};
        for (int d = 0; d < 2; ++d) {
            FaceDemand outer, inner;
            for (const Combination& c : loads.ultimate) {
                const FaceForces f = Combined(c, forces->second, kDirections[d]);
                const SectionForces sf{-f.n * 1000, std::abs(f.m) * 1e6, std::max(20.0, h / 30)};
                const RectangleSteel steel = DesignRectangle(section, m, sf);
                const double out = f.m >= 0 ? steel.as : steel.asc;
                const double in = f.m >= 0 ? steel.asc : steel.as;
                if (!outer.governing || out > outer.required) outer = {out, &c, f};
                if (!inner.governing || in > inner.required) inner = {in, &c, f};
            }
            items.push_back({&e, d, true, outer, ratio * 1000 * h, section});
            items.push_back({&e, d, false, inner, ratio * 1000 * h, section});
        }
    }

    // One choice per ring band, direction and face.
    std::map<std::tuple<int, int, bool>, std::vector<Item*>> bands;
    for (Item& item : items) bands[{item.element->row, item.direction, item.outer}].push_back(&item);
    std::vector<DesignLine> lines(items.size());
    const std::vector<ShellBars>& choices = ShellBarChoices();
    for (auto& [key, band] : bands) {
        double need = 0;
        for (const Item* item : band) need = std::max({need, item->demand.required, item->asMin});
        std::size_t choice = 0;
        while (choice + 1 < choices.size() && choices[choice].Area() < need) ++choice;
        std::vector<double> cracks(band.size());
        for (;; ++choice) {
            const ShellBars& bars = choices[choice];
            double worst = 0;
            for (std::size_t i = 0; i < band.size(); ++i) {
                cracks[i] = 0;
                const auto& byCase = t.shellForces.at(band[i]->element->element);
                for (const Combination& c : loads.characteristic)
                    cracks[i] = std::max(cracks[i], FaceCrack(band[i]->section, m, cover, bars.diameter, bars.Area(),
                                                              band[i]->outer, Combined(c, byCase, kDirections[band[i]->direction])));
                worst = std::max(worst, cracks[i]);
            }
            if (worst <= crackLimit || choice + 1 == choices.size()) break;
        }
        const ShellBars& bars = choices[choice];
        for (std::size_t i = 0; i < band.size(); ++i) {
            const Item& item = *band[i];
            DesignLine& l = lines[static_cast<std::size_t>(&item - items.data())];
            l.member = item.element->row == 1 ? "ringbeam" : "shell";
            l.id = item.element->element;
            l.direction = kDirections[item.direction].name;
            l.face = item.outer ? "outer" : "inner";
            l.z = item.element->z;
            l.theta = item.element->theta;
            l.combination = item.demand.governing ? item.demand.governing->name : "";
            l.n = item.demand.forces.n;
            l.m = item.demand.forces.m;
            l.asRequired = item.demand.required;
            l.asMin = item.asMin;
            l.asChosen = bars.Area();
            l.bars = bars.Text();
            l.crackWidth = cracks[i];
            l.crackLimit = crackLimit;
            l.utilisation = std::max(std::max(l.asRequired, l.asMin) / l.asChosen, cracks[i] / crackLimit);
        }
    }
    return lines;
}

Result<LocalBucklingResult> ShellLocalBuckling(const ForceTables& t, const DesignBasis& basis, double concreteE,
                                              const Loads& loads) {
    double r0 = std::numeric_limits<double>::infinity();
    for (const ShellElement& e : t.shell)
        if (e.row > 1) r0 = std::min(r0, e.r);
    if (!(std::isfinite(r0) && r0 > 0)) return Fail("没有下环梁以上的壳体单元");
    const double nu = basis.Value("concrete_poisson");
    const double e = concreteE * 1000 / std::pow(1 - nu * nu, 0.75);  // kPa
    // The critical stresses' factors: finite and above zero, or no safety can be told.
    for (const double factor : {e, basis.Value("local_buckling_meridional_coefficient") * basis.Value("local_buckling_k_meridional"),
                                basis.Value("local_buckling_hoop_coefficient") * basis.Value("local_buckling_k_hoop")})
        if (!(std::isfinite(factor) && factor > 0))
            return Fail("临界应力不是正的有限数，请检查设计依据中的混凝土泊松比 ν、弹性模量 Ec 与局部稳定系数");
    std::optional<LocalBucklingResult> worst;
    for (const ShellElement& el : t.shell) {
        const auto forces = t.shellForces.find(el.element);
        if (el.row <= 1 || forces == t.shellForces.end()) continue;
        const double shape = std::pow(el.thickness / r0, 4.0 / 3.0);
        const double critPhi = basis.Value("local_buckling_meridional_coefficient") * e * shape *
                               basis.Value("local_buckling_k_meridional");
        const double critTheta =
            basis.Value("local_buckling_hoop_coefficient") * e * shape * basis.Value("local_buckling_k_hoop");
        for (const Combination& c : loads.characteristic) {
            if (!c.withWind) continue;
            const double nPhi = Combine(c, forces->second, [](const ShellCaseForces& f) { return f.nPhi; });
            const double nTheta = Combine(c, forces->second, [](const ShellCaseForces& f) { return f.nTheta; });
            const double sPhi = std::max(0.0, -nPhi) / el.thickness / critPhi;
            const double sTheta = std::max(0.0, -nTheta) / el.thickness / critTheta;
            const double a = sPhi + sTheta, b = sPhi * sPhi + sTheta * sTheta;
            if (!(a > 0)) continue;
            const double k = (-0.8 * a + std::sqrt(0.64 * a * a + 0.8 * b)) / (0.4 * b);
            if (!worst || !(k >= worst->safety)) worst = LocalBucklingResult{k, el.element, c.name};
        }
    }
    if (!worst) return Fail("风荷载组合下没有受压的壳体单元");
    return *worst;
}

}  // namespace corvex::design
