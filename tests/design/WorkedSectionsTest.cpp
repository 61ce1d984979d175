// Sections worked by hand: a shell face with a twisting moment and with membrane shear, the
// depths of the two crossing layers of a face, the columns' axial stability (φ from the concrete
// code's table), the soil pressure with the overburden; and the combinations of the two load codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "design/Combinations.h"
#include "design/MemberDesign.h"

namespace corvex::design {
namespace {

// C30 and HRB400 as the basis gives them: fc 14.3, ft 1.43, fy 360 N/mm².
Materials C30() { return MaterialsOf(DefaultDesignBasis(), "C30", "HRB400"); }

// A face 1000 mm wide, 250 mm deep, both faces' bars 45 mm in: h0 = 205, h0 − a' = 160 mm.
// Under pure bending the block is shallower than 2a' = 90 mm, so As = M / (fy (h0 − a')).
TEST(WorkedSections, TheTwistingMomentAddsToEachFace) {
    const Rectangle section{1000, 250, 45, 45};
    const struct {
        double m, mxy;
        double outer, inner;  // mm²/m by hand
    } cases[] = {
        // m + |m_φθ| = 50 at the outer face: 50e6 / (360 · 160) = 868.1 (x = 17.8 mm < 90);
        // m − |m_φθ| = −10 puts the inner face in tension: 10e6 / 57600 = 173.6.
        // Without the twisting moment: 20e6 / 57600 = 347.2 outside, nothing inside.
        {20, 30, 868.06, 173.61},
        {20, -30, 868.06, 173.61},  // the sign of m_φθ does not matter
        {20, 0, 347.22, 0},
        // A negative moment mirrors it: the inner face gets m − |m_φθ| = −50.
        {-20, 30, 173.61, 868.06},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        const ShellFaceRequirement r = DesignShellFace(section, C30(), 0, 0, c.m, c.mxy, 20);
        EXPECT_NEAR(r.outer, c.outer, 0.01);
        EXPECT_NEAR(r.inner, c.inner, 0.01);
    }
}

// The membrane shear never relieves a face: a compression of 500 kN/m with n_φθ = 200 is
// designed for 700 kN/m as well as for 300; a tension of 100 with 200 for 300 (both layers by
// the lever rule: 300e3 / (2 · 360) = 416.7 each).
TEST(WorkedSections, TheMembraneShearAddsToTensionAndToCompression) {
    const Rectangle section{1000, 250, 45, 45};
    const Materials m = C30();
    const ShellFaceRequirement tension = DesignShellFace(section, m, 100, -200, 0, 0, 20);
    EXPECT_NEAR(tension.outer, 416.67, 0.01);
    EXPECT_NEAR(tension.inner, 416.67, 0.01);
    EXPECT_DOUBLE_EQ(tension.outerForces.n, 300);

    // 3000 kN/m compression and 800 shear: fc·b·h = 3575 kN/m carries 3000 − 800 = 2200 alone,
    // not 3000 + 800 = 3800: the face needs the compression bars of 3800.
    const ShellFaceRequirement squeezed = DesignShellFace(section, m, -3000, 800, 0, 0, 20);
    const RectangleSteel at3800 = DesignRectangle(section, m, {3800e3, 0, 20});
    const RectangleSteel at2200 = DesignRectangle(section, m, {2200e3, 0, 20});
    EXPECT_GT(std::max(at3800.as, at3800.asc), 0);
    EXPECT_DOUBLE_EQ(std::max(at2200.as, at2200.asc), 0);
    EXPECT_DOUBLE_EQ(std::max(squeezed.outer, squeezed.inner), std::max(at3800.as, at3800.asc));
    EXPECT_DOUBLE_EQ(squeezed.outerForces.n, -3800);
}

// Each face's two crossing layers: the outer one at cover + d/2, the inner one behind it.
TEST(WorkedSections, TheTwoLayersOfAFaceStandOneBehindTheOther) {
    const struct {
        double cover, own, other;
        bool outermost;
        double depth;
    } cases[] = {
        {25, 12, 16, true, 31},   // hoop 12 mm outermost: 25 + 6
        {25, 16, 12, false, 45},  // meridional 16 behind it: 25 + 12 + 8
        {35, 20, 20, true, 45},   // the "cover + d/2"
        {35, 20, 20, false, 65},  // and "cover + d + d/2"
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ShellLayerDepth(c.cover, c.outermost, c.own, c.other), c.depth);
}

// φ from l0/d by the table's rows (≤ 7: 1.0; 8.5: 0.98; 12: 0.92; 19: 0.70; 21: 0.65; 43: 0.19),
// straight lines between them.
TEST(WorkedSections, TheStabilityFactorFollowsTheTable) {
    const struct {
        double ratio, phi;
    } cases[] = {{0, 1}, {7, 1}, {8.5, 0.98}, {12, 0.92}, {19, 0.70}, {20, 0.675}, {21, 0.65}, {43, 0.19}, {50, 0}};
    for (const auto& c : cases) EXPECT_NEAR(StabilityFactor(c.ratio), c.phi, 1e-12) << c.ratio;
}

// A column 450 mm across, 8.6 m long (the 4000 m² tower's): l0/d = 19.11, φ = 0.70 − 0.05 ·
// 0.111/2 = 0.69722; A = π 225² = 159043 mm², fc A = 2274.3 kN (C30).
//   with 8x20 (2513.3 mm²): Nu = 0.9 · 0.69722 · (2274.3 + 360 · 2513.3e-3) = 1994.9 kN;
//   N = 1900 kN passes, N = 2488.6 kN fails; it needs (2488.6 / (0.9 · 0.69722) − 2274.3) / 0.36
//   = 4698.8 mm² (2.95 % of A, below 3 %).
// Above 3 % the bars' area leaves the concrete's: 14x32 (11259.5 mm², 5.7 %) in a 500 mm column,
// φ = 0.92: Nu = 0.9 · 0.92 · (14.3 · (196349.5 − 11259.5) + 360 · 11259.5) = 5547.8 kN.
TEST(WorkedSections, AColumnPassesOrFailsItsAxialStability) {
    const double phi = StabilityFactor(8600.0 / 450);
    EXPECT_NEAR(phi, 0.697222, 1e-6);
    const double area = kPi * 225 * 225;
    const double nu = AxialStabilityCapacity(phi, 14.3, area, 360, 8 * kPi * 100);
    EXPECT_NEAR(nu / 1000, 1994.88, 0.01);
    EXPECT_LT(1900e3, nu);
    EXPECT_GT(2488.6e3, nu);
    EXPECT_NEAR(AxialStabilityBars(phi, 14.3, area, 360, 2488.6e3), 4698.83, 0.01);
    // 1400 kN: 1400 / (0.9 · 0.69722) = 2231.1 kN <= fc A, the concrete alone.
    EXPECT_DOUBLE_EQ(AxialStabilityBars(phi, 14.3, area, 360, 1400e3), 0);

    const double big = kPi * 250 * 250, bars = 14 * kPi * 256;
    EXPECT_NEAR(AxialStabilityCapacity(0.92, 14.3, big, 360, bars) / 1000, 5547.76, 0.01);
    // 7800 kN needs more than 3 %: (7800 / 0.828 − 2807.8) / (0.360 − 0.0143) = 19127.8 mm².
    EXPECT_NEAR(AxialStabilityBars(0.92, 14.3, big, 360, 7800e3), 19127.83, 0.01);
}

// The overburden on the footing: 18 kN/m³ over the depth from the ground (±0) to the footing's
// top (−2 m) is 36 kPa; none where the footing's top is above the ground.
TEST(WorkedSections, TheOverburdenIsTheSoilAboveTheFooting) {
    DesignBasis basis = DefaultDesignBasis();
    DesignRecord record;
    EXPECT_DOUBLE_EQ(OverburdenPressure(basis, record), 36);
    record.m_FootingTopLevel = -2.5;
    EXPECT_DOUBLE_EQ(OverburdenPressure(basis, record), 45);
    for (BasisRow& row : basis.rows)
        if (row.key == "ground_level") row.value = -3;
    EXPECT_DOUBLE_EQ(OverburdenPressure(basis, record), 0);
}

std::set<std::string> Names(const std::vector<Combination>& combinations) {
    std::set<std::string> names;
    for (const Combination& c : combinations) names.insert(c.name);
    return names;
}

// GB 55001-2021: γG 1.3 (1.0 favourable), wind and temperature 1.5, the accompanying one at
// 0.6 · 1.5 = 0.9. GB 50009-2012: 1.2 / 1.4 / 0.84 and the combinations led by the permanent
// load, 1.35 G with 0.84 on every variable action.
TEST(WorkedSections, TheCombinationsReadWithTheirCodesFactors) {
    PerLoadCase<bool> all{};
    all.fill(true);
    const std::set<std::string> current = Names(UltimateCombinations(DefaultDesignBasis(), all));
    EXPECT_EQ(current.size(), 26u);
    for (const char* name : {"1.3G", "G", "1.3G+1.5W", "1.3G+1.5W+0.9Tw", "1.3G+1.5Wm+0.9Ts", "1.3G+0.9W+1.5Ts",
                             "G+1.5W", "G+0.9Wm+1.5Tw"})
        EXPECT_TRUE(current.count(name)) << name;
    for (const std::string& name : current) EXPECT_EQ(name.find("1.2"), std::string::npos) << name;

    DesignBasis legacy = DefaultDesignBasis();
    ApplyLoadCode(legacy, 2012);
    EXPECT_EQ(LoadCodeName(legacy), "GB 50009-2012");
    const std::set<std::string> old = Names(UltimateCombinations(legacy, all));
    EXPECT_EQ(old.size(), 26u + 9u);
    for (const char* name : {"1.2G", "1.2G+1.4W+0.84Tw", "G+0.84W+1.4Ts", "1.35G", "1.35G+0.84W",
                             "1.35G+0.84Wm+0.84Tw", "1.35G+0.84Ts"})
        EXPECT_TRUE(old.count(name)) << name;
    // The characteristic combinations are the same under both.
    EXPECT_EQ(Names(CharacteristicCombinations(legacy, all)), Names(CharacteristicCombinations(DefaultDesignBasis(), all)));
}

// γ0 multiplies every ultimate combination's effect, never a characteristic one.
TEST(WorkedSections, TheImportanceFactorScalesTheUltimateEffects) {
    PerLoadCase<bool> all{};
    all.fill(true);
    DesignBasis basis = DefaultDesignBasis();
    for (BasisRow& row : basis.rows)
        if (row.key == "importance_factor") row.value = 1.1;
    const std::map<LoadCase, double> byCase{{LoadCase::SelfWeight, 100}, {LoadCase::Wind, 10}};
    auto value = [&](const std::vector<Combination>& list, const std::string& name) {
        for (const Combination& c : list)
            if (c.name == name) return Combine(c, byCase, [](double v) { return v; });
        ADD_FAILURE() << "no " << name;
        return 0.0;
    };
    EXPECT_DOUBLE_EQ(value(UltimateCombinations(basis, all), "1.3G+1.5W"), 1.1 * (130 + 15));
    EXPECT_DOUBLE_EQ(value(CharacteristicCombinations(basis, all), "G+W"), 110);
}

// The seismic combinations, GB 55002-2021: γG 1.3 (1.0 favourable), γEh 1.4, with the vertical
// action the row where the horizontal leads (1.4 and 0.5), and only where the basis asks for it
// a second set led by the vertical (0.5 and 1.4); the wind at ψw γw = 0.2 · 1.5 = 0.3. With the
// earlier set (the tower's own clause, GB 50191-2012): 1.2, 1.3, 0.2 · 1.4 = 0.28. For the soil
// every partial factor 1 and the direction that does not lead at 0.5 / 1.4 = 0.357. Each is
// seismic, its earthquake taken with both signs, and carries no γ0.
TEST(WorkedSections, TheSeismicCombinationsReadWithTheirCodesFactors) {
    PerLoadCase<bool> all{};
    all.fill(true);
    DesignBasis basis = DefaultDesignBasis();
    for (BasisRow& row : basis.rows)
        if (row.key == "importance_factor") row.value = 1.1;
    DesignBasis legacy = DefaultDesignBasis();
    ApplyLoadCode(legacy, 2012);
    DesignBasis verticalLeads = basis;
    EXPECT_TRUE(SetBasisValue(verticalLeads, "seismic_vertical_led", 1, kFromProject));
    PerLoadCase<bool> noMidWind = all;
    noMidWind[Index(LoadCase::WindMid)] = false;
    const struct {
        std::vector<Combination> combinations;
        std::size_t count;
        std::vector<const char*> names;
    } cases[] = {
        {SeismicCombinations(basis, all, false), 6, {"1.3G±1.4Eh", "1.3G±1.4Eh+0.3W", "1.3G±1.4Eh+0.3Wm", "G±1.4Eh+0.3W"}},
        {SeismicCombinations(basis, all, true),
         6,
         {"1.3G±1.4Eh±0.5Ev", "1.3G±1.4Eh±0.5Ev+0.3Wm", "G±1.4Eh±0.5Ev", "G±1.4Eh±0.5Ev+0.3W"}},
        {SeismicCombinations(verticalLeads, all, true),
         12,
         {"1.3G±1.4Eh±0.5Ev", "1.3G±0.5Eh±1.4Ev+0.3Wm", "G±0.5Eh±1.4Ev", "G±1.4Eh±0.5Ev+0.3W"}},
        {SeismicCombinations(basis, noMidWind, false), 4, {"1.3G±1.4Eh+0.3W", "G±1.4Eh"}},
        {SeismicCombinations(legacy, all, false), 6, {"1.2G±1.3Eh", "1.2G±1.3Eh+0.28W", "G±1.3Eh+0.28Wm"}},
        {SeismicCharacteristicCombinations(basis, all, true), 3, {"G±Eh±0.357Ev", "G±Eh±0.357Ev+0.2W"}},
        {SeismicCharacteristicCombinations(verticalLeads, all, true), 6, {"G±Eh±0.357Ev", "G±0.357Eh±Ev+0.2W"}},
    };
    for (const auto& c : cases) {
        const std::set<std::string> names = Names(c.combinations);
        EXPECT_EQ(names.size(), c.count);
        for (const char* name : c.names) EXPECT_TRUE(names.count(name)) << name;
        for (const Combination& k : c.combinations) {
            EXPECT_TRUE(k.seismic) << k.name;
            EXPECT_EQ(k.importance, 1) << k.name;
        }
    }
    // The earthquake's share is the sum of the factored magnitudes, whatever sign a case gives.
    const std::vector<Combination> withVertical = SeismicCombinations(basis, all, true);
    const Combination& both = withVertical.front();
    const std::map<SeismicCase, double> e{{SeismicCase::Horizontal, 10}, {SeismicCase::Vertical, -4}};
    EXPECT_DOUBLE_EQ(SeismicPart(both, e, [](double v) { return v; }), 1.4 * 10 + 0.5 * 4);
    EXPECT_EQ(SeismicPart(UltimateCombinations(basis, all).front(), e, [](double v) { return v; }), 0);
}

}  // namespace
}  // namespace corvex::design

