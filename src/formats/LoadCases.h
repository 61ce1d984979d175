// The tower's cases: the key that names a step of the deck and a case in the result files, the
// symbol a combination's name is written with, the Chinese names of the report (the full one and
// the short one of a plot's legend), and what the case loads. The deck, the solve, the result
// files, the design and the report all take the cases from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace corvex {

// Every case a run knows, as rows of one table with a kind: the static load cases the deck solves
// (in the order it solves them), the earthquake's cases that the modes give the result files,
// and the deck's steps that are no load case.
enum class CaseKind {
    Static,    // a static step of the deck and a case of the result files
    Seismic,   // a case of the result files: the modes' response to the spectrum (a magnitude)
    Analysis,  // a step of the deck that no combination takes
};

struct CaseInfo {
    CaseKind kind;
    const char* key;        // "** CASE <key>" in the deck (static and analysis steps), the case column of the result files
    const char* symbol;     // in a combination's name: 1.2G+1.4W, 1.3G±1.4Eh ("" for an analysis step)
    const char* name;       // Chinese, as the report and the progress window name the case or step
    const char* shortName;  // in a plot's legend
    // What the case loads, as the report describes it; "%1" stands for the angle of the wind
    // between two column pairs (degrees), which only the solve knows.
    const char* description;
};

// The two static steps of a seismic design's frequency deck: the whole structure under a uniform
// acceleration of 1 g along x (through a column pair) and midway between two pairs, whose
// response less the computed modes' share is the response of the modes not computed (the
// residual-mass correction of the earthquake).
inline constexpr const char* kAccelerationXKey = "accel_x";
inline constexpr const char* kAccelerationMidKey = "accel_mid";
// The buckling and the frequency step.
inline constexpr const char* kBuckleKey = "buckle";
inline constexpr const char* kFrequencyKey = "frequency";

inline constexpr std::array<CaseInfo, 11> kCases = {{
    {CaseKind::Static, "selfweight", "G", "自重", "自重", "壳体、下环梁、斜支柱与环基的自重"},
    {CaseKind::Static, "wind", "W", "风荷载（正对支柱对）", "风(对柱)", "风从 +x 方向吹来，迎风子午线正对一对斜支柱"},
    {CaseKind::Static, "wind_mid", "Wm", "风荷载（两支柱对之间）", "风(柱间)",
     "风的迎风子午线位于两对斜支柱之间（θ = %1°）"},
    {CaseKind::Static, "winter", "Tw", "冬季温度", "冬季", "冬季运行：淋水装置以上壳壁内外温差"},
    {CaseKind::Static, "sunshine", "Ts", "日照温度", "日照", "日照：向阳一侧的壳壁温差"},
    // Each value the magnitude the modes combine to (never negative), which a combination takes
    // with + and with −.
    {CaseKind::Seismic, "earthquake", "Eh", "水平地震作用", "水平地震",
     "水平地震：沿 x 向（过一对斜支柱）与两对斜支柱正中方向中的较大者，各振型按 CQC 组合"},
    {CaseKind::Seismic, "earthquake_v", "Ev", "竖向地震作用", "竖向地震", "竖向地震：各振型按 CQC 组合"},
    {CaseKind::Analysis, kBuckleKey, "", "线性屈曲分析", "屈曲", "屈曲系数与屈曲模态"},
    {CaseKind::Analysis, kFrequencyKey, "", "自振频率分析", "频率", "自振频率与振型"},
    {CaseKind::Analysis, kAccelerationXKey, "", "单位水平加速度（x 向，剩余质量修正）", "1g(x)",
     "整体结构沿 x 向 1 g 的均匀加速度"},
    {CaseKind::Analysis, kAccelerationMidKey, "", "单位水平加速度（两对斜支柱之间，剩余质量修正）", "1g(柱间)",
     "整体结构沿两对斜支柱正中方向 1 g 的均匀加速度"},
}};

// The rows of one kind, in the table's order.
constexpr std::size_t CountOf(CaseKind kind) {
    std::size_t n = 0;
    for (const CaseInfo& c : kCases) n += c.kind == kind;
    return n;
}

// The static load cases and the earthquake's cases, each with the enumerator that indexes
// per-case arrays: views of the table's rows of that kind.
enum class LoadCase { SelfWeight, Wind, WindMid, Winter, Sunshine };
enum class SeismicCase { Horizontal, Vertical };

template <class Id>
struct TypedCaseInfo {
    Id id;
    const char* key;
    const char* symbol;
    const char* name;
    const char* shortName;
    const char* description;
};
using LoadCaseInfo = TypedCaseInfo<LoadCase>;
using SeismicCaseInfo = TypedCaseInfo<SeismicCase>;

template <class Id, std::size_t N>
constexpr std::array<TypedCaseInfo<Id>, N> RowsOf(CaseKind kind) {
    std::array<TypedCaseInfo<Id>, N> rows{};
    std::size_t n = 0;
    for (const CaseInfo& c : kCases)
        if (c.kind == kind && n < N) {
            rows[n] = {static_cast<Id>(n), c.key, c.symbol, c.name, c.shortName, c.description};
            ++n;
        }
    return rows;
}

inline constexpr int kLoadCaseCount = 5;
static_assert(CountOf(CaseKind::Static) == kLoadCaseCount);
static_assert(CountOf(CaseKind::Seismic) == 2);

inline constexpr std::array<LoadCaseInfo, kLoadCaseCount> kLoadCases = RowsOf<LoadCase, kLoadCaseCount>(CaseKind::Static);
inline constexpr std::array<SeismicCaseInfo, 2> kSeismicCases = RowsOf<SeismicCase, 2>(CaseKind::Seismic);

// The case's place in kLoadCases (kSeismicCases), and in every per-case array.
constexpr std::size_t Index(LoadCase c) { return static_cast<std::size_t>(c); }
constexpr std::size_t Index(SeismicCase c) { return static_cast<std::size_t>(c); }
constexpr const LoadCaseInfo& Info(LoadCase c) { return kLoadCases[Index(c)]; }
constexpr const SeismicCaseInfo& Info(SeismicCase c) { return kSeismicCases[Index(c)]; }

// The row of a key, of any kind; nullptr for a key the table does not hold.
constexpr const CaseInfo* FindCase(std::string_view key) {
    for (const CaseInfo& c : kCases)
        if (key == c.key) return &c;
    return nullptr;
}

// The static load case of a key; nullptr for a key that is none of the tower's static cases.
constexpr const LoadCaseInfo* FindLoadCase(std::string_view key) {
    for (const LoadCaseInfo& c : kLoadCases)
        if (key == c.key) return &c;
    return nullptr;
}

// A step of the residual-mass correction's unit accelerations: no load case of the design.
constexpr bool IsAccelerationStep(std::string_view key) {
    return key == kAccelerationXKey || key == kAccelerationMidKey;
}

// The Chinese name of a deck step's or a result file's case key; nullptr for a key the table
// does not hold.
constexpr const char* StepTitle(std::string_view key) {
    const CaseInfo* c = FindCase(key);
    return c ? c->name : nullptr;
}

// The static steps of a deck of three cases (one wind direction, one temperature case).
inline constexpr std::array<LoadCase, 3> kThreeCaseDeck = {LoadCase::SelfWeight, LoadCase::Wind, LoadCase::Winter};

// Per-case values (factors, flags) in the order of kLoadCases.
template <class T>
using PerLoadCase = std::array<T, kLoadCaseCount>;

}  // namespace corvex
