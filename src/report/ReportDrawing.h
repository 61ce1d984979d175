// The tower drawing's page of the report: the elevation and the plan of the column pairs.
#pragma once

#include <QPainter>
#include <QRectF>

#include "record/DesignRecord.h"

namespace corvex::report {

// Paints the elevation and the plan of the tower into `area` of the page.
void PaintTowerDrawingPage(QPainter& painter, const QRectF& area, const DesignRecord& record);

}  // namespace corvex::report
