// corvex-generate as a user runs it: options, messages, exit statuses, files and stages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "TestSupport.h"
#include "run/Run.h"
#include "platform/FolderLock.h"
#include "project/ProjectFile.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out, err;
};

// None; the stand-ins; the stages this build ships; a Geom.dll that is no library at all.
enum class Libraries { None, Good, Shipped, Unloadable };

// Runs a copy of the tool from its own application folder, with `work` as the working folder.
class Tool {
public:
    explicit Tool(Libraries libraries) {
        fs::copy_file(CORVEX_GENERATE_TOOL, app_ / "corvex-generate");
        const char* from = libraries == Libraries::Good      ? CORVEX_TEST_STAGES_GOOD
                           : libraries == Libraries::Shipped ? CORVEX_TEST_SHIPPED_STAGES
                                                             : nullptr;
        if (from != nullptr)
            for (const char* file : {"Geom.dll", "Force.dll", "Assess.dll"})
                fs::copy_file(fs::path(from) / file, app_ / file);
        if (libraries == Libraries::Unloadable) test::WriteFile(app_ / "Geom.dll", "not a library");
    }

    // `environment`: "NAME=value ..." set for the tool alone.
    Result Run(const std::vector<std::string>& args, const std::string& environment = "") const {
        std::string command = "cd '" + work_.path().string() + "' && " + environment + " '" +
                              (app_ / "corvex-generate").string() + "'";
        for (const std::string& arg : args) command += " '" + arg + "'";
        command += " > '" + (logs_ / "out").string() + "' 2> '" + (logs_ / "err").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(logs_ / "out"),
                test::ReadFile(logs_ / "err")};
    }

    const test::ScratchDir& work() const { return work_; }
    fs::path Program() const { return app_ / "corvex-generate"; }

private:
    test::ScratchDir app_, work_, logs_;
};

