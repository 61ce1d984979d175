// The tower's outline: the stations the station table holds, the top and throat, the columns.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "generate/Generation.h"
#include "generate/StationTable.h"
#include "generate/TowerOutline.h"

namespace corvex {
namespace {

// The rows of Input1.Data as the run writes them, read back from the file's text.
std::vector<StationRow> RowsOfTheText(const DesignRecord& record) {
    DesignRecord copy = record;
    const Result<GeneratedTexts> texts = GenerateTexts(copy);
    EXPECT_TRUE(texts) << texts.error();
    std::vector<StationRow> rows;
    std::istringstream in(texts ? texts->stationTable : std::string());
    StationRow row;
    while (in >> row.number >> row.z >> row.thickness >> row.radius) rows.push_back(row);
    return rows;
}

struct Case {
    const char* name;
    int sizeRow;  // -1: the defaults
};

class OutlineOf : public testing::TestWithParam<Case> {};

// Every station is the file's row to the last bit (what the stages build the shell from); the
// throat is the row of the smallest radius; the top stands at the tower height on the upper branch.
TEST_P(OutlineOf, HoldsTheStationTableAsWrittenWithItsThroatAndTop) {
    const DesignRecord record =
        GetParam().sizeRow < 0 ? DesignRecord{} : test::StandardSize(GetParam().sizeRow);
    const std::vector<StationRow> rows = RowsOfTheText(record);
    ASSERT_GE(rows.size(), 3u);
    const Result<TowerOutline> outline = ComputeTowerOutline(record);
    ASSERT_TRUE(outline) << outline.error();
    ASSERT_EQ(outline->stations.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outline->stations[i].number, rows[i].number);
        EXPECT_EQ(outline->stations[i].z, rows[i].z);
        EXPECT_EQ(outline->stations[i].thickness, rows[i].thickness);
        EXPECT_EQ(outline->stations[i].radius, rows[i].radius);
    }
    std::size_t throat = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].radius < rows[throat].radius) throat = i;
    EXPECT_EQ(outline->throatRow, throat);
    EXPECT_EQ(outline->stations[0].z, record.m_InletHeight);  // the ring beam
    EXPECT_EQ(outline->top.z, record.m_TowerHeight);
    EXPECT_GT(outline->top.z, rows.back().z);
    // Above the throat the radius grows toward the top.
    EXPECT_GT(outline->top.radius, rows.back().radius);
    EXPECT_GT(outline->top.radius, rows[throat].radius);
    // The record is the marched one: its station count is one above the last row's number.
    EXPECT_EQ(outline->record.m_StationCount, rows.back().number + 1);
}

INSTANTIATE_TEST_SUITE_P(Designs, OutlineOf,
                         testing::Values(Case{"defaults", -1}, Case{"size1000", 2},
                                         Case{"size5000", 11}, Case{"size16000", 27}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TowerOutline, RefusedDesignGivesTheReason) {
    DesignRecord record;
    record.m_ColumnPairs = 2;
    const Result<TowerOutline> outline = ComputeTowerOutline(record);
    ASSERT_FALSE(outline);
    EXPECT_NE(outline.error().find("斜支柱对数"), std::string::npos) << outline.error();
}

TEST(TowerOutline, ColumnsRunFromTheRingBeamToTheFoundation) {
    const Result<TowerOutline> outline = ComputeTowerOutline(DesignRecord{});
    ASSERT_TRUE(outline);
    const TowerOutline& g = *outline;
    ASSERT_EQ(g.columnLines.size(), 48u);  // 24 pairs
    for (const ColumnLine& c : g.columnLines) {
        EXPECT_NEAR(std::hypot(c.top.x, c.top.y), g.meridian.ringBeamRadius, 1e-9);
        EXPECT_NEAR(std::hypot(c.foot.x, c.foot.y), g.columns.columnFootRadius, 1e-9);
        const double length = std::hypot(c.top.x - c.foot.x, c.top.y - c.foot.y, c.top.z - c.foot.z);
        EXPECT_NEAR(length, g.columns.columnLength, 0.01);  // the model puts the top ends on the tangent plane
    }
    // The two columns of pair 0 lie mirrored about +x, their top ends 2 x m_UpperHalfSpacing apart.
    EXPECT_NEAR(g.columnLines[0].top.y, -g.columnLines[1].top.y, 1e-12);
    EXPECT_NEAR(g.columnLines[1].top.y - g.columnLines[0].top.y, 2 * 0.3, 1e-9);
}

}  // namespace
}  // namespace corvex
