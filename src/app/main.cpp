// The tower application's entry: the GUI framework, the dialogs' font and Chinese texts, then
// start-up.
#include <QApplication>

#include "CorvexVersion.h"
#include "app/CorvexApp.h"
#include "form/DialogUnits.h"
#include "form/UserDialogs.h"
#include "res/TowerIcon.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvex"));
    QApplication::setApplicationVersion(QStringLiteral(CORVEX_VERSION));
    // The installed desktop entry, so that the desktop shows its name and icon for the window.
    QApplication::setDesktopFileName(QStringLiteral("corvex"));
    QApplication::setFont(corvex::form::DialogFont(9));
    QApplication::setWindowIcon(corvex::res::TowerIcon());
    corvex::form::InstallChineseToolkitTexts();
    CCorvexApp app;
    return app.InitInstance();
}
