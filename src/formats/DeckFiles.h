// The files the three stages write beside the data files: the deck's parts, the deck, the log.
// The stages write exactly these, and the run checks them afterwards.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <span>

namespace corvex {

// What each stage did, or why it refused the data files, in Chinese; Geom starts it afresh.
inline constexpr const char* kStageLogFile = "Stages.log";

inline constexpr const char* kGeomPart = "Tower_Geom.inp";
inline constexpr const char* kSelfWeightPart = "Tower_SelfWeight.inp";
inline constexpr const char* kWindPart = "Tower_Wind.inp";
inline constexpr const char* kWindMidPart = "Tower_WindMid.inp";
inline constexpr const char* kWinterPart = "Tower_Winter.inp";
inline constexpr const char* kSunshinePart = "Tower_Sunshine.inp";
inline constexpr const char* kDeckFile = "Tower.inp";  // the master deck that includes the parts
inline constexpr const char* kAssessFile = "Assess.txt";
// The master deck's steps again, in three decks that each run on their own (each includes the
// model part), so that solvers can work on them side by side: the five static cases, the buckling
// step, the frequency step. Tower.inp stays the whole deck, the one to run by hand.
inline constexpr const char* kStaticDeckFile = "Tower_Static.inp";
inline constexpr const char* kBuckleDeckFile = "Tower_Buckle.inp";
inline constexpr const char* kFrequencyDeckFile = "Tower_Freq.inp";
inline constexpr std::array<const char*, 3> kSplitDecks = {kStaticDeckFile, kBuckleDeckFile, kFrequencyDeckFile};

// The solver's output file of a deck ("Tower_Freq.inp", ".frd" → "Tower_Freq.frd").
inline std::string SolverFileOf(std::string_view deck, std::string_view extension) {
    std::string name(deck.substr(0, deck.rfind('.')));
    return name.append(extension);
}

// The files of each stage, in the order the stages run; a stage that refuses writes none of them.
inline constexpr std::array<const char*, 1> kGeomOutputs = {kGeomPart};
inline constexpr std::array<const char*, 5> kForceOutputs = {
    kSelfWeightPart, kWindPart, kWindMidPart, kWinterPart, kSunshinePart};
inline constexpr std::array<const char*, 5> kAssessOutputs = {kDeckFile, kAssessFile, kStaticDeckFile,
                                                             kBuckleDeckFile, kFrequencyDeckFile};

}  // namespace corvex
