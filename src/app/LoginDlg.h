// The start dialog: creates an empty project file or opens one, then lets the main form open.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "form/ProjectSession.h"
#include "project/ProjectFile.h"

class CLoginDlg : public QDialog {
    Q_OBJECT

public:
    explicit CLoginDlg(QWidget* parent = nullptr);

    void OnBnClickedCreateProject();
    void OnBnClickedOpenProject();

private:
    void OnInitDialog();
    // Reads the project file and ends the dialog with it; a refused file is told, and the
    // dialog stays open for another choice.
    void OpenProjectFile(const QString& path);
};

namespace corvex::app {

inline constexpr const char* kLoginCaption = "TALVERON";
inline constexpr const char* kLoginTitle = "冷却塔计算绘图软件";
inline constexpr const char* kCreateProjectText = "创建新工程";
inline constexpr const char* kOpenProjectText = "打开已有工程";
// The project file's name offered, its filter and its suffix: the form's own (ProjectSession.h).
using form::kProjectFilter;
using form::kProjectInitialName;
using form::kProjectSuffix;

// The full path of the project file chosen at start-up; empty until one is chosen.
const QString& ProjectPath();
// The design of the project opened by "打开已有工程"; nullopt for a project just created.
const std::optional<corvex::Project>& OpenedProject();

}  // namespace corvex::app
