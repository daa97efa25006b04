#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace quellmark {

// A picture control: its picture scaled to fill the box exactly, each axis by
// its own factor, with transparent pixels showing what lies below. It takes
// every mouse press in its box, over transparent pixels too, and does nothing
// with it.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(const QImage& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap scaledForScreen() const;

    QImage picture_;
    QPixmap scaled_;
};

} // namespace quellmark
