// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QRect>
#include <QRegion>

#include <optional>

class QWidget;

namespace quellmark {

// Where a partial repaint of the window may begin and end. Qt paints a
// logical rectangle on the device grid, between device edges round(x *
// ratio); but Qt's Wayland platform, on an output of whole scale s, clears
// the rectangle first and hands the compositor as damage its edges rounded
// in Qt's own scale (ratio / s) and then times s. Where the two part, say at
// 2.5 (1.25 on scale 2), a repaint leaves a device row or column cleared to
// transparent but never painted, or painted but never shown. Both agree at
// an edge x for which x * ratio / s is whole, for every scale the platform
// may put under the ratio: these lie every step() logical pixels from the
// window's top-left.
class RepaintSteps {
public:
    // largestPlatformScale: the largest whole scale the platform may put
    // under the window's ratio (1 where it puts none).
    RepaintSteps(qreal ratio, int largestPlatformScale);

    // 1 where every edge will do; 0 where none up to a step worth taking
    // does, and a repaint had best take the whole window.
    int step() const { return step_; }

    // The rectangle of the window, in its logical pixels, grown outwards to
    // the nearest edges on the steps, or to the window's own.
    QRect around(const QRect& rect, const QRect& window) const;
    // Whether each of the region's edges is on a step or the window's own.
    bool holds(const QRegion& region, const QRect& window) const;

private:
    int step_;
};

// The steps of a window at its device pixel ratio, under a scale of its
// output up to the ratio's whole part on Wayland, of none elsewhere (where
// every edge will do, whatever the ratio). A repaint asks for them on every
// tick, so the platform is looked up once, the ratio read only where the
// platform scales, and the steps worked out again only when it has changed.
class PlatformSteps {
public:
    PlatformSteps();
    const RepaintSteps& at(qreal ratio);
    const RepaintSteps& of(const QWidget& window);
    // Whether the platform puts a scale of its own under the window: where
    // it does not, every edge will do at every ratio.
    bool platformScales() const { return platformScales_; }

private:
    bool platformScales_;
    std::optional<qreal> ratio_; // the ratio steps_ are for
    RepaintSteps steps_{1, 1};   // every edge will do
};

// Repaints the region of the window, in its logical pixels, in one pass
// (one clear, one paint, one hand-over), at once or with the next update:
// the widgets that paint every pixel of their own (WA_OpaquePaintEvent) too,
// which a repaint of the window alone leaves to themselves.
void repaintInOnePass(QWidget& window, const QRegion& region, bool now);

// Widens the partial repaints that Qt's own controls ask for (a button
// taking the focus or coming up, the menu bar's highlight) onto the window's
// steps: where what one paint pass painted has edges off the steps, the
// rectangles round it on the steps are repainted as soon as the pass is
// over, so that nothing it cleared is left unpainted or unshown. The
// pictures' moves are painted on the steps in the first place (ClientArea).
// Where the platform puts no scale of its own nothing is off the steps, and
// the window makes none.
class RepaintWidener : public QObject {
    Q_OBJECT

public:
    // Watches the window and every widget in it now; the window owns it.
    explicit RepaintWidener(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void widenLastPaints();

    QWidget* window_;
    PlatformSteps steps_;
    // What the paints since the last look painted, in the window's pixels:
    // the widgets' parts of a pass together make up what the pass cleared.
    QRegion painted_;
    bool widening_ = false;
};

} // namespace quellmark
