// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The fuzz target without libFuzzer: every input of the seed corpus once, a
// row each, so that any compiler builds it and a regression input added to
// the corpus is a test; the corpus once more under a locale that writes a
// decimal comma, as the game runs under the user's locale; and texts far
// longer than the fuzzer's, up to a million characters, which nothing at the
// rules' level bounds. A difference aborts, as it does under the fuzzer, and
// Qt Test names the row it aborted in.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const QString kCorpusDir = QStringLiteral(FUZZ_CORPUS_DIR);

// A locale with a decimal comma, built for the test from the `locales`
// package's sources, so that no locale need be installed on the machine.
constexpr char kCommaLocale[] = "de_DE.UTF-8";
const QStringList kLocaledefArguments{QStringLiteral("-i"), QStringLiteral("de_DE"),
                                      QStringLiteral("-f"), QStringLiteral("UTF-8")};
constexpr int kLocaledefMs = 60000;

constexpr std::size_t kLongText = 1000000;

void feed(const QByteArray& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
}

QByteArray repeated(char c, std::size_t count) {
    return QByteArray(static_cast<qsizetype>(count), c);
}

// Back to the C locale however a row ends.
struct CLocaleAfterwards {
    ~CLocaleAfterwards() { std::setlocale(LC_ALL, "C"); }
};

} // namespace

class TestCorpusReplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // An empty corpus would pass without testing anything.
        QVERIFY2(!QDir(kCorpusDir).isEmpty(QDir::Files), qPrintable(kCorpusDir));
    }

    void replay_data() {
        QTest::addColumn<QString>("path");
        const QDir corpus(kCorpusDir);
        for (const QString& name : corpus.entryList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(name)) << corpus.filePath(name);
        }
    }
    void replay() {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        feed(file.readAll());
    }

    void replayUnderADecimalComma_data() {
        QVERIFY2(buildCommaLocale(), qPrintable(localeFailure_));
        replay_data();
    }
    void replayUnderADecimalComma() {
        const CLocaleAfterwards restore;
        QVERIFY2(std::setlocale(LC_ALL, kCommaLocale) != nullptr, kCommaLocale);
        QCOMPARE(std::localeconv()->decimal_point, ",");
        replay();
    }

    void longTexts_data() {
        QTest::addColumn<QByteArray>("text");
        const std::size_t n = kLongText;
        QTest::newRow("one and zeros, too large") << QByteArray("1") + repeated('0', n - 1);
        QTest::newRow("leading zeros before 1.5") << repeated('0', n - 3) + "1.5";
        QTest::newRow("nines after the point, rounding up to 1")
            << QByteArray("0.") + repeated('9', n - 2);
        QTest::newRow("a one at the millionth place, underflowing to 0")
            << QByteArray("0.") + repeated('0', n - 3) + "1";
        QTest::newRow("just above a single's tie, decided at the end")
            << QByteArray("16777217.") + repeated('0', n - 10) + "1";
        QTest::newRow("a number among blanks")
            << repeated(' ', n / 2) + "-2.5" + repeated('\t', n / 2 - 4);
        QTest::newRow("digits ending in a letter") << repeated('7', n - 1) + "x";
        QTest::newRow("two points far apart") << QByteArray("1.") + repeated('2', n - 4) + ".3";
        QTest::newRow("a comma for the point")
            << repeated('4', n / 2) + "," + repeated('4', n / 2 - 1);
    }
    void longTexts() {
        QFETCH(QByteArray, text);
        QCOMPARE(static_cast<std::size_t>(text.size()), kLongText);
        feed(text);
    }

private:
    // Builds the comma locale once, into a directory of the test's own,
    // and points the C library there.
    bool buildCommaLocale() {
        if (!locales_.isValid()) {
            localeFailure_ = locales_.errorString();
            return false;
        }
        if (!QFileInfo::exists(locales_.filePath(QString::fromLatin1(kCommaLocale)))) {
            QProcess localedef;
            QStringList arguments = kLocaledefArguments;
            arguments.append(locales_.filePath(QString::fromLatin1(kCommaLocale)));
            localedef.start(QStringLiteral("localedef"), arguments);
            if (!localedef.waitForFinished(kLocaledefMs) ||
                localedef.exitStatus() != QProcess::NormalExit || localedef.exitCode() != 0) {
                localeFailure_ =
                    QStringLiteral("localedef could not build %1 within %2 ms (are the "
                                   "sources of the locales package installed?): %3 %4")
                        .arg(QString::fromLatin1(kCommaLocale))
                        .arg(kLocaledefMs)
                        .arg(localedef.errorString(),
                             QString::fromLocal8Bit(localedef.readAllStandardError()));
                return false;
            }
        }
        qputenv("LOCPATH", QFile::encodeName(locales_.path()));
        return true;
    }

    QTemporaryDir locales_;
    QString localeFailure_;
};

QTEST_APPLESS_MAIN(TestCorpusReplay)
#include "tst_corpus_replay.moc"
