// The selections of the form's eight lists, by entry text: the part of a design that the record
// does not hold. The grade and terrain lists also set record members through the choice tables
// (ChoiceTables.h); the steel lists and the grade names reach only the reinforcement design.
#pragma once

#include <string>

namespace corvex {

struct ListSelections {
    std::string sprayArea = "500";      // 1000 "淋水面积(m2)", kSprayAreas
    std::string shellGrade = "C30";     // 1026 shell concrete grade, kConcreteGrades
    std::string columnGrade = "C30";    // 1052 column concrete grade, kConcreteGrades
    std::string footingGrade = "C25";   // 1056 ring-foundation concrete grade, kFootingGrades
    std::string terrain = "B";          // 1001 "地面粗糙度类别", kTerrainClasses
    std::string shellSteel = "HRB400";  // 1031 "钢筋种类", shell, kSteelTypes
    std::string columnSteel = "HRB400"; // 1053 "钢筋种类", columns, kSteelTypes
    std::string footingSteel = "HRB400";// 1057 "钢筋种类", ring foundation, kSteelTypes

    bool operator==(const ListSelections&) const = default;
};

}  // namespace corvex
