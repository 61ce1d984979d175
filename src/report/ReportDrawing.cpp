// The tower drawing's page of the report: the elevation and the plan side by side, at one scale.
#include "report/ReportDrawing.h"

#include "report/TowerDrawing.h"

namespace corvex::report {

void PaintTowerDrawingPage(QPainter& painter, const QRectF& area, const DesignRecord& record) {
    const Result<TowerOutline> outline = ComputeTowerOutline(record);
    if (!outline) {
        PaintDrawingRefusal(painter, area, QString::fromStdString(outline.error()));
        return;
    }
    PaintTowerDrawing(painter, *outline, area, TowerView::ElevationAndPlan);
}

}  // namespace corvex::report
