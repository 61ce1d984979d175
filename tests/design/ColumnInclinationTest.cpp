// The columns' inclination in the plane of their pair, on small pairs whose angles are known by
// hand, and the pairing and the ends it is measured from.
#include <gtest/gtest.h>

#include <cmath>

#include "design/ColumnInclination.h"

namespace corvex::design {
namespace {

// Each pair mirrored about the plane y = 0 unless said otherwise; the first column is measured.
TEST(ColumnInclination, IsTheAngleFromTheVerticalWithinThePairsPlane) {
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

TEST(ColumnInclination, TheLeastOfAllPairsOrWhyNone) {
    // Pair 1 at 11.31°; pair 2 in the plane x = 20, its column 4 at atan(0.1) = 5.711° and its
    // column 3 steeper still, 0.5 m over 10 m: atan(0.05) = 2.862°.
    const std::vector<ColumnEnds> columns = {
        {1, 1, {0, -1, 10}, {0, -3, 0}},     {2, 1, {0, 1, 10}, {0, 3, 0}},
        {3, 2, {20, -1, 10}, {20, -1.5, 0}}, {4, 2, {20, 1, 10}, {20, 2, 0}},
    };
    const Result<LeastInclination> least = LeastInclinationInPairPlanes(columns);
    ASSERT_TRUE(least) << least.error();
    EXPECT_NEAR(least->degrees, 2.8624, 5e-4);
    EXPECT_EQ(least->column, 3);

    const Result<LeastInclination> alone = LeastInclinationInPairPlanes({columns[0], columns[1], columns[2]});
    ASSERT_FALSE(alone);
    EXPECT_EQ(alone.error(), "斜支柱对 2 有 1 根柱，不是两根");
    EXPECT_FALSE(LeastInclinationInPairPlanes({}));
    const Result<LeastInclination> line =
        LeastInclinationInPairPlanes({{1, 1, {0, 0, 10}, {0, 2, 0}}, {2, 1, {0, 4, -10}, {0, 6, -20}}});
    ASSERT_FALSE(line);
    EXPECT_NE(line.error().find("在一条直线上"), std::string::npos);
}

// The ends come from the form's geometry at the angles of Columns.csv; a Columns.csv whose
// lengths the form's tower does not give is not of this tower, and is refused.
TEST(ColumnInclination, EndsOfAnotherTowerAreRefused) {
    const Result<std::vector<ColumnEnds>> ends = ColumnEndsOf({{1, 1, 6, 0.5, 0, 5}}, DesignRecord{});
    ASSERT_FALSE(ends);
    EXPECT_NE(ends.error().find("与 Columns.csv 的 6000 mm 不符"), std::string::npos) << ends.error();
}

}  // namespace
}  // namespace corvex::design
