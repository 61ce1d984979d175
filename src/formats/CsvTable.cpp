// Reading and writing the result files' tables: fields split at commas (quoted fields may hold
// them), columns found by the header's names.
#include "formats/CsvTable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace corvex {

namespace {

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
    text = text::Trim(text);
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
    if (!std::getline(in_, header) || text::Trim(header).empty()) {
        error_ = "结果文件 " + name_ + " 是空的，没有表头行";
        return;
    }
    lineNumber_ = 1;
    if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
    Split(header, fields_, unquoted_);
    for (std::string_view h : fields_) header_.emplace_back(text::Trim(h));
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
        if (text::Trim(line_).empty()) continue;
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
    return text::Trim(fields_[static_cast<std::size_t>(column)]);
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

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace corvex
