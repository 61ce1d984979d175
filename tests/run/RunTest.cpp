// The run: the three files as one set, file faults, the locale, the stages in order, a cancel
// between phases, the report step.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <clocale>
#include <optional>

#include "TestSupport.h"
#include "analysis/DeckModel.h"
#include "base/Text.h"
#include "generate/Generation.h"
#include "run/FiniteFiles.h"
#include "run/Run.h"
#include "formats/StageBasis.h"
#include "run/StageRunner.h"
#include "platform/FileSet.h"
#include "platform/FolderLock.h"
#include "sizes/StandardSizes.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

RunOptions Options(const fs::path& dir, bool stages = false, fs::path libraries = {}) {
    RunOptions options;
    options.outputDir = dir;
    options.runStages = stages;
    options.libraryDir = std::move(libraries);
    return options;
}

// One run per folder: while another run holds the output folder (this process or another), a run
// into it is refused at once as a file error and writes nothing; once it is free, the run goes on.
TEST(Run, ARunIntoAFolderInUseIsRefusedAndWritesNothing) {
    test::ScratchDir dir;
    DesignRecord record;
    {
        Result<platform::FolderLock> held = platform::FolderLock::Acquire(dir.path());
        ASSERT_TRUE(held) << held.error();
        ASSERT_TRUE(held->Held());
        const RunOutcome refused = RunTower(record, Options(dir.path()));
        EXPECT_EQ(refused.status, RunStatus::FileError);
        EXPECT_NE(refused.message.find("正由另一次运行使用"), std::string::npos) << refused.message;
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
    EXPECT_EQ(RunTower(record, Options(dir.path())).status, RunStatus::Done);
    EXPECT_TRUE(fs::exists(dir / "Input1.Data"));
}

TEST(Run, WritesTheDefaultSet) {
    test::ScratchDir dir;
    DesignRecord record;
    record.m_StationCount = 77;  // whatever a previous run left
    const RunOutcome outcome = RunTower(record, Options(dir.path()));
    ASSERT_EQ(outcome.status, RunStatus::Done) << outcome.message;
    EXPECT_EQ(record.m_StationCount, 31);
    const auto files = test::Snapshot(dir.path());
    ASSERT_EQ(files.size(), 4u);  // the set and Basis.Data; no temporary file is left behind
    StageBasis stageBasis;
    stageBasis.ringBeamWidth = 0.5;  // the form's ring beam width, for the model
    // The basis's default intensity 7 on site II: a 500 m² tower goes without the seismic check,
    // so the stages are told of no earthquake (ten modes). On site III it is checked.
    EXPECT_EQ(files.at(kStageBasisFile), StageBasisText(stageBasis));
    {
        test::ScratchDir checked;
        RunOptions options = Options(checked.path());
        for (design::BasisRow& row : options.basis.rows)
            if (row.key == "site_class") row.value = 3;
        DesignRecord again;
        ASSERT_EQ(RunTower(again, options).status, RunStatus::Done);
        StageBasis seismic = stageBasis;
        seismic.seismicAcceleration = 0.1;
        EXPECT_EQ(test::ReadFile(checked / kStageBasisFile), StageBasisText(seismic));
    }
    EXPECT_EQ(files.at("Input2.Data"), test::kDefaultColumnData);
    EXPECT_EQ(files.at("Input3.Data"), test::kDefaultLoadData);
    const std::string& stations = files.at("Input1.Data");
    EXPECT_EQ(stations.substr(0, 30), "1   3.000   0.300   13.390\r\n2 ");
    EXPECT_EQ(stations.substr(stations.size() - 31), "\r\n30   39.118   0.206   8.019\r\n");
}

TEST(Run, ASecondRunReplacesTheWholeSet) {
    test::ScratchDir dir;
    DesignRecord first;
    ASSERT_EQ(RunTower(first, Options(dir.path())).status, RunStatus::Done);
    const auto firstFiles = test::Snapshot(dir.path());

    DesignRecord second = test::StandardSize(27);
    ASSERT_EQ(RunTower(second, Options(dir.path())).status, RunStatus::Done);
    DesignRecord again = test::StandardSize(27);
    const Result<GeneratedTexts> generated = GenerateTexts(again);
    ASSERT_TRUE(generated) << generated.error();
    const GeneratedTexts& expected = *generated;
    const auto files = test::Snapshot(dir.path());
    EXPECT_EQ(files.at("Input1.Data"), expected.stationTable);
    EXPECT_EQ(files.at("Input2.Data"), expected.columnData);
    EXPECT_EQ(files.at("Input3.Data"), expected.loadData);
    EXPECT_NE(files, firstFiles);

    // The same record again numbers its stations from 3 again and gives the same bytes.
    ASSERT_EQ(RunTower(second, Options(dir.path())).status, RunStatus::Done);
    EXPECT_EQ(test::Snapshot(dir.path()), files);
}

// The bytes of the files do not depend on the process locale.
TEST(Run, CommaDecimalLocaleChangesNoByte) {
    DesignRecord a = test::StandardSize(13), b = test::StandardSize(13);
    const Result<GeneratedTexts> generated = GenerateTexts(a);
    ASSERT_TRUE(generated) << generated.error();
    const GeneratedTexts& plain = *generated;
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) CORVEX_CANNOT_RUN_HERE("de_DE.UTF-8 missing");
    const Result<GeneratedTexts> inGerman = GenerateTexts(b);
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(inGerman) << inGerman.error();
    const GeneratedTexts& german = *inGerman;
    EXPECT_EQ(german.stationTable, plain.stationTable);
    EXPECT_EQ(german.columnData, plain.columnData);
    EXPECT_EQ(german.loadData, plain.loadData);
}

