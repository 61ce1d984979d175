// Running the stage libraries: the application folder first, then the folder they are installed in;
// afterwards each stage's files are looked at, since a stage that refuses its data returns as
// quietly as one that succeeds.
#include "run/StageRunner.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "base/Text.h"
#include "formats/DeckFiles.h"
#include "platform/Library.h"

namespace corvex {

const std::filesystem::path kInstalledStageDir = CORVEX_INSTALLED_STAGE_DIR;

const std::array<StageLibrary, 3> kStageLibraries = {{
    {"Geom", "Geom.dll", "GEOM", "Geom.dll文件丢失", "获取Geom.dll地址失败", kGeomOutputs},
    {"Force", "Force.dll", "FORCE", "Force.dll文件丢失", "获取Force.dll地址失败", kForceOutputs},
    {"Assess", "Assess.dll", "ASSESS", "Assess.dll文件丢失", "获取Assess.dll地址失败",
     kAssessOutputs},
}};

StageResult RunStageLibrary(const StageLibrary& stage, const std::filesystem::path& applicationDir) {
    const std::filesystem::path folders[] = {applicationDir, kInstalledStageDir};
    const platform::Library library = platform::Library::Open(stage.file, folders);
    if (!library.loaded()) {
        if (library.loadError().empty()) return {StageStatus::Missing, stage.missingText};
        return {StageStatus::Missing,
                std::string(stage.missingText) + "\n系统无法载入该文件：" + library.loadError()};
    }
    void* symbol = library.Symbol(stage.entryPoint);
    if (symbol == nullptr) return {StageStatus::NoEntryPoint, stage.noEntryText};
    using EntryPoint = void (*)();
    reinterpret_cast<EntryPoint>(symbol)();
    return {};
}

namespace {

// A log line is the stage's own sentence about a field: longer than a quoted value, still bounded.
constexpr std::size_t kShownLogCharacters = 3 * text::kShownCharacters;

// The first line of the log that the stage marked as an error, else the first error line of any
// stage; an empty text when there is none.
std::string FirstErrorLine(const std::filesystem::path& log, const std::string& stage) {
    std::ifstream in(log, std::ios::binary);
    std::string line, anyError;
    const std::string own = stage + ": 错误";
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, own.size(), own) == 0) return line;
        if (anyError.empty() && line.find("错误") != std::string::npos) anyError = line;
    }
    return anyError;
}

}  // namespace

Status CheckStageOutputs(const StageLibrary& stage, const std::filesystem::path& dir,
                         std::span<const char* const> dataFiles) {
    std::error_code error;
    std::optional<std::filesystem::file_time_type> newestData;
    for (const char* name : dataFiles) {
        const auto time = std::filesystem::last_write_time(dir / name, error);
        if (!error && (!newestData || time > *newestData)) newestData = time;
    }
    for (const char* name : stage.outputs) {
        const auto time = std::filesystem::last_write_time(dir / name, error);
        // A part as old as the data files counts as new: the clock may not tell them apart.
        if (!error && (!newestData || time >= *newestData)) continue;
        std::string message = std::string(stage.file) + " 运行后没有生成 " + name + "，未能生成命令流文件。";
        const std::string firstError = FirstErrorLine(dir / kStageLogFile, stage.name);
        message += '\n';
        message += kStageLogFile;
        if (!firstError.empty()) {
            message += " 中的第一条错误：";
            message += text::Shown(firstError, kShownLogCharacters);
        } else {
            message += " 中没有错误记录。";
        }
        return Fail(std::move(message));
    }
    return {};
}

}  // namespace corvex
