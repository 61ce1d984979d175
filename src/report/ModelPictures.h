// The finite-element model as pictures: the mesh of the shell, the columns and the ring
// foundation in a view from above the windward side, and a mode shape (buckling or natural
// vibration) drawn over the undeformed mesh.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "analysis/DeckModel.h"
#include "analysis/SolverOutput.h"
#include "base/Result.h"

namespace corvex::report {

// The edges of the model's elements as node pairs: the four sides of each shell element, each
// beam element (column, ring foundation) from end to end; springs are left out.
struct MeshEdges {
    std::vector<std::pair<int, int>> shell, beams;
};
MeshEdges ModelEdges(const DeckModel& model);

// A mode shape: the nodes' displacements of one mode, and its frequency (Hz) or buckling factor.
struct ModeShape {
    std::vector<Point> displacement;  // by node id; nodes without a value hold zeros
    double value = 0;
    int number = 0;  // 1, 2, … in the order the solver found them
};

// The first `count` modes of a type (kFrdBuckling, kFrdNaturalMode) from the solver's result
// file in the folder: the deck's own (Tower_Buckle.frd, Tower_Freq.frd) or the whole deck's
// Tower.frd; buckling's base state (factor 0) is not a mode. Empty when no file has them.
Result<std::vector<ModeShape>> ReadModeShapes(const std::filesystem::path& folder, int analysisType, int count);

// Paints the mesh (and, given a mode, the deformed mesh over it, scaled so that the largest
// displacement is a tenth of the tower's height) into `area` with `title` above it.
void PaintModel(QPainter& painter, const QRectF& area, const DeckModel& model, const MeshEdges& edges,
                const ModeShape* mode, const QString& title);

}  // namespace corvex::report
