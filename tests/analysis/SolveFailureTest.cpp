// The solve's failures: corvex-generate --solve with no solver on the PATH, a solver that
// rejects the deck, leaves no results, crashes, runs out of time or is cancelled ends with exit
// 7 and a clear reason, with the whole deck and with the split decks side by side (one failing
// while another still runs, which ends with it); the data files and the deck stay, no result of
// an earlier solve is left beside them and no solver process is left behind, not even when the
// run is killed; and the through-thickness formulas on a known linear stress.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "analysis/Results.h"
#include "analysis/ShellSections.h"
#include "analysis/Solver.h"
#include "platform/ChildProcess.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Folder {
    explicit Folder(const std::string& name) {
        path = fs::temp_directory_path() / ("corvex-solve-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

struct FailureCase {
    const char* name;
    // The script of a stand-in ccx (its deck's name is $2; PIDS stands for a file its process
    // adds its id to); nullptr: none on the PATH.
    const char* fakeSolver;
    const char* options;
    const char* reason;  // in the message
    int signal = 0;      // sent to the run once every solver process has started: Ctrl-C
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Each case with the whole deck in one solver process and with the split decks side by side.
class SolveFailure : public ::testing::TestWithParam<std::tuple<FailureCase, int>> {};

std::vector<pid_t> ReadPids(const fs::path& file) {
    std::vector<pid_t> pids;
    std::ifstream in(file);
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

// A process that is there and not a zombie (an orphan's zombie waits for whoever adopts it).
bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    const std::size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] != 'Z';
}

TEST_P(SolveFailure, EndsWithExitSevenAndKeepsTheEarlierFiles) {
    const auto& [c, jobs] = GetParam();
    Folder bin("bin"), out("out"), logs("logs");
    const fs::path pids = logs.path / "pids";
    if (c.fakeSolver) {
        std::ofstream(bin.path / "ccx") << "#!/bin/sh\necho $$ >> '" << pids.string() << "'\n" << c.fakeSolver;
        fs::permissions(bin.path / "ccx", fs::perms::owner_all);
    }
    // The PATH holds the stand-in's folder and the system's tools, never the real solver's.
    std::string command = "PATH='" + bin.path.string() + "' '" CORVEX_GENERATE_TOOL "' --solve --out '" +
                          out.path.string() + "' --solver-jobs " + std::to_string(jobs) + " " + c.options + " > '" +
                          (logs.path / "out").string() + "' 2> '" + (logs.path / "err").string() + "'";
    if (c.signal) {
        // Once each solver process has written its id (two side by side, or the whole deck).
        const int processes = jobs == 1 ? 1 : 2;
        command += " & p=$!; until [ \"$(cat '" + pids.string() + "' 2>/dev/null | wc -l)\" -ge " +
                   std::to_string(processes) + " ]; do sleep 0.1; done; kill -" + std::to_string(c.signal) +
                   " $p; wait $p";
    }
    ASSERT_FALSE(fs::exists(bin.path / "sh"));
    // An earlier solve's results in the folder, which belong to another deck.
    for (const char* file : {kShellForcesFile, kColumnForcesFile, "Design.csv", "Checks.csv", "计算书.pdf"})
        std::ofstream(out.path / file) << "earlier\n";
    const auto started = std::chrono::steady_clock::now();
    const int raw = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string err = ReadFile(logs.path / "err");
    EXPECT_EQ(WEXITSTATUS(raw), 7) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    // No solver process is left, and none was waited for to its end (a stand-in that sleeps
    // sleeps for a minute).
    EXPECT_LT(seconds, 30) << err;
    for (pid_t pid : ReadPids(pids)) EXPECT_FALSE(Alive(pid)) << "solver process " << pid << " is still there";
    for (const char* file : {"Input1.Data", "Input2.Data", "Input3.Data", "Tower.inp", "Tower_Geom.inp", "Assess.txt"})
        EXPECT_GT(fs::file_size(out.path / file), 0u) << file;
    for (const char* file : {kShellForcesFile, kColumnForcesFile, kFoundationForcesFile, "Design.csv", "Checks.csv", "计算书.pdf"})
        EXPECT_FALSE(fs::exists(out.path / file)) << file;
}

// A stand-in that sleeps after its first step, except on the frequency deck (and on the whole
// deck, which holds it), where it does `what`.
#define ON_FREQUENCY_DECK(what) \
    "case \"$2\" in Tower|Tower_Freq) " what " ;; *) echo ' STEP 1'; exec /bin/sleep 60 ;; esac\n"

INSTANTIATE_TEST_SUITE_P(
    Solve, SolveFailure,
    ::testing::Combine(
        ::testing::Values(
            FailureCase{"Missing", nullptr, "", "calculix-ccx"},
            FailureCase{"Rejected", "echo ' *ERROR reading *STEP: the deck has no end'\nexit 201\n", "",
                        "*ERROR reading *STEP: the deck has no end"},
            // One deck refused while another still runs: the run ends at once, the other with it.
            FailureCase{"RejectedBesideARunningOne",
                        ON_FREQUENCY_DECK("echo ' *ERROR in frequency: no mass'; exit 201"), "",
                        "*ERROR in frequency: no mass"},
            FailureCase{"NoResults", "echo ' Job finished'\n", "", "没有留下结果文件 Tower"},
            FailureCase{"NoResultsBesideARunningOne", ON_FREQUENCY_DECK("echo ' Job finished'"), "",
                        "没有留下结果文件 Tower"},
            FailureCase{"CrashBesideARunningOne", ON_FREQUENCY_DECK("kill -SEGV $$"), "", "信号 11"},
            FailureCase{"OutOfTime", "echo ' STEP 1'\nexec /bin/sleep 60\n", "--solve-timeout 1", "时间限制 1 秒"},
            FailureCase{"Cancelled", "echo ' STEP 1'\nexec /bin/sleep 60\n", "", "求解已取消", SIGINT}),
        ::testing::Values(1, 2)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 1 ? "_WholeDeck" : "_SplitDecks");
    });

// The split decks' failure names the deck: the refused one, not the one that was ended with it.
TEST(SolveFailure, NamesTheDeckThatFailed) {
    Folder bin("bin-named"), out("out-named"), logs("logs-named");
    std::ofstream(bin.path / "ccx") << "#!/bin/sh\n" ON_FREQUENCY_DECK("echo ' *ERROR in frequency: no mass'; exit 201");
    fs::permissions(bin.path / "ccx", fs::perms::owner_all);
    const std::string command = "PATH='" + bin.path.string() + "' '" CORVEX_GENERATE_TOOL "' --solve --solver-jobs 2 --out '" +
                                out.path.string() + "' > /dev/null 2> '" + (logs.path / "err").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 7);
    const std::string err = ReadFile(logs.path / "err");
    EXPECT_NE(err.find("求解器报告错误（Tower_Freq.inp）：*ERROR in frequency: no mass"), std::string::npos) << err;
    // The static deck was started beside it and ended with it.
    EXPECT_NE(err.find("启动 ccx -i Tower_Static"), std::string::npos) << err;
}