// A folder in place of a data file, a folder that does not exist, a path through a regular file:
// a file error that names the file and the reason, and the previous set untouched.
TEST(Run, FileFaultsLeaveThePreviousSet) {
    const struct {
        const char* name;
        const char* blocked;   // a folder made under this data file's name
        const char* subpath;   // the output folder below the scratch folder
        const char* file;      // the file the message names
        const char* reason;
    } cases[] = {
        {"folder in place of Input2.Data", "Input2.Data", "", "Input2.Data", "Is a directory"},
        {"folder in place of Input1.Data", "Input1.Data", "", "Input1.Data", "Is a directory"},
        {"output under a regular file", nullptr, "Input3.Data/out", "Input1.Data", "Not a directory"},
        {"output folder missing", nullptr, "missing", "Input1.Data", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        test::WriteFile(dir / "Input1.Data", "previous 1");
        test::WriteFile(dir / "Input3.Data", "previous 3");
        if (c.blocked) {
            fs::remove(dir / c.blocked);
            fs::create_directory(dir / c.blocked);
        }
        const auto before = test::Snapshot(dir.path());
        DesignRecord record;
        const RunOutcome outcome = RunTower(record, Options(dir / c.subpath));
        EXPECT_EQ(outcome.status, RunStatus::FileError);
        EXPECT_NE(outcome.message.find(c.file), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
        EXPECT_EQ(test::Snapshot(dir.path()), before);
    }
}

// A rename that fails part-way through the set (after the first file, or at the last) leaves the
// previous three files byte for byte and no temporary or set-aside file; so does a first run.
TEST(Run, ARenameThatFailsPartWayLeavesThePreviousSet) {
    for (const bool previous : {true, false}) {
        for (const char* failing : {"Input2.Data", "Input3.Data"}) {
            SCOPED_TRACE(std::string(failing) + (previous ? " over a previous set" : " in an empty folder"));
            test::ScratchDir dir;
            if (previous) {
                DesignRecord first;
                ASSERT_EQ(RunTower(first, Options(dir.path())).status, RunStatus::Done);
            }
            const auto before = test::Snapshot(dir.path());
            std::vector<std::string> renamed;
            platform::SetRenameFault([&](const fs::path& target) {
                renamed.push_back(target.filename().string());
                return target.filename() == failing ? std::make_error_code(std::errc::io_error)
                                                    : std::error_code();
            });
            DesignRecord second = test::StandardSize(27);
            const RunOutcome outcome = RunTower(second, Options(dir.path()));
            platform::SetRenameFault(nullptr);
            EXPECT_EQ(outcome.status, RunStatus::FileError);
            EXPECT_NE(outcome.message.find(std::string("无法替换数据文件“") + failing + "”"),
                      std::string::npos)
                << outcome.message;
            EXPECT_GE(renamed.size(), 2u);  // at least one file was in place before the failure
            EXPECT_EQ(test::Snapshot(dir.path()), before);
        }
    }
}

// A stage that runs but leaves no part of the deck stops the run: the stage and the first error
// line of the log are named, later stages do not run, the data files stay.
TEST(Run, AStageThatLeavesNoDeckIsAFailure) {
    const struct {
        const char* refusing;
        const char* says;
        const char* calls;
    } cases[] = {
        {"GEOM", "Geom.dll 运行后没有生成 Tower_Geom.inp", "GEOM\n"},
        {"FORCE", "Force.dll 运行后没有生成 Tower_SelfWeight.inp", "GEOM\nFORCE\n"},
        {"ASSESS", "Assess.dll 运行后没有生成 Tower.inp", "GEOM\nFORCE\nASSESS\n"},
    };
    const fs::path before = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusing);
        test::ScratchDir dir;
        test::WriteFile(dir / (std::string("refuse-") + c.refusing), "");
        DesignRecord record;
        const RunOutcome outcome =
            RunTower(record, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD));
        EXPECT_EQ(outcome.status, RunStatus::StageFailed);
        EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("错误: 测试要求拒绝数据文件"), std::string::npos)
            << outcome.message;
        EXPECT_EQ(test::ReadFile(dir / "stage-calls.txt"), c.calls);
        EXPECT_EQ(test::ReadFile(dir / "Input3.Data"), test::kDefaultLoadData);
        EXPECT_EQ(fs::current_path(), before);
    }
}

