// Reading the result files of a solved and designed tower from the output folder: the solve's
// files through the core's reader, then the design's Design.csv and Checks.csv.
#include "report/ReportData.h"

namespace corvex::report {

namespace {

// The lines of one of the design's files by its header's column names.
template <class T, class Fill>
bool ReadInto(const std::filesystem::path& file, std::vector<T>& rows, std::string& error, Fill fill) {
    return ReadCsvRows(
        file, rows, error, [](CsvFile& csv) { return [&csv](const char* column) { return csv.Column(column); }; },
        fill);
}

// An empty field is no value (a line without a crack width).
template <class At>
std::optional<double> Optional(CsvFile& csv, At at, const char* column) {
    const int c = at(column);
    if (csv.Text(c).empty()) return std::nullopt;
    return csv.Number(c);
}

}  // namespace

std::optional<double> ResultFiles::AssessNumber(const std::string& key) const { return assess.Number(key); }


const char* LoadCaseTitle(const std::string& key) {
    for (const LoadCaseName& c : kLoadCases)
        if (key == c.key) return c.name;
    return nullptr;
}

ReadResults ReadResultFiles(const std::filesystem::path& dir) {
    SolveResultsRead solved = ReadSolveResults(dir);
    if (!solved.results) return {std::nullopt, solved.error};
    ResultFiles f;
    f.shellForces = std::move(solved.results->shellForces);
    f.shellElements = std::move(solved.results->shellElements);
    f.columnForces = std::move(solved.results->columnForces);
    f.columns = std::move(solved.results->columns);
    f.foundationForces = std::move(solved.results->foundationForces);
    f.foundationBeamForces = std::move(solved.results->foundationBeamForces);
    f.assess = std::move(solved.results->assess);

    std::string error;
    const bool ok =
        ReadInto(dir / "Design.csv", f.design, error,
                 [](CsvFile& r, auto at, DesignLine& d) {
                     d.member = r.Text(at("member"));
                     d.id = r.Integer(at("id"));
                     d.direction = r.Text(at("direction"));
                     d.face = r.Text(at("face"));
                     d.z = r.Number(at("z"));
                     d.theta = r.Number(at("theta"));
                     d.combination = r.Text(at("combination"));
                     d.n = r.Number(at("N"));
                     d.m = r.Number(at("M"));
                     d.asRequired = r.Number(at("As_required"));
                     d.asMin = r.Number(at("As_min"));
                     d.asChosen = r.Number(at("As_chosen"));
                     d.bars = r.Text(at("bars"));
                     d.crackWidth = Optional(r, at, "crack_width");
                     d.crackLimit = Optional(r, at, "crack_limit");
                     d.utilisation = r.Number(at("utilisation"));
                     d.verdict = r.Text(at("verdict"));
                     if (r.Ok() && d.verdict != "pass" && d.verdict != "fail")
                         r.Fail("的结论“" + d.verdict + "”既不是 pass 也不是 fail");
                 }) &&
        ReadInto(dir / "Checks.csv", f.checks, error, [](CsvFile& r, auto at, CheckLine& c) {
            c.check = r.Text(at("check"));
            c.value = r.Number(at("value"));
            c.limit = r.Number(at("limit"));
            c.unit = r.Text(at("unit"));
            c.utilisation = r.Number(at("utilisation"));
            c.verdict = r.Text(at("verdict"));
            if (r.Ok() && c.verdict != "pass" && c.verdict != "fail")
                r.Fail("“" + c.check + "”的结论既不是 pass 也不是 fail");
        });
    if (!ok) return {std::nullopt, error};
    return {std::move(f), ""};
}

}  // namespace corvex::report
