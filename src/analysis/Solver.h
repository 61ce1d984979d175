// Running the solver on the deck in the output folder, with progress, a time limit and cancel.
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

// What the solver writes beside the deck: the printed results, the result file, its status and
// convergence logs, the eigenvalue and the direct solver's outputs.
inline constexpr std::array<const char*, 6> kSolverOutputs = {"Tower.dat", "Tower.frd", "Tower.sta",
                                                              "Tower.cvg", "Tower.12d", "spooles.out"};

using ProgressCallback = std::function<void(const std::string& line)>;

struct SolveRequest {
    std::filesystem::path folder;                    // holds Tower.inp
    std::optional<std::chrono::seconds> timeLimit;  // none: wait as long as it takes
    ProgressCallback progress;                       // one line per step of the solver
    const std::atomic<bool>* cancel = nullptr;
    std::string program = kSolverProgram;  // looked up on PATH
};

// A solve that ended with its result files.
struct SolveRun {
    int steps = 0;  // steps the solver started
    double seconds = 0;
    long peakMemoryKiB = 0;
};

// Runs `ccx -i Tower` in the folder with OMP_NUM_THREADS = the processors we may use, at most 4.
// The solver's earlier output files (kSolverOutputs) are removed first, so a
// failed run never leaves results of an earlier one behind; the deck and its parts stay. Why
// not, in Chinese, quoting the solver where it said why.
Result<SolveRun> RunSolver(const SolveRequest& request);

// "12.3 s", for progress lines.
std::string FormatSeconds(double seconds);

// A progress line with the time since `started` in front: "[12.3 s] line".
std::string TimedLine(std::chrono::steady_clock::time_point started, const std::string& line);

}  // namespace corvex
