// Solved towers, from corvex-generate --solve to its CSV files, checked against statics and the
// theory of shells rather than against themselves: the rings' meridional forces carry the weight
// and the wind's overturning moment above them, the columns carry what the shell hands them,
// the self-weight's membrane forces follow the closed form of a shell of revolution, the winter
// gradient gives the moment of a fully restrained wall, and the sunshine case mirrors about the
// sun's meridian. Each tower is solved once per test run, by its fixture (analysis.Solve<Tower>),
// into CORVEX_SOLVED_DIR; every suite that checks it reads that folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "analysis/DeckModel.h"
#include "analysis/ModalMass.h"
#include "formats/ResultFiles.h"
#include "analysis/Results.h"
#include "design/DesignBasis.h"
#include "design/Seismic.h"
#include "run/Run.h"
#include "TestSupport.h"
#include "formats/AssessKeys.h"
#include "formats/DataFileReader.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = std::numbers::pi;
constexpr double kUnitWeight = 2500 * 9.81 / 1000;  // kN/m³, the deck's density and gravity
constexpr double kFirstHarmonic = 0.2451;           // the drag term of the smooth shell's series
const std::vector<std::string> kCases = {"selfweight", "wind", "wind_mid", "winter", "sunshine"};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The load code's height variation factor for the terrain factor's category (GB 50009-2012).
double HeightFactor(double beta, double z) {
    struct P { double k, a, floor, top; };
    const P p = beta < 1.75 ? P{1.284, 0.24, 5, 300} : beta < 2.1 ? P{1.0, 0.30, 10, 350} : P{0.544, 0.44, 15, 450};
    return p.k * std::pow(std::min(std::max(z, p.floor), p.top) / 10, p.a);
}

struct Element {
    int row = 0;
    double z = 0, theta = 0, r = 0, t = 0, slope = 0, lengthPhi = 0, lengthTheta = 0;
};

struct Forces {
    double nPhi, nTheta, nPhiTheta, mPhi, mTheta, mPhiTheta, qPhi, qTheta;
};

struct Design {
    const char* name;  // the fixture's folder under CORVEX_SOLVED_DIR
    const char* size;  // nullptr: the record's defaults
};

void PrintTo(const Design& d, std::ostream* os) { *os << d.name; }

class SolvedTower : public ::testing::TestWithParam<Design> {};

// The first element of each column, the one whose first node is on the ring beam, in the order
// of the columns' numbers.
std::vector<int> ColumnTopElements(const DeckModel& deck) {
    std::set<int> ringNodes;
    for (int id : deck.elementSet("RINGBEAM"))
        for (int node : deck.element(id)->nodes) ringNodes.insert(node);
    std::vector<int> tops;
    for (int id : deck.elementSet("COLUMNS"))
        if (ringNodes.count(deck.element(id)->nodes[0])) tops.push_back(id);
    std::sort(tops.begin(), tops.end());
    return tops;
}

// The force (kN, global axes) a column hands the ring beam at its top: N along the top
// element's axis, the shears along its section's axes.
Point ColumnTopForce(const DeckModel& deck, const DeckElement& first, const ColumnForceRow& row) {
    const Point& a = deck.node(first.nodes[0]);
    const Point& b = deck.node(first.nodes[2]);
    const double length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    const Point axis{(b[0] - a[0]) / length, (b[1] - a[1]) / length, (b[2] - a[2]) / length};
    const Point e1 = deck.beamSections.at(first.id).direction;
    const Point e2{axis[1] * e1[2] - axis[2] * e1[1], axis[2] * e1[0] - axis[0] * e1[2], axis[0] * e1[1] - axis[1] * e1[0]};
    Point f{};
    for (std::size_t k = 0; k < 3; ++k) f[k] = row.n * axis[k] + row.v2 * e1[k] + row.v3 * e2[k];
    return f;
}

