// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The window's repaint steps: at an edge on the steps, Qt's Wayland
// platform on an output of whole scale s clears and hands over the same
// device edge that the grid paints to, s * round(x * ratio / s) against
// round(x * ratio), for every scale it may put under the ratio; no shorter
// step would do; and a rectangle widened onto the steps holds the
// rectangle, stays in the window and has all its edges on them.

#include "repaint_steps.h"

#include <QRandomGenerator>
#include <QTest>

using quellmark::RepaintSteps;

namespace {

// Further than the window reaches, which is some 400 pixels high.
constexpr int kFarthestEdge = 600;
const QRect kWindow(0, 0, 299, 366);
constexpr int kWidenedRects = 500;

// Whether every edge a multiple of `step` lies on the same device edge in
// the grid as in the platform's rounding on each scale up to `largest`.
bool agreeOnSteps(int step, qreal ratio, int largest) {
    for (int scale = 1; scale <= largest; ++scale) {
        for (int edge = 0; edge <= kFarthestEdge; edge += step) {
            if (scale * qRound(edge * ratio / scale) != qRound(edge * ratio)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestRepaintSteps : public QObject {
    Q_OBJECT

private slots:
    void steps_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("largestScale");
        QTest::newRow("1, no scale of the platform's") << 1.0 << 1;
        QTest::newRow("1.25 under X") << 1.25 << 1;
        QTest::newRow("2.5 under X") << 2.5 << 1;
        QTest::newRow("2 on scale 2") << 2.0 << 2;
        QTest::newRow("2.5, 1.25 on scale 2") << 2.5 << 2;
        QTest::newRow("3, 1.5 on scale 2") << 3.0 << 3;
        QTest::newRow("3.5, 1.75 on scale 2") << 3.5 << 3;
        QTest::newRow("2.25, 1.125 on scale 2") << 2.25 << 2;
        QTest::newRow("8/3, 4/3 on scale 2") << 8.0 / 3 << 2;
    }
    void steps() {
        QFETCH(qreal, ratio);
        QFETCH(int, largestScale);
        const int step = RepaintSteps(ratio, largestScale).step();
        QVERIFY(step > 0);
        QVERIFY2(agreeOnSteps(step, ratio, largestScale), qPrintable(QString::number(step)));
        for (int shorter = 1; shorter < step; ++shorter) {
            QVERIFY2(
                !agreeOnSteps(shorter, ratio, largestScale),
                qPrintable(QStringLiteral("%1 would do as well as %2").arg(shorter).arg(step)));
        }
    }

    void widenedRects_data() { steps_data(); }
    void widenedRects() {
        QFETCH(qreal, ratio);
        QFETCH(int, largestScale);
        const RepaintSteps steps(ratio, largestScale);
        QRandomGenerator random(1);
        for (int i = 0; i < kWidenedRects; ++i) {
            const QPoint topLeft(random.bounded(kWindow.width()), random.bounded(kWindow.height()));
            const QRect rect =
                QRect(topLeft, QSize(1 + random.bounded(60), 1 + random.bounded(60))) & kWindow;
            const QRect widened = steps.around(rect, kWindow);
            QVERIFY(widened.contains(rect));
            QVERIFY(kWindow.contains(widened));
            QVERIFY(steps.holds(widened, kWindow));
            QCOMPARE(steps.holds(rect, kWindow), widened == rect);
        }
    }
};

QTEST_MAIN(TestRepaintSteps)
#include "tst_repaint_steps.moc"
