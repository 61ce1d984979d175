// The tower drawing: the shell lands where the outline's stations put it, at the drawing's scale.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "TestSupport.h"
#include "generate/TowerOutline.h"
#include "report/TowerDrawing.h"
#include "sizes/StandardSizes.h"

namespace corvex {
namespace {

using report::TowerView;

struct Case {
    const char* name;
    int sizeRow;  // -1: the defaults
};

class ShellAtScale : public testing::TestWithParam<Case> {};

// The drawn outline's corner of one station against the station table: both faces, both sides,
// within a pixel at the drawing's scale.
TEST_P(ShellAtScale, ThroatTopAndBaseMatchTheStationTable) {
    const DesignRecord record = GetParam().sizeRow < 0 ? DesignRecord{} : test::StandardSize(GetParam().sizeRow);
    const Result<TowerOutline> outline = ComputeTowerOutline(record);
    ASSERT_TRUE(outline) << outline.error();
    const TowerOutline& geometry = *outline;
    const std::vector<StationRow>& rows = geometry.stations;  // the station table as written
    ASSERT_GE(rows.size(), 3u);

    const QRectF area(0, 0, 1400, 900);
    const report::TowerLayout layout = report::LayoutTowerDrawing(geometry, area, TowerView::ElevationAndPlan);
    const double s = layout.scale;
    ASSERT_GT(s, 0);
    const std::vector<QPolygonF> walls = report::ShellWallPolygons(geometry, layout);
    ASSERT_EQ(walls.size(), 2u);

    // The throat is the row of the smallest radius; the base the ring beam; the top the last row.
    std::size_t throat = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].radius < rows[throat].radius) throat = i;
    const double axisX = layout.elevation.map(QPointF(0, 0)).x();
    const double groundY = layout.elevation.map(QPointF(0, 0)).y();
    const std::size_t n = rows.size() + 1;  // the stations and the tower top, up each face
    for (const auto& [name, i] : {std::pair{"base", std::size_t{0}}, std::pair{"throat", throat},
                                  std::pair{"top row", rows.size() - 1}}) {
        SCOPED_TRACE(name);
        const StationRow& row = rows[i];
        const double outer = row.radius + row.thickness / 2;
        const double inner = row.radius - row.thickness / 2;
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
    const double r = (rows[k].radius + rows[k + 1].radius) / 2;
    const QPoint inside = layout.elevation.map(QPointF(r, z)).toPoint();
    const double thicknessPixels = rows[k].thickness * s;
    if (thicknessPixels >= 4) {
        EXPECT_NE(image.pixelColor(inside), QColor(Qt::white));
    }
    EXPECT_EQ(image.pixelColor(QPoint(static_cast<int>(axisX + (r + 3) * s), inside.y())), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Designs, ShellAtScale,
                         testing::Values(Case{"defaults", -1}, Case{"size1000", 2}, Case{"size5000", 11},
                                         Case{"size16000", 27}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvex

int main(int argc, char** argv) {
    // Test discovery runs this without the tests' environment: no display there either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
