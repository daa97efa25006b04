// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The draw behind "&New": uniform singles from 0 up to but never 1.

#include "random_source.h"

#include <QTest>

#include <cstdint>

using quellmark::RandomSource;

// Checks the mapping from raw bits to a float with fixed rows, then samples real draws for range
// and even spread, so a failure in the first points at the arithmetic rather than the generator.
class TestRandomSource : public QObject {
    Q_OBJECT

private slots:
    void unitFromBits_data() {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<float>("unit");
        // Exactly 0xFFFFFF / 2^24, which a float's 24-bit significand holds without rounding up to
        // 1.
        const float largestBelowOne = 1.0f - 1.0f / 16777216.0f;
        QTest::newRow("all clear") << quint32{0} << 0.0f;
        QTest::newRow("lowest bit") << quint32{1} << 1.0f / 16777216.0f;
        QTest::newRow("half") << quint32{0x800000} << 0.5f;
        QTest::newRow("all 24 set") << quint32{0xFFFFFF} << largestBelowOne;
        QTest::newRow("all 32 set") << quint32{0xFFFFFFFF} << largestBelowOne;
        QTest::newRow("high bits ignored") << quint32{0xFF000000} << 0.0f;
    }
    void unitFromBits() {
        QFETCH(quint32, bits);
        QFETCH(float, unit);
        QCOMPARE(RandomSource::unitFromBits(bits), unit);
        // QCOMPARE on floats is approximate and would accept 1.0f for largestBelowOne; only this
        // strict check rules it out.
        QVERIFY(RandomSource::unitFromBits(bits) < 1.0f);
    }

    void drawsSpreadOverTheUnitInterval() {
        RandomSource source;
        constexpr int kDraws = 20000;
        constexpr int kBins = 10;
        int counts[kBins] = {};
        for (int i = 0; i < kDraws; ++i) {
            const float r = source.draw();
            QVERIFY(r >= 0.0f && r < 1.0f);
            // The range check above keeps the index inside counts: even the largest float below 1,
            // times 10, rounds to just under 10 and lands in bin 9.
            ++counts[static_cast<int>(r * kBins)];
        }
        // Each tenth should get about 2000 draws; 1600 is far outside chance.
        for (int count : counts) {
            // The standard deviation is about 42, so the 400 allowed either way is over nine of
            // them.
            QVERIFY2(count > 1600 && count < 2400, qPrintable(QString::number(count)));
        }
    }
};

QTEST_APPLESS_MAIN(TestRandomSource)
#include "tst_random_source.moc"