struct StatusCase {
    const char* name;
    Libraries libraries;
    std::vector<std::string> args;
    int status;
    const char* stream;  // "out" or "err": where the text must appear
    const char* text;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, AndItsMessage) {
    const StatusCase& c = GetParam();
    const Tool tool(c.libraries);
    std::vector<std::string> args;
    const test::ScratchDir files;
    for (const std::string& arg : c.args) {
        if (arg == "@fifo") {
            // A FIFO no one writes into: opening it to read would wait for ever.
            ASSERT_EQ(::mkfifo((files / "fifo").c_str(), 0600), 0);
            args.push_back((files / "fifo").string());
            continue;
        }
        if (arg == "@device") {
            // A private copy of /dev/null: a device node, which a file written over it would replace.
            if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
            ASSERT_EQ(::mknod((files / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
            args.push_back((files / "null").string());
            continue;
        }
        args.push_back(arg == "@file" ? (tool.work() / "Input1.Data/out").string() : arg);
    }
    if (c.args.size() && c.args.back() == "@file") test::WriteFile(tool.work() / "Input1.Data", "x");
    const Result result = tool.Run(args);
    EXPECT_EQ(result.status, c.status) << result.err;
    const std::string& stream = std::string(c.stream) == "out" ? result.out : result.err;
    EXPECT_NE(stream.find(c.text), std::string::npos) << c.stream << ": " << stream;
    if (c.status == 2 || c.status == 3) {
        EXPECT_TRUE(fs::is_empty(tool.work().path())) << "no file may be written";
    }
    if (c.status != 0) {
        EXPECT_EQ(result.out.find(kSuccessText), std::string::npos) << result.out;
    }
    // What the tool was given to write to is what it was.
    struct stat status;
    if (fs::exists(files / "fifo")) {
        EXPECT_TRUE(::lstat((files / "fifo").c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
    }
    if (fs::exists(files / "null")) {
        EXPECT_TRUE(::lstat((files / "null").c_str(), &status) == 0 && S_ISCHR(status.st_mode));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatus,
    ::testing::Values(
        StatusCase{"Help", Libraries::None, {"--help"}, 0, "out", "退出状态"},
        StatusCase{"Version", Libraries::None, {"--version"}, 0, "out",
                   "corvex-generate " CORVEX_PROJECT_VERSION "\n"},
        StatusCase{"UnknownOption", Libraries::None, {"--bogus"}, 2, "err", "未知的选项"},
        StatusCase{"UnknownMember", Libraries::None, {"--set", "m_Nothing=1"}, 2, "err",
                   "m_Nothing"},
        StatusCase{"MissingEquals", Libraries::None, {"--set", "m_TopAngle"}, 2, "err", "=VALUE"},
        StatusCase{"UnreadableNumber", Libraries::None, {"--set", "m_TopAngle=abc"}, 2, "err",
                   "不是一个数字"},
        StatusCase{"NotANumberText", Libraries::None, {"--set", "m_TopAngle=nan"}, 2, "err",
                   "不是一个数字"},
        StatusCase{"UnreadableInteger", Libraries::None, {"--set", "m_ShellCover=x"}, 2, "err",
                   "不是一个整数"},
        StatusCase{"UnknownSize", Libraries::None, {"--size", "600"}, 2, "err", "600"},
        StatusCase{"UnknownGrade", Libraries::None, {"--footing-grade", "C50"}, 2, "err", "C50"},
        StatusCase{"UnknownSteel", Libraries::None, {"--column-steel", "HRB335"}, 2, "err", "HRB335"},
        StatusCase{"NoSolverJobs", Libraries::None, {"--solver-jobs", "0"}, 2, "err", "--solver-jobs 的值 “0” 不是正整数"},
        StatusCase{"SolverJobsNotWhole", Libraries::None, {"--solver-jobs=2x"}, 2, "err", "“2x” 不是正整数"},
        StatusCase{"TooManySolverJobs", Libraries::None, {"--solver-jobs", "99999999999999999999"}, 2, "err",
                   "--solver-jobs 的值 “99999999999999999999” 超过上限 1024"},
        StatusCase{"TimeoutNotWhole", Libraries::None, {"--solve-timeout", "1.5"}, 2, "err", "不是正整数秒数"},
        StatusCase{"MissingDesignBasis", Libraries::None, {"--design-basis", "/nonexistent/basis.txt"},
                   2, "err", "无法读取设计依据文件"},
        StatusCase{"UnknownCodeBasis", Libraries::None, {"--code-basis", "GB50010-2010"}, 2, "err",
                   "“GB50010-2010” 应为 GB55001-2021 或 GB50009-2012"},
        StatusCase{"LegacyCodeBasis", Libraries::None, {"--code-basis", "GB50009-2012", "--no-stages"}, 0, "out",
                   "数据文件已写入"},
        StatusCase{"UnknownTerrain", Libraries::None, {"--terrain", "D"}, 2, "err", "D"},
        StatusCase{"MissingValue", Libraries::None, {"--out"}, 2, "err", "--out"},
        StatusCase{"TimeoutAboveAWeek", Libraries::None, {"--solve-timeout", "604801"}, 2, "err",
                   "超过上限 604800 秒"},
        StatusCase{"TimeoutBeyondTheClock", Libraries::None, {"--solve-timeout", "10000000000"}, 2,
                   "err", "超过上限"},
        StatusCase{"TimeoutBeyondAnInteger", Libraries::None,
                   {"--solve-timeout", "99999999999999999999999"}, 2, "err", "超过上限"},
        StatusCase{"TimeoutOfAWeek", Libraries::None, {"--no-stages", "--solve-timeout", "604800"}, 0,
                   "out", "数据文件已写入"},
        StatusCase{"ProjectIsAFifo", Libraries::None, {"--project", "@fifo"}, 2, "err", "不是普通文件"},
        StatusCase{"DesignBasisIsAFifo", Libraries::None, {"--design-basis", "@fifo"}, 2, "err",
                   "不是普通文件"},
        StatusCase{"DesignBasisIsEndless", Libraries::None, {"--design-basis", "/dev/zero"}, 2, "err",
                   "不是普通文件"},
        StatusCase{"DesignBasisReadFails", Libraries::None, {"--design-basis", "/proc/self/mem"}, 2,
                   "err", "读取时出错"},
        StatusCase{"MissingProject", Libraries::None, {"--no-stages", "--project", "/nonexistent/p.TLV"},
                   2, "err", "/nonexistent/p.TLV"},
        StatusCase{"Refused", Libraries::Good, {"--set", "m_ColumnPairs=-3"}, 3, "err",
                   "“斜支柱对数”"},
        StatusCase{"FileError", Libraries::Good, {"--out", "@file"}, 4, "err", "Not a directory"},
        StatusCase{"StageMissing", Libraries::None, {}, 5, "err", "Geom.dll文件丢失"},
        StatusCase{"StageNotLoadable", Libraries::Unloadable, {}, 5, "err",
                   "Geom.dll文件丢失\n系统无法载入该文件："},
        // More pairs than the stages take: refused before any file, not left to the stage.
        StatusCase{"PairsBeyondTheStages", Libraries::Shipped, {"--set", "m_ColumnPairs=1001"}, 3,
                   "err", "“斜支柱对数”为 1001，超出范围：应为 3 至 1000 之间的整数。"},
        // The drawing and the project are written to a new name or over a regular file only.
        StatusCase{"DxfIsAFifo", Libraries::Good, {"--dxf", "@fifo"}, 2, "err", "不是普通文件"},
        StatusCase{"DxfIsADevice", Libraries::Good, {"--dxf", "@device"}, 2, "err", "不是普通文件"},
        StatusCase{"DxfIsAFolder", Libraries::Good, {"--dxf", "/tmp"}, 2, "err", "是文件夹"},
        StatusCase{"DxfIsEmpty", Libraries::Good, {"--dxf", ""}, 2, "err", "--dxf 的文件名为空"},
        StatusCase{"SavedProjectIsAFifo", Libraries::Good, {"--save-project", "@fifo"}, 2, "err", "不是普通文件"},
        StatusCase{"SavedProjectIsADevice", Libraries::Good, {"--save-project", "@device"}, 2, "err", "不是普通文件"},
        StatusCase{"SavedProjectIsEmpty", Libraries::Good, {"--save-project="}, 2, "err", "--save-project 的文件名为空"},
        StatusCase{"Done", Libraries::Good, {}, 0, "out", kSuccessText},
        StatusCase{"DoneWithoutStages", Libraries::None, {"--no-stages"}, 0, "out", "数据文件已写入"}));

TEST(CommandLine, WritesTheDefaultsIntoTheWorkingFolderAndRunsTheStagesThere) {
    const Tool tool(Libraries::Good);
    ASSERT_EQ(tool.Run({}).status, 0);
    EXPECT_EQ(test::ReadFile(tool.work() / "Input2.Data"), test::kDefaultColumnData);
    EXPECT_EQ(test::ReadFile(tool.work() / "Input3.Data"), test::kDefaultLoadData);
    EXPECT_EQ(test::ReadFile(tool.work() / "stage-calls.txt"), "GEOM\nFORCE\nASSESS\n");
}

// A stage that refuses the data files is named with the first error line of the log, whichever
// stage it is; the run stops there.
TEST(CommandLine, AStageThatLeftNoDeckIsNamedWithItsLogLine) {
    const struct {
        const char* entry;
        const char* says;
        const char* calls;
    } cases[] = {
        {"GEOM", "Geom.dll 运行后没有生成 Tower_Geom.inp", "GEOM\n"},
        {"ASSESS", "Assess.dll 运行后没有生成 Tower.inp", "GEOM\nFORCE\nASSESS\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const Tool tool(Libraries::Good);
        test::WriteFile(tool.work() / (std::string("refuse-") + c.entry), "");
        const Result result = tool.Run({});
        EXPECT_EQ(result.status, 6) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Stages.log 中的第一条错误："), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("错误: 测试要求拒绝数据文件"), std::string::npos) << result.err;
        EXPECT_EQ(test::ReadFile(tool.work() / "stage-calls.txt"), c.calls);
        EXPECT_EQ(result.out, "");
    }
}

// Values that used to reach the decks as "nan" or "inf", or that a stage refused only after the
// files were written: each refused by its range before any file is touched, so the files of the
// previous good run stay as they were.
TEST(CommandLine, ValuesOutsideTheirRangesLeaveThePreviousRunAsItWas) {
    const Tool tool(Libraries::Good);
    ASSERT_EQ(tool.Run({}).status, 0);
    const auto files = test::Snapshot(tool.work().path());
    test::ScratchDir bases;
    test::WriteFile(bases / "conductivity.txt", "concrete_conductivity = 1e-308\n");
    test::WriteFile(bases / "poisson.txt", "# one\nconcrete_poisson = 1\n");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--set", "m_TerrainFactor=1e308"}, 3, "“地面粗糙度类别”为 1e+308，超出范围：应在 1 至 3 之间。"},
        {{"--set", "m_SoilModulusV=1e308"}, 3, "“垂直弹性模量”为 1e+308，超出范围：应在 100000 至 1e+12 之间。"},
        {{"--set", "m_SoilModulusH=1e307"}, 3, "“水平弹性模量”为 1e+307，超出范围"},
        {{"--set", "m_SoilModulusV=0"}, 3, "“垂直弹性模量”为 0，超出范围"},
        {{"--set", "m_WallTempDiff=1e308"}, 3, "“0°处的壁面温差”为 1e+308，超出范围：应在 -100 至 100 之间。"},
        {{"--set", "m_MinTemperature=-1e308"}, 3, "“30年极低气温(C°)”为 -1e+308，超出范围"},
        {{"--design-basis", (bases / "conductivity.txt").string()}, 2,
         "第 1 行：“concrete_conductivity”（混凝土导热系数）的值 1e-308 超出范围：应在 0.1 至 10 之间"},
        {{"--design-basis", (bases / "poisson.txt").string()}, 2,
         "第 2 行：“concrete_poisson”（混凝土泊松比 ν）的值 1 超出范围：应大于 0 且不大于 0.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Result result = tool.Run(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find(kSuccessText), std::string::npos) << result.out;
        EXPECT_EQ(test::Snapshot(tool.work().path()), files);
    }
}

TEST(CommandLine, AMissingStageStillLeavesTheDataFiles) {
    const Tool tool(Libraries::None);
    test::ScratchDir out;
    ASSERT_EQ(tool.Run({"--out=" + out.path().string()}).status, 5);
    EXPECT_EQ(test::ReadFile(out / "Input3.Data"), test::kDefaultLoadData);
}

// A missing output folder is made, with its parents, but only for a design that is accepted.
TEST(CommandLine, MakesAMissingOutputFolderForAnAcceptedDesignOnly) {
    const Tool tool(Libraries::None);
    const fs::path made = tool.work() / "runs/tower";
    const Result done = tool.Run({"--out", "runs/tower", "--no-stages"});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(test::ReadFile(made / "Input3.Data"), test::kDefaultLoadData);

    const fs::path refusedDir = tool.work() / "refused";
    const Result refused = tool.Run({"--out", refusedDir.string(), "--set", "m_ColumnPairs=2"});
    EXPECT_EQ(refused.status, 3) << refused.err;
    EXPECT_FALSE(fs::exists(refusedDir));
}

// One run per folder, across processes: while another run holds the folder, the tool is refused
// at once with a file error and writes nothing there.
TEST(CommandLine, ARunIntoAFolderAnotherRunHoldsIsRefusedAndWritesNothing) {
    const Tool tool(Libraries::None);
    const test::ScratchDir elsewhere;
    Result refused;
    {
        const auto held = platform::FolderLock::Acquire(tool.work().path());
        ASSERT_TRUE(held) << held.error();
        refused = tool.Run({"--no-stages"});
        // Nor the project file or the drawing the refused run was asked for, there or elsewhere.
        for (const std::vector<std::string>& asked :
             {std::vector<std::string>{"--save-project", "p.TLV", "--dxf", "t.dxf", "--no-stages"},
              {"--save-project", (elsewhere / "p.TLV").string(), "--dxf", (elsewhere / "t.dxf").string(), "--solve"}}) {
            const Result writing = tool.Run(asked);
            EXPECT_EQ(writing.status, 4) << writing.err;
            EXPECT_NE(writing.err.find("正由另一次运行使用"), std::string::npos) << writing.err;
        }
    }
    EXPECT_EQ(refused.status, 4) << refused.err;
    EXPECT_NE(refused.err.find("正由另一次运行使用"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::is_empty(tool.work().path()));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_EQ(tool.Run({"--no-stages"}).status, 0);  // free again once the other run has ended
}

// Options act on the record in the order given; grades and terrain as the form's lists do.
TEST(CommandLine, OptionsApplyInOrder) {
    const struct {
        std::vector<std::string> args;
        const char* file;
        const char* expected;
    } cases[] = {
        {{"--set", "m_TowerHeight=45", "--size", "500"}, "Input3.Data", ",40.000"},
        {{"--size", "16000", "--set", "m_TowerHeight=191"}, "Input3.Data", ",191.000"},
        {{"--set", "m_WindPressure=0.3", "--set", "m_WindPressure= 7e-1x"}, "Input3.Data",
         ",1.900,700.000,"},
        {{"--terrain", "A"}, "Input3.Data", ",1.600,550.000,"},
        {{"--shell-grade", "C35", "--column-grade", "C50", "--footing-grade", "C40"}, "Input2.Data",
         ",31500000000.000,34500000000.000,32500000000.000,"},
    };
    for (const auto& c : cases) {
        const Tool tool(Libraries::None);
        std::vector<std::string> args = c.args;
        args.push_back("--no-stages");
        const Result result = tool.Run(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string text = test::ReadFile(tool.work() / c.file);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

// The options are read into one value before anything is written: the project first wherever it
// stands, every other option over it in its order, up to --help; a usage error is its message.
TEST(CommandLine, TheOptionsAreReadIntoOneValueFirst) {
    const test::ScratchDir dir;
    Project project;
    project.record.m_TowerHeight = 42;
    project.selections.terrain = "A";
    ASSERT_TRUE(SaveProjectFile(dir / "p.TLV", project));
    const fs::path out = dir / "out";
    const auto parsed = ParseCommandLine({"--out", out.string(), "--set", "m_TowerHeight=45", "--code-basis", "2012",
                                          "--solve", "--solver-jobs=3", "--project", (dir / "p.TLV").string()});
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->action, CommandLineAction::Run);
    EXPECT_EQ(parsed->record.m_TowerHeight, 45);       // the project's 42, then --set
    EXPECT_EQ(parsed->run.selections.terrain, "A");    // the project's
    EXPECT_EQ(parsed->run.projectName, "p");
    EXPECT_EQ(parsed->run.outputDir, out);
    EXPECT_TRUE(parsed->run.solve);
    EXPECT_EQ(parsed->run.solverJobs, 3);
    EXPECT_EQ(parsed->run.basis.Value("load_code"), 2012);
    EXPECT_EQ(parsed->run.basis.Value("gamma_G"), 1.2);  // the earlier code's factors came with it
    EXPECT_FALSE(fs::exists(out));

    const struct {
        std::vector<std::string> args;
        const char* refusal;  // empty: only the usage
    } cases[] = {
        {{"--set", "m_Nothing=1", "--help"}, "未知的设计参数成员 “m_Nothing”"},
        {{"--help", "--set", "m_Nothing=1"}, ""},
        {{"--solve", "--no-stages"}, "--solve 需要阶段库生成的命令流文件，不能与 --no-stages 同用"},
        {{"--size"}, "选项 --size 缺少取值"},
    };
    for (const auto& c : cases) {
        const auto read = ParseCommandLine(c.args);
        EXPECT_EQ(read.error(), c.refusal) << c.args[0];
        if (read) {
            EXPECT_EQ(read->action, CommandLineAction::Help);
        }
    }
}

// A design-basis file with a bad line stops the run before anything is written; a good one
// reaches the stages through Basis.Data.
TEST(CommandLine, ADesignBasisFileIsReadWholeBeforeAnythingRuns) {
    const struct {
        const char* text;
        int status;
        const char* err;
    } cases[] = {
        {"gamma_W = 1.4\n\nwind_gust = 1.1\n", 2, "第 3 行：未知的设计依据项“wind_gust”"},
        {"# site\nsun_azimuth = east\n", 2, "第 2 行：“sun_azimuth”的值“east”不是一个数"},
        {"sun_azimuth = 30\nsoil_allowable_pressure = 180\n", 0, ""},
    };
    for (const auto& c : cases) {
        const Tool tool(Libraries::Good);
        test::ScratchDir files;
        test::WriteFile(files / "basis.txt", c.text);
        const Result result = tool.Run({"--design-basis", (files / "basis.txt").string()});
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        if (c.status != 0) {
            EXPECT_TRUE(fs::is_empty(tool.work().path())) << "nothing may run";
        } else {
            const std::string basis = test::ReadFile(tool.work() / "Basis.Data");
            EXPECT_NE(basis.find("sun_azimuth = 30\n"), std::string::npos) << basis;
            EXPECT_EQ(test::ReadFile(tool.work() / "stage-calls.txt"), "GEOM\nFORCE\nASSESS\n");
        }
    }
}

// A project is read before every other option wherever it stands; --save-project keeps the
// design the options made, selections included, and reads back to the same files.
TEST(CommandLine, ProjectFilesAreReadFirstAndSavedWithTheSelections) {
    const Tool tool(Libraries::None);
    test::ScratchDir files;
    Project project;
    project.record.m_TowerHeight = 44;
    project.record.m_TopAngle = 7;
    project.selections.terrain = "C";
    ASSERT_TRUE(SaveProjectFile(files / "p.TLV", project));

    const Result result = tool.Run({"--set", "m_TopAngle=6.5", "--terrain", "A", "--no-stages",
                                    "--save-project", (files / "q.TLV").string(), "--project",
                                    (files / "p.TLV").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto saved = LoadProjectFile(files / "q.TLV");
    ASSERT_TRUE(saved) << saved.error();
    Project expected = project;
    expected.record.m_TopAngle = 6.5;
    expected.record.m_TerrainFactor = 1.6;
    expected.selections.terrain = "A";
    EXPECT_TRUE(*saved == expected);
    const std::string loadData = test::ReadFile(tool.work() / "Input3.Data");

    const Tool again(Libraries::None);
    ASSERT_EQ(again.Run({"--no-stages", "--project", (files / "q.TLV").string()}).status, 0);
    EXPECT_EQ(test::ReadFile(again.work() / "Input3.Data"), loadData);
    EXPECT_EQ(test::ReadFile(again.work() / "Input1.Data"), test::ReadFile(tool.work() / "Input1.Data"));
}

// A project's design-basis values reach the stages' basis and are kept by --save-project; a kept
// value the design basis refuses is a usage error naming the file and the key, before any file.
TEST(CommandLine, AProjectsDesignBasisValuesAreUsedAndKept) {
    test::ScratchDir files;
    Project project;
    project.basis = {{"sun_azimuth", "30"}};
    ASSERT_TRUE(SaveProjectFile(files / "p.TLV", project));
    const Tool tool(Libraries::None);
    const Result result = tool.Run({"--no-stages", "--project", (files / "p.TLV").string(), "--save-project",
                                    (files / "q.TLV").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string basis = test::ReadFile(tool.work() / "Basis.Data");
    EXPECT_NE(basis.find("sun_azimuth = 30\n"), std::string::npos) << basis;
    const auto saved = LoadProjectFile(files / "q.TLV");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->basis, project.basis);

    project.basis = {{"sun_azimuth", "30"}, {"wind_gust", "1.1"}};
    ASSERT_TRUE(SaveProjectFile(files / "bad.TLV", project));
    const Tool refused(Libraries::None);
    const Result bad = refused.Run({"--no-stages", "--project", (files / "bad.TLV").string()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("bad.TLV"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("未知的设计依据项“wind_gust”"), std::string::npos) << bad.err;
    EXPECT_TRUE(fs::is_empty(refused.work().path()));
}

// A project keeps its load code as one choice: saved under GB 50009-2012 it holds the year alone,
// and run with --code-basis GB55001-2021 it takes that code's factors (what the run keeps of its
// basis is then nothing but the built-in table), also from a file that kept a copy of the older
// code's factors; only a factor the engineer set one by one stays.
TEST(CommandLine, AProjectSavedUnderOneCodeRunsUnderAnotherWithThatCodesFactors) {
    test::ScratchDir files;
    const Tool tool(Libraries::None);
    auto keptBasis = [&](const std::vector<std::string>& args) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--no-stages", "--save-project", (files / "kept.TLV").string()});
        const Result result = tool.Run(all);
        EXPECT_EQ(result.status, 0) << result.err;
        const auto saved = LoadProjectFile(files / "kept.TLV");
        EXPECT_TRUE(saved) << saved.error();
        return saved ? saved->basis : BasisValues{{"unreadable", ""}};
    };
    EXPECT_EQ(keptBasis({"--code-basis", "GB50009-2012"}), (BasisValues{{"load_code", "2012"}}));
    fs::copy_file(files / "kept.TLV", files / "2012.TLV");
    EXPECT_EQ(keptBasis({"--project", (files / "2012.TLV").string()}), (BasisValues{{"load_code", "2012"}}));
    EXPECT_EQ(keptBasis({"--project", (files / "2012.TLV").string(), "--code-basis", "GB55001-2021"}), BasisValues{});

    Project copied;  // as an earlier version saved a project under GB 50009-2012
    copied.basis = {{"load_code", "2012"}, {"gamma_G", "1.2"}, {"gamma_G_permanent_dominated", "1.35"},
                    {"gamma_W", "1.4"},    {"gamma_T", "1.4"}, {"gamma_G_seismic", "1.2"},
                    {"gamma_Eh", "1.3"},   {"gamma_Ev", "1.3"}};
    ASSERT_TRUE(SaveProjectFile(files / "copied.TLV", copied));
    EXPECT_EQ(keptBasis({"--project", (files / "copied.TLV").string()}), (BasisValues{{"load_code", "2012"}}));
    EXPECT_EQ(keptBasis({"--project", (files / "copied.TLV").string(), "--code-basis", "2021"}), BasisValues{});

    Project own;  // γG set by the engineer under the older code
    own.basis = {{"load_code", "2012"}, {"gamma_G", "1.25"}};
    ASSERT_TRUE(SaveProjectFile(files / "own.TLV", own));
    EXPECT_EQ(keptBasis({"--project", (files / "own.TLV").string(), "--code-basis", "GB55001-2021"}),
              (BasisValues{{"gamma_G", "1.25"}}));
    // A design-basis file's load code is replaced too, its explicit factor kept.
    test::WriteFile(files / "basis.txt", "load_code = 2012\ngamma_T = 1.45\n");
    EXPECT_EQ(keptBasis({"--design-basis", (files / "basis.txt").string(), "--code-basis", "GB55001-2021"}),
              (BasisValues{{"gamma_T", "1.45"}}));
}

TEST(CommandLine, ABadProjectFileIsAUsageErrorNamingTheLine) {
    const Tool tool(Libraries::None);
    test::ScratchDir files;
    test::WriteFile(files / "p.TLV", "Corvex 工程文件 1\nm_TopAngle = 6\nm_Bogus = 1\n");
    const Result result = tool.Run({"--no-stages", "--project", (files / "p.TLV").string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("第 3 行"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("p.TLV"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::is_empty(tool.work().path()));

    // A project that cannot be saved (its place is a folder, no file to replace): a usage error
    // before anything runs, nothing generated.
    fs::create_directory(files / "dir.TLV");
    const Result failed = tool.Run({"--no-stages", "--save-project", (files / "dir.TLV").string()});
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find("dir.TLV"), std::string::npos) << failed.err;
    EXPECT_TRUE(fs::is_empty(tool.work().path()));
}

// A stand-in for the solver: a script that notes it ran (and where), then does `body`.
void PlantSolver(const fs::path& folder, const std::string& body) {
    fs::create_directories(folder);
    test::WriteFile(folder / "ccx", "#!/bin/sh\necho \"$PWD\" >> '" + (folder / "ran").string() + "'\n" + body);
    fs::permissions(folder / "ccx", fs::perms::owner_all);
}

// PATH's empty and relative entries are the current folder, the output folder of a run: a solver
// planted there (or in the folder the run started in) is never run, and a stage library beside
// the data files is never loaded, whatever LD_LIBRARY_PATH says.
TEST(CommandLine, NeverRunsASolverOrLoadsAStageFoundByAccident) {
    {
        const Tool tool(Libraries::Good);
        PlantSolver(tool.work().path(), "exit 0\n");
        PlantSolver(tool.work() / "out", "exit 0\n");
        const Result result = tool.Run({"--out", "out", "--solve"}, "PATH=.:out::/nonexistent");
        EXPECT_EQ(result.status, 7) << result.err;
        EXPECT_NE(result.err.find("找不到求解器 ccx"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(tool.work() / "ran"));
        EXPECT_FALSE(fs::exists(tool.work() / "out" / "ran"));
    }
    {
        const Tool tool(Libraries::None);
        fs::copy_file(fs::path(CORVEX_TEST_STAGES_GOOD) / "Geom.dll", tool.work() / "Geom.dll");
        const Result result = tool.Run({}, "LD_LIBRARY_PATH=:/nonexistent");
        EXPECT_EQ(result.status, 5) << result.err;
        EXPECT_NE(result.err.find("Geom.dll文件丢失"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(tool.work() / "stage-calls.txt"));
    }
}

// A design the code recommends against (columns steeper in their pair's plane than the seismic
// detailing's 11°) is told before the solve, which then runs (and here finds no solver); a run
// that does not solve says nothing of it.
TEST(CommandLine, SteepColumnsAreToldBeforeTheSolve) {
    const Tool tool(Libraries::Good);
    const Result solving = tool.Run({"--set", "m_ColumnPairs=36", "--solve"}, "PATH=/nonexistent");
    EXPECT_EQ(solving.status, 7) << solving.err;
    const std::size_t warned = solving.err.find("corvex-generate: 警告：斜支柱在支柱对平面内的倾角（自竖直线量起）为 8.775°");
    ASSERT_NE(warned, std::string::npos) << solving.err;
    EXPECT_LT(warned, solving.err.find("找不到求解器 ccx")) << solving.err;
    const Result generating = tool.Run({"--set", "m_ColumnPairs=36"});
    EXPECT_EQ(generating.status, 0) << generating.err;
    EXPECT_EQ(generating.err.find("警告"), std::string::npos) << generating.err;
}

// A time limit beyond the cap is refused while the options are read: the results of the previous
// solve are still there.
TEST(CommandLine, AnOutOfRangeTimeLimitTouchesNothing) {
    const Tool tool(Libraries::Good);
    test::WriteFile(tool.work() / "ShellForces.csv", "previous");
    const Result result = tool.Run({"--solve", "--solve-timeout", "10000000000"});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(test::ReadFile(tool.work() / "ShellForces.csv"), "previous");
    EXPECT_FALSE(fs::exists(tool.work() / "Input1.Data"));
}

// corvex-generate killed with SIGKILL while the solver runs: the solver goes with it, instead of
// writing into the output folder for as long as it takes.
TEST(CommandLine, TheSolverEndsWithAKilledRun) {
    const Tool tool(Libraries::Good);
    test::ScratchDir solver;
    PlantSolver(solver.path(), "echo $$ > '" + (solver / "pid").string() + "'\nexec sleep 60\n");
    const pid_t generator = ::fork();
    ASSERT_GE(generator, 0);
    if (generator == 0) {
        const std::string path = solver.path().string() + ":/usr/bin:/bin";
        ::setenv("PATH", path.c_str(), 1);
        if (::chdir(tool.work().path().c_str()) != 0) ::_exit(99);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string program = tool.Program().string();
        ::execl(program.c_str(), program.c_str(), "--solve", static_cast<char*>(nullptr));
        ::_exit(98);
    }
    const int solverPid = test::WaitForPidFile(solver / "pid");
    ::kill(generator, SIGKILL);
    ::waitpid(generator, nullptr, 0);
    ASSERT_GT(solverPid, 0) << "the stand-in solver never started";
    EXPECT_TRUE(test::EndsSoon(solverPid)) << "the solver " << solverPid << " outlived the killed run";
}

// Text from outside (a member's name, a value, an option) reaches the terminal with its control
// characters escaped and cut to a length one can read.
TEST(CommandLine, EchoedTextIsEscapedAndCut) {
    const Tool tool(Libraries::None);
    const struct {
        std::vector<std::string> args;
        std::string shows;
    } cases[] = {
        {{"--set", "m_\x1b[31mRed=1"}, "“m_\\x1b[31mRed”"},
        {{"--set", "m_TopAngle=\x1b]0;title\x07"}, "“\\x1b]0;title\\x07”"},
        {{"--size", "\x1b[2J"}, "“\\x1b[2J”"},
        {{"--terrain", "\r\x1b[K"}, "“\\x0d\\x1b[K”"},
        {{"--\x1b[1mbold"}, "“--\\x1b[1mbold”"},
        {{"--set", "m_" + std::string(100000, 'x') + "=1"}, "“m_" + std::string(78, 'x') + "…”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        const Result result = tool.Run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.shows), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
        EXPECT_LT(result.err.size(), 500u);
    }
}

// Every option whose value a message may quote, given a terminal's control sequences (ESC, a C1
// control as UTF-8 and as a lone byte, BEL) and a value of 100 kB: whatever the outcome, nothing
// raw reaches the terminal, and no message quotes a value whole.
TEST(CommandLine, EveryOptionsEchoIsEscapedAndCut) {
    const Tool tool(Libraries::None);
    const test::ScratchDir files;
    const std::string control = "\x1b[31m\xc2\x9b\x9b" "2J\x1b]0;t\x07";
    const std::string huge(100000, 'x');
    // How each option is given a value: the value alone, or inside what the option takes.
    const std::vector<std::function<std::vector<std::string>(const std::string&)>> options = {
        [&](const std::string& v) { return std::vector<std::string>{"--project", (files / v).string()}; },
        [&](const std::string& v) { return std::vector<std::string>{"--save-project", (files / v / "p.TLV").string()}; },
        [&](const std::string& v) { return std::vector<std::string>{"--dxf", (files / v / "t.dxf").string()}; },
        [&](const std::string& v) { return std::vector<std::string>{"--out", (files / v).string() + "/\x01/" + v}; },
        [&](const std::string& v) { return std::vector<std::string>{"--design-basis", (files / v).string()}; },
        [](const std::string& v) { return std::vector<std::string>{"--code-basis", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--size", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--set", v + "=1"}; },
        [](const std::string& v) { return std::vector<std::string>{"--set", "m_TopAngle=" + v}; },
        [](const std::string& v) { return std::vector<std::string>{"--set", "m_ShellCover=" + v}; },
        [](const std::string& v) { return std::vector<std::string>{"--shell-grade", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--column-grade", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--footing-grade=" + v}; },
        [](const std::string& v) { return std::vector<std::string>{"--terrain", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--shell-steel", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--column-steel", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--footing-steel", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--solve-timeout", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--solver-jobs", v}; },
        [](const std::string& v) { return std::vector<std::string>{"--" + v}; },
    };
    // A raw control byte (but the line end), ESC or DEL, a C1 control as UTF-8, or a byte of
    // 0x80 to 0xFF that is no part of UTF-8.
    auto raw = [](const std::string& text) -> std::string {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if ((c < 0x20 && c != '\n') || c == 0x7f) return "control byte at " + std::to_string(i);
            if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                static_cast<unsigned char>(text[i + 1]) <= 0x9f)
                return "C1 control at " + std::to_string(i);
            if (c >= 0x80 && c < 0xc0) return "stray byte at " + std::to_string(i);
            if (c >= 0xc0) i += c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;  // a whole UTF-8 character
        }
        return "";
    };
    for (std::size_t k = 0; k < options.size(); ++k) {
        for (const std::string& value : {control, huge}) {
            std::vector<std::string> args = options[k](value);
            args.push_back("--no-stages");
            SCOPED_TRACE(args.front().substr(0, 40) + (value == huge ? " (100 kB)" : " (control sequence)"));
            const Result result = tool.Run(args);
            EXPECT_NE(result.status, -1);
            EXPECT_EQ(raw(result.err), "") << result.err;
            EXPECT_EQ(raw(result.out), "") << result.out;
            // A path is shown to 1024 characters (an escaped byte four each), any other value to 80.
            EXPECT_LT(result.err.size() + result.out.size(), 6000u) << result.err.substr(0, 300);
        }
    }
}

}  // namespace
}  // namespace corvex
