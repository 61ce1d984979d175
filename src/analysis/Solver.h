// Running the solver on the decks in the output folder, with progress, a time limit and cancel.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace corvex {

inline constexpr const char* kSolverProgram = "ccx";
inline constexpr const char* kSolverPackage = "calculix-ccx";
inline constexpr const char* kDeckName = "Tower";  // Tower.inp in, Tower.dat and Tower.frd out
inline constexpr int kMaxSolverThreads = 4;

// What the solver writes beside a deck <job>.inp: the printed results, the result file, its status
// and convergence logs, the eigenvalues.
inline constexpr std::array<const char*, 5> kSolverOutputExtensions = {".dat", ".frd", ".sta", ".cvg", ".12d"};
// Every file the solver may write in the output folder: those of the whole deck and of each split
// deck, and the direct solver's spooles.out.
std::vector<std::string> SolverOutputFiles();

using ProgressCallback = std::function<void(const std::string& line)>;

// Where a solve stands, over all its processes together: the steps finished of those in the
// decks (0 when the decks could not be read), and the Chinese name of the step that started or
// finished last.
struct SolveSteps {
    int finished = 0;
    int total = 0;
    std::string step;
};
using StepsCallback = std::function<void(const SolveSteps& steps)>;

struct SolveRequest {
    std::filesystem::path folder;                    // holds Tower.inp (and the split decks)
    std::optional<std::chrono::seconds> timeLimit;  // none: wait as long as it takes
    ProgressCallback progress;                       // one line per step of each solver process
    // Called with `progress`, on the calling thread: once the decks are known (nothing finished),
    // then as each step of a process starts and finishes.
    StepsCallback steps;
    const std::atomic<bool>* cancel = nullptr;
    std::string program = kSolverProgram;  // looked up on PATH
    // Solver processes at once: 0 as many as the processors and the memory allow, 1 the whole
    // deck Tower.inp in one process.
    int jobs = 0;
};

// A solve that ended with its result files.
struct SolveRun {
    int steps = 0;  // steps the solver started, over all its processes
    double seconds = 0;
    // The largest sum of the resident sets of processes that ran at the same time (each one's
    // own largest: an upper bound).
    long peakMemoryKiB = 0;
    int processes = 1;  // solver processes that ran
    // The decks that ran by name without ".inp", in the order of the whole deck's steps: their
    // output files (<job>.dat, <job>.frd) hold the results. {"Tower"} for the whole deck.
    std::vector<std::string> jobs;
};

// Runs the solver in the folder, as many processes at once as the plan of SolverPlan.h allows:
// `ccx -i Tower` alone, or the split decks (Tower_Static, Tower_Buckle, Tower_Freq) side by side,
// each with OMP_NUM_THREADS its share of the processors (at most 4), each ended with the run
// when it is cancelled, runs out of time or another one fails, and killed when our process dies.
// Each deck's output files carry its name (Tower_Static.dat, …). The solver's earlier output
// files (of the whole deck and of the split ones: .dat, .frd, .sta, .cvg) are removed first, so a
// failed run never leaves results of an earlier one behind; the decks and their parts stay. Why
// not, in Chinese, naming the deck and quoting the solver where it said why.
Result<SolveRun> RunSolver(const SolveRequest& request);

// "12.3 s", for progress lines.
std::string FormatSeconds(double seconds);

// A progress line with the time since `started` in front: "[12.3 s] line".
std::string TimedLine(std::chrono::steady_clock::time_point started, const std::string& line);

}  // namespace corvex
