// The grades' moduli by list index, the terrain table, and the two proportion checks.
#include "record/ChoiceTables.h"

namespace corvex {

namespace {

constexpr std::array<double, 3> kTerrainFactors = {1.6, 1.9, 2.3};

// The modulus in Pa of the grade at `index` of a list whose first entry is the table's `first`.
std::optional<double> GradeModulus(std::size_t first, std::size_t count, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) return std::nullopt;
    return kConcreteGradeTable[first + static_cast<std::size_t>(index)].ec * 1e6;
}

template <std::size_t N>
std::optional<double> Row(const std::array<double, N>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<double> ConcreteGradeModulus(int index) {
    return GradeModulus(kFirstShellGrade, kConcreteGrades.size(), index);
}
std::optional<double> FootingGradeModulus(int index) {
    return GradeModulus(kFirstFootingGrade, kFootingGrades.size(), index);
}
std::optional<double> TerrainFactorOf(int index) { return Row(kTerrainFactors, index); }

// Two comparisons that each raise the warning: a NaN makes both false and stays silent.
bool TopAngleOutOfRange(double topAngle) { return topAngle < 6 || topAngle > 8; }

bool HeightRatioOutOfRange(double towerHeight, double bottomDiameter) {
    const double ratio = towerHeight / bottomDiameter;
    return ratio < 1.2 || ratio > 1.6;
}

}  // namespace corvex
