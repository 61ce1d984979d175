// Drawing the tower: its outline's two views laid out at one scale and painted with plain QPainter
// calls.
#include "report/TowerDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "record/FieldText.h"

namespace corvex::report {

namespace {

// Three decimals as to_chars writes them ("-0.000" kept), "?" for a value that is not finite.
std::string Fixed3(double value) {
    return text::Fixed(value, 3, text::NegativeZero::Keep).value_or("?");
}

QString Level(double z) {
    if (std::abs(z) < 0.0005) return QStringLiteral("±0.000");
    const QString text = QString::fromStdString(Fixed3(z));
    return z > 0 ? QLatin1Char('+') + text : text;
}

QString Diameter(double d) { return QStringLiteral("Φ") + QString::fromStdString(Fixed3(d)); }

// The extents of the views in metres.
struct Extents {
    double elevationHalfWidth;
    double elevationBottom;
    double elevationTop;
    double planRadius;
};

Extents ExtentsOf(const TowerOutline& g) {
    const DesignRecord& r = g.record;
    double half = 0.5 * std::abs(r.m_BottomDiameter);
    for (const StationRow& s : g.stations) half = std::max(half, s.radius + 0.5 * s.thickness);
    half = std::max(half, g.top.radius + 0.5 * g.top.thickness);
    const double footingOuter = g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth;
    half = std::max({half, footingOuter, g.columns.columnFootRadius});
    double planRadius = std::max({footingOuter, g.columns.columnFootRadius,
                                  g.meridian.ringBeamRadius + 0.5 * r.m_RingBeamWidth,
                                  g.top.radius + 0.5 * g.top.thickness});
    const double bottom = std::min(0.0, r.m_FootingTopLevel - r.m_FootingThickness);
    const double top = std::max(g.top.z, r.m_TowerHeight);
    return {half, bottom, top, planRadius};
}

// Text height in device units for an area: readable on a window and on a page alike.
double TextSize(const QRectF& area) {
    return std::clamp(std::min(area.width(), area.height()) / 55.0, 6.0, 400.0);
}

struct Margins {
    double left, right, top, bottom;
};

Margins ElevationMargins(double f) { return {2 * f, 11 * f, 4 * f, 5 * f}; }
Margins PlanMargins(double f) { return {2 * f, 2 * f, 4 * f, 5 * f}; }

QFont TextFont(double f) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("sans-serif")});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f))));
    return font;
}

