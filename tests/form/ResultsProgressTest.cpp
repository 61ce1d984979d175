// The results window and the progress window beside the form: each limit with its sign and each
// check's place on the tower, the bar over the solver's steps, the results marked out of date
// once the form changes after the run, and the side windows' places clear of the form.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include "FormTestSupport.h"
#include "ReportFixture.h"
#include "form/DesignProgressDlg.h"
#include "form/FormLayout.h"
#include "form/ResultsDlg.h"
#include "form/TowerPreviewDlg.h"
#include "form/WindowPlacement.h"
#include "report/ReportData.h"

namespace corvex::formtest {
namespace {

namespace fs = std::filesystem;

// A run's folder whose Checks.csv says how each value stands to its limit and where it governs.
report::ResultFiles FilesWithPlaces(const test::ScratchDir& dir) {
    report::test::WriteFixture(dir.path());
    report::test::WriteText(dir / "Checks.csv",
                            "check,value,limit,unit,utilisation,verdict,sense,z,theta\n"
                            "壳体最大裂缝宽度,0.21,0.3,mm,0.7,pass,<=,24.937,37.5\n"
                            "壳体局部稳定,1.9,1.5,-,0.789,pass,>=,102.26,-7.5\n"
                            "环基平均地基压力,180,200,kPa,0.9,pass,<=,,90\n"
                            "线性屈曲特征值,6.2,5,-,0.806,pass,>=,,\n"
                            "环基不脱开,-3,0,kPa,1.1,fail,>=,,\n");
    Result<report::ResultFiles> read = report::ReadResultFiles(dir.path());
    EXPECT_TRUE(read) << read.error();
    return read ? *read : report::ResultFiles{};
}

TEST(ResultsWindow, EachLimitHasItsSignAndEachPlaceItsHeightAndAngle) {
    test::ScratchDir dir;
    AnsweredDialogs dialogs;
    const report::ResultFiles files = FilesWithPlaces(dir);
    CResultsDlg results(nullptr, files, design::DefaultDesignBasis(), dir.path(), {});
    const QTableWidget* table = results.ChecksTable();
    ASSERT_EQ(table->columnCount(), 7);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("限值"));
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), QStringLiteral("位置"));
    const struct {
        const char* limit;
        const char* place;
    } expected[] = {
        {"≤ 0.3", "z = 24.9 m, θ = 37.5°"},
        {"≥ 1.5", "z = 102.3 m, θ = -7.5°"},
        {"≤ 200", "θ = 90.0°"},
        {"≥ 5", ""},
        {"≥ 0", ""},
    };
    ASSERT_EQ(table->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(table->item(row, 2)->text(), QString::fromUtf8(expected[row].limit)) << row;
        EXPECT_EQ(table->item(row, 6)->text(), QString::fromUtf8(expected[row].place)) << row;
    }
    EXPECT_EQ(table->item(4, 5)->text(), QStringLiteral("不通过"));
}

// The bar counts the solver's finished steps of all its processes and names the step; an unknown
// count leaves the busy bar, and the end of a run never shows steps that were not solved.
TEST(ProgressWindow, TheBarFollowsTheSolversSteps) {
    CDesignProgressDlg progress(nullptr);
    const QProgressBar* bar = progress.StepsBar();
    EXPECT_EQ(bar->maximum(), 0);  // busy: nothing known yet

    progress.SetSteps(0, 7, {});
    EXPECT_EQ(bar->maximum(), 7);
    EXPECT_EQ(bar->value(), 0);
    progress.SetSteps(3, 7, QStringLiteral("风荷载（两支柱对之间）"));
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(bar->text(), QStringLiteral("求解 3/7 步：风荷载（两支柱对之间）"));

    progress.SetEnded();  // a cancelled run: the bar stays where the solve was
    EXPECT_EQ(bar->value(), 3);

    CDesignProgressDlg unknown(nullptr);
    unknown.SetSteps(0, 0, {});
    EXPECT_EQ(unknown.StepsBar()->maximum(), 0);
    unknown.SetEnded();
    EXPECT_EQ(unknown.StepsBar()->value(), unknown.StepsBar()->maximum());
}

