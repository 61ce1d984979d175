// Reading the solver's CSV files by their header's column names.
#include "design/ForceTables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace corvex::design {

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::optional<double> Number(const std::string& text) {
    double v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto r = std::from_chars(first, last, v);
    if (text.empty() || r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Calls `row` with the named columns of each line as numbers (the case column as its index);
// lines of a case the design does not know are skipped.
std::optional<std::string> ReadTable(const std::filesystem::path& path,
                                     const std::vector<std::string>& columns,
                                     const std::function<void(const std::vector<double>&)>& row) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return "缺少文件“" + name + "”";
    std::string line;
    if (!std::getline(in, line)) return "文件“" + name + "”是空的";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> header = Split(line);
    std::vector<std::size_t> at;
    for (const std::string& c : columns) {
        std::size_t i = 0;
        while (i < header.size() && header[i] != c) ++i;
        if (i == header.size()) return "文件“" + name + "”的表头缺少“" + c + "”列";
        at.push_back(i);
    }
    int lineNo = 1;
    std::vector<double> values(columns.size());
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> fields = Split(line);
        bool skip = false;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (at[k] >= fields.size())
                return "文件“" + name + "”第 " + std::to_string(lineNo) + " 行的列数不足";
            const std::string& f = fields[at[k]];
            if (columns[k] == "case") {
                const int index = CaseIndex(f);
                if (index < 0) skip = true;
                values[k] = index;
            } else if (columns[k] == "end") {
                if (f != "top" && f != "foot")
                    return "文件“" + name + "”第 " + std::to_string(lineNo) + " 行：柱端“" + f + "”不是 top 或 foot";
                values[k] = f == "top" ? 0 : 1;
            } else {
                const std::optional<double> v = Number(f);
                if (!v)
                    return "文件“" + name + "”第 " + std::to_string(lineNo) + " 行：“" + f + "”不是一个数";
                values[k] = *v;
            }
        }
        if (!skip) row(values);
    }
    return std::nullopt;
}

int Int(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

int CaseIndex(const std::string& name) {
    for (int i = 0; i < kCaseCount; ++i)
        if (name == kCaseNames[i]) return i;
    return -1;
}

ForceTablesRead ReadForceTables(const std::filesystem::path& dir) {
    ForceTables t;
    std::optional<std::string> error;
    error = ReadTable(dir / "ShellElements.csv", {"element", "row", "z", "theta", "r", "thickness", "slope_deg"},
                      [&](const std::vector<double>& v) {
                          t.shell.push_back({Int(v[0]), Int(v[1]), v[2], v[3], v[4], v[5], v[6]});
                      });
    if (error) return {std::nullopt, *error};
    error = ReadTable(dir / "ShellForces.csv",
                      {"case", "element", "n_phi", "n_theta", "n_phitheta", "m_phi", "m_theta"},
                      [&](const std::vector<double>& v) {
                          t.shellForces[Int(v[1])][Int(v[0])] = {v[2], v[3], v[4], v[5], v[6]};
                          t.hasCase[Int(v[0])] = true;
                      });
    if (error) return {std::nullopt, *error};
    error = ReadTable(dir / "Columns.csv", {"column", "pair", "length", "diameter"},
                      [&](const std::vector<double>& v) {
                          t.columns.push_back({Int(v[0]), Int(v[1]), v[2], v[3]});
                      });
    if (error) return {std::nullopt, *error};
    error = ReadTable(dir / "ColumnForces.csv", {"case", "column", "end", "N", "V2", "V3", "M2", "M3", "T"},
                      [&](const std::vector<double>& v) {
                          t.columnForces[Int(v[1])][Int(v[0])][v[2] == 0 ? "top" : "foot"] = {
                              v[3], v[4], v[5], v[6], v[7], v[8]};
                      });
    if (error) return {std::nullopt, *error};
    error = ReadTable(dir / "FoundationBeamForces.csv",
                      {"case", "element", "theta", "N", "V2", "V3", "M2", "M3", "T"},
                      [&](const std::vector<double>& v) {
                          t.foundationTheta[Int(v[1])] = v[2];
                          t.foundationForces[Int(v[1])][Int(v[0])] = {v[3], v[4], v[5], v[6], v[7], v[8]};
                      });
    if (error) return {std::nullopt, *error};
    error = ReadTable(dir / "FoundationForces.csv", {"case", "node", "theta", "p"},
                      [&](const std::vector<double>& v) {
                          t.soilNodeTheta[Int(v[1])] = v[2];
                          t.soilPressure[Int(v[1])][Int(v[0])] = v[3];
                      });
    if (error) return {std::nullopt, *error};
    if (t.shell.empty()) return {std::nullopt, "文件“ShellElements.csv”中没有壳体单元"};
    if (!t.hasCase[0]) return {std::nullopt, "文件“ShellForces.csv”中没有自重工况 selfweight"};
    return {std::move(t), ""};
}

std::map<std::string, double> ReadAssessValues(const std::filesystem::path& file) {
    std::map<std::string, double> values;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && key.front() == ' ') key.erase(0, 1);
        if (key.empty() || key.find(' ') != std::string::npos) continue;
        std::string value = line.substr(eq + 3);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (const auto v = Number(value)) values[key] = *v;
    }
    return values;
}

}  // namespace corvex::design
