// The developed shell surface as colour maps.
#include "report/ShellMaps.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "report/PageLayout.h"

namespace corvex::report {

std::vector<MapCell> ShellCells(const std::vector<ShellElement>& elements, const std::map<int, double>& values) {
    // Each row's height (the mean of its elements' centres) and its count around.
    std::map<int, std::pair<double, int>> rows;
    for (const ShellElement& e : elements) {
        auto& [zSum, count] = rows[e.row];
        zSum += e.z;
        ++count;
    }
    std::vector<int> order;
    std::vector<double> zs;
    for (const auto& [row, sum] : rows) {
        order.push_back(row);
        zs.push_back(sum.first / sum.second);
    }
    std::map<int, std::pair<double, double>> span;  // row -> (z0, z1)
    for (std::size_t i = 0; i < zs.size(); ++i) {
        const double below = i > 0 ? (zs[i] - zs[i - 1]) / 2 : (zs.size() > 1 ? (zs[1] - zs[0]) / 2 : 0.5);
        const double above = i + 1 < zs.size() ? (zs[i + 1] - zs[i]) / 2 : below;
        span[order[i]] = {zs[i] - below, zs[i] + above};
    }
    std::vector<MapCell> cells;
    for (const ShellElement& e : elements) {
        const auto v = values.find(e.element);
        if (v == values.end() || !std::isfinite(v->second)) continue;
        const double half = 180.0 / rows[e.row].second;
        const auto [z0, z1] = span[e.row];
        double t0 = e.theta - half, t1 = e.theta + half;
        // The element astride ±180° is drawn at both edges of the map.
        if (t1 > 180) cells.push_back({-180, t1 - 360, z0, z1, v->second}), t1 = 180;
        if (t0 < -180) cells.push_back({t0 + 360, 180, z0, z1, v->second}), t0 = -180;
        cells.push_back({t0, t1, z0, z1, v->second});
    }
    return cells;
}

namespace {

double Value(const ShellForce& f, ShellQuantity q) {
    switch (q) {
        case ShellQuantity::NPhi: return f.nPhi;
        case ShellQuantity::NTheta: return f.nTheta;
        case ShellQuantity::MPhi: return f.mPhi;
        case ShellQuantity::MTheta: return f.mTheta;
    }
    return 0;
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over `range`.
double NiceStep(double range, int count) {
    if (!(range > 0)) return 1;
    const double raw = range / count;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

QString Number(double v) {
    if (std::fabs(v) < 1e-9) v = 0;
    return QString::number(v, 'g', 6);
}

}  // namespace

std::vector<MapCell> EnvelopeCells(const ResultFiles& files, ShellQuantity q,
                                   const std::vector<Combination>& combinations, bool upper) {
    // element -> the value of each case, in the order of kLoadCases
    std::map<int, PerLoadCase<std::optional<double>>> byElement;
    for (const ShellForce& f : files.shellForces)
        if (const LoadCaseInfo* c = FindLoadCase(f.loadCase))
            byElement[f.element][Index(c->id)] = Value(f, q);
    std::map<int, double> envelope;
    for (const auto& [element, cases] : byElement) {
        std::optional<double> best;
        for (const Combination& c : combinations) {
            double v = 0;
            bool any = false;
            for (std::size_t k = 0; k < cases.size(); ++k)
                if (c.factor[k] != 0 && cases[k]) {
                    v += c.factor[k] * *cases[k];
                    any = true;
                }
            if (any && (!best || (upper ? v > *best : v < *best))) best = v;
        }
        if (best) envelope[element] = *best;
    }
    return ShellCells(files.shellElements, envelope);
}

QColor MapColor(double value, double lo, double hi) {
    static const QColor bands[10] = {{0x30, 0x12, 0x8c}, {0x1f, 0x4f, 0xd6}, {0x1e, 0x90, 0xf0}, {0x2c, 0xc4, 0xd0},
                                     {0x4c, 0xd8, 0x7a}, {0xa6, 0xe0, 0x3c}, {0xf0, 0xd6, 0x28}, {0xf8, 0x96, 0x20},
                                     {0xe6, 0x4a, 0x16}, {0xa0, 0x10, 0x10}};
    if (!(hi > lo)) return bands[5];
    int k = static_cast<int>(std::floor((value - lo) / (hi - lo) * 10));
    return bands[std::clamp(k, 0, 9)];
}

void PaintShellMap(QPainter& painter, const QRectF& area, const std::vector<MapCell>& cells, const QString& title,
                   const QString& unit) {
    painter.save();
    const double u = area.height() / 100;  // one hundredth of the band's height
    const QFont titleFont = PageFont(8.5, true), font = PageFont(6.5);
    painter.setFont(titleFont);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 7 * u), Qt::AlignCenter, title);
    if (cells.empty()) {
        painter.setFont(font);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("（无数据）"));
        painter.restore();
        return;
    }
    double zLo = cells.front().z0, zHi = cells.front().z1, vLo = cells.front().value, vHi = vLo;
    for (const MapCell& c : cells) {
        zLo = std::min(zLo, c.z0);
        zHi = std::max(zHi, c.z1);
        vLo = std::min(vLo, c.value);
        vHi = std::max(vHi, c.value);
    }
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const double labelW = fm.horizontalAdvance(QStringLiteral("-0000.0")) + u;
    const double scaleW = 4 * u + fm.horizontalAdvance(QStringLiteral("-00000.0")) + 2 * u;
    const QRectF plot(area.left() + labelW + 4 * u, area.top() + 9 * u, area.width() - labelW - 4 * u - scaleW - 4 * u,
                      area.height() - 9 * u - 2 * fm.height() - 3 * u);
    auto X = [&](double theta) { return plot.left() + (theta + 180) / 360 * plot.width(); };
    auto Y = [&](double z) { return plot.bottom() - (z - zLo) / (zHi - zLo) * plot.height(); };
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const MapCell& c : cells) {
        const QRectF r(QPointF(X(c.theta0), Y(c.z1)), QPointF(X(c.theta1), Y(c.z0)));
        // A hair larger, so that no seam of the page's background shows between cells.
        painter.fillRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), MapColor(c.value, vLo, vHi));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, u * 0.15));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    // The angle axis: every 45°, 0° the meridian facing the wind from +x.
    for (int t = -180; t <= 180; t += 45) {
        painter.drawLine(QPointF(X(t), plot.bottom()), QPointF(X(t), plot.bottom() + u));
        painter.drawText(QRectF(X(t) - 10 * u, plot.bottom() + u, 20 * u, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(t));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + u + fm.height(), plot.width(), fm.height() + u),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("环向角度 θ (°)"));
    // The height axis.
    const double zStep = NiceStep(zHi - zLo, 6);
    for (double z = std::ceil(zLo / zStep) * zStep; z <= zHi + 1e-9; z += zStep) {
        painter.drawLine(QPointF(plot.left() - u, Y(z)), QPointF(plot.left(), Y(z)));
        painter.drawText(QRectF(area.left(), Y(z) - fm.height() / 2, labelW + 2 * u, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Number(z));
    }
    painter.drawText(QRectF(area.left(), plot.top() - fm.height() - u, labelW + 4 * u, fm.height()),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("z (m)"));
    // The colour scale: ten bands, the value at each band's edge.
    const QRectF bar(plot.right() + 3 * u, plot.top(), 3 * u, plot.height());
    for (int k = 0; k < 10; ++k) {
        const QRectF band(bar.left(), bar.bottom() - (k + 1) * bar.height() / 10, bar.width(), bar.height() / 10);
        painter.fillRect(band, MapColor(vLo + (k + 0.5) * (vHi - vLo) / 10, vLo, vHi));
    }
    painter.drawRect(bar);
    for (int k = 0; k <= 10; ++k) {
        const double y = bar.bottom() - k * bar.height() / 10;
        painter.drawText(QRectF(bar.right() + u, y - fm.height() / 2, scaleW, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         Number(vLo + k * (vHi - vLo) / 10));
    }
    painter.drawText(QRectF(bar.left() - 2 * u, plot.top() - fm.height() - u, scaleW + 2 * u, fm.height()),
                     Qt::AlignLeft | Qt::AlignBottom, unit);
    painter.restore();
}

}  // namespace corvex::report
