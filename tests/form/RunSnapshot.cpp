// Writes pictures of the form's windows for the README, for checking them by eye (not a test):
// the tower preview, the progress window during the solve and the results window at the end of
// a design run of the default tower in FOLDER (which must hold nothing of value).
//   run_snapshot FOLDER PREVIEW.png PROGRESS.png RESULTS.png
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "form/CorvexDlg.h"
#include "form/DesignProgressDlg.h"
#include "form/DialogUnits.h"
#include "form/FormLayout.h"
#include "form/ResultsDlg.h"
#include "form/TowerPreviewDlg.h"

namespace {

bool Save(QWidget* window, const char* path) {
    if (!window) return false;
    (void)QTest::qWaitForWindowExposed(window);
    QTest::qWait(300);  // let the plots and the log settle
    return window->grab().save(QString::fromLocal8Bit(path));
}

QAction* Item(CCorvexDlg& form, int command) {
    return form.findChild<QAction*>(QStringLiteral("cmd%1").arg(command));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setFont(corvex::form::DialogFont(9));
    if (argc != 5 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: run_snapshot FOLDER PREVIEW.png PROGRESS.png RESULTS.png\n");
        return 2;
    }
    CCorvexDlg form;
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);

    Item(form, corvex::form::kTowerPreviewCommand)->trigger();
    if (!Save(form.TowerPreview(), argv[2])) return 1;
    form.TowerPreview()->close();

    Item(form, corvex::form::kDesignRunCommand)->trigger();
    CDesignProgressDlg* progress = form.DesignProgress();
    if (!progress) return 1;
    // A few of the solver's steps into the run.
    if (!QTest::qWaitFor([&] { return progress->Log().contains(QStringLiteral("第 3/")); },
                         10 * 60 * 1000))
        return 1;
    if (!Save(progress, argv[3])) return 1;

    if (!QTest::qWaitFor([&] { return form.DesignRunning() == nullptr; }, 30 * 60 * 1000)) return 1;
    if (!form.ResultsWindow()) return 1;
    form.ResultsWindow()->resize(1000, 820);
    return Save(form.ResultsWindow(), argv[4]) ? 0 : 1;
}
