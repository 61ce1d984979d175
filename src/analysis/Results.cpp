// The solver's output reduced to section forces per element and member, written as CSV files,
// and its global figures added to Assess.txt.
#include "analysis/Results.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include "base/Angles.h"
#include "analysis/MemberRows.h"
#include "analysis/ModalMass.h"
#include "analysis/ReadSolve.h"
#include "base/Text.h"
#include "formats/AssessKeys.h"
#include "formats/DeckFiles.h"
#include "platform/TextFile.h"

namespace corvex {

namespace {

constexpr const char* kSolverSectionTitle = "四、求解结果(ccx)";

// A number of Assess.txt's solver section: fixed decimals, "-0.000" as "0.000".
std::string Fixed(double value, int decimals) { return text::Fixed(value, decimals).value_or(text::General(value, 1)); }
// The part of the tower that moves most in each buckling mode: the largest displacement among
// the shell's nodes (ring beam included), the columns' own nodes and the foundation's. A mode in
// which one slender column bows out is the column's Euler buckling, not the shell's.
std::vector<std::string> BucklingModeParts(const DeckModel& model, const std::vector<FrdBlock>& blocks) {
    std::set<int> shell, columns, foundation;
    for (const char* set : {"RINGBEAM", "SHELL"})
        for (int id : model.elementSet(set))
            for (int node : model.element(id)->nodes) shell.insert(node);
    for (int id : model.elementSet("COLUMNS"))
        for (int node : model.element(id)->nodes)
            if (!shell.count(node)) columns.insert(node);
    for (int id : model.elementSet("FOUNDATION"))
        for (int node : model.element(id)->nodes) foundation.insert(node);
    std::vector<std::string> parts;
    for (const FrdBlock& mode : blocks) {
        if (mode.analysisType != kFrdBuckling || mode.value <= 0) continue;  // the step's base state
        auto largest = [&](const std::set<int>& nodes) {
            double most = 0;
            for (int node : nodes)
                if (Has(mode, node)) {
                    const auto& u = mode.values[static_cast<std::size_t>(node)];
                    most = std::max(most, std::hypot(u[0], u[1], u[2]));
                }
            return most;
        };
        const double s = largest(shell), c = largest(columns), f = largest(foundation);
        parts.push_back(c > s && c >= f ? "column" : f > s && f > c ? "foundation" : "shell");
    }
    return parts;
}

// The earthquake's lines of Assess.txt: the action, the modes' share of the mass, the residual
// correction, the base shears and moments, and each mode's figures.
std::string SeismicLines(const SeismicAction& action, const SeismicFigures& fig) {
    using namespace assess;
    const std::size_t count = fig.modes.size();
    const double midDeg = Degrees(fig.midDirection);
    std::string a;
    auto line = [&](const std::string& key, const std::string& value) { a += key + " = " + value + '\n'; };
    a += "  地震作用(设防烈度 " + action.intensity + " 度, 水平地震影响系数最大值 αmax = " + Fixed(action.alphaMax, 4) +
         ", 特征周期 Tg = " + Fixed(action.characteristicPeriod, 2) +
         " s), 振型分解反应谱法, 各振型按 CQC 组合; 结构质量 " + Fixed(fig.totalMass / 1000, 1) + " t:\n";
    line(kSeismicIntensity, action.intensity);
    line(kSeismicAlphaMax, Fixed(action.alphaMax, 4));
    line(kSeismicTg, Fixed(action.characteristicPeriod, 3));
    line(kSeismicModes, std::to_string(count));
    line(kSeismicMassRatioX, Fixed(fig.massRatio[0], 4));
    line(kSeismicMassRatioZ, Fixed(fig.massRatio[2], 4));
    a += "  剩余质量修正: 未计算振型的质量(结构质量减去各振型有效质量)按刚性响应计入, 取周期 0 至最短计算周期 " +
         Fixed(fig.shortestPeriod, 4) + " s 内的最大地震影响系数, 与各振型的 CQC 组合按平方和开方合成:\n";
    line(kSeismicResidualAlpha, Fixed(fig.residualAlpha[0], 5));
    a += "  水平地震沿 x 向(过一对斜支柱)与沿两对斜支柱正中方向(_mid, 与 +x 成 " + Fixed(midDeg, 3) +
         "°); 基底剪力(kN)沿地震方向, 基底弯矩(kN·m)绕与之垂直的水平轴(过原点, 标高 0), 均含剩余质量修正:\n";
    const char* missing[] = {kSeismicMissingMassX, kSeismicMissingMassMid};
    const char* shear[] = {kSeismicBaseShearX, kSeismicBaseShearMid};
    const char* residualShear[] = {kSeismicResidualBaseShearX, kSeismicResidualBaseShearMid};
    const char* moment[] = {kSeismicBaseMomentX, kSeismicBaseMomentMid};
    const char* mainPeriod[] = {kSeismicMainPeriodX, kSeismicMainPeriodMid};
    for (std::size_t k = 0; k < 2; ++k) {
        if (k == 1) line(kSeismicMidDirection, Fixed(midDeg, 6));
        if (k == 1) line(kSeismicMassRatioMid, Fixed(fig.massRatio[1], 4));
        line(missing[k], Fixed(std::max(0.0, 1 - fig.massRatio[k]), 4));
        line(shear[k], Fixed(fig.baseForce[k], 1));
        line(residualShear[k], Fixed(fig.residualBaseForce[k], 1));
        line(moment[k], Fixed(fig.baseMoment[k], 1));
        line(mainPeriod[k], Fixed(fig.mainPeriod[k], 4));
    }
    if (fig.vertical) {
        a += "  竖向地震(竖向地震影响系数最大值 αv,max = " + Fixed(action.alphaVerticalMax, 4) +
             "), 基底竖向力(kN), 含剩余质量修正(以自重工况为竖向 1 g 的响应):\n";
        line(kSeismicAlphaVMax, Fixed(action.alphaVerticalMax, 4));
        line(kSeismicResidualAlphaV, Fixed(fig.residualAlpha[2], 5));
        line(kSeismicMissingMassZ, Fixed(std::max(0.0, 1 - fig.massRatio[2]), 4));
        line(kSeismicBaseForceZ, Fixed(fig.baseForce[2], 1));
        line(kSeismicResidualBaseForceZ, Fixed(fig.residualBaseForce[2], 1));
    } else {
        line(kSeismicMissingMassZ, Fixed(0, 4));
    }
    a += "  各阶振型: 周期(s), 有效质量(t, 沿 x、正中方向与竖向), 水平与竖向地震影响系数:\n";
    for (std::size_t n = 0; n < count; ++n) {
        const SeismicFigures::Mode& m = fig.modes[n];
        const int number = static_cast<int>(n + 1);
        line(SeismicMode(number, "period"), Fixed(m.period, 5));
        line(SeismicMode(number, "mass_x"), Fixed(m.gamma[0] * m.gamma[0] / 1000, 3));
        line(SeismicMode(number, "mass_mid"), Fixed(m.gamma[1] * m.gamma[1] / 1000, 3));
        line(SeismicMode(number, "mass_z"), Fixed(fig.shares[n].effectiveMass[2] / 1000, 3));
        line(SeismicMode(number, "alpha"), Fixed(m.alpha, 5));
        if (fig.vertical) line(SeismicMode(number, "alpha_v"), Fixed(m.alphaVertical, 5));
    }
    return a;
}
// The modes' lines of Assess.txt: the model's mass and each mode's frequency and participation
// factors along x and z (the report's table of the modes, with or without the earthquake).
std::string ModeLines(double totalMass, const std::vector<ModeShare>& shares) {
    if (shares.empty()) return "";
    std::string a = "  各阶振型的频率(Hz)与参与系数 Γ(沿 x 与竖向, 振型按单位振型质量归一), 模型质量(t):\n";
    a += std::string(assess::kModalTotalMass) + " = " + Fixed(totalMass / 1000, 3) + '\n';
    for (std::size_t n = 0; n < shares.size(); ++n) {
        const int number = static_cast<int>(n + 1);
        a += assess::Mode(number, "frequency") + " = " + Fixed(shares[n].frequency, 6) + '\n';
        a += assess::Mode(number, "gamma_x") + " = " + Fixed(shares[n].participation[0], 3) + '\n';
        a += assess::Mode(number, "gamma_z") + " = " + Fixed(shares[n].participation[2], 3) + '\n';
    }
    return a;
}

// The model's mass and the modes' shares of it, from the frequency deck's mode shapes; none
// without a frequency step. The reason when the shapes or the model's masses cannot be read.
Result<std::pair<double, std::vector<ModeShare>>> SolvedModeShares(const std::filesystem::path& folder, const SolveOutput& out) {
    std::pair<double, std::vector<ModeShare>> none{0, {}};
    if (out.modalFrdName.empty() || out.dat.frequencies.empty()) return none;
    const Result<NodalMasses> masses = NodalMassesOf(out.model);
    if (!masses) return masses.failure();
    const Result<std::vector<FrdBlock>> shapes = ReadFrdModes(folder / out.modalFrdName, kFrdNaturalMode, "DISP",
                                                              static_cast<int>(out.dat.frequencies.size()));
    if (!shapes) return shapes.failure();
    return std::pair{masses->total, ModeSharesOf(*masses, *shapes)};
}

// Assess.txt: the global figures of the solve after the stages' own text (an earlier run's
// figures replaced).
Result<std::string> AssessText(const std::filesystem::path& folder, const SolveOutput& out,
                               const std::string& modeLines, const std::string& seismicLines) {
    const DeckModel& model = out.model;
    std::string assess;
    {
        std::ifstream in(folder / kAssessFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        assess = text.str();
        const std::size_t earlier = assess.find(std::string("\n") + kSolverSectionTitle);
        if (earlier != std::string::npos) assess.erase(earlier + 1);
    }
    if (!assess.empty() && assess.back() != '\n') assess += '\n';
    assess += std::string("\n") + kSolverSectionTitle + "\n";
    assess += "  各工况地面支座反力合计(kN)与对 y 轴(过原点,标高 0)的力矩(kN·m):\n";
    for (std::size_t k = 0; k < out.statics.size(); ++k) {
        const auto& total = out.dat.statics[k].groundTotal;
        if (!total) return Fail("结果文件 " + out.datName + " 中没有第 " + std::to_string(out.statics[k].number) + " 步的支座反力合计");
        const FrdBlock& reactions = out.Block(out.statics[k], "FORC");
        double moment = 0;
        for (int ground : model.nodeSet("GROUND")) {
            if (!Has(reactions, ground)) continue;
            const Point& p = model.node(ground);
            const auto& f = reactions.values[static_cast<std::size_t>(ground)];
            moment += p[2] * f[0] - p[0] * f[2];
        }
        const std::string& key = out.statics[k].name;
        assess += assess::Reaction(key, "x") + " = " + Fixed((*total)[0] / 1000, 3) + '\n' + assess::Reaction(key, "y") + " = " +
                  Fixed((*total)[1] / 1000, 3) + '\n' + assess::Reaction(key, "z") + " = " + Fixed((*total)[2] / 1000, 3) +
                  '\n' + assess::Reaction(key, "my") + " = " + Fixed(moment / 1000, 3) + '\n';
    }
    const DatResults& dat = out.dat;
    if (!dat.bucklingFactors.empty()) {
        assess += "  屈曲分析的最低屈曲系数(屈曲荷载与该步荷载之比):\n";
        for (std::size_t i = 0; i < dat.bucklingFactors.size(); ++i)
            assess += assess::BucklingFactor(static_cast<int>(i + 1)) + " = " + Fixed(dat.bucklingFactors[i], 3) + '\n';
        const std::vector<std::string> parts = BucklingModeParts(model, out.frd);
        if (!parts.empty()) {
            assess += "  各阶屈曲模态中位移最大的部位(shell 壳体, column 斜支柱, foundation 环基):\n";
            for (std::size_t i = 0; i < parts.size() && i < dat.bucklingFactors.size(); ++i)
                assess += "buckling_mode_" + std::to_string(i + 1) + "_part = " + parts[i] + '\n';
        }
    }
    if (!dat.frequencies.empty()) {
        assess += "  自振频率(Hz):\n";
        for (std::size_t i = 0; i < dat.frequencies.size() && i < assess::kListedFrequencies; ++i)
            assess += assess::Frequency(static_cast<int>(i + 1)) + " = " + Fixed(dat.frequencies[i], 4) + '\n';
    }
    assess += modeLines;
    assess += seismicLines;
    return assess;
}

}  // namespace

Status WriteResultFiles(const std::filesystem::path& folder, const std::vector<std::string>& jobs,
                        const std::function<void(const std::string&)>& progress,
                        const std::optional<SeismicAction>& seismic) {
    auto report = [&](const std::string& line) {
        if (progress) progress(line);
    };
    Result<SolveOutput> read = ReadSolveOutput(folder, jobs, report, seismic.has_value());
    if (!read) return read.failure();
    const SolveOutput& out = *read;

    report("计算截面内力");
    const std::string elements = CsvText(kShellElementsTable, ShellElementRows(out));
    const std::vector<ColumnChain> chains = ColumnChains(out.model);
    if (chains.empty()) return Fail("模型中没有斜支柱（COLUMNS）");
    const Result<std::vector<ColumnRow>> columnRows = ColumnRows(out.model, chains);
    if (!columnRows) return columnRows.failure();
    Result<MemberRows> rows = MemberRowsOf(out, chains, StaticSources(out));
    if (!rows) return rows.failure();
    std::string modeLines, seismicLines;
    if (seismic) {
        report("计算地震作用：各阶振型的内力按 CQC 组合");
        Result<SeismicResponse> quake = ResponseSpectrum(out, chains, *seismic);
        if (!quake) return quake.failure();
        auto append = [](auto& to, const auto& more) { to.insert(to.end(), more.begin(), more.end()); };
        append(rows->shell, quake->shell);
        append(rows->columns, quake->columns);
        append(rows->soil, quake->soil);
        append(rows->beams, quake->beams);
        append(rows->ring, quake->ring);
        seismicLines = SeismicLines(*seismic, quake->figures);
        modeLines = ModeLines(quake->figures.totalMass, quake->figures.shares);
    } else {
        report("计算振型参与系数");
        const auto modes = SolvedModeShares(folder, out);
        if (!modes) return modes.failure();
        modeLines = ModeLines(modes->first, modes->second);
    }
    const std::string shellForces = CsvText(kShellForcesTable, rows->shell);
    const Result<std::string> assess = AssessText(folder, out, modeLines, seismicLines);
    if (!assess) return assess.failure();
    const std::string columns = CsvText(kColumnsTable, *columnRows);
    const std::string columnForces = CsvText(kColumnForcesTable, rows->columns);
    const std::string soil = CsvText(kFoundationForcesTable, rows->soil);
    const std::string beamForces = CsvText(kFoundationBeamForcesTable, rows->beams);
    const std::string ringForces = CsvText(kRingBeamForcesTable, rows->ring);

    report("写出截面内力文件");
    const std::pair<const char*, const std::string*> files[] = {
        {kShellElementsFile, &elements}, {kShellForcesFile, &shellForces},   {kColumnsFile, &columns},
        {kColumnForcesFile, &columnForces}, {kFoundationForcesFile, &soil}, {kFoundationBeamForcesFile, &beamForces},
        {kRingBeamForcesFile, &ringForces}, {kAssessFile, &*assess}};
    for (const auto& [name, text] : files)
        if (Status written = platform::WriteTextFile(folder, name, *text); !written) return written;
    return {};
}

}  // namespace corvex
