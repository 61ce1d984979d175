// Start-up: the start dialog, its save-as dialog and the project file, then the main form.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../form/FormTestSupport.h"
#include "app/CorvexApp.h"
#include "app/LoginDlg.h"
#include "project/ProjectFile.h"

namespace corvex::formtest {
namespace {

QPushButton* Button(const QWidget& dialog, int id) {
    return dialog.findChild<QPushButton*>(QStringLiteral("ctl%1").arg(id));
}

TEST(StartDialog, ShowsItsTitleAndBothButtons) {
    CLoginDlg login;
    EXPECT_EQ(login.windowTitle(), QStringLiteral("TALVERON"));
    auto* title = login.findChild<QLabel*>(QStringLiteral("ctl1041"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("冷却塔计算绘图软件"));
    EXPECT_GT(title->fontMetrics().height(), 2 * login.fontMetrics().height());
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
    EXPECT_EQ(Button(login, 1042)->text(), QStringLiteral("创建新工程"));
    EXPECT_TRUE(Button(login, 1042)->isEnabled());
    EXPECT_EQ(Button(login, 1043)->text(), QStringLiteral("打开已有工程"));
    EXPECT_TRUE(Button(login, 1043)->isEnabled());
}

TEST(StartDialog, TheSaveDialogOffersTheProjectNameSuffixFilterAndAsksBeforeOverwriting) {
    form::SaveFileRequest request{QStringLiteral("计算参数备份"), QStringLiteral("文件 (*.TLV)"),
                                  QStringLiteral("TLV"), true, {}};
    QFileDialog dialog;
    form::ConfigureSaveDialog(dialog, request);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("TLV"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("文件 (*.TLV)")});
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(),
              QStringLiteral("计算参数备份.TLV"));

    // A request with the project's folder starts there.
    QTemporaryDir folder;
    request.folder = folder.path();
    QFileDialog inFolder;
    form::ConfigureSaveDialog(inFolder, request);
    EXPECT_EQ(QFileInfo(inFolder.directory().absolutePath()).canonicalFilePath(),
              QFileInfo(folder.path()).canonicalFilePath());
}

// The toolkit's save-as dialog itself, in Chinese: choosing a project file that exists asks before
// replacing it, and answering no keeps the dialog open and the file as it was.
TEST(StartDialog, TheSaveDialogAsksInChineseBeforeReplacingAnExistingProject) {
    if (!form::InstallChineseToolkitTexts()) {
        CORVEX_CANNOT_RUN_HERE("the toolkit's Chinese texts are not installed");
    }
    ScratchWorkingFolder folder;
    {
        QFile existing(QDir(folder.Path()).filePath(QStringLiteral("计算参数备份.TLV")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("kept");
    }
    QFileDialog dialog;
    form::ConfigureSaveDialog(dialog, {QStringLiteral("计算参数备份"), QStringLiteral("文件 (*.TLV)"),
                                       QStringLiteral("TLV"), true, {}});
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the toolkit's own dialog, as offscreen
    dialog.setDirectory(folder.Path());
    dialog.selectFile(QStringLiteral("计算参数备份"));
    dialog.show();
    EXPECT_NE(dialog.windowTitle(), QStringLiteral("Save As"));

    QString question;
    QStringList buttons;
    AnswerModal(QStringLiteral("the overwrite question"), [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        question = box->text();
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        box->button(QMessageBox::No)->click();
    });
    auto* answer = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(answer, nullptr);
    answer->button(QDialogButtonBox::Save)->click();

    EXPECT_TRUE(question.contains(QStringLiteral("计算参数备份.TLV"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("already exists"))) << question.toStdString();
    EXPECT_EQ(buttons.size(), 2);
    for (const QString& text : buttons) {
        EXPECT_FALSE(text.contains(QStringLiteral("Yes")) || text.contains(QStringLiteral("No")))
            << text.toStdString();
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(folder.Read(QStringLiteral("计算参数备份.TLV")), QByteArray("kept"));
}

// Cancelling keeps the start dialog and asks again the same way; a chosen file is created empty
// (an empty one that exists stays so, with no question), and the start dialog ends with OK.
TEST(StartDialog, CreatingAProjectLeavesItsFileAndEndsTheStartDialog) {
    const struct {
        const char* name;
        const char* existing;  // content of a file already there, or nullptr
    } cases[] = {{"new file", nullptr}, {"existing empty file", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWorkingFolder folder;
        const QString path = QDir(folder.Path()).filePath(QStringLiteral("塔一.TLV"));
        if (c.existing) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.existing);
        }
        AnsweredDialogs dialogs;
        dialogs.fileAnswers = {QString(), path};
        CLoginDlg login;
        login.show();

        const QStringList before = QDir(folder.Path()).entryList(QDir::Files);
        Button(login, 1042)->click();
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(login.result(), 0);
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), before);

        Button(login, 1042)->click();
        ASSERT_EQ(dialogs.fileRequests.size(), 2u);
        for (const auto& request : dialogs.fileRequests) {
            EXPECT_EQ(request.initialName, QStringLiteral("计算参数备份"));
            EXPECT_EQ(request.filter, QStringLiteral("文件 (*.TLV)"));
            EXPECT_EQ(request.defaultSuffix, QStringLiteral("TLV"));
            // A file that exists is asked about by the start dialog itself, not twice.
            EXPECT_FALSE(request.confirmOverwrite);
        }
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(app::ProjectPath(), path);
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("塔一.TLV")});
        EXPECT_EQ(folder.Read(QStringLiteral("塔一.TLV")),
                  QByteArray(c.existing ? c.existing : ""));
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(dialogs.existingQuestions.empty());
    }
}

