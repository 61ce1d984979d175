// The output folder holds the files of one design: once a run has put its data files in place,
// the previous run's files move into 上次结果/, replaced whole by the next run, and nothing that
// is not Corvex's is touched. Links planted under the names of the run's files, temporaries or
// log are never written through.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "formats/StageBasis.h"
#include "generate/Generation.h"
#include "platform/FileSet.h"
#include "platform/TextFile.h"
#include "run/Run.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

RunOptions Options(const fs::path& dir, bool stages, fs::path libraries = {}) {
    RunOptions options;
    options.outputDir = dir;
    options.runStages = stages;
    options.libraryDir = std::move(libraries);
    return options;
}

// The files of a solve, as the solver, the section forces, the design and the report leave them.
const std::vector<std::string> kSolveFiles = {
    "Tower.dat",        "Tower.frd",         "Tower.sta",       "Tower.cvg",           "Tower.12d",
    "spooles.out",      "ShellElements.csv", "ShellForces.csv", "Columns.csv",         "ColumnForces.csv",
    "FoundationForces.csv", "FoundationBeamForces.csv", "RingBeamForces.csv", "Design.csv", "Checks.csv",
    "计算书.pdf"};

// The deck and log the stand-in stages write.
const std::vector<std::string> kStageFiles = {
    "Stages.log", "Tower_Geom.inp", "Tower_SelfWeight.inp", "Tower_Wind.inp", "Tower_WindMid.inp",
    "Tower_Winter.inp", "Tower_Sunshine.inp", "Tower.inp", "Tower_Static.inp", "Tower_Buckle.inp",
    "Tower_Freq.inp", "Assess.txt"};

const std::vector<std::string> kDataFiles = {"Input1.Data", "Input2.Data", "Input3.Data", "Basis.Data"};

std::map<std::string, std::string> Only(const std::map<std::string, std::string>& files,
                                        const std::vector<std::vector<std::string>>& names) {
    std::map<std::string, std::string> kept;
    for (const auto& list : names)
        for (const std::string& name : list)
            if (files.count(name)) kept[name] = files.at(name);
    return kept;
}

std::set<std::string> Names(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, text] : files) names.insert(name);
    return names;
}

// A solved run of one design, then a run of another without the solve (and without the stages),
// then a third: each run leaves beside its data files only what it wrote, the previous run's
// files whole in 上次结果/, and the user's own files where they were.
TEST(OutputFolder, ARunSetsThePreviousRunsFilesAsideWhole) {
    test::ScratchDir dir;
    DesignRecord first;
    ASSERT_EQ(RunTower(first, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD)).status, RunStatus::Done);
    test::WriteFile(dir / "Stages.log", "Geom: of the first design\n");  // the stand-ins log only errors
    for (const std::string& name : kSolveFiles) test::WriteFile(dir / name, "of the first design\n");
    test::WriteFile(dir / "notes.txt", "the engineer's own\n");
    fs::create_directory(dir / "sketches");
    test::WriteFile(dir / "sketches" / "Design.csv", "not the run's\n");
    const auto firstRun = Only(test::Snapshot(dir.path()), {kDataFiles, kStageFiles, kSolveFiles});
    ASSERT_EQ(firstRun.size(), kDataFiles.size() + kStageFiles.size() + kSolveFiles.size());

    DesignRecord second = test::StandardSize(27);
    ASSERT_EQ(RunTower(second, Options(dir.path(), false)).status, RunStatus::Done);
    const auto afterSecond = test::Snapshot(dir.path());
    EXPECT_EQ(Names(afterSecond), (std::set<std::string>{"Input1.Data", "Input2.Data", "Input3.Data", "Basis.Data",
                                                         "notes.txt", "sketches", "stage-calls.txt", kPreviousRunFolder}));
    EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), firstRun);
    EXPECT_EQ(test::ReadFile(dir / "notes.txt"), "the engineer's own\n");
    EXPECT_EQ(test::ReadFile(dir / "sketches" / "Design.csv"), "not the run's\n");

    // The third run's set-aside files are the second run's data files only: nothing of the first.
    ASSERT_EQ(RunTower(first, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD)).status, RunStatus::Done);
    EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), Only(afterSecond, {kDataFiles}));
    for (const std::string& name : kSolveFiles) EXPECT_FALSE(fs::exists(dir / name)) << name;
}

