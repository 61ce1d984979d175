// Running ccx on the decks: each process's output read line by line for the start of each step
// and for its error lines, its end told apart as solved, refused, missing, out of time or
// cancelled; several processes side by side, watched from the calling thread, which alone
// reports progress and ends them all at the first failure.
#include "analysis/Solver.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "analysis/DeckSteps.h"
#include "analysis/SolverPlan.h"
#include "base/Text.h"
#include "formats/DeckFiles.h"
#include "formats/LoadCases.h"
#include "platform/ChildProcess.h"
#include "platform/Memory.h"

namespace corvex {

namespace {

using Clock = std::chrono::steady_clock;



// The step number of a solver line " STEP           2", or 0.
int StepStarted(const std::string& line) {
    const std::string text = text::Trimmed(line);
    if (text.compare(0, 4, "STEP") != 0) return 0;
    const std::string rest = text::Trimmed(text.substr(4));
    int step = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), step);
    if (error != std::errc() || end != rest.data() + rest.size()) return 0;
    return step;
}

// A progress line of a process, and the step it started or finished (Chinese), if any.
struct Message {
    std::string line;
    std::string step;
    bool finished = false;
};

// What the processes tell the watching thread: progress lines, and that one of them ended.
class Mailbox {
public:
    void Post(std::string line, std::string step = {}, bool finished = false) {
        std::lock_guard lock(mutex_);
        lines_.push_back({std::move(line), std::move(step), finished});
        changed_.notify_one();
    }
    void Ended() {
        std::lock_guard lock(mutex_);
        ++ended_;
        changed_.notify_one();
    }
    // Waits until something came or `timeout` passed; the lines that came, in order.
    std::deque<Message> Wait(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return !lines_.empty() || ended_ != seen_; });
        seen_ = ended_;
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Message> lines_;
    int ended_ = 0, seen_ = 0;
};

// One solver process on one deck. Its thread writes everything but `thread` and `checked`; the
// watching thread reads it once `ended` is set.
struct DeckRun {
    SolverDeck deck;
    std::vector<DeckStep> steps;
    int threads = 1;
    int step = 0;  // the step it is in
    std::string firstError;
    std::vector<std::string> lastLines;  // the end of its output, for a crash without *ERROR
    ChildResult child;
    Clock::time_point started, finished;
    std::atomic<bool> ended{false};
    bool checked = false;
    std::thread thread;
};

class SolverRun {
public:
    SolverRun(const SolveRequest& request, std::filesystem::path program, SolvePlan plan, SolverMachine machine)
        : request_(request), program_(std::move(program)), plan_(std::move(plan)), machine_(machine) {
        for (const SolverDeck& deck : plan_.decks) {
            auto run = std::make_unique<DeckRun>();
            run->deck = deck;
            run->steps = ReadDeckSteps(request_.folder / (deck.job + ".inp"));
            runs_.push_back(std::move(run));
        }
    }
    ~SolverRun() {
        stop_ = true;
        for (auto& run : runs_)
            if (run->thread.joinable()) run->thread.join();
    }

    Result<SolveRun> Run();

private:
    bool Split() const { return runs_.size() > 1; }
    std::string DeckName(const DeckRun& run) const { return run.deck.job + ".inp"; }
    std::string StepName(const DeckRun& run, int number) const;
    std::string StepTitleOf(const DeckRun& run, int number) const;
    void Post(const DeckRun& run, int number, bool finished);
    void Tell(const Message& message);
    void Start(DeckRun& run, int threads);
    std::optional<std::string> Failure(const DeckRun& run) const;
    std::string WhereEach() const;
    void Report(const std::string& line) const {
        if (request_.progress) request_.progress(line);
    }
    int TotalSteps() const {
        int total = 0;
        for (const auto& run : runs_) {
            if (run->steps.empty()) return 0;  // a deck that could not be read: not known
            total += static_cast<int>(run->steps.size());
        }
        return total;
    }

    const SolveRequest& request_;
    std::filesystem::path program_;  // the absolute file found once: every process runs exactly it
    SolvePlan plan_;
    SolverMachine machine_;
    std::vector<std::unique_ptr<DeckRun>> runs_;
    std::atomic<bool> stop_{false};
    Mailbox mailbox_;
    int finishedSteps_ = 0;
};

// The step's Chinese name (its key where it has none), empty for a step the deck does not hold.
std::string SolverRun::StepTitleOf(const DeckRun& run, int number) const {
    if (number < 1 || number > static_cast<int>(run.steps.size())) return {};
    const std::string& key = run.steps[static_cast<std::size_t>(number - 1)].name;
    const char* title = StepTitle(key);
    return title ? title : key;
}

