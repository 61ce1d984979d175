#include "form/ProjectSession.h"

#include <QSettings>
#include <QTime>
#include <system_error>

#include "base/Text.h"
#include "design/DesignBasis.h"
#include "form/FormLayout.h"

namespace corvex::form {

namespace {

constexpr int kRecentCount = 8;
const char* const kRecentKey = "recentProjects";

QSettings Settings() { return QSettings(QStringLiteral("Corvex"), QStringLiteral("Corvex")); }

// The process's working folder, as an absolute path; "." when it cannot be told.
std::filesystem::path ProcessFolder() {
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

}  // namespace

Result<Project> LoadFormProject(const std::filesystem::path& path) {
    Result<Project> project = LoadProjectFile(path);
    if (!project) {
        return project;
    }
    if (const auto basis = design::BasisWithValues(project->basis); !basis) {
        return Fail("工程文件“" + text::Shown(path.string(), text::kShownPathCharacters) + "”中的" + basis.error());
    }
    return project;
}

QStringList RecentProjects() { return Settings().value(QString::fromUtf8(kRecentKey)).toStringList(); }

void AddRecentProject(const QString& path) {
    QStringList recent = RecentProjects();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentCount) {
        recent.removeLast();
    }
    Settings().setValue(QString::fromUtf8(kRecentKey), recent);
}

std::filesystem::path StartFolder() {
    const QStringList recent = RecentProjects();
    if (!recent.isEmpty()) {
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::absolute(recent.constFirst().toStdString(), error).parent_path();
        if (!error && std::filesystem::is_directory(folder, error)) {
            return folder;
        }
    }
    return ProcessFolder();
}

std::filesystem::path ProjectSession::WorkingFolder() const {
    if (m_path.empty()) {
        return ProcessFolder();
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(m_path, error);
    return (error ? m_path : absolute).parent_path();
}

void ProjectSession::Opened(const std::filesystem::path& path) {
    m_path = path;
    AddRecentProject(QString::fromStdString(path.string()));
}

Status ProjectSession::Save(const std::filesystem::path& path, const Project& project) {
    if (Status saved = SaveProjectFile(path, project); !saved) {
        return saved;
    }
    m_path = path;
    AddRecentProject(QString::fromStdString(path.string()));
    return {};
}

SaveFileRequest ProjectSession::SaveAsRequest() const {
    SaveFileRequest request;
    request.initialName =
        m_path.empty() ? QString::fromUtf8(kProjectInitialName) : QString::fromStdString(m_path.stem().string());
    request.filter = QString::fromUtf8(kProjectFilter);
    request.defaultSuffix = QString::fromUtf8(kProjectSuffix);
    request.folder = QString::fromStdString(WorkingFolder().string());
    return request;
}

void ProjectSession::NoteSaved() {
    m_note = QStringLiteral("已保存 %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

QString ProjectSession::Title(bool modified) {
    if (modified) {
        m_note.clear();
    }
    QString title = QString::fromUtf8(kFormCaption);
    if (!m_path.empty()) {
        QString name = QString::fromStdString(m_path.filename().string());
        if (modified) {
            name += QStringLiteral(" *");
        } else if (!m_note.isEmpty()) {
            name += QStringLiteral("（%1）").arg(m_note);
        }
        title = name + QStringLiteral(" - ") + title;
    } else if (modified) {
        title += QStringLiteral(" *");
    }
    return title;
}

QString ProjectSession::DiscardQuestion(const QString& what) const {
    const QString name = m_path.empty()
                             ? QStringLiteral("（尚无工程文件）")
                             : QStringLiteral("“%1”").arg(QString::fromStdString(m_path.filename().string()));
    return QStringLiteral("参数表已修改，与工程文件%1不同。%2之前是否保存修改？").arg(name, what);
}

}  // namespace corvex::form
