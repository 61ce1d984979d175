// What a run tells before it starts, without refusing the design: the recommendations of the
// codes (不宜) that the design does not follow and whose checks the design will then fail.
#pragma once

#include <string>
#include <vector>

#include "design/DesignBasis.h"
#include "record/DesignRecord.h"

namespace corvex {

// The warnings for a design run of `record` under `basis`, each a Chinese paragraph that names
// the design basis's row and the fields to change; none for a design that follows them, and
// none for a design the run refuses (its refusal is told instead). Today one: a seismic
// design's columns standing steeper in the plane of their pair than
// seismic_column_min_inclination.
std::vector<std::string> DesignWarnings(const DesignRecord& record, const design::DesignBasis& basis);

}  // namespace corvex
