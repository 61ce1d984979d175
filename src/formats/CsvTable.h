// The result files' comma-separated tables: a reader that finds columns by the header's names,
// and a table of each file's columns ({name, member, decimals}) that both the writer and the
// reader of the file go by, so that a column is spelled in one place.
#pragma once

#include <filesystem>
#include <limits>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Result.h"
#include "base/Text.h"

namespace corvex {

// A text as a finite number (C locale, the whole text, blanks at the ends ignored), or nullopt.
std::optional<double> ParseFiniteNumber(std::string_view text);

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

// A text field as the tables write it: in double quotes ("" a quote) when it holds a comma, a
// quote or a line end (the design's check names are free text), as it is otherwise.
std::string CsvField(std::string_view text);

// One column of a table: its name in the header, the row's member it holds and, for a number,
// its decimals. A number is written in fixed point ("-0.000" as "0.000"); an optional number
// is empty when there is none, and a file without its column reads as none; a flag is the
// verdict "pass" or "fail".
template <class Row>
struct CsvColumn {
    using Member = std::variant<std::string Row::*, int Row::*, double Row::*, std::optional<double> Row::*,
                                bool Row::*>;
    const char* name;
    Member member;
    int decimals = 0;
    // A text column that files written before it was added lack: such a file reads it as empty.
    bool mayLack = false;
};

template <class Row>
struct CsvTable {
    const char* file;
    std::vector<CsvColumn<Row>> columns;
    // What a number that is not finite is written as: "nan", "inf" or "-inf", or nothing.
    enum class NonFinite { Name, Empty } nonFinite = NonFinite::Name;
    // Checks a row once its fields are read, stopping the reader with the reason (csv.Fail).
    void (*check)(CsvFile& csv, const Row& row) = nullptr;
    // The reason for a verdict that is neither "pass" nor "fail", after "… 第 N 行"; nullptr
    // for the common one.
    std::string (*badVerdict)(const Row& row, std::string_view text) = nullptr;

    std::string Header() const {
        std::string text;
        for (const CsvColumn<Row>& c : columns) {
            if (!text.empty()) text += ',';
            text += c.name;
        }
        return text;
    }
};

// The whole file's text: the header, then a line per row, each line ended by "\n".
template <class Row>
std::string CsvText(const CsvTable<Row>& table, const std::vector<Row>& rows) {
    std::string text = table.Header() + '\n';
    auto number = [&](double value, int decimals) {
        if (text::AppendFixed(text, value, decimals)) return;
        if (table.nonFinite == CsvTable<Row>::NonFinite::Name) text += text::General(value, 1);
    };
    for (const Row& row : rows) {
        bool first = true;
        for (const CsvColumn<Row>& c : table.columns) {
            if (!first) text += ',';
            first = false;
            std::visit(
                [&](auto member) {
                    using T = std::remove_cvref_t<decltype(row.*member)>;
                    const T& value = row.*member;
                    if constexpr (std::is_same_v<T, std::string>) text += CsvField(value);
                    else if constexpr (std::is_same_v<T, int>) text::AppendInteger(text, value);
                    else if constexpr (std::is_same_v<T, double>) number(value, c.decimals);
                    else if constexpr (std::is_same_v<T, std::optional<double>>) {
                        if (value) number(*value, c.decimals);
                    } else text += value ? "pass" : "fail";
                },
                c.member);
        }
        text += '\n';
    }
    return text;
}

// Every line of the table's file in the folder, or the reason the file or a line of it was
// refused (the file and the line named).
template <class Row>
Result<std::vector<Row>> ReadCsvTable(const std::filesystem::path& folder, const CsvTable<Row>& table) {
    CsvFile csv(folder / table.file);
    std::vector<int> at;
    for (const CsvColumn<Row>& c : table.columns) {
        const bool optional = std::holds_alternative<std::optional<double> Row::*>(c.member);
        at.push_back((optional || c.mayLack) && !csv.HasColumn(c.name) ? -1 : csv.Column(c.name));
    }
    std::vector<Row> rows;
    while (csv.Next()) {
        Row row;
        for (std::size_t i = 0; i < table.columns.size() && csv.Ok(); ++i) {
            const int column = at[i];
            std::visit(
                [&](auto member) {
                    using T = std::remove_cvref_t<decltype(row.*member)>;
                    T& value = row.*member;
                    if constexpr (std::is_same_v<T, std::string>) value = std::string(csv.Text(column));
                    else if constexpr (std::is_same_v<T, int>) value = csv.Integer(column);
                    else if constexpr (std::is_same_v<T, double>) {
                        // What a table that writes a non-finite number as nothing reads back.
                        const bool absent = table.nonFinite == CsvTable<Row>::NonFinite::Empty &&
                                            csv.Ok() && csv.Text(column).empty();
                        value = absent ? std::numeric_limits<double>::quiet_NaN() : csv.Number(column);
                    } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                        if (column >= 0 && !csv.Text(column).empty()) value = csv.Number(column);
                    } else {
                        const std::string_view verdict = csv.Text(column);
                        value = verdict == "pass";
                        if (csv.Ok() && verdict != "pass" && verdict != "fail")
                            csv.Fail(table.badVerdict ? table.badVerdict(row, verdict)
                                                      : "的结论“" + std::string(verdict) + "”既不是 pass 也不是 fail");
                    }
                },
                table.columns[i].member);
        }
        if (csv.Ok() && table.check) table.check(csv, row);
        if (!csv.Ok()) break;
        rows.push_back(std::move(row));
    }
    if (!csv.Ok()) return Fail(csv.Error());
    return rows;
}

}  // namespace corvex
