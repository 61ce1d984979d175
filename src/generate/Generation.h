// The three data-file texts of a design, computed after the design has been checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "generate/ColumnGeometry.h"
#include "generate/Meridian.h"
#include "generate/StationTable.h"
#include "record/DesignRecord.h"

namespace corvex {

struct GeneratedTexts {
    ShellMeridian meridian;
    ColumnGeometry columns;
    std::string stationTable;  // Input1.Data
    std::vector<StationRow> stations;  // its rows, ring beam first, as the file holds them
    std::string columnData;    // Input2.Data
    std::string loadData;      // Input3.Data
};

// Checks the design, computes the meridian and the columns, sets m_StationCount to 3, marches
// the stations and builds the three texts: the texts, with m_StationCount advanced, or the reason
// of a refusal (Chinese, naming the fields by their form labels), the record left as it was.
// searchSteps, when given, receives the steps of all the searches made, also when the design is
// refused after some of them.
Result<GeneratedTexts> GenerateTexts(DesignRecord& record, std::int64_t* searchSteps = nullptr);

}  // namespace corvex