void SolverRun::Post(const DeckRun& run, int number, bool finished) {
    mailbox_.Post("求解：" + StepName(run, number) + (finished ? "完成" : "开始"), StepTitleOf(run, number), finished);
}

void SolverRun::Tell(const Message& message) {
    Report(message.line);
    finishedSteps_ += message.finished;
    if (request_.steps && !message.step.empty()) request_.steps({finishedSteps_, TotalSteps(), message.step});
}

std::string SolverRun::StepName(const DeckRun& run, int number) const {
    std::string text = Split() ? DeckName(run) + " " : std::string();
    text += "第 " + std::to_string(number) + "/" + std::to_string(run.steps.size()) + " 步";
    if (const std::string title = StepTitleOf(run, number); !title.empty()) text += "（" + title + "）";
    return text;
}

void SolverRun::Start(DeckRun& run, int threads) {
    run.threads = threads;
    run.started = Clock::now();
    std::string line = "求解：启动 " + request_.program + " -i " + run.deck.job;
    if (Split()) line += "（" + std::to_string(threads) + " 线程）";
    Report(line);
    run.thread = std::thread([this, &run] {
        ChildRequest child;
        child.program = program_.string();
        child.arguments = {"-i", run.deck.job};
        child.workingDir = request_.folder;
        child.environment = {{"OMP_NUM_THREADS", std::to_string(run.threads)}};
        child.outputOnTerminal = true;  // its step lines as they come, not in blocks at the end
        child.cancel = &stop_;
        child.onLine = [&](const std::string& text, bool) {
            const std::string line = text::Trimmed(text);
            if (const int step = StepStarted(line)) {
                if (run.step > 0) Post(run, run.step, true);
                run.step = step;
                Post(run, step, false);
            }
            if (run.firstError.empty() && line.find("*ERROR") != std::string::npos) run.firstError = text::Shown(line);
            if (!line.empty()) {
                run.lastLines.push_back(text::Shown(line));
                if (run.lastLines.size() > 3) run.lastLines.erase(run.lastLines.begin());
            }
        };
        run.child = RunChildProcess(child);
        run.finished = Clock::now();
        if (run.child.end == ChildEnd::Exited && run.child.exitCode == 0 && run.firstError.empty() && run.step > 0)
            Post(run, run.step, true);
        run.ended = true;
        mailbox_.Ended();
    });
}

// Why a process that ended by itself failed; nothing when it solved (or was ended by us).
std::optional<std::string> SolverRun::Failure(const DeckRun& run) const {
    const std::string deck = Split() ? "（" + DeckName(run) + "）" : std::string();
    const std::string where = "（" + (Split() ? DeckName(run) + " " : std::string()) + "第 " + std::to_string(run.step) + " 步）";
    std::string tail;
    for (const std::string& line : run.lastLines) tail += (tail.empty() ? "" : " / ") + line;
    if (!tail.empty()) tail = "；求解器最后的输出：" + tail;
    switch (run.child.end) {
        case ChildEnd::NotFound:
            return std::string("找不到求解器 ") + request_.program + "；它由 Debian 软件包 " + kSolverPackage + " 提供";
        case ChildEnd::StartFailed:
            return "无法启动求解器 " + text::Shown(run.child.program.string(), text::kShownPathCharacters) + "：" +
                   run.child.message;
        case ChildEnd::TimedOut:
        case ChildEnd::Cancelled:
            return std::nullopt;
        case ChildEnd::Signalled:
            return "求解器被信号 " + std::to_string(run.child.signal) + " 终止" + where +
                   (run.firstError.empty() ? tail : "：" + run.firstError);
        case ChildEnd::Exited:
            break;
    }
    if (!run.firstError.empty()) return "求解器报告错误" + deck + "：" + run.firstError;
    if (run.child.exitCode != 0)
        return "求解器异常结束" + deck + "，退出状态 " + std::to_string(run.child.exitCode) + tail;
    for (const char* extension : {".dat", ".frd"}) {
        const std::filesystem::path file = request_.folder / (run.deck.job + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) == 0)
            return "求解器没有留下结果文件 " + file.filename().string() + tail;
    }
    return std::nullopt;
}

// "第 3 步", or for split decks each started deck's step: "Tower_Static.inp 第 3 步，…".
std::string SolverRun::WhereEach() const {
    std::string text;
    for (const auto& run : runs_) {
        if (run->started == Clock::time_point()) continue;
        if (!text.empty()) text += "，";
        text += (Split() ? DeckName(*run) + " " : std::string()) + "第 " + std::to_string(run->step) + " 步";
    }
    return text.empty() ? "第 0 步" : text;
}