TEST_P(SolvedTower, BalancesAndFollowsShellTheory) {
    const Design& design = GetParam();
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / design.name;
    ASSERT_TRUE(fs::exists(dir / "ShellForces.csv")) << dir << " holds no solved tower";

    // Every file complete (the reader refuses a short line or a number that is not finite):
    // every case, every element, member and node.
    const Result<SolveResults> read = ReadSolveResults(dir);
    ASSERT_TRUE(read) << read.error();
    const SolveResults& results = *read;
    const Result<DeckModel> model = ReadDeckModel(dir / "Tower_Geom.inp");
    ASSERT_TRUE(model) << model.error();
    const DeckModel& deck = *model;
    // The static cases, and the earthquake's of a seismic design (the default basis's 7 度: the
    // horizontal action only).
    std::vector<std::string> allCases = kCases;
    if (results.assess.values.count("seismic_intensity")) allCases.push_back("earthquake");
    if (results.assess.values.count("seismic_base_force_z")) allCases.push_back("earthquake_v");
    const std::size_t cases = allCases.size();
    EXPECT_EQ(results.shellElements.size(), deck.elementSet("RINGBEAM").size() + deck.elementSet("SHELL").size());
    EXPECT_EQ(results.shellForces.size(), cases * results.shellElements.size());
    EXPECT_EQ(results.columnForces.size(), cases * 2 * results.columns.size());
    EXPECT_EQ(results.foundationForces.size(), cases * deck.nodeSet("FOUNDATIONNODES").size());
    EXPECT_EQ(results.foundationBeamForces.size(), cases * deck.elementSet("FOUNDATION").size());
    std::map<std::string, std::size_t> perCase;
    for (const auto& row : results.shellForces) ++perCase[row.loadCase];
    for (const auto& row : results.columnForces) ++perCase[row.loadCase];
    for (const auto& row : results.foundationForces) ++perCase[row.loadCase];
    for (const auto& row : results.foundationBeamForces) ++perCase[row.loadCase];
    for (const std::string& c : allCases)
        EXPECT_EQ(perCase[c], results.shellElements.size() + 2 * results.columns.size() +
                                  deck.nodeSet("FOUNDATIONNODES").size() + deck.elementSet("FOUNDATION").size())
            << c;
    EXPECT_TRUE(results.assess.Number("buckling_factor_1"));
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(results.assess.Number("frequency_" + std::to_string(i))) << i;

    std::map<int, Element> element;
    for (const ShellElementRow& e : results.shellElements)
        element[e.element] = {e.row, e.z, e.theta, e.r, e.thickness, e.slopeDeg, e.lengthPhi, e.lengthTheta};
    std::map<std::string, std::map<int, Forces>> forces;
    for (const ShellForceRow& f : results.shellForces) {
        ASSERT_TRUE(f.qPhi && f.qTheta) << "ShellForces.csv holds no transverse shears";
        forces[f.loadCase][f.element] = {f.nPhi, f.nTheta, f.nPhiTheta, f.mPhi, f.mTheta, f.mPhiTheta, *f.qPhi, *f.qTheta};
    }
    int rows = 0;
    for (const auto& [id, e] : element) rows = std::max(rows, e.row);

    // The meridian as written: the stations of Input1.Data, and the loads of Input3.Data.
    const auto stations = formats::ParseStationTable(ReadFile(dir / "Input1.Data"));
    const auto loads = formats::ParseLoadData(ReadFile(dir / "Input3.Data"));
    ASSERT_TRUE(stations && loads);
    const auto& st = *stations;
    const double top = st.back().z;
    // The ring beam, the first segment, is as thick as the form's width given in Basis.Data.
    const StageBasisRead basisFile = ParseStageBasis(ReadFile(dir / "Basis.Data"));
    ASSERT_EQ(basisFile.errorLine, 0) << basisFile.message;
    const double ringBeamWidth = basisFile.basis.ringBeamWidth;
    // ∫ f(z, r, t, dz, dr) along the meridian above z0, stations joined by straight segments.
    auto above = [&](double z0, const auto& f) {
        double sum = 0;
        for (std::size_t i = 1; i < st.size(); ++i) {
            const auto &a = st[i - 1], &b = st[i];
            if (b.z <= z0) continue;
            const double u0 = a.z >= z0 ? 0 : (z0 - a.z) / (b.z - a.z);
            const bool ringBeam = i == 1 && ringBeamWidth > 0;
            const int n = 40;
            for (int k = 0; k < n; ++k) {
                const double u = u0 + (1 - u0) * (k + 0.5) / n, du = (1 - u0) / n;
                const double t = ringBeam ? ringBeamWidth : a.t + u * (b.t - a.t);
                sum += f(a.z + u * (b.z - a.z), a.r + u * (b.r - a.r), t, du * (b.z - a.z), du * (b.r - a.r));
            }
        }
        return sum;
    };
    auto weightAbove = [&](double z0) {
        return above(z0, [](double, double r, double t, double dz, double dr) { return kUnitWeight * 2 * kPi * r * t * std::hypot(dz, dr); });
    };
    const double shellWeight = weightAbove(st.front().z);
    const auto& l = *loads;
    const double windFactor = l.terrainFactor * l.interference * l.windPressure / 1000 * kPi * kFirstHarmonic;
    auto windMomentAbove = [&](double z0) {
        return windFactor * above(z0, [&](double z, double r, double, double dz, double dr) {
            return HeightFactor(l.terrainFactor, z) * r * ((z - z0) * dz + r * dr);
        });
    };
    const std::optional<double> windMid = results.assess.Number("wind_mid_direction_deg");
    ASSERT_TRUE(windMid);
    const double windMidDirection = *windMid * kPi / 180;

    // Ring sums of a row: the vertical force and its moment about the horizontal axis across
    // the direction phi, both through the ring's centre (kN, kN·m). On the section across the
    // meridian, whose tangent leans out by the slope β and whose outward normal leans down by
    // it, the vertical force is n_φ·cos β − q_φ·sin β per metre.
    auto ring = [&](const std::string& c, int row, double phi) {
        double vertical = 0, moment = 0;
        for (const auto& [id, e] : element) {
            if (e.row != row) continue;
            const double beta = e.slope * kPi / 180;
            const Forces& f = forces[c].at(id);
            const double v = (f.nPhi * std::cos(beta) - f.qPhi * std::sin(beta)) * e.lengthTheta;
            const double arm = std::cos(e.theta * kPi / 180 - phi);
            vertical += v;
            // The meridional membrane force at its radius, and the meridional moment: a couple
            // about the hoop direction (outer face in tension acts like tension at a larger
            // radius), which a thick or edge-disturbed wall carries a share of the wind's moment.
            moment += v * e.r * arm + f.mPhi * arm * e.lengthTheta;
        }
        return std::pair{vertical, moment};
    };
    std::map<int, double> rowHeight;
    for (const auto& [id, e] : element) rowHeight[e.row] = e.z;
    // The bending length of the wall, 0.76·√(R_θ·t) for ν = 0.2; the edges' disturbances die
    // out as e^(−x/length).
    auto bendingLength = [&](int row) {
        double sum = 0, count = 0;
        for (const auto& [id, e] : element)
            if (e.row == row) sum += 0.76 * std::sqrt(e.r / std::cos(e.slope * kPi / 180) * e.t), ++count;
        return sum / count;
    };
    // A row's values are the means of its elements' four integration points, which sit at
    // η = ±1/√3 of the element's height: the statics they answer are the means of those at the
    // two heights (at the row's middle instead, the moment's curvature near the free top, where
    // it vanishes as the square of the distance, would show as a difference of several percent).
    std::map<int, double> pointOffset;  // height of the integration points above the row's middle
    for (const auto& [id, e] : element)
        pointOffset[e.row] = e.lengthPhi / 2 / std::sqrt(3.0) * std::cos(e.slope * kPi / 180);
    auto atPoints = [&](int row, const auto& f) {
        return (f(rowHeight[row] - pointOffset[row]) + f(rowHeight[row] + pointOffset[row])) / 2;
    };
    // Where the column tops' forces have not yet spread round the ring (under self-weight the
    // least meridional force of the row under 0.8 of the greatest), the force varies steeply
    // within the wide elements between the column tops, and an element's mean times its width
    // misses the moment of that variation about the wind's axis: by about 2% (4000 m²) and 4%
    // (16000 m²) in the first row above the ring beam, where the integration points themselves
    // balance within 0.5%.
    auto spread = [&](int row) {
        double least = 1e300, greatest = 0;
        for (const auto& [id, e] : element)
            if (e.row == row) {
                const double n = std::abs(forces["selfweight"].at(id).nPhi);
                least = std::min(least, n), greatest = std::max(greatest, n);
            }
        return least >= 0.8 * greatest;
    };
    for (int row = 2; row <= rows; ++row) {
        const double z0 = rowHeight[row];
        const double weight = atPoints(row, weightAbove);
        EXPECT_NEAR(-ring("selfweight", row, 0).first, weight, 0.01 * weight) << "row " << row << " at z " << z0;
        const double wind = atPoints(row, windMomentAbove);
        const double tolerance = (spread(row) ? 0.02 : 0.05) * std::abs(wind);
        EXPECT_NEAR(ring("wind", row, 0).second, wind, tolerance) << "wind, row " << row << " at z " << z0;
        EXPECT_NEAR(ring("wind_mid", row, windMidDirection).second, wind, tolerance)
            << "wind_mid, row " << row << " at z " << z0;
    }

    // The columns carry what the ring beam hands them: the forces through its row's middle and,
    // under self-weight, the lower half of the ring beam.
    const std::vector<int> tops = ColumnTopElements(deck);
    ASSERT_EQ(tops.size(), results.columns.size());
    for (const std::string& c : kCases) {
        double carried = 0;
        for (const ColumnForceRow& row : results.columnForces)
            if (row.loadCase == c && row.end == "top")
                carried += ColumnTopForce(deck, *deck.element(tops[static_cast<std::size_t>(row.column - 1)]), row)[2];
        const double below = c == "selfweight" ? shellWeight - weightAbove(rowHeight[1]) : 0;
        EXPECT_NEAR(carried, -ring(c, 1, 0).first + below, 0.01 * shellWeight) << c;
    }

    // The first buckling mode and the part it moves most. Where that is a column, its factor is
    // the Euler load of the column pinned at both ends, π²·E·I/L², over its compression under
    // self-weight and wind together at its more loaded end, for the column where that ratio is
    // least (within 1%); where it is the shell, no column may buckle before it.
    {
        const std::optional<double> factor = results.assess.Number("buckling_factor_1");
        const auto part = results.assess.values.find("buckling_mode_1_part");
        ASSERT_TRUE(factor);
        ASSERT_NE(part, results.assess.values.end());
        std::map<std::pair<int, std::string>, double> compression;
        for (const ColumnForceRow& row : results.columnForces)
            if (row.loadCase == "selfweight" || row.loadCase == "wind") compression[{row.column, row.end}] -= row.n;
        const double e = deck.elasticModulus.at("COLUMNCONCRETE") / 1000;  // kN/m²
        double euler = 1e300;
        for (const ColumnRow& c : results.columns) {
            const double load = std::max(compression[{c.column, "top"}], compression[{c.column, "foot"}]);
            const double inertia = kPi * std::pow(c.diameter, 4) / 64;
            if (load > 0) euler = std::min(euler, kPi * kPi * e * inertia / (c.length * c.length) / load);
        }
        if (part->second == "column")
            EXPECT_NEAR(*factor, euler, 0.01 * euler);
        else
            EXPECT_LT(*factor, euler) << part->second;
    }

    // Membrane theory of a shell of revolution under its own weight q = γt: with β the angle of
    // the meridian from the vertical (r′ = dr/dz = tan β), the vertical equilibrium of the shell
    // above a ring gives 2πr·n_φ·cos β = −W(z), and the equilibrium along the outward normal
    // n_φ/R_φ + n_θ/R_θ = q·sin β, with R_θ = r/cos β and 1/R_φ = −r″/(1 + r′²)^(3/2) (negative
    // for the saddle-shaped hyperboloid), so n_θ = R_θ·(q·sin β − n_φ/R_φ). The meridian near a
    // row's middle is the hyperbola through the three nearest stations (r² quadratic in z), so
    // r′ = (r²)′/(2r) and r″ = ((r²)″/2 − r′²)/r. Compared away from the ring beam and the top
    // by five bending lengths. n_φ within 3% of itself; n_θ, a few times smaller and passing
    // through zero above the throat, within 3% of n_φ, the ring's leading membrane force.
    if (!design.size) {
        int compared = 0;
        for (int row = 2; row <= rows; ++row) {
            const double z0 = rowHeight[row];
            const double bending = bendingLength(row);
            if (z0 - st.front().z < 5 * bending || top - z0 < 5 * bending) continue;
            std::size_t i = 1;
            while (i + 2 < st.size() && std::abs(st[i + 1].z - z0) < std::abs(st[i].z - z0)) ++i;
            const auto &a = st[i - 1], &b = st[i], &c = st[i + 1];
            const double qa = a.r * a.r, qb = b.r * b.r, qc = c.r * c.r;
            const double d1 = (qb - qa) / (b.z - a.z), d2 = (qc - qb) / (c.z - b.z);
            const double second = 2 * (d2 - d1) / (c.z - a.z);  // (r²)″
            const double first = d1 + second * ((z0 - a.z) + (z0 - b.z)) / 2;  // (r²)′ at z0
            const double r2 = qa + d1 * (z0 - a.z) + second / 2 * (z0 - a.z) * (z0 - b.z);  // r² at z0
            const double r = std::sqrt(r2);
            const double r1 = first / (2 * r), rr = (second / 2 - r1 * r1) / r;
            double t = 0, count = 0;
            for (const auto& [id, e] : element)
                if (e.row == row) t += e.t, ++count;
            t /= count;
            const double cosB = 1 / std::sqrt(1 + r1 * r1), sinB = r1 * cosB;
            const double nPhi = -weightAbove(z0) / (2 * kPi * r * cosB);
            const double nTheta = r / cosB * (kUnitWeight * t * sinB + nPhi * rr / std::pow(1 + r1 * r1, 1.5));
            double meanPhi = 0, meanTheta = 0;
            for (const auto& [id, e] : element)
                if (e.row == row) meanPhi += forces["selfweight"].at(id).nPhi / count, meanTheta += forces["selfweight"].at(id).nTheta / count;
            EXPECT_NEAR(meanPhi, nPhi, 0.03 * std::abs(nPhi)) << "row " << row << " at z " << z0;
            EXPECT_NEAR(meanTheta, nTheta, 0.03 * std::abs(nPhi))
                << "row " << row << " at z " << z0;
            ++compared;
        }
        EXPECT_GE(compared, 3);
    }

    // Winter: the wall difference of each element from the gradients the deck gives its nodes.
    std::map<int, double> gradient;
    {
        std::istringstream in(ReadFile(dir / "Tower_Winter.inp"));
        std::string line;
        bool temperatures = false;
        while (std::getline(in, line)) {
            if (line.rfind("*", 0) == 0) {
                temperatures = line.rfind("*TEMPERATURE", 0) == 0;
                continue;
            }
            int node = 0;
            double t = 0, g = 0;
            char comma = 0;
            std::istringstream fields(line);
            if (temperatures && fields >> node >> comma >> t >> comma >> g) gradient[node] = g;
        }
    }
    const double alphaE = deck.expansion.at("SHELLCONCRETE") * deck.elasticModulus.at("SHELLCONCRETE") / 1000;
    const double nu = deck.poisson.at("SHELLCONCRETE");
    double heatedLow = 1e9, heatedHigh = -1e9;
    for (const auto& [node, g] : gradient)
        if (g != 0) heatedLow = std::min(heatedLow, deck.node(node)[2]), heatedHigh = std::max(heatedHigh, deck.node(node)[2]);
    // Steps of the thickness law (at the throat the upper law starts afresh): a jump between two
    // stations several times the change of the segments beside it. A step disturbs the wall like
    // an edge, over a few bending lengths on either side.
    std::vector<double> steps;
    for (std::size_t i = 1; i + 2 < st.size(); ++i) {
        const double jump = std::abs(st[i + 1].t - st[i].t);
        const double beside = std::max(std::abs(st[i].t - st[i - 1].t), std::abs(st[i + 2].t - st[i + 1].t));
        if (jump > 0.02 * st[i].t && jump > 4 * beside) steps.push_back((st[i].z + st[i + 1].z) / 2);
    }
    int winterChecked = 0;
    for (const auto& [id, e] : element) {
        const double bending = bendingLength(e.row);
        if (e.z - heatedLow < 5 * bending || heatedHigh - e.z < 5 * bending) continue;
        if (std::any_of(steps.begin(), steps.end(), [&](double z) { return std::abs(e.z - z) < 3 * bending; })) continue;
        // The closed form holds for a wall of one thickness: an element whose wall tapers by
        // more than 5% carries the taper's own bending.
        double thinnest = 1e9, thickest = 0;
        for (int k = 0; k < 4; ++k) {
            const double t = deck.nodalThickness.at(deck.element(id)->nodes[static_cast<std::size_t>(k)]);
            thinnest = std::min(thinnest, t), thickest = std::max(thickest, t);
        }
        if (thickest > 1.05 * thinnest) continue;
        double g = 0;
        for (int k = 0; k < 4; ++k) g += gradient[deck.element(id)->nodes[static_cast<std::size_t>(k)]] / 4;
        const double difference = -g * e.t;  // inner face warmer: the gradient along the outward normal is negative
        const double expected = alphaE * difference * e.t * e.t / (12 * (1 - nu));
        ASSERT_GT(expected, 0);
        EXPECT_NEAR(forces["winter"].at(id).mPhi, expected, 0.05 * expected) << "element " << id << " at z " << e.z;
        EXPECT_NEAR(forces["winter"].at(id).mTheta, expected, 0.05 * expected) << "element " << id << " at z " << e.z;
        ++winterChecked;
    }
    EXPECT_GT(winterChecked, 0);

    // Sunshine: the sun on the +x meridian; each element and its mirror image across the x-z
    // plane carry the same forces, the shear ones with the opposite sign.
    std::map<std::pair<int, long>, int> byPlace;
    double largest = 0;
    for (const auto& [id, e] : element) {
        byPlace[{e.row, std::lround(e.theta * 1000)}] = id;
        const Forces& f = forces["sunshine"].at(id);
        largest = std::max({largest, std::abs(f.nPhi), std::abs(f.nTheta), std::abs(f.mPhi) * 10, std::abs(f.mTheta) * 10});
    }
    for (const auto& [id, e] : element) {
        const long mirrorAngle = std::lround(e.theta * 1000) == 180000 ? 180000 : -std::lround(e.theta * 1000);
        const auto mirror = byPlace.find({e.row, mirrorAngle});
        ASSERT_NE(mirror, byPlace.end()) << "element " << id << " has no mirror image";
        const Forces& f = forces["sunshine"].at(id);
        const Forces& g = forces["sunshine"].at(mirror->second);
        const double tol = 1e-3 * largest + 0.002;
        EXPECT_NEAR(f.nPhi, g.nPhi, tol) << id;
        EXPECT_NEAR(f.nTheta, g.nTheta, tol) << id;
        EXPECT_NEAR(f.nPhiTheta, -g.nPhiTheta, tol) << id;
        EXPECT_NEAR(f.mPhi, g.mPhi, tol) << id;
        EXPECT_NEAR(f.mTheta, g.mTheta, tol) << id;
        EXPECT_NEAR(f.mPhiTheta, -g.mPhiTheta, tol) << id;
    }
}

