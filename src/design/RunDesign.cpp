// The design run: read the forces, combine, design, write the two files.
#include "design/RunDesign.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/DesignFiles.h"
#include "design/MemberDesign.h"
#include "platform/TextFile.h"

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

// The worst line of a member's lines, as a check at least as strict as each of them.
void AddWorst(std::vector<CheckLine>& checks, const std::vector<DesignLine>& lines, const std::string& member,
              const std::string& direction, const std::string& name) {
    const DesignLine* worst = nullptr;
    for (const DesignLine& l : lines)
        if (l.member == member && (direction.empty() || l.direction == direction) &&
            (!worst || !(l.utilisation <= worst->utilisation)))
            worst = &l;
    if (!worst) {
        checks.push_back(NotEvaluated(name, 1, "-", "没有可设计的构件"));
        return;
    }
    if (!std::isfinite(worst->utilisation)) {
        checks.push_back(NotEvaluated(name, 1, "-", "利用率不是有限数"));
        return;
    }
    CheckLine check{name, worst->utilisation, 1, "-", worst->utilisation, worst->passes, kAtMost, {}, {}};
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
    return {name, value, limit, "-", limit / value, value >= limit, kAtLeast, {}, {}};
}
// A check "value <= limit".
CheckLine AtMost(const std::string& name, double value, double limit, const std::string& unit) {
    if (!std::isfinite(value)) return NotEvaluated(name, limit, unit, "计算值不是有限数");
    return {name, value, limit, unit, value / limit, value <= limit, kAtMost, {}, {}};
}

}  // namespace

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
    const Loads loads{UltimateCombinations(basis, t.hasCase), CharacteristicCombinations(basis, t.hasCase)};

    const Materials shell = MaterialsOf(basis, selections.shellGrade, selections.shellSteel);
    std::vector<DesignLine> lines = DesignShell(t, record, shell, basis, loads);
    const std::vector<DesignLine> columns =
        DesignColumns(t, record, MaterialsOf(basis, selections.columnGrade, selections.columnSteel), basis, loads,
                      basis.Value("column_min_ratio_" + selections.columnSteel));
    const std::vector<DesignLine> footing = DesignFoundation(
        t, record, MaterialsOf(basis, selections.footingGrade, selections.footingSteel), basis, loads);
    lines.insert(lines.end(), columns.begin(), columns.end());
    lines.insert(lines.end(), footing.begin(), footing.end());
    Judge(lines);

    std::vector<CheckLine> checks;
    AddWorst(checks, lines, "shell", "", "壳体配筋（需配/实配，含裂缝）");
    AddWorst(checks, lines, "ringbeam", "", "下环梁配筋（需配/实配，含裂缝）");
    double crack = 0;
    for (const DesignLine& l : lines)
        if (l.crackWidth) crack = std::isfinite(*l.crackWidth) ? std::max(crack, *l.crackWidth) : kNaN;
    checks.push_back(AtMost("壳体及下环梁最大裂缝宽度", crack, basis.Value("crack_limit"), "mm"));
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
    if (const auto f = t.assess.Number("buckling_factor_1")) {
        // The part the first mode moves most: a slender column can buckle before the shell.
        const std::string part = t.assess.BucklingPart(1);
        const std::string where = part.empty() ? "" : "，" + part + "失稳";
        checks.push_back(AtLeast("线性屈曲特征值（第 1 阶" + where + "）", *f, linearSafety));
    } else {
        checks.push_back(NotEvaluated("线性屈曲特征值（第 1 阶）", linearSafety, "-", "求解结果中没有屈曲特征值", kAtLeast));
    }
    AddWorst(checks, lines, "column", "longitudinal", "斜支柱纵筋（需配/实配）");
    AddStability(checks, lines);
    AddWorst(checks, lines, "column", "shear", "斜支柱受剪");
    AddWorst(checks, lines, "foundation", "bending", "环基受弯配筋（需配/实配）");
    AddWorst(checks, lines, "foundation", "torsion", "环基受扭");
    const double fa = basis.Value("soil_allowable_pressure");
    const double edge = basis.Value("soil_edge_factor") * fa;
    const auto soil = SoilPressures(t, loads, OverburdenPressure(basis, record));
    const std::string noSoil = "求解结果中没有环基的地基压力";
    if (soil)
        checks.push_back(AtMost("环基平均地基压力（" + soil->meanCombination + "）", soil->meanMax, fa, "kPa"));
    else
        checks.push_back(NotEvaluated("环基平均地基压力", fa, "kPa", noSoil));
    if (soil && !soil->peakCombination.empty())
        checks.push_back(AtMost("环基无风组合最大节点地基压力（" + soil->peakCombination + "）", soil->peakMax, fa, "kPa"));
    else
        checks.push_back(NotEvaluated("环基无风组合最大节点地基压力", fa, "kPa", soil ? "没有不含风荷载的组合" : noSoil));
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

    if (Status written = platform::WriteTextFile(outputDir, kDesignFile, DesignText(lines)); !written) return written;
    if (Status written = platform::WriteTextFile(outputDir, kChecksFile, ChecksText(checks)); !written) return written;
    return {};
}

}  // namespace corvex::design
