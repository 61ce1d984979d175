// The form as an engineer's desk: the files of a run go beside the project file, a modified form
// is never thrown away unasked, the lists show the entry in use, the design basis is edited in its
// window and kept in the project file, and recent projects open again.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "form/DesignBasisDlg.h"
#include "form/FormLayout.h"
#include "form/TowerPreviewDlg.h"
#include "project/ProjectFile.h"
#include "run/Run.h"

namespace corvex::formtest {
namespace {

QAction* Command(CCorvexDlg& form, int command) {
    return form.findChild<QAction*>(QStringLiteral("cmd%1").arg(command));
}

void Finish(CCorvexDlg& form) { static_cast<QPushButton*>(form.Control(form::kFinishButton))->click(); }

QString FilePath(const QTemporaryDir& dir, const char* name) { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }

// A project file written as the form's tests start from: the defaults with a few values changed.
Project SomeProject() {
    Project project;
    project.record.m_TowerHeight = 42.5;
    project.selections.terrain = "A";
    project.record.m_TerrainFactor = 1.6;
    return project;
}

// A form with the project of `path` opened, as start-up leaves it.
std::unique_ptr<CCorvexDlg> FormWithProject(const QString& path) {
    const auto project = form::LoadFormProject(path.toStdString());
    EXPECT_TRUE(project) << project.error();
    auto form = ShowForm();
    form->OpenProject(path.toStdString(), project ? *project : Project{});
    return form;
}

// The process started in one folder, the project created in another: the data files, the deck and
// the stages' log land beside the project file, nothing in the start folder, and the success box
// names the project's folder.
TEST(Desk, TheRunWritesBesideTheProjectFile) {
    ScratchWorkingFolder started;
    QTemporaryDir projects;
    const QString path = FilePath(projects, "塔.TLV");
    QFile(path).open(QIODevice::WriteOnly);  // as "创建新工程" leaves it: empty
    AnsweredDialogs dialogs;
    auto form = FormWithProject(path);
    form->SetLibraryDir(CORVEX_TEST_STAGES_GOOD);
    EXPECT_EQ(form->WorkingFolder(), std::filesystem::path(projects.path().toStdString()));
    Finish(*form);
    for (const char* name : {"Input1.Data", "Input2.Data", "Input3.Data", "Basis.Data", "stage-calls.txt"}) {
        EXPECT_TRUE(QFile::exists(FilePath(projects, name))) << name;
        EXPECT_FALSE(started.Has(QString::fromUtf8(name))) << name;
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.endsWith(QStringLiteral("根目录：") + projects.path()))
        << dialogs.boxes[0].text.toStdString();
}

// How the form is left, and whether that replaces what it shows.
enum class Leave { ExitButton, CloseBox, DataInput };

struct PromptCase {
    const char* name;
    Leave leave;
    bool modified;
    std::vector<form::SaveChoice> answers;
    bool asked;
    bool left;        // the form closed (or the open dialog was shown for 数据输入)
    bool fileHasEdit;  // the project file holds the edit afterwards
};

TEST(Desk, AModifiedFormAsksBeforeItIsLost) {
    using form::SaveChoice;
    const std::vector<PromptCase> cases = {
        {"退出, unmodified", Leave::ExitButton, false, {}, false, true, false},
        {"退出, cancelled", Leave::ExitButton, true, {SaveChoice::Cancel}, true, false, false},
        {"退出, not saved", Leave::ExitButton, true, {SaveChoice::Discard}, true, true, false},
        {"退出, saved", Leave::ExitButton, true, {SaveChoice::Save}, true, true, true},
        {"close box, unmodified", Leave::CloseBox, false, {}, false, true, false},
        {"close box, cancelled", Leave::CloseBox, true, {SaveChoice::Cancel}, true, false, false},
        {"close box, saved", Leave::CloseBox, true, {SaveChoice::Save}, true, true, true},
        {"数据输入, unmodified", Leave::DataInput, false, {}, false, true, false},
        {"数据输入, cancelled", Leave::DataInput, true, {SaveChoice::Cancel}, true, false, false},
        {"数据输入, not saved", Leave::DataInput, true, {SaveChoice::Discard}, true, true, false},
        {"数据输入, saved", Leave::DataInput, true, {SaveChoice::Save}, true, true, true},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = FilePath(dir, "塔.TLV");
        ASSERT_TRUE(SaveProjectFile(path.toStdString(), SomeProject()));
        AnsweredDialogs dialogs;
        dialogs.saveAnswers = c.answers;
        auto form = FormWithProject(path);
        EXPECT_FALSE(form->IsModified());
        auto* height = Ctl<QLineEdit>(*form, form::kTowerHeightField);
        if (c.modified) {
            height->setText(QStringLiteral("50"));
            EXPECT_TRUE(form->IsModified());
        }
        switch (c.leave) {
            case Leave::ExitButton: static_cast<QPushButton*>(form->Control(form::kExitButton))->click(); break;
            case Leave::CloseBox: form->close(); break;
            case Leave::DataInput: Command(*form, form::kDataInputCommand)->trigger(); break;
        }
        EXPECT_EQ(dialogs.saveQuestions.size(), c.asked ? 1u : 0u);
        if (c.asked && !dialogs.saveQuestions.empty()) {
            EXPECT_TRUE(dialogs.saveQuestions[0].text.contains(QStringLiteral("塔.TLV")))
                << dialogs.saveQuestions[0].text.toStdString();
        }
        if (c.leave == Leave::DataInput) {
            EXPECT_EQ(dialogs.openFilters.size(), c.left ? 1u : 0u);
            EXPECT_TRUE(form->isVisible());
        } else {
            EXPECT_EQ(form->isVisible(), !c.left);
        }
        const auto saved = LoadProjectFile(path.toStdString());
        ASSERT_TRUE(saved) << saved.error();
        EXPECT_EQ(saved->record.m_TowerHeight, c.fileHasEdit ? 50 : 42.5);
        if (!c.left) {
            EXPECT_EQ(height->text(), QStringLiteral("50"));  // nothing typed is lost
        }
    }
}

// The title names the project, marks unsaved changes, and says when a save has written them; a
// change typed back to the file's value is no change.
TEST(Desk, TheTitleShowsTheProjectAndItsUnsavedChanges) {
    QTemporaryDir dir;
    const QString path = FilePath(dir, "塔.TLV");
    ASSERT_TRUE(SaveProjectFile(path.toStdString(), SomeProject()));
    AnsweredDialogs dialogs;
    auto form = FormWithProject(path);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("塔.TLV - Corvex"));
    auto* height = Ctl<QLineEdit>(*form, form::kTowerHeightField);
    height->setText(QStringLiteral("50"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("塔.TLV * - Corvex"));
    height->setText(QStringLiteral("42.5"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("塔.TLV - Corvex"));
    ChooseEntry(form->m_ShellSteelCombo, 0);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("塔.TLV * - Corvex"));
    Command(*form, form::kDataSaveCommand)->trigger();
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("塔.TLV（已保存 "))) << form->windowTitle().toStdString();
    EXPECT_FALSE(form->IsModified());
    // A field that cannot be read is a change that cannot be saved unasked.
    height->setText(QStringLiteral("abc"));
    EXPECT_TRUE(form->IsModified());
}