// The default tower's natural modes against its mass. The solver's own print for the frequency
// step takes a rigid translation as 1 on every node it holds, the joints' rotation nodes too, and
// so states a whole mass above the structure's, different in x and y; the shares are taken with
// the model's own masses instead. Their whole is the weight the soil carries under self-weight;
// no set of modes normalised to a unit modal mass moves more than the whole; x and y, a quarter
// turn apart on 24 column pairs, share alike; and each mode moves what the solver prints for it
// within 0.5% of the whole (its joints barely turn: the error is in the rigid motion only).
TEST(SolvedDefaultTower, TheModesShareTheStructuresMass) {
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / "Seismic8";
    const std::string job = fs::exists(dir / "Tower_Freq.frd") ? "Tower_Freq" : "Tower";
    ASSERT_TRUE(fs::exists(dir / (job + ".frd"))) << dir << " holds no solved tower";
    const auto model = ReadDeckModel(dir / "Tower_Geom.inp");
    ASSERT_TRUE(model) << model.error();
    const auto masses = NodalMassesOf(*model);
    ASSERT_TRUE(masses) << masses.error();
    const auto read = ReadSolveResults(dir);
    ASSERT_TRUE(read) << read.error();
    double reaction = 0;  // kN
    for (const FoundationForceRow& f : read->foundationForces)
        if (f.loadCase == "selfweight") reaction += f.fz;
    EXPECT_NEAR(masses->total * 9.81 / 1000, reaction, 1e-3 * reaction);

    const auto modes = ReadFrdModes(dir / (job + ".frd"), kFrdNaturalMode, "DISP", std::numeric_limits<int>::max());
    ASSERT_TRUE(modes) << modes.error();
    const auto dat = ReadDatFile(dir / (job + ".dat"));
    ASSERT_TRUE(dat) << dat.error();
    const std::vector<ModeShare> shares = ModeSharesOf(*masses, *modes);
    ASSERT_EQ(shares.size(), dat->modalMass.effectiveMass.size());
    std::array<double, 3> sum{};
    for (std::size_t n = 0; n < shares.size(); ++n)
        for (std::size_t k = 0; k < 3; ++k) {
            sum[k] += shares[n].effectiveMass[k];
            EXPECT_NEAR(shares[n].effectiveMass[k], dat->modalMass.effectiveMass[n][k], 5e-3 * masses->total)
                << "mode " << n + 1 << ", direction " << k;
        }
    for (std::size_t k = 0; k < 3; ++k) EXPECT_LE(sum[k], masses->total * (1 + 1e-6)) << "direction " << k;
    EXPECT_NEAR(sum[0], sum[1], 1e-3 * masses->total);
    // The sway of the tower, a pair of modes, moves more than half the mass in x and in y.
    EXPECT_GT(sum[0], 0.5 * masses->total);

    // The default basis is a seismic design (7 度): Assess.txt tells the modes and the share of
    // the mass they carry, enough for the spectrum in x and z.
    const SolveResults& r = *read;
    EXPECT_EQ(r.assess.Number("seismic_modes"), static_cast<double>(shares.size()));
    for (const auto& [key, k] : {std::pair{"seismic_mass_ratio_x", 0}, std::pair{"seismic_mass_ratio_z", 2}}) {
        const auto ratio = r.assess.Number(key);
        ASSERT_TRUE(ratio) << key;
        EXPECT_NEAR(*ratio, sum[static_cast<std::size_t>(k)] / masses->total, 1e-4) << key;
        EXPECT_GE(*ratio, 0.9) << key;
    }
    // Each mode's figures as the report reads them: the model's own mass, the participation
    // factors and the frequencies the solver printed.
    const auto total = r.assess.Number(assess::kModalTotalMass);
    ASSERT_TRUE(total);
    EXPECT_NEAR(*total, masses->total / 1000, 1e-3);
    for (std::size_t n = 0; n < shares.size(); ++n) {
        const int mode = static_cast<int>(n + 1);
        const auto gx = r.assess.Number(assess::Mode(mode, "gamma_x"));
        const auto gz = r.assess.Number(assess::Mode(mode, "gamma_z"));
        const auto frequency = r.assess.Number(assess::Mode(mode, "frequency"));
        ASSERT_TRUE(gx && gz && frequency) << "mode " << mode;
        EXPECT_NEAR(*gx, shares[n].participation[0], 1e-3) << "mode " << mode;
        EXPECT_NEAR(*gz, shares[n].participation[2], 1e-3) << "mode " << mode;
        EXPECT_NEAR(*frequency, dat->frequencies[n], 1e-4 * dat->frequencies[n]) << "mode " << mode;
    }
    // The same results written for a design without earthquake gain no seismic key.
    test::ScratchDir copy;
    fs::copy(dir, copy.path(), fs::copy_options::recursive);
    std::vector<std::string> jobs;
    for (const char* job : {"Tower_Static", "Tower_Buckle", "Tower_Freq"})
        if (fs::exists(copy / (std::string(job) + ".dat"))) jobs.push_back(job);
    if (jobs.empty()) jobs.push_back("Tower");
    ASSERT_TRUE(WriteResultFiles(copy.path(), jobs, {}, std::nullopt));
    EXPECT_EQ(ReadFile(copy / "Assess.txt").find("seismic_"), std::string::npos);
    for (const char* file : {"ShellForces.csv", "ColumnForces.csv", "FoundationForces.csv", "FoundationBeamForces.csv"})
        EXPECT_EQ(ReadFile(copy / file).find("earthquake"), std::string::npos) << file;
}

