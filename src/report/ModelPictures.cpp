// The mesh and the mode shapes in a parallel projection.
#include "report/ModelPictures.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <set>

#include "base/Angles.h"
#include "formats/DeckFiles.h"
#include "report/PageLayout.h"

namespace corvex::report {

namespace {

// The direction the model is seen from: 30° round from +x toward −y, 20° above the horizon.
struct View {
    double ca = std::cos(Radians(-30)), sa = std::sin(Radians(-30));
    double ce = std::cos(Radians(20)), se = std::sin(Radians(20));
    // (right, up) on the screen and the depth toward the viewer.
    double Right(const Point& p) const { return -sa * p[0] + ca * p[1]; }
    double Up(const Point& p) const { return -se * ca * p[0] - se * sa * p[1] + ce * p[2]; }
    double Depth(const Point& p) const { return ce * ca * p[0] + ce * sa * p[1] + se * p[2]; }
};

}  // namespace

MeshEdges ModelEdges(const DeckModel& model) {
    MeshEdges edges;
    std::set<std::pair<int, int>> seen;
    auto add = [&](std::vector<std::pair<int, int>>& list, int a, int b) {
        if (a > b) std::swap(a, b);
        if (seen.insert({a, b}).second) list.emplace_back(a, b);
    };
    for (const char* set : {"RINGBEAM", "SHELL"})
        for (int id : model.elementSet(set))
            if (const DeckElement* e = model.element(id); e && e->nodes.size() >= 4)
                for (std::size_t i = 0; i < 4; ++i) add(edges.shell, e->nodes[i], e->nodes[(i + 1) % 4]);
    for (const char* set : {"COLUMNS", "FOUNDATION"})
        for (int id : model.elementSet(set))
            if (const DeckElement* e = model.element(id); e && e->nodes.size() >= 2)
                add(edges.beams, e->nodes.front(), e->nodes.back());
    return edges;
}

Result<std::vector<ModeShape>> ReadModeShapes(const std::filesystem::path& folder, int analysisType, int count) {
    const char* deck = analysisType == kFrdBuckling ? kBuckleDeckFile : kFrequencyDeckFile;
    std::filesystem::path file = folder / SolverFileOf(deck, ".frd");
    std::error_code error;
    if (!std::filesystem::exists(file, error)) file = folder / SolverFileOf(kDeckFile, ".frd");
    if (!std::filesystem::exists(file, error)) return std::vector<ModeShape>{};
    // Buckling's base state comes before its modes.
    Result<std::vector<FrdBlock>> blocks =
        ReadFrdModes(file, analysisType, "DISP", analysisType == kFrdBuckling ? count + 1 : count);
    if (!blocks) return blocks.failure();
    std::vector<ModeShape> modes;
    for (const FrdBlock& b : *blocks) {
        if (analysisType == kFrdBuckling && b.value <= 0) continue;  // the buckling step's base state
        if (int(modes.size()) >= count) break;
        ModeShape m;
        m.value = b.value;
        m.number = int(modes.size()) + 1;
        m.displacement.resize(b.values.size());
        for (std::size_t n = 0; n < b.values.size(); ++n)
            if (b.present[n]) m.displacement[n] = {b.values[n][0], b.values[n][1], b.values[n][2]};
        modes.push_back(std::move(m));
    }
    return modes;
}

void PaintModel(QPainter& painter, const QRectF& area, const DeckModel& model, const MeshEdges& edges,
                const ModeShape* mode, const QString& title) {
    const View view;
    painter.save();
    const QFont titleFont = PageFont(8.5, true);
    const QFontMetricsF fm(titleFont, painter.device());
    painter.setFont(titleFont);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), fm.height() * 1.4), Qt::AlignCenter, title);
    const QRectF frame = area.adjusted(fm.height() * 0.5, fm.height() * 1.6, -fm.height() * 0.5, -fm.height() * 0.5);

    // The nodes the edges use, and their places.
    std::set<int> used;
    for (const auto* list : {&edges.shell, &edges.beams})
        for (const auto& [a, b] : *list) used.insert(a), used.insert(b);
    double zMin = 0, zMax = 0;
    bool first = true;
    for (int n : used) {
        const Point& p = model.node(n);
        zMin = first ? p[2] : std::min(zMin, p[2]);
        zMax = first ? p[2] : std::max(zMax, p[2]);
        first = false;
    }
    double scale = 0;  // of the mode's displacements
    if (mode) {
        double largest = 0;
        for (int n : used)
            if (std::size_t(n) < mode->displacement.size()) {
                const Point& u = mode->displacement[std::size_t(n)];
                largest = std::max(largest, std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]));
            }
        if (largest > 0) scale = (zMax - zMin) / 10 / largest;
    }
    auto moved = [&](int n) {
        Point p = model.node(n);
        if (mode && std::size_t(n) < mode->displacement.size())
            for (int k = 0; k < 3; ++k) p[k] += scale * mode->displacement[std::size_t(n)][k];
        return p;
    };
    // Fit the undeformed and the deformed model into the frame, one scale both ways.
    double l = 1e300, r = -1e300, b = 1e300, t = -1e300;
    for (int n : used)
        for (const Point& p : {model.node(n), moved(n)}) {
            l = std::min(l, view.Right(p)), r = std::max(r, view.Right(p));
            b = std::min(b, view.Up(p)), t = std::max(t, view.Up(p));
        }
    if (used.empty() || !(r > l) || !(t > b)) {
        painter.restore();
        return;
    }
    const double s = std::min(frame.width() / (r - l), frame.height() / (t - b));
    const double x0 = frame.center().x() - s * (l + r) / 2, y0 = frame.center().y() + s * (b + t) / 2;
    auto screen = [&](const Point& p) { return QPointF(x0 + s * view.Right(p), y0 - s * view.Up(p)); };

    // The back half first and lighter, so the front stays readable.
    auto draw = [&](const std::vector<std::pair<int, int>>& list, bool deformed, const QColor& front,
                    const QColor& back, double width) {
        for (int pass = 0; pass < 2; ++pass) {
            painter.setPen(QPen(pass == 0 ? back : front, width));
            for (const auto& [a, c] : list) {
                const Point pa = deformed ? moved(a) : model.node(a), pc = deformed ? moved(c) : model.node(c);
                const bool facing = view.Depth(model.node(a)) + view.Depth(model.node(c)) >= 2 * view.Depth({0, 0, (zMin + zMax) / 2});
                if (facing != (pass == 1)) continue;
                painter.drawLine(screen(pa), screen(pc));
            }
        }
    };
    const double thin = std::max(1.0, frame.height() / 900), thick = thin * 2.2;
    if (mode) {
        draw(edges.shell, false, QColor(0xc8, 0xc8, 0xc8), QColor(0xe6, 0xe6, 0xe6), thin);
        draw(edges.beams, false, QColor(0xc8, 0xc8, 0xc8), QColor(0xe6, 0xe6, 0xe6), thin);
        draw(edges.shell, true, QColor(0x1f, 0x4f, 0xb0), QColor(0xa8, 0xbc, 0xe4), thin);
        draw(edges.beams, true, QColor(0xb0, 0x30, 0x20), QColor(0xe0, 0xa8, 0xa0), thick);
    } else {
        draw(edges.shell, false, QColor(0x30, 0x30, 0x30), QColor(0xc0, 0xc0, 0xc0), thin);
        draw(edges.beams, false, QColor(0xb0, 0x30, 0x20), QColor(0xe0, 0xa8, 0xa0), thick);
    }
    painter.restore();
}

}  // namespace corvex::report
