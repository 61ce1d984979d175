// Load combinations of the five cases: the ultimate basic combinations and the characteristic
// ones for crack widths and the soil.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "design/DesignBasis.h"
#include "design/ForceTables.h"

namespace corvex::design {

struct Combination {
    std::string name;                     // e.g. "1.2G+1.4W+0.84Tw"
    std::array<double, kCaseCount> factor{};  // per case, in the order of kCaseNames
    bool withWind = false;
};

// Ultimate limit state: self-weight (unfavourable γG or favourable γG,fav) with
//   wind leading:         γG G + γW W [+ ψT γT T],  W each wind direction, T winter or sunshine
//   temperature leading:  γG G + γT T [+ ψW γW W]
// and self-weight alone. Only combinations of cases the solve has (hasCase).
std::vector<Combination> UltimateCombinations(const DesignBasis& basis, const bool (&hasCase)[kCaseCount]);
// Characteristic: the same with every partial factor 1 (γG,fav never lower than 1 here).
std::vector<Combination> CharacteristicCombinations(const DesignBasis& basis,
                                                    const bool (&hasCase)[kCaseCount]);

template <typename Forces, typename Get>
double Combine(const Combination& c, const Forces& byCase, Get get) {
    double sum = 0;
    for (int i = 0; i < kCaseCount; ++i) {
        if (c.factor[i] == 0) continue;
        const auto it = byCase.find(i);
        if (it != byCase.end()) sum += c.factor[i] * get(it->second);
    }
    return sum;
}

}  // namespace corvex::design
