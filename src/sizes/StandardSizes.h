// The standard tower sizes by water-spray area: 28 rows that assign 24 members of the record.
#pragma once

#include <array>

#include "record/DesignRecord.h"

namespace corvex {

inline constexpr int kStandardSizeCount = 28;

// The spray-area list's entries, m², row k of the table for entry k.
inline constexpr std::array<const char*, kStandardSizeCount> kSprayAreas = {
    "500",  "750",  "1000", "1250", "1500", "2000",  "2500",  "3000",  "3500",  "4000",
    "4500", "5000", "5500", "6000", "6500", "7000",  "7500",  "8000",  "8500",  "9000",
    "9500", "10000", "11000", "12000", "13000", "14000", "15000", "16000"};

// Assigns the 24 members of row `index`. An index outside 0..27 changes nothing and gives false.
bool ApplyStandardSize(DesignRecord& record, int index);

// The spray area (m²) of the largest standard size whose bottom diameter a tower of bottom
// diameter `bottomDiameter` (m) reaches; 0 below the smallest. A tower drawn by hand is at least
// as large as this, whatever the spray-area list says.
double StandardSprayAreaReached(double bottomDiameter);

}  // namespace corvex
