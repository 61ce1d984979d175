// From a design to a solved tower: the generation run writes the data files, the three stages
// write the deck, the solver runs it, and its reactions are checked against figures computed
// here from the data files alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "StageHarness.h"
#include "base/Angles.h"
#include "common/Formats.h"
#include "common/GeomDeck.h"
#include "common/StageRun.h"
#include "common/TowerMesh.h"
#include "platform/WorkingFolder.h"
#include "record/DesignRecord.h"
#include "run/Run.h"

namespace corvex::stagetest {
namespace {

constexpr double kUnitWeight = 2500 * 9.81;  // reinforced concrete, N/m³
constexpr double kFirstHarmonic = 0.2451;    // the drag term of the smooth shell's pressure series

// The load code's height variation factor for the terrain factor's category.
double HeightFactor(double beta, double z) {
    struct P { double k, a, floor, top; };
    const P p = beta < 1.75 ? P{1.284, 0.24, 5, 300} : beta < 2.1 ? P{1.0, 0.30, 10, 350} : P{0.544, 0.44, 15, 450};
    return p.k * std::pow(std::min(std::max(z, p.floor), p.top) / 10, p.a);
}

struct Figures {
    double weight = 0;  // N
    double onColumns = 0;  // N, the shell's weight and the upper halves of the columns
    double drag = 0;    // N, along the wind
    double windMoment = 0;  // N·m, of the wind on the shell about the y axis through the origin
};

// Weight from the station table (a frustum per segment), the columns (from the ring beam to
// their node points) and the ring foundation; the drag from the
// first harmonic of the pressure series over the meridian. Only that harmonic has a resultant: on
// the surface of revolution (r cos θ, r sin θ, z) the inward pressure w acts against the outward
// normal (cos θ dz, sin θ dz, -dr)/ds, so its moment about the y axis, ∫(z fx - x fz) dA, is
// -∫∫ w cos θ (z dz + r dr) r dθ, and ∫ w cos θ dθ = π α1 β C μz w0.
Figures Expected() {
    const auto st = stages::ReadStationTable();
    const auto cd = stages::ReadColumnData();
    const auto ld = stages::ReadLoadData();
    EXPECT_TRUE(st && cd && ld);
    Figures f;
    if (!st || !cd || !ld) return f;
    const auto& s = *st;
    // The ring beam, the first segment, as thick as the width the basis file gives for it.
    const auto basis = stages::ReadStageBasis();
    EXPECT_TRUE(basis);
    const double ringBeamWidth = basis ? basis->ringBeamWidth : 0;
    double shell = 0, drag = 0, moment = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const auto &a = s[i - 1], &b = s[i];
        const bool ringBeam = i == 1 && ringBeamWidth > 0;
        shell += kPi * (a.r * (ringBeam ? ringBeamWidth : a.t) + b.r * (ringBeam ? ringBeamWidth : b.t)) *
                 std::hypot(b.r - a.r, b.z - a.z);
        const int n = 50;
        for (int k = 0; k < n; ++k) {
            const double u = (k + 0.5) / n, z = a.z + u * (b.z - a.z), r = a.r + u * (b.r - a.r);
            const double mu = HeightFactor(ld->terrainFactor, z);
            drag += mu * r * (b.z - a.z) / n;
            moment -= mu * r * (z * (b.z - a.z) + r * (b.r - a.r)) / n;
        }
    }
    const auto& c = *cd;
    const double sector = 2 * kPi / c.columnPairs;
    const double topAngle = c.pairTopAngle * kPi / 360, nodeAngle = sector / 2 - c.nodeAngle * kPi / 360;
    const double dx = c.nodeRadius * std::cos(nodeAngle) - s[0].r * std::cos(topAngle);
    const double dy = c.nodeRadius * std::sin(nodeAngle) - s[0].r * std::sin(topAngle);
    const double toNode = std::sqrt(dx * dx + dy * dy + (s[0].z - c.nodeLevel) * (s[0].z - c.nodeLevel));
    const double column = toNode;
    const double columns = 2 * c.columnPairs * column * kPi * c.columnDiameter * c.columnDiameter / 4;
    f.weight = kUnitWeight * (shell + columns + 2 * kPi * c.footingBaseRadius * c.footingWidth * c.footingThickness);
    f.onColumns = kUnitWeight * (shell + columns / 2);
    const auto& l = *ld;
    f.drag = l.terrainFactor * l.interference * l.windPressure * kPi * kFirstHarmonic * drag;
    f.windMoment = l.terrainFactor * l.interference * l.windPressure * kPi * kFirstHarmonic * moment;
    return f;
}

struct Design {
    const char* name;  // the solved tower's folder under CORVEX_SOLVED_DIR
};

void PrintTo(const Design& d, std::ostream* os) { *os << d.name; }

class SolvedTower : public ::testing::TestWithParam<Design> {};

// The tower as corvex-generate --solve left it, solved once per test run (the fixture
// analysis.Solve<name>) and read in place: the stages wrote the deck there, and the solver ran it
// to the end (the tool ends with an error otherwise); what the solver printed is kept beside the
// folder.
TEST_P(SolvedTower, IsInEquilibriumAndSymmetric) {
    const Design& design = GetParam();
    const fs::path solved = fs::path(CORVEX_SOLVED_DIR) / design.name;
    // The static cases' results: of the whole deck, or of the static deck where the decks were
    // solved side by side.
    const std::string statics = fs::exists(solved / "Tower_Static.frd") ? "Tower_Static" : "Tower";
    const std::string frd = statics + ".frd", dat = statics + ".dat";
    ASSERT_TRUE(fs::exists(solved / frd)) << solved << " holds no solved tower";
    platform::WorkingFolderScope dir(solved);
    ASSERT_FALSE(dir.enterError()) << solved;

    ASSERT_TRUE(fs::exists("Tower.inp")) << ReadText("Stages.log");
    EXPECT_NE(ReadText("Assess.txt").find("结论: "), std::string::npos);

    const SolverRun run = ReadSolverRun(solved.string() + ".solver.log", dat);
    ASSERT_FALSE(run.output.empty()) << "the solver's output is not beside " << solved;
    EXPECT_EQ(run.output.find("*ERROR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("*WARNING"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(frd) && fs::file_size(frd) > 0);
    ASSERT_EQ(run.totals.size(), 5u) << ReadText(dat).substr(0, 2000);

    const Figures expected = Expected();
    const auto nodes = ReadNodes("Tower_Geom.inp");
    const auto& self = run.totals[0];
    const auto& wind = run.totals[1];
    const auto& windMid = run.totals[2];
    // Self-weight: the ground carries the weight, straight up.
    EXPECT_NEAR(self[2], expected.weight, 0.005 * expected.weight);
    EXPECT_NEAR(self[0], 0, 1e-6 * expected.weight);
    EXPECT_NEAR(self[1], 0, 1e-6 * expected.weight);
    // The columns carry the shell: the vertical parts of their axial forces at mid-length (the
    // section forces of the result file, the axial force third) add up to its weight within 1%
    // (the shear forces, left out here, carry a few tenths of a percent on the large towers).
    const auto sectionForces = ReadResultBlock(frd, "STRESS", 1);
    const auto columns = ReadElements("Tower_Geom.inp", "COLUMNS");
    std::map<int, int> elementFrom;  // first node -> element
    std::set<int> lowerEnds;
    for (const auto& [id, element] : columns) elementFrom[element.front()] = id, lowerEnds.insert(element.back());
    double carried = 0;
    int count = 0;
    for (const auto& [id, element] : columns) {
        if (lowerEnds.count(element.front())) continue;  // not a column's top element
        std::vector<int> chain{id};
        while (elementFrom.count(columns.at(chain.back()).back())) chain.push_back(elementFrom.at(columns.at(chain.back()).back()));
        ASSERT_EQ(chain.size() % 2, 0u) << "column from element " << id;
        const int middle = columns.at(chain[chain.size() / 2 - 1]).back();
        const auto& top = nodes.at(element.front());
        const auto& foot = nodes.at(columns.at(chain.back()).back());
        const double length = std::hypot(top[0] - foot[0], top[1] - foot[1], top[2] - foot[2]);
        ASSERT_TRUE(sectionForces.count(middle)) << "no section forces at column node " << middle;
        carried += -sectionForces.at(middle).at(2) * (top[2] - foot[2]) / length;
        ++count;
    }
    EXPECT_EQ(count, int(ReadNodeSet("Tower_Geom.inp", "COLUMNTOPS").size()));
    EXPECT_NEAR(carried, expected.onColumns, 0.01 * expected.onColumns);

    // Wind from +x: the ground holds the drag back along +x, nothing sideways. The wind midway
    // between two pairs drags as much along its own direction.
    const double mid = kPi / stages::ReadLoadData().value().columnPairs;
    const std::string assess = ReadText("Assess.txt");
    const std::size_t key = assess.find("wind_mid_direction_deg = ");
    ASSERT_NE(key, std::string::npos) << assess;
    EXPECT_NEAR(std::stod(assess.substr(key + 25)), Degrees(mid), 1e-6);
    EXPECT_NEAR(wind[0], expected.drag, 0.01 * expected.drag);
    EXPECT_NEAR(wind[1], 0, 1e-4 * expected.drag);
    EXPECT_NEAR(windMid[0] * std::cos(mid) + windMid[1] * std::sin(mid), expected.drag, 0.01 * expected.drag);
    EXPECT_NEAR(-windMid[0] * std::sin(mid) + windMid[1] * std::cos(mid), 0, 1e-4 * expected.drag);
    // ... and their moment about the horizontal axis across the wind balances the wind's, so the
    // joints between columns and foundation pass on the couples of their offsets too.
    const auto reactions = ReadResultBlock(frd, "FORC", 2);
    double groundMoment = 0;
    for (int id : ReadNodeSet("Tower_Geom.inp", "GROUND")) {
        ASSERT_TRUE(reactions.count(id)) << "no reaction at ground node " << id;
        const auto& p = nodes.at(id);
        const auto& rf = reactions.at(id);
        groundMoment += p[2] * rf[0] - p[0] * rf[2];
    }
    EXPECT_NEAR(groundMoment, -expected.windMoment, 0.005 * std::abs(expected.windMoment));
    // The temperatures are self-equilibrated.
    for (int step : {3, 4})
        for (double r : run.totals[step]) EXPECT_NEAR(r, 0, 1e-6 * expected.weight) << "step " << step + 1;

    // Every load case is symmetric about a vertical plane (the wind's, the sun's: the x-z plane,
    // the wind midway between the pairs: half a pair's angle from it), and so is the top ring's
    // motion.
    const auto steps = ReadDisplacements(dat, "SHELLTOP");
    ASSERT_EQ(steps.size(), 5u);
    const double planes[] = {0, 0, mid, 0, 0};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double c = std::cos(2 * planes[k]), s = std::sin(2 * planes[k]);
        auto mirrored = [&](const std::array<double, 3>& v) {
            return std::array<double, 3>{c * v[0] + s * v[1], s * v[0] - c * v[1], v[2]};
        };
        double largest = 0;
        for (const auto& [id, u] : steps[k]) largest = std::max({largest, std::abs(u[0]), std::abs(u[1]), std::abs(u[2])});
        EXPECT_GT(largest, 0);
        for (const auto& [id, u] : steps[k]) {
            const auto p = mirrored(nodes.at(id));
            int mirror = 0;
            for (const auto& [other, v] : steps[k]) {
                const auto& q = nodes.at(other);
                if (std::abs(q[0] - p[0]) < 1e-6 && std::abs(q[1] - p[1]) < 1e-6) mirror = other;
            }
            ASSERT_NE(mirror, 0) << "node " << id << " has no mirror on the top ring";
            const auto v = mirrored(steps[k].at(mirror));
            const double tol = 1e-6 * largest;
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(u[i], v[i], tol) << "step " << k + 1 << " node " << id;
        }
    }

    // The buckling step and the frequency step print their factors and frequencies.
    std::string printed;
    for (const char* file : {"Tower.dat", "Tower_Buckle.dat", "Tower_Freq.dat"})
        if (fs::exists(file)) printed += ReadText(file);
    EXPECT_NE(printed.find("B U C K L I N G   F A C T O R   O U T P U T"), std::string::npos);
    EXPECT_NE(printed.find("E I G E N V A L U E   O U T P U T"), std::string::npos);
}

#ifndef CORVEX_SANITIZED
INSTANTIATE_TEST_SUITE_P(Stages, SolvedTower,
                         ::testing::Values(Design{"Default"}, Design{"Area500"}, Design{"Area4000"},
                                           Design{"Area16000"}),
                         [](const auto& info) { return std::string(info.param.name); });
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SolvedTower);
#endif

// The result file's fixed columns: a positive value is preceded by a space, a negative one by
// its sign, and both read back.
TEST(SolverFiles, ResultBlockReadsBothSigns) {
    ScratchFolder dir("frd");
    WriteText("Tower.frd",
              "    1PSTEP                         1           1           1\n"
              " -4  STRESS      6    1\n"
              " -1         7-5.32998E+04 2.02862E+04 1.50000E-01\n"
              " -3\n");
    const auto block = ReadResultBlock("Tower.frd", "STRESS", 1);
    ASSERT_EQ(block.count(7), 1u);
    EXPECT_EQ(block.at(7), (std::vector<double>{-5.32998e4, 2.02862e4, 0.15}));
}

// Cuts the master deck after its static steps, where a test needs no buckling or frequencies.
void KeepStaticSteps() {
    const std::string deck = ReadText("Tower.inp");
    const std::size_t modal = deck.find("** CASE buckle");
    ASSERT_NE(modal, std::string::npos);
    WriteText("Tower.inp", deck.substr(0, deck.rfind("*END STEP\n", modal) + 10));
}

// Load data at the edges of what the stages accept still make a deck the solver runs to the end.
struct Variant {
    const char* name;
    const char* from;  // text of the hand-made Input3.Data replaced
    const char* to;
    const char* logged;  // a part of the log
    int quietStep;       // the step whose reactions vanish, or 0
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class HandMadeTower : public ::testing::TestWithParam<Variant> {};

TEST_P(HandMadeTower, SolvesWithLoadsAtTheirEdges) {
    const Variant& v = GetParam();
    ScratchFolder dir(std::string("variant-") + v.name);
    CopyHandMadeData(dir.path());
    std::string loads = ReadText("Input3.Data");
    loads.replace(loads.find(v.from), std::string(v.from).size(), v.to);
    WriteText("Input3.Data", loads);
    CallAllStages();
    EXPECT_NE(ReadText("Stages.log").find(v.logged), std::string::npos) << ReadText("Stages.log");
    ASSERT_NO_FATAL_FAILURE(KeepStaticSteps());
    const SolverRun run = RunSolver();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("*ERROR"), std::string::npos) << run.output;
    ASSERT_EQ(run.totals.size(), 5u);
    const double weight = run.totals[0][2];
    EXPECT_GT(weight, 0);
    if (v.quietStep) {
        for (double r : run.totals[v.quietStep - 1]) EXPECT_NEAR(r, 0, 1e-9 * weight);
    }
}

#ifndef CORVEX_SANITIZED
INSTANTIATE_TEST_SUITE_P(
    Stages, HandMadeTower,
    ::testing::Values(Variant{"FillTopAboveTheTower", "7.300", "99.000", "冬季温度工况没有受温度作用的壳体", 4},
                      Variant{"FillTopBelowTheRingBeam", "7.300", "1.000", "受温度作用的节点环 8 个", 0},
                      Variant{"NoWind", "550.000", "0.000", "地面粗糙度 B 类", 2},
                      Variant{"TerrainBetweenCategories", "1.900", "2.000", "按最接近的 B 类", 0}),
    [](const auto& info) { return std::string(info.param.name); });
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HandMadeTower);
#endif

