#include "playfield.h"

#include "mouse_codes.h"
#include "twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quellmark {

namespace {

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}

} // namespace

Playfield::Playfield(const QImage& background, PressHandler onPress, QWidget* parent)
    : QWidget(parent), background_(background), onPress_(std::move(onPress)) {
    // The picture covers every pixel, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Playfield::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, background_);
}

void Playfield::mousePressEvent(QMouseEvent* event) {
    const int button = buttonCode(event->button());
    if (button == 0) {
        return;
    }
    // The pixel the pointer is on, even where a high pixel ratio gives a
    // position between logical pixels.
    const QPointF at = event->position();
    onPress_(button, shiftCode(event->modifiers()), toTwips(static_cast<int>(std::floor(at.x()))),
             toTwips(static_cast<int>(std::floor(at.y()))));
}

} // namespace quellmark
