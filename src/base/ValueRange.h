// The range a physical value must lie in (a form field, a design-basis row, a basis-file key),
// and how a message says it. Header-only: the stages read the basis file with it too.
#pragma once

#include <cmath>
#include <limits>
#include <string>

#include "base/Text.h"

namespace corvex {

struct ValueRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool aboveLow = false;  // the value must be greater than `low`, not equal to it
    bool whole = false;     // a whole number (a count held as a double)

    // Finite, within the bounds, and whole when asked; NaN is never contained.
    constexpr bool Contains(double value) const {
        if (!(value >= low && value <= high)) return false;
        if (aboveLow && !(value > low)) return false;
        if (whole && value != static_cast<double>(static_cast<long long>(value))) return false;
        return value - value == 0;  // not infinite
    }
};

// Closed range [low, high].
constexpr ValueRange Between(double low, double high) { return {low, high, false, false}; }
// Half-open range (low, high]: above `low`, at most `high`.
constexpr ValueRange Above(double low, double high) { return {low, high, true, false}; }
// Whole numbers from `low` to `high`.
constexpr ValueRange WholeBetween(double low, double high) { return {low, high, false, true}; }

// The part of a range above zero: a value that must be positive (a strength, a limit) and at most
// the range's top.
constexpr ValueRange AboveZero(ValueRange range) {
    if (range.low < 0 || (range.low == 0 && !range.aboveLow)) {
        range.low = 0;
        range.aboveLow = true;
    }
    return range;
}

// What a message says the value must be, after “应”: "在 5 至 500 之间", "大于 0 且不大于 0.4",
// "为 3 至 1000 之间的整数"; an unbounded range says nothing ("").
inline std::string RangeText(const ValueRange& range) {
    auto num = [](double v) { return text::General(v, 6); };
    const bool bounded = std::isfinite(range.low) && std::isfinite(range.high);
    if (!bounded) return "";
    if (range.whole) return "为 " + num(range.low) + " 至 " + num(range.high) + " 之间的整数";
    if (range.aboveLow) return "大于 " + num(range.low) + " 且不大于 " + num(range.high);
    return "在 " + num(range.low) + " 至 " + num(range.high) + " 之间";
}

}  // namespace corvex
