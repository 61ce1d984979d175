// Time of the calculation report of the 16000 m² tower, and of the whole solved run that makes
// its input (data files, deck, solver, design and the report itself), to compare the two.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "record/DesignRecord.h"
#include "report/Report.h"
#include "sizes/StandardSizes.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path dir = fs::temp_directory_path() / ("corvex-report-bench-" + std::to_string(::getpid()));
    return dir;
}

// Runs corvex-generate --solve for the 16000 m² size into the folder; true when it finished.
bool SolvedRun() {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(CORVEX_GENERATE_TOOL,
               {"--out", QString::fromStdString(Folder().string()), "--size", "16000", "--solve"});
    return tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void BM_SolvedRun16000(benchmark::State& state) {
    for (auto _ : state)
        if (!SolvedRun()) state.SkipWithError("corvex-generate --solve did not finish");
}

void BM_Report16000(benchmark::State& state) {
    if (!fs::exists(Folder() / "Design.csv") && !SolvedRun()) {
        state.SkipWithError("corvex-generate --solve did not finish");
        return;
    }
    corvex::report::ReportRequest request;
    request.outputDir = Folder();
    corvex::ApplyStandardSize(request.record, corvex::kStandardSizeCount - 1);
    request.selections.sprayArea = "16000";
    request.basis = corvex::design::DefaultDesignBasis();
    for (auto _ : state) {
        const corvex::report::ReportOutcome out = corvex::report::WriteReport(request);
        if (!out.ok) state.SkipWithError(out.message.c_str());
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
    fs::remove_all(Folder());
    return 0;
}
