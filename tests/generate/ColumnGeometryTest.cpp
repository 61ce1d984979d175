// Column pairs and ring foundation: the default facts, the foot search's ends, NaN spread, and
// the columns' inclination in the plane of their pair.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "base/Angles.h"
#include "generate/ColumnGeometry.h"
#include "generate/Meridian.h"
#include "sizes/StandardSizes.h"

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

// On small pairs whose angles are known by hand; each pair mirrored about the plane y = 0 unless
// said otherwise, the first column measured.
TEST(ColumnGeometry, InclinationIsTheAngleFromTheVerticalWithinThePairsPlane) {
    const struct {
        const char* what;
        Point3 top, foot, otherTop, otherFoot;
        double degrees;
    } cases[] = {
        // In the vertical plane x = 0, 2 m sideways over 10 m: atan(0.2) = 11.310°.
        {"vertical plane", {0, -1, 10}, {0, -3, 0}, {0, 1, 10}, {0, 3, 0}, 11.3099},
        // The plane leans out 3 m over the 10 m, as the pairs under a tower's shell do: the
        // plane's own vertical is the bisector (3, 0, −10), and the column (3, −2, −10) stands
        // atan(2/√109) = 10.8445° from it, though 19.826° from the true vertical.
        {"leaning plane", {0, -1, 10}, {3, -3, 0}, {0, 1, 10}, {3, 3, 0}, 10.8445},
        // The columns converging downward (an X's lower half): the same angle.
        {"converging at the foot", {0, -3, 10}, {0, -1, 0}, {0, 3, 10}, {0, 1, 0}, 11.3099},
        // Parallel columns: the plane through both lines, x = 0.
        {"parallel", {0, 0, 10}, {0, 2, 0}, {0, 5, 10}, {0, 7, 0}, 11.3099},
        // Not mirrored: the other column vertical; the plane is still x = 0.
        {"other vertical", {0, 0, 10}, {0, 2, 0}, {0, 5, 10}, {0, 5, 0}, 11.3099},
        {"vertical columns", {0, 0, 10}, {0, 0, 0}, {0, 5, 10}, {0, 5, 0}, 0},
        // Columns in a horizontal plane lie flat in it.
        {"horizontal plane", {0, 0, 0}, {10, 2, 0}, {0, 5, 0}, {10, 3, 0}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(InclinationInPairPlane(c.top, c.foot, c.otherTop, c.otherFoot), c.degrees, 5e-4);
    }
    // On one line, or a column of no length: no plane, no angle.
    EXPECT_TRUE(std::isnan(InclinationInPairPlane({0, 0, 10}, {0, 2, 0}, {0, 4, -10}, {0, 6, -20})));
    EXPECT_TRUE(std::isnan(InclinationInPairPlane({0, 0, 10}, {0, 0, 10}, {0, 5, 10}, {0, 5, 0})));
}

// The design's own angle, from the record alone. The pair centred on +x mirrors itself about the
// plane y = 0: its plane holds the line through the two tops (along y) and the line through the
// midpoints of the two axes (in y = 0), which is the plane's own vertical. So the angle's tangent
// is a column's sideways run over the midpoints' distance:
//   tan α = (rn sin φ − R sin γ) / √((rn cos φ − R cos γ)² + (Hi − zn)²),
// γ half the pair's top angle on the ring beam (radius R, height Hi), φ = 180°/pairs less half
// the node angle at the node points (radius rn, level zn).
TEST(ColumnGeometry, TheDesignsInclinationIsTheMirroredPairsByHand) {
    const struct {
        const char* what;
        int size;  // a standard size's index, or -1 for the defaults
        double pairs;  // 0: the record's
    } cases[] = {{"defaults", -1, 0}, {"36 pairs", -1, 36}, {"4000 m²", 9, 0}, {"16000 m²", 27, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignRecord r;
        if (c.size >= 0) {
            ASSERT_TRUE(ApplyStandardSize(r, c.size));
        }
        if (c.pairs > 0) r.m_ColumnPairs = c.pairs;
        const double R = RingBeamRadius(r);
        const ColumnGeometry g = Columns(r);
        const double gamma = Radians(g.pairTopAngle / 2), phi = Radians(180 / r.m_ColumnPairs - g.nodeAngle / 2);
        const double across = g.nodeRadius * std::sin(phi) - R * std::sin(gamma);
        const double along = std::hypot(g.nodeRadius * std::cos(phi) - R * std::cos(gamma), r.m_InletHeight - g.nodeLevel);
        EXPECT_NEAR(ColumnInclination(r, g, R), Degrees(std::atan(across / along)), 1e-9);
        // The pair's other column stands as steep.
        const std::array<ColumnAxis, 2> pair = FirstPairAxes(r, g, R);
        EXPECT_NEAR(InclinationInPairPlane(pair[1].top, pair[1].foot, pair[0].top, pair[0].foot),
                    ColumnInclination(r, g, R), 1e-9);
    }
}

}  // namespace
}  // namespace corvex
