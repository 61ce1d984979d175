// The design basis: every value the design uses that is not a field of the form, with its source.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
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
    // 0 switches the row's part of the design off; any other value lies within the range.
    bool offAtZero = false;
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

// A code the design follows: its number with year (and edition) and its Chinese title.
struct DesignCode {
    const char* number;  // "GB 50010-2010（2015 年版）"
    const char* title;   // "混凝土结构设计规范"
};
// The codes the design follows, in the order the report's design-basis chapter lists them: the
// cooling tower's own code, the recommended codes for loads, concrete, earthquake, structures and
// foundations, then the mandatory general codes and the reliability standard.
std::span<const DesignCode> DesignCodes();

// The built-in table.
DesignBasis DefaultDesignBasis();

// Done when a row's value can be designed with; else why not (not above zero where it must be, or
// outside its range), in Chinese to follow the row's key.
Status CheckRowValue(const BasisRow& row, double value);
// The first row of the basis whose value is refused, told with its key and name; done when every
// value is within its range.
Status CheckDesignBasis(const DesignBasis& basis);

// The load codes a basis follows, by the year in its row "load_code": 2021 for the general code
// GB 55001-2021 with GB 50068-2018 (γG 1.3, γQ 1.5; the default), 2012 for the earlier load code
// GB 50009-2012 (γG 1.2, γQ 1.4, and its combination led by the permanent load, 1.35 G).
bool IsLoadCode(double year);
// The code's name as the design basis and the report print it; empty for an unknown year.
std::string LoadCodeName(const DesignBasis& basis);
// Sets "load_code" to the year and the combination factors to that code's, except the rows a
// design-basis file or the engineer gave, which hold. The year must be one IsLoadCode accepts.
void ApplyLoadCode(DesignBasis& basis, int year);
// The built-in table under the basis's load code: what each row is when nobody set it.
DesignBasis CodeBasis(const DesignBasis& basis);

// A combination factor whose value is not the one of the code the basis names: a value the
// engineer set one by one (in a design-basis file, the project or the design-basis window).
struct CodeDeparture {
    std::string key, name;
    std::string symbol;  // "γG"
    std::string code;    // the code the row's own value is read from: "GB 55001-2021"
    double value = 0, codeValue = 0;
};
// Every factor of the basis that departs from its load code's own, in the table's order.
std::vector<CodeDeparture> CodeDepartures(const DesignBasis& basis);
// "γG = 1.2（用户指定，非 GB 55001-2021 取值）".
std::string DepartureText(const CodeDeparture& departure);
// The row's source as the report and the design-basis window show it: a factor that departs from
// the named code says so and gives the code's value.
std::string BasisSourceText(const DesignBasis& basis, const BasisRow& row);

// `key = value` lines over the defaults; `#` starts a comment, blank lines are skipped.
// Refused whole at the first unknown key, unreadable value, value outside its row's range or line
// without "=", the reason in Chinese after the line: "第 3 行：未知的设计依据项“wind_factor”". A
// line "load_code = 2012" brings that code's combination factors, but not over the factors the
// file itself gives: every row a file gives is the engineer's own and holds under any load code
// (a factor that differs from the code's is then shown as departing from it).
Result<DesignBasis> ReadDesignBasisText(std::string_view text);
// Sets one row's value as a design-basis file's line does (a load code brings its factors, but
// not over values the user gave), marking its source; why not, in Chinese after "设计依据":
// an unknown key, a value outside the row's range, a year that is no load code. A value from the
// project (kFromProject) that is the load code's own is no choice of the engineer's: the row
// keeps the code's source and follows the code when it changes.
Status SetBasisValue(DesignBasis& basis, std::string_view key, double value, const char* source);
// A project's design-basis values, by key and as the file spells them.
using BasisTexts = std::vector<std::pair<std::string, std::string>>;
// The basis a project's values make: its load code first (GB 55001-2021 when it names none), that
// code's factors, then each other value the engineer set, marked as the project's. A value equal
// to the code's own is the code's, not the engineer's (files that kept a copy of the factors read
// so). The first refused value ends it, its reason naming the key.
Result<DesignBasis> BasisWithValues(const BasisTexts& values);
// What a project keeps of a basis, in the table's order: "load_code" when it is not 2021, then the
// rows whose values differ (bit for bit) from the load code's own table; a row of choices by its
// name ("8(0.30g)"), a number in the shortest text that reads back to the same bits.
BasisTexts ChangedValues(const DesignBasis& basis);
// The value a project's text gives a row: as a design-basis file reads it, and for a row of
// choices also the number a choice stands for (files written before the names were kept).
Result<double> ReadProjectBasisValue(const BasisRow& row, std::string_view valueText);
// The same from a file, the reason naming the file: "设计依据文件 “basis.txt” 第 3 行：…".
Result<DesignBasis> ReadDesignBasisFile(const std::filesystem::path& path);

// The stages' part of the basis, written as Basis.Data beside the data files.
StageBasis StageBasisOf(const DesignBasis& basis);

}  // namespace corvex::design