Result<SolveRun> SolverRun::Run() {
    const Clock::time_point started = Clock::now();
    if (request_.steps) request_.steps({0, TotalSteps(), {}});
    std::optional<std::string> failure;
    std::size_t next = 0;
    int running = 0, threadsInUse = 0;
    long runningKiB = 0;
    while (true) {
        // Start what the plan and the memory allow.
        while (!failure && next < runs_.size() && running < plan_.processes &&
               DeckFits(machine_, runningKiB, runs_[next]->deck.memoryKiB)) {
            DeckRun& run = *runs_[next];
            const int toShare = std::min<int>(plan_.processes - running, static_cast<int>(runs_.size() - next));
            const int threads = ThreadsFor(machine_.processors, threadsInUse, toShare, kMaxSolverThreads);
            Start(run, threads);
            ++next, ++running;
            threadsInUse += threads;
            runningKiB += run.deck.memoryKiB;
        }
        for (const Message& message : mailbox_.Wait(std::chrono::milliseconds(50))) Tell(message);
        for (auto& run : runs_) {
            if (run->checked || !run->ended) continue;
            run->thread.join();
            run->checked = true;
            --running;
            threadsInUse -= run->threads;
            runningKiB -= run->deck.memoryKiB;
            if (!failure)
                if (std::optional<std::string> why = Failure(*run)) {
                    failure = std::move(why);
                    stop_ = true;  // the others end too
                }
        }
        if (!failure) {
            if (request_.cancel && request_.cancel->load()) {
                failure = "求解已取消（" + WhereEach() + "）";
                stop_ = true;
            } else if (request_.timeLimit && Clock::now() - started >= *request_.timeLimit) {
                failure = "求解器超过时间限制 " + std::to_string(request_.timeLimit->count()) + " 秒，已终止（" +
                          WhereEach() + "）";
                stop_ = true;
            }
        }
        if (running == 0 && (failure || next == runs_.size())) break;
    }
    for (const Message& message : mailbox_.Wait(std::chrono::milliseconds(0))) Tell(message);
    if (failure) return Fail(*failure);

    SolveRun result;
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.processes = static_cast<int>(runs_.size());
    for (const auto& run : runs_) {
        result.steps += run->step;
        // The peak while this one started: its own and those of the ones running then.
        long together = 0;
        for (const auto& other : runs_)
            if (other->started <= run->started && other->finished > run->started) together += other->child.peakMemoryKiB;
        result.peakMemoryKiB = std::max(result.peakMemoryKiB, together);
    }
    // In the order of the whole deck's steps.
    std::vector<const DeckRun*> order;
    for (const auto& run : runs_) order.push_back(run.get());
    std::sort(order.begin(), order.end(), [](const DeckRun* a, const DeckRun* b) { return a->deck.kind < b->deck.kind; });
    for (const DeckRun* run : order) result.jobs.push_back(run->deck.job);
    return result;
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

std::vector<std::string> SolverOutputFiles() {
    std::vector<std::string> names;
    for (DeckKind kind : {DeckKind::Whole, DeckKind::Static, DeckKind::Buckle, DeckKind::Frequency})
        for (const char* extension : kSolverOutputExtensions) names.push_back(JobName(kind) + extension);
    names.emplace_back("spooles.out");
    return names;
}

Result<SolveRun> RunSolver(const SolveRequest& request) {
    const std::filesystem::path deck = request.folder / kDeckFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(deck, error))
        return Fail("输出文件夹中没有命令流文件 " + deck.filename().string() + "，无法求解");
    // Found once, as an absolute file, and exactly that file runs: the search skips PATH's
    // relative entries, and the child starts in the output folder, where "./ccx" names another.
    const std::optional<std::filesystem::path> program = FindProgram(request.program);
    if (!program)
        return Fail(std::string("找不到求解器 ") + request.program + "（PATH 中没有这个程序）；它由 Debian 软件包 " +
                    kSolverPackage + " 提供：apt-get install " + kSolverPackage);
    for (const std::string& output : SolverOutputFiles()) std::filesystem::remove(request.folder / output, error);

    SolverMachine machine;
    machine.processors = UsableProcessorCount();
    machine.availableKiB = AvailableMemoryKiB();
    bool split = request.jobs != 1;
    for (const char* file : kSplitDecks) split = split && std::filesystem::is_regular_file(request.folder / file, error);
    SolvePlan plan = PlanSolve(split ? request.jobs : 1, machine, EstimatedEquations(request.folder / kGeomPart));
    if (plan.decks.size() > 1 && request.progress)
        request.progress("求解：" + std::to_string(plan.decks.size()) + " 个命令流文件，至多同时运行 " +
                         std::to_string(plan.processes) + " 个求解器进程");
    SolverRun run(request, *program, std::move(plan), machine);
    return run.Run();
}

}  // namespace corvex
