// "完成" end to end into a scratch working folder, with stand-in stage libraries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <tuple>

#include "FormTestSupport.h"
#include "formats/DataFileFields.h"
#include "formats/DeckFiles.h"
#include "platform/Library.h"
#include "run/Run.h"
#include "run/StageRunner.h"
#include "sizes/StandardSizes.h"

namespace corvex::formtest {
namespace {

const QStringList kDataFiles = {QStringLiteral("Input1.Data"), QStringLiteral("Input2.Data"),
                                QStringLiteral("Input3.Data")};

// A folder of stage libraries: `complete` from the working set, `noEntry` from the set whose
// libraries lack their entry point.
class StageFolder {
public:
    StageFolder(const QStringList& complete, const QStringList& noEntry) {
        for (const QString& name : complete) Copy(CORVEX_TEST_STAGES_GOOD, name);
        for (const QString& name : noEntry) Copy(CORVEX_TEST_STAGES_NO_ENTRY, name);
    }
    std::filesystem::path Path() const { return m_dir.path(); }

private:
    void Copy(const char* from, const QString& name) {
        std::error_code error;
        std::filesystem::copy_file(std::filesystem::path(from) / name.toStdString(),
                                   m_dir / name.toStdString(), error);
        ASSERT_FALSE(error) << name.toStdString() << ": " << error.message();
    }
    test::ScratchDir m_dir;
};

const QStringList kAllStages = {QStringLiteral("Geom.dll"), QStringLiteral("Force.dll"),
                                QStringLiteral("Assess.dll")};

void Finish(CCorvexDlg& dialog) {
    static_cast<QPushButton*>(dialog.Control(form::kFinishButton))->click();
}

// The data files the core writes for `record`, without stages, read back by name.
std::map<QString, QByteArray> FilesFor(DesignRecord record) {
    test::ScratchDir dir;
    RunOptions options;
    options.outputDir = dir.path();
    options.runStages = false;
    EXPECT_EQ(RunTower(record, options).status, RunStatus::Done);
    std::map<QString, QByteArray> files;
    for (const QString& name : kDataFiles)
        files[name] = QByteArray::fromStdString(test::ReadFile(dir / name.toStdString()));
    return files;
}

// What the user does on the form before "完成", and the record that should reach the files.
TEST(Finish, WritesTheFilesOfTheFormsRecordRunsTheStagesReportsAndCloses) {
    const struct {
        const char* name;
        void (*onForm)(CCorvexDlg&);
        void (*onRecord)(DesignRecord&);
    } cases[] = {
        {"the default form", [](CCorvexDlg&) {}, [](DesignRecord&) {}},
        {"grades and terrain chosen",
         [](CCorvexDlg& d) {
             ChooseEntry(d.m_ShellGradeCombo, 2);
             ChooseEntry(d.m_FootingGradeCombo, 4);
             ChooseEntry(d.m_TerrainCombo, 2);
         },
         [](DesignRecord& r) {
             r.m_ShellConcreteE = 32500000000.0;
             r.m_FootingConcreteE = 33500000000.0;
             r.m_TerrainFactor = 2.3;
         }},
        {"a standard size, then a field typed",
         [](CCorvexDlg& d) {
             ChooseEntry(d.m_SprayAreaCombo, 7);
             Ctl<QLineEdit>(d, form::kTopAngleField)->setText(QStringLiteral("7"));
             Ctl<QLineEdit>(d, form::kWindPressureField)->setText(QStringLiteral("0.7"));
         },
         [](DesignRecord& r) {
             ApplyStandardSize(r, 7);
             r.m_TopAngle = 7;
             r.m_WindPressure = 0.7;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWorkingFolder folder;
        StageFolder stages(kAllStages, {});
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        dialog->SetLibraryDir(stages.Path());
        c.onForm(*dialog);
        dialog->Record().m_StationCount = 40;  // every run numbers its stations afresh
        Finish(*dialog);

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        // The folder the files went to, named under the text.
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("命令流文件已经生成在根目录下\n根目录：") + folder.Path());
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("成功提示"));
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Warning);
        DesignRecord expected;
        c.onRecord(expected);
        for (const auto& [name, bytes] : FilesFor(expected)) {
            EXPECT_EQ(folder.Read(name), bytes) << name.toStdString();
        }
        EXPECT_EQ(folder.Read(QStringLiteral("stage-calls.txt")), QByteArray("GEOM\nFORCE\nASSESS\n"));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

// The form as the application runs it, with the shipped stages beside the executable: the default
// design ends with the deck in place and the success box; a value the stages would refuse (more
// column pairs than they take, no soil) is refused before any file is written, with the field's
// label and its range, and the form stays open with what was typed.
TEST(Finish, RunsTheShippedStagesBesideTheExecutable) {
    const std::filesystem::path bin = platform::ExecutableDir();
    for (const char* name : {"Geom.dll", "Force.dll", "Assess.dll"}) {
        if (!std::filesystem::exists(bin / name)) {
            CORVEX_CANNOT_RUN_HERE(name << " is not built beside " << bin);
        }
    }
    {
        SCOPED_TRACE("the default design");
        ScratchWorkingFolder folder;
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        Finish(*dialog);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("成功提示"))
            << dialogs.boxes[0].text.toStdString();
        // The deck and each stage's parts, none older than the data files.
        const auto dataTime = std::filesystem::last_write_time(folder.FsPath() / "Input3.Data");
        for (const auto& outputs : {std::span<const char* const>(kGeomOutputs),
                                    std::span<const char* const>(kForceOutputs),
                                    std::span<const char* const>(kAssessOutputs)}) {
            for (const char* name : outputs) {
                ASSERT_TRUE(std::filesystem::exists(folder.FsPath() / name)) << name;
                EXPECT_GE(std::filesystem::last_write_time(folder.FsPath() / name), dataTime) << name;
            }
        }
        EXPECT_NE(test::ReadFile(folder.FsPath() / kDeckFile).find("*INCLUDE"), std::string::npos);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    for (const auto& [field, text, says] :
         {std::tuple{form::kColumnPairsField, "1001", "“斜支柱对数”为 1001，超出范围：应为 3 至 1000 之间的整数。"},
          std::tuple{form::kSoilModulusVField, "0", "“垂直弹性模量”为 0，超出范围：应在 100000 至 1e+12 之间。"}}) {
        SCOPED_TRACE(text);
        ScratchWorkingFolder folder;
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        Ctl<QLineEdit>(*dialog, field)->setText(QString::fromUtf8(text));
        Finish(*dialog);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("无法生成"));
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(dialogs.boxes[0].text, QString::fromUtf8(says));
        EXPECT_FALSE(folder.Has(QString::fromUtf8(kColumnDataFile)));
        EXPECT_FALSE(folder.Has(QString::fromUtf8(kDeckFile)));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(Ctl<QLineEdit>(*dialog, field)->text(), QString::fromUtf8(text));
    }
}

// A stage that runs but refuses the data files: the failure box names it, the later stages do
// not run, the form stays open with every value, and a second press runs again.
TEST(Finish, AStageThatLeavesNoDeckLeavesTheFormOpen) {
    ScratchWorkingFolder folder;
    StageFolder stages(kAllStages, {});
    test::WriteFile(folder.FsPath() / "refuse-FORCE", "");
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    dialog->SetLibraryDir(stages.Path());
    Ctl<QLineEdit>(*dialog, form::kWindPressureField)->setText(QStringLiteral("0.6"));
    Finish(*dialog);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("阶段库运行失败"));
    EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("Force.dll")));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("Force: 错误: 测试要求拒绝数据文件")))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("stage-calls.txt")), QByteArray("GEOM\nFORCE\n"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Ctl<QLineEdit>(*dialog, form::kWindPressureField)->text(), QStringLiteral("0.6"));

    std::filesystem::remove(folder.FsPath() / "refuse-FORCE");
    Finish(*dialog);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].caption, QStringLiteral("成功提示"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST(Finish, AFieldThatCannotBeReadStopsTheRunAtItsPrompt) {
    ScratchWorkingFolder folder;
    StageFolder stages(kAllStages, {});
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    dialog->SetLibraryDir(stages.Path());
    Ctl<QLineEdit>(*dialog, form::kThroatDepthField)->setText(QString());
    Finish(*dialog);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("请输入一个数字。"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->Control(form::kThroatDepthField));
    EXPECT_TRUE(QDir(folder.Path()).isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

// A stage that cannot run ends the run with its message; the data files stay written, the form
// stays open with what was typed, and a second press runs again.
TEST(Finish, AStageThatCannotRunLeavesTheFormOpenWithTheFilesWritten) {
    const struct {
        const char* name;
        QStringList complete;
        QStringList noEntry;
        const char* message;
        const char* ran;
    } cases[] = {
        {"no libraries", {}, {}, "Geom.dll文件丢失", ""},
        {"Force missing",
         {QStringLiteral("Geom.dll"), QStringLiteral("Assess.dll")},
         {},
         "Force.dll文件丢失",
         "GEOM\n"},
        {"Assess missing",
         {QStringLiteral("Geom.dll"), QStringLiteral("Force.dll")},
         {},
         "Assess.dll文件丢失",
         "GEOM\nFORCE\n"},
        {"Force without its entry point",
         {QStringLiteral("Geom.dll"), QStringLiteral("Assess.dll")},
         {QStringLiteral("Force.dll")},
         "获取Force.dll地址失败",
         "GEOM\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWorkingFolder folder;
        StageFolder stages(c.complete, c.noEntry);
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        dialog->SetLibraryDir(stages.Path());
        Ctl<QLineEdit>(*dialog, form::kWindPressureField)->setText(QStringLiteral("0.6"));
        Finish(*dialog);

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("错误"));
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
        for (const QString& name : kDataFiles) EXPECT_TRUE(folder.Has(name)) << name.toStdString();
        EXPECT_EQ(folder.Read(QStringLiteral("stage-calls.txt")), QByteArray(c.ran));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Ctl<QLineEdit>(*dialog, form::kWindPressureField)->text(), QStringLiteral("0.6"));

        const QByteArray firstInput1 = folder.Read(QStringLiteral("Input1.Data"));
        Finish(*dialog);
        EXPECT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_EQ(folder.Read(QStringLiteral("Input1.Data")), firstInput1);
    }
}

TEST(Finish, ARefusedDesignOrAFileThatCannotBeWrittenIsReportedAndTheFormStays) {
    const struct {
        const char* name;
        int field;
        const char* text;
        bool blockInput1;
        const char* caption;
        const char* named;  // what the message must name: the field's label or the file
    } cases[] = {
        {"no column pairs", form::kColumnPairsField, "0", false, "无法生成", "斜支柱对数"},
        {"Input1.Data taken by a folder", form::kColumnPairsField, "24", true, "文件错误",
         "Input1.Data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchWorkingFolder folder;
        StageFolder stages(kAllStages, {});
        if (c.blockInput1) {
            ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("Input1.Data")));
        }
        AnsweredDialogs dialogs;
        auto dialog = ShowForm();
        dialog->SetLibraryDir(stages.Path());
        Ctl<QLineEdit>(*dialog, c.field)->setText(QString::fromUtf8(c.text));
        Finish(*dialog);

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(dialogs.boxes[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QString::fromUtf8(c.named)))
            << dialogs.boxes[0].text.toStdString();
        EXPECT_FALSE(folder.Has(QStringLiteral("Input2.Data")));
        EXPECT_FALSE(folder.Has(QStringLiteral("stage-calls.txt")));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Ctl<QLineEdit>(*dialog, c.field)->text(), QString::fromUtf8(c.text));
    }
}

TEST(Finish, AFieldEmptiedWhileTheSuccessBoxIsOpenKeepsTheFormOpen) {
    ScratchWorkingFolder folder;
    StageFolder stages(kAllStages, {});
    AnsweredDialogs dialogs;
    auto dialog = ShowForm();
    dialog->SetLibraryDir(stages.Path());
    dialogs.whileOpen = [&](const ShownBox&) {
        Ctl<QLineEdit>(*dialog, form::kBottomDiameterField)->setText(QString());
    };
    Finish(*dialog);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].caption, QStringLiteral("成功提示"));
    EXPECT_EQ(dialogs.boxes[1].text, QStringLiteral("请输入一个数字。"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->Control(form::kBottomDiameterField));
}

}  // namespace
}  // namespace corvex::formtest
