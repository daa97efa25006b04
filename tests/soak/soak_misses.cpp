// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The game's memory over a long run of missed bombs: a drop every 3 s aimed
// away from the boat, its resident memory read every 10 s. What a leak grows
// is anonymous memory (the heap, the stacks, mappings of no file), so that
// is what is judged; the file-backed pages (the program and its libraries)
// come and go as the kernel reclaims them and reads them back, and are only
// printed beside it. Prints both at start and end and the anonymous slope
// after the first minute, when start-up's caches have filled; fails if that
// slope exceeds 1 kB a minute. Run by make soak for SOAK_SECONDS (600
// unless given); not part of ctest.

#include "bomb_aim.h"
#include "child_process.h"
#include "game_under_test.h"
#include "x_actions.h"
#include "x_session.h"
#include "x_window_info.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest/QtTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace quellmark::testing;

namespace {

constexpr qint64 kDefaultSeconds = 600;
constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerMinute = 60 * kMsPerSecond;
constexpr qint64 kDropEveryMs = 3000;
constexpr qint64 kSampleEveryMs = 10000;
// Samples from here on make the slope.
constexpr qint64 kSettleMs = kMsPerMinute;
constexpr double kGreatestSlopeKbPerMinute = 1.0;

// The game's resident memory in kB, as /proc/PID/status splits it.
struct Resident {
    qint64 anonymousKb = 0;
    qint64 fileKb = 0;
};

std::optional<Resident> residentOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString text = QString::fromLatin1(status.readAll());
    static const QRegularExpression anonymous(QStringLiteral("RssAnon:\\s*(\\d+) kB"));
    static const QRegularExpression file(QStringLiteral("RssFile:\\s*(\\d+) kB"));
    const QRegularExpressionMatch anonymousMatch = anonymous.match(text);
    const QRegularExpressionMatch fileMatch = file.match(text);
    if (!anonymousMatch.hasMatch() || !fileMatch.hasMatch()) {
        return std::nullopt;
    }
    return Resident{anonymousMatch.captured(1).toLongLong(), fileMatch.captured(1).toLongLong()};
}

struct Sample {
    double minutes;
    // Anonymous memory, the one judged.
    double kb;
    qint64 fileKb;
};

// The least-squares slope of the samples, in kB a minute.
double slopeKbPerMinute(const std::vector<Sample>& samples) {
    double meanT = 0;
    double meanKb = 0;
    for (const Sample& sample : samples) {
        meanT += sample.minutes;
        meanKb += sample.kb;
    }
    meanT /= static_cast<double>(samples.size());
    meanKb /= static_cast<double>(samples.size());
    double covariance = 0;
    double variance = 0;
    for (const Sample& sample : samples) {
        covariance += (sample.minutes - meanT) * (sample.kb - meanKb);
        variance += (sample.minutes - meanT) * (sample.minutes - meanT);
    }
    return covariance / variance;
}

// The same for the file-backed part, printed beside the judged one.
double fileSlope(const std::vector<Sample>& samples) {
    std::vector<Sample> file;
    for (const Sample& sample : samples) {
        file.push_back({sample.minutes, static_cast<double>(sample.fileKb), 0});
    }
    return slopeKbPerMinute(file);
}

} // namespace

class SoakMisses : public QObject {
    Q_OBJECT

private slots:
    void memoryStaysFlatOverManyMisses();
};

void SoakMisses::memoryStaysFlatOverManyMisses() {
    bool given = false;
    const qint64 seconds = qEnvironmentVariable("SOAK_SECONDS").toLongLong(&given);
    const qint64 runMs = (given ? seconds : kDefaultSeconds) * kMsPerSecond;
    QVERIFY2(runMs >= kSettleMs + 2 * kSampleEveryMs,
             "SOAK_SECONDS leaves too few samples after the first minute");

    const std::optional<QImage> background = loadBackground();
    QVERIFY(background);
    XSession session;
    QString failure;
    QVERIFY2(session.start(failure), qPrintable(failure));
    quellmark::testing::ChildProcess game;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QVERIFY2(startOnDisplay(session, game, QString::fromUtf8(kGameProgram), kWindowAppearsMs),
             qPrintable(game.errorString()));
    const QStringList windows = waitForGameWindows(session, game, failure);
    QVERIFY2(!windows.isEmpty(), qPrintable(failure));
    const QString windowId = windows.front();
    const std::optional<QRect> client = parseWindowGeometry(
        session.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId}).out);
    QVERIFY(client);
    const GameOnScreen onScreen{session, windowId, client->height() - kClientSize.height()};

    std::vector<Sample> samples;
    std::vector<Sample> settled;
    int drops = 0;
    qint64 nextDrop = kDropEveryMs;
    qint64 nextSample = 0;
    while (sinceStart.elapsed() <= runMs) {
        // Before the next drop, which could not find a bomb that hit.
        QVERIFY2(visibleWindows(session, kMessageCaption).isEmpty(), "a drop hit the boat");
        const qint64 now = sinceStart.elapsed();
        if (now >= nextSample) {
            const std::optional<Resident> resident = residentOf(game.processId());
            QVERIFY2(resident, "the game is gone");
            const Sample sample{static_cast<double>(now) / kMsPerMinute,
                                static_cast<double>(resident->anonymousKb), resident->fileKb};
            samples.push_back(sample);
            if (now >= kSettleMs) {
                settled.push_back(sample);
            }
            qInfo("%4lld s  anonymous %lld kB  file-backed %lld kB", now / kMsPerSecond,
                  resident->anonymousKb, resident->fileKb);
            nextSample += kSampleEveryMs;
        }
        if (now >= nextDrop) {
            QVERIFY2(dropOffTheBoat(onScreen, *background, failure), qPrintable(failure));
            ++drops;
            nextDrop += kDropEveryMs;
        }
        // Pacing, not waiting for a condition: nothing is due until then.
        QTest::qWait(static_cast<int>(
            std::max<qint64>(0, std::min(nextDrop, nextSample) - sinceStart.elapsed())));
    }

    const double slope = slopeKbPerMinute(settled);
    qInfo("soak: %lld s, %d drops, anonymous %.0f kB at start, %.0f kB at end, slope after the "
          "first minute %+.2f kB/min over %zu samples (limit %.0f); file-backed %lld kB at start, "
          "%lld kB at end, slope %+.2f kB/min (not judged)",
          runMs / kMsPerSecond, drops, samples.front().kb, samples.back().kb, slope, settled.size(),
          kGreatestSlopeKbPerMinute, samples.front().fileKb, samples.back().fileKb,
          fileSlope(settled));

    QVERIFY(pressKeys(session, windowId, QStringLiteral("ctrl+e")).succeeded());
    QVERIFY2(game.waitForFinished(kProgramEndsMs), "the game still runs after Ctrl+E");
    QCOMPARE(game.exitCode(), 0);
    QVERIFY2(slope <= kGreatestSlopeKbPerMinute,
             qPrintable(QStringLiteral("anonymous memory grows by %1 kB a minute").arg(slope)));
}

QTEST_GUILESS_MAIN(SoakMisses)
#include "soak_misses.moc"
