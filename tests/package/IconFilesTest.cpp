// The icon theme's files painted by the build: each PNG has its size and shows the tower, and the
// SVG, rendered at a PNG's size, gives the same picture (a broken export would lose the gradient,
// the scale or the shapes).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdlib>

namespace {

const QString kIconDir = QStringLiteral(CORVEX_ICON_DIR "/hicolor");

QImage RenderSvg(int size) {
    QSvgRenderer renderer(kIconDir + QStringLiteral("/scalable/apps/corvex.svg"));
    EXPECT_TRUE(renderer.isValid());
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// The share of pixels that are (nearly) opaque.
double Coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 200;
    return static_cast<double>(opaque) / (image.width() * image.height());
}

// The mean difference of the two pictures' channels, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

TEST(IconFiles, EachPngHasItsSizeAndTheSvgDrawsTheSamePicture) {
    const QStringList sizes =
        QDir(kIconDir).entryList({QStringLiteral("*x*")}, QDir::Dirs, QDir::Name);
    ASSERT_GE(sizes.size(), 5) << "PNG sizes in " << kIconDir.toStdString();
    for (const QString& name : sizes) {
        SCOPED_TRACE(name.toStdString());
        const int size = name.section(QLatin1Char('x'), 0, 0).toInt();
        const QImage png(kIconDir + QLatin1Char('/') + name + QStringLiteral("/apps/corvex.png"));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.size(), QSize(size, size));
        EXPECT_TRUE(png.hasAlphaChannel());
        // The tower covers a good part of the square, and the corners stay clear.
        EXPECT_GT(Coverage(png), 0.2);
        EXPECT_LT(Coverage(png), 0.8);
        EXPECT_EQ(qAlpha(png.pixel(0, size - 1)), 0);
        if (size >= 32) {
            const QImage svg = RenderSvg(size);
            EXPECT_LT(MeanDifference(png.convertToFormat(svg.format()), svg), 1.0);
        }
    }
}

}  // namespace
