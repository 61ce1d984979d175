// Sections worked by hand: the ring foundation's crack width and the bars chosen for it, the
// soil's edge pressure under the friction's moment and the bearing capacity's correction, the
// footing's punching and one-way shear, the local bearing under a column, and a ring-beam
// section under shear and torsion.
#include <gtest/gtest.h>

#include <cmath>

#include "design/Combinations.h"
#include "design/MemberDesign.h"

namespace corvex::design {
namespace {

// C30 and HRB400 as the basis gives them: fc 14.3, ft 1.43, ftk 2.01, fy 360, Es 2.0e5 N/mm².
Materials C30() { return MaterialsOf(DefaultDesignBasis(), "C30", "HRB400"); }

Loads SelfWeightAndWind(bool wind) {
    PerLoadCase<bool> has{};
    has[Index(LoadCase::SelfWeight)] = true;
    has[Index(LoadCase::Wind)] = wind;
    const DesignBasis basis = DefaultDesignBasis();
    return {UltimateCombinations(basis, has), CharacteristicCombinations(basis, has), {}};
}

// A ring foundation 3 m wide and 1.2 m deep (the form's defaults), cover 35 mm and 10 mm
// stirrups (cs = 45 mm), C30, in hoop tension 1000 kN with a vertical bending of 800 kN·m under
// its self-weight. The least ratio governs (0.2% of 3000 × 1200 = 7200 mm²): 19x22, 7222.5 mm²
// in one layer, a = 45 + 11 = 56 mm, h0 = 1144 mm. Its crack under the characteristic G by hand:
//   σs = N (e0 + h/2 − a') / (As (h0 − a')) = 1e6 · (800 + 600 − 56) / (7222.5 · 1088) = 171.03 N/mm²
//   ρte = 7222.5 / (0.5 · 3000 · 1200) = 0.00401 → 0.01,  ψ = 1.1 − 0.65 · 2.01 / (0.01 · 171.03) = 0.3361
//   w = 2.4 · 0.3361 · 171.03 / 2e5 · (1.9 · 45 + 0.08 · 22 / 0.01) = 0.1804 mm.
TEST(FootingAndShear, TheRingFoundationsBendingLineCarriesItsCrackWidth) {
    ForceTables t;
    t.foundationTheta[100] = 3;
    t.foundationForces[100][LoadCase::SelfWeight] = {1000, 0, 0, 800, 0, 0};
    DesignRecord record;
    const std::vector<DesignLine> lines = DesignFoundation(t, record, C30(), DefaultDesignBasis(), SelfWeightAndWind(false));
    ASSERT_GE(lines.size(), 3u);
    const DesignLine& vertical = lines[0];
    ASSERT_EQ(vertical.direction, "bending");
    EXPECT_EQ(vertical.bars, "19x22");
    ASSERT_TRUE(vertical.crackWidth.has_value());
    EXPECT_NEAR(*vertical.crackWidth, 0.18039, 1e-5);
    EXPECT_EQ(vertical.crackCombination, "G");
    EXPECT_DOUBLE_EQ(vertical.crackLimit.value_or(0), 0.2);
    EXPECT_NEAR(vertical.utilisation, 7200 / (19 * kPi * 121), 1e-9);  // the least ratio's, above the crack's 0.90
}

// The worst line of the 4000 m² tower's footing: N = 3304 kN tension with M = 2460 kN·m (the bars
// chosen for strength cracked 0.78 mm). On a 3 m × 1.2 m section under these as characteristic
// forces (e0 = 744.6 mm), strength alone (1.3 G) needs about 14 500 mm²; the crack asks more.
// One layer holds at most 30 bars: 30x32 (a = 61, h0 = 1139) gives σs = 3.304e6 · (744.6 + 600
// − 61) / (24127 · 1078) = 163.05 N/mm², ρte 0.01340, ψ 0.5022, w = 0.2717 mm, too wide. In two
// layers (a = 45 + 12.5 + (25 + 25)/2 = 82.5 mm, h0 = 1117.5) 56x25 (27489 mm²):
//   σs = 3.304e6 · (744.6 + 600 − 82.5) / (27489 · 1035) = 146.56 N/mm², ρte = 0.015272,
//   ψ = 1.1 − 0.65 · 2.01 / (0.015272 · 146.56) = 0.5163,
//   w = 2.4 · 0.5163 · 146.56 / 2e5 · (1.9 · 45 + 0.08 · 25 / 0.015272) = 0.1966 mm <= 0.2,
// while 55x25 gives 0.2023 mm.
TEST(FootingAndShear, TheCrackWidthChoosesTheFoundationsBars) {
    ForceTables t;
    t.foundationTheta[7] = 0;
    t.foundationForces[7][LoadCase::SelfWeight] = {3304, 0, 0, 2460, 0, 0};
    DesignRecord record;
    const std::vector<DesignLine> lines = DesignFoundation(t, record, C30(), DefaultDesignBasis(), SelfWeightAndWind(false));
    const DesignLine& vertical = lines[0];
    EXPECT_EQ(vertical.bars, "56x25（2 排）");
    ASSERT_TRUE(vertical.crackWidth.has_value());
    EXPECT_NEAR(*vertical.crackWidth, 0.19655, 1e-5);
    EXPECT_LT(vertical.asRequired, 0.6 * vertical.asChosen);  // the crack governs, not the strength
    EXPECT_LE(vertical.utilisation, 1);
    // The lighter choices by the same formula: one layer of 30x32, two of 55x25.
    const CrackStress one = CrackStressOfRectangle({3000, 1200, 61, 61}, 30 * kPi * 256, -3304e3, 2460e6);
    EXPECT_NEAR(one.sigmaS, 163.05, 0.01);
    EXPECT_NEAR(CrackWidth(one.kind, one.sigmaS, one.rhoTe, 2.01, 2e5, 45, 32), 0.27168, 1e-5);
    const CrackStress two = CrackStressOfRectangle({3000, 1200, 82.5, 82.5}, 55 * kPi * 156.25, -3304e3, 2460e6);
    EXPECT_NEAR(CrackWidth(two.kind, two.sigmaS, two.rhoTe, 2.01, 2e5, 45, 25), 0.20232, 1e-5);
}

// The soil's edge pressure: node 1 at 0° with p = 150 kPa under G on A = 3 m² (1 m of a 3 m wide
// ring, Fz = 450 kN) and a radial friction of 60 kN; node 2 at 90°, Fy = −30 kN (inwards).
// t = 1.2 m: Δp = 3 t |Fr| / (A B) = 3 · 1.2 · 60 / 9 = 24 kPa and 12 kPa. With the overburden
// 36 kPa: the edge without wind 150 + 36 + 24 = 210, the least 186 − 24 = 162. Wind adds 50 kPa
// and 30 kN at node 1: G + W gives 236 + 3 · 1.2 · 90 / 9 = 272 kPa, its friction's share 36.
TEST(FootingAndShear, TheFrictionsMomentAddsToTheEdgePressure) {
    EXPECT_DOUBLE_EQ(FrictionEdgePressure(-60, 3, 1.2, 3), 24);
    ForceTables t;
    t.soilNodeTheta = {{1, 0}, {2, 90}};
    t.soilPressure[1] = {{LoadCase::SelfWeight, 150}, {LoadCase::Wind, 50}};
    t.soilPressure[2] = {{LoadCase::SelfWeight, 150}, {LoadCase::Wind, 0}};
    t.soilRadial[1] = {{LoadCase::SelfWeight, 60}, {LoadCase::Wind, 30}};
    t.soilRadial[2] = {{LoadCase::SelfWeight, -30}, {LoadCase::Wind, 0}};
    t.soilArea = {{1, 3}, {2, 3}};
    const auto soil = SoilPressures(t, SelfWeightAndWind(true), 36, {3, 1.2});
    ASSERT_TRUE(soil);
    EXPECT_DOUBLE_EQ(soil->peakMax, 186);  // the mean across the width, against fa
    EXPECT_DOUBLE_EQ(soil->edgeMax, 210);
    EXPECT_DOUBLE_EQ(soil->edgeFriction, 24);
    EXPECT_DOUBLE_EQ(soil->peakWindMax, 272);
    EXPECT_DOUBLE_EQ(soil->peakWindFriction, 36);
    EXPECT_EQ(soil->peakWindCombination, "G+W");
    EXPECT_DOUBLE_EQ(soil->least, 162);
    // A node without its base area cannot be judged: the least is not a number, never a pass,
    // and the cross-section over it is not designed with a pressure of nothing.
    t.soilArea.erase(2);
    EXPECT_TRUE(std::isnan(SoilPressures(t, SelfWeightAndWind(true), 36, {3, 1.2})->least));
    t.foundationTheta[5] = 88;
    std::vector<DesignLine> lines;
    DesignFoundationSection(t, DesignRecord{}, C30(), DefaultDesignBasis(), SelfWeightAndWind(true), lines);
    ASSERT_EQ(lines.size(), 2u);
    for (const DesignLine& l : lines) EXPECT_FALSE(l.utilisation <= 1) << l.direction;
}

// fa = fak + ηb γ (b − 3) + ηd γm (d − 0.5) where the basis asks for it: fak 200, ηb 0.3, ηd 1.6,
// γ = γm = 18 kN/m³; an 8 m wide footing counts as 6 m, its base at −3.2 m (top −2, 1.2 deep):
// 200 + 0.3 · 18 · 3 + 1.6 · 18 · 2.7 = 293.96 kPa. Without the choice fa is the value given.
TEST(FootingAndShear, TheBearingCapacitysWidthAndDepthCorrection) {
    DesignBasis basis = DefaultDesignBasis();
    DesignRecord record;
    record.m_FootingWidth = 8;
    EXPECT_DOUBLE_EQ(AllowableBearing(basis, record), 200);
    for (const auto& [key, value] :
         {std::pair{"soil_bearing_correction", 1.0}, std::pair{"soil_eta_b", 0.3}, std::pair{"soil_eta_d", 1.6}})
        ASSERT_TRUE(SetBasisValue(basis, key, value, "设计依据文件"));
    EXPECT_NEAR(AllowableBearing(basis, record), 293.96, 1e-9);
    // A footing 2 m wide counts as 3 m: no width term; the depth term alone.
    record.m_FootingWidth = 2;
    EXPECT_NEAR(AllowableBearing(basis, record), 200 + 1.6 * 18 * 2.7, 1e-9);
}

// Punching under a pedestal 650 × 1050 mm (a 0.25 m column with 0.2 m all round, the pair's
// feet 0.4 m apart) on the default footing (3 m wide, 1.2 m deep, h0 = 1145 mm):
// um = 2 (1795 + 2195) = 7980 mm, βh = 1 − 0.1 · 400/1200 = 0.9667, βs = 2 → η = 1:
// 0.7 · 0.9667 · 1.43 · 7980 · 1145 = 8841.4 kN. On a 1.5 m wide footing the cone reaches past its
// sides: the two sections across the ring, um = 3000 mm, 3323.8 kN. One-way shear's βhs:
// (800/1145)^(1/4) = 0.914263, 1 below 800 mm, (800/2000)^(1/4) = 0.7953 beyond 2000 mm.
TEST(FootingAndShear, PunchingAndOneWayShearOfTheFooting) {
    const Materials m = C30();
    EXPECT_NEAR(PunchingCapacity(m, 1200, 1145, 650, 1050, 3000) / 1000, 8841.36, 0.01);
    EXPECT_NEAR(PunchingCapacity(m, 1200, 1145, 650, 1050, 1500) / 1000, 3323.82, 0.01);
    EXPECT_DOUBLE_EQ(PunchingHeightFactor(600), 1);
    EXPECT_DOUBLE_EQ(PunchingHeightFactor(2500), 0.9);
    EXPECT_NEAR(OneWayShearHeightFactor(1145), 0.914263, 1e-6);
    EXPECT_DOUBLE_EQ(OneWayShearHeightFactor(500), 1);
    EXPECT_NEAR(OneWayShearHeightFactor(3000), 0.79527, 1e-5);
    // Local bearing of a 450 mm column on C30 with a 650 mm circle sharing it:
    // 1.35 · (650/450) · 14.3 · π · 450²/4 = 4434.92 kN; with no larger area, βl = 1.
    const double al = kPi * 450 * 450 / 4;
    EXPECT_NEAR(LocalBearingCapacity(14.3, al, kPi * 650 * 650 / 4) / 1000, 4434.92, 0.01);
    EXPECT_NEAR(LocalBearingCapacity(14.3, al, al), 1.35 * 14.3 * al, 1e-6);
}

// The default tower's ring beam, 0.5 × 0.5 m, bars' centres 43 mm in, stirrups' core 35 mm in,
// under the column top's V = 323 kN and T = 19 kN·m (1.3G+1.5Wm+0.9Tw):
//   Wt = 500² (1500 − 500)/6 = 41.667e6 mm³, h0 = 457 mm,
//   (323e3/(500 · 457) + 19e6/(0.8 · 41.667e6)) / (0.25 · 14.3) = (1.4136 + 0.5700)/3.575 = 0.5548;
//   βt = 1.5/(1 + 0.5 · 323e3 · 41.667e6/(19e6 · 500 · 457)) = 0.5882;
//   Vc = (1.5 − 0.5882) · 0.7 · 1.43 · 500 · 457 = 208.54 kN, Asv/s = (323 − 208.54)e3/(360 · 457)
//   = 0.6957, per leg 0.3478 mm²/mm; Tc = 0.5882 · 0.35 · 1.43 · 41.667e6 = 12.267 kN·m,
//   Ast1/s = (19 − 12.267)e6/(1.2 · √1.2 · 360 · 430²) = 0.07694 mm²/mm; Astl = 1.2 · 0.07694 · 1720 = 158.8 mm².
// In hoop tension of 200 kN the concrete's shares fall by 0.2 N: per leg 0.4587 and 0.1218.
TEST(FootingAndShear, ARingBeamSectionUnderShearAndTorsion) {
    const ShearTorsionSection s{500, 500, 43, 35};
    const struct {
        double p, shearLeg, torsionLeg;
    } cases[] = {{0, 0.347846, 0.0769442}, {-200e3, 0.458685, 0.121762}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        const ShearTorsionNeed n = DesignShearTorsion(s, C30(), 360, 1.2, 323e3, 19e6, c.p);
        EXPECT_NEAR(n.sectionRatio, 0.554844, 1e-6);
        EXPECT_NEAR(n.betaT, 0.588244, 1e-6);
        EXPECT_NEAR(n.shearPerLeg, c.shearLeg, 1e-6);
        EXPECT_NEAR(n.torsionPerLeg, c.torsionLeg, 1e-6);
    }
    EXPECT_NEAR(DesignShearTorsion(s, C30(), 360, 1.2, 323e3, 19e6, 0).longitudinal, 158.813, 1e-3);
    // The 4000 m² tower's beam, 0.7 × 0.5 m, at 3282 kN: far beyond the section's limit.
    const ShearTorsionNeed big = DesignShearTorsion({700, 500, 43, 35}, C30(), 360, 1.2, 3282e3, 63e6, 0);
    EXPECT_GT(big.sectionRatio, 3);
    // Neither shear nor torsion: no stirrups.
    const ShearTorsionNeed none = DesignShearTorsion(s, C30(), 360, 1.2, 0, 0, 0);
    EXPECT_DOUBLE_EQ(none.PerLeg(), 0);
}

// A column 450 mm across, 8x20 (2513 mm²) on the circle of 170 mm, C30 (Es/Ec = 6.667), by the
// cracked elastic section worked apart (the neutral axis by bisection, 2000 strips and the bars
// as a ring): pure bending 60 kN·m puts the neutral axis 103.4 mm above the centre and the
// farthest bar at 201.24 N/mm²; 200 kN with 100 kN·m (e0/h0 = 500/395 > 0.55) at 79.2 mm and
// 242.85 N/mm²; a tension of 300 kN alone stretches every bar to 300e3/2513.3 = 119.37 N/mm²; a
// compression with e0 = 100 mm (e0/h0 = 0.25) is not checked.
TEST(FootingAndShear, AColumnsCrackedCircle) {
    const Circle c{225, 170};
    const double as = 8 * kPi * 100;
    const struct {
        double p, m, sigma, tolerance;
        CrackCase kind;
    } cases[] = {
        {0, 60e6, 201.24, 0.5, CrackCase::Bending},
        {200e3, 100e6, 242.85, 0.6, CrackCase::EccentricCompression},
        {-300e3, 0, 119.37, 0.01, CrackCase::AxialTension},
        {500e3, 50e6, 0, 0, CrackCase::EccentricCompression},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sigma);
        const CrackStress s = CrackStressOfCircle(c, 2e5 / 3e4, as, k.p, k.m);
        EXPECT_NEAR(s.sigmaS, k.sigma, k.tolerance);
        EXPECT_EQ(s.kind, k.kind);
        EXPECT_NEAR(s.rhoTe, as / (kPi * 225 * 225), 1e-12);
    }
}

}  // namespace
}  // namespace corvex::design
