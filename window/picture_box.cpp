#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace quellmark {

PictureBox::PictureBox(const QImage& picture, QWidget* parent)
    // Scaling premultiplied pixels keeps the colour of a transparent pixel
    // (white in a GIF) out of its neighbours: no white fringe on the edges.
    : QWidget(parent), picture_(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (scaled_.isNull() || scaled_.devicePixelRatio() != devicePixelRatioF()) {
        scaled_ = scaledForScreen();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, scaled_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    scaled_ = QPixmap();
}

// Scaled once to the box's size in device pixels, so that at a high pixel
// ratio the picture is drawn from its own pixels rather than blown up.
QPixmap PictureBox::scaledForScreen() const {
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    QPixmap pixmap = QPixmap::fromImage(
        picture_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Taken, so that it never reaches the background; a double click arrives
// here as a press too.
void PictureBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace quellmark
