// Loading the stage libraries: where they are looked for, what a missing or broken one says, and
// how the files a stage left are judged.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "formats/DeckFiles.h"
#include "platform/Library.h"
#include "run/StageRunner.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

using test::InFolder;

TEST(StageRunner, TheTableOfStages) {
    const char* const expected[3][4] = {
        {"Geom.dll", "GEOM", "Geom.dll文件丢失", "获取Geom.dll地址失败"},
        {"Force.dll", "FORCE", "Force.dll文件丢失", "获取Force.dll地址失败"},
        {"Assess.dll", "ASSESS", "Assess.dll文件丢失", "获取Assess.dll地址失败"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(kStageLibraries[i].file, expected[i][0]);
        EXPECT_STREQ(kStageLibraries[i].entryPoint, expected[i][1]);
        EXPECT_STREQ(kStageLibraries[i].missingText, expected[i][2]);
        EXPECT_STREQ(kStageLibraries[i].noEntryText, expected[i][3]);
    }
}

TEST(StageRunner, OutcomesByLibrary) {
    test::ScratchDir work, broken;
    // A file of the library's name that the loader cannot take (no shared object at all).
    test::WriteFile(broken / "Force.dll", "not a library");
    const std::string brokenPath = (broken / "Force.dll").string();
    const struct {
        std::string folder;
        int stage;
        StageStatus status;
        std::string message;
    } cases[] = {
        {CORVEX_TEST_STAGES_GOOD, 1, StageStatus::Ran, ""},
        {CORVEX_TEST_STAGES_NO_ENTRY, 0, StageStatus::NoEntryPoint, "获取Geom.dll地址失败"},
        {CORVEX_TEST_STAGES_NO_ENTRY, 2, StageStatus::Missing, "Assess.dll文件丢失"},
        {broken.path().string(), 1, StageStatus::Missing,
         "Force.dll文件丢失\n系统无法载入该文件：" + brokenPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder + " " + kStageLibraries[c.stage].file);
        InFolder(work.path(), [&] {
            const StageResult result = RunStageLibrary(kStageLibraries[c.stage], c.folder);
            EXPECT_EQ(result.status, c.status);
            // The loader's own words follow the file's path on the second line.
            EXPECT_EQ(result.message.substr(0, c.message.size()), c.message);
            EXPECT_EQ(result.message.size() > c.message.size(), c.message.find('\n') != std::string::npos)
                << result.message;
        });
    }
    EXPECT_EQ(test::ReadFile(work / "stage-calls.txt"), "FORCE\n");
}

// A stage's files count when all are there and none is older than the data files; otherwise the
// message names the stage, the first file it lacks and the first error line of the log (its own
// first, else any stage's).
TEST(StageRunner, JudgesTheFilesAStageLeft) {
    namespace chrono = std::chrono;
    const char* const data[] = {"Input1.Data", "Input2.Data", "Input3.Data"};
    const struct {
        const char* name;
        int stage;
        std::vector<const char*> present;  // of the stage's outputs
        const char* stale;                  // an output dated before the data files
        const char* log;
        std::vector<const char*> says;      // empty: no failure
    } cases[] = {
        {"all there", 1, {kForceOutputs.begin(), kForceOutputs.end()}, nullptr, "", {}},
        {"one missing", 1, {kSelfWeightPart, kWindMidPart, kWinterPart, kSunshinePart}, nullptr,
         "Geom: 写出\r\nForce: 错误: Input3.Data 第 1 个字段\r\nForce: 未生成任何文件\r\n",
         {"Force.dll 运行后没有生成 Tower_Wind.inp",
          "Stages.log 中的第一条错误：Force: 错误: Input3.Data 第 1 个字段"}},
        {"an old deck", 2, {kDeckFile, kAssessFile}, kDeckFile, "",
         {"Assess.dll 运行后没有生成 Tower.inp", "Stages.log 中没有错误记录。"}},
        {"only another stage's error", 0, {}, nullptr, "Force: 错误: 某个原因\n",
         {"Geom.dll 运行后没有生成 Tower_Geom.inp", "第一条错误：Force: 错误: 某个原因"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        for (const char* name : data) test::WriteFile(dir / name, "data");
        for (const char* name : c.present) test::WriteFile(dir / name, "part");
        if (*c.log) test::WriteFile(dir / kStageLogFile, c.log);
        if (c.stale) {
            const auto dataTime = fs::last_write_time(dir / data[0]);
            fs::last_write_time(dir / c.stale, dataTime - chrono::seconds(5));
        }
        const Status checked = CheckStageOutputs(kStageLibraries[c.stage], dir.path(), data);
        const std::string& message = checked.error();
        EXPECT_EQ(checked.ok(), c.says.empty()) << message;
        for (const char* text : c.says) EXPECT_NE(message.find(text), std::string::npos) << message;
    }
}

// A library in the working folder is never taken, whatever the application folder holds.
TEST(StageRunner, NeverLooksInTheWorkingFolder) {
    test::ScratchDir work, application;
    fs::copy_file(fs::path(CORVEX_TEST_STAGES_GOOD) / "Geom.dll", work / "Geom.dll");
    for (const fs::path& appDir : {application.path(), fs::path()}) {
        InFolder(work.path(), [&] {
            const StageResult result = RunStageLibrary(kStageLibraries[0], appDir);
            EXPECT_EQ(result.status, StageStatus::Missing) << appDir;
            EXPECT_EQ(result.message, "Geom.dll文件丢失");
        });
    }
    EXPECT_FALSE(fs::exists(work / "stage-calls.txt"));
}

TEST(StageRunner, ExecutableDirIsTheFolderOfTheTestProgram) {
    const fs::path dir = platform::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "generate_tests"));
}

}  // namespace
}  // namespace corvex
