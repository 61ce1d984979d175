// Time of the calculation report of the 16000 m² tower, and of the whole solved run that makes
// its input (data files, deck, solver, design and the report itself), to compare the two.
#include <benchmark/benchmark.h>

#include "SolvedTower.h"
#include "record/DesignRecord.h"
#include "report/Report.h"
#include "sizes/StandardSizes.h"

namespace {

void BM_SolvedRun16000(benchmark::State& state) {
    for (auto _ : state) {
        if (!corvex::bench::SolveLargestTower()) state.SkipWithError("corvex-generate --solve did not finish");
    }
}

void BM_Report16000(benchmark::State& state) {
    std::string error;
    const std::optional<std::filesystem::path> dir = corvex::bench::SolvedLargestTower(&error);
    if (!dir) {
        state.SkipWithError(error.c_str());
        return;
    }
    corvex::report::ReportRequest request;
    request.outputDir = *dir;
    corvex::ApplyStandardSize(request.record, corvex::kStandardSizeCount - 1);
    request.selections.sprayArea = "16000";
    request.basis = corvex::design::DefaultDesignBasis();
    for (auto _ : state) {
        const corvex::Result<std::filesystem::path> out = corvex::report::WriteReport(request);
        if (!out) state.SkipWithError(out.error().c_str());
    }
}

}  // namespace

BENCHMARK(BM_SolvedRun16000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Report16000)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    corvex::report::EnsureReportApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
