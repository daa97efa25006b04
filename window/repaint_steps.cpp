// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "repaint_steps.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QWidget>

#include <cmath>
#include <utility>

namespace quellmark {

namespace {

// Beyond this many logical pixels a step costs more than repainting the
// whole window, which is some 300 pixels across.
constexpr int kLongestStep = 64;
// How near a whole number x * ratio / s must be to count as one: ratios
// such as 2.5 are exact in a double, others (8 / 3) are not quite.
constexpr qreal kWholeSlack = 1e-6;

bool isWhole(qreal value) {
    return std::abs(value - std::round(value)) < kWholeSlack;
}

int firstStep(qreal ratio, int largestPlatformScale) {
    for (int step = 1; step <= kLongestStep; ++step) {
        bool whole = true;
        // On a scale of 1 Qt's rounding is the grid's own.
        for (int scale = 2; scale <= largestPlatformScale && whole; ++scale) {
            whole = isWhole(step * ratio / scale);
        }
        if (whole) {
            return step;
        }
    }
    return 0;
}

int down(int edge, int step) {
    return edge - ((edge % step) + step) % step;
}

int up(int edge, int step) {
    return down(edge + step - 1, step);
}

} // namespace

RepaintSteps::RepaintSteps(qreal ratio, int largestPlatformScale)
    : step_(firstStep(ratio, largestPlatformScale)) {}

PlatformSteps::PlatformSteps()
    // Only Qt's Wayland platform puts a scale of its own (the output's,
    // whole) under the window.
    : platformScales_(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {}

const RepaintSteps& PlatformSteps::at(qreal ratio) {
    if (ratio_ != ratio) {
        ratio_ = ratio;
        // Qt's scale over the platform's is taken here to be at least 1, as
        // a desktop sets it.
        steps_ = {ratio, platformScales_ ? static_cast<int>(std::floor(ratio + kWholeSlack)) : 1};
    }
    return steps_;
}

const RepaintSteps& PlatformSteps::of(const QWidget& window) {
    // Where the platform puts no scale of its own every edge will do,
    // whatever the ratio, so it need not be read.
    return platformScales_ ? at(window.devicePixelRatioF()) : steps_;
}

QRect RepaintSteps::around(const QRect& rect, const QRect& window) const {
    if (step_ == 0) {
        return window;
    }
    const QRect widened(QPoint(down(rect.left(), step_), down(rect.top(), step_)),
                        QPoint(up(rect.right() + 1, step_) - 1, up(rect.bottom() + 1, step_) - 1));
    return widened & window;
}

bool RepaintSteps::holds(const QRegion& region, const QRect& window) const {
    const auto onStep = [this](int edge, int windowEdge) {
        return edge == windowEdge || (step_ != 0 && edge % step_ == 0);
    };
    for (const QRect& rect : region) {
        if (!onStep(rect.left(), window.left()) || !onStep(rect.top(), window.top()) ||
            !onStep(rect.right() + 1, window.right() + 1) ||
            !onStep(rect.bottom() + 1, window.bottom() + 1)) {
            return false;
        }
    }
    return true;
}

void repaintInOnePass(QWidget& window, const QRegion& region, bool now) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
            const QPoint at = widget->mapTo(&window, QPoint(0, 0));
            widget->update(region.translated(-at) & widget->rect());
        }
    }
    // The widgets' parts wait for the window's pass, which takes them in.
    now ? window.repaint(region) : window.update(region);
}

RepaintWidener::RepaintWidener(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        widget->installEventFilter(this);
    }
}

bool RepaintWidener::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || widening_ || steps_.of(*window_).step() == 1) {
        return false;
    }
    if (painted_.isEmpty()) {
        // Once the pass this paint is part of is over and flushed.
        QMetaObject::invokeMethod(this, &RepaintWidener::widenLastPaints, Qt::QueuedConnection);
    }
    auto* widget = static_cast<QWidget*>(watched);
    painted_ +=
        static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(window_, QPoint()));
    return false;
}

void RepaintWidener::widenLastPaints() {
    const QRegion painted = std::exchange(painted_, QRegion());
    const RepaintSteps steps = steps_.of(*window_);
    const QRect window = window_->rect();
    if (steps.holds(painted, window)) {
        return;
    }
    QRegion widened;
    for (const QRect& rect : painted) {
        widened += steps.around(rect, window);
    }
    widening_ = true;
    repaintInOnePass(*window_, widened, true);
    widening_ = false;
}

} // namespace quellmark
