// The standard shell dimensions by water-spray area, after table 9.3.1 of the hydraulic design code.
#include "sizes/StandardSizes.h"

#include <cstdlib>

namespace corvex {

namespace {

// The 17 members that vary by row.
struct SizeRow {
    double bottomDiameter, throatDiameter, throatDepth, towerHeight, inletHeight;
    double fillBottomHeight, fillTopHeight;
    double maxThickness, minThickness, topThickness, ringBeamWidth, columnPairs, columnDiameter;
    double upperHalfSpacing, lowerHalfSpacing, footingWidth, footingThickness;
};

constexpr std::array<SizeRow, kStandardSizeCount> kRows = {{
    // D       Dt      depth  H    inlet fillB fillT  tmax  tmin   ttop  ringW pairs dcol  up    low   footW footT
    {28.7,    14.7,   10,    40,  3,    3.5,  7.3,   0.3,  0.12,  0.3,  0.5,  24, 0.25, 0.3,  0.35, 2.4, 0.5},
    {33.8,    17.84,  11.25, 45,  3,    3.5,  7.3,   0.35, 0.12,  0.3,  0.55, 24, 0.3,  0.35, 0.4,  2.5, 0.5},
    {37.8,    20.5,   12.5,  50,  3.3,  3.8,  7.6,   0.4,  0.125, 0.3,  0.55, 28, 0.35, 0.4,  0.45, 3,   0.5},
    {43,      22.556, 13.75, 55,  3.5,  4,    7.8,   0.4,  0.125, 0.3,  0.6,  32, 0.35, 0.4,  0.45, 3,   1},
    {47.6,    25.5,   15,    60,  3.6,  4.1,  7.9,   0.4,  0.135, 0.3,  0.6,  32, 0.35, 0.4,  0.45, 3,   1},
    {55.2,    31.25,  18.75, 75,  5.2,  5.7,  9.5,   0.5,  0.14,  0.3,  0.7,  32, 0.45, 0.5,  0.2,  3.5, 1},
    {61.5,    34.822, 21.25, 85,  5.6,  6.1,  10.1,  0.5,  0.145, 0.3,  0.7,  32, 0.45, 0.5,  0.2,  3.5, 1},
    {67.4,    38.054, 22.5,  90,  6,    6.5,  10.3,  0.5,  0.15,  0.3,  0.7,  36, 0.45, 0.5,  0.2,  3.5, 1.2},
    {72.6,    41.26,  23.75, 95,  6.4,  6.9,  10.7,  0.5,  0.155, 0.3,  0.7,  36, 0.45, 0.5,  0.2,  4,   1.2},
    {77.8,    43.936, 25,    100, 6.8,  7.3,  11.1,  0.5,  0.16,  0.3,  0.7,  40, 0.45, 0.5,  0.2,  4,   1.4},
    {82.5,    46.558, 26.25, 105, 7.2,  7.7,  11.5,  0.55, 0.165, 0.3,  0.75, 40, 0.5,  0.5,  0.2,  4,   1.4},
    {87,      49.038, 27.5,  110, 7.6,  8.1,  11.9,  0.55, 0.17,  0.35, 0.75, 40, 0.5,  0.5,  0.2,  4.5, 1.5},
    {91,      51.4,   28.75, 115, 7.9,  8.4,  12.2,  0.6,  0.175, 0.35, 0.8,  40, 0.55, 0.55, 0.25, 4.5, 1.5},
    {95,      53.65,  30,    120, 8.2,  8.8,  12.5,  0.6,  0.18,  0.35, 0.8,  48, 0.55, 0.6,  0.25, 4.5, 1.6},
    {98.8,    55.81,  31.25, 125, 8.5,  9.2,  12.8,  0.65, 0.185, 0.35, 0.85, 48, 0.6,  0.65, 0.3,  5,   1.6},
    {102.5,   57.854, 32.5,  130, 8.8,  9.4,  13.1,  0.7,  0.19,  0.35, 0.9,  48, 0.65, 0.7,  0.3,  5,   1.8},
    {106,     59.926, 33.75, 135, 9.1,  9.8,  13.4,  0.75, 0.195, 0.35, 0.95, 48, 0.7,  0.75, 0.35, 5,   1.8},
    {108.585, 61.39,  35,    140, 9.4,  10,   13.7,  0.8,  0.2,   0.35, 1,    48, 0.75, 0.8,  0.35, 5.5, 2},
    {111.89,  63.28,  36.25, 145, 9.7,  10.3, 14,    0.85, 0.21,  0.35, 1.05, 48, 0.8,  0.85, 0.4,  5.5, 2},
    {115.105, 65.116, 37.5,  150, 10,   10.6, 14.3,  0.9,  0.22,  0.35, 1.1,  48, 0.85, 0.9,  0.4,  6,   2.2},
    {118.323, 66.898, 38.75, 155, 10.3, 10.9, 14.6,  0.95, 0.23,  0.35, 1.15, 48, 0.9,  0.95, 0.45, 6,   2.2},
    {121.288, 68.637, 40,    160, 10.6, 11.2, 14.9,  1,    0.24,  0.4,  1.2,  48, 0.95, 1,    0.45, 6.5, 2.4},
    {127.122, 71.985, 41.25, 165, 11.1, 11.7, 15.4,  1.1,  0.25,  0.4,  1.3,  48, 1.05, 1.1,  0.5,  6.5, 2.4},
    {132.716, 75.188, 42.5,  170, 11.6, 12.2, 15.9,  1.2,  0.26,  0.4,  1.4,  48, 1.15, 1.2,  0.5,  7,   2.5},
    {138.09,  78.254, 43.75, 175, 12.1, 12.7, 16.4,  1.3,  0.27,  0.4,  1.5,  48, 1.25, 1.3,  0.55, 7,   2.5},
    {143.339, 81.21,  45,    180, 12.7, 13.4, 17,    1.4,  0.28,  0.4,  1.6,  48, 1.35, 1.4,  0.55, 7.5, 2.8},
    {148.423, 84.062, 46.25, 185, 13.3, 13.9, 17.6,  1.5,  0.29,  0.4,  1.7,  48, 1.45, 1.5,  0.6,  7.5, 2.8},
    {153.414, 86.818, 47.5,  190, 14,   14.6, 18.3,  1.6,  0.3,   0.45, 1.8,  48, 1.55, 1.6,  0.6,  8,   3},
}};

}  // namespace

bool ApplyStandardSize(DesignRecord& record, int index) {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kStandardSizeCount)) return false;
    const SizeRow& row = kRows[static_cast<std::size_t>(index)];
    record.m_BottomDiameter = row.bottomDiameter;
    record.m_ThroatDiameter = row.throatDiameter;
    record.m_ThroatDepth = row.throatDepth;
    record.m_TowerHeight = row.towerHeight;
    record.m_InletHeight = row.inletHeight;
    record.m_FillBottomHeight = row.fillBottomHeight;
    record.m_FillTopHeight = row.fillTopHeight;
    record.m_MaxThickness = row.maxThickness;
    record.m_MinThickness = row.minThickness;
    record.m_TopThickness = row.topThickness;
    record.m_RingBeamWidth = row.ringBeamWidth;
    record.m_ColumnPairs = row.columnPairs;
    record.m_ColumnDiameter = row.columnDiameter;
    record.m_UpperHalfSpacing = row.upperHalfSpacing;
    record.m_LowerHalfSpacing = row.lowerHalfSpacing;
    record.m_FootingWidth = row.footingWidth;
    record.m_FootingThickness = row.footingThickness;
    // The same in every row.
    record.m_TopAngle = 6;
    record.m_BottomAngle = 17.744;
    record.m_FormHeight = 1.3;
    record.m_FormWidth = 0.5;
    record.m_RingBeamHeight = 0.5;
    record.m_ThicknessExponent = 2.5;
    record.m_FootingTopLevel = -2;
    return true;
}

double StandardSprayAreaReached(double bottomDiameter) {
    double area = 0;
    for (int k = 0; k < kStandardSizeCount; ++k)
        if (bottomDiameter >= kRows[static_cast<std::size_t>(k)].bottomDiameter)
            area = std::strtod(kSprayAreas[static_cast<std::size_t>(k)], nullptr);
    return area;
}

}  // namespace corvex
