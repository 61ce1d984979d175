// Start-up of the tower application.
#include "app/CorvexApp.h"

#include "app/LoginDlg.h"
#include "form/CorvexDlg.h"

int CCorvexApp::InitInstance() {
    CLoginDlg login;
    if (login.exec() == QDialog::Accepted) {
        CCorvexDlg dialog;
        dialog.SetProjectPath(corvex::app::ProjectPath().toStdString());
        if (const auto& project = corvex::app::OpenedProject()) {
            dialog.ApplyProject(*project);
        }
        dialog.exec();  // how the form ended is not looked at
    }
    return 0;
}
