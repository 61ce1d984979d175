// The tower drawing as DXF, read back with dxflib: its layers, the entities on each, and the
// numbers of the outline (levels, diameters, faces) where they stand.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "cad/TowerDxf.h"
#include "platform/FileSet.h"
#include "record/DesignRecord.h"

namespace corvex::cad {
namespace {

// What a DXF reader sees: the layers, and per layer the entities by kind, the texts, the
// polylines' vertices and the dimensions' measured points.
struct Reader : DL_CreationAdapter {
    std::vector<std::string> layers;
    std::map<std::string, std::map<std::string, int>> entities;  // layer -> kind -> count
    std::vector<std::pair<std::string, std::string>> texts;      // (layer, text)
    std::vector<std::vector<std::pair<double, double>>> shellPolylines;
    std::vector<double> dimensionLines;  // the lengths of the lines on the dimensions' layer
    std::vector<double> circles;         // radii
    std::vector<std::pair<std::string, std::string>> styles;  // (name, primary font file)
    struct Placed {
        std::string layer, text;
        double x, y, height;
    };
    std::vector<Placed> placed;

    std::string Layer() const { return attributes.getLayer(); }
    void Count(const char* kind) { ++entities[Layer()][kind]; }

    void addLayer(const DL_LayerData& d) override { layers.push_back(d.name); }
    void addTextStyle(const DL_StyleData& d) override { styles.emplace_back(d.name, d.primaryFontFile); }
    void addLine(const DL_LineData& d) override {
        Count("LINE");
        if (Layer() == kLayerDimensions) dimensionLines.push_back(std::hypot(d.x2 - d.x1, d.y2 - d.y1));
    }
    void addCircle(const DL_CircleData& d) override {
        Count("CIRCLE");
        circles.push_back(d.radius);
    }
    void addPolyline(const DL_PolylineData&) override {
        Count("POLYLINE");
        if (Layer() == kLayerShell) shellPolylines.emplace_back();
        inShell = Layer() == kLayerShell;
    }
    void addVertex(const DL_VertexData& d) override {
        if (inShell && !shellPolylines.empty()) shellPolylines.back().emplace_back(d.x, d.y);
    }
    void addText(const DL_TextData& d) override {
        Count("TEXT");
        texts.emplace_back(Layer(), d.text);
        placed.push_back({Layer(), d.text, d.ipx, d.ipy, d.height});
    }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { Count("DIMENSION"); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { Count("DIMENSION"); }
    bool inShell = false;
};

TowerOutline DefaultOutline() {
    const Result<TowerOutline> outline = ComputeTowerOutline(DesignRecord{});
    EXPECT_TRUE(outline) << outline.error();
    return *outline;
}

bool HasText(const Reader& r, const std::string& layer, const std::string& text) {
    for (const auto& [l, t] : r.texts)
        if (l == layer && t.find(text) != std::string::npos) return true;
    return false;
}

// The DXF encoding of a text beyond ASCII, as the file carries it (\U+XXXX).
std::string Encoded(const char* utf8text) {
    std::string out;
    const std::string s(utf8text);
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += s[i++];
            continue;
        }
        const int extra = c >= 0xE0 ? 2 : 1;
        unsigned code = c & (extra == 2 ? 0x0Fu : 0x1Fu);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        i += extra + 1;
        char b[12];
        std::snprintf(b, sizeof b, "\\U+%04X", code);
        out += b;
    }
    return out;
}

TEST(TowerDxf, TheDefaultTowerReadsBackWithItsLayersAndEntities) {
    const test::ScratchDir dir;
    const TowerOutline g = DefaultOutline();
    const auto file = dir / "塔形.dxf";
    const Status written = WriteTowerDxf(g, file);
    ASSERT_TRUE(written) << written.error();
    Reader r;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(file.string(), &r));

    const std::set<std::string> layers(r.layers.begin(), r.layers.end());
    EXPECT_EQ(layers, (std::set<std::string>{"0", kLayerAxis, kLayerShell, kLayerRingBeam, kLayerColumns,
                                             kLayerFoundation, kLayerGround, kLayerLevels, kLayerDimensions}));
    int nearColumns = 0;
    for (const ColumnLine& c : g.columnLines) nearColumns += c.top.y <= 1e-9 || c.foot.y <= 1e-9;
    const int columns = static_cast<int>(g.columnLines.size());
    EXPECT_EQ(columns, 2 * static_cast<int>(g.record.m_ColumnPairs));
    const struct {
        const char* layer;
        const char* kind;
        int count;
    } expected[] = {
        {kLayerShell, "POLYLINE", 2},            // the wall each side of the axis
        {kLayerShell, "CIRCLE", 1},              // the top in the plan
        {kLayerRingBeam, "POLYLINE", 2},
        {kLayerRingBeam, "CIRCLE", 2},
        {kLayerColumns, "LINE", nearColumns + columns},  // the near half in the elevation, all in the plan
        {kLayerFoundation, "POLYLINE", 2},
        {kLayerFoundation, "CIRCLE", 2},
        {kLayerGround, "LINE", 1},
        {kLayerAxis, "LINE", 4},                 // the axis, the throat, the plan's two centre lines
        {kLayerAxis, "CIRCLE", 1},               // the throat in the plan
        {kLayerLevels, "TEXT", 6},
        {kLayerLevels, "POLYLINE", 6},
        // Four diameters in the elevation, four in the plan (each of its circles: the foundation,
        // the ring beam, the throat, the top), drawn from lines, arrows and texts (no DIMENSION
        // entity, whose graphics block not every reader makes).
        {kLayerDimensions, "TEXT", 8},
        {kLayerDimensions, "POLYLINE", 16},
        {kLayerDimensions, "DIMENSION", 0},
    };
    for (const auto& e : expected) EXPECT_EQ(r.entities[e.layer][e.kind], e.count) << e.layer << ' ' << e.kind;

