// Draws the tower icon: the shell's two hyperbolic sides narrowing to the throat and widening to
// the top, standing on a row of inclined columns, with a plume over the top.
#include "res/TowerIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace corvex::res {

namespace {

// Half width of the shell at height t (0 at the ring beam, 1 at the top), as a fraction of the
// icon: a hyperbola with its throat at three quarters of the height.
double HalfWidth(double t) {
    const double throat = 0.17;
    const double a = (t - 0.75) / 0.75;
    return throat * std::sqrt(1.0 + 3.2 * a * a);
}

QPixmap DrawTower(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size, size);
    PaintTower(painter);
    return pixmap;
}

}  // namespace

void PaintTower(QPainter& painter) {
    const double base = 0.86;    // ring beam level
    const double top = 0.14;     // crest of the shell
    const double ground = 0.95;  // ground level under the columns

    QPainterPath shell;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double y = base + (top - base) * t;
        const QPointF p(0.5 - HalfWidth(t), y);
        i == 0 ? shell.moveTo(p) : shell.lineTo(p);
    }
    for (int i = steps; i >= 0; --i) {
        const double t = static_cast<double>(i) / steps;
        shell.lineTo(QPointF(0.5 + HalfWidth(t), base + (top - base) * t));
    }
    shell.closeSubpath();

    QLinearGradient concrete(0.0, 0.0, 1.0, 0.0);
    concrete.setColorAt(0.0, QColor(0x6f, 0x7c, 0x88));
    concrete.setColorAt(0.45, QColor(0xd8, 0xdf, 0xe6));
    concrete.setColorAt(1.0, QColor(0x5a, 0x66, 0x72));
    painter.setPen(QPen(QColor(0x2f, 0x3a, 0x45), 0.025));
    painter.setBrush(concrete);
    painter.drawPath(shell);

    // The inclined column pairs under the ring beam.
    painter.setPen(QPen(QColor(0x2f, 0x3a, 0x45), 0.03));
    const double half = HalfWidth(0.0);
    for (int k = 0; k < 4; ++k) {
        const double x = 0.5 - half + (2.0 * half) * (k + 0.5) / 4.0;
        painter.drawLine(QPointF(x - 0.035, base), QPointF(x + 0.035, ground));
        painter.drawLine(QPointF(x + 0.035, base), QPointF(x - 0.035, ground));
    }

    // The plume over the crest.
    painter.setPen(QPen(QColor(0x8a, 0x99, 0xa6), 0.015));
    painter.setBrush(QColor(0xe4, 0xea, 0xf0, 230));
    painter.drawEllipse(QPointF(0.44, 0.09), 0.12, 0.07);
    painter.drawEllipse(QPointF(0.60, 0.06), 0.14, 0.06);
}

QIcon TowerIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        icon.addPixmap(DrawTower(size));
    }
    return icon;
}

}  // namespace corvex::res
