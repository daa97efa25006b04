// Every tracked C++ file is laid out as .clang-format says: clang-format
// would change none of them. make format lays them all out.

#include <QProcess>
#include <QTest>

namespace {

// Long enough for git or clang-format on one file on a loaded machine.
constexpr int kToolTimeoutMs = 60000;

struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(QStringLiteral(QUELLMARK_SOURCE_DIR));
    process.start(program, arguments);
    Run result;
    result.finished = process.waitForFinished(kToolTimeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

} // namespace

class TestFormat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void laidOut_data();
    void laidOut();

private:
    QStringList files_;
};

void TestFormat::initTestCase() {
    QVERIFY2(!QStringLiteral(QUELLMARK_CLANG_FORMAT).isEmpty(),
             "neither clang-format-14 nor clang-format was found when the build was configured; "
             "make test-deps installs it");
    QVERIFY2(!QStringLiteral(QUELLMARK_GIT).isEmpty(),
             "git was not found when the build was configured; make test-deps installs it");
    const Run listed = run(QStringLiteral(QUELLMARK_GIT), {"ls-files", "-z", "--", "*.cpp", "*.h"});
    QVERIFY2(
        listed.finished,
        qPrintable(QStringLiteral("git ls-files did not finish in %1 ms").arg(kToolTimeoutMs)));
    QVERIFY2(listed.exitCode == 0, listed.errors.constData());
    for (const QByteArray& file : listed.output.split('\0')) {
        if (!file.isEmpty()) {
            files_ << QString::fromUtf8(file);
        }
    }
    QVERIFY2(!files_.isEmpty(), "git lists no C++ file");
}

void TestFormat::laidOut_data() {
    QTest::addColumn<QString>("file");
    for (const QString& file : files_) {
        QTest::newRow(qPrintable(file)) << file;
    }
}

void TestFormat::laidOut() {
    QFETCH(QString, file);
    const Run checked =
        run(QStringLiteral(QUELLMARK_CLANG_FORMAT), {"--dry-run", "--Werror", file});
    QVERIFY2(
        checked.finished,
        qPrintable(QStringLiteral("clang-format did not finish in %1 ms").arg(kToolTimeoutMs)));
    QVERIFY2(checked.exitCode == 0,
             qPrintable(QStringLiteral("clang-format would change it (make format does):\n") +
                        QString::fromLocal8Bit(checked.errors.left(2000))));
}

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
