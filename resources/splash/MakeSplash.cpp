// Draws the splash bitmap and writes it as an 8-bit bitmap file with its colour table:
//   make_splash <output file>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    // Font lookup and text drawing in Qt need a live application object, so it comes before the
    // painter and outlives the fonts.
    QGuiApplication app(argc, argv);
    constexpr int kWidth = 420;
    constexpr int kHeight = 240;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(28, 62, 120));
    sky.setColorAt(1, QColor(12, 28, 60));
    p.fillRect(image.rect(), sky);
    // Three axes.
    p.setPen(QPen(QColor(250, 200, 60), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(60, 170, 140, 170);
    p.drawLine(60, 170, 60, 90);
    p.drawLine(60, 170, 110, 120);
    // The disc is filled without an outline. Text is drawn with the pen, so a pen has to be set
    // again before the title.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(120, 100), 9, 9);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(170, 70, 240, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(200, 215, 240));
    p.drawText(QRect(172, 128, 240, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Positioning unit configuration"));
    p.setPen(QColor(150, 170, 210));
    // Right-aligned text ends 14 pixels short of the edge, at x = 406.
    p.drawText(QRect(0, kHeight - 30, kWidth - 14, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Version 1.0"));
    p.end();
    // The gradient holds more shades than a 256-entry table may carry, so dithering spreads the
    // rounding error instead of leaving bands. Painting must have ended before the pixels are
    // converted.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    return indexed.save(QString::fromLocal8Bit(argv[1]), "BMP") ? 0 : 1;
}