// "创建新工程" on a project file that holds a design never lets the defaults replace it unasked:
// 覆盖 empties it for the new project, 打开 opens its design as "打开已有工程" does, 取消 keeps
// the start dialog and the file.
TEST(StartDialog, CreatingAProjectOverAnExistingOneAsksFirst) {
    Project kept;
    kept.record.m_TowerHeight = 42.5;
    kept.selections.terrain = "A";
    const struct {
        const char* name;
        form::ExistingChoice answer;
        bool accepted;
        bool fileKept;
        bool opened;  // the start dialog ends with the file's design
    } cases[] = {
        {"取消", form::ExistingChoice::Cancel, false, true, false},
        {"打开", form::ExistingChoice::Open, true, true, true},
        {"覆盖", form::ExistingChoice::Overwrite, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWorkingFolder folder;
        const QString path = QDir(folder.Path()).filePath(QStringLiteral("塔一.TLV"));
        ASSERT_TRUE(SaveProjectFile(path.toStdString(), kept));
        const QByteArray before = folder.Read(QStringLiteral("塔一.TLV"));
        AnsweredDialogs dialogs;
        dialogs.fileAnswers = {path};
        dialogs.existingAnswers = {c.answer};
        CLoginDlg login;
        login.show();
        Button(login, 1042)->click();

        ASSERT_EQ(dialogs.existingQuestions.size(), 1u);
        EXPECT_EQ(dialogs.existingQuestions[0].caption, QStringLiteral("创建新工程"));
        const QString question = dialogs.existingQuestions[0].text;
        EXPECT_TRUE(question.contains(path)) << question.toStdString();
        for (const char* word : {"覆盖", "打开", "取消"})
            EXPECT_TRUE(question.contains(QString::fromUtf8(word))) << word;
        EXPECT_EQ(login.result(), c.accepted ? QDialog::Accepted : 0);
        EXPECT_EQ(login.isVisible(), !c.accepted);
        EXPECT_EQ(folder.Read(QStringLiteral("塔一.TLV")), c.fileKept ? before : QByteArray());
        if (c.accepted) {
            EXPECT_EQ(app::ProjectPath(), path);
            EXPECT_EQ(app::OpenedProject().has_value(), c.opened);
            if (c.opened) {
                EXPECT_TRUE(*app::OpenedProject() == kept);
            }
        }
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST(StartDialog, AProjectFileThatCannotBeCreatedIsReportedAndTheFormStillOpens) {
    ScratchWorkingFolder folder;
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("no-such-folder/塔.TLV"));
    AnsweredDialogs dialogs;
    dialogs.fileAnswers = {path};
    CLoginDlg login;
    login.show();
    Button(login, 1042)->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("创建新工程"));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(path));
    EXPECT_EQ(login.result(), QDialog::Accepted);
}

