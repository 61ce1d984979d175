// Time of the design of the 16000 m² tower (reading the section forces, the combinations, the
// shell, the columns, the ring foundation and the two files), and of the whole solved run that
// makes its input (data files, deck, solver, results, design), to compare the two.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "design/RunDesign.h"
#include "generate/Pipeline.h"
#include "sizes/StandardSizes.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path dir = fs::temp_directory_path() / ("corvex-design-bench-" + std::to_string(::getpid()));
    return dir;
}

corvex::DesignRecord Record16000() {
    corvex::DesignRecord record;
    corvex::ApplyStandardSize(record, corvex::kStandardSizeCount - 1);
    return record;
}

bool SolvedRun() {
    corvex::DesignRecord record = Record16000();
    corvex::GenerationOptions options;
    options.outputDir = Folder();
    options.libraryDir = CORVEX_STAGES_DIR;
    options.createOutputDir = true;
    options.solve = true;
    options.selections.sprayArea = "16000";
    return corvex::RunGeneration(record, options).status == corvex::RunStatus::Done;
}

void BM_SolvedRun16000(benchmark::State& state) {
    for (auto _ : state)
        if (!SolvedRun()) state.SkipWithError("the solved run did not finish");
}

void BM_Design16000(benchmark::State& state) {
    if (!fs::exists(Folder() / "ShellForces.csv") && !SolvedRun()) {
        state.SkipWithError("the solved run did not finish");
        return;
    }
    const corvex::DesignRecord record = Record16000();
    corvex::ListSelections selections;
    selections.sprayArea = "16000";
    const corvex::design::DesignBasis basis = corvex::design::DefaultDesignBasis();
    for (auto _ : state) {
        const corvex::design::DesignOutcome out = corvex::design::RunDesign(Folder(), record, selections, basis);
        if (!out.done) state.SkipWithError(out.message.c_str());
    }
}

}  // namespace

BENCHMARK(BM_SolvedRun16000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Design16000)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Folder());
    return 0;
}