// The stresses the solver prints at the integration points of a shell element, in global axes,
// by element and point (1..8: points 1-4 on the inner side of the mid-surface, 5-8 on the outer).
std::map<int, std::map<int, std::array<double, 6>>> ReadShellStresses(const fs::path& dat) {
    std::map<int, std::map<int, std::array<double, 6>>> out;
    std::istringstream text(ReadText(dat));
    std::string line;
    bool in = false;
    while (std::getline(text, line)) {
        if (line.find("stresses (elem") != std::string::npos) {
            in = true;
            continue;
        }
        std::istringstream fields(line);
        int element = 0, point = 0;
        std::array<double, 6> s{};
        if (!(fields >> element >> point)) {
            if (line.find_first_not_of(" \r") != std::string::npos) in = false;
            continue;
        }
        for (double& v : s) fields >> v;
        if (in && fields) out[element][point] = s;
    }
    return out;
}

// A cantilever strip of four eight-node shells, its axis, width and normal none of the global
// axes, under a force along its axis and one along its normal at the free end: from the two
// layers of integration points n = t(s+ + s-)/2 and m = sqrt(3) t^2 (s+ - s-)/12 recover the
// strip's axial force and bending moment per metre at each element's centre.
TEST(ShellLayers, PlateMomentFromTheTwoLayers) {
    ScratchFolder dir("plate");
    const double length = 1.0, width = 0.2, t = 0.1, axial = 2000, transverse = 1000;
    const double beta = Radians(40);
    const std::array<double, 3> a{0.6, 0.8, 0.0};
    const std::array<double, 3> w{-0.8 * std::cos(beta), 0.6 * std::cos(beta), std::sin(beta)};
    const std::array<double, 3> n{a[1] * w[2] - a[2] * w[1], a[2] * w[0] - a[0] * w[2], a[0] * w[1] - a[1] * w[0]};
    const int elements = 4;
    auto id = [](int i, int j) { return i * 3 + j + 1; };  // i along the axis (half elements), j across
    std::ostringstream deck;
    deck.precision(15);
    deck << "*NODE\n";
    for (int i = 0; i <= 2 * elements; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i % 2 == 1 && j == 1) continue;
            const double x = length * i / (2 * elements), y = width * j / 2;
            deck << id(i, j) << ", " << x * a[0] + y * w[0] << ", " << x * a[1] + y * w[1] << ", " << x * a[2] + y * w[2] << '\n';
        }
    deck << "*ELEMENT, TYPE=S8R, ELSET=PLATE\n";
    for (int e = 0; e < elements; ++e) {
        const int i = 2 * e;
        deck << e + 1 << ", " << id(i, 0) << ", " << id(i + 2, 0) << ", " << id(i + 2, 2) << ", " << id(i, 2) << ", "
             << id(i + 1, 0) << ", " << id(i + 2, 1) << ", " << id(i + 1, 2) << ", " << id(i, 1) << '\n';
    }
    deck << "*MATERIAL, NAME=M\n*ELASTIC\n1.E9, 0.\n*SHELL SECTION, ELSET=PLATE, MATERIAL=M\n" << t << '\n'
         << "*NSET, NSET=CLAMP\n" << id(0, 0) << ", " << id(0, 1) << ", " << id(0, 2) << '\n'
         << "*BOUNDARY\nCLAMP, 1, 6\n*STEP\n*STATIC\n*CLOAD\n";
    const double share[3] = {1.0 / 6, 2.0 / 3, 1.0 / 6};
    for (int j = 0; j < 3; ++j)
        for (int d = 0; d < 3; ++d)
            deck << id(2 * elements, j) << ", " << d + 1 << ", " << share[j] * (axial * a[d] + transverse * n[d]) << '\n';
    deck << "*EL PRINT, ELSET=PLATE, GLOBAL=YES\nS\n*END STEP\n";
    WriteText("Tower.inp", deck.str());
    const SolverRun run = RunSolver();
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto stresses = ReadShellStresses("Tower.dat");
    ASSERT_EQ(stresses.size(), std::size_t(elements));
    for (int e = 1; e <= elements; ++e) {
        ASSERT_EQ(stresses.at(e).size(), 8u) << "element " << e;
        auto alongAxis = [&](int first) {  // the layer's mean of a.S.a
            double sum = 0;
            for (int p = first; p < first + 4; ++p) {
                const auto& s = stresses.at(e).at(p);
                const double m[3][3] = {{s[0], s[3], s[4]}, {s[3], s[1], s[5]}, {s[4], s[5], s[2]}};
                for (int i = 0; i < 3; ++i)
                    for (int k = 0; k < 3; ++k) sum += a[i] * m[i][k] * a[k] / 4;
            }
            return sum;
        };
        const double inner = alongAxis(1), outer = alongAxis(5);
        const double force = t * (outer + inner) / 2;
        const double moment = std::sqrt(3.0) * t * t * (outer - inner) / 12;
        // The end force along the normal bends the strip toward its normal: the outer face (on
        // the normal's side) is compressed, so the moment is negative.
        const double centre = (e - 0.5) * length / elements;
        const double expected = -transverse * (length - centre) / width;
        EXPECT_NEAR(force, axial / width, 1e-3 * axial / width) << "element " << e;
        EXPECT_NEAR(moment, expected, 2e-3 * std::abs(expected)) << "element " << e;
    }
}

