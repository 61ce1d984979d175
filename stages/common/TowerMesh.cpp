// Building the tower mesh: shell rows from the stations, columns, ring foundation, soil springs.
#include "TowerMesh.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "formats/ModelSize.h"

namespace corvex::stages {

namespace {

// The circumferential grid (formats/ModelSize.h, where the run bounds the model before it writes
// the data files): at least kMinElementsAround around, no element wider than kMaxElementAspect
// times the meridional length of a row of quadratic elements.
constexpr double kMaxAspect = kMaxElementAspect;

// Two station segments form one quadratic row only when their lengths differ by less than this
// ratio, so that the middle station lies near the middle of the element.
constexpr double kPairRatio = 0.6;

double Chord(const Station& a, const Station& b) {
    return std::hypot(b.r - a.r, b.z - a.z);
}

Vec3 Polar(double r, double angle, double z) { return {r * std::cos(angle), r * std::sin(angle), z}; }

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Lerp(Vec3 a, Vec3 b, double s) { return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s}; }

// A unit vector normal to the axis a→b, horizontal where the axis is not vertical.
Vec3 SectionDirection(Vec3 a, Vec3 b) {
    Vec3 t = Sub(b, a);
    Vec3 d{t.y, -t.x, 0.0};  // t × e_z
    double len = std::hypot(d.x, d.y);
    if (len < 1e-9 * (std::abs(t.z) + 1.0)) return {1.0, 0.0, 0.0};
    return {d.x / len, d.y / len, 0.0};
}

}  // namespace

std::array<int, 8> ShellGrid::Connectivity(int rowIndex, int j) const {
    const ShellRow& row = rows[rowIndex];
    const ShellRing& b = rings[row.bottom];
    const ShellRing& m = rings[row.middle];
    const ShellRing& t = rings[row.top];
    const int n = int(corner.size());
    const int j1 = (j + 1) % n;
    return {b.firstCorner + j, b.firstCorner + j1, t.firstCorner + j1, t.firstCorner + j,
            b.firstMid + j,    m.firstCorner + j1, t.firstMid + j,     m.firstCorner + j};
}

Vec3 ShellGrid::CornerPoint(int ring, int j) const {
    return Polar(rings[ring].r, corner[j], rings[ring].z);
}

Vec3 ShellGrid::MidPoint(int ring, int j) const { return Polar(rings[ring].r, mid[j], rings[ring].z); }

std::vector<Vec3> ShellGrid::NodePositions() const {
    std::vector<Vec3> at(std::size_t(nodeCount) + 1);
    const int n = int(corner.size());
    for (int k = 0; k < int(rings.size()); ++k)
        for (int j = 0; j < n; ++j) {
            at[std::size_t(rings[k].firstCorner + j)] = CornerPoint(k, j);
            if (rings[k].firstMid) at[std::size_t(rings[k].firstMid + j)] = MidPoint(k, j);
        }
    return at;
}

