// How a solve is spread over solver processes: the decks that run on their own, how many run at
// once and with how many threads each, as far as the processors and the memory allow.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvex {

enum class DeckKind { Whole, Static, Buckle, Frequency };

// One solver process's deck.
struct SolverDeck {
    std::string job;  // the deck's name without ".inp": the solver's job, and its output files' name
    DeckKind kind = DeckKind::Whole;
    long memoryKiB = 0;  // what the solver is expected to take for it at most
};

// The deck's job: its file's name without ".inp" (Tower, Tower_Static, Tower_Buckle, Tower_Freq).
std::string JobName(DeckKind kind);

// The solver's largest resident set for a deck of the tower model with `equations` equations
// (KiB), from the measured towers of the table in SolverPlan.cpp: linear between two of them,
// proportional to the equations beyond the largest and below the smallest.
long EstimatedSolverMemoryKiB(DeckKind kind, long equations);

// The equations of the expanded model in the model part (Tower_Geom.inp), estimated from its
// node count; 0 when the part cannot be read.
long EstimatedEquations(const std::filesystem::path& modelPart);

struct SolvePlan {
    std::vector<SolverDeck> decks;  // in the order they start; one: the whole deck alone
    int processes = 1;              // solver processes at once, at most
};

struct SolverMachine {
    int processors = 1;
    std::optional<long> availableKiB;  // nullopt: not known, taken as enough
};

// The plan of a solve of a tower model with `equations` equations: with `jobs` 1 (or a machine
// that can run only one process: a single processor without an explicit count, or the memory of
// one deck) the whole deck Tower.inp in one process; otherwise the split decks, the longest
// first, `jobs` at once (0: one per processor), never more than the memory holds together.
SolvePlan PlanSolve(int jobs, const SolverMachine& machine, long equations);

// Whether a deck may start beside processes that are expected to take `runningKiB`: always when
// none runs, else only when both fit into the memory that was available at the start.
bool DeckFits(const SolverMachine& machine, long runningKiB, long deckKiB);

// The threads of a process started with `threadsInUse` of the processors taken by the running
// ones, where `toShare` processes (this one included) are still to start on what is left: an
// equal share, at least one, at most `limit`.
int ThreadsFor(int processors, int threadsInUse, int toShare, int limit);

}  // namespace corvex
