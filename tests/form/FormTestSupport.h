// What the form's tests share: answered message boxes, a shown main dialog, a scratch folder.
#pragma once

#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "form/CorvexDlg.h"
#include "form/FormLayout.h"
#include "form/UserDialogs.h"

namespace corvex::formtest {

struct ShownBox {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

// Answers every box at once and keeps what it showed; an optional action runs while a box is
// "open", standing for what the user or the window system does meanwhile.
class AnsweredDialogs : public form::UserDialogs {
public:
    AnsweredDialogs() { Install(this); }
    ~AnsweredDialogs() override { Install(nullptr); }

    void ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                     const QString& text) override;
    form::SaveChoice AskSaveChanges(QWidget* owner, const QString& caption, const QString& text) override;
    QString AskSaveFileName(const form::SaveFileRequest& request) override;
    QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& folder) override;
    form::ExistingChoice AskExistingFile(QWidget* owner, const QString& caption, const QString& text) override;
    bool AskPrinter(QWidget* owner, QPrinter& printer) override;
    bool OpenDocument(const QString& path) override;

    std::vector<ShownBox> boxes;
    std::vector<form::SaveFileRequest> fileRequests;
    std::vector<QString> fileAnswers;  // answered in order; empty text: cancelled
    std::vector<QString> openFilters;  // the filters of the open dialogs shown
    std::vector<QString> openFolders;  // the folders they start in
    std::vector<QString> openAnswers;  // answered in order; empty text: cancelled
    std::function<bool(QPrinter&)> printerAnswer;  // none: the print dialog is cancelled
    std::function<void(const ShownBox&)> whileOpen;
    std::vector<QString> openedDocuments;  // the documents handed to the desktop's viewer
    std::vector<ShownBox> saveQuestions;          // "save the changes first?", as asked
    std::vector<form::SaveChoice> saveAnswers;    // answered in order; none left: "不保存"
    std::vector<ShownBox> existingQuestions;          // "the file exists", as asked
    std::vector<form::ExistingChoice> existingAnswers;  // answered in order; none left: "取消"
};

// The main dialog, shown and active, so that focus moves as it does for the user; a test failure
// when it does not become active within a few seconds.
std::unique_ptr<CCorvexDlg> ShowForm();

// How long a test waits for a window or a box to appear, or for an open one to be closed.
inline constexpr int kWindowWaitMs = 3000;

// Calls `answer` with the application's modal window as soon as one is open, looking every few
// milliseconds; a test failure naming `what` when none opens within kWindowWaitMs.
void AnswerModal(const QString& what, std::function<void(QWidget* modal)> answer);

// Watches the application's modal windows for the whole test program: one left open for more than
// a few seconds (an answer that did not close it, a box nobody expected) fails the running test
// with its title and is closed, so that no test waits for ever.
void StartModalWatchdog();

// The line edit or list of that control number.
template <typename T>
T* Ctl(const CCorvexDlg& dialog, int id) {
    return qobject_cast<T*>(dialog.Control(id));
}

// Chooses "结构计算与配筋(&C)" from the menu (a test failure when the item is missing or
// misnamed).
void TriggerDesignRun(CCorvexDlg& form);

// Waits up to `ms` for the form's design run to end; false when it is still running.
bool WaitForDesignRunEnd(const CCorvexDlg& form, int ms);

// Moves the focus out of `field` with the Tab key, as the user does.
void TabOutOf(QWidget* field);

// Chooses entry `index` of a closed list with the arrow keys, as the user does.
void ChooseEntry(QWidget* list, int index);

// A scratch folder made the working folder for the life of the object (the shared scratch
// folder, seen through Qt's strings).
class ScratchWorkingFolder {
public:
    ScratchWorkingFolder() : m_dir(test::ScratchDir::Use::AsWorkingFolder) {}
    QString Path() const { return QString::fromStdString(m_dir.path().string()); }
    std::filesystem::path FsPath() const { return m_dir.path(); }
    bool Has(const QString& name) const { return QDir(Path()).exists(name); }
    QByteArray Read(const QString& name) const;

private:
    test::ScratchDir m_dir;
};

}  // namespace corvex::formtest
