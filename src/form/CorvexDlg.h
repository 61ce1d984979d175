// The main dialog of the tower: the parameter form over the design record, its checks, choice
// handlers, menu bar and the generation run of the "完成" button.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "design/DesignBasis.h"
#include "form/ProjectSession.h"
#include "project/ProjectFile.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"

class QComboBox;
class QMenu;
class QMenuBar;
class CDesignProgressDlg;
class CResultsDlg;
class CTowerPreviewDlg;

namespace corvex::report {
struct ResultFiles;
}

namespace corvex::form {
class DesignRun;
struct RunEnd;
struct RunTold;
}  // namespace corvex::form

class CCorvexDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCorvexDlg(QWidget* parent = nullptr);
    ~CCorvexDlg() override;

    // true: the form into the record; false: the record into the form. False from the read
    // direction when a field cannot be read (after its prompt, with the focus on it).
    bool UpdateData(bool saveAndValidate = true);

    // The design record the form exchanges its fields with: what the last read of the form (or
    // the last handler) left, not what is typed now.
    corvex::DesignRecord& Record() { return m_record; }
    const corvex::DesignRecord& Record() const { return m_record; }

    // The folder where the stage libraries are looked for first; the executable's by default.
    void SetLibraryDir(const std::filesystem::path& dir) { m_libraryDir = dir; }

    // The project file that "数据保存(&S)" and "完成" write; empty: "数据保存(&S)" asks for one.
    // Its folder is where the runs write (the working folder).
    void SetProjectPath(const std::filesystem::path& path);
    const std::filesystem::path& ProjectPath() const { return m_project.Path(); }
    // The project `project` read from `path` becomes the form's: the path, the values, the lists
    // and the design basis, the form unmodified, the path first among the recent projects.
    void OpenProject(const std::filesystem::path& path, const corvex::Project& project);
    // The folder the runs write their files into: the project file's, or the process's working
    // folder while the form has no project file.
    std::filesystem::path WorkingFolder() const;

    // True when the form (its fields as typed, its lists, its design basis) differs from the
    // project file as last opened or saved; a field that cannot be read counts as a change.
    bool IsModified() const;
    // The form as it stands is the project file's content.
    void MarkUnmodified();
    // The design basis the runs use: the built-in table with the project's values.
    const corvex::design::DesignBasis& Basis() const { return m_basis; }
    void SetBasis(const corvex::design::DesignBasis& basis);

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
    // Opens the results window of a run of the design `ran` (replacing an earlier one) beside
    // the form; it shows itself out of date while the form differs from `ran`.
    void ShowResults(const corvex::report::ResultFiles& files, const corvex::Project& ran,
                     const corvex::design::DesignBasis& basis, const std::filesystem::path& outputDir,
                     const std::filesystem::path& reportFile);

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
    void OnSaveAs();
    void OnOpenRecent(const QString& path);
    void OnDesignBasis();

    // 退出 and the close box: a modified form asks first (保存 / 不保存 / 取消).
    void reject() override;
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
    // The proportion check run when the focus leaves field `id`, with its re-entry guard.
    void RunFocusOutCheck(int id);
    // Draws the form's values in the preview, when it is open.
    void RefreshPreview();
    // The end of either run: the project saved, a failure told (form/FormRuns.h).
    corvex::form::RunTold EndRun(const corvex::form::RunEnd& end, const corvex::Project& ran);
    // The design run has ended: its failure, or the results window.
    void OnDesignRunFinished();
    // The record with every field read quietly over it, the lists' entries and the basis's values;
    // `readable` false when a field cannot be read.
    corvex::Project FormProject(bool* readable) const;
    // Asks to save a modified form before `what` replaces it; false when the user cancels (or
    // chose to save and the save did not happen).
    bool ConfirmDiscard(const QString& what);
    // Reads the form (prompting for a field that cannot be read) and writes it to the project
    // file, asking for one when there is none (or `askPath`); true once written.
    bool SaveProject(bool askPath);
    // The window's title: the project's name, "*" while modified, the last save's time.
    void UpdateTitle();
    // Marks the results window out of date while the form differs from the design it ran.
    void MarkResultsOutOfDate();
    // The recent projects' submenu, from the settings.
    void FillRecentMenu();
    // The project file at `path` as the form opens it; a refused one is told in a box.
    std::optional<corvex::Project> ReadProjectOrTell(const QString& path);
    // Puts a list's text back to the entry in use.
    void RevertListText(QComboBox* list);

    corvex::DesignRecord m_record;
    std::map<int, QWidget*> m_controls;
    QMenuBar* m_menuBar = nullptr;
    std::filesystem::path m_libraryDir;
    corvex::form::ProjectSession m_project;  // the project file: its path, content, title, recent list
    QPointer<CTowerPreviewDlg> m_preview;
    corvex::form::DesignRun* m_run = nullptr;  // a child of the form while it runs
    QPointer<CDesignProgressDlg> m_progress;
    QPointer<CResultsDlg> m_results;
    corvex::Project m_resultsProject;  // the design the results window shows the results of
    corvex::design::DesignBasis m_basis = corvex::design::DefaultDesignBasis();
    bool m_tracking = false;         // the form is built: edits change the title
    QMenu* m_recentMenu = nullptr;
    bool m_checking = false;  // a focus-out check is running
    int m_boxDepth = 0;       // message boxes of this dialog open
};