// Both file dialogs of the start dialog open in the folder of the project opened or saved last,
// not in one the toolkit remembers from elsewhere; with no such project, or with its folder gone,
// in the working folder, as the form's own dialogs do while it has no project.
TEST(StartDialog, ItsFileDialogsStartInTheLastProjectsFolder) {
    ScratchWorkingFolder started;
    QTemporaryDir older, last, gone;
    const QString goneFolder = gone.path();
    ASSERT_TRUE(gone.remove());
    const struct {
        const char* name;
        QStringList recent;  // oldest first, as they were opened
        QString folder;
    } cases[] = {
        {"no project yet", {}, started.Path()},
        {"the last of two projects",
         {QDir(older.path()).filePath(QStringLiteral("甲.TLV")), QDir(last.path()).filePath(QStringLiteral("乙.TLV"))},
         last.path()},
        {"the last project's folder removed since",
         {QDir(older.path()).filePath(QStringLiteral("甲.TLV")), QDir(goneFolder).filePath(QStringLiteral("丙.TLV"))},
         started.Path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings(QStringLiteral("Corvex"), QStringLiteral("Corvex")).remove(QStringLiteral("recentProjects"));
        for (const QString& path : c.recent) form::AddRecentProject(path);
        AnsweredDialogs dialogs;
        CLoginDlg login;
        login.show();
        Button(login, 1042)->click();  // both cancelled: the start dialog stays
        Button(login, 1043)->click();
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        ASSERT_EQ(dialogs.openFolders.size(), 1u);
        const std::string expected = QFileInfo(c.folder).canonicalFilePath().toStdString();
        EXPECT_EQ(QFileInfo(dialogs.fileRequests[0].folder).canonicalFilePath().toStdString(), expected)
            << "创建新工程: " << dialogs.fileRequests[0].folder.toStdString();
        EXPECT_EQ(QFileInfo(dialogs.openFolders[0]).canonicalFilePath().toStdString(), expected)
            << "打开已有工程: " << dialogs.openFolders[0].toStdString();
        EXPECT_TRUE(login.isVisible());
    }
}

// "打开已有工程": cancelling or a file that is not a project keeps the start dialog open (the
// latter with its reason); a project ends it with that project's path and design.
TEST(StartDialog, OpeningAProjectReadsItOrSaysWhyNot) {
    ScratchWorkingFolder folder;
    const QString bad = QDir(folder.Path()).filePath(QStringLiteral("坏.TLV"));
    const QString good = QDir(folder.Path()).filePath(QStringLiteral("好.TLV"));
    Project project;
    project.record.m_TowerHeight = 42.5;
    project.selections.terrain = "A";
    ASSERT_TRUE(SaveProjectFile(good.toStdString(), project));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Corvex 工程文件 1\nm_Unknown = 1\n");
    }
    AnsweredDialogs dialogs;
    dialogs.openAnswers = {QString(), bad, good};
    CLoginDlg login;
    login.show();
    Button(login, 1043)->click();
    EXPECT_TRUE(login.isVisible());
    EXPECT_TRUE(dialogs.boxes.empty());

    Button(login, 1043)->click();
    EXPECT_TRUE(login.isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(bad));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("第 2 行")));

    Button(login, 1043)->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(app::ProjectPath(), good);
    ASSERT_TRUE(app::OpenedProject());
    EXPECT_TRUE(*app::OpenedProject() == project);
    EXPECT_EQ(dialogs.openFilters.size(), 3u);
    EXPECT_EQ(dialogs.openFilters[0], QStringLiteral("文件 (*.TLV)"));
}

