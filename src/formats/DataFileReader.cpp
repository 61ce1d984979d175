// Reading the three data files: strict field counts, locale-independent numbers, plain checks.
#include "formats/DataFileReader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvex::formats {

namespace {

bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* first = s.data();
    if (*first == '+') return false;
    auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), out, std::chars_format::fixed);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

std::string Quote(std::string_view s) {
    std::string shown(s.substr(0, 40));
    if (s.size() > 40) shown += "…";
    return "“" + shown + "”";
}

std::string Num(int n) { return std::to_string(n); }

// Where each field of a one-line data file goes, in file order; the labels and which field is the
// integer segment count come from DataFileFields.h.
template <class T, std::size_t N>
using Members = std::array<double T::*, N>;  // nullptr for the segment count

template <class T, std::size_t N>
Result<T> ParseFields(const std::string& text, const char* file,
                    const std::array<DataFileField, N>& fields, const Members<T, N>& members,
                    int T::*segments, bool trailingComma) {
    std::string_view body = text;
    // A line end after the record is tolerated; nothing else may follow it.
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    if (body.empty()) {
        return Fail(std::string(file) + " 是空文件");
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = body.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(body.substr(start));
            break;
        }
        parts.push_back(body.substr(start, comma - start));
        start = comma + 1;
    }
    if (trailingComma) {
        if (!parts.back().empty()) {
            return Fail(std::string(file) + " 不完整: 最后一个字段后缺少逗号(文件可能被截断)");
        }
        parts.pop_back();
    }
    if (parts.size() != N) {
        return Fail(std::string(file) + " 应有 " + Num(int(N)) + " 个字段, 实际有 " +
                       Num(int(parts.size())) + " 个");
    }
    T value{};
    for (std::size_t i = 0; i < N; ++i) {
        const DataFileField& f = fields[i];
        bool ok = f.integer ? ParseInt(parts[i], value.*segments) : ParseDouble(parts[i], value.*(members[i]));
        if (!ok) {
            return Fail(std::string(file) + " 第 " + Num(int(i + 1)) + " 个字段(" + f.label + ")不是" +
                           (f.integer ? "整数" : "有限的数") + ": " + Quote(parts[i]));
        }
    }
    return value;
}

constexpr Members<ColumnData, kFieldCount<ColumnDataField>> kColumnMembers = [] {
    using F = ColumnDataField;
    Members<ColumnData, kFieldCount<F>> m{};
    auto set = [&m](F field, double ColumnData::*member) { m[FieldIndex(field)] = member; };
    set(F::ColumnPairs, &ColumnData::columnPairs);
    set(F::PairTopAngle, &ColumnData::pairTopAngle);
    set(F::NodeAngle, &ColumnData::nodeAngle);
    set(F::NodeRadius, &ColumnData::nodeRadius);
    set(F::NodeLevel, &ColumnData::nodeLevel);
    set(F::FootingBaseRadius, &ColumnData::footingBaseRadius);
    set(F::FootingMidLevel, &ColumnData::footingMidLevel);
    set(F::ColumnDiameter, &ColumnData::columnDiameter);
    set(F::ShellE, &ColumnData::shellE);
    set(F::ColumnE, &ColumnData::columnE);
    set(F::FootingE, &ColumnData::footingE);
    set(F::FootingWidth, &ColumnData::footingWidth);
    set(F::FootingThickness, &ColumnData::footingThickness);
    set(F::ShellPoisson, &ColumnData::shellPoisson);
    set(F::ColumnPoisson, &ColumnData::columnPoisson);
    set(F::SoilModulusV, &ColumnData::soilModulusV);
    set(F::SoilModulusH, &ColumnData::soilModulusH);
    return m;
}();

