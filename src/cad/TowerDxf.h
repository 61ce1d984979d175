// The tower drawing for CAD: the elevation and the plan of the tower in metres, one drawing unit a
// metre, with the main levels and diameters, as a DXF file (AutoCAD 2000 format, written through
// dxflib). Each kind of line has its layer, so a CAD user can switch them apart.
#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"
#include "generate/TowerOutline.h"

namespace corvex::cad {

// The layers, in the order the file lists them.
inline constexpr const char* kLayerAxis = "AXIS";              // the tower's axis, the throat line, the plan's centre lines
inline constexpr const char* kLayerShell = "SHELL";            // the shell's outer and inner faces
inline constexpr const char* kLayerRingBeam = "RINGBEAM";      // the lower ring beam
inline constexpr const char* kLayerColumns = "COLUMNS";        // the inclined columns
inline constexpr const char* kLayerFoundation = "FOUNDATION";  // the ring foundation
inline constexpr const char* kLayerGround = "GROUND";          // the ground line
inline constexpr const char* kLayerLevels = "LEVELS";          // level marks and their texts
inline constexpr const char* kLayerDimensions = "DIMENSIONS";  // the diameters

// The DXF text of the tower's drawing (what WriteTowerDxf writes).
Result<std::string> TowerDxfText(const TowerOutline& outline);

// Writes the drawing into `file` (through the crash-safe replace: a failed write leaves an
// earlier file as it was); the reason in Chinese when it cannot.
Status WriteTowerDxf(const TowerOutline& outline, const std::filesystem::path& file);

}  // namespace corvex::cad
