// "结构计算与配筋(&C)": the whole design from the form on a worker thread, its progress window,
// cancel, failures told like those of "完成", and the results window. The solver here is a
// stand-in script first on the PATH, so that these run fast and under the sanitizers too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "FormTestSupport.h"
#include "ReportFixture.h"
#include "form/DesignProgressDlg.h"
#include "form/DesignRun.h"
#include "form/FormLayout.h"
#include "form/ResultsDlg.h"
#include "form/ThreadCall.h"
#include "run/StageRunner.h"
#include "report/ReportData.h"

namespace corvex::formtest {
namespace {

namespace fs = std::filesystem;

constexpr int kThroatField = form::kThroatDiameterField;
using form::kColumnPairsField;
using form::kSoilModulusVField;
using form::kFinishButton;
// Every wait for the run is bounded; a stand-in run takes a fraction of this.
constexpr int kRunWaitMs = 20000;

// A folder holding a stand-in `ccx` (or none), which is the whole PATH for the object's life:
// the real solver is never found.
class SolverOnPath {
public:
    explicit SolverOnPath(const char* script) {
        if (script) {
            std::ofstream(m_bin / "ccx") << "#!/bin/sh\n" << script;
            fs::permissions(m_bin / "ccx", fs::perms::owner_all);
        }
        if (const char* path = std::getenv("PATH")) m_previous = path;
        ::setenv("PATH", m_bin.path().c_str(), 1);
    }
    ~SolverOnPath() {
        if (m_previous)
            ::setenv("PATH", m_previous->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    SolverOnPath(const SolverOnPath&) = delete;
    SolverOnPath& operator=(const SolverOnPath&) = delete;

private:
    test::ScratchDir m_bin;
    std::optional<std::string> m_previous;
};

// A solver that starts its first step and then takes its time.
const char* const kSlowSolver = "echo ' STEP 1'\nexec /bin/sleep 60\n";

// A field that cannot be read stops the run with the usual prompt; a design the run refuses (a
// value outside its range among them) is told with its reason. Either way no window opens and no file is written.
TEST(DesignRun, AnUnreadableFieldOrARefusedDesignRunsNothing) {
    struct Case {
        int field;
        const char* text;
        const char* caption;
        const char* fragment;
    };
    for (const Case& c : {Case{kThroatField, "十六", "Corvex", "请输入一个数字。"},
                          Case{kColumnPairsField, "2", "无法生成", "斜支柱对数"},
                          // No soil: refused by its range, not left for a stage to find.
                          Case{kSoilModulusVField, "0", "无法生成", "“垂直弹性模量”为 0，超出范围"}}) {
        SCOPED_TRACE(c.text);
        ScratchWorkingFolder folder;
        AnsweredDialogs dialogs;
        auto form = ShowForm();
        form->SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
        Ctl<QLineEdit>(*form, c.field)->setText(QString::fromUtf8(c.text));
        TriggerDesignRun(*form);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QString::fromUtf8(c.fragment)))
            << dialogs.boxes[0].text.toStdString();
        EXPECT_EQ(form->DesignRunning(), nullptr);
        EXPECT_EQ(form->DesignProgress(), nullptr);
        EXPECT_TRUE(test::Snapshot(folder.FsPath()).empty());
        EXPECT_EQ(Ctl<QLineEdit>(*form, c.field)->text(), QString::fromUtf8(c.text));
    }
}

// Columns steeper in their pair's plane than the code recommends: told before the run, which
// then starts all the same (and here ends at the missing solver).
TEST(DesignRun, SteepColumnsAreToldAndTheRunGoesOn) {
    ScratchWorkingFolder folder;
    SolverOnPath solver(nullptr);
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    form->SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
    Ctl<QLineEdit>(*form, kColumnPairsField)->setText(QStringLiteral("36"));
    TriggerDesignRun(*form);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("结构计算与配筋"));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("斜支柱过陡"))) << dialogs.boxes[0].text.toStdString();
    EXPECT_NE(form->DesignProgress(), nullptr);
    EXPECT_TRUE(WaitForDesignRunEnd(*form, kRunWaitMs));
}

// Starts a design run with the good stages and waits until the solver's first step shows: the
// progress window, or nullptr when there is none or the step never came.
CDesignProgressDlg* RunUntilTheSolversFirstStep(CCorvexDlg& form) {
    form.SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
    TriggerDesignRun(form);
    CDesignProgressDlg* progress = form.DesignProgress();
    if (progress == nullptr ||
        !QTest::qWaitFor([&] { return progress->Log().contains(QStringLiteral("第 1")); }, kRunWaitMs))
        return nullptr;
    return progress;
}

