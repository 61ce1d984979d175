// The calculation report of a solved and designed tower: 计算书.pdf in the output folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "design/DesignBasis.h"
#include "design/DesignFiles.h"
#include "generate/Pipeline.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"
#include "report/ReportData.h"

class QChart;

namespace corvex::report {

inline constexpr const char* kReportFileName = design::kReportFile;

struct ReportRequest {
    std::filesystem::path outputDir;  // holds the data files and the result files of the run
    DesignRecord record;
    ListSelections selections;
    design::DesignBasis basis;  // the basis the design ran with, printed whole
};

// Reads the result files and writes the report beside them, under a temporary name first, so a
// failed run leaves no half-written report (an earlier report stays as it was): the report's
// path, or why it could not be written. Needs the program's QApplication (the plots are Qt
// Charts, drawn on the thread of the application's objects).
Result<std::filesystem::path> WriteReport(const ReportRequest& request);

// The report of a solved run of RunGeneration: its record, lists and design basis, into its output
// folder. The one call of the batch tool and of the form's design run.
Result<std::filesystem::path> WriteRunReport(const DesignRecord& record,
                                             const GenerationOptions& options);

// The plots over the height that the report shows for the shell, in its order: each section force
// on the windward and the leeward meridian with the envelope of the ultimate combinations, then
// the meridional and the hoop reinforcement. The caller owns them (a QChartView takes them).
std::vector<std::unique_ptr<QChart>> HeightCharts(const ResultFiles& files, const design::DesignBasis& basis);

}  // namespace corvex::report
