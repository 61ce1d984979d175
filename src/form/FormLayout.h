// The main form of the tower as tables: its frame, group boxes, controls in tab order, the
// order of the data exchange and the menu bar. One piece of code builds the form from them.
#pragma once

#include <array>

#include "record/DesignRecord.h"

namespace corvex::form {

inline constexpr const char* kFormCaption = "Corvex";
inline constexpr int kFormWidthUnits = 428;
inline constexpr int kFormHeightUnits = 359;
inline constexpr int kFormFontPoints = 9;

// The controls by their numbers; a number is also the control's object name "ctl<number>".
inline constexpr int kSprayAreaList = 1000;
inline constexpr int kTerrainList = 1001;
inline constexpr int kBottomDiameterField = 1002;
inline constexpr int kTowerHeightField = 1003;
inline constexpr int kInletHeightField = 1004;
inline constexpr int kThroatDiameterField = 1005;
inline constexpr int kThroatDepthField = 1006;
inline constexpr int kTopAngleField = 1007;
inline constexpr int kBottomAngleField = 1008;
inline constexpr int kMaxThicknessField = 1009;
inline constexpr int kMinThicknessField = 1010;
inline constexpr int kFormHeightField = 1011;
inline constexpr int kFormWidthField = 1012;
inline constexpr int kRingBeamWidthField = 1013;
inline constexpr int kRingBeamHeightField = 1014;
inline constexpr int kColumnPairsField = 1015;
inline constexpr int kColumnDiameterField = 1016;
inline constexpr int kThicknessExponentField = 1017;
inline constexpr int kFootingWidthField = 1018;
inline constexpr int kFootingThicknessField = 1019;
inline constexpr int kTopThicknessField = 1020;
inline constexpr int kUpperHalfSpacingField = 1021;
inline constexpr int kLowerHalfSpacingField = 1022;
inline constexpr int kPreviousButton = 1023;
inline constexpr int kFinishButton = 1024;
inline constexpr int kExitButton = 1025;
inline constexpr int kShellGradeList = 1026;
inline constexpr int kShellMinRebarField = 1027;
inline constexpr int kShellCoverField = 1028;
inline constexpr int kMinTemperatureField = 1029;
inline constexpr int kFootingTopLevelField = 1030;
inline constexpr int kShellSteelList = 1031;
inline constexpr int kWindPressureField = 1032;
inline constexpr int kWallTempDiffField = 1033;
inline constexpr int kFillBottomField = 1034;
inline constexpr int kFillTopField = 1035;
inline constexpr int kColumnMinRebarField = 1050;
inline constexpr int kColumnCoverField = 1051;
inline constexpr int kColumnGradeList = 1052;
inline constexpr int kColumnSteelList = 1053;
inline constexpr int kFootingMinRebarField = 1054;
inline constexpr int kFootingCoverField = 1055;
inline constexpr int kFootingGradeList = 1056;
inline constexpr int kFootingSteelList = 1057;
inline constexpr int kSoilModulusHField = 1062;
inline constexpr int kSoilModulusVField = 1063;

struct FormGroup {
    const char* caption;
    int x, y, w, h;  // dialog units
};

inline constexpr std::array<FormGroup, 7> kFormGroups = {{
    {"几何参数", 7, 3, 414, 151},
    {"材料参数", 7, 156, 414, 122},
    {"壳体", 12, 169, 100, 100},
    {"斜支柱", 116, 169, 100, 100},
    {"环基基础", 221, 169, 100, 100},
    {"地基特性", 325, 169, 89, 65},
    {"荷载参数", 7, 282, 336, 70},
}};

enum class ControlKind {
    Edit,              // one-line edit field
    ReadOnlyEdit,      // shows its text, takes no typing
    DropDown,          // drop-down list
    EditableDropDown,  // drop-down whose box also takes typed text (which has no effect)
    Button,            // push button
};

struct FormControl {
    int id;  // control number, also the object name "ctl<id>"
    ControlKind kind;
    int x, y, w, h;    // dialog units; for a list, h is the height with its list opened
    const char* text;  // the label to its left, or the button's text
    int labelX, labelY, labelW, labelH;
    int group;  // index into kFormGroups of the innermost group box, -1 for none
};

// In the order of the form, which is the tab order.
// clang-format off
inline constexpr std::array<FormControl, 46> kFormControls = {{
    {kSprayAreaList, ControlKind::EditableDropDown, 68, 19, 48, 30, "淋水面积(m2)", 21, 20, 44, 8, 0},
    {kBottomDiameterField, ControlKind::Edit, 174, 20, 40, 14, "底部直径(m)", 127, 21, 40, 8, 0},
    {kThroatDiameterField, ControlKind::Edit, 268, 20, 40, 14, "喉部直径(m)", 221, 21, 40, 8, 0},
    {kThroatDepthField, ControlKind::Edit, 362, 20, 40, 14, "喉部深度(m)", 314, 21, 40, 8, 0},
    {kTowerHeightField, ControlKind::Edit, 75, 42, 40, 14, "冷却塔总高(m)", 24, 45, 47, 8, 0},
    {kInletHeightField, ControlKind::Edit, 174, 42, 40, 14, "进风口高度(m)", 120, 45, 47, 8, 0},
    {kTopAngleField, ControlKind::Edit, 268, 42, 40, 14, "壳顶倾角(°)", 223, 45, 38, 8, 0},
    {kBottomAngleField, ControlKind::Edit, 362, 42, 40, 14, "壳底倾角(°)", 316, 45, 38, 8, 0},
    {kMaxThicknessField, ControlKind::Edit, 76, 65, 40, 14, "壳最大厚度(m)", 24, 68, 47, 8, 0},
    {kMinThicknessField, ControlKind::Edit, 174, 65, 40, 14, "壳最小厚度(m)", 120, 68, 47, 8, 0},
    {kFormHeightField, ControlKind::Edit, 268, 65, 40, 14, "模板高度(m)", 221, 68, 40, 8, 0},
    {kFormWidthField, ControlKind::Edit, 362, 65, 40, 14, "模板宽度(m)", 314, 68, 40, 8, 0},
    {kRingBeamWidthField, ControlKind::Edit, 76, 87, 40, 14, "下环梁宽度(m)", 24, 90, 47, 8, 0},
    {kRingBeamHeightField, ControlKind::Edit, 174, 87, 40, 14, "下环梁高度(m)", 120, 90, 47, 8, 0},
    {kColumnPairsField, ControlKind::Edit, 268, 87, 40, 14, "斜支柱对数", 226, 90, 35, 8, 0},
    {kColumnDiameterField, ControlKind::Edit, 362, 87, 40, 14, "支柱直径(m)", 314, 90, 40, 8, 0},
    {kThicknessExponentField, ControlKind::Edit, 76, 107, 40, 14, "壳体厚度指数", 29, 110, 42, 8, 0},
    {kFootingWidthField, ControlKind::Edit, 174, 107, 40, 14, "环基宽度(m)", 125, 110, 40, 8, 0},
    {kFootingThicknessField, ControlKind::Edit, 268, 107, 40, 14, "环基厚度(m)", 219, 110, 40, 8, 0},
    {kTopThicknessField, ControlKind::Edit, 362, 107, 40, 14, "塔顶厚度(m)", 314, 110, 40, 8, 0},
    {kUpperHalfSpacingField, ControlKind::Edit, 122, 128, 40, 14, "斜支柱与下环梁上交点距离之半(m)", 11, 131, 108, 8, 0},
    {kLowerHalfSpacingField, ControlKind::Edit, 268, 128, 40, 14, "斜支柱与环基下交点距离之半(m)", 165, 131, 102, 8, 0},
    {kFootingTopLevelField, ControlKind::Edit, 362, 128, 40, 14, "环基顶标高(m)", 312, 131, 47, 8, 0},
    {kShellGradeList, ControlKind::DropDown, 59, 188, 48, 45, "砼强度等级", 19, 189, 35, 8, 2},
    {kShellSteelList, ControlKind::DropDown, 59, 207, 48, 30, "钢筋种类", 26, 209, 28, 8, 2},
    {kShellCoverField, ControlKind::ReadOnlyEdit, 67, 227, 40, 14, "保护层厚度(mm)", 15, 229, 52, 8, 2},
    {kShellMinRebarField, ControlKind::ReadOnlyEdit, 67, 247, 40, 14, "最小配筋率(%)", 18, 249, 48, 8, 2},
    {kColumnGradeList, ControlKind::DropDown, 163, 188, 48, 30, "砼强度等级", 123, 189, 35, 8, 3},
    {kColumnSteelList, ControlKind::DropDown, 163, 207, 48, 30, "钢筋种类", 131, 209, 28, 8, 3},
    {kColumnCoverField, ControlKind::ReadOnlyEdit, 171, 227, 40, 14, "保护层厚度(mm)", 118, 229, 52, 8, 3},
    {kColumnMinRebarField, ControlKind::ReadOnlyEdit, 171, 247, 40, 14, "最小配筋率(%)", 121, 249, 48, 8, 3},
    {kFootingGradeList, ControlKind::DropDown, 268, 188, 48, 30, "砼强度等级", 228, 189, 35, 8, 4},
    {kFootingSteelList, ControlKind::DropDown, 268, 207, 48, 30, "钢筋种类", 236, 209, 28, 8, 4},
    {kFootingCoverField, ControlKind::ReadOnlyEdit, 276, 227, 40, 14, "保护层厚度(mm)", 223, 229, 52, 8, 4},
    {kFootingMinRebarField, ControlKind::ReadOnlyEdit, 276, 247, 40, 14, "最小配筋率(%)", 226, 249, 48, 8, 4},
    {kSoilModulusVField, ControlKind::Edit, 371, 187, 40, 14, "垂直弹性模量", 328, 189, 42, 8, 5},
    {kSoilModulusHField, ControlKind::Edit, 371, 207, 40, 14, "水平弹性模量", 328, 209, 42, 8, 5},
    {kWindPressureField, ControlKind::Edit, 65, 299, 40, 14, "基本风压Wo", 21, 301, 40, 14, 6},
    {kTerrainList, ControlKind::EditableDropDown, 66, 325, 40, 30, "地面粗糙度类别", 12, 325, 49, 14, 6},
    {kMinTemperatureField, ControlKind::Edit, 174, 299, 40, 14, "30年极低气温(C°)", 109, 301, 56, 14, 6},
    {kWallTempDiffField, ControlKind::Edit, 174, 323, 40, 14, "0°处的壁面温差", 115, 325, 50, 14, 6},
    {kFillBottomField, ControlKind::Edit, 295, 299, 40, 14, "淋水装置底部高度(m)", 224, 301, 67, 14, 6},
    {kFillTopField, ControlKind::Edit, 295, 323, 40, 14, "淋水装置顶部高度(m)", 224, 325, 67, 14, 6},
    {kPreviousButton, ControlKind::Button, 353, 286, 50, 14, "上一步", 0, 0, 0, 0, -1},
    {kFinishButton, ControlKind::Button, 353, 313, 50, 14, "完成", 0, 0, 0, 0, -1},
    {kExitButton, ControlKind::Button, 353, 338, 50, 14, "退出", 0, 0, 0, 0, -1},
}};
// clang-format on

// One binding of the data exchange: a field and the record's member it shows, or a list, whose
// entries and selection live in the control.
struct ExchangeBinding {
    int id;
    double DesignRecord::*number = nullptr;  // the member when it is a double
    int DesignRecord::*integer = nullptr;    // the member when it is an int
    constexpr bool IsList() const { return !number && !integer; }
};
constexpr ExchangeBinding Number(int id, double DesignRecord::*member) {
    return {id, member, nullptr};
}
constexpr ExchangeBinding Integer(int id, int DesignRecord::*member) {
    return {id, nullptr, member};
}
constexpr ExchangeBinding List(int id) { return {id, nullptr, nullptr}; }

// The bindings of the data exchange, in the order they run.
inline constexpr std::array<ExchangeBinding, 43> kExchangeOrder = {{
    List(kSprayAreaList),
    Number(kBottomDiameterField, &DesignRecord::m_BottomDiameter),
    Number(kThroatDiameterField, &DesignRecord::m_ThroatDiameter),
    Number(kThroatDepthField, &DesignRecord::m_ThroatDepth),
    Number(kTowerHeightField, &DesignRecord::m_TowerHeight),
    Number(kInletHeightField, &DesignRecord::m_InletHeight),
    Number(kTopAngleField, &DesignRecord::m_TopAngle),
    Number(kBottomAngleField, &DesignRecord::m_BottomAngle),
    Number(kMaxThicknessField, &DesignRecord::m_MaxThickness),
    Number(kMinThicknessField, &DesignRecord::m_MinThickness),
    Number(kFormHeightField, &DesignRecord::m_FormHeight),
    Number(kFormWidthField, &DesignRecord::m_FormWidth),
    Number(kRingBeamWidthField, &DesignRecord::m_RingBeamWidth),
    Number(kRingBeamHeightField, &DesignRecord::m_RingBeamHeight),
    Number(kColumnPairsField, &DesignRecord::m_ColumnPairs),
    Number(kColumnDiameterField, &DesignRecord::m_ColumnDiameter),
    Number(kThicknessExponentField, &DesignRecord::m_ThicknessExponent),
    Number(kFootingWidthField, &DesignRecord::m_FootingWidth),
    Number(kFootingThicknessField, &DesignRecord::m_FootingThickness),
    Number(kUpperHalfSpacingField, &DesignRecord::m_UpperHalfSpacing),
    Number(kLowerHalfSpacingField, &DesignRecord::m_LowerHalfSpacing),
    List(kShellGradeList),
    List(kColumnGradeList),
    List(kFootingGradeList),
    Number(kSoilModulusVField, &DesignRecord::m_SoilModulusV),
    Number(kSoilModulusHField, &DesignRecord::m_SoilModulusH),
    Number(kFootingTopLevelField, &DesignRecord::m_FootingTopLevel),
    Number(kTopThicknessField, &DesignRecord::m_TopThickness),
    Number(kWindPressureField, &DesignRecord::m_WindPressure),
    Number(kMinTemperatureField, &DesignRecord::m_MinTemperature),
    Number(kWallTempDiffField, &DesignRecord::m_WallTempDiff),
    Number(kFillBottomField, &DesignRecord::m_FillBottomHeight),
    Number(kFillTopField, &DesignRecord::m_FillTopHeight),
    List(kTerrainList),
    List(kShellSteelList),
    List(kColumnSteelList),
    List(kFootingSteelList),
    Integer(kShellCoverField, &DesignRecord::m_ShellCover),
    Integer(kColumnCoverField, &DesignRecord::m_ColumnCover),
    Integer(kFootingCoverField, &DesignRecord::m_FootingCover),
    Number(kShellMinRebarField, &DesignRecord::m_ShellMinRebarRatio),
    Number(kColumnMinRebarField, &DesignRecord::m_ColumnMinRebarRatio),
    Number(kFootingMinRebarField, &DesignRecord::m_FootingMinRebarRatio),
}};

// The menu bar: items under their pop-up menus, in order. "数据输入(&R)", "数据保存(&S)",
// "另存为(&A)...", "最近的工程(&J)", "塔形预览(&P)", "结构计算与配筋(&C)", "设计依据(&B)..." and
// "关于(&A)....." have actions; the others none.
struct MenuItem {
    const char* menu;
    int command;
    const char* text;
};

inline constexpr int kAboutCommand = 32771;
inline constexpr int kDataInputCommand = 32785;
inline constexpr int kDataSaveCommand = 32772;
inline constexpr int kTowerPreviewCommand = 32777;
inline constexpr int kDesignRunCommand = 32778;
inline constexpr int kSaveAsCommand = 32786;
inline constexpr int kRecentProjectsCommand = 32787;  // a submenu of the projects opened last
inline constexpr int kDesignBasisCommand = 32788;

inline constexpr std::array<MenuItem, 12> kMenuItems = {{
    {"文件(&F)", kDataInputCommand, "数据输入(&R)"},
    {"文件(&F)", kDataSaveCommand, "数据保存(&S)"},
    {"文件(&F)", kSaveAsCommand, "另存为(&A)..."},
    {"文件(&F)", kRecentProjectsCommand, "最近的工程(&J)"},
    {"文件(&F)", 32781, "数据输出(&I)"},
    {"编辑(&E)", 32774, "NULL"},
    {"编辑(&E)", 32775, "NULL"},
    {"软件主要功能", kTowerPreviewCommand, "塔形预览(&P)"},
    {"软件主要功能", kDesignRunCommand, "结构计算与配筋(&C)"},
    {"软件主要功能", kDesignBasisCommand, "设计依据(&B)..."},
    {"帮助(&H)", kAboutCommand, "关于(&A)....."},
    {"帮助(&H)", 32780, "NULL"},
}};

}  // namespace corvex::form
