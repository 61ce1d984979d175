// The run in phases: check and compute, write the three data files as one set, run the stages and
// check the deck they leave, solve, read the results, design, report. Each phase returns its
// failure or nothing, and the run stops at the first failure or at a cancel between two phases.
#include "run/Run.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "analysis/Results.h"
#include "analysis/Solver.h"
#include "base/Text.h"
#include "design/DesignFiles.h"
#include "design/RunDesign.h"
#include "design/Seismic.h"
#include "design/SeismicScope.h"
#include "formats/DeckFiles.h"
#include "formats/StageBasis.h"
#include "generate/DataFiles.h"
#include "generate/Generation.h"
#include "generate/StationTable.h"
#include "platform/FileSet.h"
#include "platform/FolderLock.h"
#include "platform/WorkingFolder.h"
#include "run/FiniteFiles.h"
#include "run/StageRunner.h"

namespace corvex {

namespace {

using PhaseResult = std::optional<RunOutcome>;

constexpr std::array<const char*, 3> kDataFiles = {kStationTableFile, kColumnDataFile,
                                                   kLoadDataFile};
// The text files each later phase writes, looked through for numbers that are not finite before
// the run goes on (the solver's own .dat and .frd files are its, not the run's).
constexpr std::array<const char*, 8> kSolveOutputs = {kShellElementsFile,        kShellForcesFile,   kColumnsFile,
                                                      kColumnForcesFile,         kFoundationForcesFile,
                                                      kFoundationBeamForcesFile, kRingBeamForcesFile, kAssessFile};
constexpr std::array<const char*, 2> kDesignOutputs = {design::kDesignFile, design::kChecksFile};

// Every file a run derives from the data files, by the names Corvex gives them: the stages' log
// and deck, the solver's outputs, the section forces, the design and the report.
std::vector<std::string> DerivedFiles() {
    std::vector<std::string> names = {kStageLogFile};
    for (const StageLibrary& stage : kStageLibraries) names.insert(names.end(), stage.outputs.begin(), stage.outputs.end());
    for (const std::string& output : SolverOutputFiles()) names.push_back(output);
    for (const char* file : {kShellElementsFile, kShellForcesFile, kColumnsFile, kColumnForcesFile,
                             kFoundationForcesFile, kFoundationBeamForcesFile, kRingBeamForcesFile, design::kDesignFile,
                             design::kChecksFile, design::kReportFile})
        names.emplace_back(file);
    return names;
}

bool Cancelled(const RunOptions& options) { return options.cancel && options.cancel->load(); }

RunOutcome CancelledOutcome() { return {RunStatus::SolverFailed, kCancelledText}; }

const char* StepVerb(platform::FileSetStep step) {
    switch (step) {
        case platform::FileSetStep::Create: return "创建";
        case platform::FileSetStep::Write: return "写入";
        case platform::FileSetStep::Flush: return "写入";
        case platform::FileSetStep::Close: return "关闭";
        case platform::FileSetStep::Replace: return "替换";
    }
    return "写入";
}

// A folder or file the user named, as a message shows it.
std::string ShownPath(const std::filesystem::path& path) {
    return text::Shown(path.string(), text::kShownPathCharacters);
}

PhaseResult MakeOutputDir(const RunOptions& options) {
    if (!options.createOutputDir) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(options.outputDir, error);
    if (!error) return std::nullopt;
    return RunOutcome{RunStatus::FileError,
                      "无法创建输出文件夹“" + ShownPath(options.outputDir) + "”：" + error.message()};
}

// The previous run's files removed rather than set aside: those of a run that did not finish
// would otherwise replace the last finished run's files in the previous run's folder.
PhaseResult RemovePreviousRun(const std::vector<platform::FileToSetAside>& aside) {
    std::error_code error;
    for (const platform::FileToSetAside& file : aside) {
        // Files and links only: a folder of one of the names is not the run's.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(file.from, error))) continue;
        std::filesystem::remove(file.from, error);
        if (error)
            return RunOutcome{RunStatus::FileError, "新的数据文件已写入，但上一次计算留下的文件“" +
                                                        ShownPath(file.from.filename()) + "”无法删除：" + error.message()};
    }
    return std::nullopt;
}

// The three data files and the stages' basis as one set: a failure leaves the previous set as
// it was. Once the new set is in place, the previous set and every file derived from it move
// into the previous run's folder, so that nothing beside the new data files is of another design;
// a folder that could not take them stops the run first, with nothing touched. The unfinished
// run's marker is in place before the first new file is, so that a run killed on the way is
// known as unfinished by the next one.
PhaseResult WriteDataFiles(const GeneratedTexts& texts, const std::string& basisText, const std::filesystem::path& dir,
                           bool discardPrevious) {
    const std::vector<platform::FileToWrite> files = {
        {dir / kStationTableFile, texts.stationTable},
        {dir / kColumnDataFile, texts.columnData},
        {dir / kLoadDataFile, texts.loadData},
        {dir / kStageBasisFile, basisText},
    };
    std::vector<std::string> names;
    for (const platform::FileToWrite& file : files) names.push_back(file.path.filename().string());
    for (const std::string& name : DerivedFiles()) names.push_back(name);
    std::error_code error;
    const bool unfinished = std::filesystem::exists(std::filesystem::symlink_status(dir / kUnfinishedRunMarker, error));
    const bool keep = !unfinished && !discardPrevious;
    if (keep) {
        bool any = false;
        for (const std::string& name : names)
            any = any || (std::filesystem::exists(std::filesystem::symlink_status(dir / name, error)) &&
                          !std::filesystem::is_directory(std::filesystem::symlink_status(dir / name, error)));
        if (any)
            if (const auto failure = platform::CheckSetAsideFolder(dir / kPreviousRunFolder, names))
                return RunOutcome{RunStatus::FileError,
                                  "上一次计算的文件无法保留到文件夹“" + ShownPath(dir / kPreviousRunFolder) + "”中（“" +
                                      ShownPath(failure->file.filename()) + "”：" + failure->error.message() +
                                      "），运行已停止，输出文件夹中的文件未作改动。请使该文件夹可写，或换一个输出文件夹"
                                      "（命令行可加 --discard-previous 放弃上一次的文件）"};
    }
    // What a run killed on the way left under its temporary names.
    std::vector<std::string> temporaries = names;
    temporaries.emplace_back(kUnfinishedRunMarker);
    platform::RemoveStaleTemporaries(dir, temporaries);
    bool markFailed = false;
    // From just before the first new file moves into place until the run finishes, the folder's
    // files are of an unfinished run.
    auto mark = [&]() -> std::error_code {
        if (unfinished) return {};
        if (const auto failure = platform::ReplaceFile(dir / kUnfinishedRunMarker, "Corvex\n")) {
            markFailed = true;
            return failure->error;
        }
        return {};
    };
    std::vector<platform::KeptFile> previous;
    if (const auto failure = platform::WriteFileSet(files, &previous, mark)) {
        if (markFailed)
            return RunOutcome{RunStatus::FileError, "无法在输出文件夹中记下运行尚未结束，原有的数据文件保持不变：" +
                                                        failure->error.message()};
        if (!unfinished) std::filesystem::remove(dir / kUnfinishedRunMarker, error);
        const std::filesystem::path& path = files[failure->file].path;
        return RunOutcome{RunStatus::FileError,
                          std::string("无法") + StepVerb(failure->step) + "数据文件“" +
                              ShownPath(path.filename()) + "”（位于 " + ShownPath(path.parent_path()) +
                              "），原有的数据文件保持不变：" + failure->error.message()};
    }
    std::vector<platform::FileToSetAside> aside;
    for (const platform::KeptFile& kept : previous) aside.push_back({kept.kept, kept.target.filename().string()});
    for (const std::string& name : DerivedFiles()) aside.push_back({dir / name, name});
    if (!keep) return RemovePreviousRun(aside);
    const auto failure = platform::SetFilesAside(dir / kPreviousRunFolder, aside, names);
    if (!failure) return std::nullopt;
    if (failure->file == dir / kPreviousRunFolder)
        return RunOutcome{RunStatus::FileError, "新的数据文件已写入，但无法建立文件夹“" + ShownPath(failure->file) +
                                                    "”，上一次计算的文件已删除：" + failure->error.message()};
    return RunOutcome{RunStatus::FileError,
                      "新的数据文件已写入，但上一次计算的文件“" + ShownPath(failure->file.filename()) +
                          "”既无法移入文件夹“" + std::string(kPreviousRunFolder) + "”也无法删除：" +
                          failure->error.message()};
}

// Runs the three stages with the output folder as the working folder, each followed by a look at
// its files, and returns to the previous working folder.
PhaseResult RunStages(const RunOptions& options) {
    const std::filesystem::path& dir = options.outputDir;
    // The application folder as it is named from the folder the run was started in.
    std::filesystem::path libraryDir = options.libraryDir;
    if (!libraryDir.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(libraryDir, error);
        if (!error) libraryDir = absolute;
    }
    platform::WorkingFolderScope scope(dir);
    if (const std::error_code error = scope.enterError()) {
        return RunOutcome{RunStatus::FileError,
                          "无法进入输出文件夹“" + ShownPath(dir) + "”运行阶段库：" + error.message()};
    }
    PhaseResult outcome;
    for (const StageLibrary& stage : kStageLibraries) {
        // After the data files and after each stage.
        if (Cancelled(options)) {
            outcome = CancelledOutcome();
            break;
        }
        const StageResult result = RunStageLibrary(stage, libraryDir);
        if (result.status != StageStatus::Ran) {
            outcome = RunOutcome{RunStatus::StageMissing, result.message};
            break;
        }
        // The stages make no system calls: what they renamed into place goes to disk here.
        std::vector<std::string> written(stage.outputs.begin(), stage.outputs.end());
        written.emplace_back(kStageLogFile);
        platform::SyncFiles(".", written);
        if (Status checked = CheckStageOutputs(stage, ".", kDataFiles); !checked) {
            outcome = RunOutcome{RunStatus::StageFailed, checked.error()};
            break;
        }
        if (Status finite = CheckFilesFinite(".", stage.outputs); !finite) {
            outcome = RunOutcome{RunStatus::StageFailed, std::string(stage.file) + " 写出的" + finite.error()};
            break;
        }
    }
    if (const std::error_code error = scope.Leave(); error && !outcome)
        outcome = RunOutcome{RunStatus::FileError,
                             "阶段库已运行，但无法回到原来的工作文件夹：" + error.message()};
    return outcome;
}

// The solver on the deck the stages left, then its results read into the section-force files.
// `earthquake`: the action whose cases the results gain, none for a tower solved without it.
PhaseResult RunSolve(const RunOptions& options, const std::function<void(const std::string&)>& progress,
                     const std::optional<SeismicAction>& earthquake) {
    // The results of an earlier solve went aside with the data files they came from.
    SolveRequest request;
    request.folder = options.outputDir;
    request.timeLimit = options.solveTimeout;
    request.progress = progress;
    request.steps = options.solverSteps;
    request.cancel = options.cancel;
    request.jobs = options.solverJobs;
    const Result<SolveRun> solved = RunSolver(request);
    if (!solved) return RunOutcome{RunStatus::SolverFailed, solved.error()};
    progress("求解完成：" + std::to_string(solved->steps) + " 步，" + std::to_string(solved->processes) +
             " 个求解器进程，" + FormatSeconds(solved->seconds) + "，内存峰值 " +
             std::to_string(solved->peakMemoryKiB / 1024) + " MB");
    if (const Status written = WriteResultFiles(options.outputDir, solved->jobs, progress, earthquake);
        !written)
        return RunOutcome{written.fileError() ? RunStatus::FileError : RunStatus::SolverFailed,
                          written.fileError() ? "求解完成，但截面内力文件未能写出：" + written.error() : written.error()};
    if (Status finite = CheckFilesFinite(options.outputDir, kSolveOutputs); !finite)
        return RunOutcome{RunStatus::SolverFailed, "求解结果中的" + finite.error()};
    return std::nullopt;
}

PhaseResult RunDesignPhase(const DesignRecord& record, const RunOptions& options,
                           const std::function<void(const std::string&)>& progress) {
    progress("配筋设计与验算");
    const Status designed = design::RunDesign(options.outputDir, record, options.selections, options.basis);
    if (designed.fileError()) return RunOutcome{RunStatus::FileError, "配筋设计结果未能写出：" + designed.error()};
    if (!designed) return RunOutcome{RunStatus::SolverFailed, "配筋设计失败：" + designed.error()};
    if (Status finite = CheckFilesFinite(options.outputDir, kDesignOutputs); !finite)
        return RunOutcome{RunStatus::SolverFailed, "配筋设计失败：" + finite.error()};
    progress("配筋设计完成");
    return std::nullopt;
}

}  // namespace

namespace {
// The phases after the data files are in place, with the folder locked.
RunOutcome RunFromDataFiles(DesignRecord& record, const RunOptions& options,
                            const std::function<void(const std::string&)>& progress,
                            const std::optional<SeismicAction>& earthquake);
}  // namespace

RunOutcome RunReportStep(const DesignRecord& record, const RunOptions& options) {
    if (!options.report) return {};
    ReportRequest request;
    request.outputDir = options.outputDir;
    request.record = record;
    request.selections = options.selections;
    request.basis = options.basis;
    request.projectName = options.projectName;
    Result<std::filesystem::path> written = options.report(request);
    if (!written) {
        // A step that gave up waiting because the run was cancelled.
        if (Cancelled(options)) return CancelledOutcome();
        return {RunStatus::ReportFailed, written.error()};
    }
    RunOutcome outcome;
    outcome.reportFile = std::move(*written);
    return outcome;
}

RunOutcome RunTower(DesignRecord& record, const RunOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    // Each progress line carries the time since the run began.
    const std::function<void(const std::string&)> progress = [&](const std::string& line) {
        if (options.progress) options.progress(TimedLine(started, line));
    };
    // Advances m_StationCount only for a design that is accepted.
    const Result<GeneratedTexts> generated = GenerateTexts(record);
    if (!generated) return {RunStatus::Refused, generated.error()};
    const GeneratedTexts& texts = *generated;
    if (const Status basis = design::CheckDesignBasis(options.basis); !basis) return {RunStatus::Refused, basis.error()};
    if (auto failure = MakeOutputDir(options)) return *failure;
    // One run per folder from here to the end: a second run into it is refused before it writes.
    std::optional<platform::FolderLock> ownLock;
    if (!options.heldLock || !options.heldLock->Held()) {
        Result<platform::FolderLock> lock = platform::FolderLock::Acquire(options.outputDir);
        if (!lock) return {RunStatus::FileError, lock.error()};
        ownLock.emplace(std::move(*lock));
    }
    // The stages' basis, and the ring beam's width, which the data files do not carry, and the
    // seismic design's ground acceleration, which sets the modes the frequency step computes.
    StageBasis stageBasis = design::StageBasisOf(options.basis);
    stageBasis.ringBeamWidth = record.m_RingBeamWidth;
    // A small tower the code lets go without the seismic check is solved as without one: ten
    // modes, no earthquake case (its design says why, and checks its seismic detailing). Decided
    // once, here, for the frequency step's modes and for the cases the results gain.
    const std::optional<design::SeismicInput> seismic = design::SeismicInputOf(options.basis);
    const bool analysed =
        seismic && !design::SeismicCheckWaiver(*seismic, design::WaiverSprayArea(record, options.selections));
    if (analysed) stageBasis.seismicAcceleration = seismic->acceleration;
    const std::optional<SeismicAction> earthquake = analysed ? SeismicActionOf(options.basis) : std::nullopt;
    const std::string basisText = StageBasisText(stageBasis);
    // Looked through before they are written: a text that is not all finite never replaces a
    // good data file.
    for (const auto& [name, text] : {std::pair<const char*, const std::string&>{kStationTableFile, texts.stationTable},
                                     {kColumnDataFile, texts.columnData},
                                     {kLoadDataFile, texts.loadData},
                                     {kStageBasisFile, basisText}})
        if (const auto found = FindNonFiniteNumber(text))
            return {RunStatus::Refused, "数据文件“" + std::string(name) + "”第 " + std::to_string(found->line) +
                                            " 行将含有非有限数“" + found->token + "”，未写入，原有的数据文件保持不变"};
    if (auto failure = WriteDataFiles(texts, basisText, options.outputDir, options.discardPrevious)) return *failure;
    RunOutcome outcome = RunFromDataFiles(record, options, progress, earthquake);
    // Done, or done but for the report (whose other results are shown): the run has finished.
    if (outcome.status == RunStatus::Done || outcome.status == RunStatus::ReportFailed) {
        std::error_code error;
        std::filesystem::remove(options.outputDir / kUnfinishedRunMarker, error);
    }
    return outcome;
}

namespace {

RunOutcome RunFromDataFiles(DesignRecord& record, const RunOptions& options,
                            const std::function<void(const std::string&)>& progress,
                            const std::optional<SeismicAction>& earthquake) {
    progress("数据文件已写入");
    if (!options.runStages) return {};
    if (auto failure = RunStages(options)) return *failure;
    if (!options.solve) return {};
    progress("阶段库已生成命令流文件");
    if (Cancelled(options)) return CancelledOutcome();
    if (auto failure = RunSolve(options, progress, earthquake)) return *failure;
    if (Cancelled(options)) return CancelledOutcome();
    if (auto failure = RunDesignPhase(record, options, progress)) return *failure;
    if (Cancelled(options)) return CancelledOutcome();
    return RunReportStep(record, options);
}

}  // namespace

std::optional<SeismicAction> SeismicActionOf(const design::DesignBasis& basis) {
    const std::optional<design::SeismicInput> in = design::SeismicInputOf(basis);
    if (!in) return std::nullopt;
    SeismicAction action;
    action.intensity = in->intensity;
    action.alphaMax = in->alphaMax;
    action.characteristicPeriod = in->characteristicPeriod;
    action.alphaVerticalMax = in->alphaVerticalMax;
    action.horizontal = [s = *in](double period) {
        return design::SeismicInfluence(period, s.alphaMax, s.characteristicPeriod, s.damping);
    };
    if (in->vertical)
        action.vertical = [s = *in](double period) {
            return design::SeismicInfluence(period, s.alphaVerticalMax, s.characteristicPeriod, s.damping);
        };
    action.damping = in->damping;
    return action;
}

}  // namespace corvex
