// The calculation report at the end of a solved run of corvex-generate.
#pragma once

#include <iosfwd>

#include "generate/Pipeline.h"
#include "record/DesignRecord.h"

namespace corvex {

// Writes 计算书.pdf into the run's output folder from its result files, with the program's
// QApplication (on Qt's offscreen platform: no display needed). Returns the exit status: done, or a
// file error with the reason on `err` (the run's other files stay as they are).
int WriteReportAfterSolve(const DesignRecord& record, const GenerationOptions& options, std::ostream& out,
                          std::ostream& err);

}  // namespace corvex
