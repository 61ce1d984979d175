// Reading the solve's result files: CSV tables by column name, Assess.txt by key.
#include "analysis/ResultFiles.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "analysis/Results.h"

namespace corvex {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits a line at commas into views of `line`; a field in double quotes may hold commas ("" is
// a quote), its text then kept in `unquoted`. Views into `unquoted` stay valid because its size
// is reserved up front (a field's text is never longer than the line).
void Split(const std::string& line, std::vector<std::string_view>& fields, std::string& unquoted) {
    fields.clear();
    unquoted.clear();
    unquoted.reserve(line.size());
    std::size_t i = 0;
    while (true) {
        if (i < line.size() && line[i] == '"') {
            const std::size_t start = unquoted.size();
            ++i;
            while (i < line.size()) {
                if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    unquoted += '"';
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    break;
                } else {
                    unquoted += line[i++];
                }
            }
            fields.emplace_back(unquoted.data() + start, unquoted.size() - start);
            while (i < line.size() && line[i] != ',') ++i;  // anything after the closing quote
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string::npos ? line.size() : comma;
            fields.emplace_back(line.data() + i, end - i);
            i = end;
        }
        if (i >= line.size()) break;
        ++i;  // the comma
    }
}

}  // namespace

std::optional<double> ParseFiniteNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

CsvFile::CsvFile(const std::filesystem::path& file) : name_(file.filename().string()), in_(file, std::ios::binary) {
    if (!in_) {
        error_ = "缺少结果文件 " + name_ + "（或无法读取）";
        return;
    }
    std::string header;
    if (!std::getline(in_, header) || Trim(header).empty()) {
        error_ = "结果文件 " + name_ + " 是空的，没有表头行";
        return;
    }
    lineNumber_ = 1;
    if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
    Split(header, fields_, unquoted_);
    for (std::string_view h : fields_) header_.emplace_back(Trim(h));
}

bool CsvFile::HasColumn(std::string_view name) const {
    for (const std::string& h : header_)
        if (h == name) return true;
    return false;
}

int CsvFile::Column(std::string_view name) {
    for (std::size_t i = 0; i < header_.size(); ++i)
        if (header_[i] == name) return static_cast<int>(i);
    // The reason names every column the header lacks.
    if (!error_.empty() && missing_.empty()) return -1;
    missing_.emplace_back(name);
    error_ = "结果文件 " + name_ + " 的表头缺少";
    for (std::size_t i = 0; i < missing_.size(); ++i) error_ += (i ? "、" : " ") + missing_[i];
    error_ += " 列";
    return -1;
}

bool CsvFile::Next() {
    if (!error_.empty()) return false;
    while (std::getline(in_, line_)) {
        ++lineNumber_;
        if (Trim(line_).empty()) continue;
        Split(line_, fields_, unquoted_);
        return true;
    }
    if (in_.bad()) error_ = "读取结果文件 " + name_ + " 时出错";
    return false;
}

void CsvFile::Fail(const std::string& what) {
    if (error_.empty()) error_ = "结果文件 " + name_ + " 第 " + std::to_string(lineNumber_) + " 行" + what;
}

std::string_view CsvFile::Field(int column) {
    if (column < 0 || !error_.empty()) return {};
    if (static_cast<std::size_t>(column) >= fields_.size()) {
        Fail("只有 " + std::to_string(fields_.size()) + " 列，缺少 " + header_[static_cast<std::size_t>(column)] +
             " 列（行不完整）");
        return {};
    }
    return Trim(fields_[static_cast<std::size_t>(column)]);
}

std::string_view CsvFile::Text(int column) { return Field(column); }

double CsvFile::Number(int column) {
    const std::string_view f = Field(column);
    if (!error_.empty()) return 0;
    const std::optional<double> v = ParseFiniteNumber(f);
    if (!v) {
        Fail("的 " + header_[static_cast<std::size_t>(column)] + " 列“" + std::string(f) + "”不是一个数");
        return 0;
    }
    return *v;
}

int CsvFile::Integer(int column) {
    const double v = Number(column);
    if (!error_.empty()) return 0;
    if (v != std::floor(v) || std::fabs(v) > std::numeric_limits<int>::max()) {
        Fail("的 " + header_[static_cast<std::size_t>(column)] + " 列不是一个整数");
        return 0;
    }
    return static_cast<int>(v);
}

