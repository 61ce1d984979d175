// The design basis: every value the design uses that is not a field of the form, with its source.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "base/ValueRange.h"
#include "formats/StageBasis.h"

namespace corvex::design {

inline constexpr const char* kAssumed = "assumed";
// The source of a value the project file (or the design-basis window) gave.
inline constexpr const char* kFromProject = "工程文件";

// A value a row takes by its name rather than as a number: "7(0.15g)" for the intensity whose
// design ground acceleration is 0.15 g, "II" for the second site class.
struct BasisChoice {
    std::string text;
    double value = 0;
};

struct BasisRow {
    std::string key;     // the name in a design-basis file, e.g. "fc_C30"
    std::string name;    // Chinese, as the report prints it
    double value = 0;
    std::string unit;
    std::string source;  // code and clause where confirmed at the source, else "assumed"
    ValueRange range;    // what a code could ask or a material can have; a value outside is refused
    // Non-empty: the value is given by one of these names, and only their values are taken.
    std::vector<BasisChoice> choices;
};

// The row's value as a design-basis file spells it and the report prints it: the choice's name
// for a row of choices, else the number.
std::string BasisValueText(const BasisRow& row);
// The value a design-basis file's text gives the row: a choice's name for a row of choices (blanks
// inside ignored), else a finite number; the refusal names the row's key. The range is not checked.
Result<double> ReadBasisValue(const BasisRow& row, std::string_view valueText);

class DesignBasis {
public:
    std::vector<BasisRow> rows;

    const BasisRow* Find(std::string_view key) const;
    // The value of a row of the built-in table; a key that is not there is a programming error
    // and gives NaN, which every check turns into a failure.
    double Value(std::string_view key) const;
    // The grade's value of a material row, e.g. Material("fc", "C30") for "fc_C30".
    double Material(std::string_view quantity, std::string_view grade) const;
};

// The built-in table.
DesignBasis DefaultDesignBasis();

// Why a row's value cannot be designed with (not above zero where it must be, or outside its
// range), in Chinese after the row's key and name; nullopt when it can.
std::optional<std::string> RowValueRefusal(const BasisRow& row, double value);
// The first row of the basis whose value is refused, told with its key and name; nullopt when
// every value is within its range.
std::optional<std::string> CheckDesignBasis(const DesignBasis& basis);

// The load codes a basis follows, by the year in its row "load_code": 2021 for the general code
// GB 55001-2021 with GB 50068-2018 (γG 1.3, γQ 1.5; the default), 2012 for the earlier load code
// GB 50009-2012 (γG 1.2, γQ 1.4, and its combination led by the permanent load, 1.35 G).
bool IsLoadCode(double year);
// The code's name as the design basis and the report print it; empty for an unknown year.
std::string LoadCodeName(const DesignBasis& basis);
// Sets "load_code" to the year and the combination factors to that code's, except the rows a
// design-basis file gave, which hold. The year must be one IsLoadCode accepts.
void ApplyLoadCode(DesignBasis& basis, int year);

// `key = value` lines over the defaults; `#` starts a comment, blank lines are skipped.
// Refused whole at the first unknown key, unreadable value, value outside its row's range or line
// without "=", the reason in Chinese after the line: "第 3 行：未知的设计依据项“wind_factor”". A
// line "load_code = 2012" brings that code's combination factors, but not over the factors the
// file itself gives.
Result<DesignBasis> ReadDesignBasisText(std::string_view text);
// Sets one row's value as a design-basis file's line does (a load code brings its factors, but
// not over values the user gave), marking its source; why not, in Chinese after "设计依据":
// an unknown key, a value outside the row's range, a year that is no load code.
std::optional<std::string> SetBasisValue(DesignBasis& basis, std::string_view key, double value,
                                         const char* source);
// The basis a project's values make over the built-in table, each marked as the project's; the
// first refused value ends it, its reason naming the key.
Result<DesignBasis> BasisWithValues(const std::vector<std::pair<std::string, double>>& values);
// The rows whose values differ (bit for bit) from the built-in table, in the table's order: what
// a project keeps of a basis.
std::vector<std::pair<std::string, double>> ChangedValues(const DesignBasis& basis);
// The same from a file, the reason naming the file: "设计依据文件 “basis.txt” 第 3 行：…".
Result<DesignBasis> ReadDesignBasisFile(const std::filesystem::path& path);

// The stages' part of the basis, written as Basis.Data beside the data files.
StageBasis StageBasisOf(const DesignBasis& basis);

}  // namespace corvex::design
