// The start dialog: the title, "创建新工程" with its save-as dialog (and a question when the file
// chosen already holds a project), "打开已有工程" with its open dialog.
#include "app/LoginDlg.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "form/CorvexDlg.h"
#include "form/DialogUnits.h"
#include "form/ProjectSession.h"
#include "form/UserDialogs.h"
#include "res/TowerIcon.h"

using corvex::form::DialogUnits;

namespace corvex::app {

namespace {
QString projectPath;
std::optional<corvex::Project> openedProject;

// The title's face: a Song face where there is one, else the Chinese sans-serif of the form,
// scaled so that its character cell is 35 pixels high.
QFont TitleFont() {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setWeight(QFont::Normal);
    constexpr int kCellHeight = 35;
    int pixels = kCellHeight;
    font.setPixelSize(pixels);
    while (pixels > 8 && QFontMetrics(font).height() > kCellHeight) {
        font.setPixelSize(--pixels);
    }
    return font;
}
}  // namespace

const QString& ProjectPath() { return projectPath; }
const std::optional<corvex::Project>& OpenedProject() { return openedProject; }

}  // namespace corvex::app

using namespace corvex::app;

CLoginDlg::CLoginDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CLoginDlg"));
    setWindowFlags(corvex::form::kDialogFrame);
    setWindowTitle(QString::fromUtf8(kLoginCaption));
    setWindowIcon(corvex::res::TowerIcon());
    setFont(corvex::form::DialogFont(8));
    const DialogUnits du = DialogUnits::Of(font());
    setFixedSize(du.X(312), du.Y(148));

    auto* title = new QLabel(QString::fromUtf8(kLoginTitle), this);
    title->setObjectName(QStringLiteral("ctl1041"));
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setGeometry(du.Rect(55, 21, 226, 32));

    auto* create = new QPushButton(QString::fromUtf8(kCreateProjectText), this);
    create->setObjectName(QStringLiteral("ctl1042"));
    create->setGeometry(du.Rect(110, 66, 89, 27));
    auto* open = new QPushButton(QString::fromUtf8(kOpenProjectText), this);
    open->setObjectName(QStringLiteral("ctl1043"));
    open->setGeometry(du.Rect(110, 103, 89, 27));
    connect(create, &QPushButton::clicked, this, &CLoginDlg::OnBnClickedCreateProject);
    connect(open, &QPushButton::clicked, this, &CLoginDlg::OnBnClickedOpenProject);

    OnInitDialog();
}

void CLoginDlg::OnInitDialog() {
    findChild<QLabel*>(QStringLiteral("ctl1041"))->setFont(TitleFont());
    findChild<QPushButton*>(QStringLiteral("ctl1042"))->setFocus(Qt::OtherFocusReason);
}

void CLoginDlg::OnBnClickedCreateProject() {
    corvex::form::SaveFileRequest request;
    request.initialName = QString::fromUtf8(kProjectInitialName);
    request.filter = QString::fromUtf8(kProjectFilter);
    request.defaultSuffix = QString::fromUtf8(kProjectSuffix);
    // A file that exists is asked about below, with the choice to open it.
    request.confirmOverwrite = false;
    request.folder = QString::fromStdString(corvex::form::StartFolder().string());
    const QString path = corvex::form::UserDialogs::Current().AskSaveFileName(request);
    if (path.isEmpty()) {
        return;  // cancelled: the start dialog stays as it was
    }
    // A project file with content is never replaced by the defaults unasked: a later save of the
    // new project would write over it.
    const QFileInfo existing(path);
    bool overwrite = false;
    if (existing.exists() && existing.size() > 0) {
        const corvex::form::ExistingChoice choice = corvex::form::UserDialogs::Current().AskExistingFile(
            this, QString::fromUtf8(kCreateProjectText),
            QStringLiteral("工程文件“%1”已经存在，其中已有内容。\n"
                           "覆盖：新建工程，清空这个文件，参数表为默认值；\n"
                           "打开：打开这个文件中的工程；\n"
                           "取消：另选文件名。")
                .arg(path));
        switch (choice) {
            case corvex::form::ExistingChoice::Cancel: return;
            case corvex::form::ExistingChoice::Open: OpenProjectFile(path); return;
            case corvex::form::ExistingChoice::Overwrite: overwrite = true; break;
        }
    }
    projectPath = path;
    openedProject.reset();

    // Created empty when new (or emptied when the user chose to overwrite it).
    QFile file(path);
    const QIODevice::OpenMode mode =
        overwrite ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite | QIODevice::Append;
    if (!file.open(mode)) {
        // Nothing depends on the project file: say so and go on to the form.
        corvex::form::UserDialogs::Current().ShowMessage(
            this, QMessageBox::Warning, QString::fromUtf8(kCreateProjectText),
            QStringLiteral("无法创建工程文件“%1”：%2\n仍将打开参数表。")
                .arg(path, file.errorString()));
    }
    accept();
    file.close();
}

void CLoginDlg::OnBnClickedOpenProject() {
    const QString path = corvex::form::UserDialogs::Current().AskOpenFileName(
        this, QString::fromUtf8(kOpenProjectText), QString::fromUtf8(kProjectFilter),
        QString::fromStdString(corvex::form::StartFolder().string()));
    if (path.isEmpty()) {
        return;  // cancelled: the start dialog stays as it was
    }
    OpenProjectFile(path);
}

void CLoginDlg::OpenProjectFile(const QString& path) {
    corvex::Result<corvex::Project> project =
        corvex::form::LoadFormProject(std::filesystem::path(path.toStdString()));
    if (!project) {
        corvex::form::UserDialogs::Current().ShowMessage(
            this, QMessageBox::Critical, QString::fromUtf8(kOpenProjectText),
            QString::fromStdString(project.error()));
        return;  // the start dialog stays open for another choice
    }
    projectPath = path;
    openedProject = std::move(*project);
    accept();
}