    // The wall: up the outer face through every station (and the top), down the inner face.
    ASSERT_EQ(r.shellPolylines.size(), 2u);
    const std::size_t rows = g.stations.size() + (g.top.z > g.stations.back().z ? 1 : 0);
    for (const auto& wall : r.shellPolylines) ASSERT_EQ(wall.size(), 2 * rows);
    const auto& right = r.shellPolylines[1];
    EXPECT_NEAR(right.front().first, g.stations[0].radius + 0.5 * g.stations[0].thickness, 1e-9);
    EXPECT_NEAR(right.front().second, g.stations[0].z, 1e-9);
    EXPECT_NEAR(right[rows - 1].second, g.top.z, 1e-9);
    EXPECT_NEAR(right[rows].first, g.top.radius - 0.5 * g.top.thickness, 1e-9);

    // Each diameter's text says what its line measures, and the throat's and the foundation's are there.
    std::vector<double> stated;
    const std::string phi = Encoded("Φ");
    for (const auto& [layer, text] : r.texts)
        if (layer == kLayerDimensions) {
            ASSERT_EQ(text.rfind(phi, 0), 0u) << text;
            stated.push_back(std::stod(text.substr(phi.size())));
            bool measured = false;
            for (double length : r.dimensionLines) measured |= std::abs(length - stated.back()) < 0.0005 + 1e-9;
            EXPECT_TRUE(measured) << text;
        }
    const double throat = 2 * g.stations[g.throatRow].radius;
    const double footing = 2 * (g.columns.footingBaseRadius + 0.5 * g.record.m_FootingWidth);
    for (double expected : {throat, footing, g.record.m_BottomDiameter, 2 * g.top.radius})
        EXPECT_TRUE(std::any_of(stated.begin(), stated.end(), [&](double v) { return std::abs(v - expected) < 0.0005 + 1e-9; }))
            << expected;

    // No two texts of the drawing on top of each other: their anchors at least a text's height apart.
    for (std::size_t i = 0; i < r.placed.size(); ++i)
        for (std::size_t j = i + 1; j < r.placed.size(); ++j) {
            const auto& a = r.placed[i];
            const auto& b = r.placed[j];
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), std::min(a.height, b.height)) << a.text << " / " << b.text;
        }
    // The one text style names a TrueType font that holds Chinese, by its family name in the
    // style's ACAD data (where this version of the format keeps it).
    ASSERT_EQ(r.styles.size(), 1u);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t style = bytes.find("AcDbTextStyleTableRecord");
    ASSERT_NE(style, std::string::npos);
    EXPECT_NE(bytes.find("1001\nACAD\n1000\nSimSun\n", style), std::string::npos);

    // The levels in Chinese (\U+ escapes in the file), with their values.
    char top[32];
    std::snprintf(top, sizeof top, " +%.3f", g.top.z);
    EXPECT_TRUE(HasText(r, kLayerLevels, Encoded("塔顶") + top)) << top;
    EXPECT_TRUE(HasText(r, kLayerLevels, Encoded("地面") + " " + Encoded("±") + "0.000"));
    EXPECT_TRUE(HasText(r, "0", Encoded("立面")));
}

// dxflib prints its numbers with the C library; a comma-decimal locale must not reach the file.
TEST(TowerDxf, TheFileDoesNotDependOnTheLocale) {
    const TowerOutline g = DefaultOutline();
    const Result<std::string> plain = TowerDxfText(g);
    ASSERT_TRUE(plain) << plain.error();
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) CORVEX_CANNOT_RUN_HERE("de_DE.UTF-8 missing");
    const Result<std::string> german = TowerDxfText(g);
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(german) << german.error();
    EXPECT_TRUE(*plain == *german);
}

// A file that cannot be written: the reason names it, and an earlier file stays as it was.
TEST(TowerDxf, AFailedWriteNamesTheFileAndKeepsTheEarlierOne) {
    const test::ScratchDir dir;
    const TowerOutline g = DefaultOutline();
    const Status missingFolder = WriteTowerDxf(g, dir / "没有此文件夹" / "塔形.dxf");
    ASSERT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.error().find("塔形.dxf"), std::string::npos) << missingFolder.error();
    test::WriteFile(dir / "old.dxf", "earlier");
    platform::SetRenameFault([](const std::filesystem::path&) { return std::make_error_code(std::errc::no_space_on_device); });
    const Status full = WriteTowerDxf(g, dir / "old.dxf");
    platform::SetRenameFault({});
    ASSERT_FALSE(full);
    EXPECT_NE(full.error().find("old.dxf"), std::string::npos) << full.error();
    EXPECT_EQ(test::ReadFile(dir / "old.dxf"), "earlier");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "old.dxf") << "a temporary file was left";
}

}  // namespace
}  // namespace corvex::cad
