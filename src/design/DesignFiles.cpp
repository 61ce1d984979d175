// Writing Design.csv and Checks.csv: fixed decimals, `.` point, whatever the process locale.
#include "design/DesignFiles.h"

#include "design/DesignBasis.h"

namespace corvex::design {

namespace {

// A field with a comma or quote in it is quoted (names of checks are free text).
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string DesignText(const std::vector<DesignLine>& lines) {
    std::string text = std::string(kDesignHeader) + "\n";
    for (const DesignLine& l : lines) {
        text += l.member + "," + std::to_string(l.id) + "," + l.direction + "," + l.face + "," +
                FormatFixed(l.z, 3) + "," + FormatFixed(l.theta, 3) + "," + Field(l.combination) + "," +
                FormatFixed(l.n, 2) + "," + FormatFixed(l.m, 2) + "," + FormatFixed(l.asRequired, 1) +
                "," + FormatFixed(l.asMin, 1) + "," + FormatFixed(l.asChosen, 1) + "," + l.bars + "," +
                (l.crackWidth ? FormatFixed(*l.crackWidth, 3) : "") + "," +
                (l.crackLimit ? FormatFixed(*l.crackLimit, 3) : "") + "," +
                FormatFixed(l.utilisation, 3) + "," + (l.Passes() ? "pass" : "fail") + "\n";
    }
    return text;
}

std::string ChecksText(const std::vector<CheckLine>& lines) {
    std::string text = std::string(kChecksHeader) + "\n";
    for (const CheckLine& l : lines)
        text += Field(l.check) + "," + FormatFixed(l.value, 3) + "," + FormatFixed(l.limit, 3) + "," +
                l.unit + "," + FormatFixed(l.utilisation, 3) + "," + (l.passes ? "pass" : "fail") + "\n";
    return text;
}

}  // namespace corvex::design
