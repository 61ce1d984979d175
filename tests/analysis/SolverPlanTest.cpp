// The plan of a solve: the whole deck alone or the split decks side by side, as many at once as
// the processors and the memory allow, each with its share of the processors; and the estimates
// it rests on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "analysis/SolverPlan.h"

namespace corvex {
namespace {

namespace fs = std::filesystem;

constexpr long kDefaultTowerEquations = 41'496;
constexpr long kGiB = 1024L * 1024;

std::vector<DeckKind> Kinds(const SolvePlan& plan) {
    std::vector<DeckKind> kinds;
    for (const SolverDeck& deck : plan.decks) kinds.push_back(deck.kind);
    return kinds;
}

TEST(SolverPlan, SplitsTheDecksAsFarAsProcessorsAndMemoryAllow) {
    const std::vector<DeckKind> split = {DeckKind::Static, DeckKind::Frequency, DeckKind::Buckle};
    const std::vector<DeckKind> whole = {DeckKind::Whole};
    const long staticKiB = EstimatedSolverMemoryKiB(DeckKind::Static, kDefaultTowerEquations);
    const long frequencyKiB = EstimatedSolverMemoryKiB(DeckKind::Frequency, kDefaultTowerEquations);
    const struct {
        const char* name;
        int jobs;
        SolverMachine machine;
        std::vector<DeckKind> decks;
        int processes;
    } cases[] = {
        {"two processors", 0, {2, 16 * kGiB}, split, 2},
        {"memory not known", 0, {2, std::nullopt}, split, 2},
        {"more processors than decks", 0, {8, 16 * kGiB}, split, 3},
        {"one processor", 0, {1, 16 * kGiB}, whole, 1},
        {"one job asked for", 1, {8, 16 * kGiB}, whole, 1},
        {"two jobs asked for on one processor", 2, {1, 16 * kGiB}, split, 2},
        {"memory for the two largest decks only", 0, {4, staticKiB + frequencyKiB}, split, 2},
        {"memory for one deck only", 0, {4, staticKiB + frequencyKiB - 1}, whole, 1},
        {"no memory to speak of", 0, {4, 1}, whole, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SolvePlan plan = PlanSolve(c.jobs, c.machine, kDefaultTowerEquations);
        EXPECT_EQ(Kinds(plan), c.decks);
        EXPECT_EQ(plan.processes, c.processes);
        for (const SolverDeck& deck : plan.decks) {
            EXPECT_EQ(deck.job, JobName(deck.kind));
            EXPECT_GT(deck.memoryKiB, 0);
        }
    }
    EXPECT_EQ(JobName(DeckKind::Whole), "Tower");
    EXPECT_EQ(JobName(DeckKind::Frequency), "Tower_Freq");
}

// A deck starts beside others only when all fit into the memory; alone it always starts.
TEST(SolverPlan, StartsADeckBesideOthersOnlyWhenItFits) {
    const SolverMachine machine{2, 1000};
    EXPECT_TRUE(DeckFits(machine, 0, 5000));
    EXPECT_TRUE(DeckFits(machine, 400, 600));
    EXPECT_FALSE(DeckFits(machine, 400, 601));
    EXPECT_TRUE(DeckFits(SolverMachine{2, std::nullopt}, 400, 5000));
}

TEST(SolverPlan, SharesTheProcessorsOut) {
    const struct {
        int processors, inUse, toShare, threads;
    } cases[] = {
        {2, 0, 2, 1}, {2, 1, 1, 1}, {2, 2, 1, 1},  // two processors: one each, the third after one ends
        {4, 0, 3, 1}, {4, 1, 2, 1}, {4, 2, 1, 2},  // the last one started takes what is left
        {8, 0, 2, 4}, {16, 0, 2, 4},               // never more than the limit
        {1, 0, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThreadsFor(c.processors, c.inUse, c.toShare, 4), c.threads)
            << c.processors << " processors, " << c.inUse << " in use, " << c.toShare << " to share";
}

// The memory grows with the model: between the measured towers and beyond them, and the
// static deck (five factorisations kept apart by nothing but the step) takes the most.
TEST(SolverPlan, MemoryGrowsWithTheEquations) {
    long previous = 0;
    for (long equations : {10'000L, 41'496L, 60'000L, 91'600L, 200'000L}) {
        const long kib = EstimatedSolverMemoryKiB(DeckKind::Static, equations);
        EXPECT_GT(kib, previous) << equations;
        EXPECT_GE(kib, EstimatedSolverMemoryKiB(DeckKind::Buckle, equations));
        EXPECT_GE(kib, EstimatedSolverMemoryKiB(DeckKind::Frequency, equations));
        previous = kib;
    }
}

TEST(SolverPlan, CountsTheModelsNodes) {
    const fs::path file = fs::temp_directory_path() / ("corvex-plan-" + std::to_string(::getpid()) + ".inp");
    std::ofstream(file) << "** model\n*NODE, NSET=NALL\n1, 0., 0., 0.\n2, 1., 0., 0.\n** a comment\n3, 2., 0., 0.\n"
                           "*ELEMENT, TYPE=B32R, ELSET=E\n1, 1, 2, 3\n*node\n4, 3., 0., 0.\n*NSET, NSET=N\n1, 2\n";
    EXPECT_EQ(EstimatedEquations(file), 4 * 9);
    fs::remove(file);
    EXPECT_EQ(EstimatedEquations(file), 0);
}

}  // namespace
}  // namespace corvex