QPen Pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(color, width, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// A dimension line between two device points with arrow heads and its text above the middle.
void DimensionLine(QPainter& p, QPointF a, QPointF b, const QString& text, double f) {
    p.drawLine(a, b);
    const double head = 0.6 * f;
    const QPointF along = (b - a) / std::max(1e-9, std::hypot(b.x() - a.x(), b.y() - a.y()));
    const QPointF across(-along.y(), along.x());
    for (const auto& [tip, dir] : {std::pair{a, along}, std::pair{b, -along}}) {
        QPolygonF arrow;
        arrow << tip << tip + dir * head + across * head * 0.3 << tip + dir * head - across * head * 0.3;
        p.drawPolygon(arrow);
    }
    const QPointF mid = (a + b) / 2;
    const QFontMetricsF metrics(p.font());
    const double w = metrics.horizontalAdvance(text);
    p.drawText(QPointF(mid.x() - w / 2, mid.y() - 0.3 * f), text);
}

void PaintElevation(QPainter& p, const TowerOutline& g, const TowerLayout& layout, double f) {
    const DesignRecord& r = g.record;
    const QTransform& t = layout.elevation;
    const Extents e = ExtentsOf(g);
    const double line = std::max(1.0, f / 10);
    auto at = [&](double x, double z) { return t.map(QPointF(x, z)); };

    // Ground at the base level, with a hatch below it.
    const double groundHalf = e.elevationHalfWidth * 1.08;
    p.setPen(Pen(Qt::black, line));
    p.drawLine(at(-groundHalf, 0), at(groundHalf, 0));
    p.setPen(Pen(Qt::gray, line * 0.6));
    for (double x = -groundHalf; x < groundHalf; x += groundHalf / 30) {
        const QPointF a = at(x, 0);
        p.drawLine(a, a + QPointF(-0.5 * f, 0.5 * f));
    }

    // Ring foundation, cut on both sides.
    p.setPen(Pen(Qt::black, line));
    p.setBrush(QColor(200, 200, 200));
    const double footingTop = r.m_FootingTopLevel;
    const double footingBottom = r.m_FootingTopLevel - r.m_FootingThickness;
    for (double side : {-1.0, 1.0}) {
        const double x0 = side * (g.columns.footingBaseRadius - 0.5 * r.m_FootingWidth);
        const double x1 = side * (g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth);
        p.drawPolygon(QPolygonF({at(x0, footingBottom), at(x1, footingBottom), at(x1, footingTop),
                                 at(x0, footingTop)}));
    }

    // Columns on the near half (y <= 0, the viewer's side), at their diameter.
    p.setPen(Pen(QColor(60, 60, 60), std::max(line, layout.scale * r.m_ColumnDiameter)));
    for (const ColumnLine& c : g.columnLines) {
        if (c.top.y <= 1e-9 || c.foot.y <= 1e-9) p.drawLine(at(c.top.x, c.top.z), at(c.foot.x, c.foot.z));
    }

    // The shell's wall between its outer and inner face, on both sides of the axis.
    p.setPen(Pen(Qt::black, line));
    p.setBrush(QColor(170, 190, 215));
    for (const QPolygonF& wall : ShellWallPolygons(g, layout)) p.drawPolygon(wall);

    // Ring beam: the first segment of the shell at its own width.
    if (g.stations.size() >= 2) {
        const StationRow& a = g.stations[0];
        const StationRow& b = g.stations[1];
        const double w = 0.5 * r.m_RingBeamWidth;
        p.setBrush(QColor(90, 90, 90));
        for (double side : {-1.0, 1.0}) {
            p.drawPolygon(QPolygonF({at(side * (a.radius - w), a.z), at(side * (a.radius + w), a.z),
                                     at(side * (b.radius + w), b.z), at(side * (b.radius - w), b.z)}));
        }
    }
    p.setBrush(Qt::NoBrush);

    // Axis and throat.
    const StationRow& throat = g.stations[g.throatRow];
    p.setPen(Pen(QColor(180, 0, 0), line * 0.7, Qt::DashDotLine));
    p.drawLine(at(0, e.elevationBottom), at(0, e.elevationTop) + QPointF(0, -1.5 * f));
    p.drawLine(at(-e.elevationHalfWidth, throat.z), at(e.elevationHalfWidth, throat.z));

    // Levels: a leader from the drawing to a column of level marks on the right.
    struct Mark {
        double z;
        QString name;
    };
    std::vector<Mark> marks = {
        {g.top.z, QStringLiteral("塔顶")},
        {throat.z, QStringLiteral("喉部")},
        {g.stations[0].z, QStringLiteral("下环梁底")},
        {0, QStringLiteral("地面")},
        {footingTop, QStringLiteral("环基顶")},
        {footingBottom, QStringLiteral("环基底")},
    };
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.z > b.z; });
    const double markX = at(e.elevationHalfWidth, 0).x() + 1.5 * f;
    double lastY = -1e300;
    p.setPen(Pen(Qt::black, line * 0.7));
    for (const Mark& m : marks) {
        const double y = at(0, m.z).y();
        const double textY = std::max(y, lastY + 1.2 * f);
        lastY = textY;
        p.drawLine(QPointF(at(0, m.z).x(), y), QPointF(markX, y));
        QPolygonF triangle;
        triangle << QPointF(markX, y) << QPointF(markX + 0.5 * f, y - 0.6 * f)
                 << QPointF(markX - 0.5 * f, y - 0.6 * f);
        p.drawPolygon(triangle);
        p.drawText(QPointF(markX + 0.8 * f, textY + 0.2 * f), m.name + QLatin1Char(' ') + Level(m.z));
    }

    // Diameters of the middle surface: top, throat, ring beam, and the base at the base level.
    p.setPen(Pen(QColor(0, 0, 140), line * 0.7));
    p.setBrush(QColor(0, 0, 140));
    const double topY = at(0, e.elevationTop).y() - 1.8 * f;
    DimensionLine(p, QPointF(at(-g.top.radius, 0).x(), topY), QPointF(at(g.top.radius, 0).x(), topY),
                  Diameter(2 * g.top.radius), f);
    for (double side : {-1.0, 1.0}) {
        p.drawLine(at(side * g.top.radius, g.top.z), QPointF(at(side * g.top.radius, 0).x(), topY - 0.4 * f));
    }
    DimensionLine(p, at(-throat.radius, throat.z), at(throat.radius, throat.z),
                  Diameter(2 * throat.radius), f);
    const StationRow& beam = g.stations[0];
    DimensionLine(p, at(-beam.radius, beam.z), at(beam.radius, beam.z), Diameter(2 * beam.radius), f);
    const double baseY = at(0, e.elevationBottom).y() + 2.2 * f;
    const double base = 0.5 * r.m_BottomDiameter;
    DimensionLine(p, QPointF(at(-base, 0).x(), baseY), QPointF(at(base, 0).x(), baseY),
                  QStringLiteral("底部 ") + Diameter(r.m_BottomDiameter), f);
    p.setPen(Pen(QColor(0, 0, 140), line * 0.5, Qt::DotLine));
    for (double side : {-1.0, 1.0}) p.drawLine(at(side * base, 0), QPointF(at(side * base, 0).x(), baseY + 0.4 * f));
    p.setBrush(Qt::NoBrush);

    p.setPen(Pen(Qt::black, line));
    const QString title = QStringLiteral("立面");
    const QFontMetricsF metrics(p.font());
    p.drawText(QPointF(layout.elevationFrame.center().x() - metrics.horizontalAdvance(title) / 2,
                       layout.elevationFrame.bottom() - 0.6 * f),
               title);
}