// While the solver runs, the form is the user's: a field is typed into and a list chosen, and
// neither a second run nor "完成" starts. Cancel ends the solver; the run's data files and deck
// stay, and the form holds what was typed, not what the run worked on.
TEST(DesignRun, TheFormRespondsDuringTheSolveAndCancelStopsIt) {
    ScratchWorkingFolder folder;
    SolverOnPath solver(kSlowSolver);
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    form->SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
    TriggerDesignRun(*form);
    form::DesignRun* run = form->DesignRunning();
    ASSERT_NE(run, nullptr);
    CDesignProgressDlg* progress = form->DesignProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(progress->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The solver's first step is shown, after the phases before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->Log().contains(QStringLiteral("第 1")); },
                                kRunWaitMs))
        << progress->Log().toStdString();
    for (const char* phase : {"数据文件已写入", "阶段库已生成命令流文件", "求解：启动 ccx"})
        EXPECT_TRUE(progress->Log().contains(QString::fromUtf8(phase))) << phase;

    // The user types and chooses while the worker runs.
    auto* throat = Ctl<QLineEdit>(*form, kThroatField);
    QTest::mouseClick(throat, Qt::LeftButton);
    throat->selectAll();
    QTest::keyClicks(throat, QStringLiteral("16"));
    ChooseEntry(form->m_TerrainCombo, 2);
    EXPECT_EQ(throat->text(), QStringLiteral("16"));
    EXPECT_EQ(form->m_TerrainCombo->currentIndex(), 2);
    EXPECT_EQ(form->DesignRunning(), run) << "the solver should still be running";

    // One run at a time: the item brings the progress window forward, "完成" is refused.
    TriggerDesignRun(*form);
    EXPECT_EQ(form->DesignRunning(), run);
    static_cast<QPushButton*>(form->Control(kFinishButton))->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("结构计算与配筋"));
    EXPECT_TRUE(form->isVisible());

    QElapsedTimer clock;
    clock.start();
    progress->CancelButton()->click();
    EXPECT_TRUE(run->CancelRequested());
    ASSERT_TRUE(WaitForDesignRunEnd(*form, 10000)) << "the run did not end after cancel";
    const qint64 cancelMs = clock.elapsed();
    RecordProperty("cancel_ms", static_cast<int>(cancelMs));

    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].caption, QStringLiteral("计算已取消"));
    EXPECT_TRUE(dialogs.boxes[1].text.contains(QStringLiteral("求解已取消")))
        << dialogs.boxes[1].text.toStdString();
    for (const char* file : {"Input1.Data", "Input2.Data", "Input3.Data", "Tower.inp"})
        EXPECT_TRUE(folder.Has(QString::fromUtf8(file))) << file;
    EXPECT_FALSE(folder.Has(QStringLiteral("ShellForces.csv")));
    EXPECT_EQ(form->ResultsWindow(), nullptr);
    EXPECT_FALSE(progress->isVisible());

    // What the user typed is in the form, and goes into the record when the form is read.
    EXPECT_EQ(throat->text(), QStringLiteral("16"));
    EXPECT_EQ(form->Record().m_ThroatDiameter, 14.7);
    ASSERT_TRUE(form->UpdateData(true));
    EXPECT_EQ(form->Record().m_ThroatDiameter, 16);
}

// The run's count of the solver's steps reaches the progress window's bar, and the window opens
// beside the form, not over it, where the screen has room.
TEST(DesignRun, TheProgressBarTakesTheSolversSteps) {
    ScratchWorkingFolder folder;
    SolverOnPath solver(kSlowSolver);
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    form->move(0, 0);
    CDesignProgressDlg* progress = RunUntilTheSolversFirstStep(*form);
    ASSERT_NE(progress, nullptr);
    form::DesignRun* run = form->DesignRunning();
    ASSERT_NE(run, nullptr);
    emit run->SolverSteps(2, 7, QStringLiteral("自重"));
    EXPECT_EQ(progress->StepsBar()->maximum(), 7);
    EXPECT_EQ(progress->StepsBar()->value(), 2);
    EXPECT_TRUE(progress->StepsBar()->text().contains(QStringLiteral("自重")));
    const QRect screen = form->screen()->availableGeometry();
    if (screen.width() >= form->frameGeometry().width() + progress->frameGeometry().width() + 8) {
        EXPECT_FALSE(progress->frameGeometry().intersects(form->frameGeometry()));
    }
    progress->CancelButton()->click();
    ASSERT_TRUE(WaitForDesignRunEnd(*form, 10000));
}

