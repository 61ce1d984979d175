// Time to write the analysis deck (the three stage libraries) and time the solver takes to solve
// it, for the default design and the 16000 m² tower.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run/Run.h"
#include "record/DesignRecord.h"
#include "sizes/StandardSizes.h"

namespace {

namespace fs = std::filesystem;

// A working folder holding the data files of the design (spray area index, or -1 for the
// defaults), made the process's working folder.
fs::path PrepareDesign(int sizeIndex) {
    const fs::path dir = fs::temp_directory_path() /
                         ("corvex-stages-bench-" + std::to_string(sizeIndex) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    corvex::DesignRecord record;
    if (sizeIndex >= 0) corvex::ApplyStandardSize(record, sizeIndex);
    corvex::RunOptions options;
    options.outputDir = dir;
    options.runStages = false;
    corvex::RunTower(record, options);
    fs::current_path(dir);
    return dir;
}

bool RunStages() {
    for (auto [file, entry] : {std::pair{"Geom.dll", "GEOM"}, {"Force.dll", "FORCE"}, {"Assess.dll", "ASSESS"}}) {
        void* lib = ::dlopen((std::string(CORVEX_STAGE_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        void* sym = ::dlsym(lib, entry);
        if (sym) reinterpret_cast<void (*)()>(sym)();
        ::dlclose(lib);
        if (!sym) return false;
    }
    return fs::exists("Tower.inp");
}

int DesignIndex(int arg) { return arg == 0 ? -1 : corvex::kStandardSizeCount - 1; }  // 0 default, 1 16000 m²

void BM_WriteDeck(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    const fs::path dir = PrepareDesign(DesignIndex(int(state.range(0))));
    for (auto _ : state)
        if (!RunStages()) state.SkipWithError("the stages wrote no deck");
    state.SetLabel(state.range(0) == 0 ? "default design" : "16000 m2");
    fs::current_path(previous);
    fs::remove_all(dir);
}

void BM_SolveDeck(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    const fs::path dir = PrepareDesign(DesignIndex(int(state.range(0))));
    if (!RunStages()) state.SkipWithError("the stages wrote no deck");
    for (auto _ : state) {
        const int status = std::system("OMP_NUM_THREADS=2 ccx -i Tower > ccx.out 2>&1");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists("Tower.frd"))
            state.SkipWithError("the solver did not finish");
    }
    state.SetLabel(state.range(0) == 0 ? "default design" : "16000 m2");
    fs::current_path(previous);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_WriteDeck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveDeck)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
