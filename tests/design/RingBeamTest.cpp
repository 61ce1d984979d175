// The ring beam's section worked by hand: the single-axis capacities of a symmetric rectangle
// and the biaxial check built on them, and the beam's lines in the design run.
#include <gtest/gtest.h>

#include <cmath>

#include "design/MemberDesign.h"

namespace corvex::design {
namespace {

// C30 and HRB400: fc 14.3, fy 360 N/mm², ξb = 0.8/(1 + 360/(2e5 · 0.0033)) = 0.51765.
Materials C30() { return MaterialsOf(DefaultDesignBasis(), "C30", "HRB400"); }

// The default tower's beam: 500 × 500 mm, cover 25 + stirrup 10, 4x16 in every layer
// (804.25 mm², fy As = 289.53 kN), a = 35 + 8 = 43: h0 − a' = 414, h/2 − a' = 207 mm, so that
// fy As (h0 − a') = 119.865 kN·m; ea = 20 mm for both depths. By hand:
//  - tension 110 kN, My 16, Mz 44 kN·m: each Mu = 119.865 − 110 · 0.207 = 97.095 kN·m;
//    (16 + 44)/97.095 = 0.6180;
//  - tension 600 kN: 119.865 − 124.2 < 0, more than the two layers carry: infinite;
//  - compression 800 kN: x = 800e3/(14.3 · 500) = 111.89 mm, between 2a' = 86 and
//    ξb h0 = 236.56: Mu = 800e3 · (500 − 111.89)/2 + 2 · 289.53e3 · 207 = 155.245 + 119.865 =
//    275.110 kN·m; My 100 with ea: (100 + 16)/275.110 + (0 + 16)/275.110 = 0.4798;
//  - compression 300 kN: x = 41.96 < 2a', the moment about the compression layer:
//    Mu = 119.865 + 300 · 0.207 = 181.965; My 50, Mz 30: (56 + 36)/181.965 = 0.5056;
//  - compression 3000 kN: x = 419.6 > ξb h0, small eccentricity: the far layer at
//    σs = 360 (x/457 − 0.8)/(0.51765 − 0.8), and 7150 x + 289.53e3 − σs · 804.25 = 3e6 gives
//    x = 375.87 mm, σs = −28.64 N/mm²; Mu = 7150 · 375.87 · 124.13/2 + (360 − 28.64) · 804.25 ·
//    207 = 221.967 kN·m; My 50: (50 + 60)/221.967 + 60/221.967 = 0.7659.
// A beam 700 wide and 400 high (a = 45 with 20 mm bars), 5x20 top and bottom (1570.80 mm²),
// 3x20 each side (942.48 mm²), no normal force, My = Mz = 100 kN·m:
//   Muy = 360 · 1570.80 · (400 − 90) = 175.301, Muz = 360 · 942.48 · (700 − 90) = 206.969 kN·m,
//   100/175.301 + 100/206.969 = 1.0536 (with the axes mixed up it would be 1.2407).
TEST(RingBeamSection, TheBiaxialCheckAgainstHandCalculations) {
    const double as16 = 4 * 201.0619, top20 = 5 * 314.1593, side20 = 3 * 314.1593;
    const struct {
        const char* name;
        RingBeamSectionSize size;
        double topBottom, sides;
        double p, my, mz;  // kN (compression +), kN·m
        double expected;
    } cases[] = {
        {"tension", {500, 500, 43}, as16, as16, -110, 16, 44, 0.6180},
        {"tension beyond the layers", {500, 500, 43}, as16, as16, -600, 0, 0, INFINITY},
        {"compression, large eccentricity", {500, 500, 43}, as16, as16, 800, 100, 0, 0.4798},
        {"compression, block within 2a'", {500, 500, 43}, as16, as16, 300, -50, 30, 0.5056},
        {"compression, small eccentricity", {500, 500, 43}, as16, as16, 3000, 50, 0, 0.7659},
        {"a wide, low beam", {700, 400, 45}, top20, side20, 0, 100, -100, 1.0536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double u = RingBeamInteraction(c.size, C30(), c.topBottom, c.sides, c.p * 1e3, c.my * 1e6, c.mz * 1e6);
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(u)) << u;
        else
            EXPECT_NEAR(u, c.expected, 1e-4);
    }
}

// The least factor on the layers that carries tension 110 kN, My 16 and Mz 44 kN·m:
// k · 119.865 − 22.77 = 60 gives k = 0.69053, 555.4 mm² of the 804.25 in each layer. Bending
// alone that the concrete block carries under a compression needs no bars (k = 0); a tension
// beyond twenty times the layers (20 000 kN against 2 · 20 · 289.53) is beyond any factor.
TEST(RingBeamSection, TheRequiredAreaIsTheLeastFactorOnTheBars) {
    const double as16 = 4 * 201.0619;
    const RingBeamSectionSize size{500, 500, 43};
    EXPECT_NEAR(RingBeamScale(size, C30(), as16, as16, -110e3, 16e6, 44e6), 0.69053, 1e-4);
    EXPECT_EQ(RingBeamScale(size, C30(), as16, as16, 800e3, 10e6, 0), 0);
    EXPECT_TRUE(std::isinf(RingBeamScale(size, C30(), as16, as16, -2e7, 0, 0)));
}

}  // namespace
}  // namespace corvex::design
