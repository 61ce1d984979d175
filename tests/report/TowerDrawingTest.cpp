// The tower drawing: the shell lands where the station table puts it, at the drawing's scale.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <charconv>
#include <sstream>

#include "TestSupport.h"
#include "generate/Generation.h"
#include "report/TowerDrawing.h"
#include "sizes/StandardSizes.h"

namespace corvex {
namespace {

using report::TowerView;

struct Row {
    double z, t, r;
};

// The rows of Input1.Data as the run writes them, read back from the text.
std::vector<Row> StationRows(const DesignRecord& record) {
    DesignRecord copy = record;
    GeneratedTexts texts;
    EXPECT_FALSE(GenerateTexts(copy, texts));
    std::vector<Row> rows;
    std::istringstream in(texts.stationTable);
    int n;
    Row row;
    while (in >> n >> row.z >> row.t >> row.r) rows.push_back(row);
    return rows;
}

struct Case {
    const char* name;
    int sizeRow;  // -1: the defaults
};

class ShellAtScale : public testing::TestWithParam<Case> {};

// The drawn outline's corner of one station against the station table: both faces, both sides,
// within a pixel at the drawing's scale.
TEST_P(ShellAtScale, ThroatTopAndBaseMatchTheStationTable) {
    const DesignRecord record = GetParam().sizeRow < 0 ? DesignRecord{} : test::StandardSize(GetParam().sizeRow);
    const std::vector<Row> rows = StationRows(record);
    ASSERT_GE(rows.size(), 3u);
    report::TowerGeometry geometry;
    ASSERT_FALSE(report::ComputeTowerGeometry(record, geometry));
    ASSERT_EQ(geometry.stations.size(), rows.size());

    const QRectF area(0, 0, 1400, 900);
    const report::TowerLayout layout = report::LayoutTowerDrawing(geometry, area, TowerView::ElevationAndPlan);
    const double s = layout.scale;
    ASSERT_GT(s, 0);
    const std::vector<QPolygonF> walls = report::ShellWallPolygons(geometry, layout);
    ASSERT_EQ(walls.size(), 2u);

    // The throat is the row of the smallest radius; the base the ring beam; the top the last row.
    std::size_t throat = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].r < rows[throat].r) throat = i;
    const double axisX = layout.elevation.map(QPointF(0, 0)).x();
    const double groundY = layout.elevation.map(QPointF(0, 0)).y();
    const std::size_t n = rows.size() + 1;  // the stations and the tower top, up each face
    for (const auto& [name, i] : {std::pair{"base", std::size_t{0}}, std::pair{"throat", throat},
                                  std::pair{"top row", rows.size() - 1}}) {
        SCOPED_TRACE(name);
        const Row& row = rows[i];
        const double outer = row.r + row.t / 2;
        const double inner = row.r - row.t / 2;
        const double levelY = groundY - row.z * s;
        for (int side = 0; side < 2; ++side) {
            const double sign = side == 0 ? -1 : 1;
            const QPointF up = walls[side][static_cast<int>(i)];
            const QPointF down = walls[side][static_cast<int>(2 * n - 1 - i)];
            EXPECT_NEAR(up.x(), axisX + sign * outer * s, 1.0);
            EXPECT_NEAR(down.x(), axisX + sign * inner * s, 1.0);
            EXPECT_NEAR(up.y(), levelY, 1.0);
            EXPECT_NEAR(down.y(), levelY, 1.0);
        }
    }
    // The whole elevation lies in its frame, and the frames in the area.
    for (const QPolygonF& wall : walls)
        for (const QPointF& p : wall) EXPECT_TRUE(layout.elevationFrame.contains(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(area.contains(layout.elevationFrame.united(layout.planFrame).adjusted(1, 1, -1, -1)));
    EXPECT_FALSE(layout.elevationFrame.intersects(layout.planFrame.adjusted(1, 0, 0, 0)));

    // What is painted: the wall's fill halfway up the shell between two stations on the right.
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        report::PaintTowerDrawing(painter, geometry, area, TowerView::ElevationAndPlan);
    }
    const std::size_t k = throat / 2;
    const double z = (rows[k].z + rows[k + 1].z) / 2;
    const double r = (rows[k].r + rows[k + 1].r) / 2;
    const QPoint inside = layout.elevation.map(QPointF(r, z)).toPoint();
    const double thicknessPixels = rows[k].t * s;
    if (thicknessPixels >= 4) {
        EXPECT_NE(image.pixelColor(inside), QColor(Qt::white));
    }
    EXPECT_EQ(image.pixelColor(QPoint(static_cast<int>(axisX + (r + 3) * s), inside.y())), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Designs, ShellAtScale,
                         testing::Values(Case{"defaults", -1}, Case{"size1000", 2}, Case{"size5000", 11},
                                         Case{"size16000", 27}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TowerDrawing, RefusedDesignGivesTheReason) {
    DesignRecord record;
    record.m_ColumnPairs = 2;
    report::TowerGeometry geometry;
    const auto reason = report::ComputeTowerGeometry(record, geometry);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("斜支柱对数"), std::string::npos) << *reason;
}

TEST(TowerDrawing, ColumnsRunFromTheRingBeamToTheFoundation) {
    report::TowerGeometry g;
    ASSERT_FALSE(report::ComputeTowerGeometry(DesignRecord{}, g));
    ASSERT_EQ(g.columnLines.size(), 48u);  // 24 pairs
    for (const report::ColumnLine& c : g.columnLines) {
        EXPECT_NEAR(std::hypot(c.top.x, c.top.y), g.meridian.ringBeamRadius, 1e-9);
        EXPECT_NEAR(std::hypot(c.foot.x, c.foot.y), g.columns.columnFootRadius, 1e-9);
        const double length = std::hypot(c.top.x - c.foot.x, c.top.y - c.foot.y, c.top.z - c.foot.z);
        EXPECT_NEAR(length, g.columns.columnLength, 0.01);  // the model puts the top ends on the tangent plane
    }
    // The two columns of pair 0 lie mirrored about +x, their top ends 2 x m_UpperHalfSpacing apart.
    EXPECT_NEAR(g.columnLines[0].top.y, -g.columnLines[1].top.y, 1e-12);
    EXPECT_NEAR(g.columnLines[1].top.y - g.columnLines[0].top.y, 2 * 0.3, 1e-9);
}

}  // namespace
}  // namespace corvex

int main(int argc, char** argv) {
    // Test discovery runs this without the tests' environment: no display there either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
