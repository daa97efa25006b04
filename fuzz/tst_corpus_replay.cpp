// The fuzz target without libFuzzer: every input of the seed corpus once, a
// row each, so that any compiler builds it and a regression input added to
// the corpus is a test. A difference aborts, as it does under the fuzzer,
// and Qt Test names the row it aborted in.

#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
const QString kCorpusDir = QStringLiteral(FUZZ_CORPUS_DIR);
}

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
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()));
    }
};

QTEST_APPLESS_MAIN(TestCorpusReplay)
#include "tst_corpus_replay.moc"
