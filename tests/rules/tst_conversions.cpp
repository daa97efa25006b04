// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "conversions.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace quellmark;

// QCOMPARE takes two floats as equal when they are merely close; singles are
// compared as doubles here, which tells every pair of them apart.

class TstConversions : public QObject {
    Q_OBJECT

private slots:
    // Each pair takes one conversion: the _data slot lists inputs with their exact results, and
    // the slot after it runs once per row. The slots bear the names of the functions they test.
    void textToDouble_data();
    void textToDouble();
    void textToSingle_data();
    void textToSingle();
    void roundToSingle_data();
    void roundToSingle();
    void roundDown_data();
    void roundDown();
    void singleToText_data();
    void singleToText();
    void integerToText_data();
    void integerToText();
};

void TstConversions::textToDouble_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    // Accepted are blanks or tabs around an optional sign and digits with at most one point, which
    // may come first or last. At least one digit is required.
    QTest::newRow("3360") << "3360" << true << 3360.0;
    QTest::newRow("0") << "0" << true << 0.0;
    QTest::newRow("1") << "1" << true << 1.0;
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("tabs around") << "\t7\t" << true << 7.0;
    QTest::newRow("plus sign") << "+5" << true << 5.0;
    QTest::newRow("minus sign") << "-80" << true << -80.0;
    // Compares equal to plain zero, so the sign check in textToDouble is what tells the two apart.
    QTest::newRow("minus zero") << "-0" << true << -0.0;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("point last") << "5." << true << 5.0;
    QTest::newRow("fraction") << "12.5" << true << 12.5;
    QTest::newRow("correctly rounded") << "0.1" << true << 0.1;
    QTest::newRow("leading zeros") << "0042" << true << 42.0;
    // From here on come texts that are no number. Their 0.0 just fills the column and isn't
    // compared.
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("lone plus") << "+" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("sign and point") << "-." << false << 0.0;
    QTest::newRow("blank only") << " " << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("trailing letter") << "12a" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("two signs") << "+-5" << false << 0.0;
    QTest::newRow("blank after sign") << "- 5" << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    // 400 nines are far above the largest double, about 1.8e308. The result is no number rather
    // than infinity.
    QTest::newRow("beyond double") << QString(400, QChar('9')) << false << 0.0;
    // Leading zeros don't hide the overflow: the 400 nines after them still count in full.
    QTest::newRow("beyond double after zeros")
        << QString(400, QChar('0')) + QString(400, QChar('9')) + "." << false << 0.0;
    // Below the least double the value rounds correctly too: to a subnormal or to zero.
    const double leastSubnormal = std::numeric_limits<double>::denorm_min();
    // After 322 zeros the next digit stands for 1e-323, and the one after it for 1e-324.
    const QString zeros322 = QString(322, QChar('0'));
    // The least subnormal is about 4.94e-324, so 1e-323 is nearest to twice that.
    QTest::newRow("subnormal 1e-323") << "." + zeros322 + "1" << true << 2 * leastSubnormal;
    // 3e-324 is more than half the least subnormal, about 2.47e-324, and rounds up to it; 2e-324
    // in the next row is less than half and becomes zero.
    QTest::newRow("up to the least subnormal") << "0." + zeros322 + "03" << true << leastSubnormal;
    QTest::newRow("down to zero") << "0." + zeros322 + "02" << true << 0.0;
    QTest::newRow("1e-324 to zero") << "." + zeros322 + "01" << true << 0.0;
    // The sign outlives the underflow, so the result is minus zero.
    QTest::newRow("negative to minus zero") << " -." + zeros322 + "01 " << true << -0.0;
    QTest::newRow("far below to zero") << "0." + QString(1000, QChar('0')) + "1" << true << 0.0;
    // 307 zeros put the first 2 in the 308th place, which makes 2.2250738585072014e-308, where
    // normal doubles begin.
    QTest::newRow("least normal") << "0." + QString(307, QChar('0')) + "22250738585072014" << true
                                  << std::numeric_limits<double>::min();
}

void TstConversions::textToDouble() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);

    // Must be qualified: inside this class the bare name means the slot, not the function under
    // test.
    const std::optional<double> result = quellmark::textToDouble(text.toStdString());
    QCOMPARE(result.has_value(), isNumber);
    // An empty optional must not be dereferenced, so the value is looked at only where a number is
    // expected.
    if (isNumber) {
        QCOMPARE(*result, value);
        QCOMPARE(std::signbit(*result), std::signbit(value));
    }
}

void TstConversions::textToSingle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<float>("value");

    QTest::newRow("3360") << "3360" << true << 3360.0f;
    QTest::newRow("fraction") << "0.1" << true << 0.1f;
    // 16777217 is 2^24 + 1, halfway between the singles 16777216 and 16777218. The tie goes to the
    // one with the even significand.
    QTest::newRow("tie to even") << "16777217" << true << 16777216.0f;
    // Rounded to double first: the tiny excess is lost and the tie goes to
    // even, where rounding the text straight to single would go up.
    QTest::newRow("rounded twice") << "16777217.0000000001" << true << 16777216.0f;
    // 1e-45 is nearer to the least single, about 1.4e-45, than to zero. With one more zero it is
    // 1e-46 and goes to zero.
    QTest::newRow("single subnormal")
        << "0." + QString(44, QChar('0')) + "1" << true << std::numeric_limits<float>::denorm_min();
    QTest::newRow("below every single") << "0." + QString(45, QChar('0')) + "1" << true << 0.0f;
    // Already zero as a double, and still a number: underflow isn't refused the way overflow is.
    QTest::newRow("below every double") << "0." + QString(400, QChar('0')) + "1" << true << 0.0f;
    QTest::newRow("letters") << "abc" << false << 0.0f;
    QTest::newRow("empty") << "" << false << 0.0f;
}

