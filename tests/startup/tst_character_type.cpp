// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "character_type.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

#include <langinfo.h>

#include <clocale>

namespace {

// Every variable the C library reads the locale from.
const QStringList kLocaleVariables{
    QStringLiteral("LC_ALL"),
    QStringLiteral("LANG"),
    QStringLiteral("LANGUAGE"),
    QStringLiteral("LC_CTYPE"),
    QStringLiteral("LC_COLLATE"),
    QStringLiteral("LC_MONETARY"),
    QStringLiteral("LC_NUMERIC"),
    QStringLiteral("LC_TIME"),
    QStringLiteral("LC_MESSAGES"),
    QStringLiteral("LC_PAPER"),
    QStringLiteral("LC_NAME"),
    QStringLiteral("LC_ADDRESS"),
    QStringLiteral("LC_TELEPHONE"),
    QStringLiteral("LC_MEASUREMENT"),
    QStringLiteral("LC_IDENTIFICATION"),
};

} // namespace

// For each data row Qt Test calls init, environmentReadsUtf8 and cleanup in turn. The environment
// and the locale belong to the whole process, so a row starts from known ground only because init
// clears the one and cleanup resets the other.
class TestCharacterType : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void environmentReadsUtf8_data();
    void environmentReadsUtf8();
};

// Variables set with qputenv outlive the row that set them, and the caller's own locale would
// otherwise decide the result.
void TestCharacterType::init() {
    for (const QString& variable : kLocaleVariables) {
        qunsetenv(variable.toLatin1().constData());
    }
}

// Runs after a failed row too; without it the next row would fail its check that LC_CTYPE is still
// "C".
void TestCharacterType::cleanup() {
    std::setlocale(LC_ALL, "C");
}

void TestCharacterType::environmentReadsUtf8_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("numeric");
    QTest::addColumn<QByteArray>("characterTypeVariable");

    // The character type the environment ends up naming, where it has to
    // name one at all.
    const QByteArray switched("C.UTF-8");
    const QByteArray untouched;

    QTest::newRow("nothing set") << QStringList{} << QByteArray("C") << switched;
    // LC_ALL outranks LANG, so numbers follow "C" before the call. They must still do so
    // afterwards, not slip to LANG's C.UTF-8.
    QTest::newRow("LC_ALL=C over a UTF-8 LANG")
        << QStringList{QStringLiteral("LC_ALL=C"), QStringLiteral("LANG=C.UTF-8")}
        << QByteArray("C") << switched;
    QTest::newRow("LANG=POSIX") << QStringList{QStringLiteral("LANG=POSIX")} << QByteArray("C")
                                << switched;
    // setlocale returns null if a category names a missing locale, so LANG's value must no longer
    // reach any category.
    QTest::newRow("a locale that is not installed")
        << QStringList{QStringLiteral("LANG=xx_XX.UTF-8")} << QByteArray("C") << switched;
    QTest::newRow("another category keeps its own")
        << QStringList{QStringLiteral("LC_CTYPE=C"), QStringLiteral("LC_NUMERIC=C.UTF-8")}
        << QByteArray("C.UTF-8") << switched;
    // LC_ALL hides LC_NUMERIC here, so its C.UTF-8 must not surface once the character type is
    // switched.
    QTest::newRow("LC_ALL with its own categories")
        << QStringList{QStringLiteral("LC_ALL=POSIX"), QStringLiteral("LC_NUMERIC=C.UTF-8")}
        << QByteArray("C") << switched;
    QTest::newRow("a UTF-8 locale is left alone")
        << QStringList{QStringLiteral("LC_ALL=C.UTF-8")} << QByteArray("C.UTF-8") << untouched;
}

void TestCharacterType::environmentReadsUtf8() {
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, numeric);
    QFETCH(QByteArray, characterTypeVariable);
    for (const QString& setting : settings) {
        // Splits at the first equals sign: "LC_ALL=C" has it at 6, giving the name "LC_ALL" and
        // the value "C".
        const qsizetype equals = setting.indexOf(u'=');
        qputenv(setting.left(equals).toLatin1().constData(), setting.mid(equals + 1).toLatin1());
    }

    quellmark::chooseUtf8CharacterType();

    // The process is left in the locale it started in.
    QCOMPARE(QByteArray(std::setlocale(LC_CTYPE, nullptr)), QByteArray("C"));
    // What Qt's first object does then: take the environment's locale.
    QVERIFY2(std::setlocale(LC_ALL, "") != nullptr, "the environment names a missing locale");
    // Describes the LC_CTYPE now in force, so it has to follow the setlocale call above.
    const QByteArray codeset(nl_langinfo(CODESET));
    QVERIFY2(codeset == "UTF-8", codeset.constData());
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), numeric);
    QCOMPARE(qgetenv("LC_CTYPE"), characterTypeVariable);
}

// No application object is made, as its constructor would take the environment's locale before
// init runs.
QTEST_APPLESS_MAIN(TestCharacterType)
#include "tst_character_type.moc"
