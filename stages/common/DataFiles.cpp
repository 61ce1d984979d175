// Reading the three data files: strict field counts, locale-independent numbers, plain checks.
#include "DataFiles.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvex::stages {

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

// A field of a one-line data file: its label as the form shows it (or as it is known in the file)
// and where its value goes. A null member is the segment count, an integer.
template <class T>
struct Field {
    const char* label;
    double T::*member;
};

template <class T, std::size_t N>
Read<T> ParseFields(const std::string& text, const char* file, const std::array<Field<T>, N>& fields,
                    int T::*segments, bool trailingComma) {
    Read<T> result;
    std::string_view body = text;
    // A line end after the record is tolerated; nothing else may follow it.
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    if (body.empty()) {
        result.error = std::string(file) + " 是空文件";
        return result;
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
            result.error = std::string(file) + " 不完整: 最后一个字段后缺少逗号(文件可能被截断)";
            return result;
        }
        parts.pop_back();
    }
    if (parts.size() != N) {
        result.error = std::string(file) + " 应有 " + Num(int(N)) + " 个字段, 实际有 " +
                       Num(int(parts.size())) + " 个";
        return result;
    }
    T value{};
    for (std::size_t i = 0; i < N; ++i) {
        const Field<T>& f = fields[i];
        bool ok = f.member ? ParseDouble(parts[i], value.*(f.member)) : ParseInt(parts[i], value.*segments);
        if (!ok) {
            result.error = std::string(file) + " 第 " + Num(int(i + 1)) + " 个字段(" + f.label + ")不是" +
                           (f.member ? "有限的数" : "整数") + ": " + Quote(parts[i]);
            return result;
        }
    }
    result.value = value;
    return result;
}

const std::array<Field<ColumnData>, 18> kColumnFields = {{
    {"分段数", nullptr},
    {"斜支柱对数", &ColumnData::columnPairs},
    {"一对斜支柱顶端夹角", &ColumnData::pairTopAngle},
    {"相邻斜支柱节点夹角", &ColumnData::nodeAngle},
    {"节点对称线半径", &ColumnData::nodeRadius},
    {"节点标高", &ColumnData::nodeLevel},
    {"环基底面半径", &ColumnData::footingBaseRadius},
    {"环基中面标高", &ColumnData::footingMidLevel},
    {"支柱直径(m)", &ColumnData::columnDiameter},
    {"壳体混凝土弹性模量", &ColumnData::shellE},
    {"支柱混凝土弹性模量", &ColumnData::columnE},
    {"环基混凝土弹性模量", &ColumnData::footingE},
    {"环基宽度(m)", &ColumnData::footingWidth},
    {"环基厚度(m)", &ColumnData::footingThickness},
    {"壳体泊松比", &ColumnData::shellPoisson},
    {"支柱与环基泊松比", &ColumnData::columnPoisson},
    {"垂直弹性模量", &ColumnData::soilModulusV},
    {"水平弹性模量", &ColumnData::soilModulusH},
}};

const std::array<Field<LoadData>, 12> kLoadFields = {{
    {"分段数", nullptr},
    {"斜支柱对数", &LoadData::columnPairs},
    {"干扰系数", &LoadData::interference},
    {"一对斜支柱顶端夹角", &LoadData::pairTopAngle},
    {"进风口高度(m)", &LoadData::inletHeight},
    {"淋水装置底部高度(m)", &LoadData::fillBottom},
    {"淋水装置顶部高度(m)", &LoadData::fillTop},
    {"30年极低气温(C°)", &LoadData::minTemperature},
    {"0°处的壁面温差", &LoadData::wallTempDiff},
    {"地面粗糙度系数", &LoadData::terrainFactor},
    {"基本风压Wo", &LoadData::windPressure},
    {"冷却塔总高(m)", &LoadData::towerHeight},
}};

std::string Positive(const char* file, const char* label, double v) {
    if (v > 0) return {};
    return std::string(file) + " 中的" + label + "必须大于 0";
}

// Whole number of column pairs, at least three: the plan is divided into that many sectors. More
// than a thousand would make a mesh of millions of nodes.
std::string PairCount(const char* file, double pairs) {
    if (pairs > 1000) return std::string(file) + " 中的斜支柱对数不能超过 1000";
    if (pairs >= 3 && pairs == std::floor(pairs)) return {};
    return std::string(file) + " 中的斜支柱对数必须是不小于 3 的整数";
}

// An angle at the axis that must stay below the sector of one pair, 360 / pairs degrees.
std::string WithinSector(const char* file, const char* label, double angle, double pairs) {
    if (!(angle >= 360 / pairs)) return {};
    return std::string(file) + " 中的" + label + "不小于相邻两对之间的夹角";
}

}  // namespace

