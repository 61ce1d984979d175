// The tower drawing's page of the report: the elevation and the plan side by side, at one scale.
#include "report/ReportDrawing.h"

#include "report/TowerDrawing.h"

namespace corvex::report {

void PaintTowerDrawingPage(QPainter& painter, const QRectF& area, const DesignRecord& record) {
    TowerGeometry geometry;
    if (const std::optional<std::string> refusal = ComputeTowerGeometry(record, geometry)) {
        PaintDrawingRefusal(painter, area, QString::fromStdString(*refusal));
        return;
    }
    PaintTowerDrawing(painter, geometry, area, TowerView::ElevationAndPlan);
}

}  // namespace corvex::report
