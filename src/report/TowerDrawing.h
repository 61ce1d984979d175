// The tower drawn to scale: the elevation (shell faces, ring beam, columns, ring foundation,
// ground, throat) with its main levels and diameters, and the plan of the column pairs, painted
// from the tower's outline (generate/TowerOutline.h).
#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

#include "generate/TowerOutline.h"

class QPainter;

namespace corvex::report {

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
TowerLayout LayoutTowerDrawing(const TowerOutline& geometry, const QRectF& area, TowerView view);

// The shell's wall in the elevation, in device units: one polygon each side of the axis, up the
// outer face (radius + thickness / 2) through every station and the top, down the inner face.
std::vector<QPolygonF> ShellWallPolygons(const TowerOutline& geometry, const TowerLayout& layout);

// Draws `view` into `area` of the painter's device (a widget, a printer page, a PDF, an SVG).
// Lines and texts are sized from the area, so the same call serves the screen and the page.
void PaintTowerDrawing(QPainter& painter, const TowerOutline& geometry, const QRectF& area,
                       TowerView view);

// Draws the reason in place of the drawing, for a design the run would refuse.
void PaintDrawingRefusal(QPainter& painter, const QRectF& area, const QString& reason);

}  // namespace corvex::report