void PaintPlan(QPainter& p, const TowerOutline& g, const TowerLayout& layout, double f) {
    const DesignRecord& r = g.record;
    const QTransform& t = layout.plan;
    const double s = layout.scale;
    const double line = std::max(1.0, f / 10);
    const QPointF centre = t.map(QPointF(0, 0));
    auto circle = [&](double radius) { p.drawEllipse(centre, radius * s, radius * s); };

    // Ring foundation as an annulus.
    QPainterPath annulus;
    annulus.addEllipse(centre, (g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth) * s,
                       (g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth) * s);
    annulus.addEllipse(centre, (g.columns.footingBaseRadius - 0.5 * r.m_FootingWidth) * s,
                       (g.columns.footingBaseRadius - 0.5 * r.m_FootingWidth) * s);
    p.setPen(Pen(Qt::black, line));
    p.setBrush(QColor(200, 200, 200));
    p.drawPath(annulus);
    p.setBrush(Qt::NoBrush);

    // Ring beam at its width, the throat and the top of the shell.
    p.setPen(Pen(QColor(90, 90, 90), std::max(line, r.m_RingBeamWidth * s)));
    circle(g.meridian.ringBeamRadius);
    p.setPen(Pen(QColor(180, 0, 0), line * 0.7, Qt::DashDotLine));
    circle(g.stations[g.throatRow].radius);
    p.setPen(Pen(QColor(40, 80, 160), line * 0.7, Qt::DashLine));
    circle(g.top.radius);

    // Columns, top end to foot.
    p.setPen(Pen(QColor(60, 60, 60), std::max(line, r.m_ColumnDiameter * s)));
    for (const ColumnLine& c : g.columnLines) p.drawLine(t.map(QPointF(c.top.x, c.top.y)), t.map(QPointF(c.foot.x, c.foot.y)));

    // Axes, the windward meridian along +x.
    const double reach = (g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth) * s + f;
    p.setPen(Pen(QColor(180, 0, 0), line * 0.7, Qt::DashDotLine));
    p.drawLine(centre - QPointF(reach, 0), centre + QPointF(reach, 0));
    p.drawLine(centre - QPointF(0, reach), centre + QPointF(0, reach));
    p.setPen(Pen(Qt::black, line));
    p.drawText(centre + QPointF(reach + 0.2 * f, 0.4 * f), QStringLiteral("x"));

    const QString title = QStringLiteral("平面（斜支柱 %1 对）").arg(QString::fromStdString(FormatFieldNumber(r.m_ColumnPairs)));
    const QFontMetricsF metrics(p.font());
    p.drawText(QPointF(layout.planFrame.center().x() - metrics.horizontalAdvance(title) / 2,
                       layout.planFrame.bottom() - 0.6 * f),
               title);
}

}  // namespace