// A stage that refuses the new data files ends the run (exit 6 for the batch tool): the earlier
// run's deck and Assess.txt are not left beside the new data files.
TEST(OutputFolder, AStageFailureLeavesNoEarlierDeckBesideTheNewData) {
    test::ScratchDir dir;
    DesignRecord first;
    ASSERT_EQ(RunTower(first, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD)).status, RunStatus::Done);
    for (const std::string& name : kSolveFiles) test::WriteFile(dir / name, "of the first design\n");
    const auto firstRun = Only(test::Snapshot(dir.path()), {kDataFiles, kStageFiles, kSolveFiles});

    test::WriteFile(dir / "refuse-FORCE", "");
    DesignRecord second = test::StandardSize(27);
    const RunOutcome outcome = RunTower(second, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD));
    ASSERT_EQ(outcome.status, RunStatus::StageFailed) << outcome.message;
    for (const std::string& name : kSolveFiles) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* name : {"Tower.inp", "Assess.txt", "Tower_SelfWeight.inp"}) EXPECT_FALSE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::exists(dir / "Tower_Geom.inp"));  // Geom ran on the new data
    EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), firstRun);
}

// A set that fails at Basis.Data, its last file, leaves the whole previous set (the previous
// Basis.Data with it) and the previous run's files as they were: never new data files beside an
// old Basis.Data.
TEST(OutputFolder, ABasisDataFailureLeavesThePreviousSetWhole) {
    test::ScratchDir dir;
    DesignRecord first;
    RunOptions options = Options(dir.path(), false);
    for (design::BasisRow& row : options.basis.rows)
        if (row.key == kStageBasisKeys[0].key) row.value = 12.5;  // a Basis.Data of the first run's own
    ASSERT_EQ(RunTower(first, options).status, RunStatus::Done);
    test::WriteFile(dir / "Design.csv", "of the first design\n");
    const auto before = test::Snapshot(dir.path());
    ASSERT_NE(before.at("Basis.Data").find("12.5"), std::string::npos);

    platform::SetRenameFault([](const fs::path& target) {
        return target.filename() == "Basis.Data" ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
    });
    DesignRecord second = test::StandardSize(27);
    const RunOutcome outcome = RunTower(second, Options(dir.path(), false));
    platform::SetRenameFault(nullptr);
    EXPECT_EQ(outcome.status, RunStatus::FileError);
    EXPECT_NE(outcome.message.find("Basis.Data"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("原有的数据文件保持不变"), std::string::npos) << outcome.message;
    EXPECT_EQ(test::Snapshot(dir.path()), before);
}

// Runs `body` in a child process, as the user nobody when this process is root (so that a folder
// it may not write in is one it cannot write in), with `tree` given to it but for `rootsOwn`:
// the child's exit status, and what it wrote to `out`.
std::pair<int, std::string> InChild(const fs::path& tree, const fs::path& rootsOwn,
                                    const std::function<int(std::string& out)>& body) {
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(tree.c_str(), 65534, 65534), 0);
        for (auto entry = fs::recursive_directory_iterator(tree); entry != fs::recursive_directory_iterator(); ++entry) {
            if (entry->path() == rootsOwn) {
                entry.disable_recursion_pending();
                continue;
            }
            EXPECT_EQ(::lchown(entry->path().c_str(), 65534, 65534), 0);
        }
    }
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        std::string out;
        const int status = body(out);
        if (::write(pipe[1], out.data(), out.size()) < 0) ::_exit(101);
        ::_exit(status);
    }
    ::close(pipe[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// 上次结果/ that cannot take the previous run's files (read-only, another user's, a folder in the
// place of one of its files, a file in its place): the run stops before it touches anything,
// naming the folder, and keeps every file; asked to discard the previous files, it runs and
// removes them, leaving 上次结果/ as it was.
TEST(OutputFolder, APreviousRunFolderThatCannotTakeTheFilesStopsTheRunFirst) {
    const fs::path folder = kPreviousRunFolder;
    const struct {
        const char* name;
        std::function<void(const fs::path& dir)> spoil;
        bool needsRoot;  // the folder is another user's only when the test can give it away
    } cases[] = {
        {"read-only", [&](const fs::path& dir) { fs::permissions(dir / folder, fs::perms::owner_read | fs::perms::owner_exec); }, false},
        {"another user's", [](const fs::path&) {}, true},  // kept root's: see InChild
        {"a folder named Assess.txt in it", [&](const fs::path& dir) { fs::create_directory(dir / folder / "Assess.txt"); }, false},
        {"a file in its place",
         [&](const fs::path& dir) {
             fs::remove_all(dir / folder);
             test::WriteFile(dir / folder, "the engineer's own\n");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) continue;
        test::ScratchDir dir;
        DesignRecord first;
        ASSERT_EQ(RunTower(first, Options(dir.path(), false)).status, RunStatus::Done);
        DesignRecord second = test::StandardSize(27);
        ASSERT_EQ(RunTower(second, Options(dir.path(), false)).status, RunStatus::Done);
        for (const std::string& name : kSolveFiles) test::WriteFile(dir / name, "of the second design\n");
        test::WriteFile(dir / "Assess.txt", "of the second design\n");
        c.spoil(dir.path());
        const fs::path rootsOwn = c.needsRoot ? dir / folder : fs::path();
        const auto before = test::Snapshot(dir.path());
        const auto keptBefore = fs::is_directory(dir / folder) ? test::Snapshot(dir / folder) : decltype(before){};

        const auto [status, message] = InChild(dir.path(), rootsOwn, [&](std::string& out) {
            DesignRecord third = test::StandardSize(26);
            const RunOutcome outcome = RunTower(third, Options(dir.path(), false));
            out = outcome.message;
            return static_cast<int>(outcome.status);
        });
        EXPECT_EQ(status, static_cast<int>(RunStatus::FileError)) << message;
        EXPECT_NE(message.find(kPreviousRunFolder), std::string::npos) << message;
        EXPECT_NE(message.find("未作改动"), std::string::npos) << message;
        EXPECT_EQ(test::Snapshot(dir.path()), before);
        if (fs::is_directory(dir / folder)) {
            EXPECT_EQ(test::Snapshot(dir / folder), keptBefore);
        }

        const auto [discarded, why] = InChild(dir.path(), rootsOwn, [&](std::string& out) {
            DesignRecord third = test::StandardSize(26);
            RunOptions options = Options(dir.path(), false);
            options.discardPrevious = true;
            const RunOutcome outcome = RunTower(third, options);
            out = outcome.message;
            return static_cast<int>(outcome.status);
        });
        EXPECT_EQ(discarded, static_cast<int>(RunStatus::Done)) << why;
        for (const std::string& name : kSolveFiles) EXPECT_FALSE(fs::exists(dir / name)) << name;
        EXPECT_FALSE(fs::exists(dir / "Assess.txt"));
        if (fs::is_directory(dir / folder)) {
            EXPECT_EQ(test::Snapshot(dir / folder), keptBefore);
        } else {
            EXPECT_EQ(test::ReadFile(dir / folder), "the engineer's own\n");
        }
        DesignRecord again = test::StandardSize(26);
        const Result<GeneratedTexts> generated = GenerateTexts(again);
        ASSERT_TRUE(generated) << generated.error();
        const GeneratedTexts& expected = *generated;
        EXPECT_EQ(test::ReadFile(dir / "Input1.Data"), expected.stationTable);
        fs::permissions(dir / folder, fs::perms::owner_all, fs::perm_options::add);
    }
}

// A run killed after the first file of its new set is in place and before the others are: the
// next run knows the folder's files as unfinished and removes them (never sets them aside beside
// the files of another design), removes the killed run's temporaries, and leaves 上次结果/ with
// the last finished run's files whole.
TEST(OutputFolder, ARunKilledWhilePlacingItsFilesLeavesNothingMixedOrStale) {
    test::ScratchDir dir;
    DesignRecord first;
    ASSERT_EQ(RunTower(first, Options(dir.path(), false)).status, RunStatus::Done);
    DesignRecord second = test::StandardSize(27);
    ASSERT_EQ(RunTower(second, Options(dir.path(), false)).status, RunStatus::Done);
    test::WriteFile(dir / "Assess.txt", "of the second design\n");
    const auto lastFinished = test::Snapshot(dir / kPreviousRunFolder);
    ASSERT_EQ(Names(lastFinished), (std::set<std::string>(kDataFiles.begin(), kDataFiles.end())));

    const pid_t child = ::fork();
    if (child == 0) {
        platform::SetRenameFault([](const fs::path& target) {
            if (target.filename() == "Input2.Data") ::kill(::getpid(), SIGKILL);
            return std::error_code();
        });
        DesignRecord third = test::StandardSize(26);
        (void)RunTower(third, Options(dir.path(), false));
        ::_exit(0);
    }
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFSIGNALED(raw));
    const std::string pid = std::to_string(child);
    for (const char* stale : {"Input1.Data.old-", "Input2.Data.old-", "Input3.Data.tmp-"})
        ASSERT_TRUE(fs::exists(dir / (stale + pid))) << stale;

    DesignRecord fourth = test::StandardSize(20);
    ASSERT_EQ(RunTower(fourth, Options(dir.path(), false)).status, RunStatus::Done);
    EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), lastFinished);
    EXPECT_FALSE(fs::exists(dir / "Assess.txt"));
    for (const auto& [name, text] : test::Snapshot(dir.path())) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".old-"), std::string::npos) << name;
    }
    DesignRecord again = test::StandardSize(20);
    const Result<GeneratedTexts> generated = GenerateTexts(again);
    ASSERT_TRUE(generated) << generated.error();
    const GeneratedTexts& expected = *generated;
    EXPECT_EQ(test::ReadFile(dir / "Input1.Data"), expected.stationTable);
    EXPECT_EQ(test::ReadFile(dir / "Input2.Data"), expected.columnData);
}