namespace {

// A case name: not empty (the design and the report pick the cases they know).
std::string CaseName(CsvFile& csv, int column) {
    std::string name(csv.Text(column));
    if (csv.Ok() && name.empty()) csv.Fail("的工况名是空的");
    return name;
}

}  // namespace

std::optional<double> AssessValues::Number(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : ParseFiniteNumber(it->second);
}

std::string AssessValues::BucklingPart(int mode) const {
    const auto it = values.find("buckling_mode_" + std::to_string(mode) + "_part");
    if (it == values.end()) return "";
    return it->second == "shell" ? "壳体" : it->second == "column" ? "斜支柱" : it->second == "foundation" ? "环基" : "";
}

std::optional<AssessValues> ReadAssess(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "缺少结果文件 " + file.filename().string() + "（或无法读取）";
        return std::nullopt;
    }
    AssessValues a;
    std::string line;
    const std::string_view mark = "qcr / w = ";
    while (std::getline(in, line)) {
        if (const std::size_t at = line.find(mark); at != std::string::npos && !a.globalBucklingSafety) {
            std::string_view rest = std::string_view(line).substr(at + mark.size());
            rest = rest.substr(0, rest.find(','));
            a.globalBucklingSafety = ParseFiniteNumber(rest);
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string_view key = Trim(std::string_view(line).substr(0, eq));
        if (key.empty() || key.find(' ') != std::string_view::npos) continue;
        a.values[std::string(key)] = std::string(Trim(std::string_view(line).substr(eq + 1)));
    }
    return a;
}