// The close box of the progress window cancels like its button; the window stays until the run
// has ended.
TEST(DesignRun, ClosingTheProgressWindowCancels) {
    ScratchWorkingFolder folder;
    SolverOnPath solver(kSlowSolver);
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    CDesignProgressDlg* progress = RunUntilTheSolversFirstStep(*form);
    ASSERT_NE(progress, nullptr);
    progress->close();
    ASSERT_TRUE(WaitForDesignRunEnd(*form, 10000));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("计算已取消"));
}

// A form closed during a run ends the solver and waits for the worker (no crash, no hang).
TEST(DesignRun, AFormClosedDuringTheSolveEndsTheRun) {
    ScratchWorkingFolder folder;
    SolverOnPath solver(kSlowSolver);
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    CDesignProgressDlg* progress = RunUntilTheSolversFirstStep(*form);
    ASSERT_NE(progress, nullptr);
    form.reset();
    EXPECT_TRUE(folder.Has(QStringLiteral("Tower.inp")));
}

// The close box during the solve asks first when the form differs from its project file: "取消"
// keeps the form and the run, "不保存" closes it.
TEST(DesignRun, TheCloseBoxDuringTheSolveAsksForAModifiedForm) {
    ScratchWorkingFolder folder;
    SolverOnPath solver(kSlowSolver);
    AnsweredDialogs dialogs;
    dialogs.saveAnswers = {form::SaveChoice::Cancel, form::SaveChoice::Discard};
    auto form = ShowForm();
    CDesignProgressDlg* progress = RunUntilTheSolversFirstStep(*form);
    ASSERT_NE(progress, nullptr);
    Ctl<QLineEdit>(*form, form::kThroatDiameterField)->setText(QStringLiteral("15"));
    form->close();
    ASSERT_EQ(dialogs.saveQuestions.size(), 1u);
    EXPECT_TRUE(dialogs.saveQuestions[0].text.contains(QStringLiteral("计算将被取消")))
        << dialogs.saveQuestions[0].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->DesignRunning(), nullptr);
    form->close();
    EXPECT_EQ(dialogs.saveQuestions.size(), 2u);
    EXPECT_FALSE(form->isVisible());
    form.reset();  // the application ends the form, and with it the run
}

