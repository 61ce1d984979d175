// Time of the design of the 16000 m² tower (reading the section forces, the combinations, the
// shell, the columns, the ring foundation and the two files), and of the whole solved run that
// makes its input (data files, deck, solver, results, design, report), to compare the two.
#include <benchmark/benchmark.h>

#include "SolvedTower.h"
#include "design/RunDesign.h"
#include "sizes/StandardSizes.h"

namespace {

void BM_SolvedRun16000(benchmark::State& state) {
    for (auto _ : state) {
        if (!corvex::bench::SolveLargestTower()) state.SkipWithError("the solved run did not finish");
    }
}

void BM_Design16000(benchmark::State& state) {
    std::string error;
    const std::optional<std::filesystem::path> dir = corvex::bench::SolvedLargestTower(&error);
    if (!dir) {
        state.SkipWithError(error.c_str());
        return;
    }
    corvex::DesignRecord record;
    corvex::ApplyStandardSize(record, corvex::kStandardSizeCount - 1);
    corvex::ListSelections selections;
    selections.sprayArea = "16000";
    const corvex::design::DesignBasis basis = corvex::design::DefaultDesignBasis();
    for (auto _ : state) {
        const corvex::Status out = corvex::design::RunDesign(*dir, record, selections, basis);
        if (!out) state.SkipWithError(out.error().c_str());
    }
}

}  // namespace

BENCHMARK(BM_SolvedRun16000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Design16000)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
