// Column pairs and ring foundation: the default facts, the foot search's ends, and NaN spread.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "generate/ColumnGeometry.h"
#include "generate/Meridian.h"

namespace corvex {
namespace {

ColumnGeometry Columns(const DesignRecord& r, SearchSteps* steps = nullptr) {
    return ComputeColumnGeometry(r, RingBeamRadius(r), steps);
}

TEST(ColumnGeometry, DefaultFacts) {
    const DesignRecord r;
    SearchSteps steps;
    const ColumnGeometry g = Columns(r, &steps);
    const double R = RingBeamRadius(r);
    EXPECT_NEAR(g.footConeRadius - R, 5 * std::tan(17.744 * kDataFilePi / 180), 1e-12);
    EXPECT_GT(steps.steps, 900);
    EXPECT_LT(steps.steps, 1100);
    EXPECT_EQ(g.footingMidLevel, -2.6);
    EXPECT_GT(g.nodeLevel, -2);
    EXPECT_LT(g.nodeLevel, 0);
    EXPECT_GT(g.footingBaseRadius, g.nodeRadius);
    // The feet lie where one pair's spread plus a gap first fills the sector.
    const double sector = 360 / r.m_ColumnPairs;
    auto spread = [&](double x) {
        return std::acos(g.footConeRadius / x) * 2 * 180 / kDataFilePi +
               std::asin(r.m_LowerHalfSpacing / x) * 2 * 180 / kDataFilePi;
    };
    EXPECT_GE(spread(g.columnFootRadius), sector);
    EXPECT_LT(spread(g.columnFootRadius - 0.0001), sector);
    // The column in its tangent plane: Pythagoras on the generator and the sideways offset.
    EXPECT_NEAR(g.columnLength * g.columnLength,
                g.columnSlantHeight * g.columnSlantHeight +
                    (g.footTangentOffset - r.m_UpperHalfSpacing) *
                        (g.footTangentOffset - r.m_UpperHalfSpacing),
                1e-9);
}

TEST(ColumnGeometry, FractionalPairsEnterUnrounded) {
    auto footRadius = [](double pairs) {
        DesignRecord r;
        r.m_ColumnPairs = pairs;
        return Columns(r).columnFootRadius;
    };
    // More pairs, a narrower sector, feet nearer the cone.
    EXPECT_GT(footRadius(24), footRadius(24.5));
    EXPECT_GT(footRadius(24.5), footRadius(25));
}

// Where the first spread already fills the sector, or is not a number, the search does not step.
TEST(ColumnGeometry, SearchesThatDoNotStep) {
    const struct {
        const char* why;
        double pairs, lowerHalfSpacing;
    } cases[] = {{"many pairs, tiny sector", 1000, 0.2},
                 {"feet gap wider than the cone", 24, 40},
                 {"negative pairs", -3, 0.2}};
    for (const auto& c : cases) {
        DesignRecord r;
        r.m_ColumnPairs = c.pairs;
        r.m_LowerHalfSpacing = c.lowerHalfSpacing;
        SearchSteps steps;
        const ColumnGeometry g = Columns(r, &steps);
        EXPECT_EQ(steps.steps, 0) << c.why;
        EXPECT_EQ(g.columnFootRadius, g.footConeRadius) << c.why;
        EXPECT_EQ(g.footTangentOffset, 0) << c.why;
    }
}

TEST(ColumnGeometry, UpperSpacingBeyondTheRingBeamSpoilsTheColumns) {
    DesignRecord r;
    r.m_UpperHalfSpacing = 20;
    const ColumnGeometry g = Columns(r);
    for (double v : {g.pairTopAngle, g.columnSideAngle, g.columnMeridianAngle, g.nodeRadius,
                     g.nodeAngle, g.nodeLevel, g.footingBaseRadius})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(g.footingMidLevel, r.m_FootingTopLevel - r.m_FootingThickness * 0.5);
}

TEST(ColumnGeometry, NodeRadiusAndLevelShareTheRiseAlongTheSymmetryLine) {
    // With a vertical meridian component the nodes rise straight up from the feet's midpoint.
    const double foot = 15, lower = 0.2, diameter = 0.25, side = 30;
    const double rise = ((0.5 * diameter + 0.2) / std::tan(side * kDataFilePi / 180) -
                         lower / std::sin(side * kDataFilePi / 180)) *
                        std::cos(side * kDataFilePi / 180);
    EXPECT_DOUBLE_EQ(ColumnNodeRadius(foot, lower, 0, diameter, side),
                     std::sqrt(foot * foot - lower * lower));
    EXPECT_DOUBLE_EQ(ColumnNodeLevel(-2, lower, 0, diameter, side), rise - 2);
    EXPECT_DOUBLE_EQ(ColumnNodeRadius(foot, lower, 90, diameter, side),
                     std::sqrt(foot * foot - lower * lower) - rise);
}

}  // namespace
}  // namespace corvex
