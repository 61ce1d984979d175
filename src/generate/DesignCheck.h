// Refusing a design before any file is touched: searches that would not end, values that would
// not be finite. Each refusal is a Chinese message that names the fields by their form labels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "generate/ColumnGeometry.h"
#include "generate/DataFiles.h"
#include "generate/Meridian.h"
#include "generate/StationTable.h"
#include "record/DesignRecord.h"

namespace corvex {

// Limits of a design that the run accepts, chosen far beyond any real tower so that every search
// ends within a bounded number of steps (well below the step caps of Searches.h).
inline constexpr double kSemiAxisLimit = 1000;     // m, either real semi-axis of the meridian
inline constexpr double kChordLimit = 1000;        // m, ring-beam height and formwork height
inline constexpr double kMarchSpanLimit = 5000;    // m, from the ring beam up to the top or throat
inline constexpr double kFootRadiusReach = 500;    // m, column feet beyond the foot cone's radius
inline constexpr double kMinColumnPairs = 2;       // pairs at or below this have no foot radius

// Why the design is refused, or done when every search ends and every value written is finite.
Status CheckDesign(const DesignRecord& record);

// The checks of a generation run, in the order it makes them; each is done or fails with the
// refusal.
// Every field finite, the throat above the ring beam, the march's chords and height in bounds.
Status CheckFields(const DesignRecord& record);
// The closed forms of the two semi-axis searches and the reach of the column-foot search.
Status CheckLowerSemiAxis(const DesignRecord& record, double ringBeamRadius);
Status CheckUpperSemiAxis(const DesignRecord& record, double lowerSemiAxisA, double lowerSemiAxisB);
Status CheckColumnFeet(const DesignRecord& record, double ringBeamRadius);
// After the searches: none stopped at its cap, the columns' values are finite.
Status CheckSearchesEnded(const MeridianSearchSteps& meridian, const SearchSteps& feet);
Status CheckColumnValues(const DesignRecord& record, const ColumnGeometry& columns,
                         double ringBeamRadius);
// After the station march, and every value of the two data files.
Status CheckMarch(const MarchReport& march);
Status CheckDataFileValues(const DataFileInputs& inputs);
// What the stages would refuse in the three texts: the same reader as theirs, and the levels of
// the column nodes and the ring foundation against the ring beam.
Status CheckStageInputs(std::string_view stationTable, std::string_view columnData,
                        std::string_view loadData);
// A model the stages would build absurdly large from this station table (ModelSize.h).
Status CheckModelSize(std::string_view stationTable, const DesignRecord& r);

// A recommendation of the code that the design does not follow, told before the run without
// refusing it: the record's columns stand steeper in the plane of their pair (ColumnInclination)
// than `leastDegrees` from the vertical; `limit` names that limit as the user knows it (the
// design basis's row). The warning gives the angle and names the fields that set it; nullopt
// when the columns stand at least that far from the vertical, or their angle is not defined.
std::optional<std::string> SteepColumnsWarning(const DesignRecord& record, const ColumnGeometry& columns,
                                               double ringBeamRadius, double leastDegrees,
                                               const std::string& limit);

}  // namespace corvex
