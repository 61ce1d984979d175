// Reading the solve's result files: CSV tables by column name, Assess.txt by key.
#include "formats/AssessKeys.h"
#include "formats/ResultFiles.h"

#include <fstream>

namespace corvex {

namespace {

// A case name: not empty (the design and the report pick the cases they know).
template <class Row>
void CaseNamed(CsvFile& csv, const Row& row) {
    if (row.loadCase.empty()) csv.Fail("的工况名是空的");
}

}  // namespace

const CsvTable<ShellForceRow> kShellForcesTable{
    kShellForcesFile,
    {{"case", &ShellForceRow::loadCase},
     {"element", &ShellForceRow::element},
     {"z", &ShellForceRow::z, 3},
     {"theta", &ShellForceRow::theta, 3},
     {"n_phi", &ShellForceRow::nPhi, 3},
     {"n_theta", &ShellForceRow::nTheta, 3},
     {"n_phitheta", &ShellForceRow::nPhiTheta, 3},
     {"m_phi", &ShellForceRow::mPhi, 4},
     {"m_theta", &ShellForceRow::mTheta, 4},
     {"m_phitheta", &ShellForceRow::mPhiTheta, 4},
     {"q_phi", &ShellForceRow::qPhi, 3},
     {"q_theta", &ShellForceRow::qTheta, 3}},
    CsvTable<ShellForceRow>::NonFinite::Name,
    CaseNamed<ShellForceRow>};

const CsvTable<ShellElementRow> kShellElementsTable{
    kShellElementsFile,
    {{"element", &ShellElementRow::element},
     {"row", &ShellElementRow::row},
     {"z", &ShellElementRow::z, 3},
     {"theta", &ShellElementRow::theta, 3},
     {"r", &ShellElementRow::r, 3},
     {"thickness", &ShellElementRow::thickness, 4},
     {"slope_deg", &ShellElementRow::slopeDeg, 3},
     {"length_phi", &ShellElementRow::lengthPhi, 3},
     {"length_theta", &ShellElementRow::lengthTheta, 3}},
    CsvTable<ShellElementRow>::NonFinite::Name,
    [](CsvFile& csv, const ShellElementRow& e) {
        if (!(e.thickness > 0)) csv.Fail("的壁厚不是正数");
    }};

const CsvTable<ColumnForceRow> kColumnForcesTable{
    kColumnForcesFile,
    {{"case", &ColumnForceRow::loadCase},
     {"column", &ColumnForceRow::column},
     {"end", &ColumnForceRow::end},
     {"N", &ColumnForceRow::n, 3},
     {"V2", &ColumnForceRow::v2, 3},
     {"V3", &ColumnForceRow::v3, 3},
     {"M2", &ColumnForceRow::m2, 3},
     {"M3", &ColumnForceRow::m3, 3},
     {"T", &ColumnForceRow::t, 3}},
    CsvTable<ColumnForceRow>::NonFinite::Name,
    [](CsvFile& csv, const ColumnForceRow& f) {
        CaseNamed(csv, f);
        if (csv.Ok() && f.end != "top" && f.end != "foot") csv.Fail("的柱端“" + f.end + "”不是 top 或 foot");
    }};

const CsvTable<ColumnRow> kColumnsTable{
    kColumnsFile,
    {{"column", &ColumnRow::column},
     {"pair", &ColumnRow::pair},
     {"theta_top", &ColumnRow::thetaTop, 3},
     {"theta_foot", &ColumnRow::thetaFoot, 3},
     {"length", &ColumnRow::length, 3},
     {"diameter", &ColumnRow::diameter, 3}},
    CsvTable<ColumnRow>::NonFinite::Name,
    [](CsvFile& csv, const ColumnRow& k) {
        if (!(k.length > 0 && k.diameter > 0)) csv.Fail("的柱长或直径不是正数");
    }};

const CsvTable<FoundationForceRow> kFoundationForcesTable{
    kFoundationForcesFile,
    {{"case", &FoundationForceRow::loadCase},
     {"node", &FoundationForceRow::node},
     {"theta", &FoundationForceRow::theta, 3},
     {"Fx", &FoundationForceRow::fx, 3},
     {"Fy", &FoundationForceRow::fy, 3},
     {"Fz", &FoundationForceRow::fz, 3},
     {"p", &FoundationForceRow::p, 3}},
    CsvTable<FoundationForceRow>::NonFinite::Name,
    CaseNamed<FoundationForceRow>};

const CsvTable<FoundationBeamForceRow> kFoundationBeamForcesTable{
    kFoundationBeamForcesFile,
    {{"case", &FoundationBeamForceRow::loadCase},
     {"element", &FoundationBeamForceRow::element},
     {"theta", &FoundationBeamForceRow::theta, 3},
     {"N", &FoundationBeamForceRow::n, 3},
     {"V2", &FoundationBeamForceRow::v2, 3},
     {"V3", &FoundationBeamForceRow::v3, 3},
     {"M2", &FoundationBeamForceRow::m2, 3},
     {"M3", &FoundationBeamForceRow::m3, 3},
     {"T", &FoundationBeamForceRow::t, 3}},
    CsvTable<FoundationBeamForceRow>::NonFinite::Name,
    CaseNamed<FoundationBeamForceRow>};

const CsvTable<RingBeamForceRow> kRingBeamForcesTable{
    kRingBeamForcesFile,
    {{"case", &RingBeamForceRow::loadCase},
     {"section", &RingBeamForceRow::section},
     {"at", &RingBeamForceRow::at},
     {"theta", &RingBeamForceRow::theta, 3},
     {"side", &RingBeamForceRow::side},
     {"N", &RingBeamForceRow::n, 3},
     {"Vy", &RingBeamForceRow::vy, 3},
     {"Vz", &RingBeamForceRow::vz, 3},
     {"T", &RingBeamForceRow::t, 3},
     {"My", &RingBeamForceRow::my, 3},
     {"Mz", &RingBeamForceRow::mz, 3}},
    CsvTable<RingBeamForceRow>::NonFinite::Name,
    [](CsvFile& csv, const RingBeamForceRow& f) {
        CaseNamed(csv, f);
        if (csv.Ok() && f.at != "support" && f.at != "midspan") csv.Fail("的截面位置“" + f.at + "”不是 support 或 midspan");
        if (csv.Ok() && (f.side < -1 || f.side > 1)) csv.Fail("的 side 不是 -1、0 或 1");
    }};

std::optional<double> AssessValues::Number(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : ParseFiniteNumber(it->second);
}

std::string AssessValues::BucklingPart(int mode) const {
    const auto it = values.find(assess::BucklingModePart(mode));
    if (it == values.end()) return "";
    return it->second == "shell" ? "壳体" : it->second == "column" ? "斜支柱" : it->second == "foundation" ? "环基" : "";
}

Result<AssessValues> ReadAssess(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("缺少结果文件 " + file.filename().string() + "（或无法读取）");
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
        const std::string_view key = text::Trim(std::string_view(line).substr(0, eq));
        if (key.empty() || key.find(' ') != std::string_view::npos) continue;
        a.values[std::string(key)] = std::string(text::Trim(std::string_view(line).substr(eq + 1)));
    }
    return a;
}

