// The tower drawing's page of the report.
#include "report/ReportDrawing.h"

#include <QPen>

namespace corvex::report {

void PaintTowerDrawingPage(QPainter& painter, const QRectF& area, const DesignRecord&) {
    // PLACEHOLDER: the scaled elevation and plan come from the tower drawing renderer; until it is
    // part of the build this page holds a marked frame only.
    painter.save();
    QPen pen(Qt::gray);
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(area.width() / 400);
    painter.setPen(pen);
    painter.drawRect(area);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("（塔体立面图与斜支柱平面图：待接入绘图模块）"));
    painter.restore();
}

}  // namespace corvex::report
