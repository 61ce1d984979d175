// What every stage shares: the log beside the deck, number text for the deck, all-or-nothing
// output files, and the guard around an entry point.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "formats/DeckFiles.h"

namespace corvex::stages {

// The file names (the log, the parts, the deck) and each stage's outputs are the core's, which
// checks them after the stages.
inline constexpr const char* kLogFile = kStageLogFile;

// A number for the deck: shortest text of at most 12 significant digits that always carries a
// decimal point (the solver reads a number without one as an integer) and fits its 20 columns.
std::string DeckNumber(double v);
// A number with a fixed count of decimals, for the assessment text.
std::string Fixed(double v, int decimals);

// Text built in memory and written under a temporary name (created new, never through a link),
// renamed into place when complete.
class OutputFile {
public:
    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    std::string& text() { return text_; }
    OutputFile& operator<<(const std::string& s) { text_ += s; return *this; }
    OutputFile& operator<<(const char* s) { text_ += s; return *this; }
    OutputFile& operator<<(char c) { text_ += c; return *this; }
    OutputFile& operator<<(double v) { text_ += DeckNumber(v); return *this; }
    OutputFile& operator<<(int v) { text_ += std::to_string(v); return *this; }
    const std::string& name() const { return name_; }
    const std::string& contents() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

// Writes every file under its temporary name, then renames them all; on any failure removes
// what it wrote and fails with the reason.
Status CommitFiles(const std::vector<const OutputFile*>& files);

class StageLog {
public:
    explicit StageLog(const char* stage, bool fresh);
    void Info(const std::string& line);
    void Error(const std::string& line);
    bool failed() const { return failed_; }

private:
    void Write(const std::string& line);
    void Replace();
    std::string stage_;
    std::string text_;  // the whole log so far, this stage's lines and the earlier stages'
    bool failed_ = false;
};

// Runs one stage: removes the stage's earlier outputs first, so that a failure never leaves a
// stale part behind, then runs `body`; an exception or a false result is logged as a failure.
// Nothing escapes: this is all an entry point calls, and its caller cannot take an exception.
void RunStage(const char* stage, bool freshLog, std::span<const char* const> outputs,
              const std::function<bool(StageLog&)>& body) noexcept;

// The first line of a deck part: the data files it was made from, by fingerprint.
std::string StampLine(const std::vector<const char*>& dataFiles);

}  // namespace corvex::stages
