#include "icon_drawing.h"

#include <QPainter>
#include <QPolygonF>

#include <array>

namespace quellmark::art {

namespace {

constexpr int kLargeSize = 32;
constexpr int kSmallSize = 16;

// The standard 16-colour palette in its usual order.
const std::vector<QRgb> kStandardPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
const std::vector<QRgb> kMonochromePalette{qRgb(0, 0, 0), qRgb(255, 255, 255)};

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kLightGrey = qRgb(192, 192, 192);
constexpr QRgb kDarkGrey = qRgb(128, 128, 128);

// The colours one image draws the parts with.
struct Inks {
    QRgb outline;
    QRgb sheet;
    QRgb band;
    QRgb line;
    QRgb wedge;
};

constexpr Inks kColourInks{kBlack, kWhite, kCyan, kLightGrey, kDarkGrey};
constexpr Inks kMonochromeInks{kBlack, kWhite, kWhite, kWhite, kBlack};

// The drawing on a 32-pixel grid: the sheet's corners, with its top and
// bottom edges stepping down to the right.
constexpr double kSheetLeft = 3;
constexpr double kSheetRight = 25;
constexpr double kSheetTop = 4;
constexpr double kSheetDrop = 6; // how much lower the right end of each edge lies
constexpr double kSheetHeight = 19;
constexpr double kBandDepth = 4;
constexpr double kLineDepth = 6;
constexpr std::array<QPointF, 3> kWedge{{{26, 22}, {31, 26}, {26, 30}}};

QPolygonF slantedStrip(double top, double depth, double scale) {
    return QPolygonF({QPointF(kSheetLeft, kSheetTop + top) * scale,
                      QPointF(kSheetRight, kSheetTop + kSheetDrop + top) * scale,
                      QPointF(kSheetRight, kSheetTop + kSheetDrop + top + depth) * scale,
                      QPointF(kSheetLeft, kSheetTop + top + depth) * scale});
}

QImage drawIcon(int size, const Inks& inks) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const double scale = static_cast<double>(size) / kLargeSize;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(inks.sheet));
    painter.drawPolygon(slantedStrip(0, kSheetHeight, scale));
    painter.setBrush(QColor(inks.band));
    painter.drawPolygon(slantedStrip(0, kBandDepth, scale));
    painter.setBrush(QColor(inks.line));
    // One pixel thick at any size, so the small image keeps an unbroken line.
    painter.drawPolygon(slantedStrip(kLineDepth - 1, 1 / scale, scale));

    painter.setPen(QPen(QColor(inks.outline), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(slantedStrip(0, kSheetHeight, scale));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(inks.wedge));
    QPolygonF wedge;
    for (const QPointF& corner : kWedge) {
        wedge << corner * scale;
    }
    painter.drawPolygon(wedge);
    return image;
}

} // namespace

std::vector<IndexedPicture> drawIconImages() {
    return {indexFlatDrawing(drawIcon(kLargeSize, kMonochromeInks), kMonochromePalette),
            indexFlatDrawing(drawIcon(kLargeSize, kColourInks), kStandardPalette),
            indexFlatDrawing(drawIcon(kSmallSize, kColourInks), kStandardPalette)};
}

} // namespace quellmark::art