// Temporaries under the run's names with the PID of a process that still runs, and files that
// only look like temporaries, are left alone.
TEST(OutputFolder, OnlyTemporariesOfEndedRunsAreRemoved) {
    test::ScratchDir dir;
    const std::string parent = std::to_string(::getppid());  // a process that runs
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string ended = std::to_string(gone);
    const std::vector<std::string> removed = {"Input1.Data.tmp-" + ended, "Design.csv.old-" + ended,
                                              std::string(kUnfinishedRunMarker) + ".tmp-" + ended};
    const std::vector<std::string> kept = {"Input1.Data.tmp-" + parent, "Design.csv.old-" + parent,
                                           "notes.txt.tmp-" + ended,  "Input1.Data.tmp-" + ended + "x",
                                           "Input1.Data.tmp-0" + ended, "Input1.Data.bak-" + ended};
    for (const auto& name : removed) test::WriteFile(dir / name, "x");
    for (const auto& name : kept) test::WriteFile(dir / name, "x");
    fs::create_directory(dir / ("Design.csv.tmp-" + ended));  // a folder is never the run's
    DesignRecord record;
    ASSERT_EQ(RunTower(record, Options(dir.path(), false)).status, RunStatus::Done);
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir / ("Design.csv.tmp-" + ended)));
}

