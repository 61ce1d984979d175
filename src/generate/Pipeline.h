// The generation run: from a design record to the three data files and the three stage runs.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "design/DesignBasis.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"

namespace corvex {

inline constexpr const char* kSuccessText = "命令流文件已经生成在根目录下";
inline constexpr const char* kSuccessCaption = "成功提示";

enum class RunStatus {
    Done,          // data files written (and stages run when asked)
    Refused,       // the design has no meridian/column solution or a value would not be finite
    FileError,     // a data file could not be written; the previous set is untouched
    StageMissing,  // a stage library could not be loaded or lacks its entry point
    StageFailed,   // a stage ran but left no part of the deck (it refused the data files)
    SolverFailed,  // the solver is missing, failed, ran out of time or was cancelled, or its
                   // results could not be read; the data files and the deck stay
};

struct RunOutcome {
    RunStatus status = RunStatus::Done;
    // Chinese text for the user: the library's exact text for StageMissing (and the loader's
    // reason on a second line); for StageFailed the stage, the file it did not write and the
    // first error line of Stages.log.
    std::string message;
};

struct GenerationOptions {
    std::filesystem::path outputDir = ".";  // where the data files go; the stages run there
    std::filesystem::path libraryDir;       // where the stage libraries are looked for first
    bool runStages = true;
    bool createOutputDir = false;  // make the output folder and its parents when missing
    // The reinforcement design's inputs beyond the record; the basis also gives Basis.Data.
    ListSelections selections;
    design::DesignBasis basis = design::DefaultDesignBasis();
    // After the stages: run the solver on the deck and write the section forces.
    bool solve = false;
    std::optional<std::chrono::seconds> solveTimeout;  // none: no limit
    // One line per phase and per solver step, with the time since the run began.
    std::function<void(const std::string& line)> progress;
    // Set from another thread to stop the solver; the run then ends with SolverFailed.
    const std::atomic<bool>* cancel = nullptr;
};

// Sets m_StationCount to 3, computes the meridian and the columns, writes Input1.Data,
// Input2.Data and Input3.Data atomically as a set, then the stages' Basis.Data from the design
// basis (into an output folder made only once the design is accepted, when asked), then runs
// Geom.dll, Force.dll, Assess.dll with outputDir as the working folder and checks after each that
// it wrote its files (Done only with the deck in place); with `solve`, runs the solver there,
// writes the result files and designs the tower. Stops at the first failure.
RunOutcome RunGeneration(DesignRecord& record, const GenerationOptions& options);

}  // namespace corvex
