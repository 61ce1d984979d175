// The number text of the data files: printf "%.3lf" and "%d", independent of the process locale.
#pragma once

#include <string>

namespace corvex {

// Fixed point, exactly three decimals, correctly rounded, '.' as the point, '-' when negative
// (also for a negative value that rounds to zero), no grouping and no exponent.
void AppendFixed3(std::string& out, double value);
std::string FormatFixed3(double value);
// The value that text reads back to: what a reader of the data files gets for `value`.
double WrittenFixed3(double value);

// A decimal integer with a '-' when negative.
void AppendInteger(std::string& out, int value);

}  // namespace corvex
