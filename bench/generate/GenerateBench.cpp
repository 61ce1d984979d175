// Timings of the whole three-file generation, in memory and to disk, for the defaults and the
// 16000 m² size.
#include <cstdint>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "generate/Generation.h"
#include "run/Run.h"
#include "record/DesignRecord.h"
#include "sizes/StandardSizes.h"

namespace {

using namespace corvex;

constexpr int kLargestSize = kStandardSizeCount - 1;  // 16000 m²

// The design of a benchmark argument: -1 the defaults, else a standard size row.
DesignRecord Design(std::int64_t row) {
    DesignRecord record;
    if (row >= 0) ApplyStandardSize(record, static_cast<int>(row));
    return record;
}

// Check, meridian, columns, march and the three texts in memory; the counter gives the steps of
// all the searches of one run.
void BM_Texts(benchmark::State& state) {
    std::int64_t steps = 0;
    for (auto _ : state) {
        DesignRecord record = Design(state.range(0));
        const Result<GeneratedTexts> texts = GenerateTexts(record, &steps);
        if (!texts) {
            state.SkipWithError(texts.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(texts);
    }
    state.counters["searchSteps"] = static_cast<double>(steps);
}

// RunTower without the stages into a temporary folder: the same, and the files written and
// renamed into place.
void BM_Generation(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "corvex-bench-generate";
    fs::create_directories(folder);
    RunOptions options;
    options.outputDir = folder;
    options.runStages = false;
    for (auto _ : state) {
        DesignRecord record = Design(state.range(0));
        const RunOutcome outcome = RunTower(record, options);
        if (outcome.status != RunStatus::Done) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
    }
    fs::remove_all(folder);
}

void Designs(benchmark::internal::Benchmark* b) {
    b->ArgName("row")->Arg(-1)->Arg(kLargestSize)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Texts)->Apply(Designs);
BENCHMARK(BM_Generation)->Apply(Designs);

}  // namespace

BENCHMARK_MAIN();