// "另存为" writes the form to a new file, which becomes the project (and its folder the working
// folder); the recent projects list it first and open it again, asking first for a modified form.
TEST(Desk, SaveAsAndTheRecentProjects) {
    QTemporaryDir first, second;
    const QString firstPath = FilePath(first, "甲.TLV");
    const QString secondPath = FilePath(second, "乙.TLV");
    ASSERT_TRUE(SaveProjectFile(firstPath.toStdString(), SomeProject()));
    AnsweredDialogs dialogs;
    auto form = FormWithProject(firstPath);
    Ctl<QLineEdit>(*form, form::kTowerHeightField)->setText(QStringLiteral("50"));
    dialogs.fileAnswers = {secondPath};
    Command(*form, form::kSaveAsCommand)->trigger();
    // The file dialogs start in the project's folder, not in the one the program started from.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].folder.toStdString(), first.path().toStdString());
    EXPECT_EQ(form->ProjectPath(), secondPath.toStdString());
    EXPECT_EQ(form->WorkingFolder(), std::filesystem::path(second.path().toStdString()));
    EXPECT_EQ(LoadProjectFile(secondPath.toStdString())->record.m_TowerHeight, 50);
    EXPECT_EQ(LoadProjectFile(firstPath.toStdString())->record.m_TowerHeight, 42.5);
    ASSERT_GE(form::RecentProjects().size(), 2);
    EXPECT_EQ(form::RecentProjects()[0], secondPath);
    EXPECT_EQ(form::RecentProjects()[1], firstPath);

    auto* menu = Command(*form, form::kRecentProjectsCommand)->menu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QAction* older = menu->findChild<QAction*>(QStringLiteral("recent1"));
    ASSERT_NE(older, nullptr);
    EXPECT_TRUE(older->text().endsWith(firstPath));
    Ctl<QLineEdit>(*form, form::kTowerHeightField)->setText(QStringLiteral("60"));
    dialogs.saveAnswers = {form::SaveChoice::Discard};
    older->trigger();
    EXPECT_EQ(dialogs.saveQuestions.size(), 1u);
    EXPECT_EQ(form->ProjectPath(), firstPath.toStdString());
    EXPECT_EQ(Ctl<QLineEdit>(*form, form::kTowerHeightField)->text(), QStringLiteral("42.5"));
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(LoadProjectFile(secondPath.toStdString())->record.m_TowerHeight, 50);

    Command(*form, form::kDataInputCommand)->trigger();  // the open dialog, cancelled
    ASSERT_EQ(dialogs.openFolders.size(), 1u);
    EXPECT_EQ(dialogs.openFolders[0].toStdString(), first.path().toStdString());
}

