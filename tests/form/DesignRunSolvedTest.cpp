// "结构计算与配筋(&C)" on the default tower through the shipped stages and the real solver: the
// results window holds the checks of the run's Checks.csv, the report is there and opens, and
// the form and the project file hold the design as typed.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <map>
#include <sstream>

#include "FormTestSupport.h"
#include "analysis/Solver.h"
#include "form/DesignProgressDlg.h"
#include "form/FormLayout.h"
#include "form/ResultsDlg.h"
#include "platform/ChildProcess.h"
#include "project/ProjectFile.h"
#include "record/RecordFields.h"

namespace corvex::formtest {
namespace {

namespace fs = std::filesystem;

// The solve of the default tower takes a minute or two on a shared machine; the wait is bounded.
constexpr int kSolveWaitMs = 15 * 60 * 1000;

// Each line of Checks.csv after its header, split at its commas (the check's text has none).
std::vector<QStringList> ChecksCsv(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::vector<QStringList> rows;
    while (std::getline(in, line))
        if (!line.empty()) rows.push_back(QString::fromStdString(line).split(QLatin1Char(',')));
    return rows;
}

TEST(DesignRunSolved, TheDefaultTowerEndsWithTheResultsWindowAndTheReport) {
    if (!FindProgram(kSolverProgram))
        CORVEX_CANNOT_RUN_HERE("ccx is missing (Debian package calculix-ccx)");
    ScratchWorkingFolder folder;
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    form->SetLibraryDir(CORVEX_TEST_SHIPPED_STAGES);
    const fs::path project = folder.FsPath() / "计算参数备份.TLV";
    form->SetProjectPath(project);
    std::map<int, QString> typed;
    for (const form::ExchangeBinding& b : form::kExchangeOrder)
        if (auto* edit = Ctl<QLineEdit>(*form, b.id)) typed[b.id] = edit->text();

    TriggerDesignRun(*form);
    CDesignProgressDlg* progress = form->DesignProgress();
    ASSERT_NE(progress, nullptr);
    // During the solve the user types a throat diameter: it stays in the form, not in the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->Log().contains(QStringLiteral("第 1/")); },
                                kSolveWaitMs))
        << progress->Log().toStdString();
    auto* throat = Ctl<QLineEdit>(*form, form::kThroatDiameterField);
    QTest::mouseClick(throat, Qt::LeftButton);
    throat->selectAll();
    QTest::keyClicks(throat, QStringLiteral("15"));
    ASSERT_NE(form->DesignRunning(), nullptr) << "the solve ended before the field was typed into";
    typed[form::kThroatDiameterField] = QStringLiteral("15");
    ASSERT_TRUE(WaitForDesignRunEnd(*form, kSolveWaitMs))
        << progress->Log().toStdString();
    EXPECT_TRUE(dialogs.boxes.empty())
        << dialogs.boxes[0].caption.toStdString() << ": " << dialogs.boxes[0].text.toStdString();
    for (const char* phase : {"数据文件已写入", "求解完成", "配筋设计完成", "计算书已生成"})
        EXPECT_TRUE(progress->Log().contains(QString::fromUtf8(phase))) << phase;

    CResultsDlg* results = form->ResultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(results->isModal());
    const std::vector<QStringList> checks = ChecksCsv(folder.FsPath() / "Checks.csv");
    ASSERT_FALSE(checks.empty());
    const QTableWidget* table = results->ChecksTable();
    ASSERT_EQ(table->rowCount(), static_cast<int>(checks.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QStringList& csv = checks[static_cast<std::size_t>(row)];
        ASSERT_EQ(csv.size(), 9) << row;  // then the sense, z and θ
        EXPECT_EQ(table->item(row, 0)->text(), csv[0]);
        EXPECT_DOUBLE_EQ(table->item(row, 1)->text().toDouble(), csv[1].toDouble()) << row;
        // The limit with its sign: "≤ 0.3", "≥ 1.5".
        const QString sign = csv[6] == QStringLiteral(">=") ? QStringLiteral("≥ ") : QStringLiteral("≤ ");
        EXPECT_TRUE(table->item(row, 2)->text().startsWith(sign)) << row;
        EXPECT_DOUBLE_EQ(table->item(row, 2)->text().mid(2).toDouble(), csv[2].toDouble()) << row;
        EXPECT_EQ(table->item(row, 3)->text(), csv[3]);
        EXPECT_NEAR(table->item(row, 4)->text().toDouble(), csv[4].toDouble(), 5e-4) << row;
        EXPECT_EQ(table->item(row, 5)->text(), csv[5] == QStringLiteral("pass")
                                                   ? QStringLiteral("通过")
                                                   : QStringLiteral("不通过"));
    }
    EXPECT_EQ(results->ChartViews().size(), 10u);

    ASSERT_TRUE(folder.Has(QStringLiteral("计算书.pdf")));
    results->OpenReportButton()->click();
    ASSERT_EQ(dialogs.openedDocuments.size(), 1u);
    EXPECT_EQ(fs::path(dialogs.openedDocuments[0].toStdString()), folder.FsPath() / "计算书.pdf");

    // The form shows what was typed; the project keeps the design the run was made from.
    std::map<int, QString> after;
    for (const form::ExchangeBinding& b : form::kExchangeOrder)
        if (auto* edit = Ctl<QLineEdit>(*form, b.id)) after[b.id] = edit->text();
    EXPECT_EQ(after, typed);
    const auto saved = LoadProjectFile(project);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->record.m_TowerHeight, form->Record().m_TowerHeight);
    EXPECT_EQ(saved->record.m_ThroatDiameter, 14.7);
    EXPECT_EQ(throat->text(), QStringLiteral("15"));
    EXPECT_EQ(saved->selections.sprayArea, form->Selections().sprayArea);
}

// Cancel in the middle of the real solver's run: the run ends in a bounded time (the solver gets
// SIGTERM, and SIGKILL a second later), the data files and the deck stay, no results appear.
TEST(DesignRunSolved, CancelEndsTheRealSolverAndKeepsTheDeck) {
    if (!FindProgram(kSolverProgram))
        CORVEX_CANNOT_RUN_HERE("ccx is missing (Debian package calculix-ccx)");
    ScratchWorkingFolder folder;
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    form->SetLibraryDir(CORVEX_TEST_SHIPPED_STAGES);
    TriggerDesignRun(*form);
    CDesignProgressDlg* progress = form->DesignProgress();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->Log().contains(QStringLiteral("第 2/")); },
                                kSolveWaitMs))
        << progress->Log().toStdString();
    QElapsedTimer clock;
    clock.start();
    progress->CancelButton()->click();
    ASSERT_TRUE(WaitForDesignRunEnd(*form, 10000))
        << "the run did not end after cancel";
    RecordProperty("cancel_ms", static_cast<int>(clock.elapsed()));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("计算已取消"));
    for (const char* file : {"Input1.Data", "Input2.Data", "Input3.Data", "Tower.inp"})
        EXPECT_TRUE(folder.Has(QString::fromUtf8(file))) << file;
    for (const char* file : {"ShellForces.csv", "Checks.csv", "计算书.pdf"})
        EXPECT_FALSE(folder.Has(QString::fromUtf8(file))) << file;
    EXPECT_EQ(form->ResultsWindow(), nullptr);
}

}  // namespace
}  // namespace corvex::formtest