std::vector<QPolygonF> ShellWallPolygons(const TowerOutline& g, const TowerLayout& layout) {
    std::vector<StationRow> outline = g.stations;
    outline.push_back(g.top);
    std::vector<QPolygonF> walls;
    for (double side : {-1.0, 1.0}) {
        QPolygonF wall;
        for (const StationRow& s : outline)
            wall << layout.elevation.map(QPointF(side * (s.radius + 0.5 * s.thickness), s.z));
        for (auto it = outline.rbegin(); it != outline.rend(); ++it)
            wall << layout.elevation.map(QPointF(side * (it->radius - 0.5 * it->thickness), it->z));
        walls.push_back(wall);
    }
    return walls;
}

TowerLayout LayoutTowerDrawing(const TowerOutline& g, const QRectF& area, TowerView view) {
    const double f = TextSize(area);
    const Extents e = ExtentsOf(g);
    const Margins em = ElevationMargins(f);
    const Margins pm = PlanMargins(f);
    const double elevationW = 2 * e.elevationHalfWidth;
    const double elevationH = e.elevationTop - e.elevationBottom;
    const double planW = 2 * e.planRadius;
    const bool elevation = view != TowerView::Plan;
    const bool plan = view != TowerView::Elevation;

    double fixedX = 0, fixedY = 0, metresX = 0, metresY = 0;
    if (elevation) {
        fixedX += em.left + em.right;
        metresX += elevationW;
        fixedY = std::max(fixedY, em.top + em.bottom);
        metresY = std::max(metresY, elevationH);
    }
    if (plan) {
        fixedX += pm.left + pm.right;
        metresX += planW;
        fixedY = std::max(fixedY, pm.top + pm.bottom);
        metresY = std::max(metresY, planW);
    }
    TowerLayout layout;
    layout.scale = std::max(1e-9, std::min((area.width() - fixedX) / metresX, (area.height() - fixedY) / metresY));
    const double s = layout.scale;

    double x = area.left();
    if (elevation) {
        const double w = em.left + em.right + elevationW * s;
        layout.elevationFrame = QRectF(x, area.top(), w, area.height());
        const double drawnH = elevationH * s;
        const double top = area.top() + em.top + (area.height() - em.top - em.bottom - drawnH) / 2;
        const double axisX = x + em.left + e.elevationHalfWidth * s;
        // (x, z) -> (axisX + s x, top + s (elevationTop - z))
        layout.elevation = QTransform(s, 0, 0, -s, axisX, top + s * e.elevationTop);
        x += w;
    }
    if (plan) {
        const double w = pm.left + pm.right + planW * s;
        layout.planFrame = QRectF(x, area.top(), w, area.height());
        const QPointF centre(x + pm.left + e.planRadius * s,
                             area.top() + pm.top + (area.height() - pm.top - pm.bottom) / 2);
        layout.plan = QTransform(s, 0, 0, -s, centre.x(), centre.y());
    }
    return layout;
}

void PaintTowerDrawing(QPainter& painter, const TowerOutline& geometry, const QRectF& area,
                       TowerView view) {
    const double f = TextSize(area);
    const TowerLayout layout = LayoutTowerDrawing(geometry, area, view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(TextFont(f));
    if (view != TowerView::Plan) PaintElevation(painter, geometry, layout, f);
    if (view != TowerView::Elevation) PaintPlan(painter, geometry, layout, f);
    painter.restore();
}

void PaintDrawingRefusal(QPainter& painter, const QRectF& area, const QString& reason) {
    const double f = TextSize(area);
    painter.save();
    painter.setFont(TextFont(f * 1.2));
    painter.setPen(QColor(160, 0, 0));
    painter.drawText(area.adjusted(2 * f, 2 * f, -2 * f, -2 * f),
                     Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("无法绘制塔形：\n") + reason);
    painter.restore();
}

}  // namespace corvex::report
