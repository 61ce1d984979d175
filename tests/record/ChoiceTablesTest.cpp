// The grade and terrain tables by list index, and the two proportion warnings at their bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "record/ChoiceTables.h"

namespace corvex {
namespace {

TEST(ChoiceTables, GradeModulusFollowsTheEntryNotTheIndex) {
    // The two lists start one grade apart (the ring foundation's a grade lower): an index gives
    // the modulus, in Pa, of the grade its own list shows there, whatever its place in the other
    // list. The moduli themselves are the design basis's rows, held to their source there.
    auto modulusOf = [](const char* grade) {
        for (const ConcreteGrade& g : kConcreteGradeTable)
            if (std::strcmp(g.name, grade) == 0) return g.ec * 1e6;
        return -1.0;
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ConcreteGradeModulus(i), modulusOf(kConcreteGrades[i])) << i;
        EXPECT_EQ(FootingGradeModulus(i), modulusOf(kFootingGrades[i])) << i;
    }
    EXPECT_STREQ(kConcreteGrades.front(), "C30");
    EXPECT_STREQ(kConcreteGrades.back(), "C50");
    EXPECT_STREQ(kFootingGrades.front(), "C25");
    EXPECT_STREQ(kFootingGrades.back(), "C45");
    EXPECT_EQ(ConcreteGradeModulus(2), FootingGradeModulus(3));  // "C40" in both lists
    EXPECT_EQ(ConcreteGradeModulus(2), 32500000000.0);          // 3.25×10⁴ N/mm² in Pa
}

TEST(ChoiceTables, IndexesOutsideTheListsGiveNothing) {
    for (int index : {-1, 5, 1000}) {
        EXPECT_FALSE(ConcreteGradeModulus(index)) << index;
        EXPECT_FALSE(FootingGradeModulus(index)) << index;
    }
    EXPECT_FALSE(TerrainFactorOf(-1));
    EXPECT_FALSE(TerrainFactorOf(3));
}

TEST(ChoiceTables, TerrainFactors) {
    EXPECT_EQ(TerrainFactorOf(0), 1.6);
    EXPECT_EQ(TerrainFactorOf(1), 1.9);
    EXPECT_EQ(TerrainFactorOf(2), 2.3);
}

TEST(ChoiceTables, TopAngleWarningOutsideSixToEight) {
    const struct {
        double angle;
        bool warns;
    } cases[] = {{6, false}, {7, false}, {8, false}, {5.9, true}, {8.1, true}, {-7, true},
                 {NAN, false}};
    for (const auto& c : cases) EXPECT_EQ(TopAngleOutOfRange(c.angle), c.warns) << c.angle;
}

TEST(ChoiceTables, HeightRatioWarningOutsideOnePointTwoToOnePointSix) {
    const struct {
        double height, diameter;
        bool warns;
    } cases[] = {{48, 40, false}, {64, 40, false}, {47, 40, true}, {65, 40, true},
                 {40, 28.7, false}, {0, 0, false}, {10, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(HeightRatioOutOfRange(c.height, c.diameter), c.warns)
            << c.height << " / " << c.diameter;
}

}  // namespace
}  // namespace corvex
