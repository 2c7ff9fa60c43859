/*
 * Checks the failure type and the numeric helpers built on it: overflow-aware arithmetic, rounding
 * of halves to the even neighbour, conversion to 16 and 32 bits, and the remainder. The
 * table-driven numeric tests run the helper inside failureOf and compare the number it reports,
 * NoFailure included. The result is compared only when no failure is expected, so in failing rows
 * the expected value is a mere filler. Rounding is also compared with the standard library over
 * many generated values, because the integer conversions depend on its handling of ties.
 */
#include "common/failure.h"
#include "failure_of.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <random>
#include <limits>

namespace {

// Fed to the helpers as an operand and as a value to convert, to fix how they treat input that is
// already infinite.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Chooses the helper by name, so one table can hold the rows of all four operations.
double apply(const QString &operation, double a, double b)
{
    if (operation == QLatin1String("add"))
        return common::add(a, b);
    if (operation == QLatin1String("sub"))
        return common::sub(a, b);
    if (operation == QLatin1String("mul"))
        return common::mul(a, b);
    if (operation == QLatin1String("div"))
        return common::div(a, b);
    // qFatal ends the program, so a misspelt operation in a row cannot pass as a result, and no
    // return is needed after it.
    qFatal("unknown operation %s", qPrintable(operation));
}

} // namespace

// A slot with a _data partner runs once per row of it. The remaining slots hold single checks or
// loops of their own and run once.
class TestFailure : public QObject
{
    Q_OBJECT

private slots:
    void standardDescription_data();
    void standardDescription();
    void failureOfAKindCarriesItsDescription();
    void failureKeepsAPlatformDescription();
    void arithmetic_data();
    void arithmetic();
    void roundHalfEven_data();
    void roundHalfEven();
    void roundHalfEvenAgreesWithTheLibrary();
    void toInt16_data();
    void toInt16();
    void toInt32_data();
    void toInt32();
    void remainder_data();
    void remainder();
};

void TestFailure::standardDescription_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::newRow("invalid argument") << 5
                                      << QStringLiteral("Llamada a procedimiento o argumento no "
                                                        "válidos");
    QTest::newRow("overflow") << 6 << QStringLiteral("Desbordamiento");
    QTest::newRow("division by zero") << 11 << QStringLiteral("División por cero");
    QTest::newRow("type mismatch") << 13 << QStringLiteral("No coinciden los tipos");
    QTest::newRow("file not found") << 53 << QStringLiteral("No se ha encontrado el archivo");
    QTest::newRow("path not found")
        << 76 << QStringLiteral("No se ha encontrado la ruta de acceso");
    QTest::newRow("no such property") << 438
                                      << QStringLiteral("El objeto no admite esta propiedad o "
                                                        "método");
    // A number without a text of its own gets the general description. This row and the negative
    // one below fix that fallback on both sides of the known numbers.
    QTest::newRow("any other number") << 1004
                                      << QStringLiteral("Error definido por la aplicación o por "
                                                        "el objeto");
    QTest::newRow("a negative number") << -1
                                       << QStringLiteral("Error definido por la aplicación o por "
                                                         "el objeto");
}

void TestFailure::standardDescription()
{
    QFETCH(int, number);
    QFETCH(QString, description);
    QCOMPARE(common::Failure::standardDescription(number), description);
}

// A failure built from a kind alone must take its text from the standard descriptions.
void TestFailure::failureOfAKindCarriesItsDescription()
{
    const common::Failure failure(common::DivisionByZero);
    QCOMPARE(failure.number(), 11);
    QCOMPARE(failure.description(), QStringLiteral("División por cero"));
    // what() returns bytes, and the ó of the description needs two of them in UTF-8, so the text
    // is decoded before it is compared.
    QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("División por cero"));
}

// A description that is passed in must be kept as it is and not be replaced by the standard text
// for the number.
void TestFailure::failureKeepsAPlatformDescription()
{
    const common::Failure failure(70, QStringLiteral("Permiso denegado"));
    QCOMPARE(failure.number(), 70);
    QCOMPARE(failure.description(), QStringLiteral("Permiso denegado"));
    QCOMPARE(QByteArray(failure.what()), QByteArray("Permiso denegado"));
}