// Column end moments: each column's moments at its top and at its foot. The top node is also a
// shell node, whose section forces are not the column's alone; the solver's section moments at a
// column's nodes are the line through each element's two integration points, which misses the
// parabola of the column's own weight by h^2 M''/12 at every node (h the element's length). A
// column carries only its weight between its ends, so its moment is a parabola along it: from
// the nodes a quarter, a half and three quarters down, M'' and the top's moment follow, and each
// end's value is corrected by h^2 M''/12.
struct ColumnEnds {
    std::vector<double> top, foot;  // N·m, per column
};

[[maybe_unused]] ColumnEnds ReadColumnEnds(int step) {  // unused where the solver tests are left out
    const auto forces = ReadResultBlock("Tower.frd", "STRESS", step);
    const auto columns = ReadElements("Tower_Geom.inp", "COLUMNS");
    std::map<int, int> elementFrom;
    std::set<int> lowerEnds;
    for (const auto& [id, element] : columns) elementFrom[element.front()] = id, lowerEnds.insert(element.back());
    ColumnEnds ends;
    for (const auto& [id, element] : columns) {
        if (lowerEnds.count(element.front())) continue;
        std::vector<int> chain{id};
        while (elementFrom.count(columns.at(chain.back()).back()))
            chain.push_back(elementFrom.at(columns.at(chain.back()).back()));
        const std::size_t q = chain.size() / 4;
        EXPECT_EQ(chain.size() % 4, 0u);
        auto moments = [&](int node) {
            EXPECT_TRUE(forces.count(node)) << "no section forces at column node " << node;
            const auto& v = forces.at(node);
            return std::array<double, 2>{v.at(4), v.at(5)};
        };
        const auto m1 = moments(columns.at(chain[q - 1]).back());
        const auto m2 = moments(columns.at(chain[2 * q - 1]).back());
        const auto m3 = moments(columns.at(chain[3 * q - 1]).back());
        const auto f = moments(columns.at(chain.back()).back());
        std::array<double, 2> top{}, foot{};
        for (int i = 0; i < 2; ++i) {
            // h^2 M''/12 with M'' = (m1 - 2 m2 + m3) / (L/4)^2 and h = L / (4 q).
            const double offset = (m1[i] - 2 * m2[i] + m3[i]) / double(q * q) / 12;
            top[i] = 3 * m1[i] - 3 * m2[i] + m3[i] + offset;
            foot[i] = f[i] + offset;
        }
        ends.top.push_back(std::hypot(top[0], top[1]));
        ends.foot.push_back(std::hypot(foot[0], foot[1]));
    }
    return ends;
}

