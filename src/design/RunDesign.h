// The design of a solved tower: the section forces in the output folder to Design.csv and
// Checks.csv.
#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"
#include "design/DesignBasis.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"

namespace corvex::design {

// Reads the solver's CSV files in outputDir, combines the load cases, designs the shell, the
// columns and the ring foundation, and writes Design.csv and Checks.csv (each whole or not at all).
// The reason in Chinese when the design could not be made or written.
Status RunDesign(const std::filesystem::path& outputDir, const DesignRecord& record,
                        const ListSelections& selections, const DesignBasis& basis);

// Writes text to dir/name through a temporary file beside it; a Chinese message on failure.
Status WriteTextFile(const std::filesystem::path& dir, const std::string& name, const std::string& text);

}  // namespace corvex::design
