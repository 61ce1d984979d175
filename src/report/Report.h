// The calculation report of a solved and designed tower: 计算书.pdf in the output folder.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "design/DesignBasis.h"
#include "design/DesignFiles.h"
#include "run/Run.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"
#include "report/ReportData.h"

class QChart;

namespace corvex::report {

inline constexpr const char* kReportFileName = design::kReportFile;

// The run's folder and the design it ran with (run/Run.h).
using corvex::ReportRequest;

// Reads the result files and writes the report beside them, under a temporary name first, so a
// failed run leaves no half-written report (an earlier report stays as it was); the report's file,
// or why it could not be written (Chinese). Needs a QApplication, and must be called on its
// thread: the plots are Qt Charts in a graphics scene. The report step of the run (RunOptions).
Result<std::filesystem::path> WriteReport(const ReportRequest& request);

// A check's limit as the report and the results window print it: "≤ 0.3", "≥ 2" (without the
// sign when the file does not say; a dash for no finite limit).
QString LimitText(const CheckLine& check);
// Where a check governs: "z = 24.9 m, θ = 37.5°", "θ = 90.0°", or empty when it is no one place.
QString PlaceText(const CheckLine& check);

// The plots over the height that the report shows for the shell, in its order: each section force
// on the windward and the leeward meridian with the envelope of the ultimate combinations, then
// the meridional and the hoop reinforcement. The caller owns them (a QChartView takes them).
std::vector<std::unique_ptr<QChart>> HeightCharts(const ResultFiles& files, const design::DesignBasis& basis);

}  // namespace corvex::report
