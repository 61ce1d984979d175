// The solved 16000 m² tower the design and report benchmarks start from, and the solved run they
// compare themselves with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace corvex::bench {

// The benchmark's scratch folder for the tower, made on first use and removed when the program ends.
const std::filesystem::path& LargestTowerFolder();

// Runs `corvex-generate --solve --size 16000` into LargestTowerFolder() (the whole run: data
// files, deck, solver, design and report); true when it ended with status 0.
bool SolveLargestTower();

// LargestTowerFolder() holding the result files of a solved 16000 m² tower, for a benchmark to
// design and report from: as the last SolveLargestTower() left it, else a copy of the files the
// test fixture left in the build's solved/Area16000 (the solver's own large files left out), else
// solved now. nullopt, with the reason, when the solve failed.
std::optional<std::filesystem::path> SolvedLargestTower(std::string* error = nullptr);

}  // namespace corvex::bench
