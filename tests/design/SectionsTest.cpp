// Section design against worked cases: each expected area is worked by hand from the section's
// equilibrium (steps in the comments), C30 (fc 14.3, ftk 2.01) and HRB400 (fy 360, Es 2.0e5),
// α1 1.0, β1 0.8, εcu 0.0033, so ξb = 0.8 / (1 + 360 / 660) = 0.51765.
#include <gtest/gtest.h>

#include <cmath>

#include "design/Sections.h"

namespace corvex::design {
namespace {

Materials C30Hrb400() {
    Materials m;
    m.fc = 14.3;
    m.ft = 1.43;
    m.ftk = 2.01;
    m.fy = 360;
    m.es = 2.0e5;
    return m;
}

TEST(Sections, BalancedDepth) { EXPECT_NEAR(BalancedDepth(C30Hrb400()), 0.517647, 1e-6); }

TEST(Sections, RectanglesAgainstHandCalculations) {
    const struct {
        const char* name;
        Rectangle section;
        SectionForces forces;  // N, N·mm, mm
        SectionCase kind;
        double as, asc;  // mm², expected
    } cases[] = {
        // 300x500, a = 40, N 400 kN, M 150 kN·m, ea 20: ei = 395, e = 605, N e = 242e6;
        // x = 460 − √(460² − 2·242e6/4290) = 145.71 <= ξb h0 = 238.1 and >= 2a' = 80;
        // As = (4290·145.71 − 400e3)/360 = 625.2, no compression bars.
        {"large-eccentricity compression", {300, 500, 40, 40}, {400e3, 150e6, 20},
         SectionCase::LargeEccentricity, 625.2, 0},
        // N 800 kN, M 300 kN·m: N e = 484e6 exceeds the single block, so x = ξb h0 = 238.12:
        // A's = (484e6 − 4290·238.12·(460 − 119.06))/(360·420) = 897.6;
        // As = (4290·238.12 + 360·897.6 − 800e3)/360 = 1513.0.
        {"large-eccentricity compression with compression bars", {300, 500, 40, 40},
         {800e3, 300e6, 20}, SectionCase::LargeEccentricity, 1513.0, 897.6},
        // N 2500 kN, M 50 kN·m: e0 20, ei 40 <= 0.3 h0. N > fc b h = 2145 kN, so the far layer
        // As = (2.5e6·(250 − 40 − 0) − 4290·500·(460 − 250))/(360·420) = 493.1; moments about
        // the near layer with σs = 360 (ξ − 0.8)/(ξb − 0.8): 2145 x² − (171600 − 493.1·420·1275.0/460) x
        // − 493.1·420·1275.0·0.8 − 425e6 = 0 gives x = 458.84 (σs = −251.8);
        // A's = (2.5e6·250 − 4290·458.84·(460 − 229.42))/(360·420) = 1131.8.
        {"small-eccentricity compression", {300, 500, 40, 40}, {2500e3, 50e6, 20},
         SectionCase::SmallEccentricity, 493.1, 1131.8},
        // 1000x300, a = 35, tension 200 kN, M 80 kN·m: e0 400 > h/2 − a = 115, N e = 57e6;
        // x = 265 − √(265² − 2·57e6/14300) = 15.5 < 2a' = 70, so moments about the other layer:
        // As = 200e3·(400 + 150 − 35)/(360·230) = 1244.0.
        {"large-eccentricity tension, shallow block", {1000, 300, 35, 35}, {-200e3, 80e6, 0},
         SectionCase::LargeEccentricity, 1244.0, 0},
        // Tension 100 kN, M 250 kN·m: N e = 238.5e6, x = 265 − √(265² − 2·238.5e6/14300) = 72.99;
        // As = (14300·72.99 + 100e3)/360 = 3177.0.
        {"large-eccentricity tension", {1000, 300, 35, 35}, {-100e3, 250e6, 0},
         SectionCase::LargeEccentricity, 3177.0, 0},
        // Tension 500 kN, M 20 kN·m: e0 40 <= 115, the lever rule between the layers:
        // As = 500e3·(150 + 40 − 35)/(360·230) = 936.0, A's = 500e3·(150 − 40 − 35)/82800 = 452.9.
        {"small-eccentricity tension", {1000, 300, 35, 35}, {-500e3, 20e6, 0},
         SectionCase::SmallTension, 936.0, 452.9},
        // Axial tension 360 kN: half on each layer, 500 mm² each.
        {"axial tension", {1000, 300, 35, 35}, {-360e3, 0, 0}, SectionCase::SmallTension, 500, 500},
        // Bending 100 kN·m: x = 27.85 < 70, As = 100e6/(360·230) = 1207.7.
        {"bending", {1000, 300, 35, 35}, {0, 100e6, 0}, SectionCase::LargeEccentricity, 1207.7, 0},
        // Compression 500 kN, M 5 kN·m on 1000x300: the block alone carries it, no bars needed.
        {"light compression", {1000, 300, 35, 35}, {500e3, 5e6, 20}, SectionCase::LargeEccentricity,
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RectangleSteel steel = DesignRectangle(c.section, C30Hrb400(), c.forces);
        EXPECT_EQ(steel.kind, c.kind);
        EXPECT_NEAR(steel.as, c.as, 0.15);
        EXPECT_NEAR(steel.asc, c.asc, 0.15);
    }
}

TEST(Sections, CircleAgainstAHandCalculation) {
    // r 300, bars on rs 255, N 1000 kN. Taking α = 0.38 (αt = 0.49): the concrete carries
    // 0.38·14.3·282743·(1 − sin(0.76π)/(0.76π)) = 1095.92 kN, so
    // As = (1000e3 − 1095.92e3)/((0.38 − 0.49)·360) = 2422.3 mm², and the moment it carries is
    // 2/3·14.3·282743·300·sin³(0.38π)/π + 360·2422.3·255·(sin 0.38π + sin 0.49π)/π = 343.447 kN·m.
    const Circle section{300, 255};
    EXPECT_NEAR(DesignCircle(section, C30Hrb400(), 1000e3, 343.447e6), 2422.3, 1.0);
    EXPECT_NEAR(CircleMomentCapacity(section, C30Hrb400(), 2422.25, 1000e3), 343.447e6, 0.01e6);
    // More moment needs more steel; a light moment none; tension more than compression.
    const double base = DesignCircle(section, C30Hrb400(), 1000e3, 343.447e6);
    EXPECT_GT(DesignCircle(section, C30Hrb400(), 1000e3, 400e6), base);
    EXPECT_EQ(DesignCircle(section, C30Hrb400(), 1000e3, 50e6), 0);
    EXPECT_GT(DesignCircle(section, C30Hrb400(), -200e3, 100e6),
              DesignCircle(section, C30Hrb400(), 0, 100e6));
    // Pure tension on the bars alone: As = N / fy.
    EXPECT_NEAR(DesignCircle(section, C30Hrb400(), -360e3, 0), 1000, 0.5);
    // Beyond 10% of the section: no design.
    EXPECT_TRUE(std::isinf(DesignCircle(section, C30Hrb400(), 1000e3, 5000e6)));
}

TEST(Sections, CrackWidthsAgainstHandCalculations) {
    const Rectangle slab{1000, 300, 35, 35};
    // Bending 60 kN·m on 1131 mm²: σs = 60e6/(0.87·265·1131) = 230.10, ρte 0.00754 -> 0.01,
    // ψ = 1.1 − 0.65·2.01/(0.01·230.10) = 0.5322, w = 1.9·0.5322·230.10/2e5·(1.9·30 + 0.08·12/0.01)
    // = 0.1780 mm.
    const CrackStress bending = CrackStressOfRectangle(slab, 1131, 0, 60e6);
    EXPECT_EQ(bending.kind, CrackCase::Bending);
    EXPECT_NEAR(bending.sigmaS, 230.10, 0.01);
    EXPECT_NEAR(CrackWidth(bending.kind, bending.sigmaS, bending.rhoTe, 2.01, 2e5, 30, 12), 0.1780, 1e-4);
    // Tension 100 kN at e0 300 on 1500 mm²: σs = 100e3·(300 + 150 − 35)/(1500·230) = 120.29,
    // ψ = 1.1 − 0.65·2.01/(0.01·120.29) < 0.2 -> 0.2, w = 2.4·0.2·120.29/2e5·(57 + 128) = 0.0534 mm.
    const CrackStress tension = CrackStressOfRectangle(slab, 1500, -100e3, 30e6);
    EXPECT_EQ(tension.kind, CrackCase::EccentricTension);
    EXPECT_NEAR(tension.sigmaS, 120.29, 0.01);
    EXPECT_NEAR(CrackWidth(tension.kind, tension.sigmaS, tension.rhoTe, 2.01, 2e5, 30, 16), 0.0534, 1e-4);
    // Compression with e0/h0 <= 0.55 is not checked; nor a face without tension.
    EXPECT_EQ(CrackStressOfRectangle(slab, 1131, 1000e3, 100e6).sigmaS, 0);
    EXPECT_EQ(CrackWidth(CrackCase::Bending, -10, 0.02, 2.01, 2e5, 30, 12), 0);
}

}  // namespace
}  // namespace corvex::design
