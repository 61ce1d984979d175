// From the solver's output to the files an engineer designs with: the section forces of the
// shell, the columns and the ring foundation, the soil's forces, and the global figures.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ResponseSpectrum.h"
#include "base/Result.h"

namespace corvex {

// Reads Tower_Geom.inp and the decks that ran with their output files in the folder (`jobs`: the
// decks' names without ".inp" as the solve gives them, {"Tower"} for the whole deck; each
// <job>.dat once, and <job>.frd once where the deck has static or buckling steps) and writes the
// six CSV files and the solver's figures into Assess.txt (each file whole or not at all). The
// reason in Chinese when something cannot be read or written. For a seismic design the force
// files gain the case `earthquake` (the horizontal action, the larger of the ground moving along x,
// through a column pair, and midway between two pairs) and, where the vertical action applies,
// `earthquake_v` (kSeismicCases): each value the CQC combination of the modes' own forces under the spectrum, a
// magnitude (≥ 0) that the design takes with either sign. Assess.txt then tells the modes, the
// share of the structure's mass they carry, the base shears and moments and each mode's period,
// effective masses and influence coefficients (`seismic_…`).
Status WriteResultFiles(const std::filesystem::path& folder, const std::vector<std::string>& jobs,
                        const std::function<void(const std::string&)>& progress,
                        const std::optional<SeismicAction>& seismic = std::nullopt);

}  // namespace corvex