ShellGrid BuildShellGrid(const std::vector<Station>& st, int pairs, double pairTopAngleDeg, double ringBeamWidth) {
    ShellGrid g;
    const double sector = 2 * kPi / pairs;
    const double gap = Radians(pairTopAngleDeg);

    // Meridional element length: two station segments (the rows are quadratic).
    std::vector<double> seg;
    for (std::size_t i = 1; i < st.size(); ++i) seg.push_back(Chord(st[i - 1], st[i]));
    std::vector<double> sorted = seg;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double rowLength = 2 * sorted[sorted.size() / 2];

    // Corners per sector: the pair gap, then the rest of the sector in m equal parts, as many as
    // the aspect limit asks for at the ring beam and enough to resolve the wind series.
    const double restArc = (sector - gap) * st.front().r;
    int m = std::max((kMinElementsAround + pairs - 1) / pairs - 1, int(std::ceil(restArc / (kMaxAspect * rowLength))));
    m = std::max(m, 1);
    g.cornersPerSector = m + 1;
    for (int k = 0; k < pairs; ++k) {
        const double c = k * sector;
        g.corner.push_back(c - gap / 2);
        for (int i = 0; i < m; ++i) g.corner.push_back(c + gap / 2 + i * (sector - gap) / m);
    }
    const int n = int(g.corner.size());
    for (int j = 0; j < n; ++j) {
        const double next = j + 1 < n ? g.corner[j + 1] : g.corner[0] + 2 * kPi;
        g.mid.push_back((g.corner[j] + next) / 2);
    }

    // Rings and rows. The first row (the ring beam) spans the first segment alone; later rows
    // span two segments with the middle station as their middle ring where the two are alike.
    //
    // The ring beam is a row of shell as thick as the beam is wide, its meridional extent the
    // beam's height (the first segment of the station table is one ring-beam height long): a
    // rectangle of width b and height h whose hoop force and bending about both axes the
    // quadratic row carries as the beam does, E·h·b³/12 out of the shell's plane through the
    // shell's bending and E·b·h³/12 in it through the hoop strain's linear variation along the
    // meridian. The beam sits centred on the shell's mid-surface, as the drawing shows it, and
    // the columns frame into its lower edge, where they did before. It is modelled so, not as an
    // eccentric beam beside a thin row (which would count the row's concrete twice) nor as
    // solids (which the expanded shell above would meet only through ties). Its lower and
    // middle rings carry the width for the temperature's gradient; the ring it shares with the
    // shell above keeps the shell's thickness, and the row has its own uniform section.
    auto stationRing = [&](const Station& s) { g.rings.push_back({s.z, s.r, s.t, true, 0, 0}); return int(g.rings.size()) - 1; };
    auto midRing = [&](const Station& a, const Station& b) {
        g.rings.push_back({(a.z + b.z) / 2, (a.r + b.r) / 2, (a.t + b.t) / 2, false, 0, 0});
        return int(g.rings.size()) - 1;
    };
    const int last = int(st.size()) - 1;
    int bottom = stationRing(st[0]);
    {
        int middle = midRing(st[0], st[1]);
        int top = stationRing(st[1]);
        g.rows.push_back({bottom, middle, top, true, 0, ringBeamWidth > 0 ? ringBeamWidth : 0});
        if (ringBeamWidth > 0) g.rings[std::size_t(bottom)].t = g.rings[std::size_t(middle)].t = ringBeamWidth;
        bottom = top;
    }
    for (int i = 1; i < last;) {
        // Stations i, i+1, i+2 span segments seg[i] and seg[i+1].
        const bool pair = i + 2 <= last && seg[i] >= kPairRatio * seg[i + 1] && seg[i + 1] >= kPairRatio * seg[i];
        if (pair) {
            int middle = stationRing(st[i + 1]);
            int top = stationRing(st[i + 2]);
            g.rows.push_back({bottom, middle, top, false, 0, 0});
            bottom = top;
            i += 2;
        } else {
            int middle = midRing(st[i], st[i + 1]);
            int top = stationRing(st[i + 1]);
            g.rows.push_back({bottom, middle, top, false, 0, 0});
            bottom = top;
            i += 1;
        }
    }

    // Node ids in order of the rings; a middle ring has corner nodes only.
    std::vector<bool> isMiddle(g.rings.size(), false);
    for (const ShellRow& row : g.rows) isMiddle[row.middle] = true;
    int id = 1;
    for (std::size_t k = 0; k < g.rings.size(); ++k) {
        g.rings[k].firstCorner = id;
        id += n;
        if (!isMiddle[k]) {
            g.rings[k].firstMid = id;
            id += n;
        }
    }
    g.nodeCount = id - 1;
    int e = 1;
    for (ShellRow& row : g.rows) {
        row.firstElement = e;
        e += n;
    }
    g.elementCount = e - 1;
    return g;
}

std::array<RowPoint, 3> ShellGrid::GaussPoints(int rowIndex) const {
    static const double kS[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static const double kW[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    const ShellRing& b = rings[rows[rowIndex].bottom];
    const ShellRing& m = rings[rows[rowIndex].middle];
    const ShellRing& t = rings[rows[rowIndex].top];
    std::array<RowPoint, 3> points;
    for (int i = 0; i < 3; ++i) {
        const double s = kS[i];
        const double nb = s * (s - 1) / 2, nm = 1 - s * s, nt = s * (s + 1) / 2;
        const double db = s - 0.5, dm = -2 * s, dt = s + 0.5;
        RowPoint& p = points[i];
        p.weight = kW[i];
        p.r = nb * b.r + nm * m.r + nt * t.r;
        p.z = nb * b.z + nm * m.z + nt * t.z;
        p.t = rows[rowIndex].thickness > 0 ? rows[rowIndex].thickness : nb * b.t + nm * m.t + nt * t.t;
        p.dr = db * b.r + dm * m.r + dt * t.r;
        p.dz = db * b.z + dm * m.z + dt * t.z;
    }
    return points;
}

double SoilLineStiffness(double es, double b, double ef, double bendingInertia) {
    return 0.65 * std::pow(es * b * b * b * b / (ef * bendingInertia), 1.0 / 12.0) * es /
           (1 - kSoilPoisson * kSoilPoisson);
}

TowerMesh BuildTowerMesh(const std::vector<Station>& st, const ColumnData& cd, int columnElements,
                         double ringBeamWidth) {
    TowerMesh mesh;
    columnElements = std::max(columnElements, 1);
    mesh.columnElements = columnElements;
    const int pairs = int(cd.columnPairs);
    mesh.shell = BuildShellGrid(st, pairs, cd.pairTopAngle, ringBeamWidth);
    const ShellGrid& g = mesh.shell;

    mesh.nodes.reserve(g.nodeCount);
    const std::vector<Vec3> shellNodes = g.NodePositions();
    for (int id = 1; id <= g.nodeCount; ++id) mesh.nodes.push_back({id, shellNodes[std::size_t(id)]});
    auto addNode = [&](Vec3 p) {
        int id = int(mesh.nodes.size()) + 1;
        mesh.nodes.push_back({id, p});
        return id;
    };
    int nextElement = g.elementCount + 1;

    const double sector = 2 * kPi / pairs;
    const double nodeGap = Radians(cd.nodeAngle);

    // The ring foundation: per gap between pairs, the two feet of the converging columns, then
    // the rest of the sector in equal parts.
    const int q = g.cornersPerSector;
    std::vector<double> fCorner;
    for (int k = 0; k < pairs; ++k) {
        const double gapCentre = k * sector + sector / 2;
        fCorner.push_back(gapCentre - nodeGap / 2);
        for (int i = 0; i < q; ++i) fCorner.push_back(gapCentre + nodeGap / 2 + i * (sector - nodeGap) / q);
    }
    const int nf = int(fCorner.size());
    std::vector<int> fCornerNode(nf), fMidNode(nf);
    std::vector<double> fMid(nf);
    for (int j = 0; j < nf; ++j) {
        const double next = j + 1 < nf ? fCorner[j + 1] : fCorner[0] + 2 * kPi;
        fMid[j] = (fCorner[j] + next) / 2;
    }
    for (int j = 0; j < nf; ++j) {
        fCornerNode[j] = addNode(Polar(cd.footingBaseRadius, fCorner[j], cd.footingMidLevel));
        fMidNode[j] = addNode(Polar(cd.footingBaseRadius, fMid[j], cd.footingMidLevel));
    }

    // Columns: pair k's tops stand on shell corners k*q (left) and k*q+1 (right) of the first
    // ring. The right column runs to the node point before the next gap's centre, the left one to
    // the node point after the previous gap's centre. A column is a straight chain of beams
    // with one section direction. Its top shares the ring-beam node, which the solver makes a
    // rigid knot: the column is framed into the ring beam, and the knot holds its twist. Its node
    // point stands on a pedestal, a short stiff beam from the foundation node below up to the
    // node point, and is pinned to the pedestal's top by ties of the three translations (two
    // nodes at one place). The pedestal passes on the couple of the offset between node point
    // and foundation node, which ties between the two points would lose; its foot, where it meets
    // the foundation at an angle, becomes a knot.
    const ShellRing& base = g.rings[0];
    struct Pedestal {
        int foot, middle, top;
        Vec3 direction1;
    };
    std::vector<Pedestal> pedestals;
    for (int k = 0; k < pairs; ++k) {
        for (int side = 0; side < 2; ++side) {
            const int shellNode = base.firstCorner + k * q + side;
            const int gapIndex = side == 1 ? k : (k + pairs - 1) % pairs;
            const int footCorner = gapIndex * (q + 1) + (side == 1 ? 0 : 1);
            const Vec3 a = mesh.nodes[shellNode - 1].p;
            const Vec3 b = Polar(cd.nodeRadius, fCorner[footCorner], cd.nodeLevel);
            const Vec3 dir = SectionDirection(a, b);
            int upper = shellNode;
            int nb = 0;
            for (int e = 0; e < columnElements; ++e) {
                const int middle = addNode(Lerp(a, b, (2.0 * e + 1) / (2.0 * columnElements)));
                const int lower = addNode(e + 1 == columnElements ? b : Lerp(a, b, double(e + 1) / columnElements));
                mesh.columns.push_back({nextElement++, {upper, middle, lower}, dir});
                upper = nb = lower;
            }
            mesh.columnTopNodes.push_back(shellNode);
            // The pedestal lies in the meridian plane of its foundation node: its 1-direction is
            // the horizontal tangent there.
            const int foot = fCornerNode[footCorner];
            const int middle = addNode(Lerp(mesh.nodes[foot - 1].p, b, 0.5));
            const int pedestalTop = addNode(b);
            pedestals.push_back({foot, middle, pedestalTop,
                                 {-std::sin(fCorner[footCorner]), std::cos(fCorner[footCorner]), 0.0}});
            mesh.ties.push_back({nb, pedestalTop});
        }
    }
    for (int j = 0; j < nf; ++j) {
        const int j1 = (j + 1) % nf;
        mesh.foundation.push_back({nextElement++, {fCornerNode[j], fMidNode[j], fCornerNode[j1]},
                                   {std::cos(fMid[j]), std::sin(fMid[j]), 0.0}});
    }
    for (const Pedestal& p : pedestals)
        mesh.pedestals.push_back({nextElement++, {p.foot, p.middle, p.top}, p.direction1});

    // Soil springs under every foundation node, lumped with the quadratic element's weights
    // (1/6, 2/3, 1/6 of its length), each to a fixed ground node at the same place. The springs
    // act in fixed global directions (vertical; horizontal x and y, the horizontal soil stiffness
    // being the same radially and tangentially), so they stay linear whatever the displacements.
    const double b = cd.footingWidth, h = cd.footingThickness;
    mesh.soilLineStiffnessV = SoilLineStiffness(cd.soilModulusV, b, cd.footingE, b * h * h * h / 12);
    mesh.soilLineStiffnessH = SoilLineStiffness(cd.soilModulusH, b, cd.footingE, h * b * b * b / 12);
    std::vector<double> cornerLength(nf, 0.0), midLength(nf, 0.0);
    for (int j = 0; j < nf; ++j) {
        const double next = j + 1 < nf ? fCorner[j + 1] : fCorner[0] + 2 * kPi;
        const double len = cd.footingBaseRadius * (next - fCorner[j]);
        cornerLength[j] += len / 6;
        cornerLength[(j + 1) % nf] += len / 6;
        midLength[j] = 2 * len / 3;
    }
    auto addSprings = [&](int node, double length) {
        const int ground = addNode(mesh.nodes[node - 1].p);
        mesh.groundNodes.push_back(ground);
        mesh.foundationNodes.push_back(node);
        mesh.springsX.push_back({0, node, ground, mesh.soilLineStiffnessH * length});
        mesh.springsY.push_back({0, node, ground, mesh.soilLineStiffnessH * length});
        mesh.springsZ.push_back({0, node, ground, mesh.soilLineStiffnessV * length});
    };
    for (int j = 0; j < nf; ++j) {
        addSprings(fCornerNode[j], cornerLength[j]);
        addSprings(fMidNode[j], midLength[j]);
    }
    for (auto* set : {&mesh.springsX, &mesh.springsY, &mesh.springsZ})
        for (SpringElement& s : *set) s.id = nextElement++;
    return mesh;
}

}  // namespace corvex::stages