void TestFailure::arithmetic_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("failure");
    const QString add = QStringLiteral("add");
    const QString sub = QStringLiteral("sub");
    const QString mul = QStringLiteral("mul");
    const QString div = QStringLiteral("div");
    // The kinds are held as int because a value streamed into a row must have exactly the type of
    // its column.
    const int none = common::NoFailure;
    const int overflow = common::Overflow;
    const int byZero = common::DivisionByZero;

    QTest::newRow("add: plain sum") << add << 1.5 << 2.25 << 3.75 << none;
    // Both operands are finite and the sum is infinite, which is what counts as overflow.
    QTest::newRow("add: beyond the largest double") << add << DBL_MAX << DBL_MAX << 0.0 << overflow;
    QTest::newRow("add: beyond the most negative double")
        << add << -DBL_MAX << -DBL_MAX << 0.0 << overflow;
    // An operand that is already infinite is no overflow: the result is infinity and no failure is
    // reported. A check of the result alone would reject this row.
    QTest::newRow("add: an infinite operand passes through") << add << inf << 1.0 << inf << none;
    QTest::newRow("sub: plain difference") << sub << 5.0 << 3.0 << 2.0 << none;
    QTest::newRow("sub: beyond the most negative double")
        << sub << -DBL_MAX << DBL_MAX << 0.0 << overflow;
    QTest::newRow("sub: largest minus itself") << sub << DBL_MAX << DBL_MAX << 0.0 << none;
    QTest::newRow("mul: plain product") << mul << -2.0 << 3.0 << -6.0 << none;
    QTest::newRow("mul: beyond the largest double") << mul << 1e200 << 1e200 << 0.0 << overflow;
    // The true product 1e-400 is too small for a double and becomes 0. Underflow is accepted
    // silently, unlike overflow.
    QTest::newRow("mul: below the smallest double is zero")
        << mul << 1e-200 << 1e-200 << 0.0 << none;
    QTest::newRow("div: plain quotient") << div << 1.0 << 4.0 << 0.25 << none;
    QTest::newRow("div: zero by a number") << div << 0.0 << 5.0 << 0.0 << none;
    // Zero by zero reports Overflow, while any other number in these rows divided by zero reports
    // DivisionByZero. The numerator therefore has to be looked at before the kind is chosen.
    QTest::newRow("div: zero by zero overflows") << div << 0.0 << 0.0 << 0.0 << overflow;
    QTest::newRow("div: negative zero by zero overflows") << div << -0.0 << 0.0 << 0.0 << overflow;
    QTest::newRow("div: a number by zero") << div << 5.0 << 0.0 << 0.0 << byZero;
    QTest::newRow("div: a negative number by zero") << div << -5.0 << 0.0 << 0.0 << byZero;
    // Negative zero compares equal to zero, so it must count as a zero divisor too.
    QTest::newRow("div: a number by negative zero") << div << 5.0 << -0.0 << 0.0 << byZero;
    // The divisor is not zero, but the quotient 1e600 is beyond a double, so the kind is Overflow
    // and not DivisionByZero.
    QTest::newRow("div: beyond the largest double") << div << 1e300 << 1e-300 << 0.0 << overflow;
    QTest::newRow("div: largest by a half") << div << DBL_MAX << 0.5 << 0.0 << overflow;
}

void TestFailure::arithmetic()
{
    QFETCH(QString, operation);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QFETCH(int, failure);
    // NaN is unequal to every value, so a result that was never assigned cannot pass the
    // comparison below.
    double result = notANumber;
    QCOMPARE(failureOf([&] { result = apply(operation, a, b); }), failure);
    // Compared with == because QCOMPARE allows a small relative difference between doubles. The
    // message prints 17 digits, enough to tell any two doubles apart.
    if (failure == common::NoFailure)
        QVERIFY2(result == expected, QByteArray::number(result, 'g', 17).constData());
}

void TestFailure::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    const double below2to52 = 4503599627370495.5; // the largest double with a half
    const double below2to53 = 9007199254740991.0; // whole, as is every double from 2^52 on
    QTest::newRow("2,5 to the even 2") << 2.5 << 2.0;
    QTest::newRow("3,5 to the even 4") << 3.5 << 4.0;
    QTest::newRow("-2,5 to the even -2") << -2.5 << -2.0;
    QTest::newRow("-3,5 to the even -4") << -3.5 << -4.0;
    QTest::newRow("0,5 to 0") << 0.5 << 0.0;
    // This is the largest double below 0.5. Adding 0.5 to it rounds up to 1.0, so rounding by
    // floor(x + 0.5) would give 1 where 0 is expected.
    QTest::newRow("just below a half") << std::nextafter(0.5, 0.0) << 0.0;
    QTest::newRow("just above a half") << std::nextafter(0.5, 1.0) << 1.0;
    QTest::newRow("0,49999999999999994 to 0") << 0.49999999999999994 << 0.0;
    QTest::newRow("the smallest subnormal") << std::numeric_limits<double>::denorm_min() << 0.0;
    // The neighbours are 2^52-1, which is odd, and 2^52, which is even, so the tie goes up. In the
    // row for 2^52-1,5 the even neighbour is the lower one and the tie goes down.
    QTest::newRow("2^52 - 0,5 to the even 2^52") << below2to52 << 4503599627370496.0;
    QTest::newRow("-(2^52 - 0,5) to the even -2^52") << -below2to52 << -4503599627370496.0;
    QTest::newRow("2^52 - 1,5 to the even 2^52 - 2") << 4503599627370494.5 << 4503599627370494.0;
    // The value is odd and already whole. Adding 0.5 to it would round to 2^53, so values of this
    // size have to be returned unchanged.
    QTest::newRow("whole beyond 2^52") << below2to53 << below2to53;
    QTest::newRow("the largest double") << DBL_MAX << DBL_MAX;
    QTest::newRow("minus infinity") << -inf << -inf;
}

