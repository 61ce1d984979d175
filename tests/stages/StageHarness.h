// Helpers for the stage tests: a scratch working folder, calling the stage libraries the way the
// runner does, running the solver and reading its printed totals.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace corvex::stagetest {

namespace fs = std::filesystem;

// The shared scratch folder, made the working folder for the object's life; removed afterwards
// unless the test failed.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string&) : dir_(test::ScratchDir::Use::AsWorkingFolder) {}
    const fs::path& path() const { return dir_.path(); }

private:
    test::ScratchDir dir_;
};

// Loads Geom.dll, Force.dll or Assess.dll from the build's bin folder and calls its entry point,
// through the shared stage loader. Returns false (with the reason) when the library or entry
// point cannot be found.
bool CallStage(const std::string& file, const std::string& entry, std::string* error = nullptr);
void CallAllStages();

std::string ReadText(const fs::path& p);
void WriteText(const fs::path& p, const std::string& text);
void CopyHandMadeData(const fs::path& to);

struct SolverRun {
    int exitCode = -1;
    std::string output;                       // what the solver printed
    std::vector<std::array<double, 3>> totals;  // reaction totals of set GROUND, one per step
};
// Runs `ccx -i Tower` in the working folder with two threads.
SolverRun RunSolver();
// A run of the solver already done in the working folder, with what it printed in `output`
// and its printed results in `dat` (exitCode stays -1: not known here).
SolverRun ReadSolverRun(const fs::path& output, const fs::path& dat = "Tower.dat");

// Node coordinates from the *NODE block of a deck part.
std::map<int, std::array<double, 3>> ReadNodes(const fs::path& part);
// Displacements printed for a node set, one map per step.
std::vector<std::map<int, std::array<double, 3>>> ReadDisplacements(const fs::path& dat, const std::string& set);

// A result block of the solver's result file ("STRESS", "DISP", …) of one step (1, 2, …): the
// values by node.
std::map<int, std::vector<double>> ReadResultBlock(const fs::path& frd, const std::string& name, int step);

// The node ids of one node set (*NSET lists of ids) of a deck part.
std::vector<int> ReadNodeSet(const fs::path& part, const std::string& set);

// The elements of one element set of a deck part, by id, with their nodes.
std::map<int, std::vector<int>> ReadElements(const fs::path& part, const std::string& set);

}  // namespace corvex::stagetest
