// The model part of the deck, Tower_Geom.inp, from the mesh: nodes, elements, sets, materials,
// sections, soil springs, the columns' ties to the pedestals and the fixed ground.
#pragma once

#include <vector>

#include "common/Formats.h"
#include "StageRun.h"
#include "TowerMesh.h"

namespace corvex::stages {

// Writes the part's text, beginning with the stamp of the station table and the column data.
void WriteGeomPart(OutputFile& f, const TowerMesh& mesh, const std::vector<Station>& stations, const ColumnData& columns);

}  // namespace corvex::stages
