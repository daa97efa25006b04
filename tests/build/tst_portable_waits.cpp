// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// No tracked C++ file waits with Qt Test's QTRY_ macros. From Qt 6.8 on
// they narrow their timeout, a std::chrono count, to int inside the
// calling function, which the build's -Wconversion turns into an error
// with GCC 14 (Debian 13), while Qt 6.4 and GCC 12 (Debian 12) say
// nothing. QTest::qWaitFor waits the same way on both. In a tree that is
// no checkout there are no tracked files to read.

#include "tracked_files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

using quellmark::testing::setting;

const QString kSourceDir = setting("QUELLMARK_SOURCE_DIR", QUELLMARK_SOURCE_DIR);
const QString kGit = setting("QUELLMARK_GIT", QUELLMARK_GIT);

} // namespace

class TestPortableWaits : public QObject {
    Q_OBJECT

private slots:
    void noQtryMacro();
};

void TestPortableWaits::noQtryMacro() {
    if (!quellmark::testing::isCheckout(kSourceDir)) {
        QSKIP("the source tree is not a git checkout, so its tracked files are unknown");
    }
    QString failure;
    const std::optional<QStringList> files =
        quellmark::testing::trackedCppFiles(kGit, kSourceDir, failure);
    QVERIFY2(files, qPrintable(failure));

    static const QRegularExpression qtry(QStringLiteral("\\bQTRY_[A-Z_]+\\s*\\("));
    QStringList found;
    for (const QString& file : *files) {
        QFile source(QDir(kSourceDir).filePath(file));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.errorString()));
        const QList<QByteArray> lines = source.readAll().split('\n');
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (qtry.match(QString::fromUtf8(lines[line])).hasMatch()) {
                found << QStringLiteral("%1:%2").arg(file).arg(line + 1);
            }
        }
    }
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("wait with QTest::qWaitFor instead, as QTRY_ does not "
                                       "build with Qt 6.8 and GCC 14:\n") +
                        found.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestPortableWaits)
#include "tst_portable_waits.moc"
