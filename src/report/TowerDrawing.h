// The tower drawn to scale: the elevation (shell faces, ring beam, columns, ring foundation,
// ground, throat) with its main levels and diameters, and the plan of the column pairs.
#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <optional>
#include <string>
#include <vector>

#include "generate/ColumnGeometry.h"
#include "generate/Meridian.h"
#include "record/DesignRecord.h"

class QPainter;

namespace corvex::report {

// One row of the station table as written (height, wall thickness, radius of the middle surface).
struct ShellStation {
    double z = 0;
    double thickness = 0;
    double radius = 0;
};

// A point of the tower in metres: x toward the windward meridian (+x), y across, z upward.
struct TowerPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One inclined column, from its top end on the ring beam to its foot on the ring foundation.
struct ColumnLine {
    TowerPoint top;
    TowerPoint foot;
};

// Everything the drawing shows, computed as the generation run would (no file is written).
struct TowerGeometry {
    DesignRecord record;  // after the station march
    ShellMeridian meridian;
    ColumnGeometry columns;
    std::vector<ShellStation> stations;  // the rows of the station table, ring beam first
    ShellStation top;                    // the tower top on the upper branch, above the last row
    std::size_t throatRow = 0;           // index of the row with the smallest radius
    std::vector<ColumnLine> columnLines;  // every column of every pair
};

// The geometry of the design, or the reason the run would refuse it (Chinese, naming the fields
// by their form labels). `geometry` is filled only when the design is accepted.
std::optional<std::string> ComputeTowerGeometry(const DesignRecord& record, TowerGeometry& geometry);

enum class TowerView {
    Elevation,          // the elevation alone
    Plan,               // the plan of the column pairs alone
    ElevationAndPlan,   // side by side, at one scale
};

// Where the views sit in the area given to the painter.
struct TowerLayout {
    QRectF elevationFrame;  // device rectangle of the elevation (empty when not drawn)
    QRectF planFrame;       // device rectangle of the plan (empty when not drawn)
    QTransform elevation;   // (horizontal offset from the axis in m, height in m) -> device
    QTransform plan;        // (x in m, y in m) -> device, +x to the right, +y up
    double scale = 0;       // device units per metre, the same in both views
};

// The layout of `view` inside `area`: each view to scale, the dimensions and texts fitted around.
TowerLayout LayoutTowerDrawing(const TowerGeometry& geometry, const QRectF& area, TowerView view);

// The shell's wall in the elevation, in device units: one polygon each side of the axis, up the
// outer face (radius + thickness / 2) through every station and the top, down the inner face.
std::vector<QPolygonF> ShellWallPolygons(const TowerGeometry& geometry, const TowerLayout& layout);

// Draws `view` into `area` of the painter's device (a widget, a printer page, a PDF, an SVG).
// Lines and texts are sized from the area, so the same call serves the screen and the page.
void PaintTowerDrawing(QPainter& painter, const TowerGeometry& geometry, const QRectF& area,
                       TowerView view);

// Draws the reason in place of the drawing, for a design the run would refuse.
void PaintDrawingRefusal(QPainter& painter, const QRectF& area, const QString& reason);

}  // namespace corvex::report
