// Writes the program icon for the desktop's icon theme: velmora.svg and velmora-SIZE.png for
// every size given, all from the drawing the window icon uses.
//   make_icons FOLDER SIZE...
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "app/ui/AppIcon.h"

namespace {

// The units of the SVG's view box; the PNG files are drawn at their own size instead.
constexpr int kDesignSize = 32;

bool writePng(const QDir& folder, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintAppIcon(painter, size);
    // The painter has to be finished before the image it draws on is saved.
    painter.end();
    return image.save(folder.filePath(QStringLiteral("velmora-%1.png").arg(size)));
}

bool writeSvg(const QDir& folder) {
    QSvgGenerator svg;
    svg.setFileName(folder.filePath(QStringLiteral("velmora.svg")));
    svg.setSize(QSize(kDesignSize, kDesignSize));
    svg.setViewBox(QRect(0, 0, kDesignSize, kDesignSize));
    svg.setTitle(QStringLiteral("Velmora"));
    QPainter painter;
    // Beginning fails when the SVG file cannot be opened for writing.
    if (!painter.begin(&svg))
        return false;
    PaintAppIcon(painter, kDesignSize);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    // The program's own name counts too, so three means a folder and one size.
    if (arguments.size() < 3) {
        std::fputs("usage: make_icons FOLDER SIZE...\n", stderr);
        return 2;
    }
    const QDir folder(arguments.at(1));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder.path()) || !writeSvg(folder))
        return 1;
    for (const QString& size : arguments.mid(2)) {
        // A size that is no number becomes 0, whose empty image cannot be saved, so the run ends
        // with 1. Files written before it stay.
        if (!writePng(folder, size.toInt()))
            return 1;
    }
    return 0;
}