// The same folder, however it is spelt (a link in the temporary folder's path, say).
std::string Canonical(const QString& folder) { return QFileInfo(folder).canonicalFilePath().toStdString(); }

// Every file dialog of the form and of its tower preview starts in the project's folder, never in
// the folder the program started from; without a project, in the working folder the runs write to.
// The preview asks anew each time, so a project saved elsewhere after it opened takes its dialogs
// along.
TEST(Desk, EveryFileDialogStartsInTheProjectsFolder) {
    enum class Has { NoProject, Project, ProjectSavedElsewhereLater };
    struct Dialog {
        const char* name;
        std::function<void(CCorvexDlg&)> open;
        bool asksToSave;         // a save dialog; else an open dialog
        bool withoutProjectOnly;  // "数据保存" asks for a file only while there is none
    };
    const auto command = [](int id) { return [id](CCorvexDlg& form) { Command(form, id)->trigger(); }; };
    const auto previewButton = [](const char* name) {
        return [name](CCorvexDlg& form) {
            CTowerPreviewDlg* preview = form.TowerPreview();
            ASSERT_NE(preview, nullptr);
            auto* button = preview->findChild<QPushButton*>(QString::fromUtf8(name));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled()) << preview->Reason().toStdString();
            button->click();
        };
    };
    const Dialog dialogs[] = {
        {"数据输入", command(form::kDataInputCommand), false, false},
        {"另存为", command(form::kSaveAsCommand), true, false},
        {"数据保存", command(form::kDataSaveCommand), true, true},
        {"保存为 PDF", previewButton("pdfButton"), true, false},
        {"保存为 SVG", previewButton("svgButton"), true, false},
        {"导出 DXF", previewButton("dxfButton"), true, false},
    };
    const struct {
        const char* name;
        Has has;
    } situations[] = {
        {"no project", Has::NoProject},
        {"a project opened", Has::Project},
        {"the project saved elsewhere after the preview opened", Has::ProjectSavedElsewhereLater},
    };
    ScratchWorkingFolder started;
    QTemporaryDir projects, elsewhere;
    const QString path = FilePath(projects, "塔.TLV");
    ASSERT_TRUE(SaveProjectFile(path.toStdString(), SomeProject()));
    for (const auto& s : situations) {
        for (const Dialog& d : dialogs) {
            if (d.withoutProjectOnly && s.has != Has::NoProject) continue;
            SCOPED_TRACE(std::string(s.name) + ", " + d.name);
            AnsweredDialogs answers;
            auto form = s.has == Has::NoProject ? ShowForm() : FormWithProject(path);
            Command(*form, form::kTowerPreviewCommand)->trigger();
            QString expected = s.has == Has::NoProject ? started.Path() : projects.path();
            if (s.has == Has::ProjectSavedElsewhereLater) {
                answers.fileAnswers = {FilePath(elsewhere, "乙.TLV")};
                Command(*form, form::kSaveAsCommand)->trigger();
                ASSERT_EQ(form->ProjectPath(), FilePath(elsewhere, "乙.TLV").toStdString());
                answers.fileRequests.clear();
                expected = elsewhere.path();
            }
            d.open(*form);  // each dialog is cancelled
            std::vector<QString> asked = answers.openFolders;
            if (d.asksToSave) {
                asked.clear();
                for (const form::SaveFileRequest& r : answers.fileRequests) asked.push_back(r.folder);
            }
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_FALSE(asked[0].isEmpty());
            EXPECT_EQ(Canonical(asked[0]), Canonical(expected)) << asked[0].toStdString();
            EXPECT_TRUE(answers.boxes.empty());
        }
    }
}

