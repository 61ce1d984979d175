// The earthquake's spectrum, the combination of modal values and the seismic rows of the basis,
// against values worked by hand from the spectrum's formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "design/DesignBasis.h"
#include "design/Seismic.h"

namespace corvex::design {
namespace {

// αmax = 0.16 (8 度, frequent earthquake), Tg = 0.35 s (group 1, site II), so 5 Tg = 1.75 s.
// ζ = 0.05: γ = 0.9, η1 = 0.02, η2 = 1.
// ζ = 0.02: γ = 0.9 + 0.03/0.42 = 0.971429, η1 = 0.02 + 0.03/4.64 = 0.026466,
//           η2 = 1 + 0.03/0.112 = 1.267857.
TEST(SeismicSpectrum, CornersAndBranchesMatchTheHandValues) {
    const struct {
        double damping, period, alpha;
        const char* where;
    } cases[] = {
        {0.05, 0.0, 0.072, "T = 0: 0.45 αmax"},
        {0.05, 0.05, 0.116, "halfway up the rising line: (0.45 + 0.55/2) αmax"},
        {0.05, 0.1, 0.16, "start of the plateau"},
        {0.05, 0.35, 0.16, "T = Tg, end of the plateau"},
        {0.05, 0.70, 0.085742, "2 Tg: 0.5^0.9 αmax"},
        {0.05, 1.75, 0.037588, "5 Tg: 0.2^0.9 αmax"},
        {0.05, 6.0, 0.023988, "6 s: (0.2^0.9 − 0.02·4.25) αmax"},
        {0.02, 0.0, 0.072, "T = 0 does not take η2"},
        {0.02, 0.1, 0.202857, "plateau: η2 αmax"},
        {0.02, 0.35, 0.202857, "T = Tg"},
        {0.02, 1.75, 0.042481, "5 Tg: 0.2^γ η2 αmax"},
        {0.02, 6.0, 0.024484, "6 s: (η2 0.2^γ − η1·4.25) αmax"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SeismicInfluence(c.period, 0.16, 0.35, c.damping), c.alpha, 5e-7)
            << "ζ = " << c.damping << ", " << c.where;
}

TEST(SeismicSpectrum, DampingCorrectionsFollowTheirFormulas) {
    const struct {
        double damping, gamma, eta1, eta2;
    } cases[] = {
        {0.05, 0.9, 0.02, 1.0},
        {0.02, 0.971429, 0.026466, 1.267857},
        {0.10, 0.9 - 0.05 / 0.9, 0.02 - 0.05 / 7.2, 1 - 0.05 / 0.24},
        {0.30, 0.9 - 0.25 / 2.1, 0.02 - 0.25 / 13.6, 1 - 0.25 / 0.56},  // η2 = 0.554, just above its floor
    };
    for (const auto& c : cases) {
        const DampingCorrection d = DampingCorrectionOf(c.damping);
        EXPECT_NEAR(d.gamma, c.gamma, 5e-7) << c.damping;
        EXPECT_NEAR(d.eta1, c.eta1, 5e-7) << c.damping;
        EXPECT_NEAR(d.eta2, c.eta2, 5e-7) << c.damping;
    }
    // Beyond the code's range the floors hold: η1 never below 0, η2 never below 0.55.
    const DampingCorrection high = DampingCorrectionOf(0.5);
    EXPECT_EQ(high.eta1, 0);
    EXPECT_EQ(high.eta2, 0.55);
}

// Two modes at T2/T1 = 0.8, ζ = 0.05:
//   ρ = 8·0.0025·1.8·0.8^1.5 / ((1 − 0.64)² + 4·0.0025·0.8·1.8²) = 0.0257595/0.15552 = 0.165635;
// with S1 = 100 and S2 = ±60: √(100² + 60² ± 2·0.165635·6000) = 124.850 (same signs), 107.761.
TEST(ModalCombination, CqcOfTwoCloseModesByHand) {
    EXPECT_NEAR(ModalCorrelation(1.0, 0.8, 0.05), 0.165635, 5e-7);
    EXPECT_NEAR(ModalCorrelation(0.8, 1.0, 0.05), ModalCorrelation(1.0, 0.8, 0.05), 1e-12) << "ρ is symmetric";
    EXPECT_DOUBLE_EQ(ModalCorrelation(0.7, 0.7, 0.05), 1.0);
    EXPECT_NEAR(CombineCqc({100, 60}, {1.0, 0.8}, 0.05), 124.850374, 5e-6);
    EXPECT_NEAR(CombineCqc({100, -60}, {1.0, 0.8}, 0.05), 107.760772, 5e-6);
    // Coupled modes give more than SRSS when their values share a sign.
    EXPECT_GT(CombineCqc({100, 60}, {1.0, 0.8}, 0.05), CombineSrss({100, 60}));
    EXPECT_DOUBLE_EQ(CombineSrss({3, -4}), 5);
}

// Modes far apart (each period a third of the one before: ρ = 0.005 for the nearest) combine
// like SRSS; a single mode is its own magnitude.
TEST(ModalCombination, WellSeparatedModesCombineLikeSrss) {
    const std::vector<double> periods{1.0, 0.3, 0.09};
    const std::vector<double> values{80, -50, 30};
    EXPECT_NEAR(ModalCorrelation(1.0, 0.3, 0.05), 0.005128, 5e-7);
    EXPECT_NEAR(CombineCqc(values, periods, 0.05), CombineSrss(values), 0.005 * CombineSrss(values));
    EXPECT_DOUBLE_EQ(CombineCqc({-42}, {0.5}, 0.05), 42);
}

TEST(SeismicBasis, TheSiteChoosesAlphaMaxAndTg) {
    const struct {
        const char* file;
        const char* intensity;
        double alphaMax, tg;
        bool vertical;
    } cases[] = {
        // The defaults: 7 度, group 1, site II; the tower's vertical action at every intensity.
        {"", "7", 0.08, 0.35, true},
        {"seismic_intensity = 8\n", "8", 0.16, 0.35, true},
        {"seismic_intensity = 7 (0.15g)\nsite_class = I0\n", "7(0.15g)", 0.12, 0.20, true},
        // The rule of long-span structures, a named choice: only at 8 and 9 度.
        {"seismic_intensity = 7 (0.15g)\nseismic_vertical = auto\n", "7(0.15g)", 0.12, 0.35, false},
        {"seismic_intensity = 8\nseismic_vertical = auto\n", "8", 0.16, 0.35, true},
        {"seismic_intensity = 8(0.30g)\nseismic_group = 3\nsite_class = IV\n", "8(0.30g)", 0.24, 0.90, true},
        {"seismic_intensity = 9\nseismic_group = 2\nsite_class = III\nseismic_vertical = off\n", "9", 0.32, 0.55,
         false},
        {"seismic_intensity = 6\nsite_class = I1\nseismic_vertical = on\n", "6", 0.04, 0.25, true},
        {"seismic_intensity = 8\nseismic_Tg_1_II = 0.4\n", "8", 0.16, 0.4, true},  // a site's own Tg
    };
    for (const auto& c : cases) {
        const auto basis = ReadDesignBasisText(c.file);
        ASSERT_TRUE(basis) << basis.error();
        const auto in = SeismicInputOf(*basis);
        ASSERT_TRUE(in) << c.file;
        EXPECT_EQ(in->intensity, c.intensity) << c.file;
        EXPECT_EQ(in->alphaMax, c.alphaMax) << c.file;
        EXPECT_EQ(in->characteristicPeriod, c.tg) << c.file;
        EXPECT_EQ(in->vertical, c.vertical) << c.file;
        EXPECT_NEAR(in->alphaVerticalMax, c.vertical ? 0.65 * c.alphaMax : 0, 1e-12) << c.file;
        EXPECT_EQ(in->damping, 0.05);
    }
    const auto none = ReadDesignBasisText("seismic_intensity = 0\n");
    ASSERT_TRUE(none) << none.error();
    EXPECT_FALSE(SeismicInputOf(*none)) << "intensity 0: no seismic design";
    const DesignBasis defaults = DefaultDesignBasis();
    EXPECT_EQ(BasisValueText(*defaults.Find("seismic_intensity")), "7");
    EXPECT_EQ(BasisValueText(*defaults.Find("site_class")), "II");
}

TEST(SeismicBasis, UnknownOrOutOfRangeValuesAreRefusedWithTheLine) {
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"seismic_intensity = 7.5\n", 1, "的值“7.5”不是可选的值：应为 0、6、7、7(0.15g)、8、8(0.30g)、9 之一"},
        {"seismic_intensity = 0.15\n", 1, "不是可选的值"},  // the acceleration is not how it is spelled
        {"# site\nsite_class = V\n", 2, "“site_class”（场地类别（I0、I1、II、III、IV））的值“V”不是可选的值"},
        {"site_class = ii\n", 1, "不是可选的值"},
        {"seismic_group = 4\n", 1, "应为 1 至 3 之间的整数"},
        {"seismic_group = 1.5\n", 1, "应为 1 至 3 之间的整数"},
        {"damping_ratio = 0\n", 1, "应在 0.01 至 0.2 之间"},
        // Within the range it had, yet no structure's: ζ² underflows and the modes' correlation vanishes.
        {"damping_ratio = 1e-300\n", 1, "应在 0.01 至 0.2 之间"},
        {"damping_ratio = 0.25\n", 1, "应在 0.01 至 0.2 之间"},
        {"seismic_Tg_1_II = 2\n", 1, "应在 0.1 至 1.2 之间"},
        {"seismic_vertical = yes\n", 1, "应为 off、on、auto 之一"},
        {"seismic_alpha_max_8 = 0\n", 1, "应在 0.01 至 2 之间"},
    };
    for (const auto& c : cases) {
        const auto read = ReadDesignBasisText(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error().rfind("第 " + std::to_string(c.line) + " 行：", 0), 0u) << read.error();
        EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error();
    }
    // A value held in a basis that no name spells (set past the reader) is refused as a whole.
    DesignBasis basis = DefaultDesignBasis();
    for (BasisRow& row : basis.rows)
        if (row.key == "site_class") row.value = 2.5;
    const Status refusal = CheckDesignBasis(basis);
    ASSERT_FALSE(refusal);
    EXPECT_NE(refusal.error().find("“site_class”（场地类别"), std::string::npos) << refusal.error();
}

}  // namespace
}  // namespace corvex::design