// A stage whose file holds a number that is not finite has not made a deck the run can vouch
// for: the run fails there, naming the stage, the file and the line, and no later stage runs.
TEST(Run, AStageFileWithANonFiniteNumberIsAFailure) {
    test::ScratchDir dir;
    test::WriteFile(dir / "nan-FORCE", "");
    DesignRecord record;
    const RunOutcome outcome = RunTower(record, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD));
    EXPECT_EQ(outcome.status, RunStatus::StageFailed);
    EXPECT_NE(outcome.message.find("Force.dll 写出的文件“Tower_SelfWeight.inp”第 2 行含有非有限数“-nan”"),
              std::string::npos)
        << outcome.message;
    EXPECT_EQ(test::ReadFile(dir / "stage-calls.txt"), "GEOM\nFORCE\n");
}

// The words of a text that spell a number which is not finite, as printf, streams and other
// runtimes write one, and the words that only look like one.
TEST(FiniteFiles, FindsTheFirstNonFiniteNumberAndItsLine) {
    const struct {
        const char* text;
        const char* token;  // nullptr: none
        int line;
    } cases[] = {
        {"1, 2.500, 3\r\n4, 5, 6\r\n", nullptr, 0},
        {"*INCLUDE, INPUT=Tower_Geom.inp\n*INITIAL CONDITIONS\nNALL, 20\nINFO inf_limit nanometre\n", nullptr, 0},
        {"case,element,n_phi\nG,1,-12.5\nW,1,nan\n", "nan", 3},
        {"1, 2, -nan\n", "-nan", 1},
        {"x = inf", "inf", 1},
        {"x = -Infinity\n", "-Infinity", 1},
        {"1,NaN,2", "NaN", 1},
        {"\n\n1 -1.#IND 2", "-1.#IND", 3},
        {"1.#INF", "1.#INF", 1},
        {"v = nan(0x8)", "nan", 1},
        {"壳体inf值", "inf", 1},  // Chinese text around it is no part of the word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = FindNonFiniteNumber(c.text);
        if (!c.token) {
            EXPECT_FALSE(found) << found->token;
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->token, c.token);
        EXPECT_EQ(found->line, c.line);
    }
}

