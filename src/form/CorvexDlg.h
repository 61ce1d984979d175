// The main dialog of the tower: the parameter form over the design record, its checks, choice
// handlers, menu bar and the generation run of the "完成" button.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <filesystem>
#include <map>

#include "project/ProjectFile.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"

class QComboBox;
class QMenuBar;
class CDesignProgressDlg;
class CResultsDlg;
class CTowerPreviewDlg;

namespace corvex {
struct RunOutcome;
struct RunOptions;
namespace form {
class DesignRun;
}
}  // namespace corvex

class CCorvexDlg : public QDialog, public corvex::DesignRecord {
    Q_OBJECT

public:
    explicit CCorvexDlg(QWidget* parent = nullptr);
    ~CCorvexDlg() override;

    // true: the form into the record; false: the record into the form. False from the read
    // direction when a field cannot be read (after its prompt, with the focus on it).
    bool UpdateData(bool saveAndValidate = true);

    // The folder where the stage libraries are looked for first; the executable's by default.
    void SetLibraryDir(const std::filesystem::path& dir) { m_libraryDir = dir; }

    // The project file that "数据保存(&S)" and "完成" write; empty: "数据保存(&S)" asks for one.
    void SetProjectPath(const std::filesystem::path& path) { m_projectPath = path; }
    const std::filesystem::path& ProjectPath() const { return m_projectPath; }

    // The entries selected in the eight lists.
    corvex::ListSelections Selections() const;
    // The record and the lists' selections as they stand (the form is not read).
    corvex::Project CurrentProject() const;
    // Puts a project into the record, the fields and the lists; no choice handler runs.
    void ApplyProject(const corvex::Project& project);
    // Reads every field into `record` without a prompt; false with the reason (naming the field
    // by its label) when one cannot be read, `record` then partly read.
    bool ReadFormQuietly(corvex::DesignRecord& record, QString* reason) const;

    // The control of that number, or nullptr.
    QWidget* Control(int id) const;
    // The tower preview once it has been opened, else nullptr.
    CTowerPreviewDlg* TowerPreview() const;
    // The design run going on, or nullptr; its progress window; the last run's results window.
    corvex::form::DesignRun* DesignRunning() const { return m_run; }
    CDesignProgressDlg* DesignProgress() const;
    CResultsDlg* ResultsWindow() const;

    // Handlers, each run by one event of the form.
    void OnAbout();
    void OnBnClickedPrevious();
    void OnEnKillfocusTopAngle();
    void OnEnKillfocusTowerHeight();
    void OnBnClickedFinish();
    void OnBnClickedExit();
    void OnCbnSelchangeSprayArea();
    void OnCbnSelchangeShellGrade();
    void OnCbnSelchangeColumnGrade();
    void OnCbnSelchangeFootingGrade();
    void OnCbnSelchangeTerrain();
    void OnDataInput();
    void OnDataSave();
    void OnTowerPreview();
    void OnDesignRun();

    // The eight lists of the form.
    QComboBox* m_SprayAreaCombo = nullptr;
    QComboBox* m_ShellGradeCombo = nullptr;
    QComboBox* m_ColumnGradeCombo = nullptr;
    QComboBox* m_FootingGradeCombo = nullptr;
    QComboBox* m_TerrainCombo = nullptr;
    QComboBox* m_ShellSteelCombo = nullptr;
    QComboBox* m_ColumnSteelCombo = nullptr;
    QComboBox* m_FootingSteelCombo = nullptr;

protected:
    // Walks the bindings of the form in their order, in one direction.
    virtual bool DoDataExchange(bool saveAndValidate);
    // Escape and Enter never reach the form: the form closes only by its buttons or close box.
    bool PreTranslateMessage(QObject* target, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildMenu(QMenuBar* menuBar);
    void OnInitDialog();
    void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text);
    // The run of "完成": read the form, generate, run the stages, report; may throw.
    void RunFinish();
    // The options both runs share: the working folder (or "." when it cannot be told) and the
    // stage libraries' folder.
    corvex::RunOptions WorkingFolderOptions() const;
    // The proportion check run when the focus leaves field `id`, with its re-entry guard.
    void RunFocusOutCheck(int id);
    // Draws the form's values in the preview, when it is open.
    void RefreshPreview();
    // The box of a run that did not end with the deck (or the design): as "完成" shows it.
    void ShowRunFailure(const corvex::RunOutcome& outcome);
    // The design run has ended: its failure, or the results window.
    void OnDesignRunFinished();

    std::map<int, QWidget*> m_controls;
    QMenuBar* m_menuBar = nullptr;
    std::filesystem::path m_libraryDir;
    std::filesystem::path m_projectPath;
    QPointer<CTowerPreviewDlg> m_preview;
    corvex::form::DesignRun* m_run = nullptr;  // a child of the form while it runs
    QPointer<CDesignProgressDlg> m_progress;
    QPointer<CResultsDlg> m_results;
    bool m_checking = false;  // a focus-out check is running
    int m_boxDepth = 0;       // message boxes of this dialog open
};
