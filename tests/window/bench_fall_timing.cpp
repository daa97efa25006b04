// How long one missed bomb takes from "Drop" to its put-back: 127 fall ticks
// of 20 ms, 2.54 s on an idle machine. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/default/tests/window/bench_fall_timing

#include "form_fixture.h"

#include <QElapsedTimer>

using quellmark::Picture;

class BenchFallTiming : public QObject {
    Q_OBJECT

private slots:
    void wholeMiss() {
        FormFixture fixture;
        QVERIFY(fixture.show());
        fixture.form.setLeft(Picture::ImgBomb, -2000);
        QElapsedTimer clock;
        QBENCHMARK_ONCE {
            clock.start();
            fixture.press({260, 80});
            QVERIFY(
                QTest::qWaitFor([&] { return fixture.control("CmdDrop")->isEnabled(); }, 10000));
        }
        qInfo("drop to put-back: %lld ms (127 ticks of 20 ms: 2540 ms)", clock.elapsed());
    }
};

QTEST_MAIN(BenchFallTiming)
#include "bench_fall_timing.moc"
