// The standard size table: what a row assigns, what it leaves, and the table's own regularities.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "record/RecordFields.h"
#include "sizes/StandardSizes.h"

namespace corvex {
namespace {

// A record whose every number and integer differs from anything the table holds.
DesignRecord Marked() {
    DesignRecord record;
    for (const RecordField& field : RecordFields()) {
        if (field.number) record.*field.number = -12345.5;
        else record.*field.integer = -777;
    }
    return record;
}

std::vector<const RecordField*> ChangedFields(const DesignRecord& before, const DesignRecord& after) {
    std::vector<const RecordField*> changed;
    for (const RecordField& field : RecordFields()) {
        const bool same = field.number ? before.*field.number == after.*field.number
                                       : before.*field.integer == after.*field.integer;
        if (!same) changed.push_back(&field);
    }
    return changed;
}

TEST(StandardSizes, EveryRowAssignsExactlyTheTwentyFourMembers) {
    using R = DesignRecord;
    double R::*const assigned[] = {
        &R::m_BottomDiameter,   &R::m_ThroatDiameter,   &R::m_ThroatDepth,
        &R::m_TowerHeight,      &R::m_InletHeight,      &R::m_TopAngle,
        &R::m_BottomAngle,      &R::m_MaxThickness,     &R::m_MinThickness,
        &R::m_FormHeight,       &R::m_FormWidth,        &R::m_RingBeamWidth,
        &R::m_RingBeamHeight,   &R::m_ColumnPairs,      &R::m_ColumnDiameter,
        &R::m_ThicknessExponent, &R::m_FootingWidth,    &R::m_FootingThickness,
        &R::m_UpperHalfSpacing, &R::m_LowerHalfSpacing, &R::m_FootingTopLevel,
        &R::m_TopThickness,     &R::m_FillBottomHeight, &R::m_FillTopHeight};
    for (int row = 0; row < kStandardSizeCount; ++row) {
        const DesignRecord before = Marked();
        DesignRecord after = before;
        ASSERT_TRUE(ApplyStandardSize(after, row));
        const auto changed = ChangedFields(before, after);
        ASSERT_EQ(changed.size(), std::size(assigned)) << "row " << row;
        for (double R::*member : assigned)
            EXPECT_NE(std::find(changed.begin(), changed.end(), FindRecordField(member)),
                      changed.end())
                << "row " << row << " " << FindRecordField(member)->name;
    }
}

TEST(StandardSizes, IndexesOutsideTheTableChangeNothing) {
    for (int index : {-1, 28, 1000, -2147483647 - 1}) {
        const DesignRecord before = Marked();
        DesignRecord after = before;
        EXPECT_FALSE(ApplyStandardSize(after, index));
        EXPECT_TRUE(ChangedFields(before, after).empty()) << index;
    }
}

TEST(StandardSizes, RowsFollowTheRegularitiesOfTheTable) {
    std::vector<DesignRecord> rows(kStandardSizeCount);
    for (int k = 0; k < kStandardSizeCount; ++k) ApplyStandardSize(rows[k], k);
    double DesignRecord::*const varying[] = {
        &DesignRecord::m_BottomDiameter, &DesignRecord::m_ThroatDiameter,
        &DesignRecord::m_ThroatDepth,    &DesignRecord::m_TowerHeight,
        &DesignRecord::m_InletHeight,    &DesignRecord::m_FillBottomHeight,
        &DesignRecord::m_FillTopHeight,  &DesignRecord::m_MaxThickness,
        &DesignRecord::m_MinThickness,   &DesignRecord::m_TopThickness,
        &DesignRecord::m_RingBeamWidth,  &DesignRecord::m_ColumnPairs,
        &DesignRecord::m_ColumnDiameter, &DesignRecord::m_UpperHalfSpacing,
        &DesignRecord::m_FootingWidth,   &DesignRecord::m_FootingThickness};
    for (int k = 0; k < kStandardSizeCount; ++k) {
        const DesignRecord& r = rows[k];
        EXPECT_EQ(r.m_ThroatDepth, r.m_TowerHeight / 4) << k;
        const double ratio = r.m_TowerHeight / r.m_BottomDiameter;
        EXPECT_GE(ratio, 190 / 153.414) << k;
        EXPECT_LE(ratio, 40 / 28.7) << k;
        const bool narrower = k >= 10 && k <= 12;
        EXPECT_NEAR(r.m_MaxThickness - r.m_UpperHalfSpacing, narrower ? 0.05 : 0.0, 1e-12) << k;
        if (k > 0) {
            for (auto member : varying) EXPECT_GE(r.*member, rows[k - 1].*member) << k;
        }
    }
    // The lower half spacing is the one member that falls, once.
    const double lower[] = {0.35, 0.4,  0.45, 0.45, 0.45, 0.2, 0.2, 0.2, 0.2, 0.2,
                            0.2,  0.2,  0.25, 0.25, 0.3,  0.3, 0.35, 0.35, 0.4, 0.4,
                            0.45, 0.45, 0.5,  0.5,  0.55, 0.55, 0.6, 0.6};
    for (int k = 0; k < kStandardSizeCount; ++k)
        EXPECT_EQ(rows[k].m_LowerHalfSpacing, lower[k]) << k;
}

TEST(StandardSizes, FirstAndLastRows) {
    DesignRecord first, last;
    ApplyStandardSize(first, 0);
    ApplyStandardSize(last, 27);
    using R = DesignRecord;
    const struct {
        double R::*member;
        double first, last;
    } cases[] = {{&R::m_BottomDiameter, 28.7, 153.414}, {&R::m_ThroatDiameter, 14.7, 86.818},
                 {&R::m_ThroatDepth, 10, 47.5},         {&R::m_TowerHeight, 40, 190},
                 {&R::m_InletHeight, 3, 14},            {&R::m_FillBottomHeight, 3.5, 14.6},
                 {&R::m_FillTopHeight, 7.3, 18.3},      {&R::m_MaxThickness, 0.3, 1.6},
                 {&R::m_MinThickness, 0.12, 0.3},       {&R::m_TopThickness, 0.3, 0.45},
                 {&R::m_RingBeamWidth, 0.5, 1.8},       {&R::m_ColumnPairs, 24, 48},
                 {&R::m_ColumnDiameter, 0.25, 1.55},    {&R::m_UpperHalfSpacing, 0.3, 1.6},
                 {&R::m_FootingWidth, 2.4, 8},          {&R::m_FootingThickness, 0.5, 3},
                 {&R::m_TopAngle, 6, 6},                {&R::m_BottomAngle, 17.744, 17.744},
                 {&R::m_FootingTopLevel, -2, -2}};
    for (const auto& c : cases) {
        const char* name = FindRecordField(c.member)->name;
        EXPECT_EQ(first.*c.member, c.first) << name;
        EXPECT_EQ(last.*c.member, c.last) << name;
    }
}

TEST(StandardSizes, RowZeroDiffersFromTheDefaultsInThreeMembers) {
    const DesignRecord defaults;
    DesignRecord row0 = defaults;
    ApplyStandardSize(row0, 0);
    using R = DesignRecord;
    EXPECT_EQ(ChangedFields(defaults, row0),
              (std::vector<const RecordField*>{FindRecordField(&R::m_FootingWidth),
                                               FindRecordField(&R::m_FootingThickness),
                                               FindRecordField(&R::m_LowerHalfSpacing)}));
}

// The standard size a tower's bottom diameter reaches: exactly at a row's diameter that row,
// just below it the row before, below the smallest none, beyond the largest the largest.
TEST(StandardSizes, TheSprayAreaABottomDiameterReaches) {
    const struct {
        double diameter, area;
    } cases[] = {{28.7, 500}, {28.69, 0}, {10, 0}, {77.8, 4000}, {77.79, 3500}, {153.414, 16000}, {300, 16000}};
    for (const auto& c : cases) EXPECT_EQ(StandardSprayAreaReached(c.diameter), c.area) << c.diameter;
}

}  // namespace
}  // namespace corvex