// The earthquake at 8 度 (0.20 g), design group 1, site class II, on the default tower's modes:
// αmax 0.16, Tg 0.35 s, the vertical action on. Every shell element, column end, soil spring and
// foundation element gets both earthquake cases, finite and never negative. The modes carry 90%
// of the mass in x, midway between two pairs and in z. The base shear from the ground's reactions
// of each mode balances the spectrum's forces on the modes' effective masses, Mn·α(Tn)·g,
// combined by CQC with the correlations at ζ = 0.05 (each mode's reactions equal ωn² times its
// participation, so the two agree only if the forces, the masses and the mode scaling are
// right); the base moment over the base shear puts the seismic forces' resultant inside the
// tower's height.
TEST(SolvedDefaultTower, EarthquakeAtEightDegrees) {
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / "Seismic8";
    ASSERT_TRUE(fs::exists(dir / "ShellForces.csv")) << dir << " holds no solved tower";
    test::ScratchDir copy;
    fs::copy(dir, copy.path(), fs::copy_options::recursive);
    std::vector<std::string> jobs;
    for (const char* job : {"Tower_Static", "Tower_Buckle", "Tower_Freq"})
        if (fs::exists(copy / (std::string(job) + ".dat"))) jobs.push_back(job);
    if (jobs.empty()) jobs.push_back("Tower");
    const auto basis = design::ReadDesignBasisText("seismic_intensity = 8\nseismic_group = 1\nsite_class = II\n");
    ASSERT_TRUE(basis) << basis.error();
    const std::optional<SeismicAction> action = SeismicActionOf(*basis);
    ASSERT_TRUE(action && action->vertical);
    const Status written = WriteResultFiles(copy.path(), jobs, {}, action);
    ASSERT_TRUE(written) << written.error();
    const auto read = ReadSolveResults(copy.path());
    ASSERT_TRUE(read) << read.error();
    const SolveResults& r = *read;

    // Both cases for every row the self-weight has, magnitudes.
    auto check = [](const auto& rows, const char* file, auto fields) {
        std::map<std::string, std::size_t> count;
        for (const auto& row : rows) {
            ++count[row.loadCase];
            if (row.loadCase.rfind("earthquake", 0) != 0) continue;
            for (double v : fields(row)) ASSERT_TRUE(std::isfinite(v) && v >= 0) << file << " " << row.loadCase << " " << v;
        }
        EXPECT_GT(count["selfweight"], 0u) << file;
        EXPECT_EQ(count["earthquake"], count["selfweight"]) << file;
        EXPECT_EQ(count["earthquake_v"], count["selfweight"]) << file;
    };
    check(r.shellForces, "ShellForces.csv", [](const ShellForceRow& f) {
        return std::vector<double>{f.nPhi, f.nTheta, f.nPhiTheta, f.mPhi, f.mTheta, f.mPhiTheta, f.qPhi.value_or(0), f.qTheta.value_or(0)};
    });
    check(r.columnForces, "ColumnForces.csv",
          [](const ColumnForceRow& f) { return std::vector<double>{f.n, f.v2, f.v3, f.m2, f.m3, f.t}; });
    check(r.foundationForces, "FoundationForces.csv",
          [](const FoundationForceRow& f) { return std::vector<double>{f.fx, f.fy, f.fz, f.p}; });
    check(r.foundationBeamForces, "FoundationBeamForces.csv",
          [](const FoundationBeamForceRow& f) { return std::vector<double>{f.n, f.v2, f.v3, f.m2, f.m3, f.t}; });
    check(r.ringBeamForces, "RingBeamForces.csv",
          [](const RingBeamForceRow& f) { return std::vector<double>{f.n, f.vy, f.vz, f.t, f.my, f.mz}; });

    const AssessValues& a = r.assess;
    EXPECT_EQ(a.values.at("seismic_intensity"), "8");
    EXPECT_EQ(a.Number("seismic_alpha_max"), 0.16);
    EXPECT_EQ(a.Number("seismic_Tg"), 0.35);
    EXPECT_EQ(a.Number("seismic_alpha_v_max"), 0.104);  // 0.65 αmax
    for (const char* key : {"seismic_mass_ratio_x", "seismic_mass_ratio_mid", "seismic_mass_ratio_z"}) {
        ASSERT_TRUE(a.Number(key)) << key;
        EXPECT_GE(*a.Number(key), 0.9) << key;
    }
    const auto modes = a.Number("seismic_modes");
    ASSERT_TRUE(modes);
    const double height = 90;  // m, the default shell's top above the base
    for (const char* suffix : {"_x", "_mid"}) {
        SCOPED_TRACE(suffix);
        std::vector<double> shears, periods;
        for (int n = 1; n <= static_cast<int>(*modes); ++n) {
            const std::string key = "seismic_mode_" + std::to_string(n);
            const auto period = a.Number(key + "_period");
            const auto mass = a.Number(key + "_mass" + std::string(suffix));
            const auto alpha = a.Number(key + "_alpha");
            ASSERT_TRUE(period && mass && alpha) << key;
            EXPECT_NEAR(*alpha, design::SeismicInfluence(*period, 0.16, 0.35, 0.05), 2e-5) << key;  // the period to 5 decimals
            periods.push_back(*period);
            shears.push_back(*mass * *alpha * 9.81);  // t · m/s² = kN
        }
        const double byModes = design::CombineCqc(shears, periods, 0.05);
        const auto shear = a.Number("seismic_base_shear" + std::string(suffix));
        const auto moment = a.Number(std::string(suffix) == "_x" ? "seismic_base_moment_y" : "seismic_base_moment_mid");
        ASSERT_TRUE(shear && moment);
        EXPECT_NEAR(*shear, byModes, 0.01 * byModes);
        EXPECT_GT(*moment, 0.1 * height * *shear);
        EXPECT_LT(*moment, height * *shear);
        std::cout << "8 度, default tower, direction" << suffix << ": base shear " << *shear << " kN (modes: " << byModes
                  << " kN), base moment " << *moment << " kN·m, main period "
                  << a.Number("seismic_period_main" + std::string(suffix)).value_or(0) << " s\n";
    }
    // Vertically the tower bouncing on its soil springs is one mode that carries nearly all the
    // mass (99%), like a cantilever's first mode: the base force is within 5% of α(T)·G, G the
    // weight the soil carries under self-weight and α the vertical spectrum (0.65·αmax) at that
    // mode's period.
    const auto vertical = a.Number("seismic_base_force_z");
    ASSERT_TRUE(vertical);
    double weight = 0;  // kN
    for (const FoundationForceRow& f : r.foundationForces)
        if (f.loadCase == "selfweight") weight += f.fz;
    int bounce = 1;
    for (int n = 2; n <= static_cast<int>(*modes); ++n)
        if (*a.Number("seismic_mode_" + std::to_string(n) + "_mass_z") >
            *a.Number("seismic_mode_" + std::to_string(bounce) + "_mass_z"))
            bounce = n;
    const std::string key = "seismic_mode_" + std::to_string(bounce);
    EXPECT_GT(*a.Number(key + "_mass_z") * 9.81, 0.95 * weight);
    const double alpha = design::SeismicInfluence(*a.Number(key + "_period"), 0.65 * 0.16, 0.35, 0.05);
    EXPECT_NEAR(*a.Number(key + "_alpha_v"), alpha, 2e-5);
    EXPECT_NEAR(*vertical, alpha * weight, 0.05 * alpha * weight);
    std::cout << "vertical base force " << *vertical << " kN against α(T" << bounce << ")·G = " << alpha * weight
              << " kN\n";
}

