// The one end of the form's two runs: when the design goes into the project file, and which box
// tells how the run ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "form/FormRuns.h"
#include "run/StageRunner.h"

namespace corvex::formtest {
namespace {

struct Box {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

// Every way a run ends: the project is saved exactly when the data files were written, and a
// run without its deck (or design) is told under its cause's caption, with its reason.
TEST(FormRuns, SavesOnceTheDataFilesAreWrittenAndTellsTheCause) {
    struct Case {
        const char* name;
        RunStatus status;
        bool cancelled;
        bool saved;
        const char* caption;  // nullptr: no box
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"done", RunStatus::Done, false, true, nullptr, QMessageBox::NoIcon},
        {"refused", RunStatus::Refused, false, false, "无法生成", QMessageBox::Critical},
        {"file error", RunStatus::FileError, false, false, "文件错误", QMessageBox::Critical},
        {"stage missing", RunStatus::StageMissing, false, true, kStageErrorCaption,
         QMessageBox::Critical},
        {"stage failed", RunStatus::StageFailed, false, true, kStageFailedCaption,
         QMessageBox::Critical},
        {"solver failed", RunStatus::SolverFailed, false, true, "求解失败", QMessageBox::Critical},
        {"cancelled", RunStatus::SolverFailed, true, true, "计算已取消", QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        const std::filesystem::path project = dir / "计算参数备份.TLV";
        Project ran;
        ran.record.m_TowerHeight = 42.5;
        std::vector<Box> boxes;
        const form::RunTold told = form::EndRun(
            {{c.status, "原因"}, c.cancelled}, project, ran,
            [&](QMessageBox::Icon icon, const QString& caption, const QString& text) {
                boxes.push_back({icon, caption, text});
            });
        EXPECT_EQ(told.done, c.status == RunStatus::Done);
        EXPECT_TRUE(told.projectSaved);
        EXPECT_EQ(std::filesystem::exists(project), c.saved);
        if (c.saved) {
            const auto saved = LoadProjectFile(project);
            ASSERT_TRUE(saved) << saved.error();
            EXPECT_EQ(saved->record.m_TowerHeight, 42.5);
        }
        if (!c.caption) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, c.icon);
        EXPECT_EQ(boxes[0].caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("原因"))) << boxes[0].text.toStdString();
    }
}

// A save that fails is told first, then the run's own end; a run without a project saves nothing.
TEST(FormRuns, AFailedSaveIsToldBeforeTheRunsEnd) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir / "taken.TLV");  // a folder where the file should go
    std::vector<QString> captions;
    auto show = [&](QMessageBox::Icon, const QString& caption, const QString&) {
        captions.push_back(caption);
    };
    const form::RunTold failed =
        form::EndRun({{RunStatus::StageFailed, "原因"}, false}, dir / "taken.TLV", Project{}, show);
    EXPECT_FALSE(failed.projectSaved);
    EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("文件错误"),
                                              QString::fromUtf8(kStageFailedCaption)}));

    captions.clear();
    const form::RunTold done = form::EndRun({{RunStatus::Done, ""}, false}, {}, Project{}, show);
    EXPECT_TRUE(done.done);
    EXPECT_TRUE(done.projectSaved);
    EXPECT_TRUE(captions.empty());
}

}  // namespace
}  // namespace corvex::formtest
