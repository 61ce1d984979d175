// The solve of a tower (ccx, once) against reading its results into the section-force files
// (repeated): the reading must stay a small fraction of the solve. Run in release builds:
//   build/release/bench/analysis/analysis_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "analysis/Results.h"
#include "analysis/Solver.h"
#include "run/Run.h"
#include "record/DesignRecord.h"
#include "sizes/StandardSizes.h"

namespace {

namespace fs = std::filesystem;

struct Solved {
    fs::path folder;
    corvex::Result<corvex::SolveRun> result = corvex::Fail("没有生成命令流文件");
};

// The design's deck, solved once per size for the whole benchmark run.
const Solved& SolvedTower(int sizeIndex) {
    static std::map<int, Solved> solved;
    auto found = solved.find(sizeIndex);
    if (found != solved.end()) return found->second;
    Solved& s = solved[sizeIndex];
    s.folder = fs::temp_directory_path() / ("corvex-analysis-bench-" + std::to_string(::getpid()) + "-" + std::to_string(sizeIndex));
    corvex::DesignRecord record;
    if (sizeIndex >= 0) corvex::ApplyStandardSize(record, sizeIndex);
    corvex::RunOptions options;
    options.outputDir = s.folder;
    options.createOutputDir = true;
    options.libraryDir = CORVEX_STAGE_DIR;
    if (corvex::RunTower(record, options).status != corvex::RunStatus::Done) return s;
    corvex::SolveRequest request;
    request.folder = s.folder;
    s.result = corvex::RunSolver(request);
    return s;
}

void Solve(benchmark::State& state, int sizeIndex) {
    for (auto _ : state) {
        const Solved& s = SolvedTower(sizeIndex);
        if (!s.result) {
            state.SkipWithError(s.result.error().c_str());
            break;
        }
        state.SetIterationTime(s.result->seconds);
        state.counters["peak_MB"] = static_cast<double>(s.result->peakMemoryKiB) / 1024;
        state.counters["steps"] = s.result->steps;
    }
}

void ReadResults(benchmark::State& state, int sizeIndex) {
    const Solved& s = SolvedTower(sizeIndex);
    if (!s.result) {
        state.SkipWithError(s.result.error().c_str());
        return;
    }
    for (auto _ : state) {
        if (const corvex::Status written = corvex::WriteResultFiles(s.folder, s.result->jobs, nullptr); !written) {
            state.SkipWithError(written.error().c_str());
            break;
        }
    }
    state.counters["solve_s"] = s.result->seconds;
}

void BM_SolveDefault(benchmark::State& state) { Solve(state, -1); }
void BM_ReadResultsDefault(benchmark::State& state) { ReadResults(state, -1); }
void BM_Solve16000(benchmark::State& state) { Solve(state, corvex::kStandardSizeCount - 1); }
void BM_ReadResults16000(benchmark::State& state) { ReadResults(state, corvex::kStandardSizeCount - 1); }

}  // namespace

BENCHMARK(BM_SolveDefault)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadResultsDefault)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve16000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadResults16000)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const int size : {-1, corvex::kStandardSizeCount - 1}) {
        std::error_code ignored;
        fs::remove_all(fs::path(fs::temp_directory_path() / ("corvex-analysis-bench-" + std::to_string(::getpid()) + "-" + std::to_string(size))), ignored);
    }
    return 0;
}
