// π as the data files' formulas write it, and their conversions of angles. Not the π of the
// rest of the program (base/Angles.h): the files' digits depend on these bits.
#pragma once

namespace corvex {

// Written with eight decimals in every formula of the data files.
inline constexpr double kDataFilePi = 3.14159265;

// Degrees to radians and back with the files' π, multiplied first.
inline double DataFileRadians(double degrees) { return degrees * kDataFilePi / 180; }
inline double DataFileDegrees(double radians) { return radians * 180 / kDataFilePi; }

}  // namespace corvex
