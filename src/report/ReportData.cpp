// Reading the result files of a solved and designed tower from the output folder.
#include "report/ReportData.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace corvex::report {

namespace {

// Splits one CSV line at commas; a field in double quotes may hold commas ("" is a quote).
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

std::optional<double> Number(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// One CSV file read line by line into records, by the names of its header's columns.
class CsvReader {
public:
    CsvReader(const std::filesystem::path& dir, const char* file) : file_(file) {
        std::ifstream in(dir / file, std::ios::binary);
        if (!in) {
            error_ = std::string("无法读取结果文件 ") + file;
            return;
        }
        std::string line;
        if (!std::getline(in, line)) {
            error_ = std::string("结果文件 ") + file + " 是空的";
            return;
        }
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        for (const std::string& h : SplitCsv(line)) header_.push_back(Trim(h));
        while (std::getline(in, line)) {
            if (Trim(line).empty()) continue;
            lines_.push_back(SplitCsv(line));
        }
    }

    const std::string& error() const { return error_; }

    // Calls `read` for each line with an accessor of its fields by column name; stops at the
    // first field that is missing or not a number.
    template <class T, class Fill>
    std::vector<T> Rows(Fill fill) {
        std::vector<T> rows;
        if (!error_.empty()) return rows;
        for (std::size_t i = 0; i < lines_.size() && error_.empty(); ++i) {
            line_ = &lines_[i];
            lineNumber_ = i + 2;
            T row;
            fill(*this, row);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::string Text(const char* column) {
        const int c = Index(column);
        return c < 0 ? std::string() : Trim((*line_)[c]);
    }
    double Num(const char* column) {
        const std::optional<double> v = OptNum(column);
        if (!v && error_.empty()) Fail(column, "不是一个数");
        return v.value_or(0);
    }
    std::optional<double> OptNum(const char* column) {
        const int c = Index(column);
        if (c < 0) return std::nullopt;
        const std::string t = Trim((*line_)[c]);
        if (t.empty()) return std::nullopt;
        const std::optional<double> v = Number(t);
        if (!v) Fail(column, "不是一个数");
        return v;
    }
    int Int(const char* column) {
        const double v = Num(column);
        if (error_.empty() && (v != std::floor(v) || std::fabs(v) > 2e9)) Fail(column, "不是一个整数");
        return error_.empty() ? static_cast<int>(v) : 0;
    }

private:
    int Index(const char* column) {
        for (std::size_t i = 0; i < header_.size(); ++i)
            if (header_[i] == column) {
                if (i >= line_->size()) {
                    Fail(column, "缺少这一列");
                    return -1;
                }
                return static_cast<int>(i);
            }
        if (error_.empty()) error_ = std::string("结果文件 ") + file_ + " 的标题行缺少列 " + column;
        return -1;
    }
    void Fail(const char* column, const char* what) {
        if (!error_.empty()) return;
        std::ostringstream s;
        s << "结果文件 " << file_ << " 第 " << lineNumber_ << " 行的 " << column << " " << what;
        error_ = s.str();
    }

    const char* file_;
    std::string error_;
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> lines_;
    const std::vector<std::string>* line_ = nullptr;
    std::size_t lineNumber_ = 0;
};

template <class T, class Fill>
bool ReadInto(const std::filesystem::path& dir, const char* file, std::vector<T>& rows,
              std::string& error, Fill fill) {
    CsvReader reader(dir, file);
    rows = reader.Rows<T>(fill);
    error = reader.error();
    return error.empty();
}

}  // namespace

std::optional<double> ResultFiles::AssessNumber(const std::string& key) const {
    const auto it = assess.find(key);
    return it == assess.end() ? std::nullopt : Number(it->second);
}

const char* LoadCaseTitle(const std::string& key) {
    for (const LoadCaseName& c : kLoadCases)
        if (key == c.key) return c.name;
    return nullptr;
}

ReadResults ReadResultFiles(const std::filesystem::path& dir) {
    ResultFiles f;
    std::string error;
    const bool ok =
        ReadInto(dir, "ShellForces.csv", f.shellForces, error,
                 [](CsvReader& r, ShellForce& s) {
                     s.loadCase = r.Text("case");
                     s.element = r.Int("element");
                     s.z = r.Num("z");
                     s.theta = r.Num("theta");
                     s.nPhi = r.Num("n_phi");
                     s.nTheta = r.Num("n_theta");
                     s.nPhiTheta = r.Num("n_phitheta");
                     s.mPhi = r.Num("m_phi");
                     s.mTheta = r.Num("m_theta");
                     s.mPhiTheta = r.Num("m_phitheta");
                 }) &&
        ReadInto(dir, "ShellElements.csv", f.shellElements, error,
                 [](CsvReader& r, ShellElement& e) {
                     e.element = r.Int("element");
                     e.row = r.Int("row");
                     e.z = r.Num("z");
                     e.theta = r.Num("theta");
                     e.r = r.Num("r");
                     e.thickness = r.Num("thickness");
                     e.slopeDeg = r.Num("slope_deg");
                     e.lengthPhi = r.Num("length_phi");
                     e.lengthTheta = r.Num("length_theta");
                 }) &&
        ReadInto(dir, "ColumnForces.csv", f.columnForces, error,
                 [](CsvReader& r, ColumnForce& c) {
                     c.loadCase = r.Text("case");
                     c.column = r.Int("column");
                     c.end = r.Text("end");
                     c.n = r.Num("N");
                     c.v2 = r.Num("V2");
                     c.v3 = r.Num("V3");
                     c.m2 = r.Num("M2");
                     c.m3 = r.Num("M3");
                     c.t = r.Num("T");
                 }) &&
        ReadInto(dir, "Columns.csv", f.columns, error,
                 [](CsvReader& r, Column& c) {
                     c.column = r.Int("column");
                     c.pair = r.Int("pair");
                     c.thetaTop = r.Num("theta_top");
                     c.thetaFoot = r.Num("theta_foot");
                     c.length = r.Num("length");
                     c.diameter = r.Num("diameter");
                 }) &&
        ReadInto(dir, "FoundationForces.csv", f.foundationForces, error,
                 [](CsvReader& r, FoundationForce& c) {
                     c.loadCase = r.Text("case");
                     c.node = r.Int("node");
                     c.theta = r.Num("theta");
                     c.fx = r.Num("Fx");
                     c.fy = r.Num("Fy");
                     c.fz = r.Num("Fz");
                     c.p = r.Num("p");
                 }) &&
        ReadInto(dir, "FoundationBeamForces.csv", f.foundationBeamForces, error,
                 [](CsvReader& r, FoundationBeamForce& c) {
                     c.loadCase = r.Text("case");
                     c.element = r.Int("element");
                     c.theta = r.Num("theta");
                     c.n = r.Num("N");
                     c.v2 = r.Num("V2");
                     c.v3 = r.Num("V3");
                     c.m2 = r.Num("M2");
                     c.m3 = r.Num("M3");
                     c.t = r.Num("T");
                 }) &&
        ReadInto(dir, "Design.csv", f.design, error,
                 [](CsvReader& r, DesignLine& d) {
                     d.member = r.Text("member");
                     d.id = r.Int("id");
                     d.direction = r.Text("direction");
                     d.face = r.Text("face");
                     d.z = r.Num("z");
                     d.theta = r.Num("theta");
                     d.combination = r.Text("combination");
                     d.n = r.Num("N");
                     d.m = r.Num("M");
                     d.asRequired = r.Num("As_required");
                     d.asMin = r.Num("As_min");
                     d.asChosen = r.Num("As_chosen");
                     d.bars = r.Text("bars");
                     d.crackWidth = r.OptNum("crack_width");
                     d.crackLimit = r.OptNum("crack_limit");
                     d.utilisation = r.Num("utilisation");
                     d.verdict = r.Text("verdict");
                 }) &&
        ReadInto(dir, "Checks.csv", f.checks, error, [](CsvReader& r, CheckLine& c) {
            c.check = r.Text("check");
            c.value = r.Num("value");
            c.limit = r.Num("limit");
            c.unit = r.Text("unit");
            c.utilisation = r.Num("utilisation");
            c.verdict = r.Text("verdict");
        });
    if (!ok) return {std::nullopt, error};

    std::ifstream in(dir / "Assess.txt", std::ios::binary);
    if (!in) return {std::nullopt, "无法读取结果文件 Assess.txt"};
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        if (key.empty() || key.find(' ') != std::string::npos) continue;
        f.assess[key] = Trim(line.substr(eq + 1));
    }

    for (const CheckLine& c : f.checks)
        if (c.verdict != "pass" && c.verdict != "fail")
            return {std::nullopt, "结果文件 Checks.csv 中 “" + c.check + "” 的结论既不是 pass 也不是 fail"};
    for (const DesignLine& d : f.design)
        if (d.verdict != "pass" && d.verdict != "fail")
            return {std::nullopt, "结果文件 Design.csv 中有结论既不是 pass 也不是 fail 的行"};
    return {std::move(f), ""};
}

}  // namespace corvex::report
