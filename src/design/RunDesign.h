// The design of a solved tower: the section forces in the output folder to Design.csv and
// Checks.csv.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Result.h"
#include "design/DesignBasis.h"
#include "record/DesignRecord.h"
#include "record/ListSelections.h"

namespace corvex::design {

// Reads the solver's CSV files in outputDir, combines the load cases, designs the shell, the
// columns and the ring foundation, and writes Design.csv and Checks.csv (each whole or not at all);
// or why the design could not be made or written (Chinese).
Status RunDesign(const std::filesystem::path& outputDir, const DesignRecord& record,
                 const ListSelections& selections, const DesignBasis& basis);

// Why a seismic design of this tower may go without the seismic check (SeismicCheckWaiver), for
// the spray area of the list or, when larger or the list names none, the one its bottom diameter
// reaches; nullopt when the check is required or the basis asks for no seismic design.
std::optional<std::string> SeismicWaiverOf(const DesignBasis& basis, const DesignRecord& record,
                                           const ListSelections& selections);
// The spray area that decides it, m².
double WaiverSprayArea(const DesignRecord& record, const ListSelections& selections);

}  // namespace corvex::design
