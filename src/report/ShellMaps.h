// Colour maps over the developed shell surface: the angle around the tower across, the height
// up, each shell element a cell coloured by its value, with a colour scale beside the map.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "report/ReportCharts.h"
#include "report/ReportData.h"

namespace corvex::report {

// One shell element on the developed surface.
struct MapCell {
    double theta0 = 0, theta1 = 0;  // degrees from +x, theta0 < theta1, within [-180, 180]
    double z0 = 0, z1 = 0;          // m
    double value = 0;
};

// The cells of the shell elements, each reaching half-way to its neighbours around its row and to
// the neighbouring rows up and down (the end rows as far down and up as half their gap), with the
// value of `values` (by element); elements without one are left out.
std::vector<MapCell> ShellCells(const std::vector<ShellElement>& elements, const std::map<int, double>& values);

// The largest (`upper`) or the smallest value of the quantity over the combinations at each
// shell element (the upper or lower envelope); elements missing from a combination's cases are
// taken over the cases they have.
std::vector<MapCell> EnvelopeCells(const ResultFiles& files, ShellQuantity q,
                                   const std::vector<Combination>& combinations, bool upper);

// A value's colour on the map's scale from `lo` to `hi`: ten bands from blue through green to red.
QColor MapColor(double value, double lo, double hi);

// The ends of the colour scale: from the 2nd to the 98th percentile of the cells' values, so that
// a few peaks (at the ring beam, over a column) do not wash the rest of the shell into one band;
// the extremes when those percentiles meet.
std::pair<double, double> MapRange(const std::vector<MapCell>& cells);

// Paints the map into `area`: title, the extremes, the cells, the angle and height axes, the colour
// scale (its ends marked ≤ / ≥ where values lie beyond them).
void PaintShellMap(QPainter& painter, const QRectF& area, const std::vector<MapCell>& cells, const QString& title,
                   const QString& unit);

}  // namespace corvex::report
