// The meridian against the closed forms of its conditions, and the searches' edge behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"
#include "generate/DataFileAngles.h"
#include "generate/Meridian.h"
#include "generate/Searches.h"

namespace corvex {
namespace {

double TanDeg(double degrees) { return std::tan(degrees * kDataFilePi / 180); }

// dr/dz of a branch at height z, differentiated by hand.
double BranchSlope(const MeridianBranch& branch, double throatHeight, double z) {
    const double d = z - throatHeight;
    return branch.a * d / (branch.b * branch.b * std::sqrt(d * d / (branch.b * branch.b) + 1));
}

// The value a search reaches after `steps` additions of its step to its start.
double Accumulated(double start, double step, std::int64_t steps) {
    double value = start;
    for (std::int64_t i = 0; i < steps; ++i) value = value + step;
    return value;
}

TEST(Meridian, DefaultFacts) {
    const DesignRecord record;
    MeridianSearchSteps steps;
    const ShellMeridian m = ComputeShellMeridian(record, &steps);
    EXPECT_EQ(m.ringBeamRadius, 0.5 * 28.7 - std::tan(17.744 * kDataFilePi / 180) * 3);
    EXPECT_EQ(m.throatHeight, 30);
    EXPECT_EQ(m.throatRadius, 7.35);
    EXPECT_GT(m.lowerBranch.a, 4.56);
    EXPECT_LT(m.lowerBranch.a, 4.57);
    EXPECT_GT(m.upperBranch.a, 0.46);
    EXPECT_LT(m.upperBranch.a, 0.47);
    // Whole numbers of steps, accumulated by addition.
    EXPECT_EQ(m.lowerBranch.a, Accumulated(0.0001, 0.0001, steps.lower.steps));
    EXPECT_EQ(m.upperBranch.a, Accumulated(0.0001, 0.0001, steps.upper.steps));
    EXPECT_FALSE(steps.lower.capped || steps.upper.capped);
}

class MeridianConditions : public ::testing::TestWithParam<int> {};

// The four conditions of the two branches, to the resolution of the 0.0001 semi-axis steps.
TEST_P(MeridianConditions, HoldToTheSearchResolution) {
    const DesignRecord r = test::StandardSize(GetParam());
    const ShellMeridian m = ComputeShellMeridian(r);
    const MeridianBranch& lower = m.lowerBranch;
    const MeridianBranch& upper = m.upperBranch;

    // Through the throat with a vertical tangent, on both branches.
    EXPECT_NEAR(BranchRadius(lower, m.throatHeight, m.throatHeight), m.throatRadius, 1e-12);
    EXPECT_NEAR(BranchRadius(upper, m.throatHeight, m.throatHeight), m.throatRadius, 1e-12);

    // The lower semi-axis is the first step at or above the exact root of the ring-beam condition.
    const double T = TanDeg(r.m_BottomAngle);
    const double delta = m.ringBeamRadius - 0.5 * r.m_ThroatDiameter;
    const double W = T * (r.m_InletHeight - m.throatHeight);
    const double root = -delta * (delta + W) / (2 * delta + W);
    EXPECT_GE(lower.a, root - 1e-9);
    EXPECT_LT(lower.a, root + 0.0001 + 1e-9);

    // Through the ring-beam point with slope -tan(bottom angle).
    EXPECT_NEAR(BranchRadius(lower, m.throatHeight, r.m_InletHeight), m.ringBeamRadius, 1e-4);
    EXPECT_NEAR(BranchSlope(lower, m.throatHeight, r.m_InletHeight), -T, 1e-4);

    // The same curvature a/b^2 at the throat.
    EXPECT_NEAR(upper.a / (upper.b * upper.b), lower.a / (lower.b * lower.b),
                1e-12 * lower.a / (lower.b * lower.b));

    // Slope tan(top angle) at the tower top.
    EXPECT_NEAR(BranchSlope(upper, m.throatHeight, r.m_TowerHeight), TanDeg(r.m_TopAngle), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(StandardSizes, MeridianConditions, ::testing::Values(0, 5, 13, 21, 27));

TEST(Meridian, BottomAngleZeroMakesAVerticalLowerShell) {
    DesignRecord r;
    r.m_BottomAngle = 0;
    const ShellMeridian m = ComputeShellMeridian(r);
    EXPECT_EQ(m.ringBeamRadius, 0.5 * r.m_BottomDiameter);
    EXPECT_EQ(m.lowerBranch.a, 0.0001);
    EXPECT_EQ(m.lowerBranch.b, std::numeric_limits<double>::infinity());
    for (double z : {3.0, 10.0, 29.9}) EXPECT_EQ(BranchRadius(m.lowerBranch, 30, z), m.throatRadius);
}

TEST(Meridian, TopAngleZeroEndsTheUpperSearchAtOnce) {
    DesignRecord r;
    r.m_TopAngle = 0;
    EXPECT_EQ(ComputeShellMeridian(r).upperBranch.a, 0.0001);
}

TEST(Meridian, ThroatBelowTheRingBeamGivesNoLowerBranch) {
    DesignRecord r;
    r.m_ThroatDepth = 38;  // throat at 2 m, ring beam at 3 m
    const ShellMeridian m = ComputeShellMeridian(r);
    EXPECT_TRUE(std::isnan(m.lowerBranch.b));
    EXPECT_TRUE(std::isnan(BranchRadius(m.lowerBranch, m.throatHeight, 5)));
}

TEST(Meridian, NegativeTopAngleActsAsItsAbsoluteValue) {
    DesignRecord plus, minus;
    minus.m_TopAngle = -plus.m_TopAngle;
    EXPECT_EQ(ComputeShellMeridian(plus).upperBranch.a, ComputeShellMeridian(minus).upperBranch.a);
}

// The station search from the ring beam of the defaults: a chord enters only squared, and never
// less than 0.3 m of height is climbed.
TEST(StationSearch, ChordEdgeCases) {
    const ShellMeridian m = ComputeShellMeridian(DesignRecord{});
    const MeridianBranch& b = m.lowerBranch;
    auto next = [&](double chord) {
        return FindNextStationHeight(m.ringBeamRadius, 3, chord, b.a, b.b, b.c, m.throatHeight);
    };
    SearchSteps steps;
    const double z = FindNextStationHeight(m.ringBeamRadius, 3, 0.5, b.a, b.b, b.c, m.throatHeight,
                                           &steps);
    EXPECT_EQ(steps.steps + 1, 178);  // trial heights for the ring-beam chord
    EXPECT_EQ(next(-0.5), z);
    EXPECT_EQ(next(0), 3 + 0.3);
    EXPECT_EQ(next(0.29), 3 + 0.3);
    EXPECT_EQ(next(-0.1), 3 + 0.3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FindNextStationHeight(m.ringBeamRadius, 3, 1.3, b.a, nan, b.c, m.throatHeight), 3.3);
}

// The step caps end a search whose test would hold for ever, and say so.
TEST(SearchCaps, ReportTheSearchThatStopsAtItsCap) {
    const ShellMeridian m = ComputeShellMeridian(DesignRecord{});
    const MeridianBranch& b = m.lowerBranch;
    SearchSteps steps;
    FindNextStationHeight(m.ringBeamRadius, 3, 1e7, b.a, b.b, b.c, 30, &steps);
    EXPECT_TRUE(steps.capped);
    EXPECT_EQ(steps.steps, kStationStepCap);

    // A vertical lower shell leaves the upper branch no throat curvature: G stays below 1.
    const double inf = std::numeric_limits<double>::infinity();
    FindUpperSemiAxis(0.0001, inf, 10, 6, &steps);
    EXPECT_TRUE(steps.capped);
    EXPECT_EQ(steps.steps, kSemiAxisStepCap);

    FindNextStationHeight(m.ringBeamRadius, 3, 1.3, b.a, b.b, b.c, 30, &steps);
    EXPECT_FALSE(steps.capped);
}

}  // namespace
}  // namespace corvex
