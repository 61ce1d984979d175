// Reading the solve's result files back: the six CSV tables by their header's column names, and
// Assess.txt's `key = value` lines. One reader for the design, the report and the tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvex {

// A comma-separated file with a header line, read one line at a time. Columns are found by
// their names in the header, wherever they stand (files may gain columns at the end). Every
// failure leaves the reader stopped with a Chinese reason naming the file and, for a line, its
// number: a missing or empty file, a column the header lacks, a line with too few fields, a
// field that is not a finite number.
class CsvFile {
public:
    explicit CsvFile(const std::filesystem::path& file);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    bool HasColumn(std::string_view name) const;
    // The column's index; a header without it stops the reader (-1).
    int Column(std::string_view name);

    // Moves to the next line that is not blank; false at the end or once stopped.
    bool Next();
    int LineNumber() const { return lineNumber_; }

    std::string_view Text(int column);
    double Number(int column);  // finite; "nan", "inf" and "" stop the reader
    int Integer(int column);

    // Stops the reader with the reason for the current line, which follows "… 第 N 行".
    void Fail(const std::string& what);

private:
    std::string_view Field(int column);

    std::string name_;
    std::ifstream in_;
    std::vector<std::string> header_;
    std::string line_;
    std::vector<std::string_view> fields_;
    std::string unquoted_;  // a quoted field's text ("" a quote), kept until the next line
    int lineNumber_ = 0;
    std::string error_;
    std::vector<std::string> missing_;  // columns the header lacks
};

// Every line of a table into rows: `columns(csv)` resolves the column indices once,
// `fill(csv, columns, row)` reads a line. False with the reader's reason in `error` when a line
// or the file is refused; the rows before it stay.
template <class Row, class Columns, class Fill>
bool ReadCsvRows(const std::filesystem::path& file, std::vector<Row>& rows, std::string& error, Columns columns,
                 Fill fill) {
    CsvFile csv(file);
    const auto at = columns(csv);
    while (csv.Next()) {
        Row row;
        fill(csv, at, row);
        if (!csv.Ok()) break;
        rows.push_back(std::move(row));
    }
    error = csv.Error();
    return csv.Ok();
}

// One line of ShellForces.csv: the section forces at an element's centre in one static case.
struct ShellForceRow {
    std::string loadCase;
    int element = 0;
    double z = 0, theta = 0;                     // m, degrees from +x
    double nPhi = 0, nTheta = 0, nPhiTheta = 0;  // kN/m, tension positive
    double mPhi = 0, mTheta = 0, mPhiTheta = 0;  // kN·m/m, outer face in tension positive
    std::optional<double> qPhi, qTheta;          // kN/m, transverse shear where the file has it
};

// One line of ShellElements.csv: where an element sits (row 1 is the lower ring beam).
struct ShellElementRow {
    int element = 0, row = 0;
    double z = 0, theta = 0, r = 0, thickness = 0, slopeDeg = 0, lengthPhi = 0, lengthTheta = 0;
};

// One line of ColumnForces.csv: a column's top or foot in one case, kN and kN·m, tension positive.
struct ColumnForceRow {
    std::string loadCase;
    int column = 0;
    std::string end;  // top | foot
    double n = 0, v2 = 0, v3 = 0, m2 = 0, m3 = 0, t = 0;
};

// One line of Columns.csv.
struct ColumnRow {
    int column = 0, pair = 0;
    double thetaTop = 0, thetaFoot = 0, length = 0, diameter = 0;  // degrees, m
};

// One line of FoundationForces.csv: a soil spring's forces (kN) and the pressure under the ring
// there (kPa, compression positive).
struct FoundationForceRow {
    std::string loadCase;
    int node = 0;
    double theta = 0, fx = 0, fy = 0, fz = 0, p = 0;
};

// One line of FoundationBeamForces.csv: a ring foundation element's section forces.
struct FoundationBeamForceRow {
    std::string loadCase;
    int element = 0;
    double theta = 0, n = 0, v2 = 0, v3 = 0, m2 = 0, m3 = 0, t = 0;
};

// Assess.txt: the `key = value` lines, and today's global buckling check.
struct AssessValues {
    std::map<std::string, std::string> values;
    std::optional<double> globalBucklingSafety;  // "qcr / w = …" of the global check

    // A value that is a finite number, or nullopt.
    std::optional<double> Number(const std::string& key) const;
    // The part buckling mode `mode` (1, 2, …) moves most, by its name in the report: 壳体,
    // 斜支柱 or 环基; "" when the file does not say.
    std::string BucklingPart(int mode) const;
};

struct SolveResults {
    std::vector<ShellForceRow> shellForces;
    std::vector<ShellElementRow> shellElements;
    std::vector<ColumnForceRow> columnForces;
    std::vector<ColumnRow> columns;
    std::vector<FoundationForceRow> foundationForces;
    std::vector<FoundationBeamForceRow> foundationBeamForces;
    AssessValues assess;
};

// The result files of one solve in the folder, or the reason the first bad one was refused.
struct SolveResultsRead {
    std::optional<SolveResults> results;
    std::string error;
};
SolveResultsRead ReadSolveResults(const std::filesystem::path& folder);

// Assess.txt alone; nullopt with the reason when the file cannot be read.
std::optional<AssessValues> ReadAssess(const std::filesystem::path& file, std::string* error = nullptr);

// A text as a finite number (C locale, the whole text), or nullopt.
std::optional<double> ParseFiniteNumber(std::string_view text);

}  // namespace corvex
