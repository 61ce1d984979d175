// The table of the record's number and integer members, in declared order.
#include "record/RecordFields.h"

#include <array>

namespace corvex {

namespace {

using R = DesignRecord;

constexpr RecordField Number(const char* name, const char* label, double R::*member, ValueRange range) {
    return {name, label, member, nullptr, range};
}
constexpr RecordField Integer(const char* name, const char* label, int R::*member, ValueRange range) {
    return {name, label, nullptr, member, range};
}

#define CORVEX_NUMBER(member, label, range) Number(#member, label, &R::member, range)
#define CORVEX_INTEGER(member, label, range) Integer(#member, label, &R::member, range)

// Lengths in m, angles in degrees, moduli in Pa, temperatures in °C. The bounds are those of a
// cooling tower that can be built, not of what the arithmetic survives: the 28 standard sizes
// span bottom diameters of 28.7 to 153.4 m, heights of 40 to 190 m, walls of 0.12 to 1.6 m.
constexpr ValueRange kLength = Between(0.1, 10);      // a section's width, height, thickness
constexpr ValueRange kWall = Between(0.05, 5);        // a shell wall's thickness
constexpr ValueRange kTowerSize = Between(5, 500);    // diameters, heights, the throat's depth
constexpr ValueRange kLevel = Between(0, 300);        // a height above the base level
constexpr ValueRange kConcreteModulus = Between(1e10, 1e11);  // C15 to beyond C80
constexpr ValueRange kSoilModulus = Between(1e5, 1e12);       // soft clay to rock
constexpr ValueRange kTemperature = Between(-100, 100);
constexpr ValueRange kCover = WholeBetween(10, 200);  // mm
constexpr ValueRange kRebarRatio = Between(0, 5);     // %

const std::array<RecordField, 40> kFields = {{
    CORVEX_NUMBER(m_BottomDiameter, "底部直径(m)", kTowerSize),
    CORVEX_NUMBER(m_ThroatDiameter, "喉部直径(m)", kTowerSize),
    CORVEX_NUMBER(m_ThroatDepth, "喉部深度(m)", Above(0, 500)),
    CORVEX_NUMBER(m_TowerHeight, "冷却塔总高(m)", kTowerSize),
    CORVEX_NUMBER(m_InletHeight, "进风口高度(m)", Above(0, 100)),
    CORVEX_NUMBER(m_TopAngle, "壳顶倾角(°)", Between(-30, 30)),
    CORVEX_NUMBER(m_BottomAngle, "壳底倾角(°)", Between(0, 45)),
    CORVEX_NUMBER(m_MaxThickness, "壳最大厚度(m)", kWall),
    CORVEX_NUMBER(m_MinThickness, "壳最小厚度(m)", kWall),
    CORVEX_NUMBER(m_FormHeight, "模板高度(m)", kLength),
    CORVEX_NUMBER(m_FormWidth, "模板宽度(m)", kLength),
    CORVEX_NUMBER(m_RingBeamWidth, "下环梁宽度(m)", kLength),
    CORVEX_NUMBER(m_RingBeamHeight, "下环梁高度(m)", kLength),
    CORVEX_NUMBER(m_ColumnPairs, "斜支柱对数", WholeBetween(3, 1000)),
    CORVEX_NUMBER(m_ColumnDiameter, "支柱直径(m)", Between(0.1, 5)),
    CORVEX_NUMBER(m_ThicknessExponent, "壳体厚度指数", Between(0.1, 20)),
    CORVEX_NUMBER(m_FootingWidth, "环基宽度(m)", Between(0.5, 30)),
    CORVEX_NUMBER(m_FootingThickness, "环基厚度(m)", kLength),
    CORVEX_NUMBER(m_UpperHalfSpacing, "斜支柱与下环梁上交点距离之半(m)", Between(0.01, 10)),
    CORVEX_NUMBER(m_LowerHalfSpacing, "斜支柱与环基下交点距离之半(m)", Between(0.01, 10)),
    CORVEX_NUMBER(m_SoilModulusV, "垂直弹性模量", kSoilModulus),
    CORVEX_NUMBER(m_SoilModulusH, "水平弹性模量", kSoilModulus),
    CORVEX_NUMBER(m_FootingTopLevel, "环基顶标高(m)", Between(-50, 50)),
    CORVEX_NUMBER(m_TopThickness, "塔顶厚度(m)", kWall),
    CORVEX_NUMBER(m_ColumnConcreteE, "", kConcreteModulus),
    CORVEX_NUMBER(m_ShellConcreteE, "", kConcreteModulus),
    CORVEX_NUMBER(m_FootingConcreteE, "", kConcreteModulus),
    CORVEX_INTEGER(m_StationCount, "", ValueRange{}),
    CORVEX_NUMBER(m_WindPressure, "基本风压Wo", Between(0.1, 5)),
    CORVEX_NUMBER(m_MinTemperature, "30年极低气温(C°)", kTemperature),
    CORVEX_NUMBER(m_WallTempDiff, "0°处的壁面温差", kTemperature),
    CORVEX_NUMBER(m_FillBottomHeight, "淋水装置底部高度(m)", kLevel),
    CORVEX_NUMBER(m_FillTopHeight, "淋水装置顶部高度(m)", kLevel),
    CORVEX_NUMBER(m_TerrainFactor, "", Between(1, 3)),
    CORVEX_INTEGER(m_ShellCover, "保护层厚度(mm)", kCover),
    CORVEX_INTEGER(m_ColumnCover, "保护层厚度(mm)", kCover),
    CORVEX_INTEGER(m_FootingCover, "保护层厚度(mm)", kCover),
    CORVEX_NUMBER(m_ShellMinRebarRatio, "最小配筋率(%)", kRebarRatio),
    CORVEX_NUMBER(m_ColumnMinRebarRatio, "最小配筋率(%)", kRebarRatio),
    CORVEX_NUMBER(m_FootingMinRebarRatio, "最小配筋率(%)", kRebarRatio),
}};

#undef CORVEX_NUMBER
#undef CORVEX_INTEGER

}  // namespace

std::span<const RecordField> RecordFields() { return kFields; }

const RecordField* FindRecordField(std::string_view name) {
    for (const RecordField& field : kFields)
        if (name == field.name) return &field;
    return nullptr;
}

const RecordField* FindRecordField(double DesignRecord::*member) {
    for (const RecordField& field : kFields)
        if (member && field.number == member) return &field;
    return nullptr;
}

const RecordField* FindRecordField(int DesignRecord::*member) {
    for (const RecordField& field : kFields)
        if (member && field.integer == member) return &field;
    return nullptr;
}

}  // namespace corvex
