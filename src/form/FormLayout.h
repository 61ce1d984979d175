// The main form of the tower as tables: its frame, group boxes, controls in tab order, the
// order of the data exchange and the menu bar. One piece of code builds the form from them.
#pragma once

#include <array>

namespace corvex::form {

inline constexpr const char* kFormCaption = "Corvex";
inline constexpr int kFormWidthUnits = 428;
inline constexpr int kFormHeightUnits = 359;
inline constexpr int kFormFontPoints = 9;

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
    {1000, ControlKind::EditableDropDown, 68, 19, 48, 30, "淋水面积(m2)", 21, 20, 44, 8, 0},
    {1002, ControlKind::Edit, 174, 20, 40, 14, "底部直径(m)", 127, 21, 40, 8, 0},
    {1005, ControlKind::Edit, 268, 20, 40, 14, "喉部直径(m)", 221, 21, 40, 8, 0},
    {1006, ControlKind::Edit, 362, 20, 40, 14, "喉部深度(m)", 314, 21, 40, 8, 0},
    {1003, ControlKind::Edit, 75, 42, 40, 14, "冷却塔总高(m)", 24, 45, 47, 8, 0},
    {1004, ControlKind::Edit, 174, 42, 40, 14, "进风口高度(m)", 120, 45, 47, 8, 0},
    {1007, ControlKind::Edit, 268, 42, 40, 14, "壳顶倾角(°)", 223, 45, 38, 8, 0},
    {1008, ControlKind::Edit, 362, 42, 40, 14, "壳底倾角(°)", 316, 45, 38, 8, 0},
    {1009, ControlKind::Edit, 76, 65, 40, 14, "壳最大厚度(m)", 24, 68, 47, 8, 0},
    {1010, ControlKind::Edit, 174, 65, 40, 14, "壳最小厚度(m)", 120, 68, 47, 8, 0},
    {1011, ControlKind::Edit, 268, 65, 40, 14, "模板高度(m)", 221, 68, 40, 8, 0},
    {1012, ControlKind::Edit, 362, 65, 40, 14, "模板宽度(m)", 314, 68, 40, 8, 0},
    {1013, ControlKind::Edit, 76, 87, 40, 14, "下环梁宽度(m)", 24, 90, 47, 8, 0},
    {1014, ControlKind::Edit, 174, 87, 40, 14, "下环梁高度(m)", 120, 90, 47, 8, 0},
    {1015, ControlKind::Edit, 268, 87, 40, 14, "斜支柱对数", 226, 90, 35, 8, 0},
    {1016, ControlKind::Edit, 362, 87, 40, 14, "支柱直径(m)", 314, 90, 40, 8, 0},
    {1017, ControlKind::Edit, 76, 107, 40, 14, "壳体厚度指数", 29, 110, 42, 8, 0},
    {1018, ControlKind::Edit, 174, 107, 40, 14, "环基宽度(m)", 125, 110, 40, 8, 0},
    {1019, ControlKind::Edit, 268, 107, 40, 14, "环基厚度(m)", 219, 110, 40, 8, 0},
    {1020, ControlKind::Edit, 362, 107, 40, 14, "塔顶厚度(m)", 314, 110, 40, 8, 0},
    {1021, ControlKind::Edit, 122, 128, 40, 14, "斜支柱与下环梁上交点距离之半(m)", 11, 131, 108, 8, 0},
    {1022, ControlKind::Edit, 268, 128, 40, 14, "斜支柱与环基下交点距离之半(m)", 165, 131, 102, 8, 0},
    {1030, ControlKind::Edit, 362, 128, 40, 14, "环基顶标高(m)", 312, 131, 47, 8, 0},
    {1026, ControlKind::DropDown, 59, 188, 48, 45, "砼强度等级", 19, 189, 35, 8, 2},
    {1031, ControlKind::DropDown, 59, 207, 48, 30, "钢筋种类", 26, 209, 28, 8, 2},
    {1028, ControlKind::ReadOnlyEdit, 67, 227, 40, 14, "保护层厚度(mm)", 15, 229, 52, 8, 2},
    {1027, ControlKind::ReadOnlyEdit, 67, 247, 40, 14, "最小配筋率(%)", 18, 249, 48, 8, 2},
    {1052, ControlKind::DropDown, 163, 188, 48, 30, "砼强度等级", 123, 189, 35, 8, 3},
    {1053, ControlKind::DropDown, 163, 207, 48, 30, "钢筋种类", 131, 209, 28, 8, 3},
    {1051, ControlKind::ReadOnlyEdit, 171, 227, 40, 14, "保护层厚度(mm)", 118, 229, 52, 8, 3},
    {1050, ControlKind::ReadOnlyEdit, 171, 247, 40, 14, "最小配筋率(%)", 121, 249, 48, 8, 3},
    {1056, ControlKind::DropDown, 268, 188, 48, 30, "砼强度等级", 228, 189, 35, 8, 4},
    {1057, ControlKind::DropDown, 268, 207, 48, 30, "钢筋种类", 236, 209, 28, 8, 4},
    {1055, ControlKind::ReadOnlyEdit, 276, 227, 40, 14, "保护层厚度(mm)", 223, 229, 52, 8, 4},
    {1054, ControlKind::ReadOnlyEdit, 276, 247, 40, 14, "最小配筋率(%)", 226, 249, 48, 8, 4},
    {1063, ControlKind::Edit, 371, 187, 40, 14, "垂直弹性模量", 328, 189, 42, 8, 5},
    {1062, ControlKind::Edit, 371, 207, 40, 14, "水平弹性模量", 328, 209, 42, 8, 5},
    {1032, ControlKind::Edit, 65, 299, 40, 14, "基本风压Wo", 21, 301, 40, 14, 6},
    {1001, ControlKind::EditableDropDown, 66, 325, 40, 30, "地面粗糙度类别", 12, 325, 49, 14, 6},
    {1029, ControlKind::Edit, 174, 299, 40, 14, "30年极低气温(C°)", 109, 301, 56, 14, 6},
    {1033, ControlKind::Edit, 174, 323, 40, 14, "0°处的壁面温差", 115, 325, 50, 14, 6},
    {1034, ControlKind::Edit, 295, 299, 40, 14, "淋水装置底部高度(m)", 224, 301, 67, 14, 6},
    {1035, ControlKind::Edit, 295, 323, 40, 14, "淋水装置顶部高度(m)", 224, 325, 67, 14, 6},
    {1023, ControlKind::Button, 353, 286, 50, 14, "上一步", 0, 0, 0, 0, -1},
    {1024, ControlKind::Button, 353, 313, 50, 14, "完成", 0, 0, 0, 0, -1},
    {1025, ControlKind::Button, 353, 338, 50, 14, "退出", 0, 0, 0, 0, -1},
}};
// clang-format on

