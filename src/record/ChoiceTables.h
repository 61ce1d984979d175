// The entries of the form's choice lists, the grade and terrain tables, the two proportion checks.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace corvex {

// The concrete grades, each with the values the design takes for it (N/mm²): the design basis's
// rows fc_, ft_, ftk_ and Ec_<grade> start from these (their sources are there), and a grade
// chosen in the form sets the record's modulus to Ec in Pa.
struct ConcreteGrade {
    const char* name;
    double fc, ft, ftk;  // design compressive and tensile strengths, characteristic tensile strength
    double ec;           // elastic modulus
};
inline constexpr std::array<ConcreteGrade, 6> kConcreteGradeTable = {{
    {"C25", 11.9, 1.27, 1.78, 2.80e4},
    {"C30", 14.3, 1.43, 2.01, 3.00e4},
    {"C35", 16.7, 1.57, 2.20, 3.15e4},
    {"C40", 19.1, 1.71, 2.39, 3.25e4},
    {"C45", 21.1, 1.80, 2.51, 3.35e4},
    {"C50", 23.1, 1.89, 2.64, 3.45e4},
}};

// The reinforcing steels, each with the values the design takes for it: the design basis's rows
// fy_, Es_ and column_min_ratio_<steel> start from these.
struct SteelGrade {
    const char* name;
    double fy, es;          // N/mm²: design strength in tension and compression, elastic modulus
    double columnMinRatio;  // %, all longitudinal bars of a column
};
inline constexpr std::array<SteelGrade, 2> kSteelTable = {{{"HPB300", 270, 2.10e5, 0.6}, {"HRB400", 360, 2.00e5, 0.55}}};

// Entries of the lists, in list order (index 0 first): the shell's and the columns' grades are
// C30 to C50, the ring foundation's one grade lower, C25 to C45.
inline constexpr std::size_t kFirstShellGrade = 1, kFirstFootingGrade = 0;
inline constexpr std::array<const char*, 5> kConcreteGrades = {
    kConcreteGradeTable[kFirstShellGrade].name, kConcreteGradeTable[kFirstShellGrade + 1].name,
    kConcreteGradeTable[kFirstShellGrade + 2].name, kConcreteGradeTable[kFirstShellGrade + 3].name,
    kConcreteGradeTable[kFirstShellGrade + 4].name};
inline constexpr std::array<const char*, 5> kFootingGrades = {
    kConcreteGradeTable[kFirstFootingGrade].name, kConcreteGradeTable[kFirstFootingGrade + 1].name,
    kConcreteGradeTable[kFirstFootingGrade + 2].name, kConcreteGradeTable[kFirstFootingGrade + 3].name,
    kConcreteGradeTable[kFirstFootingGrade + 4].name};
inline constexpr std::array<const char*, 3> kTerrainClasses = {"A", "B", "C"};
inline constexpr std::array<const char*, 2> kSteelTypes = {kSteelTable[0].name, kSteelTable[1].name};

// Elastic modulus in Pa for a selection index of the shell or column grade list (C30..C50);
// nullopt for an index outside the list.
std::optional<double> ConcreteGradeModulus(int index);
// The same for the ring-foundation grade list, which starts one grade lower (C25..C45).
std::optional<double> FootingGradeModulus(int index);
// m_TerrainFactor for a selection index of the terrain list (A 1.6, B 1.9, C 2.3).
std::optional<double> TerrainFactorOf(int index);

// The proportion warnings of the shell geometry table: true when the message is due.
bool TopAngleOutOfRange(double topAngle);                            // x < 6 or x > 8
bool HeightRatioOutOfRange(double towerHeight, double bottomDiameter);  // H/D < 1.2 or > 1.6

inline constexpr const char* kProportionWarningText = "表9.3.1-双曲线型风筒壳体几何尺寸";
inline constexpr const char* kProportionWarningCaption = "《火力发电厂水工设计规范》";

}  // namespace corvex
