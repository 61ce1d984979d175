// Loading and calling the three stage libraries that turn the data files into the analysis deck,
// and checking afterwards that each left its part of the deck.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>

#include "base/Result.h"

namespace corvex {

struct StageLibrary {
    const char* name;          // "Geom", as the stage names itself in Stages.log
    const char* file;          // "Geom.dll"
    const char* entryPoint;    // "GEOM"
    const char* missingText;   // "Geom.dll文件丢失"
    const char* noEntryText;   // "获取Geom.dll地址失败"
    std::span<const char* const> outputs;  // the files it writes beside the data files
};

// Geom, Force, Assess, in the order they run.
extern const std::array<StageLibrary, 3> kStageLibraries;

// The caption of the message box for a stage library that is missing or lacks its entry point.
inline constexpr const char* kStageErrorCaption = "错误";
// The caption of the message box for a stage that ran but left no deck.
inline constexpr const char* kStageFailedCaption = "阶段库运行失败";

enum class StageStatus { Ran, Missing, NoEntryPoint };

struct StageResult {
    StageStatus status = StageStatus::Ran;
    // For Missing: the library's text, and when a file was there but could not be loaded, a
    // second line with the loader's reason. For NoEntryPoint: the library's text. Else empty.
    std::string message;
};

// The folder the install puts the stage libraries in (beside the programs), absolute.
extern const std::filesystem::path kInstalledStageDir;

// Loads the library by its full path from `applicationDir` (when absolute), else from
// kInstalledStageDir; never by a bare name through the loader's search, so never from the working
// folder, whatever LD_LIBRARY_PATH holds. Calls its entry point and unloads it.
StageResult RunStageLibrary(const StageLibrary& stage, const std::filesystem::path& applicationDir);

// Whether the stage that has just run in `dir` left all of its part of the deck; if a file of its
// outputs is missing or older than the data files, a Chinese message naming the stage, the file
// and the first error line of Stages.log.
Status CheckStageOutputs(const StageLibrary& stage, const std::filesystem::path& dir,
                         std::span<const char* const> dataFiles);

}  // namespace corvex
