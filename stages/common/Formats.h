// The core's contract with the stages (the data files and their reader, the basis file, the
// deck's file names, the shapes of the loads), under the stages' own names.
#pragma once

#include "formats/DataFileReader.h"
#include "formats/DeckFiles.h"
#include "formats/LoadShapes.h"

namespace corvex::stages {
using namespace corvex::formats;
}  // namespace corvex::stages