#ifndef CORVEX_SANITIZED
// The columns have elements enough: with twice as many, no column's end moment in any static
// case changes by 2% of the case's largest.
TEST(ColumnMesh, DoublingTheElementsKeepsTheEndMoments) {
    ScratchFolder dir("column-elements");
    RunOptions options;
    options.outputDir = dir.path();
    options.runStages = false;
    DesignRecord record;
    ASSERT_EQ(RunTower(record, options).status, RunStatus::Done);
    CallAllStages();
    ASSERT_TRUE(fs::exists("Tower.inp")) << ReadText("Stages.log");
    ASSERT_NO_FATAL_FAILURE(KeepStaticSteps());

    auto solve = [](std::vector<ColumnEnds>* cases) {
        const SolverRun run = RunSolver();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (int step = 1; step <= 5; ++step) cases->push_back(ReadColumnEnds(step));
    };
    std::vector<ColumnEnds> coarse, fine;
    solve(&coarse);
    const auto st = stages::ReadStationTable();
    const auto cd = stages::ReadColumnData();
    const auto basis = stages::ReadStageBasis();  // the ring beam's width
    ASSERT_TRUE(st && cd && basis);
    stages::OutputFile geom(corvex::kGeomPart);
    stages::WriteGeomPart(geom, stages::BuildTowerMesh(*st, *cd, 2 * stages::kColumnElements, basis->ringBeamWidth),
                          *st, *cd);
    const Status committed = stages::CommitFiles({&geom});
    ASSERT_TRUE(committed) << committed.error();
    solve(&fine);

    ASSERT_EQ(coarse.size(), 5u);
    ASSERT_EQ(fine.size(), 5u);
    for (std::size_t k = 0; k < coarse.size(); ++k) {
        ASSERT_EQ(coarse[k].top.size(), fine[k].top.size());
        double largest = 0, change = 0;
        for (double m : coarse[k].top) largest = std::max(largest, m);
        EXPECT_GT(largest, 0) << "step " << k + 1;
        for (std::size_t c = 0; c < coarse[k].top.size(); ++c) {
            EXPECT_NEAR(fine[k].top[c], coarse[k].top[c], 0.02 * largest) << "step " << k + 1 << " column " << c;
            EXPECT_NEAR(fine[k].foot[c], coarse[k].foot[c], 0.02 * largest) << "step " << k + 1 << " column " << c;
            change = std::max(change, std::abs(fine[k].top[c] - coarse[k].top[c]));
        }
        std::printf("step %zu: largest top moment %.1f N m, largest change with twice the elements %.1f N m\n", k + 1,
                    largest, change);
    }
}
#endif

}  // namespace
}  // namespace corvex::stagetest
