// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The game turns MIT-SHM off for its small paints, unless the user has
// chosen: any setting of QT_XCB_NO_MITSHM stays, and 0 turns it back on.

#include "image_transport.h"

#include <QTest>

class TestImageTransport : public QObject {
    Q_OBJECT

private slots:
    void choice_data() {
        QTest::addColumn<bool>("userSets");
        QTest::addColumn<QByteArray>("userValue");
        QTest::addColumn<bool>("setAfter");
        QTest::addColumn<QByteArray>("valueAfter");
        QTest::newRow("not set: off") << false << QByteArray() << true << QByteArray("1");
        QTest::newRow("set to 1: stays off") << true << QByteArray("1") << true << QByteArray("1");
        QTest::newRow("set otherwise: stays")
            << true << QByteArray("yes") << true << QByteArray("yes");
        QTest::newRow("set to 0: on") << true << QByteArray("0") << false << QByteArray();
    }
    void choice() {
        QFETCH(bool, userSets);
        QFETCH(QByteArray, userValue);
        QFETCH(bool, setAfter);
        QFETCH(QByteArray, valueAfter);
        qunsetenv("QT_XCB_NO_MITSHM");
        if (userSets) {
            qputenv("QT_XCB_NO_MITSHM", userValue);
        }
        quellmark::chooseImageTransport();
        QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), setAfter);
        QCOMPARE(qgetenv("QT_XCB_NO_MITSHM"), valueAfter);
    }
};

QTEST_GUILESS_MAIN(TestImageTransport)
#include "tst_image_transport.moc"
