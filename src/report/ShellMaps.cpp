// The developed shell surface as colour maps.
#include "report/ShellMaps.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "report/PageLayout.h"
#include "report/ReportText.h"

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
    // Around each row, an element reaches half-way to its neighbours (the mesh need not be even
    // around: it follows the columns).
    std::map<int, std::vector<std::pair<double, int>>> around;  // row -> (theta, element), sorted
    for (const ShellElement& e : elements) around[e.row].emplace_back(e.theta, e.element);
    std::map<int, std::pair<double, double>> reach;  // element -> (theta0, theta1)
    for (auto& [row, list] : around) {
        std::sort(list.begin(), list.end());
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double before = i > 0 ? list[i - 1].first : list[n - 1].first - 360;
            const double after = i + 1 < n ? list[i + 1].first : list[0].first + 360;
            reach[list[i].second] = {(before + list[i].first) / 2, (list[i].first + after) / 2};
        }
    }
    std::vector<MapCell> cells;
    for (const ShellElement& e : elements) {
        const auto v = values.find(e.element);
        if (v == values.end() || !std::isfinite(v->second)) continue;
        const auto [z0, z1] = span[e.row];
        auto [t0, t1] = reach[e.element];
        // The element astride ±180° is drawn at both edges of the map.
        if (t1 > 180) cells.push_back({-180, t1 - 360, z0, z1, v->second}), t1 = 180;
        if (t0 < -180) cells.push_back({t0 + 360, 180, z0, z1, v->second}), t0 = -180;
        cells.push_back({t0, t1, z0, z1, v->second});
    }
    return cells;
}

namespace {

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over `range`.
double NiceStep(double range, int count) {
    if (!(range > 0)) return 1;
    const double raw = range / count;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

// A value on an axis whose ticks are `step` apart, with as many decimals as the step needs.
QString Number(double v, double step) {
    return FixedText(v, step > 0 ? std::clamp(1 - static_cast<int>(std::floor(std::log10(step))), 0, 3) : 1);
}

}  // namespace

std::vector<MapCell> EnvelopeCells(const ResultFiles& files, ShellQuantity q,
                                   const std::vector<Combination>& combinations, bool upper) {
    // element -> the value of each case, in the order of kLoadCases
    std::map<int, PerLoadCase<std::optional<double>>> byElement;
    for (const ShellForce& f : files.shellForces)
        if (const LoadCaseInfo* c = FindLoadCase(f.loadCase))
            byElement[f.element][Index(c->id)] = QuantityValue(f, q);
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

std::pair<double, double> MapRange(const std::vector<MapCell>& cells) {
    if (cells.empty()) return {0, 0};
    std::vector<double> values;
    values.reserve(cells.size());
    for (const MapCell& c : cells) values.push_back(c.value);
    std::sort(values.begin(), values.end());
    auto at = [&](double share) { return values[static_cast<std::size_t>(share * double(values.size() - 1) + 0.5)]; };
    const double lo = at(0.02), hi = at(0.98);
    if (hi > lo) return {lo, hi};
    return {values.front(), values.back()};
}

void PaintShellMap(QPainter& painter, const QRectF& area, const std::vector<MapCell>& cells, const QString& title,
                   const QString& unit) {
    painter.save();
    const double u = area.height() / 100;  // one hundredth of the band's height
    const QFont titleFont = PageFont(8.5, true), font = PageFont(6.5);
    painter.setFont(titleFont);
    const QFontMetricsF tm(titleFont, painter.device());
    painter.drawText(QRectF(area.left(), area.top(), area.width(), tm.height()), Qt::AlignCenter, title);
    if (cells.empty()) {
        painter.setFont(font);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("（无数据）"));
        painter.restore();
        return;
    }
    double zLo = cells.front().z0, zHi = cells.front().z1, vMin = cells.front().value, vMax = vMin;
    for (const MapCell& c : cells) {
        zLo = std::min(zLo, c.z0);
        zHi = std::max(zHi, c.z1);
        vMin = std::min(vMin, c.value);
        vMax = std::max(vMax, c.value);
    }
    const auto [vLo, vHi] = MapRange(cells);
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    // The extremes under the title: the scale's ends may be clipped to the bulk of the values.
    painter.drawText(QRectF(area.left(), area.top() + tm.height(), area.width(), fm.height()), Qt::AlignCenter,
                     QStringLiteral("最大 %1，最小 %2").arg(QString::number(vMax, 'f', 1), QString::number(vMin, 'f', 1)));
    const double top = area.top() + tm.height() + 2.4 * fm.height();
    const double labelW = fm.horizontalAdvance(QStringLiteral("-000")) + u;
    const double scaleW = 4 * u + fm.horizontalAdvance(QStringLiteral("≥ -0000.0")) + 2 * u;
    const QRectF plot(area.left() + labelW + 2 * u, top, area.width() - labelW - 2 * u - scaleW - 3 * u,
                      area.bottom() - top - 2 * fm.height() - 2 * u);
    auto X = [&](double theta) { return plot.left() + (theta + 180) / 360 * plot.width(); };
    auto Y = [&](double z) { return plot.bottom() - (z - zLo) / (zHi - zLo) * plot.height(); };
    // The cells go into a picture first, each from pixel edge to pixel edge, so that no seam of the
    // page shows between them at any zoom; the picture is then laid over the plot.
    const int width = 720, height = 480;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const MapCell& c : cells) {
        const int x0 = int(std::lround((c.theta0 + 180) / 360 * width)), x1 = int(std::lround((c.theta1 + 180) / 360 * width));
        const int y0 = int(std::lround((zHi - c.z1) / (zHi - zLo) * height)), y1 = int(std::lround((zHi - c.z0) / (zHi - zLo) * height));
        const QRgb colour = MapColor(c.value, vLo, vHi).rgb();
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) image.setPixel(x, y, colour);
    }
    painter.drawImage(plot, image);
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
        painter.drawText(QRectF(area.left(), Y(z) - fm.height() / 2, labelW, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                         Number(z, zStep));
    }
    painter.drawText(QRectF(area.left(), plot.top() - 1.2 * fm.height(), labelW + 6 * u, fm.height()),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("z (m)"));
    // The colour scale: ten bands, the value at each band's edge; a clipped end says so.
    const QRectF bar(plot.right() + 3 * u, plot.top(), 3 * u, plot.height());
    for (int k = 0; k < 10; ++k) {
        const QRectF band(bar.left(), bar.bottom() - (k + 1) * bar.height() / 10, bar.width(), bar.height() / 10);
        painter.fillRect(band, MapColor(vLo + (k + 0.5) * (vHi - vLo) / 10, vLo, vHi));
    }
    painter.drawRect(bar);
    const double vStep = (vHi - vLo) / 10;
    for (int k = 0; k <= 10; ++k) {
        const double y = bar.bottom() - k * bar.height() / 10;
        QString label = Number(vLo + k * vStep, vStep);
        if (k == 0 && vMin < vLo) label = QStringLiteral("≤ ") + label;
        if (k == 10 && vMax > vHi) label = QStringLiteral("≥ ") + label;
        painter.drawText(QRectF(bar.right() + u, y - fm.height() / 2, scaleW, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         label);
    }
    painter.drawText(QRectF(bar.left() - 2 * u, plot.top() - 1.8 * fm.height(), scaleW + 2 * u, fm.height()),
                     Qt::AlignLeft | Qt::AlignBottom, unit);
    painter.restore();
}

}  // namespace corvex::report