// The modes not computed, added by the residual-mass correction: the default tower at 8 度 with
// ten modes in place of twenty-eight (its frequency deck solved again). Ten modes carry about 60% of the
// mass horizontally and none vertically (the tower bouncing on its soil is mode 20), and the
// rest must come back as a rigid mass under the largest influence coefficient below the shortest
// computed period:
//   - its base shear is α·g·(the missing mass), the missing mass being what the modes leave of
//     the structure's (its weight the self-weight's reaction), horizontally and vertically;
//   - ten modes with the correction give the base shear, moment and vertical force of 28
//     modes or a little more, never less: every mode beyond the tenth that moves mass lies on
//     the spectrum's plateau (0.188 s, 0.118 s; Tg 0.35 s), where the correction takes them, but
//     the correction adds them in phase, as rigid modes move, where CQC adds these well separated
//     modes nearly by their squares (137, 133 and 399 t of effective mass in x: 1063 kN in phase
//     against about 700 kN by squares), which puts the horizontal base shear about 6% above
//     28 modes' — the safe side, and the price of computing fewer modes.
// The unit accelerations themselves: the ground carries the whole weight horizontally.
TEST(SolvedDefaultTower, TheResidualMassMakesUpForTheModesNotComputed) {
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / "Seismic8";
    ASSERT_TRUE(fs::exists(dir / "Tower_Freq.dat")) << dir << " holds no tower solved in decks side by side";
    const auto full = ReadSolveResults(dir);
    ASSERT_TRUE(full) << full.error();
    double weight = 0;  // kN
    for (const FoundationForceRow& f : full->foundationForces)
        if (f.loadCase == "selfweight") weight += f.fz;
    const auto dat = ReadDatFile(dir / "Tower_Freq.dat");
    ASSERT_TRUE(dat) << dat.error();
    ASSERT_EQ(dat->statics.size(), 2u);  // accel_x, accel_mid
    const double mid = 7.5 * kPi / 180;
    for (std::size_t k = 0; k < 2; ++k) {
        ASSERT_TRUE(dat->statics[k].groundTotal);
        const auto& total = *dat->statics[k].groundTotal;  // N
        const double along = k == 0 ? total[0] : total[0] * std::cos(mid) + total[1] * std::sin(mid);
        EXPECT_NEAR(-along / 1000, weight, 1e-4 * weight) << "unit acceleration " << k;
        EXPECT_NEAR(total[2] / 1000, 0, 1e-6 * weight) << "unit acceleration " << k;
    }

    test::ScratchDir copy;
    fs::copy(dir, copy.path(), fs::copy_options::recursive);
    std::string deck = ReadFile(copy / "Tower_Freq.inp");
    const std::size_t at = deck.find("*FREQUENCY\n28\n");
    ASSERT_NE(at, std::string::npos);
    deck.replace(at, 14, "*FREQUENCY\n10\n");
    std::ofstream(copy / "Tower_Freq.inp", std::ios::binary) << deck;
    const std::string command = "cd '" + copy.path().string() + "' && ccx -i Tower_Freq > ccx.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(copy / "ccx.log");
    const auto basis = design::ReadDesignBasisText("seismic_intensity = 8\nseismic_group = 1\nsite_class = II\n");
    ASSERT_TRUE(basis) << basis.error();
    const Status written =
        WriteResultFiles(copy.path(), {"Tower_Static", "Tower_Buckle", "Tower_Freq"}, {}, SeismicActionOf(*basis));
    ASSERT_TRUE(written) << written.error();
    const auto ten = ReadSolveResults(copy.path());
    ASSERT_TRUE(ten) << ten.error();
    const AssessValues& a = ten->assess;
    const AssessValues& b = full->assess;
    ASSERT_EQ(a.Number("seismic_modes"), 10);
    ASSERT_EQ(b.Number("seismic_modes"), 28);
    // α of the plateau, η2·αmax, horizontally; 0.65 of it vertically.
    EXPECT_EQ(a.Number("seismic_residual_alpha"), 0.16);
    EXPECT_EQ(a.Number("seismic_residual_alpha_v"), 0.104);
    struct Direction {
        const char *ratio, *missing, *rest, *total, *moment;
        double alpha;
    };
    for (const Direction& d : {Direction{"seismic_mass_ratio_x", "seismic_missing_mass_x", "seismic_residual_base_shear_x",
                                         "seismic_base_shear_x", "seismic_base_moment_y", 0.16},
                               Direction{"seismic_mass_ratio_mid", "seismic_missing_mass_mid",
                                         "seismic_residual_base_shear_mid", "seismic_base_shear_mid",
                                         "seismic_base_moment_mid", 0.16},
                               Direction{"seismic_mass_ratio_z", "seismic_missing_mass_z",
                                         "seismic_residual_base_force_z", "seismic_base_force_z", nullptr, 0.104}}) {
        SCOPED_TRACE(d.total);
        const auto ratio = a.Number(d.ratio), missing = a.Number(d.missing), rest = a.Number(d.rest);
        const auto total = a.Number(d.total), all = b.Number(d.total);
        ASSERT_TRUE(ratio && missing && rest && total && all);
        EXPECT_GT(*missing, 0.3);
        EXPECT_NEAR(*ratio + *missing, 1, 1e-4);
        EXPECT_NEAR(*rest, d.alpha * weight * *missing, 0.01 * d.alpha * weight * *missing);
        EXPECT_GE(*total, 0.99 * *all);
        EXPECT_LE(*total, 1.1 * *all);
        EXPECT_GE(*total, *rest);
        if (d.moment) {
            EXPECT_GE(*a.Number(d.moment), 0.99 * *b.Number(d.moment));
            EXPECT_LE(*a.Number(d.moment), 1.1 * *b.Number(d.moment));
        }
        std::cout << d.total << ": ten modes and the correction " << *total << " (of it the residual " << *rest
                  << "), 28 modes " << *all;
        if (d.moment) std::cout << "; " << d.moment << " " << *a.Number(d.moment) << " against " << *b.Number(d.moment);
        std::cout << "\n";
    }
}

