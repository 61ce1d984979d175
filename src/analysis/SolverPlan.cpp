// The solve's plan from measured figures: the solver's memory per deck against the equations of
// the tower model, and the equations against the model's nodes.
#include "analysis/SolverPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>

#include "formats/DeckFiles.h"

namespace corvex {

namespace {

// The solver's largest resident set (KiB) for each split deck of a tower, measured with ccx 2.20
// (SPOOLES), one thread each (a second thread adds a few percent), on the default tower and the
// 4000 m² tower of the standard sizes, by the equations the solver reported; the ring beam at
// its own width and thirty modes in the frequency step. The memory grows
// faster than the equations (the factor's fill-in): beyond the largest tower the estimate grows
// in proportion from it, and the margin below is there for that too.
struct MeasuredTower {
    long equations;
    long staticKiB, buckleKiB, frequencyKiB;
};
constexpr std::array<MeasuredTower, 2> kMeasured = {{
    {41'496, 334'028, 248'872, 260'400},  // default
    {91'600, 731'300, 629'284, 614'248},  // 4000 m²
}};

// The equations per node of the model part, as the solver expands the shells and beams into
// bricks (three nodes through a shell's wall, more around a beam) and adds the knots' nodes:
// 9.0 on the default tower, 8.4 on the 4000 m² tower, whose shell has more nodes for each
// column; the larger figure, so that the memory is not underestimated.
constexpr double kEquationsPerNode = 9.0;

// A margin on the measured figures, for the solver's own variation from one model to the next.
constexpr double kMemoryMargin = 1.25;

// The whole deck, which only ever runs alone, as its largest part.
long MeasuredKiB(const MeasuredTower& tower, DeckKind kind) {
    switch (kind) {
        case DeckKind::Whole: return tower.staticKiB;
        case DeckKind::Static: return tower.staticKiB;
        case DeckKind::Buckle: return tower.buckleKiB;
        case DeckKind::Frequency: return tower.frequencyKiB;
    }
    return tower.staticKiB;
}

// The split decks in the order they start: the longest first (the five static cases take about
// as long as the buckling and the frequency step together), so that on two processors the two
// shorter ones follow each other beside it.
constexpr std::array<DeckKind, 3> kStartOrder = {DeckKind::Static, DeckKind::Frequency, DeckKind::Buckle};

}  // namespace

std::string JobName(DeckKind kind) {
    const char* file = kind == DeckKind::Static   ? kStaticDeckFile
                       : kind == DeckKind::Buckle ? kBuckleDeckFile
                       : kind == DeckKind::Frequency ? kFrequencyDeckFile
                                                     : kDeckFile;
    const std::string name = file;
    return name.substr(0, name.size() - 4);  // without ".inp"
}

long EstimatedSolverMemoryKiB(DeckKind kind, long equations) {
    const MeasuredTower* below = &kMeasured.front();
    const MeasuredTower* above = &kMeasured.back();
    for (std::size_t i = 0; i + 1 < kMeasured.size(); ++i)
        if (equations >= kMeasured[i].equations && equations <= kMeasured[i + 1].equations)
            below = &kMeasured[i], above = &kMeasured[i + 1];
    double kib = 0;
    if (equations < below->equations || equations > above->equations) {
        const MeasuredTower& nearest = equations < below->equations ? *below : *above;
        kib = static_cast<double>(MeasuredKiB(nearest, kind)) * static_cast<double>(equations) /
              static_cast<double>(nearest.equations);
    } else {
        const double share = static_cast<double>(equations - below->equations) /
                             static_cast<double>(above->equations - below->equations);
        kib = static_cast<double>(MeasuredKiB(*below, kind)) +
              share * static_cast<double>(MeasuredKiB(*above, kind) - MeasuredKiB(*below, kind));
    }
    return std::lround(kib * kMemoryMargin);
}

long EstimatedEquations(const std::filesystem::path& modelPart) {
    std::ifstream in(modelPart, std::ios::binary);
    std::string line;
    long nodes = 0;
    bool inNodes = false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == '*') {
            if (line.compare(0, 2, "**") == 0) continue;
            std::string keyword = line.substr(0, line.find(','));
            for (char& c : keyword) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            while (!keyword.empty() && (keyword.back() == ' ' || keyword.back() == '\r')) keyword.pop_back();
            inNodes = keyword == "*NODE";
            continue;
        }
        if (inNodes) ++nodes;
    }
    return std::lround(static_cast<double>(nodes) * kEquationsPerNode);
}

bool DeckFits(const SolverMachine& machine, long runningKiB, long deckKiB) {
    if (runningKiB == 0 || !machine.availableKiB) return true;
    return runningKiB + deckKiB <= *machine.availableKiB;
}

int ThreadsFor(int processors, int threadsInUse, int toShare, int limit) {
    const int left = processors - threadsInUse;
    return std::clamp(left / std::max(1, toShare), 1, std::max(1, limit));
}

SolvePlan PlanSolve(int jobs, const SolverMachine& machine, long equations) {
    SolvePlan plan;
    int processes = jobs > 0 ? jobs : machine.processors;
    processes = std::min<int>(processes, static_cast<int>(kStartOrder.size()));
    // As many as fit together from the start of the order.
    long together = 0;
    int fit = 0;
    for (DeckKind kind : kStartOrder) {
        const long kib = EstimatedSolverMemoryKiB(kind, equations);
        if (fit >= processes || !DeckFits(machine, together, kib)) break;
        together += kib;
        ++fit;
    }
    if (fit <= 1) {
        plan.decks.push_back({JobName(DeckKind::Whole), DeckKind::Whole, EstimatedSolverMemoryKiB(DeckKind::Whole, equations)});
        plan.processes = 1;
        return plan;
    }
    for (DeckKind kind : kStartOrder) plan.decks.push_back({JobName(kind), kind, EstimatedSolverMemoryKiB(kind, equations)});
    plan.processes = fit;
    return plan;
}

}  // namespace corvex
