// Design.csv's and Checks.csv's columns: fixed decimals, `.` point, whatever the process locale.
#include "design/DesignFiles.h"

namespace corvex::design {

void Judge(std::vector<DesignLine>& lines) {
    for (DesignLine& l : lines) l.passes = l.utilisation <= 1.0;
}

const CsvTable<DesignLine> kDesignTable{
    kDesignFile,
    {{"member", &DesignLine::member},
     {"id", &DesignLine::id},
     {"direction", &DesignLine::direction},
     {"face", &DesignLine::face},
     {"z", &DesignLine::z, 3},
     {"theta", &DesignLine::theta, 3},
     {"combination", &DesignLine::combination},
     {"N", &DesignLine::n, 2},
     {"M", &DesignLine::m, 2},
     {"As_required", &DesignLine::asRequired, 1},
     {"As_min", &DesignLine::asMin, 1},
     {"As_chosen", &DesignLine::asChosen, 1},
     {"bars", &DesignLine::bars},
     {"crack_width", &DesignLine::crackWidth, 3},
     {"crack_limit", &DesignLine::crackLimit, 3},
     {"utilisation", &DesignLine::utilisation, 3},
     {"verdict", &DesignLine::passes},
     {"crack_combination", &DesignLine::crackCombination},
     {"phi", &DesignLine::phi, 3},
     {"M_design", &DesignLine::mDesign, 2},
     {"M_other", &DesignLine::mOther, 2}},
    CsvTable<DesignLine>::NonFinite::Empty};

const CsvTable<CheckLine> kChecksTable{
    kChecksFile,
    {{"check", &CheckLine::check},
     {"value", &CheckLine::value, 3},
     {"limit", &CheckLine::limit, 3},
     {"unit", &CheckLine::unit},
     {"utilisation", &CheckLine::utilisation, 3},
     {"verdict", &CheckLine::passes},
     {"sense", &CheckLine::sense, 0, true},
     {"z", &CheckLine::z, 3},
     {"theta", &CheckLine::theta, 3}},
    CsvTable<CheckLine>::NonFinite::Empty,
    nullptr,
    [](const CheckLine& c, std::string_view) { return "“" + c.check + "”的结论既不是 pass 也不是 fail"; }};

std::string DesignText(const std::vector<DesignLine>& lines) { return CsvText(kDesignTable, lines); }

std::string ChecksText(const std::vector<CheckLine>& lines) { return CsvText(kChecksTable, lines); }

}  // namespace corvex::design
