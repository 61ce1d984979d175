// The application's icon: a hyperbolic cooling tower in silhouette, drawn at every size asked.
#pragma once

#include <QIcon>

class QPainter;

namespace corvex::res {

QIcon TowerIcon();

// Paints the icon into the unit square of the painter's coordinates (scale the painter to the
// size wanted). The icon files that the package installs are painted by this too.
void PaintTower(QPainter& painter);

}  // namespace corvex::res