// A run that does not finish (a stage refuses, or it is cancelled) leaves the finished run's files
// whole in 上次结果/; the next run, whether it finishes or not, removes the unfinished files rather
// than letting them replace those. Only a finished run's files go aside again.
TEST(OutputFolder, AnUnfinishedRunNeverPushesTheLastFinishedRunAside) {
    struct Case {
        const char* name;
        bool cancel;             // the unfinished run is cancelled, else a stage refuses
        bool thirdRefusedStage;  // the run after it fails too
    };
    const Case cases[] = {
        {"refused stage, then a finished run", false, false},
        {"cancelled, then a finished run", true, false},
        {"refused stage, then another", false, true},
        {"cancelled, then a refused stage", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        DesignRecord first;
        ASSERT_EQ(RunTower(first, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD)).status, RunStatus::Done);
        EXPECT_FALSE(fs::exists(dir / kUnfinishedRunMarker));
        for (const std::string& name : kSolveFiles) test::WriteFile(dir / name, "of the finished design\n");
        const auto finished = Only(test::Snapshot(dir.path()), {kDataFiles, kStageFiles, kSolveFiles});

        std::atomic<bool> cancel{c.cancel};
        RunOptions unfinished = Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD);
        unfinished.cancel = &cancel;
        if (!c.cancel) test::WriteFile(dir / "refuse-FORCE", "");
        DesignRecord second = test::StandardSize(27);
        ASSERT_NE(RunTower(second, unfinished).status, RunStatus::Done);
        EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), finished);
        EXPECT_TRUE(fs::exists(dir / kUnfinishedRunMarker));

        if (c.thirdRefusedStage) test::WriteFile(dir / "refuse-FORCE", "");
        else fs::remove(dir / "refuse-FORCE");
        DesignRecord third = test::StandardSize(26);
        const RunStatus status = RunTower(third, Options(dir.path(), true, CORVEX_TEST_STAGES_GOOD)).status;
        EXPECT_EQ(status, c.thirdRefusedStage ? RunStatus::StageFailed : RunStatus::Done);
        EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), finished);
        EXPECT_EQ(fs::exists(dir / kUnfinishedRunMarker), c.thirdRefusedStage);
        const Result<GeneratedTexts> generated = GenerateTexts(third);
        ASSERT_TRUE(generated) << generated.error();
        const GeneratedTexts& expected = *generated;
        EXPECT_EQ(test::ReadFile(dir / "Input1.Data"), expected.stationTable);

        // A finished third run's files are what the next run sets aside.
        if (!c.thirdRefusedStage) {
            const auto thirds = Only(test::Snapshot(dir.path()), {kDataFiles, kStageFiles});
            ASSERT_EQ(RunTower(first, Options(dir.path(), false)).status, RunStatus::Done);
            EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), thirds);
        }
    }
}