// Failures of the run are told as "完成" tells them, with the stage's or the solver's reason; no
// results window opens and the form stays with its values.
TEST(DesignRun, FailuresAreToldWithTheirReason) {
    struct Case {
        const char* name;
        const char* solver;  // the stand-in's script; nullptr: no solver on the PATH
        bool stages;         // false: a folder without the stage libraries
        const char* caption;
        const char* fragment;
    };
    const Case cases[] = {
        {"solver missing", nullptr, true, "求解失败", "calculix-ccx"},
        {"solver refuses the deck", "echo ' *ERROR reading *STEP: the deck has no end'\nexit 201\n",
         true, "求解失败", "*ERROR reading *STEP: the deck has no end"},
        {"solver leaves no results", "echo ' Job finished'\n", true, "求解失败", "没有留下结果文件 Tower"},
        {"stage library missing", kSlowSolver, false, kStageErrorCaption, "Geom.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWorkingFolder folder;
        test::ScratchDir noStages;
        SolverOnPath solver(c.solver);
        AnsweredDialogs dialogs;
        auto form = ShowForm();
        form->SetLibraryDir(c.stages ? fs::path(CORVEX_TEST_STAGES_GOOD) : noStages.path());
        TriggerDesignRun(*form);
        ASSERT_TRUE(WaitForDesignRunEnd(*form, kRunWaitMs));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(dialogs.boxes[0].caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QString::fromUtf8(c.fragment)))
            << dialogs.boxes[0].text.toStdString();
        EXPECT_EQ(form->ResultsWindow(), nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(folder.Has(QStringLiteral("Input1.Data")));
        EXPECT_EQ(Ctl<QLineEdit>(*form, kThroatField)->text(), QStringLiteral("14.7"));
    }
}

// The results window over a small output folder: a row per line of Checks.csv with its value,
// limit, unit, utilisation and verdict, a failed check marked, the report's height plots, and
// the button that hands 计算书.pdf to the desktop's viewer (disabled when there is no report).
TEST(ResultsWindow, ShowsTheChecksThePlotsAndOpensTheReport) {
    test::ScratchDir dir;
    report::test::WriteFixture(dir.path());
    const Result<report::ResultFiles> read = report::ReadResultFiles(dir.path());
    ASSERT_TRUE(read) << read.error();
    AnsweredDialogs dialogs;
    const fs::path pdf = dir / "计算书.pdf";
    report::test::WriteText(pdf, "%PDF-1.4\n");
    CResultsDlg results(nullptr, *read, design::DefaultDesignBasis(), dir.path(), pdf);
    results.show();

    const QTableWidget* table = results.ChecksTable();
    const QStringList expected[] = {
        {"壳体整体稳定（风荷载）", "6.2", "5", "—", "0.806", "通过"},
        {"壳体局部稳定", "1.9", "1.5", "—", "0.789", "通过"},
        {"斜支柱承载力", "1.06", "1", "—", "1.060", "不通过"},
        {"地基承受压力", "180", "200", "kPa", "0.900", "通过"},
    };
    ASSERT_EQ(table->rowCount(), 4);
    // A summary without the sense and the place: the limits bare, no place.
    ASSERT_EQ(table->columnCount(), 7);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(table->item(row, column)->text(), expected[row][column])
                << row << "," << column;
        EXPECT_EQ(table->item(row, 6)->text(), QString()) << row;
    }
    EXPECT_NE(table->item(2, 0)->background(), table->item(1, 0)->background());
    EXPECT_TRUE(results.Summary().contains(QStringLiteral("4 项验算中有 1 项不通过")))
        << results.Summary().toStdString();

    // Four section forces on two meridians, then the two directions of reinforcement.
    ASSERT_EQ(results.ChartViews().size(), 10u);
    EXPECT_TRUE(results.ChartViews()[8]->chart()->title().contains(QStringLiteral("经向钢筋")));
    EXPECT_TRUE(results.ChartViews()[9]->chart()->title().contains(QStringLiteral("环向钢筋")));
    for (const QChartView* view : results.ChartViews())
        EXPECT_FALSE(view->chart()->series().isEmpty());

    results.OpenReportButton()->click();
    ASSERT_EQ(dialogs.openedDocuments.size(), 1u);
    EXPECT_EQ(dialogs.openedDocuments[0], QString::fromStdString(pdf.string()));
    fs::remove(pdf);
    results.OpenReportButton()->click();
    EXPECT_EQ(dialogs.openedDocuments.size(), 1u);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("不存在")));

    CResultsDlg noReport(nullptr, *read, design::DefaultDesignBasis(), dir.path(), {});
    EXPECT_FALSE(noReport.OpenReportButton()->isEnabled());
}

// The report is drawn on the form's thread while the worker waits. A run cancelled or destroyed
// while the form's thread waits for its worker must not hang: the worker stops waiting at the
// cancel, and the drawing posted to the destroyed run never runs.
TEST(DesignRun, TheReportStepIsDrawnOnTheFormsThreadAndNeverHangsTheWorker) {
    auto context = std::make_unique<QObject>();
    std::atomic<bool> cancel{false}, answered{false};
    std::optional<Result<int>> answer;
    std::thread::id drawnOn;
    std::thread worker([&] {
        answer = form::CallOnThreadOf<int>(context.get(), [&]() -> Result<int> {
            drawnOn = std::this_thread::get_id();
            return 7;
        }, cancel);
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered.load(); }, kRunWaitMs));
    worker.join();
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(**answer, 7);
    EXPECT_EQ(drawnOn, std::this_thread::get_id());

    // The form's thread blocks on the worker (as the run's destructor does) without serving the
    // posted call; the cancel frees the worker, and the call dies with its context.
    bool drawn = false;
    answered = false;
    worker = std::thread([&] {
        answer = form::CallOnThreadOf<int>(context.get(), [&]() -> Result<int> {
            drawn = true;
            return 1;
        }, cancel);
        answered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
    worker.join();
    context.reset();
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_EQ(answer->error(), kCancelledText);
    EXPECT_FALSE(drawn);
}

}  // namespace
}  // namespace corvex::formtest