PerLoadCase<bool> SolvedCases(const std::vector<ShellForceRow>& shellForces) {
    PerLoadCase<bool> solved{};
    for (const ShellForceRow& s : shellForces)
        if (const LoadCaseInfo* k = FindLoadCase(s.loadCase)) solved[Index(k->id)] = true;
    return solved;
}

Result<SolveResults> ReadSolveResults(const std::filesystem::path& dir) {
    SolveResults r;
    // Each table into its rows; the first refusal ends the reading.
    Status read;
    auto table = [&](const auto& columns, auto& rows) {
        if (!read) return;
        auto lines = ReadCsvTable(dir, columns);
        if (lines) rows = std::move(*lines);
        else read = lines.failure();
    };
    table(kShellForcesTable, r.shellForces);
    table(kShellElementsTable, r.shellElements);
    table(kColumnForcesTable, r.columnForces);
    table(kColumnsTable, r.columns);
    table(kFoundationForcesTable, r.foundationForces);
    table(kFoundationBeamForcesTable, r.foundationBeamForces);
    if (std::filesystem::exists(dir / kRingBeamForcesFile)) table(kRingBeamForcesTable, r.ringBeamForces);
    if (!read) return read.failure();
    Result<AssessValues> assess = ReadAssess(dir / kAssessFile);
    if (!assess) return assess.failure();
    r.assess = std::move(*assess);
    return r;
}

}  // namespace corvex