// Links planted under the names the stages and the run write through, each pointing at a file
// of someone else's (or at a name where none is yet): after the stages and a run, every such
// file is as it was, none is made, the run's files are files of their own, and no temporary is
// left.
TEST(OutputFolder, PlantedLinksAreNeverWrittenThrough) {
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::string> planted = {
        "Stages.log",          "Stages.log.part",    "Tower_Geom.inp.part", "Tower_Wind.inp.part",
        "Tower.inp.part",      "Assess.txt.part",    "Basis.Data.tmp",      "Basis.Data.tmp-" + pid,
        "Input1.Data.tmp-" + pid, "Input2.Data.old-" + pid, "Design.csv.tmp-" + pid, "Design.csv"};
    test::ScratchDir elsewhere;
    test::ScratchDir dir(test::ScratchDir::Use::AsWorkingFolder);
    DesignRecord record;
    ASSERT_EQ(RunTower(record, Options(dir.path(), false)).status, RunStatus::Done);
    auto plant = [&] {
        for (std::size_t i = 0; i < planted.size(); ++i) {
            const fs::path target = elsewhere / (std::to_string(i) + (i % 2 ? ".missing" : ".precious"));
            if (i % 2 == 0) test::WriteFile(target, "precious " + planted[i]);
            fs::remove(dir / planted[i]);
            fs::create_symlink(target, dir / planted[i]);
        }
    };
    auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        for (std::size_t i = 0; i < planted.size(); ++i) {
            const fs::path target = elsewhere / (std::to_string(i) + (i % 2 ? ".missing" : ".precious"));
            if (i % 2) EXPECT_FALSE(fs::exists(target)) << planted[i];
            else EXPECT_EQ(test::ReadFile(target), "precious " + planted[i]);
        }
    };

    // The stages, called as the run calls them, into a folder with the links.
    plant();
    for (const auto& [file, entry] : {std::pair{"Geom.dll", "GEOM"}, {"Force.dll", "FORCE"}, {"Assess.dll", "ASSESS"}}) {
        std::string error;
        ASSERT_TRUE(test::CallStage(file, entry, CORVEX_TEST_SHIPPED_STAGES, &error)) << error;
    }
    check("the stages");
    for (const char* name : {"Stages.log", "Tower_Geom.inp", "Tower.inp", "Assess.txt"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
    const std::string log = test::ReadFile(dir / "Stages.log");
    for (const char* stage : {"Geom: ", "Force: ", "Assess: "}) EXPECT_NE(log.find(stage), std::string::npos) << log;
    for (const char* part : {"Stages.log.part", "Tower_Geom.inp.part", "Tower.inp.part", "Assess.txt.part"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / part))) << part;

    // The run's own writes: the data files' set and a whole file.
    plant();
    ASSERT_EQ(RunTower(record, Options(dir.path(), false)).status, RunStatus::Done);
    ASSERT_TRUE(platform::WriteTextFile(dir.path(), "Design.csv", "design\n"));
    check("the run");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "Design.csv")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / ("Design.csv.tmp-" + pid))));

    // A link in the place of 上次结果/ is replaced by a folder, never followed.
    fs::create_directory(elsewhere / "folder");
    fs::remove_all(dir / kPreviousRunFolder);
    fs::create_symlink(elsewhere / "folder", dir / kPreviousRunFolder);
    ASSERT_EQ(RunTower(record, Options(dir.path(), false)).status, RunStatus::Done);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / kPreviousRunFolder)));
    EXPECT_TRUE(fs::is_empty(elsewhere / "folder"));
}

}  // namespace
}  // namespace corvex