void TestFailure::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    const double result = common::roundHalfEven(value);
    // This comparison takes 0 and -0 as equal; the sign of a zero result is checked in the test
    // against the library.
    QVERIFY2(result == expected, QByteArray::number(result, 'g', 17).constData());
}

// Every magnitude, both signs, halves and the sign of zero: the library's answer is the one
// the solver's conversions were written against.
void TestFailure::roundHalfEvenAgreesWithTheLibrary()
{
    // A fixed seed makes the sequence repeatable, so a value that fails will come up again in the
    // next run of the same build.
    std::mt19937_64 random(20261225);
    // The range reaches below the smallest subnormal, 2^-1074, where ldexp gives 0, and above
    // 2^52, where each double is whole.
    std::uniform_int_distribution<int> exponent(-1080, 60);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    for (int i = 0; i < 200000; ++i) {
        double value = std::ldexp(mantissa(random), exponent(random));
        // For i=5 a value of 6.3 becomes 6.5 here and -6.5 in the next step, and the expected
        // result is the even -6. From 2^52 on a double cannot hold the half, so the sum is still a
        // whole number.
        if (i % 4 == 1) // a half exactly, where the neighbours tie
            value = std::floor(value) + 0.5;
        if (i % 2 == 1)
            value = -value;
        const double result = common::roundHalfEven(value);
        // nearbyint follows the current rounding mode. It rounds halves to even only in the
        // default mode, so nothing in this program may change that mode.
        const double library = std::nearbyint(value);
        // The signs are compared separately because 0 == -0 is true: -0.3 has to give -0, not 0.
        // The first mismatch ends the test and prints the value with both answers.
        if (!(result == library && std::signbit(result) == std::signbit(library)))
            QFAIL(qPrintable(QStringLiteral("%1: %2, not %3")
                                 .arg(value, 0, 'g', 17)
                                 .arg(result, 0, 'g', 17)
                                 .arg(library, 0, 'g', 17)));
    }
    // NaN equals nothing, itself included, so the comparison in the loop could not check it.
    QVERIFY(std::isnan(common::roundHalfEven(notANumber)));
    QVERIFY(std::signbit(common::roundHalfEven(-0.0)));
}

void TestFailure::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("failure");
    const int none = common::NoFailure;
    const int overflow = common::Overflow;
    QTest::newRow("2,5 goes down to the even 2") << 2.5 << 2 << none;
    QTest::newRow("3,5 goes up to the even 4") << 3.5 << 4 << none;
    QTest::newRow("-2,5 goes to the even -2") << -2.5 << -2 << none;
    QTest::newRow("-3,5 goes to the even -4") << -3.5 << -4 << none;
    QTest::newRow("0,5 goes to 0") << 0.5 << 0 << none;
    QTest::newRow("1,5 goes to 2") << 1.5 << 2 << none;
    QTest::newRow("below a half rounds down") << 2.4 << 2 << none;
    QTest::newRow("above a half rounds up") << 2.6 << 3 << none;
    QTest::newRow("-0,4 is 0") << -0.4 << 0 << none;
    // The limits apply to the rounded value: 32767.4 becomes 32767 and fits, while 32767.5 is a
    // tie that goes to the even 32768 and overflows. Testing the range before rounding would judge
    // such values wrongly.
    QTest::newRow("32767,4 is the largest") << 32767.4 << 32767 << none;
    QTest::newRow("32767,5 rounds to 32768") << 32767.5 << 0 << overflow;
    QTest::newRow("32768") << 32768.0 << 0 << overflow;
    // The tie goes to the even -32768, which still fits, although the value itself lies below the
    // smallest 16-bit number. At -32768.6 the nearest whole number is -32769, and the conversion
    // fails.
    QTest::newRow("-32768,5 rounds to the smallest") << -32768.5 << -32768 << none;
    QTest::newRow("-32768,6 rounds to -32769") << -32768.6 << 0 << overflow;
    QTest::newRow("infinity") << inf << 0 << overflow;
    // NaN fails every range comparison, so the conversion must reject it explicitly or by
    // requiring the value to be inside the range.
    QTest::newRow("not a number") << notANumber << 0 << overflow;
}

