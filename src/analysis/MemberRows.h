// The rows of the members' force files, built from one solve's cases: the shell's elements and
// section forces, the columns and their end forces, the soil under the ring foundation, the ring
// foundation's and the lower ring beam's section forces.
#pragma once

#include <vector>

#include "formats/ResultFiles.h"
#include "analysis/ReadSolve.h"
#include "base/Result.h"

namespace corvex {

// A column: its nodes from the top (on the ring beam) to the foot.
struct ColumnChain {
    std::vector<int> nodes;
    std::vector<int> elements;
};
std::vector<ColumnChain> ColumnChains(const DeckModel& model);

std::vector<ShellElementRow> ShellElementRows(const SolveOutput& out);
Result<std::vector<ColumnRow>> ColumnRows(const DeckModel& model, const std::vector<ColumnChain>& chains);

// The cases' rows of the members' force files, case after case in the order of `sources`.
struct MemberRows {
    std::vector<ShellForceRow> shell;
    std::vector<ColumnForceRow> columns;
    std::vector<FoundationForceRow> soil;
    std::vector<FoundationBeamForceRow> beams;
    std::vector<RingBeamForceRow> ring;
};
Result<MemberRows> MemberRowsOf(const SolveOutput& out, const std::vector<ColumnChain>& chains,
                                const std::vector<CaseSource>& sources);

}  // namespace corvex