Read<std::vector<Station>> ParseStationTable(const std::string& text) {
    Read<std::vector<Station>> result;
    std::vector<Station> rows;
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        ++lineNo;
        if (end == std::string::npos) {
            result.error = std::string(kStationFile) + " 第 " + Num(lineNo) + " 行没有行结束符(文件可能被截断)";
            return result;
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
            result.error = where + " 应有 4 个字段(序号 标高 厚度 半径), 实际有 " + Num(int(tokens.size())) + " 个";
            return result;
        }
        Station s;
        static const char* const kNames[] = {"序号", "标高", "厚度", "半径"};
        double* values[] = {nullptr, &s.z, &s.t, &s.r};
        for (int k = 0; k < 4; ++k) {
            bool ok = k == 0 ? ParseInt(tokens[0], s.number) : ParseDouble(tokens[k], *values[k]);
            if (!ok) {
                result.error = where + " 的" + kNames[k] + "不是" + (k == 0 ? "整数" : "有限的数") + ": " +
                               Quote(tokens[k]);
                return result;
            }
        }
        if (s.number != lineNo) {
            result.error = where + " 的序号应为 " + Num(lineNo) + ", 实际为 " + Num(s.number);
            return result;
        }
        if (s.t <= 0 || s.r <= 0) {
            result.error = where + " 的厚度和半径必须大于 0";
            return result;
        }
        if (!rows.empty() && s.z <= rows.back().z) {
            result.error = where + " 的标高不高于上一行";
            return result;
        }
        rows.push_back(s);
    }
    if (rows.size() < 3) {
        result.error = std::string(kStationFile) + " 至少要有 3 个截面, 实际有 " + Num(int(rows.size())) + " 个";
        return result;
    }
    result.value = std::move(rows);
    return result;
}

Read<ColumnData> ParseColumnData(const std::string& text) {
    Read<ColumnData> r = ParseFields(text, kColumnFile, kColumnFields, &ColumnData::segments, true);
    if (!r.value) return r;
    const ColumnData& c = *r.value;
    const char* f = kColumnFile;
    for (std::string e : {PairCount(f, c.columnPairs), Positive(f, "一对斜支柱顶端夹角", c.pairTopAngle),
                          Positive(f, "相邻斜支柱节点夹角", c.nodeAngle), Positive(f, "节点对称线半径", c.nodeRadius),
                          Positive(f, "环基底面半径", c.footingBaseRadius), Positive(f, "支柱直径(m)", c.columnDiameter),
                          Positive(f, "壳体混凝土弹性模量", c.shellE), Positive(f, "支柱混凝土弹性模量", c.columnE),
                          Positive(f, "环基混凝土弹性模量", c.footingE), Positive(f, "环基宽度(m)", c.footingWidth),
                          Positive(f, "环基厚度(m)", c.footingThickness), Positive(f, "垂直弹性模量", c.soilModulusV),
                          Positive(f, "水平弹性模量", c.soilModulusH)}) {
        if (!e.empty()) return {std::nullopt, e};
    }
    if (c.shellPoisson < 0 || c.shellPoisson >= 0.5 || c.columnPoisson < 0 || c.columnPoisson >= 0.5)
        return {std::nullopt, std::string(f) + " 中的泊松比必须在 0 与 0.5 之间"};
    for (std::string e : {WithinSector(f, "一对斜支柱顶端夹角", c.pairTopAngle, c.columnPairs),
                          WithinSector(f, "相邻斜支柱节点夹角", c.nodeAngle, c.columnPairs)}) {
        if (!e.empty()) return {std::nullopt, e};
    }
    return r;
}

Read<LoadData> ParseLoadData(const std::string& text) {
    Read<LoadData> r = ParseFields(text, kLoadFile, kLoadFields, &LoadData::segments, false);
    if (!r.value) return r;
    const LoadData& l = *r.value;
    const char* f = kLoadFile;
    for (std::string e : {PairCount(f, l.columnPairs), Positive(f, "一对斜支柱顶端夹角", l.pairTopAngle),
                          Positive(f, "干扰系数", l.interference), Positive(f, "地面粗糙度系数", l.terrainFactor),
                          Positive(f, "冷却塔总高(m)", l.towerHeight)}) {
        if (!e.empty()) return {std::nullopt, e};
    }
    if (l.windPressure < 0) return {std::nullopt, std::string(f) + " 中的基本风压Wo不能为负"};
    if (std::string e = WithinSector(f, "一对斜支柱顶端夹角", l.pairTopAngle, l.columnPairs); !e.empty())
        return {std::nullopt, e};
    return r;
}

std::string SegmentCountMismatch(const char* file, int segments, const std::vector<Station>& stations) {
    if (segments == int(stations.size()) - 1) return {};
    return std::string(file) + " 的分段数 " + Num(segments) + " 与 " + kStationFile + " 的 " +
           Num(int(stations.size())) + " 个截面不符";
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
Read<T> ReadAndParse(const char* file, Read<T> (*parse)(const std::string&)) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return {std::nullopt, std::string("找不到或无法读取 ") + file};
    return parse(*text);
}
}  // namespace

Read<std::vector<Station>> ReadStationTable() { return ReadAndParse(kStationFile, ParseStationTable); }
Read<ColumnData> ReadColumnData() { return ReadAndParse(kColumnFile, ParseColumnData); }
Read<LoadData> ReadLoadData() { return ReadAndParse(kLoadFile, ParseLoadData); }

Read<StageBasis> ReadStageBasis() {
    if (!std::filesystem::exists(kBasisFile)) return {StageBasis{}, {}};
    std::optional<std::string> text = ReadWholeFile(kBasisFile);
    if (!text) return {std::nullopt, std::string("无法读取 ") + kBasisFile};
    StageBasisRead r = ParseStageBasis(*text);
    if (r.errorLine) return {std::nullopt, r.message};
    return {r.basis, {}};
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

}  // namespace corvex::stages
