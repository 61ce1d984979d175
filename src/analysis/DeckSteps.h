// The steps of the master deck: which load case or analysis each one is.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvex {

enum class StepKind { Static, Buckle, Frequency, Other };

struct DeckStep {
    int number = 0;    // 1, 2, … in the order of the deck
    StepKind kind = StepKind::Other;
    std::string name;  // selfweight, wind, wind_mid, winter, sunshine, buckle, frequency
    int modes = 0;     // a buckling or frequency step: the number of modes it asks for
};

// The steps of Tower.inp. A step's name is that of a comment line "** CASE <name>" before its
// *STEP; without one, static steps take the load cases' keys in their fixed order (kLoadCases;
// kThreeCaseDeck for a deck of three), a buckling
// step "buckle" and a frequency step "frequency". Empty when the deck cannot be read.
std::vector<DeckStep> ReadDeckSteps(const std::filesystem::path& deck);

}  // namespace corvex
