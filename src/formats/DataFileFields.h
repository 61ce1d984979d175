// The three data files' names, and the fields of the two one-line ones: Input2.Data (columns,
// ring foundation, materials, soil) and Input3.Data (loads and climate), in file order, with what
// each carries and the fixed values written among them. The generation run writes the files by
// these tables and the stages read them by the same. Header-only, standard library only.
//
// Both files are one unterminated line of fields separated by commas, "%d" for the integer field
// (the first, the segment count) and "%.3lf" for every other; Input2.Data has a comma after its
// last field as well, Input3.Data not.
#pragma once

#include <array>
#include <cstddef>

namespace corvex {

inline constexpr const char* kStationTableFile = "Input1.Data";
inline constexpr const char* kColumnDataFile = "Input2.Data";
inline constexpr const char* kLoadDataFile = "Input3.Data";

// Values the files carry that no field of the form sets.
inline constexpr double kShellPoisson = 0.2;         // Poisson's ratio of the shell's concrete
inline constexpr double kColumnPoisson = 0.2;        // of the columns' and ring foundation's concrete
inline constexpr double kInterferenceFactor = 1.05;  // wind load factor C for neighbouring towers

enum class ColumnDataField {
    Segments,           // shell segments between the stations of Input1.Data
    ColumnPairs,
    PairTopAngle,       // degrees at the axis between the top ends of one pair's columns
    NodeAngle,          // degrees at the axis between two converging columns' node points
    NodeRadius,         // m, the node points' symmetry line
    NodeLevel,          // m
    FootingBaseRadius,  // m, at the ring foundation's bottom face
    FootingMidLevel,    // m
    ColumnDiameter,     // m
    ShellE,             // Pa
    ColumnE,            // Pa
    FootingE,           // Pa
    FootingWidth,       // m
    FootingThickness,   // m
    ShellPoisson,       // kShellPoisson
    ColumnPoisson,      // kColumnPoisson
    SoilModulusV,       // Pa
    SoilModulusH,       // Pa
    Count
};

enum class LoadDataField {
    Segments,
    ColumnPairs,
    Interference,    // kInterferenceFactor
    PairTopAngle,    // degrees
    InletHeight,     // m
    FillBottom,      // m
    FillTop,         // m
    MinTemperature,  // °C
    WallTempDiff,    // K
    TerrainFactor,   // the factor beta of the terrain list
    WindPressure,    // N/m², the form's kN/m² times 1000
    TowerHeight,     // m
    Count
};

template <class Field>
constexpr std::size_t FieldIndex(Field field) {
    return static_cast<std::size_t>(field);
}

template <class Field>
inline constexpr std::size_t kFieldCount = FieldIndex(Field::Count);

// How a field is named in messages: its form label, or what it is.
struct DataFileField {
    const char* label;
    bool integer;  // written "%d", else "%.3lf"
};

inline constexpr std::array<DataFileField, kFieldCount<ColumnDataField>> kColumnDataFields{{
    {"分段数", true},
    {"斜支柱对数", false},
    {"一对斜支柱顶端夹角", false},
    {"相邻斜支柱节点夹角", false},
    {"节点对称线半径", false},
    {"节点标高", false},
    {"环基底面半径", false},
    {"环基中面标高", false},
    {"支柱直径(m)", false},
    {"壳体混凝土弹性模量", false},
    {"支柱混凝土弹性模量", false},
    {"环基混凝土弹性模量", false},
    {"环基宽度(m)", false},
    {"环基厚度(m)", false},
    {"壳体泊松比", false},
    {"支柱与环基泊松比", false},
    {"垂直弹性模量", false},
    {"水平弹性模量", false},
}};

inline constexpr std::array<DataFileField, kFieldCount<LoadDataField>> kLoadDataFields{{
    {"分段数", true},
    {"斜支柱对数", false},
    {"干扰系数", false},
    {"一对斜支柱顶端夹角", false},
    {"进风口高度(m)", false},
    {"淋水装置底部高度(m)", false},
    {"淋水装置顶部高度(m)", false},
    {"30年极低气温(C°)", false},
    {"0°处的壁面温差", false},
    {"地面粗糙度系数", false},
    {"基本风压Wo", false},
    {"冷却塔总高(m)", false},
}};

inline constexpr bool kColumnDataCommaAfterLast = true;
inline constexpr bool kLoadDataCommaAfterLast = false;

inline constexpr const char* FieldLabel(ColumnDataField field) {
    return kColumnDataFields[FieldIndex(field)].label;
}
inline constexpr const char* FieldLabel(LoadDataField field) {
    return kLoadDataFields[FieldIndex(field)].label;
}

}  // namespace corvex