void TestFailure::toInt16()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QFETCH(int, failure);
    // No row that succeeds expects -1, so a result left unassigned would be noticed.
    int result = -1;
    QCOMPARE(failureOf([&] { result = common::toInt16(value); }), failure);
    if (failure == common::NoFailure)
        QCOMPARE(result, expected);
}

void TestFailure::toInt32_data()
{
    QTest::addColumn<double>("value");
    // The expected value is 64 bits wide, like the variable that receives the result in toInt32,
    // so both sides of the comparison have the same type.
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<int>("failure");
    const int none = common::NoFailure;
    const int overflow = common::Overflow;
    QTest::newRow("2,5 goes down to the even 2") << 2.5 << qint64(2) << none;
    QTest::newRow("3,5 goes up to the even 4") << 3.5 << qint64(4) << none;
    QTest::newRow("-2,5 goes to the even -2") << -2.5 << qint64(-2) << none;
    // The same value is beyond the range of toInt16, so this row shows that the two conversions
    // have separate limits.
    QTest::newRow("beyond 16 bits") << 40000.0 << qint64(40000) << none;
    QTest::newRow("2147483647,4 is the largest") << 2147483647.4 << qint64(2147483647) << none;
    // The upper limit works as for 16 bits: the tie goes to the even 2147483648, one beyond the
    // largest value.
    QTest::newRow("2147483647,5 rounds to 2147483648") << 2147483647.5 << qint64(0) << overflow;
    // The smallest value is written as a subtraction because 2147483648 does not fit an int
    // literal. The tie at -2147483648.5 goes to this even number and is accepted.
    QTest::newRow("-2147483648,5 rounds to the smallest")
        << -2147483648.5 << qint64(-2147483647 - 1) << none;
    QTest::newRow("-2147483648,6 rounds to -2147483649") << -2147483648.6 << qint64(0) << overflow;
    QTest::newRow("1E10") << 1e10 << qint64(0) << overflow;
    QTest::newRow("minus infinity") << -inf << qint64(0) << overflow;
    QTest::newRow("not a number") << notANumber << qint64(0) << overflow;
}

void TestFailure::toInt32()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QFETCH(int, failure);
    qint64 result = -1;
    QCOMPARE(failureOf([&] { result = common::toInt32(value); }), failure);
    if (failure == common::NoFailure)
        QCOMPARE(result, expected);
}

void TestFailure::remainder_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("failure");
    const int none = common::NoFailure;
    const int smallest = std::numeric_limits<qint32>::min();
    const int largest = std::numeric_limits<qint32>::max();
    QTest::newRow("positive by positive") << 7 << 3 << 1 << none;
    // The quotient is cut towards zero: -7 = -2·3 - 1, so the remainder is -1. With divisor -3 and
    // dividend 7 it is 1, since only the dividend decides the sign.
    QTest::newRow("negative dividend keeps its sign") << -7 << 3 << -1 << none;
    QTest::newRow("negative divisor does not count") << 7 << -3 << 1 << none;
    QTest::newRow("both negative") << -7 << -3 << -1 << none;
    QTest::newRow("exact division") << 12 << 4 << 0 << none;
    QTest::newRow("zero dividend") << 0 << 5 << 0 << none;
    QTest::newRow("by zero") << 5 << 0 << 0 << int(common::DivisionByZero);
    // Zero by zero is DivisionByZero here, whereas the floating-point div reports Overflow for it.
    QTest::newRow("zero by zero") << 0 << 0 << 0 << int(common::DivisionByZero);
    // The quotient would be 2147483648, which does not fit 32 bits, and C++ leaves the plain %
    // undefined for this pair. The helper must give the mathematical remainder 0 without a
    // failure.
    QTest::newRow("smallest by -1") << smallest << -1 << 0 << none;
    // -2147483648 = -1·2147483647 - 1, so the remainder is -1.
    QTest::newRow("smallest by the largest") << smallest << largest << -1 << none;
    QTest::newRow("the large prime by 2") << 2147483647 << 2 << 1 << none;
}

void TestFailure::remainder()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    QFETCH(int, failure);
    int result = -1;
    QCOMPARE(failureOf([&] { result = common::remainder(a, b); }), failure);
    if (failure == common::NoFailure)
        QCOMPARE(result, expected);
}

// The helpers need no widgets, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestFailure)
#include "test_failure.moc"
