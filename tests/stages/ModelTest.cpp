// The tower mesh and the load formulas, checked against geometry and published values.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "base/Angles.h"
#include "common/Formats.h"
#include "common/Loads.h"
#include "common/TowerMesh.h"
#include "StageHarness.h"

namespace corvex::stages {
namespace {

// A small tower: a ring beam segment, then formwork lifts of about 1.24 m, with one short lift
// that must not be the middle of a quadratic row.
std::vector<Station> SmallTower() {
    return {{1, 3.000, 0.300, 13.390}, {2, 3.477, 0.300, 13.238}, {3, 4.717, 0.273, 12.857},
            {4, 5.960, 0.250, 12.480}, {5, 6.400, 0.240, 12.350}, {6, 7.640, 0.225, 11.990},
            {7, 8.880, 0.210, 11.640}, {8, 10.120, 0.200, 11.300}};
}

ColumnData SmallColumns() {
    ColumnData c;
    c.segments = 7;
    c.columnPairs = 24;
    c.pairTopAngle = 2.568;
    c.nodeAngle = 2.429;
    c.nodeRadius = 14.927;
    c.nodeLevel = -1.535;
    c.footingBaseRadius = 15.507;
    c.footingMidLevel = -2.6;
    c.columnDiameter = 0.25;
    c.shellE = c.columnE = 3e10;
    c.footingE = 2.8e10;
    c.footingWidth = 3;
    c.footingThickness = 1.2;
    c.shellPoisson = c.columnPoisson = 0.2;
    c.soilModulusV = 5e7;
    c.soilModulusH = 3.5e7;
    return c;
}

Vec3 Minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Norm(Vec3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

double Wrap(double a) { return std::remainder(a, 2 * kPi); }

struct GridCase {
    int pairs;
    double topAngle;
};

class ShellGridLayout : public ::testing::TestWithParam<GridCase> {};

// The grid is the same on both sides of the wind's plane (the x-z plane), puts the two top ends
// of every pair on corners, and resolves the wind series with at least 72 elements around.
TEST_P(ShellGridLayout, IsSymmetricAndCarriesTheColumnTops) {
    const auto [pairs, topAngle] = GetParam();
    const ShellGrid g = BuildShellGrid(SmallTower(), pairs, topAngle);
    const int n = int(g.corner.size());
    EXPECT_GE(n, 72);
    EXPECT_EQ(n, pairs * g.cornersPerSector);
    for (double a : g.corner) {
        bool mirrored = false;
        for (double b : g.corner) mirrored |= std::abs(Wrap(a + b)) < 1e-12;
        EXPECT_TRUE(mirrored) << a;
    }
    for (int k = 0; k < pairs; ++k) {
        const double centre = k * 2 * kPi / pairs;
        EXPECT_NEAR(Wrap(g.corner[k * g.cornersPerSector] - centre), -topAngle * kPi / 360, 1e-12);
        EXPECT_NEAR(Wrap(g.corner[k * g.cornersPerSector + 1] - centre), topAngle * kPi / 360, 1e-12);
    }
    for (int j = 0; j < n; ++j) {
        const double next = j + 1 < n ? g.corner[j + 1] : g.corner[0] + 2 * kPi;
        EXPECT_GT(next, g.corner[j]);
        EXPECT_NEAR(g.mid[j], (g.corner[j] + next) / 2, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ShellGridLayout,
                         ::testing::Values(GridCase{24, 2.568}, GridCase{40, 1.56}, GridCase{48, 2.539},
                                           GridCase{5, 20.0}, GridCase{3, 1.0}));

// Rows: the ring beam alone, then two lifts per row where they are alike; every station is a
// ring, the rows follow each other without gap, and every element's normal points outward.
TEST(ShellRows, FollowTheStationsWithOutwardNormals) {
    const std::vector<Station> st = SmallTower();
    const ShellGrid g = BuildShellGrid(st, 24, 2.568);
    std::vector<double> stationRings;
    for (const ShellRing& r : g.rings)
        if (r.isStation) stationRings.push_back(r.z);
    ASSERT_EQ(stationRings.size(), st.size());
    for (std::size_t i = 0; i < st.size(); ++i) EXPECT_EQ(stationRings[i], st[i].z);

    ASSERT_GE(g.rows.size(), 2u);
    EXPECT_TRUE(g.rows[0].ringBeam);
    EXPECT_FALSE(g.rings[g.rows[0].middle].isStation);
    for (std::size_t k = 1; k < g.rows.size(); ++k) {
        EXPECT_FALSE(g.rows[k].ringBeam);
        EXPECT_EQ(g.rows[k].bottom, g.rows[k - 1].top);
    }
    EXPECT_EQ(g.rings[g.rows.back().top].z, st.back().z);
    // Stations 2-3-4 pair up (1.29 m and 1.30 m); 4-5 (0.46 m) and 5-6 (1.25 m) do not.
    EXPECT_TRUE(g.rings[g.rows[1].middle].isStation);
    EXPECT_EQ(g.rings[g.rows[1].top].z, 5.960);
    EXPECT_FALSE(g.rings[g.rows[2].middle].isStation);
    EXPECT_EQ(g.rings[g.rows[2].top].z, 6.400);

    std::map<int, Vec3> nodes;
    for (std::size_t k = 0; k < g.rings.size(); ++k)
        for (int j = 0; j < int(g.corner.size()); ++j) {
            nodes[g.rings[k].firstCorner + j] = g.CornerPoint(int(k), j);
            if (g.rings[k].firstMid) nodes[g.rings[k].firstMid + j] = g.MidPoint(int(k), j);
        }
    EXPECT_EQ(int(nodes.size()), g.nodeCount);
    EXPECT_EQ(nodes.rbegin()->first, g.nodeCount);
    std::set<int> used;
    for (int k = 0; k < int(g.rows.size()); ++k)
        for (int j = 0; j < int(g.corner.size()); ++j) {
            const auto c = g.Connectivity(k, j);
            used.insert(c.begin(), c.end());
            const Vec3 normal = Cross(Minus(nodes[c[1]], nodes[c[0]]), Minus(nodes[c[3]], nodes[c[0]]));
            const Vec3 centre = nodes[c[4]];
            EXPECT_GT(normal.x * centre.x + normal.y * centre.y, 0) << "row " << k << " element " << j;
            // Mid-side nodes lie between their corners.
            EXPECT_LT(Norm(Minus(nodes[c[4]], nodes[c[0]])), Norm(Minus(nodes[c[1]], nodes[c[0]])));
        }
    EXPECT_EQ(int(used.size()), g.nodeCount);
}

// The ring beam's width makes the first row a uniform section as thick as the beam is wide; the
// ring it shares with the shell above, and every row above, keep the stations' thickness.
TEST(ShellRows, TheRingBeamRowIsAsThickAsTheBeamIsWide) {
    const std::vector<Station> st = SmallTower();
    const ShellGrid plain = BuildShellGrid(st, 24, 2.568);
    const ShellGrid beam = BuildShellGrid(st, 24, 2.568, 0.7);
    ASSERT_EQ(plain.rows.size(), beam.rows.size());
    EXPECT_EQ(plain.rows[0].thickness, 0);
    EXPECT_EQ(beam.rows[0].thickness, 0.7);
    EXPECT_EQ(beam.rings[beam.rows[0].bottom].t, 0.7);
    EXPECT_EQ(beam.rings[beam.rows[0].middle].t, 0.7);
    EXPECT_EQ(beam.rings[beam.rows[0].top].t, st[1].t);
    double volume = 0;
    for (const RowPoint& p : beam.GaussPoints(0)) {
        EXPECT_EQ(p.t, 0.7);
        volume += p.weight * 2 * kPi * p.r * p.t * std::hypot(p.dr, p.dz);
    }
    // The beam's volume: its section, width times the first segment's length, around the circle
    // of its centroid.
    const double h = std::hypot(st[1].r - st[0].r, st[1].z - st[0].z);
    EXPECT_NEAR(volume, 2 * kPi * (st[0].r + st[1].r) / 2 * 0.7 * h, 1e-9 * volume);
    for (std::size_t k = 1; k < beam.rows.size(); ++k) {
        EXPECT_EQ(beam.rows[k].thickness, 0);
        const auto a = plain.GaussPoints(int(k)), b = beam.GaussPoints(int(k));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i].t, b[i].t) << "row " << k;
    }
}

TEST(TowerModel, ColumnsStandOnTheRingBeamAndTieToTheFoundation) {
    const TowerMesh mesh = BuildTowerMesh(SmallTower(), SmallColumns());
    const ShellGrid& g = mesh.shell;
    const int pairs = 24;
    ASSERT_EQ(mesh.columnTopNodes.size(), 2u * pairs);
    ASSERT_EQ(mesh.ties.size(), 2u * pairs);
    auto at = [&](int id) { return mesh.nodes[id - 1].p; };
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i) ASSERT_EQ(mesh.nodes[i].id, int(i) + 1);
    // The tops are the ring beam's corners at the pairs' top ends.
    for (int k = 0; k < pairs; ++k)
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(mesh.columnTopNodes[2 * k + side], g.rings[0].firstCorner + k * g.cornersPerSector + side);
    // Each column's node point is pinned to the top of a pedestal at the same place, and the
    // pedestal is a straight beam from the foundation node below it, so the joint carries the
    // couple of the offset between the two.
    ASSERT_EQ(mesh.pedestals.size(), mesh.ties.size());
    std::set<int> foundationNodes;
    for (const BeamElement& b : mesh.foundation) foundationNodes.insert(b.nodes.begin(), b.nodes.end());
    for (std::size_t c = 0; c < mesh.ties.size(); ++c) {
        const Tie& t = mesh.ties[c];
        const BeamElement& p = mesh.pedestals[c];
        const Vec3 d = at(t.dependent), i = at(t.independent);
        EXPECT_EQ(t.dependent, mesh.columns[(c + 1) * kColumnElements - 1].nodes[2]);
        EXPECT_NE(t.dependent, t.independent);
        EXPECT_EQ(Norm(Minus(d, i)), 0.0);
        EXPECT_NEAR(d.z, -1.535, 1e-12);  // the node point
        EXPECT_NEAR(std::hypot(d.x, d.y), 14.927, 1e-9);
        EXPECT_EQ(p.nodes[2], t.independent);
        EXPECT_TRUE(foundationNodes.count(p.nodes[0])) << "pedestal " << p.id;
        const Vec3 f = at(p.nodes[0]);
        EXPECT_NEAR(f.z, -2.6, 1e-12);  // the foundation node below it
        EXPECT_NEAR(std::hypot(f.x, f.y), 15.507, 1e-9);
        EXPECT_LT(std::abs(std::atan2(d.y, d.x) - std::atan2(f.y, f.x)), 1e-9);
        const Vec3 axis = Minus(d, f);
        EXPECT_LT(Norm(Cross(Minus(at(p.nodes[1]), f), axis)) / Norm(axis), 1e-9);
        EXPECT_NEAR(Norm(p.direction1), 1, 1e-12);
        EXPECT_NEAR((p.direction1.x * axis.x + p.direction1.y * axis.y + p.direction1.z * axis.z) / Norm(axis), 0, 1e-12);
    }
    // Each column is a chain of equal elements, straight from its top to its node point, with
    // one section direction normal to it.
    ASSERT_EQ(mesh.columnElements, kColumnElements);
    ASSERT_EQ(mesh.columns.size(), 2u * pairs * kColumnElements);
    for (std::size_t c = 0; c < mesh.columns.size(); c += kColumnElements) {
        const Vec3 top = at(mesh.columns[c].nodes[0]), foot = at(mesh.columns[c + kColumnElements - 1].nodes[2]);
        const Vec3 axis = Minus(foot, top);
        for (std::size_t e = c; e < c + kColumnElements; ++e) {
            const BeamElement& b = mesh.columns[e];
            for (int node : b.nodes) EXPECT_LT(Norm(Cross(Minus(at(node), top), axis)) / Norm(axis), 1e-9);
            EXPECT_NEAR(Norm(Minus(at(b.nodes[2]), at(b.nodes[0]))), Norm(axis) / kColumnElements, 1e-9);
            EXPECT_NEAR(Norm(Minus(at(b.nodes[1]), at(b.nodes[0]))), Norm(axis) / kColumnElements / 2, 1e-9);
            const Vec3 d = b.direction1;
            EXPECT_NEAR(Norm(d), 1, 1e-12);
            EXPECT_NEAR((d.x * axis.x + d.y * axis.y + d.z * axis.z) / Norm(axis), 0, 1e-12);
            if (e + 1 < c + kColumnElements) {
                EXPECT_EQ(b.nodes[2], mesh.columns[e + 1].nodes[0]);
            }
        }
    }
}

// The lumped springs add up to the line stiffness times the ring's length, in each direction.
TEST(TowerModel, SoilSpringsAddUpToTheRing) {
    const ColumnData cd = SmallColumns();
    const TowerMesh mesh = BuildTowerMesh(SmallTower(), cd);
    auto total = [](const std::vector<SpringElement>& s) {
        double k = 0;
        for (const SpringElement& e : s) k += e.stiffness;
        return k;
    };
    const double ring = 2 * kPi * cd.footingBaseRadius;
    EXPECT_NEAR(total(mesh.springsZ), mesh.soilLineStiffnessV * ring, 1e-9 * total(mesh.springsZ));
    EXPECT_NEAR(total(mesh.springsX), mesh.soilLineStiffnessH * ring, 1e-9 * total(mesh.springsX));
    EXPECT_EQ(total(mesh.springsX), total(mesh.springsY));
    EXPECT_EQ(mesh.springsZ.size(), mesh.foundationNodes.size());
    EXPECT_EQ(mesh.groundNodes.size(), mesh.foundationNodes.size());
    // A softer soil or a wider footing gives softer or stiffer springs, never the same.
    EXPECT_LT(SoilLineStiffness(2.5e7, 3, 2.8e10, 0.432), SoilLineStiffness(5e7, 3, 2.8e10, 0.432));
    EXPECT_GT(SoilLineStiffness(5e7, 4, 2.8e10, 0.432), SoilLineStiffness(5e7, 3, 2.8e10, 0.432));
}

// In the deck, the springs of one direction whose stiffness reads the same share one section: one
// section per spring would multiply the deck's sets for nothing.
TEST(TowerModel, SpringsOfOneStiffnessShareOneSection) {
    stagetest::ScratchFolder dir("springs");
    stagetest::CopyHandMadeData(dir.path());
    std::string error;
    ASSERT_TRUE(stagetest::CallStage("Geom.dll", "GEOM", &error)) << error;
    std::istringstream deck(stagetest::ReadText("Tower_Geom.inp"));
    std::set<std::string> sections;
    std::string line, dofs, stiffness;
    while (std::getline(deck, line)) {
        if (line.rfind("*SPRING,", 0) != 0) continue;
        ASSERT_TRUE(std::getline(deck, dofs) && std::getline(deck, stiffness)) << line;
        EXPECT_TRUE(sections.insert(dofs + " " + stiffness).second) << line << ": " << dofs << " / " << stiffness;
    }
    EXPECT_GE(sections.size(), 3u);
}

// The winter case loads the shell from the fill top up, the sunshine case all of it, but neither
// the column tops on the ring beam's lowest ring, even when the fill top lies at or below the ring
// beam.
TEST(TowerModel, WinterLeavesTheColumnTopsAtTheStressFreeTemperature) {
    for (const char* fillTop : {"7.300", "3.000", "1.000"}) {
        SCOPED_TRACE(fillTop);
        stagetest::ScratchFolder dir("winter");
        stagetest::CopyHandMadeData(dir.path());
        std::string loads = stagetest::ReadText("Input3.Data");
        loads.replace(loads.find("7.300"), 5, fillTop);
        stagetest::WriteText("Input3.Data", loads);
        std::string error;
        ASSERT_TRUE(stagetest::CallStage("Geom.dll", "GEOM", &error)) << error;
        ASSERT_TRUE(stagetest::CallStage("Force.dll", "FORCE", &error)) << error;
        auto block = [](const std::string& file, const std::string& head) {
            std::istringstream text(stagetest::ReadText(file));
            std::set<int> ids;
            std::string line;
            bool in = false;
            while (std::getline(text, line)) {
                if (line.rfind("*", 0) == 0) {
                    in = line == head;
                    continue;
                }
                for (std::size_t at = 0; in && at < line.size();) {
                    ids.insert(std::stoi(line.substr(at)));
                    at = line.find(',', at);
                    at = at == std::string::npos || head == "*TEMPERATURE" ? line.size() : at + 1;
                }
            }
            return ids;
        };
        const std::set<int> tops = block("Tower_Geom.inp", "*NSET, NSET=COLUMNTOPS");
        ASSERT_EQ(tops.size(), 48u);
        for (const char* part : {"Tower_Winter.inp", "Tower_Sunshine.inp"}) {
            const std::set<int> heated = block(part, "*TEMPERATURE");
            EXPECT_FALSE(heated.empty()) << part;
            for (int id : tops) EXPECT_EQ(heated.count(id), 0u) << part << ": column top " << id;
        }
    }
}

// The height variation factor against the load code's table (two decimals) for the three
// ground roughness categories the terrain factor stands for.
TEST(WindLoad, HeightFactorFollowsTheLoadCodeTable) {
    struct Row { double z, a, b, c; };
    const Row table[] = {{5, 1.09, 1.00, 0.65},   {10, 1.28, 1.00, 0.65},  {15, 1.42, 1.13, 0.65},
                         {20, 1.52, 1.23, 0.74},  {30, 1.67, 1.39, 0.88},  {40, 1.79, 1.52, 1.00},
                         {50, 1.89, 1.62, 1.10},  {60, 1.97, 1.71, 1.20},  {80, 2.12, 1.87, 1.36},
                         {100, 2.23, 2.00, 1.50}, {150, 2.46, 2.25, 1.79}, {200, 2.64, 2.46, 2.03}};
    for (const Row& r : table) {
        EXPECT_NEAR(HeightFactor(Terrain::A, r.z), r.a, 0.0051) << r.z;
        EXPECT_NEAR(HeightFactor(Terrain::B, r.z), r.b, 0.0051) << r.z;
        EXPECT_NEAR(HeightFactor(Terrain::C, r.z), r.c, 0.0051) << r.z;
    }
    EXPECT_EQ(HeightFactor(Terrain::B, -3), 1.0);  // below the ground, as at the ground
    EXPECT_EQ(TerrainOf(1.6), Terrain::A);
    EXPECT_EQ(TerrainOf(1.9), Terrain::B);
    EXPECT_EQ(TerrainOf(2.3), Terrain::C);
    bool exact = true;
    EXPECT_EQ(TerrainOf(2.0, &exact), Terrain::B);
    EXPECT_FALSE(exact);
}

TEST(WindLoad, ElementMeanOfThePressureSeries) {
    const double a = 0.3, b = 0.45;
    double sum = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) sum += PressureCoefficient(a + (i + 0.5) * (b - a) / n);
    EXPECT_NEAR(MeanPressureCoefficient(a, b), sum / n, 1e-9);
    EXPECT_NEAR(PressureCoefficient(0), 1.0, 0.005);  // the stagnation line
}

// On a cylinder below 10 m (terrain B, muz = 1) the drag is beta*C*w0*pi*a1*R*H: only the first
// harmonic of the series drags, the internal suction does not, and nothing acts sideways or up.
TEST(WindLoad, ResultantOnACylinderIsTheFirstHarmonic) {
    std::vector<Station> cylinder;
    for (int i = 0; i < 9; ++i) cylinder.push_back({i + 1, 1.0 + i, 0.2, 6.0});
    const ShellGrid g = BuildShellGrid(cylinder, 12, 6.0);
    const WindInput w{1.9, 1.05, 550, Terrain::B};
    const Resultant r = WindResultant(g, w);
    const double drag = 1.9 * 1.05 * 550 * kPi * kPressureSeries[1] * 6.0 * 8.0;
    EXPECT_NEAR(-r.fx, drag, 0.002 * drag);
    EXPECT_NEAR(r.fy, 0, 1e-9 * drag);
    EXPECT_NEAR(r.fz, 0, 1e-9 * drag);
    EXPECT_NEAR(-r.my, drag * 5.0, 0.002 * drag * 5.0);  // acting at mid height
}

// The deck puts the wind on the shell's nodes: the forces and their moments must be those of the
// pressure on the mid-surface, here of a meridian that narrows and a wall that thickens from
// 0.2 m to 1.2 m, where a pressure on the inner face would tilt by the wall's taper.
TEST(WindLoad, NodalForcesCarryTheMidSurfaceResultant) {
    std::vector<Station> tapered;
    for (int i = 0; i < 11; ++i) tapered.push_back({i + 1, 4.0 * i, 0.2 + 0.1 * i, 30.0 - 0.04 * (i - 6) * (i - 6)});
    const ShellGrid g = BuildShellGrid(tapered, 18, 3.0);
    for (const double direction : {0.0, WindMidDirection(18)}) {
        WindInput w{1.9, 1.05, 550, Terrain::B};
        w.direction = direction;
        const Resultant r = WindResultant(g, w);
        Resultant sum;
        for (const auto& [node, f] : WindNodalForces(g, w)) {
            ASSERT_GE(node, 1);
            ASSERT_LE(node, g.nodeCount);
            sum.fx += f.x, sum.fy += f.y, sum.fz += f.z;
        }
        // The moments from the nodes' positions.
        const std::vector<Vec3> at = g.NodePositions();
        for (const auto& [node, f] : WindNodalForces(g, w)) {
            const Vec3& x = at[std::size_t(node)];
            sum.mx += x.y * f.z - x.z * f.y;
            sum.my += x.z * f.x - x.x * f.z;
        }
        const double scale = std::abs(r.Drag(direction));
        EXPECT_NEAR(sum.fx, r.fx, 1e-5 * scale) << direction;
        EXPECT_NEAR(sum.fy, r.fy, 1e-5 * scale) << direction;
        EXPECT_NEAR(sum.fz, r.fz, 1e-5 * scale) << direction;
        EXPECT_NEAR(sum.mx, r.mx, 1e-5 * scale * 40) << direction;
        EXPECT_NEAR(sum.my, r.my, 1e-5 * scale * 40) << direction;
    }
}

// The wall's difference in winter: the steady flux through the inner film, the concrete and
// the outer film in series. A hand calculation for 0.2 m of concrete: the resistances 1/8.7,
// 0.2/1.74 and 1/23 m²K/W, the concrete's share 0.114943/0.273363 of the 30 K between the airs.
TEST(Temperature, WinterDifferenceFollowsTheHeatFlow) {
    const StageBasis b;
    EXPECT_NEAR(WinterWallDifference(15, -15, b, 0.2), 30 * 0.1149425 / 0.2733633, 1e-5);
    // A thicker wall takes a larger share of the fall, never all of it; no difference between
    // equal airs; the outer face the warmer when the outside is.
    EXPECT_GT(WinterWallDifference(15, -15, b, 0.4), WinterWallDifference(15, -15, b, 0.2));
    EXPECT_LT(WinterWallDifference(15, -15, b, 10), 30);
    EXPECT_EQ(WinterWallDifference(5, 5, b, 0.2), 0);
    EXPECT_LT(WinterWallDifference(5, 10, b, 0.2), 0);
}

// Sunshine warms the outer face on the half facing the sun only, most on the sun's meridian.
TEST(Temperature, SunshineOnTheHalfFacingTheSun) {
    const double sun = Radians(60);
    struct Row { double thetaDeg, expected; };
    const Row rows[] = {{60, 10}, {0, 5}, {120, 5}, {-30, 0}, {150, 0}, {240, 0}, {-120, 0}};
    for (const Row& r : rows)
        EXPECT_NEAR(SunshineWallDifference(10, Radians(r.thetaDeg), sun), r.expected, 1e-9) << r.thetaDeg;
}

// The wind midway between two pairs turns the load by half a pair's angle: the grid must be as
// symmetric about that plane as about the x-z plane, and the turned load must keep its drag.
TEST(WindLoad, MidwayWindTurnsTheLoadOverASymmetricGrid) {
    for (const GridCase c : {GridCase{24, 2.568}, GridCase{36, 2.0}, GridCase{5, 10.0}}) {
        SCOPED_TRACE(c.pairs);
        const ShellGrid g = BuildShellGrid(SmallTower(), c.pairs, c.topAngle);
        const double mid = WindMidDirection(c.pairs);
        EXPECT_NEAR(mid, kPi / c.pairs, 1e-15);
        for (double a : g.corner) {
            bool mirrored = false;
            for (double b : g.corner) mirrored |= std::abs(Wrap(a + b - 2 * mid)) < 1e-12;
            EXPECT_TRUE(mirrored) << a;
        }
        WindInput w{1.9, 1.05, 550, Terrain::B};
        const Resultant along = WindResultant(g, w);
        w.direction = mid;
        const Resultant turned = WindResultant(g, w);
        EXPECT_NEAR(turned.Drag(mid), along.Drag(0), 1e-3 * along.Drag(0));
        EXPECT_NEAR(turned.Sideways(mid), 0, 1e-9 * along.Drag(0));
        EXPECT_NEAR(turned.Overturning(mid), along.Overturning(0), 1e-3 * along.Overturning(0));
    }
}

}  // namespace
}  // namespace corvex::stages