namespace corvex::design {
namespace {

// A column's moment between its ends: M2 the straight line from the foot's 10 to the top's
// −30 kN·m plus the weight's q⊥L²/8 = 40 kN·m as 40 · 4ξ(1 − ξ):
// M2(ξ) = 10 + 120 ξ − 160 ξ², largest at ξ = 120 / 320 = 0.375, 10 + 45 − 22.5 = 32.5 kN·m,
// where the compression (1000 kN at the foot, 900 at the top) is 962.5 kN. A constant M3 of
// 20 kN·m makes the resultant √(32.5² + 20²) = 38.16; an earthquake's 5 kN·m on M2 at both
// ends adds its size, 37.5; without the weight the larger end governs (30 at the top).
TEST(WorkedSections, AColumnsWeightAcrossItsAxisBendsItBetweenItsEnds) {
    const struct {
        double m3, e2, weight;
        double xi, p, m;
    } cases[] = {
        {0, 0, 40, 0.375, 962.5, 32.5},
        {20, 0, 40, 0.375, 962.5, 38.1608},
        {0, 5, 40, 0.375, 962.5, 37.5},
        {0, 0, 0, 1.0, 900, 30},
    };
    for (const auto& c : cases) {
        const ColumnSection s = WorstSectionAlongColumn({1000e3, 10e6, c.m3 * 1e6, 5e6 * (c.e2 > 0), 0},
                                                        {900e3, -30e6, c.m3 * 1e6, c.e2 * 1e6, 0}, c.weight * 1e6);
        EXPECT_NEAR(s.xi, c.xi, 1e-6) << c.m3 << " " << c.e2 << " " << c.weight;
        EXPECT_NEAR(s.p / 1e3, c.p, 1e-3);
        EXPECT_NEAR(s.m / 1e6, c.m, 1e-4);
    }
}

}  // namespace
}  // namespace corvex::design

