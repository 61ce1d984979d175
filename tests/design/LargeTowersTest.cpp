// The design and report of the solved 4000 and 16000 m² towers (solved once per test run, each
// by its fixture analysis.Solve<Tower>, into CORVEX_SOLVED_DIR): Design.csv whole, the checks'
// verdicts true to their figures, the report's summary and plots, and hand calculations of one
// section, the soil under the ring and the lowest buckling factor.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "ReportFixture.h"
#include "TestSupport.h"
#include "formats/ResultFiles.h"
#include "base/Angles.h"
#include "design/ColumnInclination.h"
#include "design/Combinations.h"
#include "design/DesignBasis.h"
#include "design/DesignFiles.h"
#include "generate/Generation.h"
#include "sizes/StandardSizes.h"

namespace corvex::design {
namespace {

namespace fs = std::filesystem;

struct Tower {
    const char* area;  // m², the standard size
    // The checks the tower fails, by the part of their name before "（": what the design says
    // about this tower, each explained where the table is filled in below.
    std::set<std::string> failing;
};

// 4000 m²: the whole model's lowest buckling factor is 2.97 < 5 (linear_buckling_safety): it
// is the Euler buckling of the most compressed flank column (see LowestBucklingFactor), not of
// the shell; the columns (0.45 m, 8.6 m, pinned at the foot) are slender, l/i = 77. The same
// columns fail their axial stability N <= 0.9 φ (fc A + fy' As') (φ = 0.696 at l0/d = 19.1):
// columns 16, 18, 67 and 69 carry up to 3801 kN under 1.3G+1.5W+0.9Tw, more than even the 13x32
// the circle holds give (3692 kN).
// 16000 m²: the soil pressure of the 8 m wide ring is 298 kPa under the self-weight alone, 334
// with the overburden (36 kPa), above the assumed allowable 200 kPa (and 1.2 times it at the
// edge with wind); the local buckling interaction (assumed coefficients, geometry factors 1)
// gives 3.69 < 5 in the flanks' upper shell; the crack width of the top ring's hoop bars stays
// 0.68 mm even with the heaviest bars of the list (32@100, 9788 mm²/m needed with the twisting
// moment), so the shell's bars fail there too.
// Both are seismic designs (intensity 7 by default, spray areas the code checks at any intensity):
// their 28 modes carry less than nine tenths of the mass (4000 m²: 0.72 in x, nothing
// vertically; 16000 m²: 0.89 in x, nothing vertically); the residual-mass correction adds the
// rest to the forces, but the check judges the modes' own share, and fails; the ring beam carries its seismic combinations (0.124 and 0.000 of
// its bars: the 16000 m² tower's ring beam stays in hoop compression under them, which its
// concrete carries); on the 4000 m² tower the columns' axial ratio under the seismic
// combinations exceeds the assumed 0.85, on the 16000 m² tower the soil's mean and edge
// pressures under them faE and 1.2 faE. The 16000 m² tower's columns stand 9.7° from the vertical in the plane of their
// pair (the standard sizes from 10000 m² up all stand below the seismic detailing's 11°). The
// 16000 m² tower is 190 m tall, above the 165 m the code's wind-vibration factor covers: without a
// special study's factors its wind line fails. The 4000 m² tower's 0.16 m wall cannot hold the bars
// its crack width asks for.
// Both: the 0.5 m high ring beam cannot carry the columns' shear and torsion, (V/(b h0) +
// T/(0.8 Wt))/(0.25 fc) = 3.22 and 11.5, so its stirrups and the torsion's longitudinal bars fail
// with it; with the moment of the radial friction at the footing's base the edge pressure with
// wind rises to 263 kPa (4000 m², against 240) and 449 kPa (16000 m²), without wind on the
// 16000 m² tower to 349 kPa. The 16000 m² ring foundation's hoop tension (42 MN with 42 MN·m about
// the vertical under 1.3G+1.5Wm+0.9Tw) wants more than six layers of 32 mm bars on its sides to
// keep the crack within 0.2 mm (0.203 mm with 180x32), so its bending and its largest crack width
// fail.
const Tower kTowers[] = {
    {"4000", {"壳体钢筋无法施工", "振型参与质量", "线性屈曲特征值", "斜支柱轴心受压稳定", "抗震构造：斜支柱轴压比", "下环梁剪扭截面限值", "下环梁箍筋",
              "下环梁受扭纵筋", "环基有风组合最大"}},
    {"16000", {"壳体配筋", "壳体及下环梁最大裂缝宽度", "壳体局部稳定", "环基平均地基压力", "环基无风组合最大节点地基压力",
               "环基无风组合边缘地基压力", "环基有风组合最大", "环基最大", "环基最大裂缝宽度", "环基受弯配筋", "下环梁剪扭截面限值", "下环梁箍筋",
               "下环梁受扭纵筋", "抗震构造：斜支柱在支柱对平面内的倾角", "风振系数适用范围", "振型参与质量"}},
};

void PrintTo(const Tower& t, std::ostream* os) { *os << t.area << " m²"; }

fs::path Folder(const Tower& t) { return fs::path(CORVEX_SOLVED_DIR) / (std::string("Area") + t.area); }

DesignRecord RecordOf(const Tower& t) {
    for (int row = 0; row < kStandardSizeCount; ++row)
        if (std::string(kSprayAreas[static_cast<std::size_t>(row)]) == t.area) return test::StandardSize(row);
    ADD_FAILURE() << "no standard size " << t.area;
    return {};
}

struct Line {
    std::string member, direction, face, combination, verdict, bars;
    int id = 0;
    double n = 0, m = 0, asRequired = 0, asMin = 0, asChosen = 0, utilisation = 0;
    std::optional<double> crack, crackLimit, phi;
};

// Design.csv through the core's reader: a "nan" or a short line is refused, not read as a value.
std::vector<Line> ReadDesign(const fs::path& dir, std::string& error) {
    CsvFile csv(dir / kDesignFile);
    const int member = csv.Column("member"), id = csv.Column("id"), direction = csv.Column("direction"),
              face = csv.Column("face"), combination = csv.Column("combination"), n = csv.Column("N"),
              m = csv.Column("M"), required = csv.Column("As_required"), minimum = csv.Column("As_min"),
              chosen = csv.Column("As_chosen"), crack = csv.Column("crack_width"), limit = csv.Column("crack_limit"),
              utilisation = csv.Column("utilisation"), verdict = csv.Column("verdict"), bars = csv.Column("bars"),
              phi = csv.Column("phi");
    std::vector<Line> lines;
    while (csv.Next()) {
        Line l;
        l.member = csv.Text(member);
        l.id = csv.Integer(id);
        l.direction = csv.Text(direction);
        l.face = csv.Text(face);
        l.combination = csv.Text(combination);
        l.n = csv.Number(n);
        l.m = csv.Number(m);
        l.asRequired = csv.Number(required);
        l.asMin = csv.Number(minimum);
        l.asChosen = csv.Number(chosen);
        if (!csv.Text(crack).empty()) l.crack = csv.Number(crack);
        if (!csv.Text(limit).empty()) l.crackLimit = csv.Number(limit);
        l.utilisation = csv.Number(utilisation);
        l.verdict = csv.Text(verdict);
        l.bars = csv.Text(bars);
        if (!csv.Text(phi).empty()) l.phi = csv.Number(phi);
        lines.push_back(l);
    }
    error = csv.Error();
    return lines;
}

struct Check {
    std::string name, unit, verdict;
    double value = 0, limit = 0, utilisation = 0;
};

std::vector<Check> ReadChecks(const fs::path& dir, std::string& error) {
    CsvFile csv(dir / kChecksFile);
    const int name = csv.Column("check"), value = csv.Column("value"), limit = csv.Column("limit"),
              unit = csv.Column("unit"), utilisation = csv.Column("utilisation"), verdict = csv.Column("verdict");
    // A check that could not be made has no value and no utilisation: NaN here.
    auto number = [&](int column) {
        const std::string text(csv.Text(column));
        return text.empty() ? std::numeric_limits<double>::quiet_NaN() : std::stod(text);
    };
    std::vector<Check> checks;
    while (csv.Next())
        checks.push_back({std::string(csv.Text(name)), std::string(csv.Text(unit)), std::string(csv.Text(verdict)),
                          number(value), number(limit), number(utilisation)});
    error = csv.Error();
    return checks;
}

class LargeTowers : public ::testing::TestWithParam<Tower> {
protected:
    void SetUp() override {
        dir_ = Folder(GetParam());
        if (!fs::exists(dir_ / kChecksFile))
            CORVEX_CANNOT_RUN_HERE("no solved tower in " + dir_.string() +
                                   " (the fixtures solved_Area4000 and solved_Area16000 make it)");
        Result<SolveResults> read = ReadSolveResults(dir_);
        ASSERT_TRUE(read) << read.error();
        results_ = std::move(*read);
    }
    fs::path dir_;
    SolveResults results_;
};

// Every shell element above the ring beam has its two directions at both faces, every section
// of the ring beam its two bendings, every column its
// longitudinal bars and shear, every foundation element its two bending lines and torsion; and
// each line's verdict is what its bars, requirement and crack width say.
TEST_P(LargeTowers, DesignCsvIsWholeAndTrueToItsBars) {
    std::string error;
    const std::vector<Line> lines = ReadDesign(dir_, error);
    ASSERT_TRUE(error.empty()) << error;

    std::map<std::string, int> expected, found;
    std::size_t shellElements = 0;
    for (const ShellElementRow& e : results_.shellElements) {
        if (e.row == 1) continue;
        ++shellElements;
        for (const char* d : {"meridional", "hoop"})
            for (const char* f : {"inner", "outer"})
                ++expected["shell " + std::to_string(e.element) + " " + d + " " + f];
    }
    std::map<int, std::string> ringSections;
    for (const RingBeamForceRow& r : results_.ringBeamForces) ringSections[r.section] = r.at;
    ASSERT_FALSE(ringSections.empty());
    for (const auto& [section, at] : ringSections)
        for (const char* d : {"vertical", "horizontal", "shear_torsion_section", "stirrups", "torsion_longitudinal"})
            ++expected["ringbeam " + std::to_string(section) + " " + d + " " + at];
    std::set<int> pairs;
    for (const ColumnRow& c : results_.columns) {
        ++expected["column " + std::to_string(c.column) + " longitudinal all"];
        ++expected["column " + std::to_string(c.column) + " stability all"];
        ++expected["column " + std::to_string(c.column) + " shear all"];
        ++expected["column " + std::to_string(c.column) + " bearing top"];
        ++expected["column " + std::to_string(c.column) + " bearing foot"];
        pairs.insert(c.pair);
    }
    std::set<int> foundation;
    for (const FoundationBeamForceRow& f : results_.foundationBeamForces) foundation.insert(f.element);
    for (int e : foundation) {
        expected["foundation " + std::to_string(e) + " bending all"] += 2;  // vertical, then horizontal
        ++expected["foundation " + std::to_string(e) + " torsion all"];
        ++expected["foundation " + std::to_string(e) + " transverse bottom"];
        ++expected["foundation " + std::to_string(e) + " oneway_shear bottom"];
    }
    for (int p : pairs) ++expected["foundation " + std::to_string(p) + " punching pedestal"];
    for (const Line& l : lines) ++found[l.member + " " + std::to_string(l.id) + " " + l.direction + " " + l.face];
    EXPECT_EQ(found.size(), expected.size());
    for (const auto& [key, count] : expected) EXPECT_EQ(found[key], count) << key;
    EXPECT_EQ(lines.size(), 4 * shellElements + 5 * ringSections.size() + 5 * results_.columns.size() +
                                5 * foundation.size() + pairs.size());

    for (const Line& l : lines) {
        const std::string key = l.member + " " + std::to_string(l.id) + " " + l.direction + " " + l.face;
        ASSERT_TRUE(l.verdict == "pass" || l.verdict == "fail") << key;
        // Printed to three decimals: a line just over its limit reads 1.000 and fails.
        if (std::abs(l.utilisation - 1) > 5e-4) {
            EXPECT_EQ(l.verdict == "pass", l.utilisation <= 1) << key;
        }
        EXPECT_GE(l.asRequired, 0) << key;
        EXPECT_FALSE(l.combination.empty()) << key;
        if (l.verdict == "pass") {
            EXPECT_GE(l.asChosen + 0.05, l.asRequired) << key;
            EXPECT_GE(l.asChosen + 0.05, l.asMin) << key;
            if (l.crack) {
                EXPECT_LE(*l.crack, *l.crackLimit + 1e-9) << key;
            }
        } else if (l.member == "shell") {
            // A band fails only where even the heaviest bars leave a crack too wide or too little steel.
            // (A crack just over its limit prints as the limit.)
            EXPECT_TRUE((l.crack && *l.crack >= *l.crackLimit) || l.asChosen < l.asRequired) << key;
        }
    }
}

// Each check's verdict follows from its value and limit, in the check's own sense (a safety
// factor at least its limit, a demand at most it), and the tower fails exactly the checks the
// table names.
TEST_P(LargeTowers, ChecksFollowFromTheirFigures) {
    std::string error;
    const std::vector<Check> checks = ReadChecks(dir_, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GE(checks.size(), 12u);
    std::set<std::string> failing;
    for (const Check& c : checks) {
        ASSERT_TRUE(c.verdict == "pass" || c.verdict == "fail") << c.name;
        if (std::isnan(c.value)) {  // not made: it says why, and fails
            EXPECT_NE(c.name.find("无法验算"), std::string::npos) << c.name;
            EXPECT_EQ(c.verdict, "fail") << c.name;
            failing.insert(c.name.substr(0, c.name.find("（")));
            continue;
        }
        // The figures have three decimals: the utilisation is value/limit or limit/value within
        // their rounding, and the verdict follows from value and limit where rounding cannot tell.
        const double printed = 0.0005;
        const bool atMost = c.limit != 0 && std::abs(c.utilisation - c.value / c.limit) <= printed + printed / c.limit;
        const bool atLeast = c.limit == 0 || (c.value != 0 && std::abs(c.utilisation - c.limit / c.value) <=
                                                                  printed + c.limit * printed / (c.value * c.value));
        // A check of "at least" whose value is nothing fails beyond every limit.
        const bool unbounded = c.value == 0 && c.limit > 0 && c.utilisation >= 9.999;
        EXPECT_TRUE(atMost || atLeast || unbounded) << c.name;
        if (std::abs(c.value - c.limit) > printed && atMost != atLeast) {
            EXPECT_EQ(c.verdict == "pass", atLeast ? c.value >= c.limit : c.value <= c.limit) << c.name;
        }
        EXPECT_EQ(c.verdict == "pass", c.utilisation <= 1) << c.name;
        if (c.verdict == "fail") failing.insert(c.name.substr(0, c.name.find("（")));
    }
    EXPECT_EQ(failing, GetParam().failing);
}

// The report: its sections and plots, every page renders, and the summary at the front says
// what Checks.csv and Design.csv say.
TEST_P(LargeTowers, ReportSummaryAgreesAndItsPlotsArePresent) {
    for (const char* tool : {"pdftotext", "pdftoppm"})
        if (!report::test::ToolAvailable(tool)) CORVEX_CANNOT_RUN_HERE(std::string(tool) + " is missing");
    const fs::path pdf = dir_ / "计算书.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const auto text = report::test::RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(text);
    for (const char* heading : {"2 验算汇总", "4 设计依据", "5 塔体尺寸图", "风压沿环向分布", "经向薄膜力",
                                "环向薄膜力", "经向弯矩", "环向弯矩", "经向钢筋沿高度", "环向钢筋沿高度",
                                "环基底面土压力", "立面"})
        EXPECT_NE(text->find(heading), std::string::npos) << heading;
    report::test::ExpectSummaryAgrees(*text, dir_);

    test::ScratchDir pages;
    ASSERT_TRUE(report::test::RunTool(
        "pdftoppm", {"-png", "-r", "12", QString::fromStdString(pdf.string()), QString::fromStdString((pages / "p").string())}));
    int count = 0;
    for (const auto& entry : fs::directory_iterator(pages.path())) count += entry.path().extension() == ".png";
    EXPECT_GE(count, 9);
}

std::map<std::string, double> Factors(const std::string& name) { return test::CombinationFactors(name); }

// The hoop bars at the outer face where the shell needs most of them in tension, by hand: the
// governing combination summed from ShellForces.csv, the face's forces n + |n_φθ| and
// m + |m_φθ| (the membrane shear and the twisting moment added), then the eccentric tension
// section of 1 m with the force outside the bars (large eccentricity). The hoop bars are the
// outer layer of each face: a = cover + d/2 at the outer face, a' = cover + d'/2 at the inner
// (d, d' the diameters chosen there). Were the compression block shallower than 2a', its
// moment about the compression bars gives As = N e'/(fy (h0 − a')), e' = e0 + h/2 − a'.
// (4000 m², before the twisting moment and the layers' depths: element 2907, h = 386 mm,
// 1.2G+0.84W+1.4Tw, N = 115.27 kN/m, M = 145.56 kN·m/m, a = a' = 35 mm: 1439.7 mm²/m.)
TEST_P(LargeTowers, HoopBarsInTensionByHand) {
    std::string error;
    const std::vector<Line> lines = ReadDesign(dir_, error);
    ASSERT_TRUE(error.empty()) << error;
    const Line* worst = nullptr;
    for (const Line& l : lines)
        if (l.member == "shell" && l.direction == "hoop" && l.face == "outer" && l.n > 0 && l.m > 0 &&
            (!worst || l.asRequired > worst->asRequired))
            worst = &l;
    ASSERT_TRUE(worst);
    const Line* inner = nullptr;
    for (const Line& l : lines)
        if (l.member == "shell" && l.id == worst->id && l.direction == "hoop" && l.face == "inner") inner = &l;
    ASSERT_TRUE(inner);

    double h = 0;
    for (const ShellElementRow& e : results_.shellElements)
        if (e.element == worst->id) h = e.thickness * 1000;
    ASSERT_GT(h, 0);
    double n = 0, nxy = 0, m = 0, mxy = 0;
    const std::map<std::string, double> factors = Factors(worst->combination);
    for (const ShellForceRow& s : results_.shellForces)
        if (s.element == worst->id && factors.count(s.loadCase)) {
            n += factors.at(s.loadCase) * s.nTheta;
            nxy += factors.at(s.loadCase) * s.nPhiTheta;
            m += factors.at(s.loadCase) * s.mTheta;
            mxy += factors.at(s.loadCase) * s.mPhiTheta;
        }
    n += std::abs(nxy);  // the membrane shear adds to the tension of the bars
    m += std::abs(mxy);  // the twisting moment to the outer face's moment
    EXPECT_NEAR(n, worst->n, 0.02);
    EXPECT_NEAR(m, worst->m, 0.02);

    const DesignRecord record = RecordOf(GetParam());
    const double fc = 14.3, fy = 360;  // C30 and HRB400, the standard sizes' grades
    auto diameter = [](const Line& l) { return std::stod(l.bars.substr(0, l.bars.find('@'))); };
    const double a = record.m_ShellCover + diameter(*worst) / 2, a2 = record.m_ShellCover + diameter(*inner) / 2;
    const double h0 = h - a;
    const double N = n * 1000, e0 = m / n * 1000;  // N, mm
    ASSERT_GT(e0, h / 2 - a) << "the force lies outside the bars";
    const double e = e0 - h / 2 + a;
    const double x = h0 - std::sqrt(h0 * h0 - 2 * N * e / (fc * 1000));
    ASSERT_LT(x, 2 * a2) << "the hand formula below is the one for a small compression block";
    const double as = N * (e0 + h / 2 - a2) / (fy * (h0 - a2));
    EXPECT_NEAR(worst->asRequired, as, 0.002 * as) << "element " << worst->id << " " << worst->combination;
}

// Every column's axial stability, by hand from ColumnForces.csv and the bars chosen: N the
// larger compression of the two ends under the line's combination, and the largest of all the
// combinations; φ from l0/d by the concrete code's table (4000 m²: 8.614/0.45 = 19.14 between
// the rows 19: 0.70 and 21: 0.65, φ = 0.6964), Nu = 0.9 φ (fc A + fy As) with C30 and HRB400
// (A less As above 3 %). Checks.csv's line names the worst column and how many fail.
TEST_P(LargeTowers, EveryColumnsAxialStabilityByHand) {
    std::string error;
    const std::vector<Line> lines = ReadDesign(dir_, error);
    ASSERT_TRUE(error.empty()) << error;
    // The concrete code's table of φ by l0/d (GB 50010-2010), between its rows by straight lines.
    const double table[][2] = {{7, 1.00},    {8.5, 0.98},  {10.5, 0.95}, {12, 0.92},   {14, 0.87},   {15.5, 0.81},
                               {17, 0.75},   {19, 0.70},   {21, 0.65},   {22.5, 0.60}, {24, 0.56},   {26, 0.52},
                               {28, 0.48},   {29.5, 0.44}, {31, 0.40},   {33, 0.36},   {34.5, 0.32}, {36.5, 0.29},
                               {38, 0.26},   {40, 0.23},   {41.5, 0.21}, {43, 0.19}};
    auto phiOf = [&](double r) {
        if (r <= 7) return 1.0;
        for (int i = 1; i < 22; ++i)
            if (r <= table[i][0])
                return table[i - 1][1] + (table[i][1] - table[i - 1][1]) * (r - table[i - 1][0]) / (table[i][0] - table[i - 1][0]);
        return 0.0;
    };
    if (std::string(GetParam().area) == "4000") {
        EXPECT_NEAR(phiOf(8.614 / 0.45), 0.6964, 0.0001);
    }

    const std::vector<Combination> all = UltimateCombinations(DefaultDesignBasis(), SolvedCases(results_.shellForces));
    int failed = 0;
    std::string worstName;
    double worstUse = 0;
    for (const ColumnRow& c : results_.columns) {
        SCOPED_TRACE("column " + std::to_string(c.column));
        const Line* line = nullptr;
        const Line* bars = nullptr;
        for (const Line& l : lines)
            if (l.member == "column" && l.id == c.column) {
                if (l.direction == "stability") line = &l;
                if (l.direction == "longitudinal") bars = &l;
            }
        ASSERT_TRUE(line && bars);
        // N of a combination: the larger compression of the two ends.
        auto compression = [&](const std::map<std::string, double>& f) {
            double top = 0, foot = 0;
            for (const ColumnForceRow& r : results_.columnForces)
                if (r.column == c.column && f.count(r.loadCase)) (r.end == "top" ? top : foot) += f.at(r.loadCase) * r.n;
            return std::max(-top, -foot);
        };
        const double n = compression(Factors(line->combination));
        EXPECT_NEAR(-line->n, n, 0.02);
        for (const Combination& k : all) {
            std::map<std::string, double> f;
            for (const LoadCaseInfo& info : kLoadCases)
                if (k.Factor(info.id) != 0) f[info.key] = k.Factor(info.id);
            EXPECT_LE(compression(f), n + 0.02) << k.name;
        }
        const double phi = phiOf(c.length / c.diameter);
        ASSERT_TRUE(line->phi);
        EXPECT_NEAR(*line->phi, phi, 0.0005);
        EXPECT_EQ(line->bars, bars->bars);
        const double area = kPi * c.diameter * c.diameter / 4 * 1e6, as = line->asChosen;
        const double nu = 0.9 * phi * (14.3 * (as > 0.03 * area ? area - as : area) + 360 * as) / 1000;
        EXPECT_NEAR(line->utilisation, n / nu, 0.001);
        EXPECT_EQ(line->verdict == "pass", line->utilisation <= 1);
        failed += line->verdict == "fail";
        if (line->utilisation > worstUse) worstUse = line->utilisation, worstName = "柱 " + std::to_string(c.column);
        // The least total ratio of HRB400, 0.55 %, or in a seismic design (these towers at the
        // default 7 度) the seismic detailing's 0.8 %.
        EXPECT_NEAR(bars->asMin, 0.008 * area, 0.05);
    }
    const std::vector<Check> checks = ReadChecks(dir_, error);
    bool seen = false;
    for (const Check& k : checks)
        if (k.name.rfind("斜支柱轴心受压稳定", 0) == 0 && k.name.find("地震组合") == std::string::npos) {
            seen = true;
            EXPECT_NE(k.name.find(worstName + "，"), std::string::npos) << k.name;
            EXPECT_NE(k.name.find(std::to_string(failed) + "/" + std::to_string(results_.columns.size()) + " 根超限"),
                      std::string::npos)
                << k.name;
            EXPECT_NEAR(k.utilisation, worstUse, 0.0005);
        }
    EXPECT_TRUE(seen);
}

// The soil checks by hand: each node's pressure of FoundationForces.csv under the characteristic
// combinations (every factor 1, the accompanying action 0.6), plus the overburden 18 kN/m³ over
// the 2 m from the ground to the footing's top, 36 kPa: the largest without wind against fa,
// the largest with wind at the edge against 1.2 fa, the edge's pressure raised by the moment of
// the radial friction at the base, t/2 below the springs: 6 (Fr/ℓ)(t/2)/B², ℓ B = Fz/p under G.
TEST_P(LargeTowers, SoilPressuresWithTheOverburdenByHand) {
    const DesignRecord record = RecordOf(GetParam());
    const double t = record.m_FootingThickness, b = record.m_FootingWidth;
    const std::vector<Combination> all = CharacteristicCombinations(DefaultDesignBasis(), SolvedCases(results_.shellForces));
    std::map<int, double> area;
    for (const FoundationForceRow& f : results_.foundationForces)
        if (f.loadCase == "selfweight") area[f.node] = std::abs(f.fz / f.p);
    double still = 0, windy = 0, friction = 0;
    for (const Combination& k : all) {
        std::map<int, double> p, radial;
        for (const FoundationForceRow& f : results_.foundationForces) {
            const LoadCaseInfo* info = FindLoadCase(f.loadCase);
            if (!info) continue;
            p[f.node] += k.Factor(info->id) * f.p;
            radial[f.node] += k.Factor(info->id) * (f.fx * std::cos(Radians(f.theta)) + f.fy * std::sin(Radians(f.theta)));
        }
        for (const auto& [node, value] : p) {
            const double edge = 6 * std::abs(radial[node]) / area.at(node) * (t / 2) / b;
            if (k.withWind && value + 36 + edge > windy) windy = value + 36 + edge, friction = edge;
            if (!k.withWind) still = std::max(still, value + 36);
        }
    }
    // The friction's share is no rounding: the edge stands well above the node's own pressure.
    EXPECT_GT(friction, 5);
    std::string error;
    const std::vector<Check> checks = ReadChecks(dir_, error);
    int seen = 0;
    for (const Check& k : checks) {
        if (k.name.rfind("环基无风组合最大节点地基压力", 0) == 0) {
            ++seen;
            EXPECT_NEAR(k.value, still, 0.002);
            EXPECT_EQ(k.limit, 200);
        }
        if (k.name.rfind("环基有风组合最大（边缘）地基压力", 0) == 0) {
            ++seen;
            EXPECT_NEAR(k.value, windy, 0.002);
            EXPECT_EQ(k.limit, 240);
        }
    }
    EXPECT_EQ(seen, 2);
}

// Under the self-weight the springs carry the whole weight, and the soil pressure under the ring
// averages that weight over the ring's area 2π R B (R the radius of the ring's centre line at
// its base, B its width): 16000 m², 1 174 345 kN over 2π·78.443·8 = 3942.9 m², 297.8 kPa.
TEST_P(LargeTowers, SoilPressureUnderTheSelfWeightByHand) {
    DesignRecord record = RecordOf(GetParam());
    const Result<GeneratedTexts> texts = GenerateTexts(record);
    ASSERT_TRUE(texts) << texts.error();
    const double area = 2 * kPi * texts->columns.footingBaseRadius * record.m_FootingWidth;

    double fz = 0, p = 0;
    int nodes = 0;
    for (const FoundationForceRow& f : results_.foundationForces)
        if (f.loadCase == "selfweight") {
            fz += f.fz;
            p += f.p;
            ++nodes;
        }
    ASSERT_GT(nodes, 0);
    const std::optional<double> reaction = results_.assess.Number("reaction_selfweight_z");
    ASSERT_TRUE(reaction);
    EXPECT_NEAR(fz, *reaction, 0.001 * *reaction);
    EXPECT_NEAR(p / nodes, fz / area, 0.02 * fz / area);
}

// The lowest buckling factor against the Euler load of the columns: λ·(G + W) buckles the most
// compressed column when λ N = π² Ec I / L², the column pinned at its foot and, as the ring beam
// hardly holds its top's rotation, nearly so at the top. 4000 m²: column 16 at 64°, in the
// flanks' suction, N = 1236.5 + 1456.0 = 2692.5 kN at its foot from self-weight and wind;
// d = 0.45 m, I = π d⁴/64 = 2.013e-3 m⁴, L = 8.614 m, Ec = 3.0e4 N/mm²: π² Ec I / L² = 8032 kN,
// λ = 2.983, the solver's 2.980 (with 0.55 m columns: 6.93, again a column). 16000 m²: the
// columns (1.55 m) would buckle only at λ = 23.8; the solver's 8.48 is a mode of the shell.
TEST_P(LargeTowers, LowestBucklingFactorAgainstTheColumns) {
    const std::optional<double> lambda = results_.assess.Number("buckling_factor_1");
    ASSERT_TRUE(lambda);
    const DesignRecord record = RecordOf(GetParam());
    std::map<int, double> compression;  // column -> the largest compression of G + W or G + Wm, kN
    for (const char* wind : {"wind", "wind_mid"})
        for (const ColumnRow& c : results_.columns) {
            double least = 0;
            for (const char* end : {"top", "foot"}) {
                double n = 0;
                for (const ColumnForceRow& f : results_.columnForces)
                    if (f.column == c.column && f.end == end && (f.loadCase == "selfweight" || f.loadCase == wind))
                        n += f.n;
                least = std::min(least, n);
            }
            compression[c.column] = std::max(compression[c.column], -least);
        }
    double euler = 1e300;
    for (const ColumnRow& c : results_.columns) {
        const double i = kPi * std::pow(c.diameter, 4) / 64;
        const double pe = kPi * kPi * record.m_ColumnConcreteE * i / (c.length * c.length) / 1000;  // kN
        if (compression[c.column] > 0) euler = std::min(euler, pe / compression[c.column]);
    }
    if (std::string(GetParam().area) == "4000") {
        EXPECT_NEAR(*lambda, euler, 0.01 * euler);  // a column's mode, and below the safety 5
    } else {
        EXPECT_GT(euler, 2 * *lambda);  // the shell buckles first
    }
}

// The weight the columns' design lays across their axis is the one the solver carries, and it
// bends them the way the design takes it. Under the self-weight the shear V3 changes along a
// column by q⊥ L, q⊥ = 24.525 A sin β from the form's geometry (about 1.5 kN/m at 4000 m², 16 at
// 16000 m²); M2 falls along the column from the foot as the mean shear says (dM2/dx = −V3 from
// foot to top), so −q⊥ is its curvature: between the ends the weight adds
// q⊥ L² ξ (1 − ξ) / 2 to the straight line through the end moments of M2.
TEST_P(LargeTowers, TheColumnsWeightAcrossTheirAxisIsTheSolvers) {
    std::vector<ColumnInfo> columns;
    for (const ColumnRow& c : results_.columns) columns.push_back({c.column, c.pair, c.length, c.diameter, c.thetaTop, c.thetaFoot});
    const Result<std::vector<ColumnEnds>> ends = ColumnEndsOf(columns, RecordOf(GetParam()));
    ASSERT_TRUE(ends) << ends.error();
    const double unitWeight = DefaultDesignBasis().Value("column_unit_weight");
    for (const ColumnEnds& e : *ends) {
        const ColumnRow& c = results_.columns[static_cast<std::size_t>(e.column - 1)];
        ASSERT_EQ(c.column, e.column);
        const double dx = e.foot[0] - e.top[0], dy = e.foot[1] - e.top[1], dz = e.foot[2] - e.top[2];
        const double across = unitWeight * kPi * c.diameter * c.diameter / 4 * std::hypot(dx, dy) /
                              std::sqrt(dx * dx + dy * dy + dz * dz);
        std::map<std::string, const ColumnForceRow*> g;
        for (const ColumnForceRow& f : results_.columnForces)
            if (f.column == c.column && f.loadCase == "selfweight") g[f.end] = &f;
        ASSERT_EQ(g.size(), 2u);
        const double vTop = g["top"]->v3, vFoot = g["foot"]->v3;
        EXPECT_NEAR((vTop - vFoot) / c.length, across, 0.02 * across) << c.column;
        const double dm = g["top"]->m2 - g["foot"]->m2;
        EXPECT_NEAR(dm, -c.length * (vTop + vFoot) / 2, 0.08 * std::abs(dm)) << c.column;
    }
}

// The columns' inclination the run warns of before the solve (from the record alone) is the one the
// design's check measures on the analysed columns, but for the data files' and Columns.csv's
// rounding of the angles to 0.001°: the pair is placed as the stages place it.
TEST_P(LargeTowers, TheDesignsColumnInclinationIsTheAnalysedColumns) {
    std::vector<ColumnInfo> columns;
    for (const ColumnRow& c : results_.columns) columns.push_back({c.column, c.pair, c.length, c.diameter, c.thetaTop, c.thetaFoot});
    const DesignRecord record = RecordOf(GetParam());
    const Result<std::vector<ColumnEnds>> ends = ColumnEndsOf(columns, record);
    ASSERT_TRUE(ends) << ends.error();
    const Result<LeastInclination> analysed = LeastInclinationInPairPlanes(*ends);
    ASSERT_TRUE(analysed) << analysed.error();
    const double R = RingBeamRadius(record);
    EXPECT_NEAR(ColumnInclination(record, ComputeColumnGeometry(record, R), R), analysed->degrees, 0.01);
}

INSTANTIATE_TEST_SUITE_P(SolvedLargeTowers, LargeTowers, ::testing::ValuesIn(kTowers),
                         [](const ::testing::TestParamInfo<Tower>& info) { return std::string("Area") + info.param.area; });

}  // namespace
}  // namespace corvex::design

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
