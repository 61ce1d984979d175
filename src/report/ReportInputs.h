// What the calculation report is drawn from: the result files of the run and the wind inputs of
// the deck, read from the output folder.
#pragma once

#include <filesystem>

#include "base/Result.h"
#include "report/ReportCharts.h"
#include "report/ReportData.h"

namespace corvex::report {

// The report's inputs besides the result files: what the deck's wind load was made from.
struct DeckInputs {
    WindLoad wind;
    double windMidDirection = 0;
};

struct ReportInputs {
    ResultFiles files;
    DeckInputs deck;
};

// Reads the result files of the folder, then the wind inputs from its Input3.Data as the stages
// read it; the first that cannot be read is the failure.
Result<ReportInputs> ReadReportInputs(const std::filesystem::path& outputDir);

}  // namespace corvex::report
