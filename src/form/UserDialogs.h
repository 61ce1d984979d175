// The modal boxes that the form and the start dialog show: one seam, so that tests can answer them.
#pragma once

#include <QMessageBox>
#include <QString>

class QFileDialog;
class QPrinter;
class QWidget;

namespace corvex::form {

// What the save-as dialog for a new project offers.
struct SaveFileRequest {
    QString initialName;    // "计算参数备份"
    QString filter;         // "文件 (*.TLV)"
    QString defaultSuffix;  // "TLV", added when the typed name has none
    bool confirmOverwrite = true;
    QString folder;  // where the dialog starts (the project's folder); empty: the toolkit's choice
};

// The answer to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

// The answer to "that project file exists already" when a new project is to be created.
enum class ExistingChoice { Overwrite, Open, Cancel };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A modal box with one OK button, owned by `owner`; returns when it is dismissed.
    virtual void ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                             const QString& text);
    // A question with the buttons "保存", "不保存" and "取消" (Escape and the close box cancel).
    virtual SaveChoice AskSaveChanges(QWidget* owner, const QString& caption, const QString& text);
    // A question with the buttons "覆盖", "打开" and "取消" (Escape and the close box cancel).
    virtual ExistingChoice AskExistingFile(QWidget* owner, const QString& caption, const QString& text);
    // The full path of the file chosen, or an empty text when the dialog was cancelled.
    virtual QString AskSaveFileName(const SaveFileRequest& request);
    // The full path of an existing file chosen to open, or an empty text when cancelled; the
    // dialog starts in `folder` (empty: the toolkit's choice).
    virtual QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                                    const QString& folder = {});
    // The print dialog for `printer`: true when the user chose to print.
    virtual bool AskPrinter(QWidget* owner, QPrinter& printer);

    // Opens a document with the desktop's viewer; false when none could be started.
    virtual bool OpenDocument(const QString& path);

    // The boxes in use; the platform's own until a test installs its answers.
    static UserDialogs& Current();
    // Installs `dialogs` (not owned); nullptr restores the platform's boxes.
    static void Install(UserDialogs* dialogs);
};

// Sets up a save-as file dialog as the request says (mode, filter, suffix, name, overwrite prompt).
void ConfigureSaveDialog(QFileDialog& dialog, const SaveFileRequest& request);

// Puts the toolkit's own texts (the save-as dialog, its overwrite question, the fields' context
// menus) into Chinese for the rest of the process. False when this system has no Chinese
// translation of them installed; they then stay as the toolkit writes them.
bool InstallChineseToolkitTexts();

}  // namespace corvex::form