// A seismic design whose frequency step printed no mode's stresses (a deck made without the
// earthquake) is refused with the file and what it lacks, and no force file is written.
TEST(SolvedDefaultTower, EarthquakeWithoutTheModesForcesIsRefused) {
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / "Seismic8";
    ASSERT_TRUE(fs::exists(dir / "Tower_Freq.dat")) << dir << " holds no tower solved in decks side by side";
    test::ScratchDir copy;
    for (const char* job : {"Tower_Static", "Tower_Buckle", "Tower_Freq"})
        for (const char* ext : {".inp", ".dat", ".frd"})
            fs::copy_file(dir / (std::string(job) + ext), copy / (std::string(job) + ext));
    fs::copy_file(dir / "Tower_Geom.inp", copy / "Tower_Geom.inp");
    fs::copy_file(dir / "Assess.txt", copy / "Assess.txt");
    std::string dat = ReadFile(copy / "Tower_Freq.dat");
    // The modes' prints taken out, the unit accelerations' after them kept.
    const std::size_t modes = dat.find("E I G E N V A L U E    N U M B E R");
    ASSERT_NE(modes, std::string::npos);
    const std::size_t after = dat.find(" forces (fx,fy,fz) for set GROUND", modes);
    ASSERT_NE(after, std::string::npos);
    dat.erase(dat.rfind('\n', modes) + 1, dat.rfind('\n', after) - dat.rfind('\n', modes));
    std::ofstream(copy / "Tower_Freq.dat", std::ios::binary) << dat;
    const auto basis = design::ReadDesignBasisText("seismic_intensity = 8\n");
    ASSERT_TRUE(basis) << basis.error();
    const Status written = WriteResultFiles(copy.path(), {"Tower_Static", "Tower_Buckle", "Tower_Freq"}, {},
                                            SeismicActionOf(*basis));
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("Tower_Freq.dat"), std::string::npos) << written.error();
    EXPECT_NE(written.error().find("壳单元应力只有 0 个"), std::string::npos) << written.error();
    EXPECT_FALSE(fs::exists(copy / "ShellForces.csv"));
}

