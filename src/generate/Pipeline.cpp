// The generation run: check, compute, write the three data files as one set, run the stages.
#include "generate/Pipeline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "analysis/Results.h"
#include "analysis/Solver.h"
#include "design/RunDesign.h"
#include "generate/DataFiles.h"
#include "generate/Generation.h"
#include "generate/StageRunner.h"
#include "generate/StationTable.h"

namespace corvex {

namespace {

std::string FileError(const char* what, const std::filesystem::path& path, int error) {
    return std::string("无法") + what + "数据文件“" + path.filename().string() + "”（位于 " +
           path.parent_path().string() + "）：" + std::strerror(error);
}

// Writes text to a new file at path; the system's errno on failure, 0 on success.
int WriteWhole(const std::filesystem::path& path, const std::string& text, const char** what) {
    *what = "创建";
    ::unlink(path.c_str());  // a stale file of an interrupted run; never follow a link there
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    *what = "写入";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    *what = "关闭";
    if (::close(fd) != 0) return errno;
    return 0;
}

struct PendingFile {
    const char* name;
    const std::string* text;
    std::filesystem::path target;
    std::filesystem::path temporary;
};

// Writes the three files under temporary names beside their targets, then renames them into
// place: a failure before the renames leaves the previous set as it was.
std::optional<std::string> WriteDataFiles(const GeneratedTexts& texts,
                                          const std::filesystem::path& dir) {
    const std::string suffix = ".tmp-" + std::to_string(::getpid());
    std::array<PendingFile, 3> files = {{
        {kStationTableFile, &texts.stationTable, {}, {}},
        {kColumnDataFile, &texts.columnData, {}, {}},
        {kLoadDataFile, &texts.loadData, {}, {}},
    }};
    auto removeTemporaries = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) ::unlink(files[i].temporary.c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        PendingFile& file = files[i];
        file.target = dir / file.name;
        file.temporary = dir / (std::string(file.name) + suffix);
        const char* what = "";
        if (const int error = WriteWhole(file.temporary, *file.text, &what)) {
            if (std::strcmp(what, "创建") != 0) ::unlink(file.temporary.c_str());
            removeTemporaries(i);
            return FileError(what, file.target, error);
        }
    }
    // A folder in the place of a data file would stop a rename half-way through the set.
    for (const PendingFile& file : files) {
        struct stat status;
        if (::lstat(file.target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            removeTemporaries(files.size());
            return FileError("替换", file.target, EISDIR);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(files[i].temporary.c_str(), files[i].target.c_str()) != 0) {
            const int error = errno;
            for (std::size_t j = i; j < files.size(); ++j) ::unlink(files[j].temporary.c_str());
            return FileError("替换", files[i].target, error);
        }
    }
    return std::nullopt;
}

// Runs the three stages with `dir` as the working folder and returns to the previous one.
RunOutcome RunStages(const std::filesystem::path& dir, std::filesystem::path libraryDir) {
    // The application folder as it is named from the folder the run was started in.
    if (!libraryDir.empty()) libraryDir = std::filesystem::absolute(libraryDir);
    const int previous = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous < 0)
        return {RunStatus::FileError, std::string("无法记下当前工作文件夹：") + std::strerror(errno)};
    if (::chdir(dir.c_str()) != 0) {
        const int error = errno;
        ::close(previous);
        return {RunStatus::FileError,
                "无法进入输出文件夹“" + dir.string() + "”：" + std::strerror(error)};
    }
    RunOutcome outcome;
    for (const StageLibrary& stage : kStageLibraries) {
        const StageResult result = RunStageLibrary(stage, libraryDir);
        if (result.status != StageStatus::Ran) {
            outcome = {RunStatus::StageMissing, result.message};
            break;
        }
    }
    if (::fchdir(previous) != 0 && outcome.status == RunStatus::Done)
        outcome = {RunStatus::FileError,
                   std::string("无法回到原来的工作文件夹：") + std::strerror(errno)};
    ::close(previous);
    return outcome;
}

// The solver on the deck the stages left, then its results read into the section-force files.
RunOutcome RunSolve(const DesignRecord& record, const GenerationOptions& options,
                    const std::function<void(const std::string&)>& progress) {
    SolveRequest request;
    request.folder = options.outputDir;
    request.timeLimit = options.solveTimeout;
    request.progress = progress;
    request.cancel = options.cancel;
    const SolveResult solved = RunSolver(request);
    if (!solved.solved) return {RunStatus::SolverFailed, solved.message};
    progress("求解完成：" + std::to_string(solved.steps) + " 步，" + FormatSeconds(solved.seconds) +
             "，内存峰值 " + std::to_string(solved.peakMemoryKiB / 1024) + " MB");
    if (auto failure = WriteResultFiles(options.outputDir, progress))
        return {RunStatus::SolverFailed, *failure};
    progress("配筋设计与验算");
    const design::DesignOutcome designed =
        design::RunDesign(options.outputDir, record, options.selections, options.basis);
    if (!designed.done) return {RunStatus::SolverFailed, "配筋设计失败：" + designed.message};
    progress("配筋设计完成");
    return {};
}

}  // namespace

RunOutcome RunGeneration(DesignRecord& record, const GenerationOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    // Each progress line carries the time since the run began.
    const std::function<void(const std::string&)> progress = [&](const std::string& line) {
        if (!options.progress) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::string text = "[";
        text += FormatSeconds(seconds);
        text += "] ";
        text += line;
        options.progress(text);
    };
    GeneratedTexts texts;
    // Advances m_StationCount only for a design that is accepted.
    if (auto refusal = GenerateTexts(record, texts)) return {RunStatus::Refused, *refusal};
    if (options.createOutputDir) {
        std::error_code error;
        std::filesystem::create_directories(options.outputDir, error);
        if (error)
            return {RunStatus::FileError,
                    "无法创建输出文件夹“" + options.outputDir.string() + "”：" + error.message()};
    }
    if (auto error = WriteDataFiles(texts, options.outputDir)) return {RunStatus::FileError, *error};
    if (auto error = design::WriteTextFile(options.outputDir, kStageBasisFile,
                                           StageBasisText(design::StageBasisOf(options.basis))))
        return {RunStatus::FileError, *error};
    progress("数据文件已写入");
    if (!options.runStages) return {};
    RunOutcome staged = RunStages(options.outputDir, options.libraryDir);
    if (staged.status != RunStatus::Done || !options.solve) return staged;
    progress("阶段库已生成命令流文件");
    return RunSolve(record, options, progress);
}

}  // namespace corvex