TEST(FiniteFiles, NamesTheFileAndSkipsThoseNotThere) {
    test::ScratchDir dir;
    test::WriteFile(dir / "Design.csv", "member,utilisation\nshell,0.5\n");
    test::WriteFile(dir / "Checks.csv", "check,value\na,1\nb,inf\n");
    const std::array<const char*, 3> files = {"Absent.csv", "Design.csv", "Checks.csv"};
    EXPECT_EQ(CheckFilesFinite(dir.path(), files).error(), "文件“Checks.csv”第 3 行含有非有限数“inf”，该文件不可用");
    EXPECT_TRUE(CheckFilesFinite(dir.path(), std::span(files).first(2)));
}

// The stages run in order, in the output folder, and the working folder is restored. An
// application folder named relative to the working folder still means that folder.
TEST(Run, RunsTheStagesInOrderInTheOutputFolder) {
    const fs::path good = CORVEX_TEST_STAGES_GOOD;
    const fs::path before = fs::current_path();
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative application folder" : "absolute application folder");
        test::ScratchDir dir;
        if (relative) fs::current_path(good.parent_path());
        const fs::path start = fs::current_path();
        DesignRecord record;
        const RunOutcome outcome =
            RunTower(record, Options(dir.path(), true, relative ? good.filename() : good));
        EXPECT_EQ(outcome.status, RunStatus::Done) << outcome.message;
        EXPECT_EQ(test::ReadFile(dir / "stage-calls.txt"), "GEOM\nFORCE\nASSESS\n");
        EXPECT_TRUE(fs::exists(dir / "Tower.inp"));
        EXPECT_EQ(fs::current_path(), start);
        fs::current_path(before);
    }
}

// The ring beam in the deck is the form's: its row of shell is as thick as the beam is wide and
// as long along the meridian as the beam is high, so its stiffness about both axes is the
// beam's (E·h·b³/12 radially, E·b·h³/12 vertically); the shell above keeps its own thickness. The
// default tower and a large standard size, whose beam is wider than the shell's thickest wall.
TEST(Run, TheDeckHoldsTheRingBeamAtTheFormsWidthAndHeight) {
    struct Case {
        const char* name;
        int size;  // standard size row, or -1 for the defaults
        double width, height, shellThickest;  // m, as the form has them
    };
    const Case cases[] = {
        {"default", -1, 0.5, 0.5, 0.3},
        {"4000 m2", 9, 0.7, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignRecord record;
        if (c.size >= 0) {
            ASSERT_TRUE(ApplyStandardSize(record, c.size));
        }
        const double width = record.m_RingBeamWidth, height = record.m_RingBeamHeight;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(record.m_MaxThickness, c.shellThickest);
        ASSERT_NE(width, record.m_MaxThickness);  // else the test could not tell the two apart
        test::ScratchDir dir;
        const RunOutcome outcome = RunTower(record, Options(dir.path(), true, CORVEX_TEST_SHIPPED_STAGES));
        ASSERT_EQ(outcome.status, RunStatus::Done) << outcome.message;
        Result<DeckModel> deck = ReadDeckModel(dir / "Tower_Geom.inp");
        ASSERT_TRUE(deck) << deck.error();
        const std::vector<ShellElementInfo> table = ShellElementTable(*deck);
        int ring = 0, above = 0;
        for (const ShellElementInfo& e : table) {
            if (e.ringBeam) {
                ++ring;
                EXPECT_EQ(e.thickness, width) << "element " << e.element;
                // The station table's heights and radii have three decimals.
                EXPECT_NEAR(e.lengthPhi, height, 2e-3) << "element " << e.element;
            } else if (e.row == 2) {
                ++above;
                EXPECT_LE(e.thickness, record.m_MaxThickness + 1e-9) << "element " << e.element;
            }
        }
        EXPECT_GT(ring, 0);
        EXPECT_EQ(above, ring);
        // The solver reads the ring beam's own section, not the nodes' thicknesses.
        const std::string geom = test::ReadFile(dir / "Tower_Geom.inp");
        EXPECT_NE(geom.find("*SHELL SECTION, ELSET=RINGBEAM, MATERIAL=SHELLCONCRETE\n" + *text::ShortestFixed(width) + "\n"),
                  std::string::npos);
    }
}

TEST(Run, StopsAtAMissingStageAndKeepsTheFiles) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> libraries;  // folder, file
        const char* message;
        const char* calls;
    } cases[] = {
        {"Force missing",
         {{CORVEX_TEST_STAGES_GOOD, "Geom.dll"}, {CORVEX_TEST_STAGES_GOOD, "Assess.dll"}},
         "Force.dll文件丢失",
         "GEOM\n"},
        {"Geom without its entry point",
         {{CORVEX_TEST_STAGES_NO_ENTRY, "Geom.dll"}, {CORVEX_TEST_STAGES_GOOD, "Force.dll"}},
         "获取Geom.dll地址失败",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir, application;
        for (const auto& [folder, file] : c.libraries)
            fs::copy_file(fs::path(folder) / file, application / file);
        const fs::path before = fs::current_path();
        DesignRecord record;
        const RunOutcome outcome = RunTower(record, Options(dir.path(), true, application.path()));
        EXPECT_EQ(outcome.status, RunStatus::StageMissing);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(fs::exists(dir / "stage-calls.txt") ? test::ReadFile(dir / "stage-calls.txt") : "",
                  c.calls);
        EXPECT_EQ(test::ReadFile(dir / "Input3.Data"), test::kDefaultLoadData);
        EXPECT_EQ(fs::current_path(), before);
    }
}

