// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The game and the art tool as the linker left them: no run path that lets
// a library in the current directory stand in for the system's, and the
// hardening Debian gives its own programs.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest/QtTest>

namespace {

constexpr char kGameProgram[] = QUELLMARK_GAME_PROGRAM;
constexpr char kArtTool[] = QUELLMARK_ART_TOOL;
constexpr char kCompileCommands[] = QUELLMARK_COMPILE_COMMANDS;
// glibc fortifies only optimised code, so a Debug build has no fortify flag.
constexpr bool kExpectFortify = QUELLMARK_EXPECT_FORTIFY;
constexpr bool kExpectStackClash = QUELLMARK_EXPECT_STACK_CLASH;
constexpr bool kExpectCfProtection = QUELLMARK_EXPECT_CF_PROTECTION;
constexpr int kReadelfMs = 30000;

// What readelf prints with these options for the binary; fails the test if it cannot run.
QString readelf(const QStringList& options, const QString& binary) {
    QProcess process;
    process.start(QStringLiteral("readelf"), QStringList(options)
                                                 << QStringLiteral("-W") << binary);
    if (!process.waitForFinished(kReadelfMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("readelf %s %s: %s", qPrintable(options.join(u' ')), qPrintable(binary),
                 process.readAllStandardError().constData());
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void addBinaryRows() {
    QTest::addColumn<QString>("binary");
    QTest::newRow("game") << QString::fromUtf8(kGameProgram);
    QTest::newRow("art tool") << QString::fromUtf8(kArtTool);
}

} // namespace

class TestHardening : public QObject {
    Q_OBJECT

private slots:
    void runPathsLeadNowhereRelative_data() { addBinaryRows(); }
    void runPathsLeadNowhereRelative();
    void isPositionIndependent_data() { addBinaryRows(); }
    void isPositionIndependent();
    void relocationsAreReadOnlyAndBoundAtStart_data() { addBinaryRows(); }
    void relocationsAreReadOnlyAndBoundAtStart();
    void callsTheStackProtector_data() { addBinaryRows(); }
    void callsTheStackProtector();
    void everyCompileIsHardened();
};

void TestHardening::runPathsLeadNowhereRelative() {
    QFETCH(QString, binary);
    const QString dynamic = readelf({QStringLiteral("-d")}, binary);
    QVERIFY2(!dynamic.isEmpty(), "no dynamic section read");
    // The loader reads an empty entry as the current directory, and "." and
    // $ORIGIN as places anyone may drop a library beside the program.
    static const QRegularExpression runPath(
        QStringLiteral("\\((?:RPATH|RUNPATH)\\)\\s+Library r(?:un)?path: \\[(.*)\\]"));
    QRegularExpressionMatchIterator found = runPath.globalMatch(dynamic);
    while (found.hasNext()) {
        const QString entries = found.next().captured(1);
        for (const QString& entry : entries.split(u':')) {
            QVERIFY2(
                entry.startsWith(u'/'),
                qPrintable(QStringLiteral("run path entry \"%1\" in [%2]").arg(entry, entries)));
        }
    }
}

void TestHardening::isPositionIndependent() {
    QFETCH(QString, binary);
    const QString header = readelf({QStringLiteral("-h")}, binary);
    QVERIFY2(header.contains(QRegularExpression(QStringLiteral("Type:\\s+DYN"))),
             qPrintable(header));
    const QString dynamic = readelf({QStringLiteral("-d")}, binary);
    QVERIFY2(dynamic.contains(QRegularExpression(QStringLiteral("\\(FLAGS_1\\).*\\bPIE\\b"))),
             qPrintable(dynamic));
}

void TestHardening::relocationsAreReadOnlyAndBoundAtStart() {
    QFETCH(QString, binary);
    const QString segments = readelf({QStringLiteral("-l")}, binary);
    QVERIFY2(segments.contains(QStringLiteral("GNU_RELRO")), qPrintable(segments));
    // With lazy binding the part of the offset table that RELRO cannot
    // protect stays writable; BIND_NOW leaves none.
    const QString dynamic = readelf({QStringLiteral("-d")}, binary);
    QVERIFY2(dynamic.contains(QRegularExpression(QStringLiteral("\\(FLAGS\\).*\\bBIND_NOW\\b"))) ||
                 dynamic.contains(QRegularExpression(QStringLiteral("\\(FLAGS_1\\).*\\bNOW\\b"))),
             qPrintable(dynamic));
}

void TestHardening::callsTheStackProtector() {
    QFETCH(QString, binary);
    const QString symbols = readelf({QStringLiteral("--dyn-syms")}, binary);
    QVERIFY2(symbols.contains(QStringLiteral("__stack_chk_fail")),
             "no function of the binary checks its stack guard");
}

void TestHardening::everyCompileIsHardened() {
    // Fortification and control-flow protection leave no trace a binary
    // must show (glibc fortifies only calls whose sizes the compiler knows,
    // and its own start files carry no control-flow note), so they are
    // checked where they are given: on every compile of the build.
    QFile file(QString::fromUtf8(kCompileCommands));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QJsonArray commands = QJsonDocument::fromJson(file.readAll()).array();
    QVERIFY(!commands.isEmpty());
    QStringList wanted{QStringLiteral("-fstack-protector-strong")};
    if (kExpectStackClash) {
        wanted << QStringLiteral("-fstack-clash-protection");
    }
    if (kExpectCfProtection) {
        wanted << QStringLiteral("-fcf-protection");
    }
    if (kExpectFortify) {
        wanted << QStringLiteral("-D_FORTIFY_SOURCE=2");
    }
    for (const QJsonValue& entry : commands) {
        const QJsonObject command = entry.toObject();
        const QStringList words =
            command.value(QStringLiteral("command")).toString().split(u' ', Qt::SkipEmptyParts);
        for (const QString& flag : wanted) {
            QVERIFY2(words.contains(flag),
                     qPrintable(QStringLiteral("%1 compiled without %2")
                                    .arg(command.value(QStringLiteral("file")).toString(), flag)));
        }
    }
}

QTEST_GUILESS_MAIN(TestHardening)
#include "tst_hardening.moc"
