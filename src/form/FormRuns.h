// What the form's two runs share: "完成" (the data files and the stages, on the form's thread) and
// the design run (the whole design, on a worker). Their options, the text of a fault neither
// foresaw, and the one way a run ends: the project file saved once the data files are written,
// and a run that did not end with its deck (or its design) told in a box by its cause.
#pragma once

#include <QMessageBox>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "project/ProjectFile.h"
#include "run/Run.h"

namespace corvex::form {

inline constexpr const char* kRefusedCaption = "无法生成";
inline constexpr const char* kFileErrorCaption = "文件错误";
inline constexpr const char* kFaultCaption = "运行中止";
inline constexpr const char* kDesignRunCaption = "结构计算与配筋";
inline constexpr const char* kSolverFailedCaption = "求解失败";
inline constexpr const char* kCancelledCaption = "计算已取消";

// Shows one message box of the form.
using ShowRunBox = std::function<void(QMessageBox::Icon, const QString& caption, const QString& text)>;

// The options both runs share: `folder` (the project's) as the output folder, and the folder
// where the stage libraries are looked for first.
RunOptions WorkingFolderOptions(const std::filesystem::path& libraryDir, const std::filesystem::path& folder);

// The text of the exception being handled, a fault the run did not foresee; only inside a catch.
std::string RunFaultText();

// How a run of the form ended.
struct RunEnd {
    RunOutcome outcome;
    bool cancelled = false;  // the user cancelled it (the solver was ended)
};

// The end of either run, in this order: once the run has written the data files, the design it
// ran (`ran`) goes into the project file at `projectPath` (none when empty), a failed save told in
// a box; then a run that did not end with its deck (or its design) is told in a box with the
// stage's or the solver's reason, a cancelled one as cancelled. `projectSaved` is false only for a
// save that failed.
struct RunTold {
    bool done = false;
    bool projectSaved = true;
    bool projectWritten = false;  // the project file now holds `ran`
};
RunTold EndRun(const RunEnd& end, const std::filesystem::path& projectPath, const Project& ran,
               const ShowRunBox& show);

}  // namespace corvex::form
