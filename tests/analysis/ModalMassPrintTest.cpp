// The frequency step's print of each mode's share of the mass, read from the solver's .dat file
// in the same pass as the frequencies.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "analysis/SolverOutput.h"

namespace corvex {
namespace {

// Three modes as the solver prints them: the eigenvalues, the participation factors, the
// effective modal masses with their sum, the total effective mass.
const std::string kHead =
    "\n     E I G E N V A L U E   O U T P U T\n\n"
    " MODE NO    EIGENVALUE                       FREQUENCY   \n"
    "                                     REAL PART            IMAGINARY PART\n"
    "                           (RAD/TIME)      (CYCLES/TIME     (RAD/TIME)\n\n"
    "      1   0.1715406E+03   0.1309735E+02   0.2084508E+01   0.0000000E+00\n"
    "      2   0.3681046E+03   0.1918605E+02   0.3053555E+01   0.0000000E+00\n"
    "      3   0.3681046E+03   0.1918605E+02   0.3053555E+01   0.0000000E+00\n\n";
const std::string kParticipation =
    "     P A R T I C I P A T I O N   F A C T O R S\n\n"
    "MODE NO.   X-COMPONENT     Y-COMPONENT     Z-COMPONENT     X-ROTATION      Y-ROTATION      Z-ROTATION\n\n"
    "      1   0.5505384E-07   0.5507409E-07  -0.5708583E-09  -0.1046505E-05   0.1077987E-05  -0.4825450E-07\n"
    "      2  -0.1002845E+04   0.2053655E+03  -0.2804081E-09  -0.3905602E+04  -0.1891152E+05  -0.4323155E-07\n"
    "      3   0.2053655E+03   0.1002845E+04  -0.3002034E-09  -0.1891152E+05   0.3905602E+04  -0.6093555E-07\n\n";
const std::string kMasses =
    "     E F F E C T I V E   M O D A L   M A S S\n\n"
    "MODE NO.   X-COMPONENT     Y-COMPONENT     Z-COMPONENT     X-ROTATION      Y-ROTATION      Z-ROTATION\n\n"
    "      1   0.3030926E-14   0.3033155E-14   0.3258792E-18   0.1095174E-11   0.1162055E-11   0.2328497E-14\n"
    "      2   0.1005698E+07   0.4217497E+05   0.7862868E-19   0.1525373E+08   0.3576457E+09   0.1868967E-14\n"
    "      3   0.4217497E+05   0.1005698E+07   0.9012207E-19   0.3576457E+09   0.1525373E+08   0.3713141E-14\n"
    "TOTAL     0.1047873E+07   0.1047873E+07   0.3097159E-16   0.3728994E+09   0.3728994E+09   0.2016373E-12\n\n"
    "     T O T A L   E F F E C T I V E   M A S S\n\n"
    "MODE NO.   X-COMPONENT     Y-COMPONENT     Z-COMPONENT     X-ROTATION      Y-ROTATION      Z-ROTATION\n\n"
    "          0.1825068E+07   0.1763961E+07   0.1781875E+07   0.5072065E+09   0.5072065E+09   0.3053886E+09\n\n";

Result<DatResults> ReadText(const test::ScratchDir& dir, const std::string& text) {
    test::WriteFile(dir / "Tower_Freq.dat", text);
    return ReadDatFile(dir / "Tower_Freq.dat");
}

TEST(ModalMassPrint, ReadsEveryModesShareAndTheTotal) {
    test::ScratchDir dir;
    // A later solver prints the fractions of the totals after them: not needed, and skipped.
    const auto read = ReadText(dir, kHead + kParticipation + kMasses +
                                        "     F R A C T I O N   O F   T O T A L S\n\n"
                                        "MODE NO.   X-COMPONENT\n\n          0.5741539E+00   0.5940478E+00\n");
    ASSERT_TRUE(read) << read.error();
    const ModalMassPrint& m = read->modalMass;
    ASSERT_EQ(read->frequencies.size(), 3u);
    ASSERT_EQ(m.participation.size(), 3u);
    ASSERT_EQ(m.effectiveMass.size(), 3u);
    EXPECT_EQ(m.participation[1][0], -0.1002845E+04);
    EXPECT_EQ(m.participation[2][4], 0.3905602E+04);
    EXPECT_EQ(m.effectiveMass[1][0], 0.1005698E+07);
    EXPECT_EQ(m.effectiveMass[2][1], 0.1005698E+07);
    ASSERT_TRUE(m.totalEffectiveMass);
    EXPECT_EQ((*m.totalEffectiveMass)[0], 0.1825068E+07);
    EXPECT_EQ((*m.totalEffectiveMass)[2], 0.1781875E+07);
    EXPECT_EQ((*m.totalEffectiveMass)[5], 0.3053886E+09);
    // The effective mass is the participation factor's square (unit modal masses).
    EXPECT_NEAR(m.effectiveMass[1][0], m.participation[1][0] * m.participation[1][0], 1e-6 * m.effectiveMass[1][0]);
}

TEST(ModalMassPrint, AFileWithoutTheFrequencyStepHasNone) {
    test::ScratchDir dir;
    const auto read = ReadText(dir, "\n     B U C K L I N G   F A C T O R   O U T P U T\n\n"
                                    " MODE NO       BUCKLING\n                  FACTOR\n\n      1   0.6208000E+01\n");
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(read->modalMass.participation.empty());
    EXPECT_FALSE(read->modalMass.totalEffectiveMass);
}

TEST(ModalMassPrint, ACutOrDisorderedTableIsRefusedWithItsLine) {
    const std::string cutMode = "      2  -0.1002845E+04   0.2053655E+03\n";
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        // The second mode's line of participation factors cut after two columns (line 17).
        {kHead + kParticipation.substr(0, kParticipation.find("      2  ")) + cutMode, "第 17 行：无法读取振型参与系数或有效质量"},
        // Mode 3 where 2 should be.
        {kHead + kParticipation.substr(0, kParticipation.find("      2  ")) +
             "      3   0.1E+01   0.1E+01   0.1E+01   0.1E+01   0.1E+01   0.1E+01\n",
         "第 17 行：振型编号不连续"},
        {kHead + kParticipation + kMasses.substr(0, kMasses.rfind("          0.18")) + "          0.1825068E+07   x\n",
         "无法读取总有效质量"},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        const auto read = ReadText(dir, c.text);
        ASSERT_FALSE(read) << c.says;
        EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
    }
}

// Each mode's own shell stresses, printed after the frequency table under the mode's number, all
// at the time of the step (1), like the first static step's: the static step's stay its own, each
// mode's go to that mode, the reactions' totals between them are passed over.
TEST(ModalMassPrint, EachModesStressesGoToThatMode) {
    test::ScratchDir dir;
    auto stresses = [](double first) {
        std::string text = " stresses (elem, integ.pnt.,sxx,syy,szz,sxy,sxz,syz) for set SHELLALL and time  0.1000000E+01\n\n";
        for (int point = 1; point <= 8; ++point)
            text += "         7   " + std::to_string(point) + "  " + std::to_string(first + point) +
                    "E+00  0.0E+00  0.0E+00  0.0E+00  0.0E+00  0.0E+00\n";
        return text + "\n";
    };
    auto mode = [&](int n, double first) {
        return "                    E I G E N V A L U E    N U M B E R     " + std::to_string(n) +
               "\n\n total force (fx,fy,fz) for set GROUND and time  0.1000000E+01\n\n"
               "        1.576442E-05 -2.630082E+05  2.318506E-06\n\n" +
               stresses(first);
    };
    const auto read = ReadText(dir, stresses(100) + kHead + kParticipation + kMasses + mode(1, 10) + mode(2, 20) + mode(3, 30));
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->statics.size(), 1u);
    EXPECT_EQ(read->statics[0].shellStresses.at(7)[0][0], 101);
    EXPECT_FALSE(read->statics[0].groundTotal);
    ASSERT_EQ(read->modeShellStresses.size(), 3u);
    for (std::size_t n = 0; n < 3; ++n) {
        const auto& points = read->modeShellStresses[n].at(7);
        EXPECT_EQ(points[0][0], 10.0 * static_cast<double>(n + 1) + 1) << "mode " << n + 1;
        EXPECT_EQ(points[7][0], 10.0 * static_cast<double>(n + 1) + 8) << "mode " << n + 1;
    }
    // Without a mode's number its prints cannot be told apart.
    const auto bad = ReadText(dir, kHead + "                    E I G E N V A L U E    N U M B E R     x\n");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("振型编号"), std::string::npos) << bad.error();
}

