// The design of each part of the tower from the combined forces: the shell and ring beam per
// metre, the columns, the ring foundation and its soil; and the shell's buckling.
#pragma once

#include <optional>
#include <vector>

#include "design/Combinations.h"
#include "design/DesignBasis.h"
#include "design/DesignFiles.h"
#include "design/ForceTables.h"
#include "design/Sections.h"
#include "record/DesignRecord.h"

namespace corvex::design {

// A member's materials from the basis: concrete grade and steel grade.
Materials MaterialsOf(const DesignBasis& basis, const std::string& concrete, const std::string& steel);

struct Loads {
    std::vector<Combination> ultimate, characteristic;
};

// Bars of a face per metre: the lightest of the standard diameters and spacings.
struct ShellBars {
    double diameter = 0, spacing = 0;
    double Area() const;  // mm²/m
    std::string Text() const;  // "16@150"
};
// The standard choices by area, lightest first.
const std::vector<ShellBars>& ShellBarChoices();

// Per element, direction and face, with one bar choice per ring band (row), direction and face
// that covers the required area and the minimum and keeps the crack width within its limit.
std::vector<DesignLine> DesignShell(const ForceTables& t, const DesignRecord& record, const Materials& m,
                                    const DesignBasis& basis, const Loads& loads);

struct LocalBucklingResult {
    double safety = 0;  // the least over the elements and the wind combinations
    int element = 0;
    std::string combination;
};
// The interaction 0.8 K (σφ/σcrφ + σθ/σcrθ) + 0.2 K² ((σφ/σcrφ)² + (σθ/σcrθ)²) = 1 solved
// for K, compressive membrane stresses under the characteristic combinations with wind,
// σcr = c · E / (1 − ν²)^0.75 · (t / r0)^(4/3) · k, r0 the throat radius.
// Refused, with the reason, when no element is in compression or the critical stresses are not
// finite and above zero (a Poisson's ratio of 1, a zero coefficient).
Result<LocalBucklingResult> ShellLocalBuckling(const ForceTables& t, const DesignBasis& basis, double concreteE,
                                              const Loads& loads);

std::vector<DesignLine> DesignColumns(const ForceTables& t, const DesignRecord& record, const Materials& m,
                                      const DesignBasis& basis, const Loads& loads);

std::vector<DesignLine> DesignFoundation(const ForceTables& t, const DesignRecord& record, const Materials& m,
                                         const DesignBasis& basis, const Loads& loads);

// The soil under the ring: mean and extreme pressures under the characteristic combinations.
struct SoilResult {
    double meanMax = 0;     // kPa, the largest mean over the ring
    double peakMax = 0;     // kPa, the largest node pressure in a combination without wind
    double peakWindMax = 0; // kPa, the largest node pressure in a combination with wind
    double least = 0;       // kPa, the least node pressure (negative: uplift)
    std::string meanCombination, peakCombination, peakWindCombination, leastCombination;
};
std::optional<SoilResult> SoilPressures(const ForceTables& t, const Loads& loads);

}  // namespace corvex::design