constexpr Members<LoadData, kFieldCount<LoadDataField>> kLoadMembers = [] {
    using F = LoadDataField;
    Members<LoadData, kFieldCount<F>> m{};
    auto set = [&m](F field, double LoadData::*member) { m[FieldIndex(field)] = member; };
    set(F::ColumnPairs, &LoadData::columnPairs);
    set(F::Interference, &LoadData::interference);
    set(F::PairTopAngle, &LoadData::pairTopAngle);
    set(F::InletHeight, &LoadData::inletHeight);
    set(F::FillBottom, &LoadData::fillBottom);
    set(F::FillTop, &LoadData::fillTop);
    set(F::MinTemperature, &LoadData::minTemperature);
    set(F::WallTempDiff, &LoadData::wallTempDiff);
    set(F::TerrainFactor, &LoadData::terrainFactor);
    set(F::WindPressure, &LoadData::windPressure);
    set(F::TowerHeight, &LoadData::towerHeight);
    return m;
}();

// Every field but the integer one has a member to go to.
template <class T, std::size_t N>
constexpr bool EveryFieldHasAPlace(const std::array<DataFileField, N>& fields, const Members<T, N>& members) {
    for (std::size_t i = 0; i < N; ++i)
        if (fields[i].integer == (members[i] != nullptr)) return false;
    return true;
}
static_assert(EveryFieldHasAPlace(kColumnDataFields, kColumnMembers));
static_assert(EveryFieldHasAPlace(kLoadDataFields, kLoadMembers));

template <class Field>
std::string Positive(const char* file, Field field, double v) {
    if (v > 0) return {};
    return std::string(file) + " 中的" + FieldLabel(field) + "必须大于 0";
}

// Whole number of column pairs, at least three: the plan is divided into that many sectors. More
// than a thousand would make a mesh of millions of nodes.
std::string PairCount(const char* file, double pairs) {
    if (pairs > 1000) return std::string(file) + " 中的斜支柱对数不能超过 1000";
    if (pairs >= 3 && pairs == std::floor(pairs)) return {};
    return std::string(file) + " 中的斜支柱对数必须是不小于 3 的整数";
}

// An angle at the axis that must stay below the sector of one pair, 360 / pairs degrees.
template <class Field>
std::string WithinSector(const char* file, Field field, double angle, double pairs) {
    if (!(angle >= 360 / pairs)) return {};
    return std::string(file) + " 中的" + FieldLabel(field) + "不小于相邻两对之间的夹角";
}

}  // namespace

Result<std::vector<Station>> ParseStationTable(const std::string& text) {
    std::vector<Station> rows;
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        ++lineNo;
        if (end == std::string::npos) {
            return Fail(std::string(kStationFile) + " 第 " + Num(lineNo) + " 行没有行结束符(文件可能被截断)");
        }
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> tokens;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ') ++j;
            if (j > i) tokens.push_back(line.substr(i, j - i));
            i = j;
        }
        const std::string where = std::string(kStationFile) + " 第 " + Num(lineNo) + " 行";
        if (tokens.size() != 4) {
            return Fail(where + " 应有 4 个字段(序号 标高 厚度 半径), 实际有 " + Num(int(tokens.size())) + " 个");
        }
        Station s;
        static const char* const kNames[] = {"序号", "标高", "厚度", "半径"};
        double* values[] = {nullptr, &s.z, &s.t, &s.r};
        for (int k = 0; k < 4; ++k) {
            bool ok = k == 0 ? ParseInt(tokens[0], s.number) : ParseDouble(tokens[k], *values[k]);
            if (!ok) {
                return Fail(where + " 的" + kNames[k] + "不是" + (k == 0 ? "整数" : "有限的数") + ": " +
                               Quote(tokens[k]));
            }
        }
        if (s.number != lineNo) {
            return Fail(where + " 的序号应为 " + Num(lineNo) + ", 实际为 " + Num(s.number));
        }
        if (s.t <= 0 || s.r <= 0) {
            return Fail(where + " 的厚度和半径必须大于 0");
        }
        if (!rows.empty() && s.z <= rows.back().z) {
            return Fail(where + " 的标高不高于上一行");
        }
        rows.push_back(s);
    }
    if (rows.size() < 3) {
        return Fail(std::string(kStationFile) + " 至少要有 3 个截面, 实际有 " + Num(int(rows.size())) + " 个");
    }
    return rows;
}