// Static steps after the frequency step (the residual-mass correction's unit accelerations end
// the decks): the first prints at the modes' own time, and neither is the last mode's; each is a
// step of its own, in order, after the static step before the modes.
TEST(ModalMassPrint, StaticStepsAfterTheModesAreTheirOwn) {
    test::ScratchDir dir;
    auto stresses = [](const char* time, double first) {
        std::string text = " stresses (elem, integ.pnt.,sxx,syy,szz,sxy,sxz,syz) for set SHELLALL and time  " +
                           std::string(time) + "\n\n";
        for (int point = 1; point <= 8; ++point)
            text += "         7   " + std::to_string(point) + "  " + std::to_string(first + point) +
                    "E+00  0.0E+00  0.0E+00  0.0E+00  0.0E+00  0.0E+00\n";
        return text + "\n";
    };
    auto step = [&](const char* time, double first) {
        return " forces (fx,fy,fz) for set GROUND and time  " + std::string(time) +
               "\n\n         9  1.0E+00  0.0E+00  0.0E+00\n\n total force (fx,fy,fz) for set GROUND and time  " +
               std::string(time) + "\n\n        " + std::to_string(first) + "E+00  0.0E+00  0.0E+00\n\n" +
               stresses(time, first);
    };
    auto mode = [&](int n, double first) {
        return "                    E I G E N V A L U E    N U M B E R     " + std::to_string(n) + "\n\n" +
               stresses("0.2000000E+01", first);
    };
    const auto read = ReadText(dir, step("0.1000000E+01", 100) + kHead + kParticipation + kMasses + mode(1, 10) +
                                        mode(2, 20) + mode(3, 30) + step("0.2000000E+01", 200) +
                                        step("0.3000000E+01", 300));
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->modeShellStresses.size(), 3u);
    EXPECT_EQ(read->modeShellStresses[2].at(7)[0][0], 31);
    ASSERT_EQ(read->statics.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const double first = 100.0 * static_cast<double>(k + 1);
        EXPECT_EQ(read->statics[k].shellStresses.at(7)[0][0], first + 1);
        ASSERT_TRUE(read->statics[k].groundTotal);
        EXPECT_EQ((*read->statics[k].groundTotal)[0], first);
    }
}

}  // namespace
}  // namespace corvex
