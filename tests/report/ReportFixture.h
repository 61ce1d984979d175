// A small synthetic output folder: the result files of a tower of six shell rows with twelve
// elements around, four columns and eight foundation nodes, in the files' own formats.
#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvex::report::test {

// Writes every file the report reads into `dir`. The shell's n_phi of case c at an element is
// 1000·c + 10·row + (the element's angle in degrees)/100, so a test can tell which element of
// which row and case a plotted value came from.
void WriteFixture(const std::filesystem::path& dir);

// Reads a whole file / writes it.
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// Runs a poppler tool with argv (no shell); its standard output, or nullopt when the tool is
// missing or failed. When missing, the test is skipped on a developer machine and fails under CI.
std::optional<std::string> RunTool(const QString& program, const QStringList& arguments);
bool ToolAvailable(const QString& program);

// The report's text (pdftotext -layout) agrees with the folder's Checks.csv and Design.csv: each
// check on a line of its own ending in its verdict, and the conclusion's counts of failures.
void ExpectSummaryAgrees(const std::string& text, const std::filesystem::path& dir);

// The report's text (pdftotext) by page, split at its form feeds.
std::vector<std::string> Pages(const std::string& text);
// A page of the appendix: its running head (the page's first line) says so.
bool AppendixPage(const std::string& page);

// Outside the appendix the report names things only in Chinese: no member name (m_…), no file
// name (….csv), no key of the design basis (gamma_…, psi_…, any word_with_underscores), no load
// case key, no "assumed". Returns how many appendix pages were skipped.
int ExpectNoInternalNamesOutsideTheAppendix(const std::string& text);

}  // namespace corvex::report::test