// A cancel is looked at between the phases: set before the run, the data files are written and
// nothing after them runs (no stage, no solve, no report); the run ends as cancelled.
TEST(Run, ACancelStopsTheRunAfterTheDataFiles) {
    test::ScratchDir dir;
    std::atomic<bool> cancel{true};
    bool reported = false;
    RunOptions options = Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD);
    options.solve = true;
    options.cancel = &cancel;
    options.report = [&](const ReportRequest&) -> Result<fs::path> {
        reported = true;
        return dir / "report.pdf";
    };
    DesignRecord record;
    const RunOutcome outcome = RunTower(record, options);
    EXPECT_EQ(outcome.status, RunStatus::SolverFailed);
    EXPECT_EQ(outcome.message, "运行已取消");
    EXPECT_EQ(test::ReadFile(dir / "Input3.Data"), test::kDefaultLoadData);
    EXPECT_FALSE(fs::exists(dir / "stage-calls.txt"));
    EXPECT_FALSE(reported);
}

// The report step gets the run's folder and the design it ran with; its failure is the run's
// ReportFailed, unless the run was cancelled meanwhile (a step that stopped waiting).
TEST(Run, TheReportStepEndsTheRun) {
    const struct {
        const char* name;
        bool hasStep;
        bool writes;
        bool cancelled;
        RunStatus status;
        const char* message;
    } cases[] = {
        {"written", true, true, false, RunStatus::Done, ""},
        {"no report step", false, false, false, RunStatus::Done, ""},
        {"not written", true, false, false, RunStatus::ReportFailed, "无法写入计算书"},
        {"cancelled while waiting", true, false, true, RunStatus::SolverFailed, "运行已取消"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = "some/folder";
        std::atomic<bool> cancel{c.cancelled};
        RunOptions options = Options(dir);
        options.cancel = &cancel;
        options.selections.sprayArea = "3000";
        options.basis = design::DefaultDesignBasis();
        options.basis.rows.front().value = 0.125;  // the basis the design ran with, not the default
        std::optional<ReportRequest> seen;
        if (c.hasStep)
            options.report = [&](const ReportRequest& request) -> Result<fs::path> {
                seen = request;
                if (!c.writes) return Fail("无法写入计算书");
                return request.outputDir / "计算书.pdf";
            };
        DesignRecord record;
        record.m_TowerHeight = 123.5;
        const RunOutcome outcome = RunReportStep(record, options);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.reportFile, c.writes ? dir / "计算书.pdf" : fs::path());
        ASSERT_EQ(seen.has_value(), c.hasStep);
        if (!seen) continue;
        EXPECT_EQ(seen->outputDir, dir);
        EXPECT_EQ(seen->record.m_TowerHeight, 123.5);
        EXPECT_EQ(seen->selections.sprayArea, "3000");
        ASSERT_EQ(seen->basis.rows.size(), options.basis.rows.size());
        EXPECT_EQ(seen->basis.rows.front().value, 0.125);
    }
}

}  // namespace
}  // namespace corvex
