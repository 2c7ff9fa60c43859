/*
 * Checks the arithmetic behind the value transforms (multiplying and dividing by pi, squaring,
 * raising to a power and inverting), both for results in range and for inputs that must raise a
 * failure. Table rows name a transform as text, and apply turns that name into the call, so one
 * test body serves them all. Failing rows go through failureOf, which yields a failure number to
 * compare. A last test sends pi through its displayed text and back, tying the constant's
 * precision to the number formatting.
 */
#include "failure_of.h"
#include "commands/value_transforms.h"

#include "common/failure.h"
#include "entry/numeric_text.h"

#include <QtTest>

#include <cfloat>
#include <cmath>

namespace {

// Only power reads y; the rows for the other transforms pass 0.0 as a filler. A misspelt name ends
// the whole test program through qFatal, which does not return, so no value is needed after it.
double apply(const QString &transform, double x, double y)
{
    if (transform == QLatin1String("timesPi"))
        return tools::timesPi(x);
    if (transform == QLatin1String("dividedByPi"))
        return tools::dividedByPi(x);
    if (transform == QLatin1String("squared"))
        return tools::squared(x);
    if (transform == QLatin1String("power"))
        return tools::power(x, y);
    if (transform == QLatin1String("inverted"))
        return tools::inverted(x);
    qFatal("unknown transform %s", qPrintable(transform));
}

} // namespace

class TestValueTransforms : public QObject
{
    Q_OBJECT

private slots:
    void piIsTheFifteenDigitConstant();
    void transforms_data();
    void transforms();
    void failures_data();
    void failures();
    void piRoundTripThroughTheBoxText_data();
    void piRoundTripThroughTheBoxText();
};

void TestValueTransforms::piIsTheFifteenDigitConstant()
{
    QCOMPARE(tools::pi, 3.14159265358979);
    // QCOMPARE on doubles is tolerant enough to accept M_PI as well, so this check and the next do
    // the real work. The constant lies seven double steps of 4.44E-16 below M_PI, a gap of
    // 3.11E-15. Six steps (2.66E-15) or eight (3.55E-15) would fall outside the allowed band, so
    // only one double passes.
    QVERIFY(tools::pi < M_PI);
    QVERIFY(std::abs((M_PI - tools::pi) - 3.1e-15) < 0.1e-15);
}

void TestValueTransforms::transforms_data()
{
    QTest::addColumn<QString>("transform");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");

    QTest::newRow("1 times pi is the constant") << "timesPi" << 1.0 << 0.0 << tools::pi;
    QTest::newRow("0 times pi") << "timesPi" << 0.0 << 0.0 << 0.0;
    QTest::newRow("-2 times pi") << "timesPi" << -2.0 << 0.0 << -2 * tools::pi;
    QTest::newRow("the constant divided by pi is 1") << "dividedByPi" << tools::pi << 0.0 << 1.0;
    QTest::newRow("largest double divided by pi")
        << "dividedByPi" << DBL_MAX << 0.0 << DBL_MAX / tools::pi;
    // A third of the smallest subnormal rounds to 0, and underflow counts as a result, not as a
    // failure. The row for 10 to the -400 follows the same rule.
    QTest::newRow("smallest double divided by pi underflows to 0")
        << "dividedByPi" << DBL_TRUE_MIN << 0.0 << 0.0;

    QTest::newRow("2 squared") << "squared" << 2.0 << 0.0 << 4.0;
    QTest::newRow("-3 squared") << "squared" << -3.0 << 0.0 << 9.0;
    QTest::newRow("0,5 squared") << "squared" << 0.5 << 0.0 << 0.25;
    QTest::newRow("1E150 squared stays in range") << "squared" << 1e150 << 0.0 << 1e300;

    QTest::newRow("2 to the 10th") << "power" << 2.0 << 10.0 << 1024.0;
    // A negative base is accepted when the exponent is a whole number: (-8)³ = -512. Fractional
    // exponents of negative bases are among the failures.
    QTest::newRow("-8 to the 3rd, whole exponent") << "power" << -8.0 << 3.0 << -512.0;
    QTest::newRow("-2 to the -2nd") << "power" << -2.0 << -2.0 << 0.25;
    QTest::newRow("4 to the 0,5") << "power" << 4.0 << 0.5 << 2.0;
    QTest::newRow("2 to the -1") << "power" << 2.0 << -1.0 << 0.5;
    QTest::newRow("0 to the 0 is 1") << "power" << 0.0 << 0.0 << 1.0;
    QTest::newRow("0 to the 3rd") << "power" << 0.0 << 3.0 << 0.0;
    QTest::newRow("10 to the -400 underflows to 0") << "power" << 10.0 << -400.0 << 0.0;
    // 1E20 is even, hence +1. It is also beyond any 64-bit integer, so the whole-number test on
    // the exponent cannot rely on an integer conversion.
    QTest::newRow("-1 to a huge whole exponent") << "power" << -1.0 << 1e20 << 1.0;

    QTest::newRow("invert 4") << "inverted" << 4.0 << 0.0 << 0.25;
    QTest::newRow("invert 2,5 keeps its fraction") << "inverted" << 2.5 << 0.0 << 0.4;
    QTest::newRow("invert 3,5 keeps its fraction")
        << "inverted" << 3.5 << 0.0 << 0.2857142857142857;
    QTest::newRow("invert 0,4 gives 2,5") << "inverted" << 0.4 << 0.0 << 2.5;
    QTest::newRow("invert -0,5 gives -2") << "inverted" << -0.5 << 0.0 << -2.0;
    QTest::newRow("invert 3E9, beyond any 32-bit integer")
        << "inverted" << 3e9 << 0.0 << 3.3333333333333335e-10;
    // The reciprocal 2^1022 is still below the double limit of 2^1024, which makes this the
    // counterpart of the subnormal row that overflows.
    QTest::newRow("invert the smallest normal double, 2^-1022")
        << "inverted" << DBL_MIN << 0.0 << 0x1p1022;
}