// Killing the run (no chance to end its children) kills its solver processes too.
TEST(SolveFailure, SolversDieWithTheRun) {
    Folder bin("bin-killed"), out("out-killed"), logs("logs-killed");
    const fs::path pids = logs.path / "pids";
    std::ofstream(bin.path / "ccx") << "#!/bin/sh\necho $$ >> '" << pids.string() << "'\necho ' STEP 1'\nexec /bin/sleep 60\n";
    fs::permissions(bin.path / "ccx", fs::perms::owner_all);
    const std::string command = "PATH='" + bin.path.string() + "' '" CORVEX_GENERATE_TOOL "' --solve --solver-jobs 2 --out '" +
                                out.path.string() + "' > /dev/null 2>&1 & p=$!; until [ \"$(cat '" + pids.string() +
                                "' 2>/dev/null | wc -l)\" -ge 2 ]; do sleep 0.1; done; kill -KILL $p; wait $p";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 128 + SIGKILL);
    const std::vector<pid_t> started = ReadPids(pids);
    ASSERT_EQ(started.size(), 2u);
    // They were not our children: init reaps them once the kernel has killed them.
    for (pid_t pid : started) {
        for (int i = 0; i < 100 && Alive(pid); ++i) ::usleep(50'000);
        EXPECT_FALSE(Alive(pid)) << "solver process " << pid << " outlived the run";
    }
}

// The real solver on a deck it cannot read: its own error line is the reason.
TEST(Solver, QuotesTheSolversErrorLine) {
    if (!FindProgram(kSolverProgram)) {
        if (std::getenv("CI")) FAIL() << "ccx is missing";
        GTEST_SKIP() << "ccx is missing";
    }
    Folder folder("rejected");
    std::ofstream(folder.path / "Tower.inp") << "*NODE\n1, 0, 0, 0\n*STEP\n*STATIC\n*CLOAD\n7, 1, 1.\n*END STEP\n";
    SolveRequest request;
    request.folder = folder.path;
    const Result<SolveRun> result = RunSolver(request);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("*ERROR"), std::string::npos) << result.error();
    EXPECT_TRUE(fs::exists(folder.path / "Tower.inp"));
}

// A stress linear through the wall, σ(ζ) = σ0 + σ1·ζ, sampled at ζ = ∓t/(2√3): the formulas give
// back n = σ0·t and m = σ1·t³/12, positive when the outer face is in tension.
TEST(ThroughThickness, RecoversALinearStressExactly) {
    struct Case { double t, s0, s1; } cases[] = {{0.12, -2.0e6, 0}, {0.3, 0, 5.0e7}, {0.2, 1.5e6, -3.0e7}};
    for (const Case& c : cases) {
        const double zeta = c.t / (2 * std::sqrt(3.0));
        const SectionForce f = ThroughThickness(c.t, c.s0 - c.s1 * zeta, c.s0 + c.s1 * zeta);
        EXPECT_NEAR(f.n, c.s0 * c.t, 1e-9 * std::abs(c.s0 * c.t) + 1e-9);
        EXPECT_NEAR(f.m, c.s1 * c.t * c.t * c.t / 12, 1e-9 * std::abs(c.s1) + 1e-9);
    }
}

}  // namespace
}  // namespace corvex
