// Assess.dll: the master deck Tower.inp with one static step per load case, its steps again as
// three decks that run on their own, and Assess.txt with the weight, the wind resultant and the
// buckling check of the shell.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/Angles.h"
#include "common/Formats.h"
#include "common/Loads.h"
#include "common/StageRun.h"
#include "common/TowerMesh.h"
#include "formats/AssessKeys.h"
#include "formats/LoadCases.h"

namespace corvex::stages {
namespace {

// Buckling of the shell under wind: critical pressure 0.052 E (t/r)^(7/3) at the throat, and the
// safety factor it must keep over the wind pressure there.
constexpr double kBucklingFactor = 0.052;
constexpr double kBucklingSafety = 5.0;

// The lowest buckling factors the solver is asked for, and the natural modes: ten for a tower
// without seismic design (the first pairs of the shell's modes), twenty-eight for the earthquake,
// whose modes must carry most of the mass it acts on (the residual-mass correction adds the rest).
// In the default tower the lowest eight are shell modes the ground hardly moves, the sway pair at
// 3 Hz carries 61% of the mass in x and y, the tower bouncing on its soil springs (mode 20) 99% in
// z, and the second sway pair (modes 27, 28) brings x and y to 99.9%; the 16000 m² tower's second
// sway pair is modes 26, 27 (89% in x). Modes 29 and 30 carry nothing in x or z in the default,
// 4000 m² and 16000 m² towers, and each costs the frequency deck about 0.6 s on the default tower.
// Assess.txt tells the share the modes carry and the share the correction adds.
constexpr int kBucklingModes = 5;
constexpr int kFrequencyModes = 10;
constexpr int kSeismicFrequencyModes = 28;

// Print requests stay from step to step until a step gives new ones: requests without variables
// keep the modal steps from printing reactions and stresses for every mode (the factors and
// frequencies are printed all the same).
constexpr const char* kNoPrint = "*NODE PRINT, NSET=GROUND\n*EL PRINT, ELSET=SHELLALL\n";

struct Weights {
    double shell = 0, ringBeam = 0, columns = 0, foundation = 0;
    double Total() const { return shell + ringBeam + columns + foundation; }
};

double Distance(Vec3 a, Vec3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

Weights WeightOf(const TowerMesh& mesh, const ColumnData& cd) {
    Weights w;
    const double unit = kConcreteDensity * kGravity;
    const ShellGrid& g = mesh.shell;
    for (int k = 0; k < int(g.rows.size()); ++k) {
        double volume = 0;
        for (const RowPoint& p : g.GaussPoints(k)) volume += p.weight * 2 * kPi * p.r * p.t * std::hypot(p.dr, p.dz);
        (g.rows[k].ringBeam ? w.ringBeam : w.shell) += volume * unit;
    }
    const double area = kPi * cd.columnDiameter * cd.columnDiameter / 4;
    auto beamLength = [&](const BeamElement& e) {
        return Distance(mesh.nodes[e.nodes[0] - 1].p, mesh.nodes[e.nodes[2] - 1].p);
    };
    for (const BeamElement& e : mesh.columns) w.columns += beamLength(e) * area * unit;
    w.foundation = 2 * kPi * cd.footingBaseRadius * cd.footingWidth * cd.footingThickness * unit;
    return w;
}

// The part a stage left, checked against the data files it claims to come from.
bool PartIsCurrent(const char* part, const std::vector<const char*>& data, StageLog& log) {
    std::optional<std::string> text = ReadWholeFile(part);
    if (!text) {
        log.Error(std::string("找不到 ") + part + ", 前面的计算步骤没有完成");
        return false;
    }
    const std::string stamp = StampLine(data);
    if (text->compare(0, stamp.size(), stamp) != 0) {
        log.Error(std::string(part) + " 不是由当前的数据文件生成的");
        return false;
    }
    return true;
}

// The output every static step asks for: per node the ground reactions (the soil springs'
// forces) and their total, the motion of the top ring and the column tops, the stresses at the
// integration points of the expanded shell (two layers through the wall; in global axes, which
// the solver does not use for shells unless asked), and in the result file
// the displacements, reactions, the beams' section forces and the shell's mid-surface stresses.
void WriteStaticStep(OutputFile& f, const char* caseName, const char* title, const char* part) {
    f << "**\n** " << title << "\n** CASE " << caseName << "\n*STEP\n*STATIC\n*INCLUDE, INPUT=" << part << '\n'
      << "*NODE PRINT, NSET=GROUND, TOTALS=YES\nRF\n"
         "*NODE PRINT, NSET=SHELLTOP\nU\n"
         "*NODE PRINT, NSET=COLUMNTOPS\nU\n"
         "*NODE FILE, OUTPUT=2D\nU, RF\n"
         "*EL FILE, OUTPUT=2D, SECTION FORCES\nS\n"
         "*EL PRINT, ELSET=SHELLALL, GLOBAL=YES\nS\n"
         "*END STEP\n";
}

bool Assess(StageLog& log) {
    Result<std::vector<Station>> stations = ReadStationTable();
    if (!stations) return log.Error(stations.error()), false;
    Result<ColumnData> columns = ReadColumnData();
    if (!columns) return log.Error(columns.error()), false;
    Result<LoadData> loads = ReadLoadData();
    if (!loads) return log.Error(loads.error()), false;
    const std::vector<Station>& st = *stations;
    const ColumnData& cd = *columns;
    const LoadData& ld = *loads;
    if (cd.segments != ld.segments || cd.columnPairs != ld.columnPairs || cd.pairTopAngle != ld.pairTopAngle) {
        log.Error(std::string(kColumnFile) + " 与 " + kLoadFile + " 的分段数、斜支柱对数或一对斜支柱顶端夹角不一致");
        return false;
    }
    if (!PartIsCurrent(kGeomPart, {kStationFile, kColumnFile, kBasisFile}, log)) return false;
    for (const char* part : {kSelfWeightPart, kWindPart, kWindMidPart, kWinterPart, kSunshinePart})
        if (!PartIsCurrent(part, {kStationFile, kLoadFile, kBasisFile}, log)) return false;
    Result<StageBasis> basis = ReadStageBasis();
    if (!basis) return log.Error(basis.error()), false;

    const TowerMesh mesh = BuildTowerMesh(st, cd, kColumnElements, basis->ringBeamWidth);

    // The whole deck, and the same steps split into decks that run on their own: each begins
    // like the whole one, so a step sees the same model and the same initial temperatures.
    auto head = [](OutputFile& f, const char* what, const char* heading) {
        f << "** Analysis deck of the cooling tower: " << what << "\n*HEADING\n" << heading << '\n'
          << "*INCLUDE, INPUT=" << kGeomPart << '\n'
          << "** The stress-free temperature of the whole model.\n*INITIAL CONDITIONS, TYPE=TEMPERATURE\nNALL, "
          << kStressFreeTemperature << '\n';
    };
    auto statics = [](OutputFile& f) {
        WriteStaticStep(f, corvex::Info(LoadCase::SelfWeight).key, "Load case 1: self-weight", kSelfWeightPart);
        WriteStaticStep(f, corvex::Info(LoadCase::Wind).key, "Load case 2: wind on a column pair's axis", kWindPart);
        WriteStaticStep(f, corvex::Info(LoadCase::WindMid).key, "Load case 3: wind midway between two column pairs",
                        kWindMidPart);
        WriteStaticStep(f, corvex::Info(LoadCase::Winter).key, "Load case 4: winter temperature", kWinterPart);
        WriteStaticStep(f, corvex::Info(LoadCase::Sunshine).key, "Load case 5: sunshine", kSunshinePart);
    };
    // The buckling step carries its own loads, self-weight and the wind of case 2 together: its
    // factors multiply both. The wind part replaces every earlier distributed load, the gravity
    // is added after it.
    auto buckle = [](OutputFile& f) {
        f << "**\n** Linear buckling under self-weight and wind (case 2) scaled together\n** CASE buckle\n"
             "*STEP\n*BUCKLE\n"
          << kBucklingModes << "\n*INCLUDE, INPUT=" << kWindPart << "\n*DLOAD\nSTRUCTURE, GRAV, " << kGravity
          << ", 0., 0., -1.\n" << kNoPrint << "*NODE FILE, OUTPUT=2D\nU\n*END STEP\n";
    };
    // For the earthquake each mode's own forces too, as the static steps write theirs: the shell's
    // stresses at the integration points printed, the ground's reactions and, at the nodes of
    // the columns and the ring foundation (BEAMNODES), the beams' section forces in the result
    // file; each mode's shape for its participation. The shell's nodal stresses would be most of
    // the file, and nothing reads them.
    const bool seismic = basis->seismicAcceleration > 0;
    const int frequencyModes = seismic ? kSeismicFrequencyModes : kFrequencyModes;
    auto frequency = [&](OutputFile& f) {
        f << "**\n** Natural frequencies and mode shapes\n** CASE frequency\n*STEP\n*FREQUENCY\n" << frequencyModes << '\n';
        if (seismic)
            f << "*NODE PRINT, NSET=GROUND\n*EL PRINT, ELSET=SHELLALL, GLOBAL=YES\nS\n"
                 "*NODE FILE, OUTPUT=2D\nU, RF\n*EL FILE, OUTPUT=2D, SECTION FORCES, NSET=BEAMNODES\nS\n*END STEP\n";
        else
            f << kNoPrint << "*NODE FILE, OUTPUT=2D\nU\n*END STEP\n";
    };
    // The nodes of the columns and the ring foundation, whose section forces the seismic decks
    // write.
    auto beamNodes = [&](OutputFile& f) {
        if (!seismic) return;
        std::vector<int> nodes;
        for (const std::vector<BeamElement>* beams : {&mesh.columns, &mesh.foundation})
            for (const BeamElement& e : *beams) nodes.insert(nodes.end(), e.nodes.begin(), e.nodes.end());
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        f << "** The nodes of the columns and the ring foundation.\n*NSET, NSET=BEAMNODES\n";
        for (std::size_t i = 0; i < nodes.size(); ++i) f << nodes[i] << (i + 1 == nodes.size() || i % 16 == 15 ? "\n" : ", ");
    };
    // A seismic design's residual-mass correction: the whole structure under 1 g along x and
    // midway between two column pairs, the directions of the horizontal earthquake, after the
    // modes (the solver linearises the expanded beams' joints about the state the step before
    // left: the modes stay those of the tower the static cases left, or of the unloaded tower in
    // the frequency deck). Each step ends every load before it, the temperatures of the thermal
    // cases included.
    const double midAngle = WindMidDirection(int(ld.columnPairs));
    auto accelerations = [&](OutputFile& f) {
        if (!seismic) return;
        const std::string ends = std::string("*CLOAD, OP=NEW\n*TEMPERATURE, OP=NEW\nNALL, ") +
                                 Fixed(kStressFreeTemperature, 1) + "\n*DLOAD, OP=NEW\nSTRUCTURE, GRAV, " +
                                 Fixed(kGravity, 2) + ", ";
        // What the correction reads: the shell's stresses at the integration points, the ground's
        // reactions and their total, the beams' section forces.
        auto step = [&](const char* key, const std::string& title, const std::string& direction) {
            f << "**\n** " << title << "\n** CASE " << key << "\n*STEP\n*STATIC\n" << ends << direction
              << "*NODE PRINT, NSET=GROUND, TOTALS=YES\nRF\n*NODE FILE, OUTPUT=2D\nRF\n"
                 "*EL FILE, OUTPUT=2D, SECTION FORCES, NSET=BEAMNODES\nS\n"
                 "*EL PRINT, ELSET=SHELLALL, GLOBAL=YES\nS\n*END STEP\n";
        };
        step(kAccelerationXKey, "Uniform acceleration of 1 g along +x (residual-mass correction)", "1., 0., 0.\n");
        step(kAccelerationMidKey,
             "Uniform acceleration of 1 g midway between column pairs 0 and 1, " + Fixed(midAngle * 180 / kPi, 6) +
                 " degrees from +x (residual-mass correction)",
             Fixed(std::cos(midAngle), 12) + ", " + Fixed(std::sin(midAngle), 12) + ", 0.\n");
    };
    OutputFile deck(kDeckFile);
    head(deck,
         "the model, one static step per load case, the\n"
         "** linear buckling of the tower under self-weight and wind, its natural frequencies.",
         "Cooling tower, load cases, buckling and frequencies");
    beamNodes(deck);
    statics(deck);
    buckle(deck);
    frequency(deck);
    accelerations(deck);
    OutputFile staticDeck(kStaticDeckFile);
    head(staticDeck, "the model and one static step per load case\n** (the static steps of Tower.inp).",
         "Cooling tower, load cases");
    statics(staticDeck);
    OutputFile buckleDeck(kBuckleDeckFile);
    head(buckleDeck, "the model and the linear buckling of the tower under\n"
                     "** self-weight and wind (the buckling step of Tower.inp).",
         "Cooling tower, buckling");
    buckle(buckleDeck);
    OutputFile frequencyDeck(kFrequencyDeckFile);
    head(frequencyDeck, "the model and its natural frequencies\n** (the frequency step of Tower.inp).",
         "Cooling tower, frequencies");
    beamNodes(frequencyDeck);
    frequency(frequencyDeck);
    accelerations(frequencyDeck);

    // Figures of the assessment.
    const Weights weight = WeightOf(mesh, cd);
    bool exact = true;
    const WindInput w{ld.terrainFactor, ld.interference, ld.windPressure, TerrainOf(ld.terrainFactor, &exact)};
    const Resultant wind = WindResultant(mesh.shell, w);
    WindInput wMid = w;
    wMid.direction = WindMidDirection(int(ld.columnPairs));
    const Resultant windMid = WindResultant(mesh.shell, wMid);
    const std::string midDegrees = Fixed(wMid.direction * 180 / kPi, 6);
    std::size_t throat = 0;
    for (std::size_t i = 1; i < st.size(); ++i)
        if (st[i].r < st[throat].r) throat = i;
    const Station& th = st[throat];
    const double critical = kBucklingFactor * cd.shellE * std::pow(th.t / th.r, 7.0 / 3.0);
    const double throatPressure = ld.terrainFactor * ld.interference * HeightFactor(w.terrain, th.z) * ld.windPressure;
    const bool noWind = !(throatPressure > 0);
    const double safety = noWind ? 0 : critical / throatPressure;
    const bool passes = noWind || safety >= kBucklingSafety;

    OutputFile text(kAssessFile);
    auto kN = [](double n) { return Fixed(n / 1000, 1); };
    text << "冷却塔计算评估\n\n"
         << "一、总重量(钢筋混凝土重度 " << Fixed(kConcreteDensity * kGravity / 1000, 3) << " kN/m³)\n"
         << "  壳体: " << kN(weight.shell) << " kN\n"
         << "  下环梁: " << kN(weight.ringBeam) << " kN\n"
         << "  斜支柱: " << kN(weight.columns) << " kN\n"
         << "  环形基础: " << kN(weight.foundation) << " kN\n"
         << "  合计: " << kN(weight.Total()) << " kN\n\n"
         << "二、风荷载(风从 +x 方向吹来)\n"
         << "  地面粗糙度: " << TerrainName(w.terrain) << " 类" << (exact ? "" : "(按最接近的系数)")
         << ", 风振系数 β = " << Fixed(ld.terrainFactor, 3) << ", 干扰系数 C = " << Fixed(ld.interference, 3)
         << ", 基本风压 w0 = " << Fixed(ld.windPressure, 1) << " N/m²\n"
         << "  壳体风荷载合力(沿风向): " << kN(-wind.fx) << " kN, 横向分量: " << kN(wind.fy)
         << " kN, 竖向分量: " << kN(wind.fz) << " kN\n"
         << "  基底(标高 0)倾覆力矩: " << kN(-wind.my) << " kN·m\n"
         << "  风从两对斜支柱正中吹来(迎风子午线在 +x 起 " << midDegrees << "°, 网格对该平面对称, 转动荷载):\n"
         << "  壳体风荷载合力(沿风向): " << kN(windMid.Drag(wMid.direction))
         << " kN, 横向分量: " << kN(windMid.Sideways(wMid.direction)) << " kN, 倾覆力矩: "
         << kN(windMid.Overturning(wMid.direction)) << " kN·m\n\n"
         << "三、壳体整体稳定(风荷载)\n"
         << "  喉部: 标高 " << Fixed(th.z, 3) << " m, 半径 r = " << Fixed(th.r, 3) << " m, 壁厚 t = "
         << Fixed(th.t, 3) << " m, 弹性模量 E = " << Fixed(cd.shellE, 0) << " Pa\n"
         << "  临界风压 qcr = 0.052·E·(t/r)^(7/3) = " << Fixed(critical, 1) << " N/m²\n"
         << "  喉部风压 w = β·C·μz·w0 = " << Fixed(throatPressure, 1) << " N/m²\n";
    if (noWind)
        text << "  基本风压为 0, 不需要验算\n";
    else
        text << "  安全系数 K = qcr / w = " << Fixed(safety, 2) << ", 要求 K ≥ " << Fixed(kBucklingSafety, 1) << '\n';
    text << "  结论: " << (passes ? "满足整体稳定要求" : "不满足整体稳定要求, 应加大喉部壁厚或提高混凝土等级") << '\n';
    text << "\n四、有限元计算(Tower.inp)\n"
         << "  静力工况: 1 自重 " << Info(LoadCase::SelfWeight).key << ", 2 风(沿一对斜支柱轴线) " << Info(LoadCase::Wind).key
         << ", 3 风(两对斜支柱正中) " << Info(LoadCase::WindMid).key << ", 4 冬季温度 " << Info(LoadCase::Winter).key
         << ", 5 日照 " << Info(LoadCase::Sunshine).key << "\n"
         << "  线性屈曲: 自重与风荷载(工况 2)同时按屈曲系数放大, 即 λ·(自重 + 风) 时失稳\n"
         << "  自振频率: 前 " << frequencyModes << " 阶" << (seismic ? "(地震作用所需, 含各阶振型的内力)" : "") << "\n\n"
         << assess::kWindMidDirection << " = " << midDegrees << '\n';

    if (Status committed = CommitFiles({&deck, &staticDeck, &buckleDeck, &frequencyDeck, &text}); !committed)
        return log.Error(committed.error()), false;
    log.Info(std::string("写出 ") + kDeckFile + " 与 " + kAssessFile + ": 整体稳定" + (passes ? "满足" : "不满足"));
    return true;
}

}  // namespace
}  // namespace corvex::stages

extern "C" __attribute__((visibility("default"))) void ASSESS() {
    using namespace corvex::stages;
    RunStage("Assess", false, corvex::kAssessOutputs, Assess);
}
