// The project file from the form: "数据保存(&S)", "数据输入(&R)", "完成", and the batch tool
// reading what the form saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>

#include "FormTestSupport.h"
#include "form/FormLayout.h"
#include "project/ProjectFile.h"
#include "record/RecordFields.h"
#include "sizes/StandardSizes.h"

namespace corvex::formtest {
namespace {

const QStringList kDataFiles = {QStringLiteral("Input1.Data"), QStringLiteral("Input2.Data"),
                                QStringLiteral("Input3.Data")};

void Command(CCorvexDlg& dialog, int command) {
    dialog.findChild<QAction*>(QStringLiteral("cmd%1").arg(command))->trigger();
}

void Finish(CCorvexDlg& dialog) {
    static_cast<QPushButton*>(dialog.Control(form::kFinishButton))->click();
}

std::map<QString, QByteArray> ReadFiles(const QString& dir) {
    std::map<QString, QByteArray> files;
    for (const QString& name : kDataFiles) {
        QFile file(QDir(dir).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[name] = file.readAll();
    }
    return files;
}

// Every field's text and every list's entry: what the user sees.
QStringList Shown(const CCorvexDlg& dialog) {
    QStringList shown;
    for (const auto& c : form::kFormControls) {
        if (auto* edit = qobject_cast<QLineEdit*>(dialog.Control(c.id))) shown << edit->text();
        if (auto* list = qobject_cast<QComboBox*>(dialog.Control(c.id))) shown << list->currentText();
    }
    return shown;
}

using Design = test::NamedProject;

// Defaults, every standard size with its list entry, and values that a fixed format would change.
std::vector<Design> Designs() {
    std::vector<Design> designs = test::DefaultsAndStandardSizes();
    Project odd;
    odd.record.m_FormWidth = 1e-7;
    odd.record.m_MinTemperature = -0.0;
    odd.record.m_BottomAngle = 17.744;
    odd.record.m_ShellConcreteE = 34500000000.0;
    odd.selections = {"3000", "C45", "C50", "C40", "A", "HPB300", "HRB400", "HPB300"};
    designs.push_back({"odd values", odd});
    return designs;
}

// Saved by one form with "数据保存(&S)", read into a fresh form with "数据输入(&R)": the same
// record bit for bit and the same selections.
TEST(ProjectFromTheForm, SaveThenInputRoundTripsEveryMemberAndSelection) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("塔.TLV"));
    for (const Design& design : Designs()) {
        SCOPED_TRACE(design.name);
        AnsweredDialogs dialogs;
        {
            auto saving = ShowForm();
            saving->ApplyProject(design.project);
            saving->SetProjectPath(path.toStdString());
            Command(*saving, form::kDataSaveCommand);
        }
        auto opening = ShowForm();
        dialogs.openAnswers = {path};
        Command(*opening, form::kDataInputCommand);
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(opening->CurrentProject() == design.project);
        EXPECT_EQ(opening->Selections(), design.project.selections);
        EXPECT_EQ(dialogs.openFilters, std::vector<QString>{QStringLiteral("文件 (*.TLV)")});
    }
}

// "完成" of a form opened from a project writes the files of the form that saved it, and so
// does the batch tool given that project.
TEST(ProjectFromTheForm, OpenedFormAndBatchToolWriteTheSavedFormsFiles) {
    QTemporaryDir projects;
    const QString path = QDir(projects.path()).filePath(QStringLiteral("塔.TLV"));
    for (int row : {-1, 9, 27}) {
        SCOPED_TRACE(row);
        AnsweredDialogs dialogs;
        Project design;
        if (row >= 0) ApplyStandardSize(design.record, row);
        design.record.m_TopAngle = 6.5;
        design.selections.terrain = "C";
        design.record.m_TerrainFactor = 2.3;

        std::map<QString, QByteArray> saved;
        {
            ScratchWorkingFolder folder;
            auto form = ShowForm();
            form->SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
            form->ApplyProject(design);
            form->SetProjectPath(path.toStdString());
            Command(*form, form::kDataSaveCommand);
            Finish(*form);
            // Beside the project file, not in the folder the form was started in.
            EXPECT_FALSE(folder.Has(kDataFiles[0]));
            saved = ReadFiles(projects.path());
        }
        {
            ScratchWorkingFolder folder;
            auto form = ShowForm();
            form->SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
            dialogs.openAnswers = {path};
            Command(*form, form::kDataInputCommand);
            Finish(*form);
            EXPECT_EQ(ReadFiles(folder.Path()), saved);
        }
        QTemporaryDir out;
        QProcess tool;
        tool.start(QStringLiteral(CORVEX_GENERATE_TOOL),
                   {QStringLiteral("--out"), out.path(), QStringLiteral("--no-stages"),
                    QStringLiteral("--project"), path});
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        EXPECT_EQ(ReadFiles(out.path()), saved);
        EXPECT_EQ(std::count_if(dialogs.boxes.begin(), dialogs.boxes.end(),
                                [](const ShownBox& b) { return b.icon == QMessageBox::Critical; }),
                  0);
    }
}

TEST(ProjectFromTheForm, FinishKeepsTheDesignInTheProjectFile) {
    ScratchWorkingFolder folder;
    AnsweredDialogs dialogs;
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("塔.TLV"));
    QFile(path).open(QIODevice::WriteOnly);  // as "创建新工程" leaves it: empty
    auto form = ShowForm();
    form->SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
    form->SetProjectPath(path.toStdString());
    Ctl<QLineEdit>(*form, form::kThroatDiameterField)->setText(QStringLiteral("15.5"));
    ChooseEntry(form->m_ShellSteelCombo, 0);
    Finish(*form);
    const auto project = LoadProjectFile(path.toStdString());
    ASSERT_TRUE(project) << project.error();
    EXPECT_EQ(project->record.m_ThroatDiameter, 15.5);
    EXPECT_EQ(project->selections.shellSteel, "HPB300");
    EXPECT_EQ(project->record.m_StationCount, form->Record().m_StationCount);
}

