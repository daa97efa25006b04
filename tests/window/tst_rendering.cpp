// What the window draws: the background at its natural size, clipped and
// never scaled or tiled; pictures filling their boxes with clean transparent
// edges (no white fringe), in their stacking order. Run once at a pixel ratio
// of 1 and once at 2, where every logical pixel of the flat background must
// come out as a crisp block of identical device pixels.

#include "form_fixture.h"
#include "twips.h"

#include <QImage>

using quellmark::Picture;

namespace {

// Everything the player can see in front of the background.
constexpr const char* kVisibleControls[] = {"CmdDrop", "ImgVrin", "ImgBoat", "ImgBomb"};

} // namespace

class TestRendering : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<FormFixture>();
        QVERIFY(fixture->show());
        fixture->form.setEnabled(quellmark::Timer::TmrBoat, false);
    }
    void cleanup() { fixture.reset(); }

    // The second run asks for a scale factor; make sure it took effect.
    void pixelRatioAsAskedFor() {
        const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
        QCOMPARE(pixelRatio(), asked.isEmpty() ? 1 : asked.toInt());
    }

    void backgroundAtNaturalSizeClipped() {
        for (const char* name : kVisibleControls) {
            fixture->control(name)->hide();
        }
        const QImage shown = grabClientArea();
        const QImage background(":/art/background.bmp");
        QCOMPARE(background.size(), QSize(300, 350));
        const int ratio = pixelRatio();
        QCOMPARE(shown.size(), QSize(299 * ratio, 347 * ratio));
        for (int y = 0; y < 347; ++y) {
            for (int x = 0; x < 299; ++x) {
                for (int dy = 0; dy < ratio; ++dy) {
                    for (int dx = 0; dx < ratio; ++dx) {
                        if (shown.pixel(x * ratio + dx, y * ratio + dy) != background.pixel(x, y)) {
                            QFAIL(qPrintable(QString("client pixel %1,%2 differs").arg(x).arg(y)));
                        }
                    }
                }
            }
        }
    }

    void transparentEdgesShowNoWhite_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("boat") << "ImgBoat";
        QTest::newRow("bomb") << "ImgBomb";
    }
    void transparentEdgesShowNoWhite() {
        QFETCH(QString, name);
        // Over the open sea, where the background has no white at all.
        fixture->form.setLeft(Picture::ImgBomb, quellmark::toTwips(60));
        fixture->form.setTop(Picture::ImgBomb, quellmark::toTwips(300));
        const QImage shown = grabClientArea();
        const QRect box = fixture->control(name.toLatin1().constData())->geometry();
        const int ratio = pixelRatio();
        for (int y = box.top() * ratio; y <= box.bottom() * ratio; ++y) {
            for (int x = box.left() * ratio; x <= box.right() * ratio; ++x) {
                const QColor colour = shown.pixelColor(x, y);
                const int darkest = std::min({colour.red(), colour.green(), colour.blue()});
                if (darkest > 200) {
                    QFAIL(qPrintable(QString("pale pixel at device %1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    // The bomb passing behind the boat: hidden where the boat is opaque,
    // seen through where the boat's box is transparent.
    void bombPassesBehindTheBoat() {
        const QPoint solidHull(253, 275);
        const QPoint emptyCorner(225, 241);
        const QImage without = grabClientArea();
        fixture->form.setLeft(Picture::ImgBomb, quellmark::toTwips(emptyCorner.x() - 8));
        fixture->form.setTop(Picture::ImgBomb, quellmark::toTwips(emptyCorner.y() - 13));
        const QImage cornerCovered = grabClientArea();
        fixture->form.setLeft(Picture::ImgBomb, quellmark::toTwips(solidHull.x() - 8));
        fixture->form.setTop(Picture::ImgBomb, quellmark::toTwips(solidHull.y() - 13));
        const QImage hullCovered = grabClientArea();
        const int ratio = pixelRatio();
        QVERIFY(cornerCovered.pixel(emptyCorner * ratio) != without.pixel(emptyCorner * ratio));
        QCOMPARE(hullCovered.pixel(solidHull * ratio), without.pixel(solidHull * ratio));
    }

    void picturesFillTheirBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("rider") << "ImgVrin";
        QTest::newRow("boat") << "ImgBoat";
        QTest::newRow("bomb") << "ImgBomb";
    }
    // Each picture touches all four sides of its box: stretched per axis,
    // neither letterboxed nor cropped.
    void picturesFillTheirBoxes() {
        QFETCH(QString, name);
        QWidget* box = fixture->control(name.toLatin1().constData());
        QImage drawn(box->size() * pixelRatio(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(pixelRatio());
        drawn.fill(Qt::transparent);
        box->render(&drawn, {}, {}, QWidget::RenderFlags());
        int top = drawn.height(), bottom = -1, left = drawn.width(), right = -1;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) > 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QCOMPARE(top, 0);
        QCOMPARE(bottom, drawn.height() - 1);
        QCOMPARE(left, 0);
        QCOMPARE(right, drawn.width() - 1);
    }

private:
    int pixelRatio() const { return qRound(fixture->form.devicePixelRatioF()); }

    QImage grabClientArea() {
        return fixture->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<FormFixture> fixture;
};

QTEST_MAIN(TestRendering)
#include "tst_rendering.moc"
