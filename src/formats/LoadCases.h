// The tower's static load cases, in the order the deck solves them: the key that names a step of
// the deck and a case in the result files, the symbol a combination's name is written with, the
// Chinese names of the report (the full one and the short one of a plot's legend), and what the
// case loads. The deck, the solve, the design and the report all take the cases from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace corvex {

enum class LoadCase { SelfWeight, Wind, WindMid, Winter, Sunshine };

inline constexpr int kLoadCaseCount = 5;

struct LoadCaseInfo {
    LoadCase id;
    const char* key;        // "** CASE <key>" in the deck, the case column of the result files
    const char* symbol;     // in a combination's name: 1.2G+1.4W
    const char* name;       // Chinese, as the report names the case
    const char* shortName;  // in a plot's legend
    // What the case loads, as the report describes it; "%1" stands for the angle of the wind
    // between two column pairs (degrees), which only the solve knows.
    const char* description;
};

inline constexpr std::array<LoadCaseInfo, kLoadCaseCount> kLoadCases = {{
    {LoadCase::SelfWeight, "selfweight", "G", "自重", "自重", "壳体、下环梁、斜支柱与环基的自重"},
    {LoadCase::Wind, "wind", "W", "风荷载（正对支柱对）", "风(对柱)", "风从 +x 方向吹来，迎风子午线正对一对斜支柱"},
    {LoadCase::WindMid, "wind_mid", "Wm", "风荷载（两支柱对之间）", "风(柱间)",
     "风的迎风子午线位于两对斜支柱之间（θ = %1°）"},
    {LoadCase::Winter, "winter", "Tw", "冬季温度", "冬季", "冬季运行：淋水装置以上壳壁内外温差"},
    {LoadCase::Sunshine, "sunshine", "Ts", "日照温度", "日照", "日照：向阳一侧的壳壁温差"},
}};

// The case's place in kLoadCases, and in every per-case array.
constexpr std::size_t Index(LoadCase c) { return static_cast<std::size_t>(c); }
constexpr const LoadCaseInfo& Info(LoadCase c) { return kLoadCases[Index(c)]; }

// The case of a key; nullptr for a key that is none of the tower's cases.
constexpr const LoadCaseInfo* FindLoadCase(std::string_view key) {
    for (const LoadCaseInfo& c : kLoadCases)
        if (key == c.key) return &c;
    return nullptr;
}

// The solve's steps that are no load case: the key ReadDeckSteps gives the step and its Chinese
// name, as the progress window and the report call it. A new kind of step joins here.
struct AnalysisStepInfo {
    const char* key;
    const char* name;
};

// The two static steps of a seismic design's frequency deck: the whole structure under a uniform
// acceleration of 1 g along x (through a column pair) and midway between two pairs, whose
// response less the computed modes' share is the response of the modes not computed (the
// residual-mass correction of the earthquake).
inline constexpr const char* kAccelerationXKey = "accel_x";
inline constexpr const char* kAccelerationMidKey = "accel_mid";

inline constexpr std::array<AnalysisStepInfo, 4> kAnalysisSteps = {{
    {"buckle", "线性屈曲分析"},
    {"frequency", "自振频率分析"},
    {kAccelerationXKey, "单位水平加速度（x 向，剩余质量修正）"},
    {kAccelerationMidKey, "单位水平加速度（两对斜支柱之间，剩余质量修正）"},
}};

// A step of the residual-mass correction's unit accelerations: no load case of the design.
constexpr bool IsAccelerationStep(std::string_view key) {
    return key == kAccelerationXKey || key == kAccelerationMidKey;
}

// The Chinese name of a deck step's key: the load case's (kLoadCases) or the analysis step's
// (kAnalysisSteps); nullptr for a key that is neither.
constexpr const char* StepTitle(std::string_view key) {
    if (const LoadCaseInfo* c = FindLoadCase(key)) return c->name;
    for (const AnalysisStepInfo& s : kAnalysisSteps)
        if (key == s.key) return s.name;
    return nullptr;
}

// The static steps of a deck of three cases (one wind direction, one temperature case).
inline constexpr std::array<LoadCase, 3> kThreeCaseDeck = {LoadCase::SelfWeight, LoadCase::Wind, LoadCase::Winter};

// Per-case values (factors, flags) in the order of kLoadCases.
template <class T>
using PerLoadCase = std::array<T, kLoadCaseCount>;

}  // namespace corvex
