// Writes the icon theme's files of the tower icon: corvex-icon-files DIR SIZE...
// makes DIR/hicolor/<size>x<size>/apps/corvex.png for each size and
// DIR/hicolor/scalable/apps/corvex.svg, all painted by the window icon's own drawing.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "res/TowerIcon.h"

namespace {

bool MakeFolder(const QString& folder) {
    if (QDir().mkpath(folder)) return true;
    std::fprintf(stderr, "corvex-icon-files: cannot make the folder %s\n", qPrintable(folder));
    return false;
}

bool WritePng(const QString& root, int size) {
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    if (!MakeFolder(folder)) return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size, size);
        corvex::res::PaintTower(painter);
    }
    const QString file = folder + QStringLiteral("/corvex.png");
    if (image.save(file, "PNG")) return true;
    std::fprintf(stderr, "corvex-icon-files: cannot write %s\n", qPrintable(file));
    return false;
}

bool WriteSvg(const QString& root) {
    const QString folder = root + QStringLiteral("/hicolor/scalable/apps");
    if (!MakeFolder(folder)) return false;
    // Drawn on a 256-unit canvas; the viewBox lets it scale to any size.
    const int canvas = 256;
    const QString file = folder + QStringLiteral("/corvex.svg");
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(canvas, canvas));
    svg.setViewBox(QRect(0, 0, canvas, canvas));
    svg.setTitle(QStringLiteral("Corvex"));
    svg.setDescription(QStringLiteral("A hyperbolic cooling tower on its columns"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "corvex-icon-files: cannot write %s\n", qPrintable(file));
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(canvas, canvas);
    corvex::res::PaintTower(painter);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: corvex-icon-files DIR SIZE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || !WritePng(root, size)) return 1;
    }
    return WriteSvg(root) ? 0 : 1;
}
