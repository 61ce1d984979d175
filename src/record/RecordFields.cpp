// The table of the record's number and integer members, in declared order.
#include "record/RecordFields.h"

#include <array>

namespace corvex {

namespace {

using R = DesignRecord;

constexpr RecordField Number(const char* name, int control, const char* label, double R::*member) {
    return {name, control, label, member, nullptr};
}
constexpr RecordField Integer(const char* name, int control, const char* label, int R::*member) {
    return {name, control, label, nullptr, member};
}

#define CORVEX_NUMBER(member, control, label) Number(#member, control, label, &R::member)
#define CORVEX_INTEGER(member, control, label) Integer(#member, control, label, &R::member)

const std::array<RecordField, 40> kFields = {{
    CORVEX_NUMBER(m_BottomDiameter, 1002, "底部直径(m)"),
    CORVEX_NUMBER(m_ThroatDiameter, 1005, "喉部直径(m)"),
    CORVEX_NUMBER(m_ThroatDepth, 1006, "喉部深度(m)"),
    CORVEX_NUMBER(m_TowerHeight, 1003, "冷却塔总高(m)"),
    CORVEX_NUMBER(m_InletHeight, 1004, "进风口高度(m)"),
    CORVEX_NUMBER(m_TopAngle, 1007, "壳顶倾角(°)"),
    CORVEX_NUMBER(m_BottomAngle, 1008, "壳底倾角(°)"),
    CORVEX_NUMBER(m_MaxThickness, 1009, "壳最大厚度(m)"),
    CORVEX_NUMBER(m_MinThickness, 1010, "壳最小厚度(m)"),
    CORVEX_NUMBER(m_FormHeight, 1011, "模板高度(m)"),
    CORVEX_NUMBER(m_FormWidth, 1012, "模板宽度(m)"),
    CORVEX_NUMBER(m_RingBeamWidth, 1013, "下环梁宽度(m)"),
    CORVEX_NUMBER(m_RingBeamHeight, 1014, "下环梁高度(m)"),
    CORVEX_NUMBER(m_ColumnPairs, 1015, "斜支柱对数"),
    CORVEX_NUMBER(m_ColumnDiameter, 1016, "支柱直径(m)"),
    CORVEX_NUMBER(m_ThicknessExponent, 1017, "壳体厚度指数"),
    CORVEX_NUMBER(m_FootingWidth, 1018, "环基宽度(m)"),
    CORVEX_NUMBER(m_FootingThickness, 1019, "环基厚度(m)"),
    CORVEX_NUMBER(m_UpperHalfSpacing, 1021, "斜支柱与下环梁上交点距离之半(m)"),
    CORVEX_NUMBER(m_LowerHalfSpacing, 1022, "斜支柱与环基下交点距离之半(m)"),
    CORVEX_NUMBER(m_SoilModulusV, 1063, "垂直弹性模量"),
    CORVEX_NUMBER(m_SoilModulusH, 1062, "水平弹性模量"),
    CORVEX_NUMBER(m_FootingTopLevel, 1030, "环基顶标高(m)"),
    CORVEX_NUMBER(m_TopThickness, 1020, "塔顶厚度(m)"),
    CORVEX_NUMBER(m_ColumnConcreteE, 0, ""),
    CORVEX_NUMBER(m_ShellConcreteE, 0, ""),
    CORVEX_NUMBER(m_FootingConcreteE, 0, ""),
    CORVEX_INTEGER(m_StationCount, 0, ""),
    CORVEX_NUMBER(m_WindPressure, 1032, "基本风压Wo"),
    CORVEX_NUMBER(m_MinTemperature, 1029, "30年极低气温(C°)"),
    CORVEX_NUMBER(m_WallTempDiff, 1033, "0°处的壁面温差"),
    CORVEX_NUMBER(m_FillBottomHeight, 1034, "淋水装置底部高度(m)"),
    CORVEX_NUMBER(m_FillTopHeight, 1035, "淋水装置顶部高度(m)"),
    CORVEX_NUMBER(m_TerrainFactor, 0, ""),
    CORVEX_INTEGER(m_ShellCover, 1028, "保护层厚度(mm)"),
    CORVEX_INTEGER(m_ColumnCover, 1051, "保护层厚度(mm)"),
    CORVEX_INTEGER(m_FootingCover, 1055, "保护层厚度(mm)"),
    CORVEX_NUMBER(m_ShellMinRebarRatio, 1027, "最小配筋率(%)"),
    CORVEX_NUMBER(m_ColumnMinRebarRatio, 1050, "最小配筋率(%)"),
    CORVEX_NUMBER(m_FootingMinRebarRatio, 1054, "最小配筋率(%)"),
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

const RecordField* FindRecordFieldByControl(int control) {
    if (control == 0) return nullptr;
    for (const RecordField& field : kFields)
        if (field.control == control) return &field;
    return nullptr;
}

}  // namespace corvex
