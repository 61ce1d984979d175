// What one solve left in the folder, gathered over the decks that ran and checked against each
// other: the model, the static steps, the printed stresses and reactions, the result files'
// blocks, the modes and the unit accelerations of a seismic design.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/DeckModel.h"
#include "analysis/DeckSteps.h"
#include "analysis/SolverOutput.h"
#include "base/Result.h"

namespace corvex {

// The static step's block named `name` (STRESS, FORC, DISP) of a result file; nullptr if none.
const FrdBlock* FindBlock(const std::vector<FrdBlock>& blocks, int step, const std::string& name);
// The block holds a value for the node.
bool Has(const FrdBlock& block, int node);

// What the solver left in the folder, read and checked against each other: the model, its
// static steps, the printed stresses and reactions, and the result file's blocks.
struct SolveOutput {
    DeckModel model;
    std::vector<DeckStep> statics;
    DatResults dat;
    std::vector<FrdBlock> frd;
    std::vector<ShellElementInfo> shell;
    std::string datName, frdName;  // the files of the static steps: Tower.dat, or Tower_Static.dat …
    std::string modalDatName, modalFrdName;  // the frequency step's files
    bool modalLocalAxes = false;             // the modes' shell stresses in the shell's own axes

    // The unit accelerations of a seismic design's residual-mass correction (accel_x, accel_mid
    // in the deck's order), each with its own prints and result blocks: the deck that holds them
    // may number its steps as the static deck does.
    struct Acceleration {
        DeckStep step;
        std::string job;
        std::size_t printIndex = 0;  // among the static steps of its deck
        StaticStepPrint print;
        bool localAxes = false;
        std::vector<FrdBlock> blocks;  // its STRESS and FORC
    };
    std::vector<Acceleration> accelerations;

    // A block of a static step; every one the reducers ask for was checked on reading.
    const FrdBlock& Block(const DeckStep& step, const char* name) const { return *FindBlock(frd, step.number, name); }
};

// One case's output as the reducers take it: the shell's printed stresses, the beams' section
// forces and the reactions of the result file, and the files they came from for a message.
struct CaseSource {
    std::string name;
    const std::map<int, ShellPointStresses>* shell = nullptr;
    const FrdBlock* stress = nullptr;
    const FrdBlock* forc = nullptr;
    bool localAxes = false;
    std::string frdName;
    std::string datName;
};

// The load cases' sources, in the order of the static steps.
std::vector<CaseSource> StaticSources(const SolveOutput& out);

// The natural modes' blocks named `name`, in order.
std::vector<const FrdBlock*> ModeBlocks(const std::vector<FrdBlock>& frd, const std::string& name);

// Reads Tower_Geom.inp and each deck's (`jobs`, the decks' names without ".inp") printed output
// and result file once, and checks them against the decks: every step's output, as many modes
// as each modal step asked for, each shell element's stresses. `modeShapes`: a seismic design,
// whose modes' shapes and forces and unit accelerations are read too. The reason in Chinese
// when something is missing.
Result<SolveOutput> ReadSolveOutput(const std::filesystem::path& folder, const std::vector<std::string>& jobs,
                                    const std::function<void(const std::string&)>& report, bool modeShapes);

}  // namespace corvex
