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
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../form/FormTestSupport.h"
#include "app/CorvexApp.h"
#include "app/LoginDlg.h"

namespace corvex::formtest {
namespace {

QPushButton* Button(const QWidget& dialog, int id) {
    return dialog.findChild<QPushButton*>(QStringLiteral("ctl%1").arg(id));
}

TEST(StartDialog, ShowsItsTitleAndOnlyCreateIsEnabled) {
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
    EXPECT_FALSE(Button(login, 1043)->isEnabled());
}

TEST(StartDialog, TheSaveDialogOffersTheProjectNameSuffixFilterAndAsksBeforeOverwriting) {
    form::SaveFileRequest request{QStringLiteral("计算参数备份"), QStringLiteral("文件 (*.TLV)"),
                                  QStringLiteral("TLV"), true};
    QFileDialog dialog;
    form::ConfigureSaveDialog(dialog, request);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("TLV"));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("文件 (*.TLV)")});
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(),
              QStringLiteral("计算参数备份.TLV"));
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
                                       QStringLiteral("TLV"), true});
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

// Cancelling keeps the start dialog and asks again the same way; a chosen file is created empty,
// or kept as it is when it exists, and the start dialog ends with OK.
TEST(StartDialog, CreatingAProjectLeavesItsFileAndEndsTheStartDialog) {
    const struct {
        const char* name;
        const char* existing;  // content of a file already there, or nullptr
    } cases[] = {{"new file", nullptr}, {"existing file", "kept as it was\n"}};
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
            EXPECT_TRUE(request.confirmOverwrite);
        }
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(app::ProjectPath(), path);
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("塔一.TLV")});
        EXPECT_EQ(folder.Read(QStringLiteral("塔一.TLV")),
                  QByteArray(c.existing ? c.existing : ""));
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
                Button(*modal, 1025)->click();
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

}  // namespace
}  // namespace corvex::formtest