// Text typed into a list that takes typed text has no effect; once the list is left, it shows the
// entry in use again.
TEST(Desk, AListShowsTheEntryInUseOnceLeft) {
    const struct {
        const char* name;
        QComboBox* CCorvexDlg::*list;
        const char* typed;
    } cases[] = {
        {"spray area", &CCorvexDlg::m_SprayAreaCombo, "3200"},
        {"terrain", &CCorvexDlg::m_TerrainCombo, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnsweredDialogs dialogs;
        auto form = ShowForm();
        QComboBox* list = (*form).*c.list;
        ASSERT_TRUE(list->isEditable());
        const QString inUse = list->currentText();
        const DesignRecord before = form->Record();
        list->setFocus(Qt::TabFocusReason);
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(list->currentText(), QString::fromUtf8(c.typed));  // typing stays possible
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_FALSE(list->hasFocus());
        EXPECT_EQ(list->currentText(), inUse);
        EXPECT_EQ(form->Record().m_TerrainFactor, before.m_TerrainFactor);
        EXPECT_FALSE(form->IsModified());
    }
}

// The design basis through its window: a value within its range is taken and marked, one outside
// is refused with its reason and the cell shows the value in force; the values go into the project
// file and come back in another form; an older project file without them opens with the built-in
// table.
// The design-basis window keeps the load code as one choice: choosing the other code brings its
// factors and marks only the code's row; a factor typed that is not the code's is marked and its
// source says so, and holds when the code changes again; one typed equal to the code's follows it.
TEST(Desk, TheDesignBasisWindowTakesTheLoadCodeAsOneChoice) {
    AnsweredDialogs dialogs;
    CDesignBasisDlg window(nullptr, design::DefaultDesignBasis());
    QTableWidget* table = window.Table();
    auto rowOf = [&](const char* key) {
        const auto& rows = window.Basis().rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == key) return static_cast<int>(i);
        ADD_FAILURE() << key;
        return 0;
    };
    const int code = rowOf("load_code"), gammaG = rowOf("gamma_G"), gammaW = rowOf("gamma_W");
    auto cell = [&](int row, int column) { return table->item(row, column)->text().toStdString(); };
    table->item(code, CDesignBasisDlg::kValueColumn)->setText(QStringLiteral("2012"));
    EXPECT_EQ(cell(gammaG, CDesignBasisDlg::kValueColumn), "1.2");
    EXPECT_TRUE(window.RowChanged(code));
    EXPECT_FALSE(window.RowChanged(gammaG));
    EXPECT_FALSE(window.RowChanged(gammaW));
    EXPECT_EQ(cell(gammaG, CDesignBasisDlg::kSourceColumn).find("用户指定"), std::string::npos);

    table->item(gammaG, CDesignBasisDlg::kValueColumn)->setText(QStringLiteral("1.25"));
    table->item(gammaW, CDesignBasisDlg::kValueColumn)->setText(QStringLiteral("1.4"));  // the code's own
    EXPECT_TRUE(window.RowChanged(gammaG));
    EXPECT_TRUE(table->item(gammaG, CDesignBasisDlg::kValueColumn)->font().bold());
    EXPECT_FALSE(window.RowChanged(gammaW));
    EXPECT_NE(cell(gammaG, CDesignBasisDlg::kSourceColumn).find("用户指定，非 GB 50009-2012 取值"), std::string::npos);

    table->item(code, CDesignBasisDlg::kValueColumn)->setText(QStringLiteral("2021"));
    EXPECT_EQ(window.Basis().Value("gamma_G"), 1.25);
    EXPECT_EQ(window.Basis().Value("gamma_W"), 1.5);
    EXPECT_FALSE(window.RowChanged(code));
    EXPECT_NE(cell(gammaG, CDesignBasisDlg::kSourceColumn).find("用户指定，非 GB 55001-2021 取值"), std::string::npos);
    EXPECT_EQ(design::ChangedValues(window.Basis()), (BasisValues{{"gamma_G", "1.25"}}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST(Desk, TheDesignBasisRoundTripsThroughTheProjectFile) {
    QTemporaryDir dir;
    const QString path = FilePath(dir, "塔.TLV");
    ASSERT_TRUE(SaveProjectFile(path.toStdString(), SomeProject()));
    const design::DesignBasis defaults = design::DefaultDesignBasis();
    int crackRow = -1;
    for (std::size_t i = 0; i < defaults.rows.size(); ++i)
        if (defaults.rows[i].key == "crack_limit") crackRow = static_cast<int>(i);
    ASSERT_GE(crackRow, 0);
    int siteRow = -1;  // a row whose value is one of its names
    for (std::size_t i = 0; i < defaults.rows.size(); ++i)
        if (defaults.rows[i].key == "site_class") siteRow = static_cast<int>(i);
    ASSERT_GE(siteRow, 0);
    int intensityRow = -1;
    for (std::size_t i = 0; i < defaults.rows.size(); ++i)
        if (defaults.rows[i].key == "seismic_intensity") intensityRow = static_cast<int>(i);
    ASSERT_GE(intensityRow, 0);

    AnsweredDialogs dialogs;
    {
        auto form = FormWithProject(path);
        bool shown = false;
        AnswerModal(QStringLiteral("the design-basis window"), [&](QWidget* modal) {
            auto* window = qobject_cast<CDesignBasisDlg*>(modal);
            ASSERT_NE(window, nullptr);
            shown = true;
            QTableWidget* table = window->Table();
            EXPECT_EQ(table->rowCount(), static_cast<int>(defaults.rows.size()));
            for (int r = 0; r < table->rowCount(); ++r) {
                const design::BasisRow& row = defaults.rows[static_cast<std::size_t>(r)];
                EXPECT_EQ(table->item(r, CDesignBasisDlg::kNameColumn)->text().toStdString(), row.name);
                EXPECT_EQ(table->item(r, CDesignBasisDlg::kUnitColumn)->text().toStdString(), row.unit);
                EXPECT_EQ(table->item(r, CDesignBasisDlg::kSourceColumn)->text().toStdString(), row.source);
                EXPECT_FALSE(window->RowChanged(r)) << row.key;
            }
            QTableWidgetItem* crack = table->item(crackRow, CDesignBasisDlg::kValueColumn);
            crack->setText(QStringLiteral("5"));  // outside 0 … 1 mm
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("超出范围"))) << dialogs.boxes[0].text.toStdString();
            EXPECT_EQ(crack->text(), QStringLiteral("0.2"));
            crack->setText(QStringLiteral("0.2x"));
            ASSERT_EQ(dialogs.boxes.size(), 2u);
            EXPECT_TRUE(dialogs.boxes[1].text.contains(QStringLiteral("不是一个数")));
            crack->setText(QStringLiteral("0.25"));
            EXPECT_EQ(dialogs.boxes.size(), 2u);
            EXPECT_TRUE(window->RowChanged(crackRow));
            EXPECT_TRUE(crack->font().bold());
            EXPECT_FALSE(table->item(0, CDesignBasisDlg::kValueColumn)->font().bold());
            QTableWidgetItem* site = table->item(siteRow, CDesignBasisDlg::kValueColumn);
            EXPECT_EQ(site->text(), QStringLiteral("II"));
            site->setText(QStringLiteral("V"));
            ASSERT_EQ(dialogs.boxes.size(), 3u);
            EXPECT_TRUE(dialogs.boxes[2].text.contains(QStringLiteral("不是可选的值"))) << dialogs.boxes[2].text.toStdString();
            EXPECT_EQ(site->text(), QStringLiteral("II"));
            site->setText(QStringLiteral("III"));
            EXPECT_EQ(dialogs.boxes.size(), 3u);
            EXPECT_EQ(site->text(), QStringLiteral("III"));
            EXPECT_TRUE(window->RowChanged(siteRow));
            site->setText(QStringLiteral("II"));
            // The earthquake's intensity by its name, as typed with a blank; kept in the project.
            QTableWidgetItem* intensity = table->item(intensityRow, CDesignBasisDlg::kValueColumn);
            EXPECT_EQ(intensity->text(), QStringLiteral("7"));
            intensity->setText(QStringLiteral("8 (0.30g)"));
            EXPECT_EQ(dialogs.boxes.size(), 3u);
            EXPECT_EQ(intensity->text(), QStringLiteral("8(0.30g)"));
            window->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        Command(*form, form::kDesignBasisCommand)->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(form->Basis().Value("crack_limit"), 0.25);
        EXPECT_TRUE(form->IsModified());
        Command(*form, form::kDataSaveCommand)->trigger();
    }
    const auto saved = LoadProjectFile(path.toStdString());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->basis, (BasisValues{{"crack_limit", "0.25"}, {"seismic_intensity", "8(0.30g)"}}));
    {
        auto form = FormWithProject(path);
        EXPECT_EQ(form->Basis().Value("crack_limit"), 0.25);
        EXPECT_EQ(design::BasisValueText(*form->Basis().Find("seismic_intensity")), "8(0.30g)");
        EXPECT_EQ(form->Basis().Find("crack_limit")->source, design::kFromProject);
        EXPECT_FALSE(form->IsModified());
    }

    // A project file as written before the design basis had a section in it.
    QFile older(FilePath(dir, "旧.TLV"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    std::string text = ProjectText(SomeProject());
    ASSERT_EQ(text.rfind("Corvex 工程文件 1\n", 0), 0u);
    older.write(text.data(), static_cast<qint64>(text.size()));
    older.close();
    auto form = FormWithProject(older.fileName());
    EXPECT_EQ(Ctl<QLineEdit>(*form, form::kTowerHeightField)->text(), QStringLiteral("42.5"));
    for (const design::BasisRow& row : defaults.rows) EXPECT_EQ(form->Basis().Value(row.key), row.value) << row.key;

    // A kept value the table refuses: the file is refused whole, naming the value.
    ASSERT_TRUE(older.open(QIODevice::Append));
    older.write("[设计依据]\ncrack_limit = 5\n");
    older.close();
    const auto refused = form::LoadFormProject(older.fileName().toStdString());
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("crack_limit"), std::string::npos) << refused.error();
}

}  // namespace
}  // namespace corvex::formtest