void TstConversions::textToSingle() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(float, value);

    const std::optional<float> result = quellmark::textToSingle(text.toStdString());
    QCOMPARE(result.has_value(), isNumber);
    if (isNumber) {
        // Widening a float to double is exact, so it adds no error of its own.
        QCOMPARE(double{*result}, double{value});
    }
}

void TstConversions::roundToSingle_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("rounded");

    // The sum behind the right edge of the boat; it is a whole number that a single holds exactly.
    QTest::newRow("boat's right edge") << 3360.0 + 885.0 << 4245.0f;
    QTest::newRow("tie down to even") << 16777217.0 << 16777216.0f;
    // Halfway between 16777218 and 16777220. Here the even significand belongs to the upper one,
    // so this tie goes up where the row before goes down.
    QTest::newRow("tie up to even") << 16777219.0 << 16777220.0f;
    QTest::newRow("negative tie") << -16777217.0 << -16777216.0f;
    QTest::newRow("exact") << 16777218.0 << 16777218.0f;
    // Half a unit past the tie is enough to settle it upwards.
    QTest::newRow("above the tie") << 16777217.5 << 16777218.0f;
    QTest::newRow("nearest") << 0.1 << 0.1f;
    // Beyond the single range: the largest single up to half a step above
    // it, infinity from the halfway point on (the largest single is odd).
    const double largest = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    QTest::newRow("largest single") << largest << std::numeric_limits<float>::max();
    // Singles at the top of the range are 2^104 apart, so 2^102 is a quarter step and falls back
    // to the largest single.
    QTest::newRow("just past the largest")
        << largest + 0x1p102 << std::numeric_limits<float>::max();
    // 2^103 is exactly half a step. All these sums are exact as doubles, so the input really is
    // the tie and not a value beside it.
    QTest::newRow("halfway past the largest") << largest + 0x1p103 << infinity;
    QTest::newRow("far beyond") << 1e300 << infinity;
    QTest::newRow("far beyond, negative") << -1e300 << -infinity;
    QTest::newRow("just past the lowest")
        << -(largest + 0x1p102) << std::numeric_limits<float>::lowest();
}

void TstConversions::roundToSingle() {
    QFETCH(double, value);
    QFETCH(float, rounded);
    // Braces allow only a conversion that loses nothing, so a wider return type would fail to
    // compile here instead of being narrowed unseen.
    QCOMPARE(double{quellmark::roundToSingle(value)}, double{rounded});
}

void TstConversions::roundDown_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("whole") << 2.0 << 2.0;
    QTest::newRow("below 3") << 2.999 << 2.0;
    // Just under 3481 still gives 3480: the fraction is dropped however large it is.
    QTest::newRow("below the rider's last place") << 3480.999 << 3480.0;
    QTest::newRow("rider's last place") << 3480.0 << 3480.0;
    QTest::newRow("rider's first place") << 1.0 << 1.0;
    // Tells rounding down from cutting off the fraction, which would give zero here.
    QTest::newRow("toward minus infinity") << -0.5 << -1.0;
    QTest::newRow("negative whole") << -1.0 << -1.0;
}

void TstConversions::roundDown() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(quellmark::roundDown(value), rounded);
}

void TstConversions::singleToText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    // Whole values are written without a point or trailing zeros.
    QTest::newRow("boat's start") << 3360.0f << "3360";
    QTest::newRow("negative") << -80.0f << "-80";
    QTest::newRow("zero") << 0.0f << "0";
    // The sign of minus zero isn't written, though textToDouble keeps it when reading "-0".
    QTest::newRow("minus zero") << -0.0f << "0";
    QTest::newRow("wrap place") << 4320.0f << "4320";
    // Written out in full instead of with an exponent. A single holds 1e10 exactly, so the digits
    // aren't a rounding artefact.
    QTest::newRow("large whole") << 1e10f << "10000000000";
}

void TstConversions::singleToText() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(quellmark::singleToText(value)), text);
}

void TstConversions::integerToText_data() {
    QTest::addColumn<short>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("verdict off") << short{0} << "0";
    QTest::newRow("verdict on") << short{1} << "1";
    // The two ends of a signed 16-bit integer. The least has no positive counterpart in that type,
    // so a conversion that negated it in 16 bits would go wrong here.
    QTest::newRow("least") << short{-32768} << "-32768";
    QTest::newRow("greatest") << short{32767} << "32767";
}

void TstConversions::integerToText() {
    QFETCH(short, value);
    QFETCH(QString, text);
    // Compared as QString, so the text must match character for character and a failure prints
    // both sides.
    QCOMPARE(QString::fromStdString(quellmark::integerToText(value)), text);
}

// The conversions are plain functions, so the tests run without an application object.
QTEST_APPLESS_MAIN(TstConversions)
#include "tst_conversions.moc"