// The results are of the design that ran: a change to a field marks them out of date, and
// typing the value back makes them current again; a change to a list does the same.
TEST(ResultsWindow, IsMarkedOutOfDateOnceTheFormChanges) {
    ScratchWorkingFolder folder;
    test::ScratchDir dir;
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    const report::ResultFiles files = FilesWithPlaces(dir);
    ASSERT_TRUE(form->UpdateData(true));
    form->ShowResults(files, form->CurrentProject(), design::DefaultDesignBasis(), dir.path(), {});
    CResultsDlg* results = form->ResultsWindow();
    ASSERT_NE(results, nullptr);
    auto* note = results->findChild<QLabel*>(QStringLiteral("outOfDateNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(results->OutOfDate());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(results->windowTitle(), QStringLiteral("计算结果"));

    auto* throat = Ctl<QLineEdit>(*form, form::kThroatDiameterField);
    const QString was = throat->text();
    throat->setText(QStringLiteral("16"));
    EXPECT_TRUE(results->OutOfDate());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(results->windowTitle(), QStringLiteral("计算结果（已过期）"));
    throat->setText(was);
    EXPECT_FALSE(results->OutOfDate());

    const int terrain = form->m_TerrainCombo->currentIndex();
    form->m_TerrainCombo->setCurrentIndex(terrain == 0 ? 1 : 0);
    EXPECT_TRUE(results->OutOfDate());
    form->m_TerrainCombo->setCurrentIndex(terrain);
    EXPECT_FALSE(results->OutOfDate());

    // A field that cannot be read is a change too.
    throat->setText(QStringLiteral("十六"));
    EXPECT_TRUE(results->OutOfDate());
}

TEST(WindowPlacement, BesideTheFormInsideTheScreenAndClearOfTheOthers) {
    const QRect screen(0, 0, 1600, 900);
    const QRect form(100, 50, 600, 500);
    const QSize size(400, 300);
    const struct {
        const char* name;
        QRect form;
        std::vector<QRect> taken;
        QPoint at;  // expected top left
    } cases[] = {
        {"room on the right", form, {}, {708, 50}},
        {"the right taken at the top: under it", form, {QRect(708, 50, 400, 300)}, {708, 358}},
        {"the right full: on the left", QRect(500, 50, 600, 800), {QRect(1108, 50, 400, 820)}, {92, 50}},
        {"no room beside: below", QRect(300, 0, 1000, 500), {}, {300, 508}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect at = form::PlaceBeside(c.form, size, screen, c.taken);
        EXPECT_EQ(at.topLeft(), c.at);
        EXPECT_EQ(at.size(), size);
        EXPECT_TRUE(screen.contains(at));
        EXPECT_FALSE(at.intersects(c.form));
        for (const QRect& t : c.taken) EXPECT_FALSE(at.intersects(t));
    }
    // A screen with no room at all: inside the screen, covering as little of the form as can be.
    const QRect small(0, 0, 800, 600);
    const QRect at = form::PlaceBeside(QRect(0, 0, 700, 560), size, small, {});
    EXPECT_TRUE(small.contains(at));
    EXPECT_EQ(at.intersected(QRect(0, 0, 700, 560)).width(), 300);  // the right edge: 100 px clear
    // The frame the window system adds counts.
    const QRect framed = form::PlaceBeside(form, size, screen, {}, QSize(10, 30));
    EXPECT_EQ(framed.size(), QSize(410, 330));
}

// The real windows: the preview, then the results, each beside the form and clear of the other
// and of the form's fields, where the screen has room for them.
TEST(WindowPlacement, ThePreviewAndTheResultsOpenBesideTheFormNotOverIt) {
    ScratchWorkingFolder folder;
    test::ScratchDir dir;
    AnsweredDialogs dialogs;
    auto form = ShowForm();
    form->move(0, 0);
    form->OnTowerPreview();
    CTowerPreviewDlg* preview = form->TowerPreview();
    ASSERT_NE(preview, nullptr);
    const report::ResultFiles files = FilesWithPlaces(dir);
    form->ShowResults(files, form->CurrentProject(), design::DefaultDesignBasis(), dir.path(), {});
    CResultsDlg* results = form->ResultsWindow();
    ASSERT_NE(results, nullptr);
    const QRect screen = form->screen()->availableGeometry();
    const QRect f = form->frameGeometry(), p = preview->frameGeometry(), r = results->frameGeometry();
    for (const QRect& w : {p, r})
        EXPECT_TRUE(screen.contains(w)) << w.x() << "," << w.y() << " " << w.width() << "x" << w.height() << " on "
                                        << screen.width() << "x" << screen.height() << ", form " << f.width() << "x"
                                        << f.height();
    const bool roomForBoth = screen.width() >= f.width() + std::max(p.width(), r.width()) + 16 &&
                             screen.height() >= p.height() + r.height() + 16;
    if (roomForBoth) {
        EXPECT_FALSE(p.intersects(f));
        EXPECT_FALSE(r.intersects(f));
        EXPECT_FALSE(r.intersects(p));
    } else {
        // Still never right on top of each other.
        EXPECT_NE(p.topLeft(), r.topLeft());
    }
}

}  // namespace
}  // namespace corvex::formtest
