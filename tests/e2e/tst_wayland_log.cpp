// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The reading of libwayland's protocol log that the Wayland run judges the
// game by, on the same client's log as each libwayland writes it: 1.21
// (Debian 12); 1.23 (Debian 13), which names the event queue and writes
// objects as interface#id; and 1.24 (unstable), which stamps each line with
// the time of day instead of seconds.

#include "wayland_log.h"

#include <QTest>

#include <optional>
#include <tuple>

using namespace quellmark::testing;

namespace {

// The start of a client's first frame, then one line that is no protocol:
// {q} stands for the queue's name and its space, {at} for the mark between
// an interface and an object's id, {buffer} for what the surface is given.
const QString kLog =
    QStringLiteral("[ 100.001] {q} -> xdg_wm_base{at}3.get_xdg_surface(new id xdg_surface{at}14, "
                   "wl_surface{at}13)\n"
                   "[ 100.002] {q} -> xdg_surface{at}14.get_toplevel(new id xdg_toplevel{at}15)\n"
                   "[ 100.003] {q} -> xdg_toplevel{at}15.set_min_size(299, 366)\n"
                   "[ 100.004] {q}xdg_surface{at}14.configure(7)\n"
                   "[ 100.005] {q} -> xdg_surface{at}14.ack_configure(7)\n"
                   "[ 100.006] {q} -> wl_surface{at}13.attach({buffer}, 0, 0)\n"
                   "qt.qpa.wayland: a warning\n");

} // namespace

class TestWaylandLog : public QObject {
    Q_OBJECT

private slots:
    void readsEachFormat_data();
    void readsEachFormat();
};

void TestWaylandLog::readsEachFormat_data() {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("attached");
    QTest::addColumn<bool>("frameSent");
    QTest::addColumn<QString>("stamp");
    for (const auto& [release, queue, mark, stamp] :
         {std::tuple{"1.21", "", "@", "[ 100."},
          std::tuple{"1.23", "{Default Queue} ", "#", "[ 100."},
          std::tuple{"1.24", "{Default Queue} ", "#", "[12:01:40."}}) {
        const QString buffer = QStringLiteral("wl_buffer%1%2").arg(QString::fromUtf8(mark), "20");
        QTest::addRow("%s, a buffer attached", release)
            << QString::fromUtf8(queue) << QString::fromUtf8(mark) << buffer << true
            << QString::fromUtf8(stamp);
        // The null object takes the surface's buffer away: nothing is drawn.
        QTest::addRow("%s, no buffer attached", release)
            << QString::fromUtf8(queue) << QString::fromUtf8(mark) << QStringLiteral("nil") << false
            << QString::fromUtf8(stamp);
    }
}

void TestWaylandLog::readsEachFormat() {
    QFETCH(QString, queue);
    QFETCH(QString, mark);
    QFETCH(QString, attached);
    QFETCH(bool, frameSent);
    QFETCH(QString, stamp);
    const QString text = QString(kLog)
                             .replace(QStringLiteral("[ 100."), stamp)
                             .replace(QStringLiteral("{buffer}"), attached)
                             .replace(QStringLiteral("{at}"), mark)
                             .replace(QStringLiteral("{q}"), queue);
    const WaylandLog log = parseWaylandLog(text.toUtf8());

    QCOMPARE(log.otherLines, QStringList{QStringLiteral("qt.qpa.wayland: a warning")});
    QCOMPARE(log.messages.size(), 6);
    QCOMPARE(log.requestedIds(QStringLiteral("xdg_toplevel")), QList<int>{15});
    const QList<WaylandMessage> toplevel = log.requests(QStringLiteral("xdg_toplevel"), 15);
    QCOMPARE(toplevel.size(), 1);
    QCOMPARE(toplevel.front().name, QStringLiteral("set_min_size"));
    QCOMPARE(parseSize(toplevel.front().arguments), std::optional<QSize>(QSize(299, 366)));
    // The compositor's configure is an event, not a request.
    QVERIFY(!log.messages.at(3).request);
    QCOMPARE(log.messages.at(3).interface, QStringLiteral("xdg_surface"));
    QCOMPARE(log.messages.at(3).id, 14);
    QVERIFY(log.received(QStringLiteral("xdg_surface"), QStringLiteral("configure")));
    // What the client sent it did not receive.
    QVERIFY(!log.received(QStringLiteral("xdg_surface"), QStringLiteral("ack_configure")));
    QCOMPARE(log.firstFrameSent(), frameSent);
}

QTEST_GUILESS_MAIN(TestWaylandLog)
#include "tst_wayland_log.moc"
