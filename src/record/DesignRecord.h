// The design parameter record of one tower: every value the form shows and the data files carry.
#pragma once

namespace corvex {

// The members of the main dialog that hold the design parameters, with the constructor's defaults.
// The eight drop-down lists are not here: their entries and selections live in the form; the
// grade and terrain lists reach the record only through the choice tables (ChoiceTables.h).
struct DesignRecord {
    double m_BottomDiameter = 28.7;             // "底部直径(m)"
    double m_ThroatDiameter = 14.7;             // "喉部直径(m)"
    double m_ThroatDepth = 10;                  // "喉部深度(m)"
    double m_TowerHeight = 40;                  // "冷却塔总高(m)"
    double m_InletHeight = 3;                   // "进风口高度(m)"
    double m_TopAngle = 6;                      // "壳顶倾角(°)"
    double m_BottomAngle = 17.744;              // "壳底倾角(°)"
    double m_MaxThickness = 0.3;                // "壳最大厚度(m)"
    double m_MinThickness = 0.12;               // "壳最小厚度(m)"
    double m_FormHeight = 1.3;                  // "模板高度(m)"
    double m_FormWidth = 0.5;                   // "模板宽度(m)"
    double m_RingBeamWidth = 0.5;               // "下环梁宽度(m)"
    double m_RingBeamHeight = 0.5;              // "下环梁高度(m)"
    double m_ColumnPairs = 24;                  // "斜支柱对数" (a count held as a double)
    double m_ColumnDiameter = 0.25;             // "支柱直径(m)"
    double m_ThicknessExponent = 2.5;           // "壳体厚度指数"
    double m_FootingWidth = 3;                  // "环基宽度(m)"
    double m_FootingThickness = 1.2;            // "环基厚度(m)"
    double m_UpperHalfSpacing = 0.3;            // "斜支柱与下环梁上交点距离之半(m)"
    double m_LowerHalfSpacing = 0.2;            // "斜支柱与环基下交点距离之半(m)"
    double m_SoilModulusV = 50000000;           // "垂直弹性模量"
    double m_SoilModulusH = 35000000;           // "水平弹性模量"
    double m_FootingTopLevel = -2;              // "环基顶标高(m)"
    double m_TopThickness = 0.3;                // "塔顶厚度(m)"
    double m_ColumnConcreteE = 30000000000.0;   // no field: column grade list, C30
    double m_ShellConcreteE = 30000000000.0;    // no field: shell grade list, C30
    double m_FootingConcreteE = 28000000000.0;  // no field: ring-foundation grade list, C25
    int m_StationCount = 3;              // no field: advanced by the station march
    double m_WindPressure = 0.55;        // "基本风压Wo", kN/m²
    double m_MinTemperature = -10;       // "30年极低气温(C°)"
    double m_WallTempDiff = 15;          // "0°处的壁面温差"
    double m_FillBottomHeight = 3.5;     // "淋水装置底部高度(m)"
    double m_FillTopHeight = 7.3;        // "淋水装置顶部高度(m)"
    double m_TerrainFactor = 1.9;        // no field: terrain list, B
    int m_ShellCover = 25;               // "保护层厚度(mm)", shell (read-only)
    int m_ColumnCover = 35;              // "保护层厚度(mm)", columns (read-only)
    int m_FootingCover = 35;             // "保护层厚度(mm)", ring foundation (read-only)
    double m_ShellMinRebarRatio = 0.2;   // "最小配筋率(%)", shell (read-only)
    double m_ColumnMinRebarRatio = 0.2;  // "最小配筋率(%)", columns (read-only)
    double m_FootingMinRebarRatio = 0.2; // 1054 "最小配筋率(%)", ring foundation (read-only)
};

}  // namespace corvex