Result<ColumnData> ParseColumnData(const std::string& text) {
    Result<ColumnData> r = ParseFields(text, kColumnFile, kColumnDataFields, kColumnMembers,
                                     &ColumnData::segments, kColumnDataCommaAfterLast);
    if (!r) return r;
    const ColumnData& c = *r;
    const char* f = kColumnFile;
    using F = ColumnDataField;
    for (std::string e : {PairCount(f, c.columnPairs), Positive(f, F::PairTopAngle, c.pairTopAngle),
                          Positive(f, F::NodeAngle, c.nodeAngle), Positive(f, F::NodeRadius, c.nodeRadius),
                          Positive(f, F::FootingBaseRadius, c.footingBaseRadius),
                          Positive(f, F::ColumnDiameter, c.columnDiameter), Positive(f, F::ShellE, c.shellE),
                          Positive(f, F::ColumnE, c.columnE), Positive(f, F::FootingE, c.footingE),
                          Positive(f, F::FootingWidth, c.footingWidth),
                          Positive(f, F::FootingThickness, c.footingThickness),
                          Positive(f, F::SoilModulusV, c.soilModulusV), Positive(f, F::SoilModulusH, c.soilModulusH)}) {
        if (!e.empty()) return Fail(e);
    }
    if (c.shellPoisson < 0 || c.shellPoisson >= 0.5 || c.columnPoisson < 0 || c.columnPoisson >= 0.5)
        return Fail(std::string(f) + " 中的泊松比必须在 0 与 0.5 之间");
    for (std::string e : {WithinSector(f, F::PairTopAngle, c.pairTopAngle, c.columnPairs),
                          WithinSector(f, F::NodeAngle, c.nodeAngle, c.columnPairs)}) {
        if (!e.empty()) return Fail(e);
    }
    return r;
}

Result<LoadData> ParseLoadData(const std::string& text) {
    Result<LoadData> r = ParseFields(text, kLoadFile, kLoadDataFields, kLoadMembers, &LoadData::segments,
                                   kLoadDataCommaAfterLast);
    if (!r) return r;
    const LoadData& l = *r;
    const char* f = kLoadFile;
    using F = LoadDataField;
    for (std::string e : {PairCount(f, l.columnPairs), Positive(f, F::PairTopAngle, l.pairTopAngle),
                          Positive(f, F::Interference, l.interference), Positive(f, F::TerrainFactor, l.terrainFactor),
                          Positive(f, F::TowerHeight, l.towerHeight)}) {
        if (!e.empty()) return Fail(e);
    }
    if (l.windPressure < 0)
        return Fail(std::string(f) + " 中的" + FieldLabel(F::WindPressure) + "不能为负");
    if (std::string e = WithinSector(f, F::PairTopAngle, l.pairTopAngle, l.columnPairs); !e.empty())
        return Fail(e);
    return r;
}

Status CheckSegmentCount(const char* file, int segments, const std::vector<Station>& stations) {
    if (segments == int(stations.size()) - 1) return {};
    return Fail(std::string(file) + " 的分段数 " + Num(segments) + " 与 " + kStationFile + " 的 " +
           Num(int(stations.size())) + " 个截面不符");
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

namespace {
template <class T>
Result<T> ReadAndParse(const char* file, Result<T> (*parse)(const std::string&)) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return Fail(std::string("找不到或无法读取 ") + file);
    return parse(*text);
}
}  // namespace

Result<std::vector<Station>> ReadStationTable() { return ReadAndParse(kStationFile, ParseStationTable); }
Result<ColumnData> ReadColumnData() { return ReadAndParse(kColumnFile, ParseColumnData); }
Result<LoadData> ReadLoadData() { return ReadAndParse(kLoadFile, ParseLoadData); }

Result<StageBasis> ReadStageBasis() {
    if (!std::filesystem::exists(kBasisFile)) return StageBasis{};
    std::optional<std::string> text = ReadWholeFile(kBasisFile);
    if (!text) return Fail(std::string("无法读取 ") + kBasisFile);
    StageBasisRead r = ParseStageBasis(*text);
    if (r.errorLine) return Fail(r.message);
    return r.basis;
}

std::string Fingerprint(const std::string& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return {};
    unsigned long long h = 1469598103934665603ULL;
    for (unsigned char c : *text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, h, 16);
    std::string hex(buf, res.ptr);
    return std::string(16 - hex.size(), '0') + hex;
}

}  // namespace corvex::formats