namespace corvex::design {
namespace {

// Bars that can or cannot be built in a ring of the wall, cover 25 mm, the hoop bars outermost:
// - 120 mm with 22@100 inside and 22@125 outside meridionally, 12@150 hoop bars: the diameter
//   22 > 0.1 · 120 = 12 governs, 22 / 12 = 1.833 (besides the meridional ratio
//   (3801 + 3041) / 120000 = 5.70% over 4%, 1.425, and 2 · 25 + 22 + 22 + 12 + 12 + 25 = 143 mm
//   over 120, 1.19);
// - 120 mm with 12@100 in every layer: each bar fits its share, but 50 + 4 · 12 + 25 = 123 mm
//   does not fit in 120 (1.025);
// - 250 mm with 10@150: the layers fill 50 + 40 + 25 = 115 mm of it, 0.46, the most of its ratios.
TEST(WorkedSections, TheWallsFourLayersAndTwoCoversMustFitItsThickness) {
    const struct {
        double thickness;
        const char* merOuter;
        const char* merInner;
        const char* hoop;
        double utilisation;
        const char* reason;
    } cases[] = {
        {0.12, "22@125", "22@100", "12@150", 22.0 / 12, "壳体钢筋无法施工（直径超限，请加厚筒壁）"},
        {0.12, "12@100", "12@100", "12@100", 123.0 / 120, "壳体钢筋无法施工（四层钢筋放不下，请加厚筒壁）"},
        {0.25, "10@150", "10@150", "10@150", 115.0 / 250, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.merInner);
        ForceTables t;
        t.shell = {{1, 1, 0.25, 0, 14, 0.5, 0}, {11, 2, 23.5, 4.5, 14, c.thickness, 0}};
        std::vector<DesignLine> lines;
        for (const auto& [direction, face, bars] :
             {std::tuple{"meridional", "outer", c.merOuter}, {"meridional", "inner", c.merInner},
              {"hoop", "outer", c.hoop}, {"hoop", "inner", c.hoop}}) {
            DesignLine l;
            l.member = "shell";
            l.id = 11;
            l.direction = direction;
            l.face = face;
            l.bars = bars;
            lines.push_back(l);
        }
        const CheckLine check = ShellBuildability(lines, t, DesignRecord{}, DefaultDesignBasis());
        EXPECT_NEAR(check.utilisation, c.utilisation, 1e-9);
        EXPECT_EQ(check.passes, c.reason == nullptr);
        ASSERT_TRUE(check.z.has_value());
        EXPECT_DOUBLE_EQ(*check.z, 23.5);
        EXPECT_EQ(check.check, c.reason ? c.reason : "壳体钢筋可施工（直径、净距、配筋率、排布）");
    }
}

}  // namespace
}  // namespace corvex::design

