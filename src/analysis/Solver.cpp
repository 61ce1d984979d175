// Running ccx on the deck: its output read line by line for the start of each step and for its
// error lines, its end told apart as solved, refused, missing, out of time or cancelled.
#include "analysis/Solver.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "analysis/LoadCases.h"
#include "base/Text.h"
#include "platform/ChildProcess.h"

namespace corvex {

namespace {

constexpr int kMaxSolverThreads = 4;

std::string Trim(std::string_view text) { return std::string(text::Trim(text)); }

// The step number of a solver line " STEP           2", or 0.
int StepStarted(const std::string& line) {
    const std::string text = Trim(line);
    if (text.compare(0, 4, "STEP") != 0) return 0;
    const std::string rest = Trim(text.substr(4));
    int step = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), step);
    if (error != std::errc() || end != rest.data() + rest.size()) return 0;
    return step;
}

}  // namespace

std::string FormatSeconds(double seconds) { return text::Fixed(seconds, 1).value_or("?") + " s"; }

std::string TimedLine(std::chrono::steady_clock::time_point started, const std::string& line) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of string additions.
    std::string text = "[";
    text += FormatSeconds(seconds);
    text += "] ";
    text += line;
    return text;
}

Result<SolveRun> RunSolver(const SolveRequest& request) {
    SolveRun result;
    const std::filesystem::path deck = request.folder / (std::string(kDeckName) + ".inp");
    std::error_code error;
    if (!std::filesystem::is_regular_file(deck, error))
        return Fail("输出文件夹中没有命令流文件 " + deck.filename().string() + "，无法求解");
    // Found once, as an absolute file, and exactly that file runs: the search skips PATH's
    // relative entries, and the child starts in the output folder, where "./ccx" names another.
    const std::optional<std::filesystem::path> program = FindProgram(request.program);
    if (!program)
        return Fail(std::string("找不到求解器 ") + request.program + "（PATH 中没有这个程序）；它由 Debian 软件包 " +
                    kSolverPackage + " 提供：apt-get install " + kSolverPackage);
    for (const char* output : kSolverOutputs) std::filesystem::remove(request.folder / output, error);

    const std::vector<DeckStep> steps = ReadDeckSteps(deck);
    auto stepName = [&](int number) {
        std::string text = "第 " + std::to_string(number) + "/" + std::to_string(steps.size()) + " 步";
        if (number >= 1 && number <= static_cast<int>(steps.size()))
            text += "（" + steps[static_cast<std::size_t>(number - 1)].name + "）";
        return text;
    };
    auto report = [&](const std::string& line) {
        if (request.progress) request.progress(line);
    };
    std::string firstError;
    std::vector<std::string> lastLines;  // the end of its output, for a crash without *ERROR
    ChildRequest child;
    child.program = program->string();
    child.arguments = {"-i", kDeckName};
    child.workingDir = request.folder;
    child.environment = {
        {"OMP_NUM_THREADS", std::to_string(std::min(UsableProcessorCount(), kMaxSolverThreads))}};
    child.timeLimit = request.timeLimit;
    child.outputOnTerminal = true;  // its step lines as they come, not in blocks at the end
    child.cancel = request.cancel;
    child.onLine = [&](const std::string& line, bool) {
        if (const int step = StepStarted(line)) {
            if (result.steps > 0) report("求解：" + stepName(result.steps) + "完成");
            result.steps = step;
            report("求解：" + stepName(step) + "开始");
        }
        if (firstError.empty() && line.find("*ERROR") != std::string::npos) firstError = text::Shown(Trim(line));
        if (!Trim(line).empty()) {
            lastLines.push_back(text::Shown(Trim(line)));
            if (lastLines.size() > 3) lastLines.erase(lastLines.begin());
        }
    };
    report("求解：启动 " + request.program + " -i " + kDeckName);
    const ChildResult run = RunChildProcess(child);
    result.seconds = run.seconds;
    result.peakMemoryKiB = run.peakMemoryKiB;

    auto tail = [&] {
        std::string text;
        for (const std::string& line : lastLines) text += (text.empty() ? "" : " / ") + line;
        return text.empty() ? std::string() : "；求解器最后的输出：" + text;
    };
    switch (run.end) {
        case ChildEnd::NotFound:
            return Fail(std::string("找不到求解器 ") + request.program + "；它由 Debian 软件包 " + kSolverPackage +
                        " 提供");
        case ChildEnd::StartFailed:
            return Fail("无法启动求解器 " + text::Shown(run.program.string(), text::kShownPathCharacters) + "：" + run.message);
        case ChildEnd::TimedOut:
            return Fail("求解器超过时间限制 " + std::to_string(request.timeLimit ? request.timeLimit->count() : 0) +
                        " 秒，已终止（第 " + std::to_string(result.steps) + " 步）");
        case ChildEnd::Cancelled:
            return Fail("求解已取消（第 " + std::to_string(result.steps) + " 步）");
        case ChildEnd::Signalled:
            return Fail("求解器被信号 " + std::to_string(run.signal) + " 终止（第 " + std::to_string(result.steps) +
                        " 步）" + (firstError.empty() ? tail() : "：" + firstError));
        case ChildEnd::Exited:
            break;
    }
    if (!firstError.empty()) return Fail("求解器报告错误：" + firstError);
    if (run.exitCode != 0) return Fail("求解器异常结束，退出状态 " + std::to_string(run.exitCode) + tail());
    for (const char* extension : {".dat", ".frd"}) {
        const std::filesystem::path file = request.folder / (std::string(kDeckName) + extension);
        if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) == 0)
            return Fail("求解器没有留下结果文件 " + file.filename().string() + tail());
    }
    if (result.steps > 0) report("求解：" + stepName(result.steps) + "完成");
    return result;
}

}  // namespace corvex