// The whole start-up: each modal dialog in turn is answered as the user would.
TEST(Startup, RunsTheStartDialogThenTheFormAndEndsWithEither) {
    const struct {
        const char* name;
        bool createProject;
    } cases[] = {{"escape on the start dialog", false}, {"project, then 退出", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWorkingFolder folder;
        AnsweredDialogs dialogs;
        dialogs.fileAnswers = {QDir(folder.Path()).filePath(QStringLiteral("计算参数备份.TLV"))};
        QStringList seen;
        std::function<void(QWidget*)> answer = [&](QWidget* modal) {
            seen << modal->objectName();
            if (modal->objectName() == QStringLiteral("CLoginDlg")) {
                if (c.createProject) {
                    Button(*modal, 1042)->click();
                    AnswerModal(QStringLiteral("the main form"), answer);
                } else {
                    QTest::keyClick(modal, Qt::Key_Escape);
                }
            } else {
                Button(*modal, form::kExitButton)->click();
            }
        };
        AnswerModal(QStringLiteral("the start dialog"), answer);
        CCorvexApp app;
        EXPECT_EQ(app.InitInstance(), 0);
        const QStringList expected =
            c.createProject ? QStringList{QStringLiteral("CLoginDlg"), QStringLiteral("CCorvexDlg")}
                            : QStringList{QStringLiteral("CLoginDlg")};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), c.createProject ? 1 : 0);
    }
}

// Starts the application, answers the start window with its button `loginButton`, and hands the
// form to `onForm` once it is shown; the application's exit status.
int RunThroughTheStartWindow(int loginButton, const std::function<void(CCorvexDlg&)>& onForm) {
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, answer);
            return;
        }
        if (modal->objectName() == QStringLiteral("CLoginDlg")) {
            Button(*modal, loginButton)->click();
            QTimer::singleShot(10, answer);
            return;
        }
        onForm(*static_cast<CCorvexDlg*>(modal));
    };
    QTimer::singleShot(0, answer);
    CCorvexApp app;
    return app.InitInstance();
}

// Start-up with "打开已有工程": the form opens with the project's design, and "数据保存(&S)" writes
// back to the same file.
TEST(Startup, AnOpenedProjectFillsTheForm) {
    ScratchWorkingFolder folder;
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("塔.TLV"));
    Project project;
    project.record.m_TowerHeight = 42.5;
    project.selections.terrain = "A";
    project.record.m_TerrainFactor = 1.6;
    ASSERT_TRUE(SaveProjectFile(path.toStdString(), project));
    AnsweredDialogs dialogs;
    dialogs.openAnswers = {path};
    QString shownHeight, shownTerrain;
    EXPECT_EQ(RunThroughTheStartWindow(1043,
                                       [&](CCorvexDlg& form) {
                                           shownHeight = Ctl<QLineEdit>(form, form::kTowerHeightField)->text();
                                           shownTerrain = form.m_TerrainCombo->currentText();
                                           Ctl<QLineEdit>(form, form::kTowerHeightField)->setText(QStringLiteral("43"));
                                           form.findChild<QAction*>(QStringLiteral("cmd32772"))->trigger();
                                           Button(form, form::kExitButton)->click();
                                       }),
              0);
    EXPECT_EQ(shownHeight, QStringLiteral("42.5"));
    EXPECT_EQ(shownTerrain, QStringLiteral("A"));
    const auto saved = LoadProjectFile(path.toStdString());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->record.m_TowerHeight, 43);
    EXPECT_EQ(saved->selections.terrain, "A");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A project created in another folder than the one the application started in: the form's
// working folder is the project's, its title names the project, and an unmodified form ends at
// once with "退出".
TEST(Startup, AProjectCreatedElsewhereIsTheFormsWorkingFolder) {
    ScratchWorkingFolder started;
    QTemporaryDir elsewhere;
    const QString path = QDir(elsewhere.path()).filePath(QStringLiteral("塔二.TLV"));
    AnsweredDialogs dialogs;
    dialogs.fileAnswers = {path};
    std::filesystem::path folder;
    QString title;
    EXPECT_EQ(RunThroughTheStartWindow(1042,
                                       [&](CCorvexDlg& form) {
                                           folder = form.WorkingFolder();
                                           title = form.windowTitle();
                                           Button(form, form::kExitButton)->click();
                                       }),
              0);
    EXPECT_EQ(folder, std::filesystem::path(elsewhere.path().toStdString()));
    EXPECT_EQ(title, QStringLiteral("塔二.TLV - Corvex"));
    EXPECT_TRUE(dialogs.saveQuestions.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
}  // namespace corvex::formtest