namespace corvex::design {
namespace {

// Rings grouped into height bands (step 1.3 on the area): 10@150 (524 mm²/m), 12@200 (565) and
// 10@125 (628, 1.20 times 524) make one band of 10@125; 16@100 (2011, 3.8 times) starts the next,
// which 16@125 (1608; 2011 / 1608 = 1.25) joins. A band never takes a bar a ring's wall cannot
// hold where the ring's own bar fits it: 14@125 does not go into the 120 mm ring whose own
// 12@100 fits (14 > 12); but a ring whose own bar is already too thick (16@150 in 120 mm) joins.
TEST(WorkedSections, RingsGroupIntoHeightBandsAnEngineerWouldDetail) {
    auto index = [](const char* text) {
        const std::vector<ShellBars>& c = ShellBarChoices();
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i].Text() == text) return i;
        ADD_FAILURE() << text;
        return std::size_t{0};
    };
    const struct {
        std::vector<const char*> own;
        std::vector<double> thickness;
        std::vector<const char*> banded;
    } cases[] = {
        {{"10@150", "12@200", "10@125", "16@100", "16@125"}, {250, 250, 250, 250, 250},
         {"10@125", "10@125", "10@125", "16@100", "16@100"}},
        {{"14@125", "12@100"}, {250, 120}, {"14@125", "12@100"}},
        {{"14@125", "16@150"}, {250, 120}, {"16@150", "16@150"}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> own;
        for (const char* t : c.own) own.push_back(index(t));
        const std::vector<std::size_t> banded = HeightBands(own, c.thickness, DefaultDesignBasis());
        ASSERT_EQ(banded.size(), c.banded.size());
        for (std::size_t k = 0; k < banded.size(); ++k)
            EXPECT_EQ(ShellBarChoices()[banded[k]].Text(), c.banded[k]) << c.own.front() << " ring " << k;
    }
}

}  // namespace
}  // namespace corvex::design
