// π and the conversion of angles between degrees and radians, for every computation of the
// program but the data files' own formulas (generate/DataFileAngles.h keeps theirs).
#pragma once

#include <numbers>

namespace corvex {

inline constexpr double kPi = std::numbers::pi;

// Degrees to radians and back: multiplied first, then divided.
constexpr double Radians(double degrees) { return degrees * kPi / 180; }
constexpr double Degrees(double radians) { return radians * 180 / kPi; }

}  // namespace corvex
