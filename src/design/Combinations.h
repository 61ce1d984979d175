// Load combinations of the five cases: the ultimate basic combinations and the characteristic
// ones for crack widths and the soil.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "design/DesignBasis.h"
#include "design/ForceTables.h"
#include "formats/LoadCases.h"

namespace corvex::design {

struct Combination {
    std::string name;            // e.g. "1.3G+1.5W+0.9Tw"
    PerLoadCase<double> factor{};  // per case, in the order of kLoadCases
    bool withWind = false;
    // The structural importance factor γ0 over the whole combination (ultimate: γ0 S <= R; the
    // characteristic combinations 1). The name leaves it out: the basis prints it.
    double importance = 1;

    double Factor(LoadCase c) const { return factor[Index(c)]; }
};

// Ultimate limit state: self-weight (unfavourable γG or favourable γG,fav) with
//   wind leading:         γG G + γW W [+ ψT γT T],  W each wind direction, T winter or sunshine
//   temperature leading:  γG G + γT T [+ ψW γW W]
// and self-weight alone; where the basis has one (GB 50009-2012's 1.35), the combination led by
// the permanent load, γG,p G [+ ψW γW W] [+ ψT γT T]. Each carries γ0 (importance_factor).
// Only combinations of cases the solve has (hasCase).
std::vector<Combination> UltimateCombinations(const DesignBasis& basis, const PerLoadCase<bool>& hasCase);
// Characteristic: the same with every partial factor 1 (γG,fav never lower than 1 here).
std::vector<Combination> CharacteristicCombinations(const DesignBasis& basis,
                                                    const PerLoadCase<bool>& hasCase);

template <typename Forces, typename Get>
double Combine(const Combination& c, const Forces& byCase, Get get) {
    double sum = 0;
    for (const LoadCaseInfo& k : kLoadCases) {
        const double factor = c.Factor(k.id);
        if (factor == 0) continue;
        const auto it = byCase.find(k.id);
        if (it != byCase.end()) sum += factor * get(it->second);
    }
    return c.importance * sum;
}

}  // namespace corvex::design
