// Pi as the tower's formulas write it, and the conversion of their angles from degrees.
#pragma once

namespace corvex {

// Written with eight decimals in every formula of the data files; the files depend on its bits.
inline constexpr double kPi = 3.14159265;

// Degrees to radians, multiplied first.
inline double Rad(double degrees) { return degrees * kPi / 180; }

}  // namespace corvex
