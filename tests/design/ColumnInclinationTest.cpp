// The analysed columns' least inclination in the plane of their pair: the pairing, and the ends it
// is measured from (the angle itself is the column geometry's, tested there).
#include <gtest/gtest.h>

#include <cmath>

#include "design/ColumnInclination.h"

namespace corvex::design {
namespace {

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
