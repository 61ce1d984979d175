// Start-up of the tower application.
#include "app/CorvexApp.h"

#include "app/LoginDlg.h"
#include "form/CorvexDlg.h"

int CCorvexApp::InitInstance() {
    CLoginDlg login;
    if (login.exec() == QDialog::Accepted) {
        CCorvexDlg dialog;
        // The project's folder is where its data files, deck and results go.
        dialog.OpenProject(corvex::app::ProjectPath().toStdString(),
                           corvex::app::OpenedProject().value_or(corvex::Project{}));
        dialog.exec();  // how the form ended is not looked at
    }
    return 0;
}
