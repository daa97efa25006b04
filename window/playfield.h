#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace quellmark {

// The client area: the background picture at its natural size, clipped at
// the edges, and the presses that land on it and on nothing in front of it.
class Playfield : public QWidget {
    Q_OBJECT

public:
    // Button and shift state as bit sets (1 left, 2 right, 4 middle;
    // 1 Shift, 2 Ctrl, 4 Alt), position in twips.
    using PressHandler = std::function<void(int button, int shift, float x, float y)>;

    Playfield(const QImage& background, PressHandler onPress, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage background_;
    PressHandler onPress_;
};

} // namespace quellmark