TEST(ProjectFromTheForm, AFieldThatCannotBeReadStopsTheSave) {
    ScratchWorkingFolder folder;
    AnsweredDialogs dialogs;
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("塔.TLV"));
    auto form = ShowForm();
    form->SetProjectPath(path.toStdString());
    Ctl<QLineEdit>(*form, form::kBottomDiameterField)->setText(QStringLiteral("abc"));
    Command(*form, form::kDataSaveCommand);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("请输入一个数字。"));
    EXPECT_TRUE(Ctl<QLineEdit>(*form, form::kBottomDiameterField)->hasFocus());
    EXPECT_FALSE(QFile::exists(path));
}

// A form without a project file asks where to save, as "创建新工程" does.
TEST(ProjectFromTheForm, SaveWithoutAProjectAsksForOne) {
    ScratchWorkingFolder folder;
    AnsweredDialogs dialogs;
    const QString path = QDir(folder.Path()).filePath(QStringLiteral("新.TLV"));
    dialogs.fileAnswers = {QString(), path};
    auto form = ShowForm();
    Command(*form, form::kDataSaveCommand);
    EXPECT_FALSE(QFile::exists(path));
    Command(*form, form::kDataSaveCommand);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[1].initialName, QStringLiteral("计算参数备份"));
    EXPECT_EQ(dialogs.fileRequests[1].defaultSuffix, QStringLiteral("TLV"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(form->ProjectPath(), path.toStdString());
}

// A file that is not a whole, valid project is refused with its name and line; the form keeps
// every value and selection it had.
TEST(ProjectFromTheForm, RefusedFilesLeaveTheFormAsItWas) {
    ScratchWorkingFolder folder;
    const std::string good = ProjectText(Project{});
    auto cut = [&](const std::string& key) { return good.substr(0, good.find(key)); };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    const struct {
        const char* name;
        std::string text;
        const char* line;
    } cases[] = {
        {"wrong first line", "[Corvex]\nm_TopAngle = 6\n", "第 1 行"},
        {"unknown key", replaced("m_InletHeight", "m_InletHight"), "第 6 行"},
        {"unreadable value", replaced("m_InletHeight = 3", "m_InletHeight = 3,5"), "第 6 行"},
        {"truncated", cut("m_InletHeight"), "第 6 行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(folder.Path()).filePath(QStringLiteral("坏.TLV"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.text.data(), static_cast<qint64>(c.text.size()));
        }
        AnsweredDialogs dialogs;
        auto form = ShowForm();
        Ctl<QLineEdit>(*form, form::kTowerHeightField)
            ->setText(QStringLiteral("41"));  // typed, not yet read
        ChooseEntry(form->m_TerrainCombo, 2);
        const QStringList before = Shown(*form);
        const Project record = form->CurrentProject();
        dialogs.openAnswers = {path};
        Command(*form, form::kDataInputCommand);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(dialogs.boxes[0].text.contains(path)) << dialogs.boxes[0].text.toStdString();
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QString::fromUtf8(c.line)))
            << dialogs.boxes[0].text.toStdString();
        EXPECT_EQ(Shown(*form), before);
        EXPECT_TRUE(form->CurrentProject() == record);
    }
}

// A save that cannot be made says why and leaves what was there. Root writes into a folder
// without write permission all the same, so there the target is a folder instead.
TEST(ProjectFromTheForm, AFailedSaveIsReportedAndThePreviousFileIsIntact) {
    ScratchWorkingFolder folder;
    AnsweredDialogs dialogs;
    const bool root = ::geteuid() == 0;
    const QString locked = QDir(folder.Path()).filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    QString path = QDir(locked).filePath(QStringLiteral("塔.TLV"));
    const std::string previous = ProjectText(Project{});
    if (root) {
        path = QDir(folder.Path()).filePath(QStringLiteral("文件夹.TLV"));
        QDir().mkpath(path);
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(previous.data(), static_cast<qint64>(previous.size()));
        file.close();
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    auto form = ShowForm();
    form->SetProjectPath(path.toStdString());
    Ctl<QLineEdit>(*form, form::kTowerHeightField)->setText(QStringLiteral("44"));
    Command(*form, form::kDataSaveCommand);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(path)) << dialogs.boxes[0].text.toStdString();
    if (root) {
        EXPECT_TRUE(QFileInfo(path).isDir());
        EXPECT_TRUE(QDir(path).isEmpty());
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), previous);
        EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{QStringLiteral("塔.TLV")});
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Ctl<QLineEdit>(*form, form::kTowerHeightField)->text(), QStringLiteral("44"));
}

}  // namespace
}  // namespace corvex::formtest
