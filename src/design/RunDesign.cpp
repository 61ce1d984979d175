// The design run: read the forces, combine, design, write the two files.
#include "formats/AssessKeys.h"
#include "design/RunDesign.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <map>

#include "design/ColumnInclination.h"
#include "design/DesignFiles.h"
#include "base/Text.h"
#include "design/MemberDesign.h"
#include "design/Seismic.h"
#include "design/SeismicScope.h"
#include "formats/DataFileFields.h"
#include "platform/TextFile.h"
#include "sizes/StandardSizes.h"

namespace corvex::design {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A check that could not be made: a failure that says why, never a line left out.
CheckLine NotEvaluated(const std::string& name, double limit, const std::string& unit, const std::string& why,
                       const char* sense = kAtMost) {
    return {name + "（无法验算：" + why + "）", kNaN, limit, unit, kNaN, false, sense, {}, {}};
}

// The place of a design line that is one element of the shell or the ring foundation.
void PlaceAt(CheckLine& check, const DesignLine& line) {
    if (line.member == "shell" || line.member == "ringbeam") check.z = line.z;
    if (line.member == "shell" || line.member == "ringbeam" || line.member == "foundation") check.theta = line.theta;
}

// Whether a line's direction is one of `directions`, "a|b" for either; empty for any.
bool OfDirection(const std::string& direction, const std::string& directions) {
    if (directions.empty()) return true;
    std::size_t start = 0;
    while (start <= directions.size()) {
        const std::size_t end = std::min(directions.find('|', start), directions.size());
        if (directions.compare(start, end - start, direction) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The worst line of a member's lines, as a check at least as strict as each of them.
// With `seismic`, the lines' utilisations under the seismic combinations alone.
void AddWorst(std::vector<CheckLine>& checks, const std::vector<DesignLine>& lines, const std::string& member,
              const std::string& direction, const std::string& name, bool seismic = false) {
    const DesignLine* worst = nullptr;
    double u = 0;
    for (const DesignLine& l : lines) {
        if (l.member != member || !OfDirection(l.direction, direction)) continue;
        if (seismic && !l.seismicUtilisation) continue;
        const double lu = seismic ? *l.seismicUtilisation : l.utilisation;
        if (!worst || !(lu <= u)) worst = &l, u = lu;
    }
    if (!worst) {
        checks.push_back(NotEvaluated(name, 1, "-", "没有可设计的构件"));
        return;
    }
    if (!std::isfinite(u)) {
        checks.push_back(NotEvaluated(name, 1, "-", "利用率不是有限数"));
        return;
    }
    CheckLine check{name, u, 1, "-", u, seismic ? u <= 1 : worst->passes, kAtMost, {}, {}};
    PlaceAt(check, *worst);
    checks.push_back(check);
}

// The columns' axial stability: the worst column, and how many of them fail (φ is on the lines).
void AddStability(std::vector<CheckLine>& checks, const std::vector<DesignLine>& lines) {
    const DesignLine* worst = nullptr;
    int count = 0, failed = 0;
    for (const DesignLine& l : lines) {
        if (l.member != "column" || l.direction != "stability") continue;
        ++count;
        failed += !l.passes;
        if (!worst || !(l.utilisation <= worst->utilisation)) worst = &l;
    }
    if (!worst) {
        checks.push_back(NotEvaluated("斜支柱轴心受压稳定", 1, "-", "没有可设计的构件"));
        return;
    }
    if (!std::isfinite(worst->utilisation)) {
        checks.push_back(NotEvaluated("斜支柱轴心受压稳定", 1, "-", "利用率不是有限数"));
        return;
    }
    const std::string name = "斜支柱轴心受压稳定（柱 " + std::to_string(worst->id) + "，" + std::to_string(failed) + "/" +
                             std::to_string(count) + " 根超限）";
    checks.push_back({name, worst->utilisation, 1, "-", worst->utilisation, worst->passes, kAtMost, {}, {}});
}

// A check "value >= limit" (a safety factor).
CheckLine AtLeast(const std::string& name, double value, double limit) {
    if (!std::isfinite(value)) return NotEvaluated(name, limit, "-", "计算值不是有限数", kAtLeast);
    return {name, value, limit, "-", value > 0 ? limit / value : kUnboundedUtilisation, value >= limit, kAtLeast, {}, {}};
}
// A least ratio of bars (%): "value >= limit"; infinity (no member) cannot be checked.
CheckLine AtLeastRatio(const std::string& name, double value, double limit) {
    if (!std::isfinite(value)) return NotEvaluated(name, limit, "%", "没有可设计的构件", kAtLeast);
    return {name, value, limit, "%", value > 0 ? limit / value : kUnboundedUtilisation, value >= limit, kAtLeast, {}, {}};
}
// A check "value <= limit".
CheckLine AtMost(const std::string& name, double value, double limit, const std::string& unit) {
    if (!std::isfinite(value)) return NotEvaluated(name, limit, unit, "计算值不是有限数");
    return {name, value, limit, unit, value / limit, value <= limit, kAtMost, {}, {}};
}

// The widest crack of a member's lines against the limit; a member without lines that carry a
// crack width cannot be checked, and says so.
CheckLine LargestCrack(const std::vector<DesignLine>& lines, const std::string& member, const std::string& name,
                       double limit) {
    double crack = 0;
    bool any = false;
    for (const DesignLine& l : lines)
        if (l.crackWidth && l.member == member) {
            any = true;
            crack = std::isfinite(*l.crackWidth) ? std::max(crack, *l.crackWidth) : kNaN;
        }
    if (!any) return NotEvaluated(name, limit, "mm", "没有可设计的构件");
    return AtMost(name, crack, limit, "mm");
}

// "0.85" for a check's name.
std::string FactorName(double v) { return text::General(v, 3); }

// The seismic checks: the members under the seismic combinations alone (each line's demand
// against the bars chosen for all the combinations), the soil against its seismic bearing
// capacity faE = ζa fa, and the seismic detailing. Without the earthquake's cases, one failed
// line says so in place of the checks that need them. `in`: the basis's earthquake.
void AddSeismicChecks(std::vector<CheckLine>& checks, const std::vector<DesignLine>& lines, const ForceTables& t,
                      const DesignBasis& basis, const SeismicInput& in, const DesignRecord& record,
                      const ListSelections& selections, const Loads& loads, const std::string& missing) {
    // A large tower at 8 or 9 度 asks for a time-history analysis beside the response spectrum;
    // this design makes none, and says so whether or not the spectrum's checks are made.
    if (const std::optional<std::string> area = TimeHistoryRequired(basis, in, WaiverSprayArea(record, selections)))
        checks.push_back(NotEvaluated("时程分析补充计算（" + *area + "）", 1, "-",
                                      "该塔筒宜同时采用时程分析法补充计算，本设计未进行"));
    if (!missing.empty()) {
        // A small tower the code lets go without the check passes it by its spray area, and says
        // so; any other fails, saying the checks were not made.
        const double sprayArea = WaiverSprayArea(record, selections);
        if (SeismicCheckWaiver(in, sprayArea))
            checks.push_back(AtMost("塔筒可不进行抗震验算（" + in.intensity + " 度、" + in.siteClass + " 类场地）",
                                    sprayArea, kSeismicWaiverArea, "m²"));
        else
            checks.push_back(NotEvaluated("抗震验算", 1, "-", missing));
    } else {
        const std::string shell = "，γRE = " + FactorName(basis.Value("gamma_RE_shell")) + "）";
        AddWorst(checks, lines, "shell", "", "壳体配筋（地震组合" + shell, true);
        // The ring beam as a beam under the seismic combinations, when RingBeamForces.csv has the
        // earthquake's rows of every case the action takes; without them its check is not made,
        // and says so rather than pass.
        const bool vertical = in.vertical;
        if (t.ringBeam.empty() || !t.ringBeamHasSeismic[Index(SeismicCase::Horizontal)])
            checks.push_back(NotEvaluated("下环梁抗震", 1, "-", "内力未含地震"));
        else if (vertical && !t.ringBeamHasSeismic[Index(SeismicCase::Vertical)])
            checks.push_back(NotEvaluated("下环梁抗震", 1, "-", "内力未含竖向地震"));
        else
            AddWorst(checks, lines, "ringbeam", "vertical|horizontal",
                     "下环梁配筋（地震组合，γRE = " + FactorName(basis.Value("gamma_RE_column_low")) + "/" +
                         FactorName(basis.Value("gamma_RE_column")) + "/" +
                         FactorName(basis.Value("gamma_RE_tension")) + "）",
                     true);
        AddWorst(checks, lines, "column", "longitudinal",
                 "斜支柱纵筋（地震组合，γRE = " + FactorName(basis.Value("gamma_RE_column_low")) + "/" +
                     FactorName(basis.Value("gamma_RE_column")) + "）",
                 true);
        AddWorst(checks, lines, "column", "stability",
                 "斜支柱轴心受压稳定（地震组合，γRE = " + FactorName(basis.Value("gamma_RE_column")) + "）", true);
        AddWorst(checks, lines, "column", "shear",
                 "斜支柱受剪（地震组合，γRE = " + FactorName(basis.Value("gamma_RE_shear")) + "）", true);
        AddWorst(checks, lines, "foundation", "bending",
                 "环基受弯配筋（地震组合，γRE = " + FactorName(basis.Value("gamma_RE_bending")) + "）", true);
        AddWorst(checks, lines, "foundation", "torsion",
                 "环基受扭（地震组合，γRE = " + FactorName(basis.Value("gamma_RE_shear")) + "）", true);
        // The modes must carry 90% of the mass in each direction the action takes (the rule for
        // the number of modes). A residual-mass correction adds the mass they leave out as a
        // static response, which completes the forces but not the modes: the line judges the
        // modes' own share and names the correction's share beside it.
        struct MassShare {
            const char* carried;  // the modes' share
            const char* added;    // the correction's share, 0 or absent without one
            const char* direction;
            bool vertical;
        };
        for (const MassShare& d : {MassShare{assess::kSeismicMassRatioX, assess::kSeismicMissingMassX, "x 向", false},
                                   MassShare{assess::kSeismicMassRatioMid, assess::kSeismicMissingMassMid, "两对支柱之间", false},
                                   MassShare{assess::kSeismicMassRatioZ, assess::kSeismicMissingMassZ, "竖向", true}}) {
            if (d.vertical && !vertical) continue;
            const std::optional<double> ratio = t.assess.Number(d.carried);
            const double added = std::max(0.0, t.assess.Number(d.added).value_or(0));
            const double least = basis.Value("seismic_least_modal_mass");
            // The name stays short enough for one line of the report's table.
            const std::string name = std::string("振型参与质量（") + d.direction +
                                     (added > 0 ? "；剩余质量 " + text::Fixed(added, 3).value_or("") + " 另计" : "") + "）";
            if (ratio)
                checks.push_back(AtLeast(name, *ratio, least));
            else
                checks.push_back(NotEvaluated(name, least, "-", "求解结果中没有振型参与质量", kAtLeast));
        }
        const double faE = basis.Value("seismic_bearing_factor") * AllowableBearing(basis, record);
        const auto soil = SeismicSoilPressures(t, loads, OverburdenPressure(basis, record), FootingOf(record));
        if (soil) {
            checks.push_back(AtMost("环基平均地基压力（地震组合 " + soil->meanCombination + "）",
                                    soil->meanMax, faE, "kPa"));
            checks.push_back(AtMost("环基最大（边缘）地基压力（地震组合 " + soil->peakCombination + "）",
                                    soil->peakMax, 1.2 * faE, "kPa"));
            checks.push_back({"环基不脱开（地震组合 " + soil->leastCombination + "）", soil->least, 0, "kPa",
                              soil->meanMax > 0 ? 1 - soil->least / soil->meanMax : 1,
                              std::isfinite(soil->least) && soil->least >= 0, kAtLeast, {}, {}});
        } else {
            checks.push_back(NotEvaluated("环基地基抗震承载力", faE, "kPa", "求解结果中没有环基的地基压力"));
        }
        // The columns' axial compression ratio under the seismic combinations.
        double ratio = -1;
        for (const DesignLine& l : lines)
            if (l.seismicAxialRatio) ratio = std::max(ratio, *l.seismicAxialRatio);
        const std::string axial = "抗震构造：斜支柱轴压比（地震组合）";
        if (ratio >= 0)
            checks.push_back(AtMost(axial, ratio, basis.Value("seismic_column_axial_ratio_limit"), "-"));
        else
            checks.push_back(NotEvaluated(axial, basis.Value("seismic_column_axial_ratio_limit"), "-", "没有可设计的构件"));
    }

    // Detailing, from the bars chosen. Two layers: every element and direction of the shell has
    // bars at both faces.
    std::map<int, double> thickness;  // element -> m
    for (const ShellElement& e : t.shell) thickness[e.element] = e.thickness;
    std::map<std::pair<int, std::string>, int> faces;
    double leastRatio = std::numeric_limits<double>::infinity();
    for (const DesignLine& l : lines) {
        // The shell's faces; the ring beam is a beam, its lines are sections, not elements.
        if (l.member != "shell") continue;
        int& n = faces[{l.id, l.direction}];
        if (l.asChosen > 0) ++n;
        leastRatio = std::min(leastRatio, l.asChosen / (1000 * thickness[l.id] * 1000) * 100);
    }
    int leastFaces = faces.empty() ? 0 : 2;
    for (const auto& [key, n] : faces) leastFaces = std::min(leastFaces, n);
    const std::string layers = "抗震构造：壳体双层配筋";
    if (faces.empty())
        checks.push_back(NotEvaluated(layers, 2, "-", "没有可设计的构件", kAtLeast));
    else
        checks.push_back({layers, double(leastFaces), 2, "-", leastFaces > 0 ? 2.0 / leastFaces : kUnboundedUtilisation,
                          leastFaces >= 2, kAtLeast, {}, {}});
    checks.push_back(AtLeastRatio("抗震构造：壳体每层最小配筋率", leastRatio,
                                  basis.Value("seismic_shell_layer_min_ratio")));
    double columnRatio = std::numeric_limits<double>::infinity();
    for (const ColumnInfo& c : t.columns)
        for (const DesignLine& l : lines)
            if (l.member == "column" && l.direction == "longitudinal" && l.id == c.column)
                columnRatio = std::min(columnRatio, l.asChosen / (kPi * c.diameter * c.diameter / 4 * 1e6) * 100);
    checks.push_back(AtLeastRatio("抗震构造：斜支柱最小配筋率", columnRatio, basis.Value("seismic_column_min_ratio")));
    // The columns' inclination in the plane of their pair, from their ends. The clause was read
    // as far as its first sentence (not less than 11°); what follows it is partly unconfirmed.
    const std::string inclination = "抗震构造：斜支柱在支柱对平面内的倾角";
    const double leastInclination = basis.Value("seismic_column_min_inclination");
    const Result<std::vector<ColumnEnds>> ends = ColumnEndsOf(t.columns, record);
    const Result<LeastInclination> angle = ends ? LeastInclinationInPairPlanes(*ends) : Result<LeastInclination>(ends.failure());
    if (angle)
        checks.push_back({inclination, angle->degrees, leastInclination, "°",
                          angle->degrees > 0 ? leastInclination / angle->degrees : kUnboundedUtilisation,
                          angle->degrees >= leastInclination, kAtLeast, {}, {}});
    else
        checks.push_back(NotEvaluated(inclination, leastInclination, "°", angle.error(), kAtLeast));
}

// The wind's factor and pressure distribution of the code hold up to a height; a taller tower
// passes only on the factors of a special study that the analysis's wind covers.
CheckLine WindRangeCheck(const DesignBasis& basis, const DesignRecord& record) {
    const double height = record.m_TowerHeight, limit = basis.Value("wind_vibration_height_limit");
    const std::string tall = "风振系数适用范围（塔高 " + text::General(height, 6) + " m";
    if (!(height > limit)) return AtMost(tall + "）", height, limit, "m");
    const double beta = record.m_TerrainFactor, c = kInterferenceFactor;
    const double studyBeta = basis.Value("wind_study_vibration_factor");
    const double studyC = basis.Value("wind_study_interference_factor");
    const std::string beyond = tall + " > " + text::General(limit, 6) + " m";
    if (!(studyBeta > 0) || !(studyC > 0))
        return {beyond + "，需风洞试验）",
                height, limit, "m", height / limit, false, kAtMost, {}, {}};
    // The analysis's wind is β C μz Cp w0 outside and β μz 0.5 w0 inside: it covers the study's
    // where neither factor is below the study's.
    const double u = std::max(studyBeta / beta, studyC / c);
    return {beyond + "，按专门研究：β = " + text::General(studyBeta, 4) + "、C = " + text::General(studyC, 4) +
                "，计算所用 β = " + text::General(beta, 4) + "、C = " + text::General(c, 4) + "；风压分布仍按规范）",
            u, 1, "-", u, u <= 1, kAtMost, {}, {}};
}

}  // namespace

double WaiverSprayArea(const DesignRecord& record, const ListSelections& selections) {
    const double reached = StandardSprayAreaReached(record.m_BottomDiameter);
    char* end = nullptr;
    const double listed = std::strtod(selections.sprayArea.c_str(), &end);
    const bool number = !selections.sprayArea.empty() && end && *end == '\0' && std::isfinite(listed);
    return number ? std::max(listed, reached) : reached;
}

std::optional<std::string> SeismicWaiverOf(const DesignBasis& basis, const DesignRecord& record,
                                           const ListSelections& selections) {
    const std::optional<SeismicInput> in = SeismicInputOf(basis);
    if (!in) return std::nullopt;
    return SeismicCheckWaiver(*in, WaiverSprayArea(record, selections));
}

double AllowableBearing(const DesignBasis& basis, const DesignRecord& record) {
    const double fak = basis.Value("soil_allowable_pressure");
    if (basis.Value("soil_bearing_correction") != 1) return fak;
    // fa = fak + ηb γ (b − 3) + ηd γm (d − 0.5): b the footing's width within 3 to 6 m, d its
    // base below the ground, γm the overburden's unit weight.
    const double b = std::clamp(record.m_FootingWidth, 3.0, 6.0);
    const double d = basis.Value("ground_level") - (record.m_FootingTopLevel - record.m_FootingThickness);
    return fak + basis.Value("soil_eta_b") * basis.Value("soil_unit_weight_below") * (b - 3) +
           basis.Value("soil_eta_d") * basis.Value("overburden_unit_weight") * std::max(0.0, d - 0.5);
}

FootingSize FootingOf(const DesignRecord& record) { return {record.m_FootingWidth, record.m_FootingThickness}; }

double OverburdenPressure(const DesignBasis& basis, const DesignRecord& record) {
    return basis.Value("overburden_unit_weight") * std::max(0.0, basis.Value("ground_level") - record.m_FootingTopLevel);
}

Materials MaterialsOf(const DesignBasis& basis, const std::string& concrete, const std::string& steel) {
    Materials m;
    m.fc = basis.Material("fc", concrete);
    m.ft = basis.Material("ft", concrete);
    m.ftk = basis.Material("ftk", concrete);
    m.fy = basis.Material("fy", steel);
    m.es = basis.Material("Es", steel);
    m.alpha1 = basis.Value("alpha1");
    m.beta1 = basis.Value("beta1");
    m.epsCu = basis.Value("eps_cu");
    return m;
}

Status RunDesign(const std::filesystem::path& outputDir, const DesignRecord& record,
                 const ListSelections& selections, const DesignBasis& basis) {
    for (const auto& [grade, steel] : {std::pair{selections.shellGrade, selections.shellSteel},
                                       std::pair{selections.columnGrade, selections.columnSteel},
                                       std::pair{selections.footingGrade, selections.footingSteel}}) {
        if (!std::isfinite(basis.Material("fc", grade)))
            return Fail("设计依据中没有砼强度等级“" + grade + "”");
        if (!std::isfinite(basis.Material("fy", steel))) return Fail("设计依据中没有钢筋种类“" + steel + "”");
    }
    const Result<ForceTables> read = ReadForceTables(outputDir);
    if (!read) return Fail("无法进行配筋设计：" + read.error());
    const ForceTables& t = *read;
    Loads loads{UltimateCombinations(basis, t.hasCase), CharacteristicCombinations(basis, t.hasCase), {}};
    // A seismic design combines the earthquake's cases, which the solve must then have: without
    // them the seismic checks say they were not made (never a pass by omission).
    const std::optional<SeismicInput> seismic = SeismicInputOf(basis);
    std::string seismicMissing;
    if (seismic) {
        if (!t.hasSeismic[Index(SeismicCase::Horizontal)])
            seismicMissing = "没有地震作用工况";
        else if (seismic->vertical && !t.hasSeismic[Index(SeismicCase::Vertical)])
            seismicMissing = "没有竖向地震作用工况";
        if (seismicMissing.empty()) {
            const std::vector<Combination> e = SeismicCombinations(basis, t.hasCase, seismic->vertical);
            loads.ultimate.insert(loads.ultimate.end(), e.begin(), e.end());
            loads.seismicCharacteristic = SeismicCharacteristicCombinations(basis, t.hasCase, seismic->vertical);
        }
    }

    const Materials shell = MaterialsOf(basis, selections.shellGrade, selections.shellSteel);
    std::vector<DesignLine> lines = DesignShell(t, record, shell, basis, loads);
    const std::vector<DesignLine> ringBeam = DesignRingBeam(t, record, shell, basis, loads);
    lines.insert(lines.end(), ringBeam.begin(), ringBeam.end());
    const std::vector<DesignLine> columns =
        DesignColumns(t, record, MaterialsOf(basis, selections.columnGrade, selections.columnSteel), basis, loads,
                      // A seismic design's columns hold at least its detailing's ratio.
                      std::max(basis.Value("column_min_ratio_" + selections.columnSteel),
                               seismic ? basis.Value("seismic_column_min_ratio") : 0.0));
    const std::vector<DesignLine> footing = DesignFoundation(
        t, record, MaterialsOf(basis, selections.footingGrade, selections.footingSteel), basis, loads);
    lines.insert(lines.end(), columns.begin(), columns.end());
    const std::vector<DesignLine> bearing =
        DesignColumnBearing(t, record, basis, loads, shell.fc, basis.Material("fc", selections.footingGrade));
    lines.insert(lines.end(), bearing.begin(), bearing.end());
    lines.insert(lines.end(), footing.begin(), footing.end());
    Judge(lines);

    std::vector<CheckLine> checks;
    AddWorst(checks, lines, "shell", "", "壳体配筋（需配/实配，含裂缝）");
    checks.push_back(ShellBuildability(lines, t, record, basis));
    if (t.ringBeam.empty())
        checks.push_back(NotEvaluated("下环梁配筋（需配/实配，含裂缝）", 1, "-", std::string("求解结果中没有下环梁截面内力 ") + kRingBeamForcesFile));
    else
        AddWorst(checks, lines, "ringbeam", "vertical|horizontal", "下环梁配筋（需配/实配，含裂缝）");
    double crack = 0;
    for (const DesignLine& l : lines)
        if (l.crackWidth && (l.member == "shell" || l.member == "ringbeam"))
            crack = std::isfinite(*l.crackWidth) ? std::max(crack, *l.crackWidth) : kNaN;
    checks.push_back(AtMost("壳体及下环梁最大裂缝宽度", crack, basis.Value("crack_limit"), "mm"));
    // The ring beam's shear and torsion: the section's limit (beyond it no stirrups help: the
    // beam must grow), the stirrups and the torsion's longitudinal bars with the bending's.
    if (t.ringBeam.empty()) {
        const std::string why = std::string("求解结果中没有下环梁截面内力 ") + kRingBeamForcesFile;
        checks.push_back(NotEvaluated("下环梁剪扭截面限值", 1, "-", why));
        checks.push_back(NotEvaluated("下环梁箍筋（剪扭）", 1, "-", why));
        checks.push_back(NotEvaluated("下环梁受扭纵筋（与受弯纵筋同面叠加）", 1, "-", why));
    } else {
        double ratio = 0;
        for (const DesignLine& l : lines)
            if (l.member == "ringbeam" && l.direction == "shear_torsion_section") ratio = std::max(ratio, l.utilisation);
        AddWorst(checks, lines, "ringbeam", "shear_torsion_section",
                 ratio > 1 ? "下环梁剪扭截面限值（截面不足：应加大下环梁宽度或高度）" : "下环梁剪扭截面限值");
        AddWorst(checks, lines, "ringbeam", "stirrups", "下环梁箍筋（剪扭）");
        AddWorst(checks, lines, "ringbeam", "torsion_longitudinal", "下环梁受扭纵筋（与受弯纵筋同面叠加）");
    }
    checks.push_back(LargestCrack(lines, "column", "斜支柱最大裂缝宽度", basis.Value("crack_limit")));
    AddWorst(checks, lines, "column", "bearing", "斜支柱端部局部受压（下环梁、环基支墩）");
    const double globalSafety = basis.Value("global_buckling_safety");
    if (const auto k = t.assess.globalBucklingSafety)
        checks.push_back(AtLeast("壳体整体稳定（风荷载）qcr/w", *k, globalSafety));
    else
        checks.push_back(
            NotEvaluated("壳体整体稳定（风荷载）qcr/w", globalSafety, "-", "Assess.txt 中没有整体稳定安全系数", kAtLeast));
    const double localSafety = basis.Value("local_buckling_safety");
    if (const auto local = ShellLocalBuckling(t, basis, basis.Material("Ec", selections.shellGrade), loads)) {
        CheckLine check = AtLeast(
            "壳体局部稳定（" + local->combination + "，单元 " + std::to_string(local->element) + "）", local->safety,
            localSafety);
        for (const ShellElement& e : t.shell)
            if (e.element == local->element) check.z = e.z, check.theta = e.theta;
        checks.push_back(check);
    } else {
        checks.push_back(NotEvaluated("壳体局部稳定", localSafety, "-", local.error(), kAtLeast));
    }
    const double linearSafety = basis.Value("linear_buckling_safety");
    if (const auto f = t.assess.Number(assess::BucklingFactor(1))) {
        // The part the first mode moves most: a slender column can buckle before the shell.
        const std::string part = t.assess.BucklingPart(1);
        const std::string where = part.empty() ? "" : "，" + part + "失稳";
        checks.push_back(AtLeast("线性屈曲特征值（第 1 阶" + where + "）", *f, linearSafety));
    } else {
        checks.push_back(NotEvaluated("线性屈曲特征值（第 1 阶）", linearSafety, "-", "求解结果中没有屈曲特征值", kAtLeast));
    }
    checks.push_back(WindRangeCheck(basis, record));
    AddWorst(checks, lines, "column", "longitudinal", "斜支柱纵筋（需配/实配）");
    AddStability(checks, lines);
    AddWorst(checks, lines, "column", "shear", "斜支柱受剪");
    AddWorst(checks, lines, "foundation", "bending", "环基受弯配筋（需配/实配）");
    AddWorst(checks, lines, "foundation", "torsion", "环基受扭");
    checks.push_back(LargestCrack(lines, "foundation", "环基最大裂缝宽度（环向受弯及横向受弯）", basis.Value("crack_limit")));
    AddWorst(checks, lines, "foundation", "transverse", "环基横向受弯配筋（含裂缝）");
    AddWorst(checks, lines, "foundation", "oneway_shear", "环基横向受剪（不配箍筋）");
    AddWorst(checks, lines, "foundation", "punching", "环基支墩下受冲切");
    const double fa = AllowableBearing(basis, record);
    const double edge = basis.Value("soil_edge_factor") * fa;
    const auto soil = SoilPressures(t, loads, OverburdenPressure(basis, record), FootingOf(record));
    const std::string noSoil = "求解结果中没有环基的地基压力";
    if (soil)
        checks.push_back(AtMost("环基平均地基压力（" + soil->meanCombination + "）", soil->meanMax, fa, "kPa"));
    else
        checks.push_back(NotEvaluated("环基平均地基压力", fa, "kPa", noSoil));
    if (soil && !soil->peakCombination.empty())
        checks.push_back(AtMost("环基无风组合最大节点地基压力（" + soil->peakCombination + "）", soil->peakMax, fa, "kPa"));
    else
        checks.push_back(NotEvaluated("环基无风组合最大节点地基压力", fa, "kPa", soil ? "没有不含风荷载的组合" : noSoil));
    // The edge across the width under the friction's moment, without wind (with wind: below).
    if (soil && !soil->edgeCombination.empty())
        checks.push_back(AtMost("环基无风组合边缘地基压力（含摩擦力矩，" + soil->edgeCombination + "）", soil->edgeMax,
                                edge, "kPa"));
    else
        checks.push_back(NotEvaluated("环基无风组合边缘地基压力", edge, "kPa", soil ? "没有不含风荷载的组合" : noSoil));
    if (soil && !soil->peakWindCombination.empty())
        checks.push_back(AtMost("环基有风组合最大（边缘）地基压力（" + soil->peakWindCombination + "）", soil->peakWindMax, edge, "kPa"));
    else
        checks.push_back(NotEvaluated("环基有风组合最大（边缘）地基压力", edge, "kPa", soil ? "没有含风荷载的组合" : noSoil));
    if (soil && std::isfinite(soil->least)) {
        CheckLine uplift{"环基不脱开（最小地基压力，" + soil->leastCombination + "）", soil->least, 0, "kPa",
                         soil->meanMax > 0 ? 1 - soil->least / soil->meanMax : 1, soil->least >= 0, kAtLeast, {}, {}};
        checks.push_back(uplift);
    } else {
        checks.push_back(NotEvaluated("环基不脱开（最小地基压力）", 0, "kPa", soil ? "计算值不是有限数" : noSoil, kAtLeast));
    }

    if (seismic) AddSeismicChecks(checks, lines, t, basis, *seismic, record, selections, loads, seismicMissing);

    // Factors set one by one that are not the named code's: the design does not follow that code,
    // and the summary must not pass it as if it did. The line names each row and fails.
    if (const std::vector<CodeDeparture> departures = CodeDepartures(basis); !departures.empty()) {
        std::string rows;
        for (const CodeDeparture& d : departures) rows += (rows.empty() ? "" : "；") + DepartureText(d);
        checks.push_back({"设计依据偏离所注规范（" + rows + "）", double(departures.size()), 0, "项", kNaN, false,
                          kAtMost, {}, {}});
    }

    if (Status written = platform::WriteTextFile(outputDir, kDesignFile, DesignText(lines)); !written) return written;
    if (Status written = platform::WriteTextFile(outputDir, kChecksFile, ChecksText(checks)); !written) return written;
    return {};
}

}  // namespace corvex::design
