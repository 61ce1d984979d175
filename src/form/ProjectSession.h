// The project file's life beside the form: which file the form is (its path, the folder the runs
// write into), what the file holds as last opened or saved, the projects opened last, the title
// and the questions that name the file. The form calls it; the boxes stay the form's.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "base/Result.h"
#include "form/UserDialogs.h"
#include "project/ProjectFile.h"

namespace corvex::form {

// The project file at `path`, as the form opens it: a whole, valid project whose design-basis
// values the table accepts; the reason (naming the file) when not.
Result<Project> LoadFormProject(const std::filesystem::path& path);
// The projects opened or saved last, the latest first (at most eight), from the user's settings.
QStringList RecentProjects();
// Puts `path` first among the recent projects.
void AddRecentProject(const QString& path);
// Where the start dialog's file dialogs open, before any project is chosen: the folder of the
// project opened or saved last, while that folder is still there; else the process's working
// folder, where the form's own file dialogs open while it has no project.
std::filesystem::path StartFolder();

// Caption of the box that tells a project file that cannot be opened.
inline constexpr const char* kProjectErrorCaption = "工程文件";
// Caption of the question whether to save a modified form first.
inline constexpr const char* kUnsavedCaption = "保存修改";
// The file dialogs' filter of project files, the name offered for a new one and the suffix added
// to a name typed without one.
inline constexpr const char* kProjectFilter = "文件 (*.TLV)";
inline constexpr const char* kProjectInitialName = "计算参数备份";
inline constexpr const char* kProjectSuffix = "TLV";

class ProjectSession {
public:
    // The project file that "数据保存(&S)" and "完成" write; empty while the form has none.
    const std::filesystem::path& Path() const { return m_path; }
    void SetPath(const std::filesystem::path& path) { m_path = path; }
    // The folder the runs write into: the project file's, or the process's working folder while
    // there is no project file.
    std::filesystem::path WorkingFolder() const;
    // The project's name as the report's cover prints it: the file's name without its extension;
    // empty without a file.
    std::string Name() const { return m_path.stem().string(); }

    // What the project file holds, as the form last opened, saved or ran it.
    void SetSavedProject(const Project& project) { m_saved = project; }
    // True when the form's project `now` differs from it; a form that cannot be read (`readable`
    // false) always does.
    bool Differs(const Project& now, bool readable) const { return !readable || !(now == m_saved); }

    // The form has been opened from `path`: it is the project file, first among the recent ones.
    void Opened(const std::filesystem::path& path);
    // Writes `project` to `path`; once written, `path` is the project file, first among the recent
    // ones. The failure (a file error naming the file) leaves the session as it was.
    Status Save(const std::filesystem::path& path, const Project& project);
    // The save-as dialog's request: the file's own name (or "计算参数备份" without one), in the
    // working folder.
    SaveFileRequest SaveAsRequest() const;

    // The title's note on the last save, "已保存 HH:mm:ss", until the form changes.
    void NoteSaved();
    void ClearNote() { m_note.clear(); }
    // The window's title: the project file's name, " *" while modified (which ends the note),
    // else the note; the application's name alone without a file.
    QString Title(bool modified);
    // The question asked before `what` replaces a modified form, naming the project file.
    QString DiscardQuestion(const QString& what) const;

private:
    std::filesystem::path m_path;
    Project m_saved;  // the form as the project file holds it
    QString m_note;   // "已保存 HH:mm:ss" after a save, until the next change
};

}  // namespace corvex::form