// The wind midway between two column pairs mirrors about its own vertical plane, as the tower
// and the load do: each column and its mirror image carry the same axial force and bending
// moment. The five static cases run one after another in one deck (in the whole deck and in
// the split static deck alike, so that both give the same numbers), and the solver linearises
// the joints of its expanded beams about the state the step before left; the wind on a pair's
// axis, solved before this case, is not symmetric about this plane. That leaves this case's
// column forces off their mirror images by a little: about 0.01 kN of N and 0.005 kN·m of M on
// the default tower, the shears (from the stresses of the expanded beam, below 1 kN here) by up
// to 0.2 kN. Solving each case from the unloaded state would need a deck of its own for each
// (a third more solver work), for differences far below what the design is governed by.
TEST_P(SolvedTower, WindMidwayMirrorsAboutItsPlane) {
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / GetParam().name;
    const Result<SolveResults> read = ReadSolveResults(dir);
    ASSERT_TRUE(read) << read.error();
    const std::optional<double> direction = read->assess.Number("wind_mid_direction_deg");
    ASSERT_TRUE(direction);
    // The column whose top is nearest an angle (Columns.csv prints the angles to 0.001°).
    auto columnAt = [&](double degrees) {
        const ColumnRow* nearest = nullptr;
        for (const ColumnRow& c : read->columns)
            if (!nearest || std::abs(std::remainder(c.thetaTop - degrees, 360.0)) <
                                std::abs(std::remainder(nearest->thetaTop - degrees, 360.0)))
                nearest = &c;
        return nearest && std::abs(std::remainder(nearest->thetaTop - degrees, 360.0)) < 0.01 ? nearest->column : 0;
    };
    std::map<std::pair<int, std::string>, const ColumnForceRow*> forces;
    double largestN = 0, largestM = 0;
    for (const ColumnForceRow& f : read->columnForces)
        if (f.loadCase == "wind_mid") {
            forces[{f.column, f.end}] = &f;
            largestN = std::max(largestN, std::abs(f.n));
            largestM = std::max(largestM, std::hypot(f.m2, f.m3));
        }
    ASSERT_EQ(forces.size(), 2 * read->columns.size());
    for (const ColumnRow& c : read->columns) {
        const int mirror = columnAt(2 * *direction - c.thetaTop);
        ASSERT_NE(mirror, 0) << "column " << c.column << " has no mirror image";
        for (const std::string end : {"top", "foot"}) {
            const ColumnForceRow& f = *forces.at({c.column, end});
            const ColumnForceRow& g = *forces.at({mirror, end});
            EXPECT_NEAR(f.n, g.n, 1e-3 * largestN + 0.002) << "column " << c.column << " " << end;
            EXPECT_NEAR(std::hypot(f.m2, f.m3), std::hypot(g.m2, g.m3), 1e-2 * largestM + 0.002)
                << "column " << c.column << " " << end;
        }
    }
}

