// The end of the form's runs: the project saved once the data files are written, and the boxes
// of a run that did not end with its deck or its design.
#include "form/FormRuns.h"

#include <exception>
#include <new>
#include <system_error>

#include "run/StageRunner.h"

namespace corvex::form {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The data files of the run are written (and so may be the deck and the results): the design
// that made them belongs in the project file.
bool WroteTheDataFiles(RunStatus status) {
    return status != RunStatus::Refused && status != RunStatus::FileError;
}

const char* FailureCaption(RunStatus status) {
    switch (status) {
        case RunStatus::Refused: return kRefusedCaption;
        case RunStatus::FileError: return kFileErrorCaption;
        case RunStatus::StageMissing: return kStageErrorCaption;
        case RunStatus::StageFailed: return kStageFailedCaption;
        case RunStatus::SolverFailed: return kSolverFailedCaption;
        case RunStatus::ReportFailed:
            return kFileErrorCaption;
        case RunStatus::Done: break;
    }
    return kFileErrorCaption;
}

}  // namespace

RunOptions WorkingFolderOptions(const std::filesystem::path& libraryDir, const std::filesystem::path& folder) {
    RunOptions options;
    options.outputDir = folder;
    options.libraryDir = libraryDir;
    return options;
}

std::string RunFaultText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "内存不足，运行中止。";
    } catch (const std::exception& e) {
        return std::string("意外的故障，运行中止：") + e.what();
    } catch (...) {
        return "意外的故障，运行中止。";
    }
}

RunTold EndRun(const RunEnd& end, const std::filesystem::path& projectPath, const Project& ran,
               const ShowRunBox& show) {
    RunTold told;
    const RunStatus status = end.outcome.status;
    if (WroteTheDataFiles(status) && !projectPath.empty()) {
        if (const Status saved = SaveProjectFile(projectPath, ran); !saved) {
            told.projectSaved = false;
            show(QMessageBox::Critical, Text(kFileErrorCaption), Text(saved.error()));
        } else {
            told.projectWritten = true;
        }
    }
    if (status == RunStatus::Done) {
        told.done = true;
    } else if (end.cancelled) {
        show(QMessageBox::Warning, Text(kCancelledCaption),
             Text(end.outcome.message) + Text("。数据文件和命令流文件保持不变。"));
    } else {
        show(QMessageBox::Critical, Text(FailureCaption(status)), Text(end.outcome.message));
    }
    return told;
}

}  // namespace corvex::form