void TestValueTransforms::transforms()
{
    QFETCH(QString, transform);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);

    // The tolerance of QCOMPARE is relative, so rows expecting 0 pass only for a zero result,
    // while rows like 0.4 allow for rounding.
    QCOMPARE(apply(transform, x, y), expected);
}

void TestValueTransforms::failures_data()
{
    QTest::addColumn<QString>("transform");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("failure");

    QTest::newRow("largest double times pi overflows")
        << "timesPi" << DBL_MAX << 0.0 << int(common::Overflow);
    // Overflow towards minus infinity must raise the same failure as towards plus infinity.
    QTest::newRow("most negative double times pi overflows")
        << "timesPi" << -DBL_MAX << 0.0 << int(common::Overflow);
    QTest::newRow("1E200 squared overflows") << "squared" << 1e200 << 0.0 << int(common::Overflow);
    QTest::newRow("-1E200 squared overflows")
        << "squared" << -1e200 << 0.0 << int(common::Overflow);

    QTest::newRow("-8 to the 0,5 has no real result")
        << "power" << -8.0 << 0.5 << int(common::InvalidArgument);
    QTest::newRow("-8 to the -1/3 has no real result")
        << "power" << -8.0 << -1.0 / 3 << int(common::InvalidArgument);
    QTest::newRow("10 to the 400 overflows") << "power" << 10.0 << 400.0 << int(common::Overflow);
    QTest::newRow("-10 to the 401 overflows") << "power" << -10.0 << 401.0 << int(common::Overflow);
    // Zero to a negative power is a reciprocal of zero, so it is reported as a division by zero
    // and not as an overflow, whether the exponent is whole or fractional.
    QTest::newRow("0 to the -1 divides by zero")
        << "power" << 0.0 << -1.0 << int(common::DivisionByZero);
    QTest::newRow("0 to the -0,5 divides by zero")
        << "power" << 0.0 << -0.5 << int(common::DivisionByZero);

    QTest::newRow("invert 0 divides by zero")
        << "inverted" << 0.0 << 0.0 << int(common::DivisionByZero);
    // Negative zero compares equal to zero and must take the same path, not produce minus
    // infinity.
    QTest::newRow("invert -0 divides by zero")
        << "inverted" << -0.0 << 0.0 << int(common::DivisionByZero);
    // 1 / 1E-310 is 1E310, above the largest double, although the divisor is not zero.
    QTest::newRow("invert a subnormal overflows")
        << "inverted" << 1e-310 << 0.0 << int(common::Overflow);
}

void TestValueTransforms::failures()
{
    QFETCH(QString, transform);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, failure);

    // The value returned by apply is dropped, as only the failure number matters here.
    QCOMPARE(failureOf([&] { apply(transform, x, y); }), failure);
}

void TestValueTransforms::piRoundTripThroughTheBoxText_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("timesPiText");

    QTest::newRow("comma separator") << "es_ES"
                                     << "3,14159265358979";
    QTest::newRow("point separator") << "en_US"
                                     << "3.14159265358979";
}

// What the box shows after ×π must come back to exactly 1 after ÷π.
void TestValueTransforms::piRoundTripThroughTheBoxText()
{
    QFETCH(QString, localeName);
    QFETCH(QString, timesPiText);
    const QLocale locale(localeName);

    const QString shown = entry::NumberToText(tools::timesPi(1), locale);
    QCOMPARE(shown, timesPiText);
    // The text is parsed under the locale that wrote it. The trip closes because the constant has
    // no digits beyond the fifteen shown: dividing 3.14159265358979 by M_PI instead would give
    // about 1 - 1E-15.
    QCOMPARE(entry::NumberToText(tools::dividedByPi(entry::TextToNumber(shown, locale)), locale),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestValueTransforms)
#include "test_value_transforms.moc"
