// The time from the start dialog's choice to the form on the screen: the form built, the chosen
// project put into it, shown and exposed. Run with QT_QPA_PLATFORM=offscreen or under a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "form/CorvexDlg.h"
#include "form/DialogUnits.h"
#include "project/ProjectFile.h"
#include "sizes/StandardSizes.h"

namespace {

void OpenForm(benchmark::State& state, const corvex::Project* project) {
    for (auto _ : state) {
        CCorvexDlg form;
        if (project) form.ApplyProject(*project);
        form.show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&form));
        state.PauseTiming();
        form.close();
        state.ResumeTiming();
    }
}

void BM_FormOpensForANewProject(benchmark::State& state) { OpenForm(state, nullptr); }

void BM_FormOpensWithAnOpenedProject(benchmark::State& state) {
    corvex::Project project;
    corvex::ApplyStandardSize(project.record, corvex::kStandardSizeCount - 1);
    project.selections.sprayArea = "16000";
    OpenForm(state, &project);
}

BENCHMARK(BM_FormOpensForANewProject)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FormOpensWithAnOpenedProject)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setFont(corvex::form::DialogFont(9));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
