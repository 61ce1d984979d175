// A run without the solve into the folder of a solved tower (the default tower solved once per
// run): beside the new data files nothing of the solved design is left; its files, the design
// and the report with them, lie whole in 上次结果/.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>

#include "TestSupport.h"
#include "run/Run.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

TEST(AfterASolve, ARunWithoutTheSolveLeavesNoDerivedFileOfTheSolvedDesign) {
    const fs::path solved = fs::path(CORVEX_SOLVED_DIR) / "Default";
    test::ScratchDir dir, logs;
    fs::copy(solved, dir.path(), fs::copy_options::recursive);
    const auto before = test::Snapshot(dir.path());
    for (const char* file : {"Design.csv", "Checks.csv", "ShellForces.csv", "Tower_Static.frd", "Tower_Freq.dat", "计算书.pdf"})
        ASSERT_TRUE(before.count(file)) << file;

    const std::string command = "'" CORVEX_GENERATE_TOOL "' --out '" + dir.path().string() +
                                "' --set m_TopAngle=7 > '" + (logs / "out").string() + "' 2> '" +
                                (logs / "err").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << test::ReadFile(logs / "err");

    // Beside the new data files only what this run wrote: the data files, the deck, the log.
    std::set<std::string> names;
    for (const auto& [name, text] : test::Snapshot(dir.path())) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"Input1.Data", "Input2.Data", "Input3.Data", "Basis.Data", "Stages.log",
                                            "Tower_Geom.inp", "Tower_SelfWeight.inp", "Tower_Wind.inp",
                                            "Tower_WindMid.inp", "Tower_Winter.inp", "Tower_Sunshine.inp",
                                            "Tower.inp", "Tower_Static.inp", "Tower_Buckle.inp", "Tower_Freq.inp",
                                            "Assess.txt", kPreviousRunFolder}));
    EXPECT_NE(test::ReadFile(dir / "Input1.Data"), before.at("Input1.Data"));  // another meridian
    // The solved design's files, every one of them, byte for byte.
    EXPECT_EQ(test::Snapshot(dir / kPreviousRunFolder), before);
}

}  // namespace
}  // namespace corvex
