// The table of the record's number and integer members, in declared order.
#include "record/RecordFields.h"

#include <array>

namespace corvex {

namespace {

using R = DesignRecord;

constexpr RecordField Number(const char* name, const char* label, double R::*member) {
    return {name, label, member, nullptr};
}
constexpr RecordField Integer(const char* name, const char* label, int R::*member) {
    return {name, label, nullptr, member};
}

#define CORVEX_NUMBER(member, label) Number(#member, label, &R::member)
#define CORVEX_INTEGER(member, label) Integer(#member, label, &R::member)

const std::array<RecordField, 40> kFields = {{
    CORVEX_NUMBER(m_BottomDiameter, "底部直径(m)"),
    CORVEX_NUMBER(m_ThroatDiameter, "喉部直径(m)"),
    CORVEX_NUMBER(m_ThroatDepth, "喉部深度(m)"),
    CORVEX_NUMBER(m_TowerHeight, "冷却塔总高(m)"),
    CORVEX_NUMBER(m_InletHeight, "进风口高度(m)"),
    CORVEX_NUMBER(m_TopAngle, "壳顶倾角(°)"),
    CORVEX_NUMBER(m_BottomAngle, "壳底倾角(°)"),
    CORVEX_NUMBER(m_MaxThickness, "壳最大厚度(m)"),
    CORVEX_NUMBER(m_MinThickness, "壳最小厚度(m)"),
    CORVEX_NUMBER(m_FormHeight, "模板高度(m)"),
    CORVEX_NUMBER(m_FormWidth, "模板宽度(m)"),
    CORVEX_NUMBER(m_RingBeamWidth, "下环梁宽度(m)"),
    CORVEX_NUMBER(m_RingBeamHeight, "下环梁高度(m)"),
    CORVEX_NUMBER(m_ColumnPairs, "斜支柱对数"),
    CORVEX_NUMBER(m_ColumnDiameter, "支柱直径(m)"),
    CORVEX_NUMBER(m_ThicknessExponent, "壳体厚度指数"),
    CORVEX_NUMBER(m_FootingWidth, "环基宽度(m)"),
    CORVEX_NUMBER(m_FootingThickness, "环基厚度(m)"),
    CORVEX_NUMBER(m_UpperHalfSpacing, "斜支柱与下环梁上交点距离之半(m)"),
    CORVEX_NUMBER(m_LowerHalfSpacing, "斜支柱与环基下交点距离之半(m)"),
    CORVEX_NUMBER(m_SoilModulusV, "垂直弹性模量"),
    CORVEX_NUMBER(m_SoilModulusH, "水平弹性模量"),
    CORVEX_NUMBER(m_FootingTopLevel, "环基顶标高(m)"),
    CORVEX_NUMBER(m_TopThickness, "塔顶厚度(m)"),
    CORVEX_NUMBER(m_ColumnConcreteE, ""),
    CORVEX_NUMBER(m_ShellConcreteE, ""),
    CORVEX_NUMBER(m_FootingConcreteE, ""),
    CORVEX_INTEGER(m_StationCount, ""),
    CORVEX_NUMBER(m_WindPressure, "基本风压Wo"),
    CORVEX_NUMBER(m_MinTemperature, "30年极低气温(C°)"),
    CORVEX_NUMBER(m_WallTempDiff, "0°处的壁面温差"),
    CORVEX_NUMBER(m_FillBottomHeight, "淋水装置底部高度(m)"),
    CORVEX_NUMBER(m_FillTopHeight, "淋水装置顶部高度(m)"),
    CORVEX_NUMBER(m_TerrainFactor, ""),
    CORVEX_INTEGER(m_ShellCover, "保护层厚度(mm)"),
    CORVEX_INTEGER(m_ColumnCover, "保护层厚度(mm)"),
    CORVEX_INTEGER(m_FootingCover, "保护层厚度(mm)"),
    CORVEX_NUMBER(m_ShellMinRebarRatio, "最小配筋率(%)"),
    CORVEX_NUMBER(m_ColumnMinRebarRatio, "最小配筋率(%)"),
    CORVEX_NUMBER(m_FootingMinRebarRatio, "最小配筋率(%)"),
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