SolveResultsRead ReadSolveResults(const std::filesystem::path& dir) {
    SolveResults r;
    std::string error;
    const bool ok =
        ReadCsvRows(
            dir / kShellForcesFile, r.shellForces, error,
            [](CsvFile& c) {
                struct {
                    int loadCase, element, z, theta, nPhi, nTheta, nPhiTheta, mPhi, mTheta, mPhiTheta, qPhi, qTheta;
                } at{c.Column("case"),    c.Column("element"), c.Column("z"),          c.Column("theta"),
                     c.Column("n_phi"),   c.Column("n_theta"), c.Column("n_phitheta"), c.Column("m_phi"),
                     c.Column("m_theta"), c.Column("m_phitheta"),
                     c.HasColumn("q_phi") ? c.Column("q_phi") : -1,
                     c.HasColumn("q_theta") ? c.Column("q_theta") : -1};
                return at;
            },
            [](CsvFile& c, const auto& at, ShellForceRow& s) {
                s.loadCase = CaseName(c, at.loadCase);
                s.element = c.Integer(at.element);
                s.z = c.Number(at.z);
                s.theta = c.Number(at.theta);
                s.nPhi = c.Number(at.nPhi);
                s.nTheta = c.Number(at.nTheta);
                s.nPhiTheta = c.Number(at.nPhiTheta);
                s.mPhi = c.Number(at.mPhi);
                s.mTheta = c.Number(at.mTheta);
                s.mPhiTheta = c.Number(at.mPhiTheta);
                if (at.qPhi >= 0) s.qPhi = c.Number(at.qPhi);
                if (at.qTheta >= 0) s.qTheta = c.Number(at.qTheta);
            }) &&
        ReadCsvRows(
            dir / kShellElementsFile, r.shellElements, error,
            [](CsvFile& c) {
                struct {
                    int element, row, z, theta, r, thickness, slope, lengthPhi, lengthTheta;
                } at{c.Column("element"),   c.Column("row"),       c.Column("z"),
                     c.Column("theta"),     c.Column("r"),         c.Column("thickness"),
                     c.Column("slope_deg"), c.Column("length_phi"), c.Column("length_theta")};
                return at;
            },
            [](CsvFile& c, const auto& at, ShellElementRow& e) {
                e.element = c.Integer(at.element);
                e.row = c.Integer(at.row);
                e.z = c.Number(at.z);
                e.theta = c.Number(at.theta);
                e.r = c.Number(at.r);
                e.thickness = c.Number(at.thickness);
                e.slopeDeg = c.Number(at.slope);
                e.lengthPhi = c.Number(at.lengthPhi);
                e.lengthTheta = c.Number(at.lengthTheta);
                if (c.Ok() && !(e.thickness > 0)) c.Fail("的壁厚不是正数");
            }) &&
        ReadCsvRows(
            dir / kColumnForcesFile, r.columnForces, error,
            [](CsvFile& c) {
                struct {
                    int loadCase, column, end, n, v2, v3, m2, m3, t;
                } at{c.Column("case"), c.Column("column"), c.Column("end"), c.Column("N"), c.Column("V2"),
                     c.Column("V3"),   c.Column("M2"),     c.Column("M3"),  c.Column("T")};
                return at;
            },
            [](CsvFile& c, const auto& at, ColumnForceRow& f) {
                f.loadCase = CaseName(c, at.loadCase);
                f.column = c.Integer(at.column);
                f.end = std::string(c.Text(at.end));
                if (c.Ok() && f.end != "top" && f.end != "foot") c.Fail("的柱端“" + f.end + "”不是 top 或 foot");
                f.n = c.Number(at.n);
                f.v2 = c.Number(at.v2);
                f.v3 = c.Number(at.v3);
                f.m2 = c.Number(at.m2);
                f.m3 = c.Number(at.m3);
                f.t = c.Number(at.t);
            }) &&
        ReadCsvRows(
            dir / kColumnsFile, r.columns, error,
            [](CsvFile& c) {
                struct {
                    int column, pair, thetaTop, thetaFoot, length, diameter;
                } at{c.Column("column"),     c.Column("pair"),   c.Column("theta_top"),
                     c.Column("theta_foot"), c.Column("length"), c.Column("diameter")};
                return at;
            },
            [](CsvFile& c, const auto& at, ColumnRow& k) {
                k.column = c.Integer(at.column);
                k.pair = c.Integer(at.pair);
                k.thetaTop = c.Number(at.thetaTop);
                k.thetaFoot = c.Number(at.thetaFoot);
                k.length = c.Number(at.length);
                k.diameter = c.Number(at.diameter);
                if (c.Ok() && !(k.length > 0 && k.diameter > 0)) c.Fail("的柱长或直径不是正数");
            }) &&
        ReadCsvRows(
            dir / kFoundationForcesFile, r.foundationForces, error,
            [](CsvFile& c) {
                struct {
                    int loadCase, node, theta, fx, fy, fz, p;
                } at{c.Column("case"), c.Column("node"), c.Column("theta"), c.Column("Fx"),
                     c.Column("Fy"),   c.Column("Fz"),   c.Column("p")};
                return at;
            },
            [](CsvFile& c, const auto& at, FoundationForceRow& f) {
                f.loadCase = CaseName(c, at.loadCase);
                f.node = c.Integer(at.node);
                f.theta = c.Number(at.theta);
                f.fx = c.Number(at.fx);
                f.fy = c.Number(at.fy);
                f.fz = c.Number(at.fz);
                f.p = c.Number(at.p);
            }) &&
        ReadCsvRows(
            dir / kFoundationBeamForcesFile, r.foundationBeamForces, error,
            [](CsvFile& c) {
                struct {
                    int loadCase, element, theta, n, v2, v3, m2, m3, t;
                } at{c.Column("case"), c.Column("element"), c.Column("theta"), c.Column("N"), c.Column("V2"),
                     c.Column("V3"),   c.Column("M2"),      c.Column("M3"),    c.Column("T")};
                return at;
            },
            [](CsvFile& c, const auto& at, FoundationBeamForceRow& f) {
                f.loadCase = CaseName(c, at.loadCase);
                f.element = c.Integer(at.element);
                f.theta = c.Number(at.theta);
                f.n = c.Number(at.n);
                f.v2 = c.Number(at.v2);
                f.v3 = c.Number(at.v3);
                f.m2 = c.Number(at.m2);
                f.m3 = c.Number(at.m3);
                f.t = c.Number(at.t);
            });
    if (!ok) return {std::nullopt, error};
    std::optional<AssessValues> assess = ReadAssess(dir / kAssessFile, &error);
    if (!assess) return {std::nullopt, error};
    r.assess = std::move(*assess);
    return {std::move(r), ""};
}

}  // namespace corvex
