// Where a solve stands: the steps of every deck counted together, whether the whole deck runs
// alone or the split decks side by side, each step named in Chinese from the load cases' table
// (a step of a case the table does not know keeps its key). A stand-in solver prints a step line
// for each *STEP of its deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "analysis/Solver.h"
#include "formats/DeckFiles.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

// Prints " STEP n" for each *STEP of the deck it is given (-i <job>), then leaves its result files.
constexpr const char* kStepSolver =
    "#!/bin/sh\n"
    "n=$(grep -c '^\\*STEP' \"$2.inp\")\n"
    "i=1\n"
    "while [ $i -le $n ]; do echo \" STEP $i\"; i=$((i + 1)); done\n"
    "echo done > \"$2.dat\"\n"
    "echo done > \"$2.frd\"\n";

std::string Step(const char* key, const char* keyword) {
    std::string text = "** CASE ";
    text += key;
    text += "\n*STEP\n";
    text += keyword;
    text += "\n*END STEP\n";
    return text;
}

struct Deck {
    const char* file;
    std::string text;
};

// Three static cases (one of them a case no table knows), the buckling and the frequencies: in
// the whole deck, and split over three decks.
std::vector<Deck> Decks() {
    const std::string statics =
        Step("selfweight", "*STATIC") + Step("wind_mid", "*STATIC") + Step("settlement", "*STATIC");
    const std::string buckle = Step("buckle", "*BUCKLE\n4");
    const std::string frequency = Step("frequency", "*FREQUENCY\n30");
    return {{kDeckFile, statics + buckle + frequency},
            {kStaticDeckFile, statics},
            {kBuckleDeckFile, buckle},
            {kFrequencyDeckFile, frequency}};
}

TEST(SolveSteps, CountsEveryProcesssStepsAndNamesThemInChinese) {
    for (const int jobs : {1, 3}) {
        SCOPED_TRACE(jobs == 1 ? "the whole deck" : "the split decks side by side");
        test::ScratchDir bin, folder;
        std::ofstream(bin.path() / "ccx") << kStepSolver;
        fs::permissions(bin.path() / "ccx", fs::perms::owner_all);
        for (const Deck& deck : Decks()) std::ofstream(folder.path() / deck.file) << deck.text;

        std::vector<SolveSteps> seen;
        std::vector<std::string> lines;
        SolveRequest request;
        request.folder = folder.path();
        request.program = (bin.path() / "ccx").string();
        request.jobs = jobs;
        request.progress = [&](const std::string& line) { lines.push_back(line); };
        request.steps = [&](const SolveSteps& steps) { seen.push_back(steps); };
        const Result<SolveRun> solved = RunSolver(request);
        ASSERT_TRUE(solved) << solved.error();
        EXPECT_EQ(solved->steps, 5);
        EXPECT_EQ(solved->processes, jobs);

        ASSERT_FALSE(seen.empty());
        // The count is known before the first step starts, and every report has it.
        EXPECT_EQ(seen.front().finished, 0);
        EXPECT_TRUE(seen.front().step.empty());
        for (const SolveSteps& s : seen) EXPECT_EQ(s.total, 5);
        // Each step is told as it starts and as it finishes: the count only grows, to the end.
        EXPECT_EQ(seen.size(), 1u + 2 * 5);
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].finished, seen[i - 1].finished);
        EXPECT_EQ(seen.back().finished, 5);

        std::vector<std::string> names;
        for (const SolveSteps& s : seen)
            if (!s.step.empty() && std::find(names.begin(), names.end(), s.step) == names.end())
                names.push_back(s.step);
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = {"自重", "风荷载（两支柱对之间）", "settlement", "线性屈曲分析", "自振频率分析"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);

        // The progress lines name the steps the same way: no key of a known step is left.
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        for (const char* key : {"selfweight", "wind_mid", "buckle", "frequency"})
            EXPECT_EQ(all.find(std::string("（") + key + "）"), std::string::npos) << key << "\n" << all;
        EXPECT_NE(all.find("（自重）开始"), std::string::npos) << all;
        EXPECT_NE(all.find("（自振频率分析）完成"), std::string::npos) << all;
    }
}

// A deck that cannot be read leaves the count unknown (0) rather than wrong.
TEST(SolveSteps, AnUnreadableDeckLeavesTheCountUnknown) {
    test::ScratchDir bin, folder;
    std::ofstream(bin.path() / "ccx") << kStepSolver;
    fs::permissions(bin.path() / "ccx", fs::perms::owner_all);
    std::ofstream(folder.path() / kDeckFile) << "** no steps here\n";
    std::vector<SolveSteps> seen;
    SolveRequest request;
    request.folder = folder.path();
    request.program = (bin.path() / "ccx").string();
    request.jobs = 1;
    request.steps = [&](const SolveSteps& steps) { seen.push_back(steps); };
    ASSERT_TRUE(RunSolver(request));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].total, 0);
}

}  // namespace
}  // namespace corvex