// The ring beam as a beam: under self-weight, at each column's top the shear in the beam's
// plane jumps by the column's force along the ring beam's meridian (the segment across the top
// balances along it: Vz(+1) − Vz(−1) + F·e_φ = 0). The beam's values at a top are each side's
// element extrapolated from its two stations; next to the concentrated force that overstates
// the jump, alike at every column: 1.14 times the column's force on the default tower, 1.39 on
// the 4000 m² and 1.41 on the 16000 m² one. Held here: never less than the column's force, at
// most 1.5 times it. (The two sides of a mid-span on an element's edge differ too: under wind
// by up to a tenth of the largest hoop force; the design takes the worse side.)
TEST_P(SolvedTower, TheRingBeamsShearCarriesTheColumns) {
    const fs::path dir = fs::path(CORVEX_SOLVED_DIR) / GetParam().name;
    ASSERT_TRUE(fs::exists(dir / "ShellForces.csv")) << dir << " holds no solved tower";
    const Result<SolveResults> read = ReadSolveResults(dir);
    ASSERT_TRUE(read) << read.error();
    const Result<DeckModel> model = ReadDeckModel(dir / "Tower_Geom.inp");
    ASSERT_TRUE(model) << model.error();
    const DeckModel& deck = *model;
    ASSERT_FALSE(read->ringBeamForces.empty());
    double slope = 0;
    for (const ShellElementRow& e : read->shellElements)
        if (e.row == 1) slope = e.slopeDeg * kPi / 180;
    const std::vector<int> tops = ColumnTopElements(deck);
    ASSERT_EQ(tops.size(), read->columns.size());
    {
        const std::string c = "selfweight";
        double jumps = 0, carried = 0, least = 1e9, most = 0;
        for (const ColumnForceRow& row : read->columnForces) {
            if (row.loadCase != c || row.end != "top") continue;
            const DeckElement& first = *deck.element(tops[static_cast<std::size_t>(row.column - 1)]);
            const Point& a = deck.node(first.nodes[0]);
            const Point force = ColumnTopForce(deck, first, row);
            const double theta = std::atan2(a[1], a[0]);
            const Point meridian{std::sin(slope) * std::cos(theta), std::sin(slope) * std::sin(theta), std::cos(slope)};
            double along = 0;
            for (std::size_t k = 0; k < 3; ++k) along += force[k] * meridian[k];
            std::map<int, double> vz;
            for (const RingBeamForceRow& r : read->ringBeamForces)
                if (r.loadCase == c && r.at == "support" && std::abs(std::remainder(r.theta - theta * 180 / kPi, 360.0)) < 2e-3)
                    vz[r.side] = r.vz;
            ASSERT_TRUE(vz.count(-1) && vz.count(1)) << "no ring-beam section at column " << row.column;
            const double jump = vz[1] - vz[-1];
            // Never less than the column's force, and not far more.
            EXPECT_GE(-jump / along, 0.99) << "column " << row.column;
            EXPECT_LE(-jump / along, 1.5) << "column " << row.column;
            least = std::min(least, -jump / along);
            most = std::max(most, -jump / along);
            jumps += jump;
            carried += along;
        }
        std::cout << GetParam().name << ": the ring beam's shear jumps " << jumps << " kN, the columns " << -carried
                  << " kN along its meridian; per column " << least << " to " << most << " times\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Solved, SolvedTower,
                         ::testing::Values(Design{"Default", nullptr}, Design{"Area500", "500"},
                                           Design{"Area4000", "4000"}, Design{"Area16000", "16000"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvex
