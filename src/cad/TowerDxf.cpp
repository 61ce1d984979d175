// The tower drawing as DXF entities.
#include "cad/TowerDxf.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "base/Angles.h"
#include "base/Text.h"
#include "platform/FileSet.h"
#include "platform/TempFile.h"

namespace corvex::cad {

namespace {

// The texts' TrueType font by its family name, which a DXF of this version keeps in the style's
// ACAD data (the style's font-file field stays empty): 宋体, which holds the Chinese texts.
constexpr const char* kTextFont = "SimSun";



// A text as DXF R2000 carries characters beyond ASCII: \U+XXXX for each (UTF-8 in, code points out).
std::string DxfText(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        unsigned code = c & (extra == 3 ? 0x07u : extra == 2 ? 0x0Fu : 0x1Fu);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += static_cast<std::size_t>(extra) + 1;
        char buffer[12];
        std::snprintf(buffer, sizeof buffer, "\\U+%04X", code);
        out += buffer;
    }
    return out;
}

std::string Fixed3(double v) { return text::Fixed(v, 3, text::NegativeZero::Drop).value_or("?"); }

std::string Level(double z) {
    if (std::abs(z) < 0.0005) return "±0.000";
    std::string text = Fixed3(z);
    if (z > 0) text.insert(text.begin(), '+');
    return text;
}

// The drawing's entities, written as they come.
class Sheet {
public:
    Sheet(DL_Dxf& dxf, DL_WriterA& writer) : dxf_(dxf), w_(writer) {}

    void Layer(const char* layer) { layer_ = layer; }
    DL_Attributes Attributes() const { return DL_Attributes(layer_, 256, -1, "BYLAYER", 1.0); }

    void Line(double x0, double y0, double x1, double y1) {
        dxf_.writeLine(w_, DL_LineData(x0, y0, 0, x1, y1, 0), Attributes());
    }
    void Polyline(const std::vector<std::pair<double, double>>& points, bool closed) {
        dxf_.writePolyline(w_, DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0), Attributes());
        for (const auto& [x, y] : points) dxf_.writeVertex(w_, DL_VertexData(x, y, 0, 0));
        dxf_.writePolylineEnd(w_);
    }
    void Circle(double x, double y, double r) { dxf_.writeCircle(w_, DL_CircleData(x, y, 0, r), Attributes()); }
    // A text with its left end (or its centre) at the point, `height` in metres.
    void Text(double x, double y, double height, const std::string& utf8, bool centred = false) {
        dxf_.writeText(w_,
                       DL_TextData(x, y, 0, x, y, 0, height, 1.0, 0, centred ? 1 : 0, 0, DxfText(utf8), "Standard", 0),
                       Attributes());
    }
    // A dimension drawn from lines, arrows and its text (a DIMENSION entity would need the block of
    // its graphics, which not every reader makes itself): the dimension line from a to b with an
    // arrow at each end and the text above it, at `textAt` of the way from a to b (its middle by
    // default).
    void Dimension(double ax, double ay, double bx, double by, double arrow, const std::string& utf8,
                   double textAt = 0.5) {
        Line(ax, ay, bx, by);
        const double length = std::hypot(bx - ax, by - ay);
        if (length <= 0) return;
        const double ux = (bx - ax) / length, uy = (by - ay) / length;  // along, from a to b
        for (const auto& [tx, ty, sx] : {std::tuple{ax, ay, 1.0}, std::tuple{bx, by, -1.0}}) {
            const double px = tx + sx * ux * arrow, py = ty + sx * uy * arrow;
            Polyline({{tx, ty}, {px - uy * arrow * 0.25, py + ux * arrow * 0.25}, {px + uy * arrow * 0.25, py - ux * arrow * 0.25}},
                     true);
        }
        const double angle = Degrees(std::atan2(uy, ux));
        const double mx = ax + (bx - ax) * textAt - uy * arrow * 0.6, my = ay + (by - ay) * textAt + ux * arrow * 0.6;
        dxf_.writeText(w_,
                       DL_TextData(mx, my, 0, mx, my, 0, arrow * 1.2, 1.0, 0, 1, 0, DxfText(utf8), "Standard", angle),
                       Attributes());
    }
    // A horizontal dimension of the distance from (x0, y) to (x1, y), its line at `lineY`, with
    // extension lines from the measured points.
    void HorizontalDimension(double x0, double x1, double y, double lineY, double arrow, const std::string& utf8) {
        if (std::abs(lineY - y) > 1e-9) {
            const double beyond = lineY > y ? arrow * 0.4 : -arrow * 0.4;
            Line(x0, y, x0, lineY + beyond);
            Line(x1, y, x1, lineY + beyond);
        }
        Dimension(x0, lineY, x1, lineY, arrow, utf8);
    }
    // A diameter dimension across the circle of centre (cx, cy) and radius r, at the angle (degrees):
    // its text halfway out from the centre towards the angle, so that the diameters of circles
    // about one centre, each at its own angle, keep their texts apart.
    void DiameterDimension(double cx, double cy, double r, double angleDeg, double arrow, const std::string& utf8) {
        const double a = Radians(angleDeg);
        Dimension(cx - r * std::cos(a), cy - r * std::sin(a), cx + r * std::cos(a), cy + r * std::sin(a), arrow, utf8,
                  0.75);
    }

private:
    DL_Dxf& dxf_;
    DL_WriterA& w_;
    std::string layer_ = "0";
};

void Elevation(Sheet& s, const TowerOutline& g, double textH) {
    const DesignRecord& r = g.record;
    double half = 0.5 * std::abs(r.m_BottomDiameter);
    for (const StationRow& st : g.stations) half = std::max(half, st.radius + 0.5 * st.thickness);
    const double footingOuter = g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth;
    half = std::max({half, footingOuter, g.columns.columnFootRadius});
    const double footingTop = r.m_FootingTopLevel, footingBottom = r.m_FootingTopLevel - r.m_FootingThickness;
    const double bottom = std::min(0.0, footingBottom), top = std::max(g.top.z, r.m_TowerHeight);

    s.Layer(kLayerGround);
    s.Line(-half * 1.08, 0, half * 1.08, 0);

    s.Layer(kLayerFoundation);
    for (double side : {-1.0, 1.0}) {
        const double x0 = side * (g.columns.footingBaseRadius - 0.5 * r.m_FootingWidth);
        const double x1 = side * (g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth);
        s.Polyline({{x0, footingBottom}, {x1, footingBottom}, {x1, footingTop}, {x0, footingTop}}, true);
    }

    // The columns of the near half (y <= 0), as their axes.
    s.Layer(kLayerColumns);
    for (const ColumnLine& c : g.columnLines)
        if (c.top.y <= 1e-9 || c.foot.y <= 1e-9) s.Line(c.top.x, c.top.z, c.foot.x, c.foot.z);

    // The shell's faces on both sides: outer and inner, through every station and the top.
    s.Layer(kLayerShell);
    std::vector<StationRow> rows = g.stations;
    if (g.top.z > rows.back().z) rows.push_back(g.top);
    for (double side : {-1.0, 1.0}) {
        std::vector<std::pair<double, double>> wall;
        for (const StationRow& st : rows) wall.emplace_back(side * (st.radius + 0.5 * st.thickness), st.z);
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            wall.emplace_back(side * (it->radius - 0.5 * it->thickness), it->z);
        s.Polyline(wall, true);
    }

    s.Layer(kLayerRingBeam);
    if (g.stations.size() >= 2) {
        const StationRow& a = g.stations[0];
        const StationRow& b = g.stations[1];
        const double w = 0.5 * r.m_RingBeamWidth;
        for (double side : {-1.0, 1.0})
            s.Polyline({{side * (a.radius - w), a.z}, {side * (a.radius + w), a.z}, {side * (b.radius + w), b.z},
                        {side * (b.radius - w), b.z}},
                       true);
    }

    const StationRow& throat = g.stations[g.throatRow];
    s.Layer(kLayerAxis);
    s.Line(0, bottom - textH, 0, top + 2 * textH);
    s.Line(-half, throat.z, half, throat.z);

    // The levels: a line from the axis to a mark on the right, with the level's name and value.
    struct Mark {
        double z;
        const char* name;
    };
    std::vector<Mark> marks = {{g.top.z, "塔顶"},      {throat.z, "喉部"},        {g.stations[0].z, "下环梁底"},
                               {0, "地面"},            {footingTop, "环基顶"},    {footingBottom, "环基底"}};
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.z > b.z; });
    s.Layer(kLayerLevels);
    const double markX = half + 3 * textH;
    double lastY = 1e300;
    for (const Mark& m : marks) {
        const double textY = std::min(m.z, lastY - 1.6 * textH);
        lastY = textY;
        s.Line(0, m.z, markX, m.z);
        s.Polyline({{markX, m.z}, {markX + 0.6 * textH, m.z + 0.8 * textH}, {markX - 0.6 * textH, m.z + 0.8 * textH}}, true);
        s.Text(markX + textH, textY + 0.2 * textH, textH, std::string(m.name) + " " + Level(m.z));
    }

    // The diameters of the middle surface: top, throat, ring beam, and the base at ground level.
    s.Layer(kLayerDimensions);
    s.HorizontalDimension(-g.top.radius, g.top.radius, g.top.z, top + 1.5 * textH, textH,
                          "Φ" + Fixed3(2 * g.top.radius));
    s.HorizontalDimension(-throat.radius, throat.radius, throat.z, throat.z, textH, "Φ" + Fixed3(2 * throat.radius));
    const StationRow& beam = g.stations[0];
    s.HorizontalDimension(-beam.radius, beam.radius, beam.z, beam.z, textH, "Φ" + Fixed3(2 * beam.radius));
    const double base = 0.5 * r.m_BottomDiameter;
    s.HorizontalDimension(-base, base, 0, bottom - 2.5 * textH, textH, "Φ" + Fixed3(r.m_BottomDiameter));

    s.Layer("0");
    s.Text(0, bottom - 5 * textH, 1.4 * textH, "立面", true);
}

void Plan(Sheet& s, const TowerOutline& g, double cx, double cy, double textH) {
    const DesignRecord& r = g.record;
    const double footingOuter = g.columns.footingBaseRadius + 0.5 * r.m_FootingWidth;
    const double footingInner = g.columns.footingBaseRadius - 0.5 * r.m_FootingWidth;
    const StationRow& throat = g.stations[g.throatRow];

    s.Layer(kLayerAxis);
    s.Line(cx - 1.1 * footingOuter, cy, cx + 1.1 * footingOuter, cy);
    s.Line(cx, cy - 1.1 * footingOuter, cx, cy + 1.1 * footingOuter);
    s.Circle(cx, cy, throat.radius);

    s.Layer(kLayerFoundation);
    s.Circle(cx, cy, footingOuter);
    if (footingInner > 0) s.Circle(cx, cy, footingInner);

    s.Layer(kLayerRingBeam);
    s.Circle(cx, cy, g.meridian.ringBeamRadius + 0.5 * r.m_RingBeamWidth);
    s.Circle(cx, cy, std::max(0.0, g.meridian.ringBeamRadius - 0.5 * r.m_RingBeamWidth));

    s.Layer(kLayerShell);
    s.Circle(cx, cy, g.top.radius + 0.5 * g.top.thickness);

    s.Layer(kLayerColumns);
    for (const ColumnLine& c : g.columnLines) s.Line(cx + c.top.x, cy + c.top.y, cx + c.foot.x, cy + c.foot.y);

    s.Layer(kLayerDimensions);
    // Each circle of the plan with its diameter, each at its own angle: the ring foundation's outer
    // edge, the ring beam's outer edge, the throat and the top's outer edge.
    const double beamOuter = g.meridian.ringBeamRadius + 0.5 * r.m_RingBeamWidth;
    const double topOuter = g.top.radius + 0.5 * g.top.thickness;
    s.DiameterDimension(cx, cy, footingOuter, 45, textH, "Φ" + Fixed3(2 * footingOuter));
    s.DiameterDimension(cx, cy, beamOuter, 135, textH, "Φ" + Fixed3(2 * beamOuter));
    s.DiameterDimension(cx, cy, throat.radius, -45, textH, "Φ" + Fixed3(2 * throat.radius));
    s.DiameterDimension(cx, cy, topOuter, -135, textH, "Φ" + Fixed3(2 * topOuter));

    s.Layer("0");
    s.Text(cx, cy - 1.1 * footingOuter - 3 * textH, 1.4 * textH,
           "平面（斜支柱 " + std::to_string(static_cast<int>(r.m_ColumnPairs)) + " 对）", true);
}

}  // namespace

Result<std::string> TowerDxfText(const TowerOutline& g) {
    if (g.stations.empty()) return Fail("塔体尺寸图没有壳体站点，无法导出 DXF");
    // dxflib writes a named file: a temporary one in the system's temporary folder, read back here.
    const std::optional<std::filesystem::path> made = platform::MakeTemporaryFile("corvex-", ".dxf");
    if (!made) return Fail("无法导出 DXF：临时文件夹中无法建立文件");
    const std::filesystem::path scratch = *made;
    std::error_code error;
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> w(dxf.out(scratch.string().c_str(), DL_Codes::AC1015));
        if (!w || w->openFailed()) {
            std::filesystem::remove(scratch, error);
            return Fail("无法导出 DXF：临时文件 " + scratch.string() + " 无法创建");
        }
        dxf.writeHeader(*w);
        w->dxfString(9, "$INSUNITS");  // drawing units: metres
        w->dxfInt(70, 6);
        w->sectionEnd();
        w->sectionTables();
        dxf.writeVPort(*w);
        double dashDot[] = {1.2, -0.3, 0.0, -0.3};
        w->tableLinetypes(4);
        dxf.writeLinetype(*w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*w, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dxf.writeLinetype(*w, DL_LinetypeData("DASHDOT", "Dash dot __ . __ .", 0, 4, 1.8, dashDot));
        w->tableEnd();
        struct LayerStyle {
            const char* name;
            int colour;
            const char* linetype;
            int weight;  // 1/100 mm
        };
        const LayerStyle layers[] = {{"0", 7, "CONTINUOUS", 25},          {kLayerAxis, 1, "DASHDOT", 18},
                                     {kLayerShell, 5, "CONTINUOUS", 50},   {kLayerRingBeam, 8, "CONTINUOUS", 50},
                                     {kLayerColumns, 30, "CONTINUOUS", 35}, {kLayerFoundation, 8, "CONTINUOUS", 50},
                                     {kLayerGround, 7, "CONTINUOUS", 35},  {kLayerLevels, 7, "CONTINUOUS", 18},
                                     {kLayerDimensions, 4, "CONTINUOUS", 18}};
        w->tableLayers(static_cast<int>(std::size(layers)));
        for (const LayerStyle& l : layers)
            dxf.writeLayer(*w, DL_LayerData(l.name, 0), DL_Attributes("", l.colour, l.weight, l.linetype, 1.0));
        w->tableEnd();
        w->tableStyle(1);
        // A TrueType font that holds the Chinese texts, which CAD programs on Chinese systems have;
        // a font of Latin letters only would show them as "?".
        dxf.writeStyle(*w, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, kTextFont, ""));
        w->tableEnd();
        dxf.writeView(*w);
        dxf.writeUcs(*w);
        w->tableAppid(1);
        dxf.writeAppid(*w, "ACAD");
        w->tableEnd();
        const double textH = std::max(0.3, g.record.m_TowerHeight / 60);
        dxf.writeDimStyle(*w, textH, textH * 0.6, textH * 0.6, textH * 0.5, textH);
        dxf.writeBlockRecord(*w);
        w->tableEnd();
        w->sectionEnd();
        w->sectionBlocks();
        for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(*w, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(*w, block);
        }
        w->sectionEnd();
        w->sectionEntities();
        Sheet sheet(dxf, *w);
        Elevation(sheet, g, textH);
        double half = 0.5 * std::abs(g.record.m_BottomDiameter);
        for (const StationRow& st : g.stations) half = std::max(half, st.radius + 0.5 * st.thickness);
        const double footingOuter = g.columns.footingBaseRadius + 0.5 * g.record.m_FootingWidth;
        half = std::max(half, footingOuter);
        // The plan beside the elevation, right of its level marks, its centre at the throat's height.
        Plan(sheet, g, half + 16 * textH + 1.1 * footingOuter, g.stations[g.throatRow].z, textH);
        w->sectionEnd();
        dxf.writeObjects(*w);
        dxf.writeObjectsEnd(*w);
        w->dxfEOF();
        w->close();
    }
    std::ifstream in(scratch, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const bool read = static_cast<bool>(in) || in.eof();
    in.close();
    std::filesystem::remove(scratch, error);
    if (!read || bytes.str().empty()) return Fail("无法导出 DXF：临时文件 " + scratch.string() + " 无法读回");
    return bytes.str();
}

Status WriteTowerDxf(const TowerOutline& outline, const std::filesystem::path& file) {
    const Result<std::string> text = TowerDxfText(outline);
    if (!text) return text.failure();
    if (const auto failure = platform::ReplaceFile(file, *text)) {
        std::string message = "无法写入 ";
        message += text::Shown(file.string(), text::kShownPathCharacters);
        message += "：";
        message += failure->error.message();
        return FileFail(std::move(message));
    }
    return {};
}

}  // namespace corvex::cad