// The bindings of the data exchange, by control, in the order they run.
inline constexpr std::array<int, 43> kExchangeOrder = {
    1000, 1002, 1005, 1006, 1003, 1004, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015,
    1016, 1017, 1018, 1019, 1021, 1022, 1026, 1052, 1056, 1063, 1062, 1030, 1020, 1032, 1029,
    1033, 1034, 1035, 1001, 1031, 1053, 1057, 1028, 1051, 1055, 1027, 1050, 1054};

// The menu bar: items under their pop-up menus, in order. "数据输入(&R)", "数据保存(&S)",
// "塔形预览(&P)", "结构计算与配筋(&C)" and "关于(&A)....." have actions; the others none.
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

inline constexpr std::array<MenuItem, 9> kMenuItems = {{
    {"文件(&F)", kDataInputCommand, "数据输入(&R)"},
    {"文件(&F)", kDataSaveCommand, "数据保存(&S)"},
    {"文件(&F)", 32781, "数据输出(&I)"},
    {"编辑(&E)", 32774, "NULL"},
    {"编辑(&E)", 32775, "NULL"},
    {"软件主要功能", kTowerPreviewCommand, "塔形预览(&P)"},
    {"软件主要功能", kDesignRunCommand, "结构计算与配筋(&C)"},
    {"帮助(&H)", kAboutCommand, "关于(&A)....."},
    {"帮助(&H)", 32780, "NULL"},
}};

}  // namespace corvex::form
