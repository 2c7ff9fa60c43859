/*
 * Checks the two directions between text and double under regional settings: which texts count as
 * numbers, what value they give, and how values are written in general, scientific and fixed form.
 * The tests that write finite values also pass the result to IsNumericText under the same locale,
 * which ties the directions together: a written text has to be accepted again. Tables for these
 * writers are given with the comma and added a second time with the point. Reading a text that is
 * no number throws a failure, while infinities and NaN are written as words that IsNumericText
 * refuses.
 */
#include "common/failure.h"
#include "entry/numeric_text.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Rows are written once with the comma; the point locale gets the same row with the point.
QString underPoint(QString commaText)
{
    // The parameter is a copy, so the caller's text keeps its comma. Replacing in one direction is
    // enough, because the rows passed in hold no point.
    return commaText.replace(QLatin1Char(','), QLatin1Char('.'));
}

// Adds the row twice with the same value, since only the text depends on the locale. The columns
// have to exist before that, so addFormatColumns comes first in each table that uses this.
void addFormatRows(const char *name, double value, const QString &commaText)
{
    QTest::addRow("es: %s", name) << QStringLiteral("es_ES") << value << commaText;
    QTest::addRow("en: %s", name) << QStringLiteral("en_US") << value << underPoint(commaText);
}

void addFormatColumns()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
}

// Seventeen significant digits tell any two different doubles apart, where a shorter form could
// print the expected and the actual value alike. The suffix makes the sign of a zero visible.
QByteArray describe(double value)
{
    return QByteArray::number(value, 'g', 17) + (std::signbit(value) ? " (negative)" : "");
}

} // namespace

class TestNumericText : public QObject
{
    Q_OBJECT

private slots:
    void separators_data();
    void separators();
    void pasteSeparatorMessage_data();
    void pasteSeparatorMessage();
    void isNumericText_data();
    void isNumericText();
    void textToNumber_data();
    void textToNumber();
    void textToNumberRefusesNonNumbers_data();
    void textToNumberRefusesNonNumbers();
    void numberToText_data();
    void numberToText();
    void nonFiniteValuesAreWrittenAsNonNumbers_data();
    void nonFiniteValuesAreWrittenAsNonNumbers();
    void scientificText_data();
    void scientificText();
    void fixedPatternText_data();
    void fixedPatternText();
};

void TestNumericText::separators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("foreign");
    QTest::newRow("comma separator has the point as foreign")
        << QStringLiteral("es_ES") << QStringLiteral(",") << QStringLiteral(".");
    QTest::newRow("point separator has the comma as foreign")
        << QStringLiteral("en_US") << QStringLiteral(".") << QStringLiteral(",");
    // Neither the comma nor the point is regional here, and the point is the one chosen as
    // foreign.
    QTest::newRow("Arabic decimal separator has the point as foreign")
        << QStringLiteral("ar_EG") << QString(QChar(0x066B)) << QStringLiteral(".");
}

void TestNumericText::separators()
{
    QFETCH(QString, locale);
    QFETCH(QString, decimal);
    QFETCH(QString, foreign);
    // QLocale falls back to another locale without an error when it does not know the name. The
    // separators would then belong to the wrong locale, which the comparison of names catches
    // first.
    const QLocale regional(locale);
    QCOMPARE(regional.name(), locale); // the locale exists in this Qt's data
    const entry::Separators separators = entry::deriveSeparators(regional);
    QCOMPARE(separators.decimal, decimal);
    QCOMPARE(separators.foreign, foreign);
}

void TestNumericText::pasteSeparatorMessage_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comma") << QStringLiteral(",")
                           << QStringLiteral("No puede copiar el texto del portapapeles porque\n"
                                             "el texto numérico actual ya contiene un separador "
                                             "decimal (,).");
    QTest::newRow("point") << QStringLiteral(".")
                           << QStringLiteral("No puede copiar el texto del portapapeles porque\n"
                                             "el texto numérico actual ya contiene un separador "
                                             "decimal (.).");
}

void TestNumericText::pasteSeparatorMessage()
{
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(entry::composePasteSeparatorMessage(separator), expected);
}

void TestNumericText::isNumericText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");

    // The same forms under both separators.
    const struct
    {
        const char *name;
        const char *commaText;
        // Decided by the double nearest to the text. The largest double is about
        // 1,7976931348623157E308, and texts up to about 1,797693134862315808E308 still round down
        // to it, so a last digit of 8 fits and a 9 overflows. At the other end 1E-400 rounds to
        // zero and is accepted.
        bool numeric;
    } both[] = {
        {"empty text", "", false},
        {"lone minus", "-", false},
        {"lone plus", "+", false},
        {"lone separator", ",", false},
        {"sign and separator", "-,", false},
        {"1E", "1E", false},
        {"1E-", "1E-", false},
        {"1E+", "1E+", false},
        {"exponent without mantissa", "E5", false},
        {"separator and exponent only", ",E5", false},
        {"5 and separator", "5,", true},
        {"separator and 5", ",5", true},
        {"1E-5", "1E-5", true},
        {"lower-case exponent letter", "1e5", true},
        {"exponent with plus", "2,5E+3", true},
        {"plus sign", "+5", true},
        {"minus and separator first", "-,5", true},
        {"whole number", "42", true},
        {"zero", "0", true},
        {"leading zeros", "007", true},
        {"two separators", "1,5,3", false},
        {"separator in the exponent", "1E5,5", false},
        {"two exponents", "1E5E5", false},
        {"two signs", "--5", false},
        {"sign at the end", "5-", false},
        {"sign inside", "5-3", false},
        {"blank inside", "1 5", false},
        {"leading blank", " 5", false},
        {"trailing blank", "5 ", false},
        {"letters", "abc", false},
        {"hexadecimal prefix", "0x10", false},
        {"other exponent letter", "1D5", false},
        {"infinity word", "inf", false},
        {"nan word", "nan", false},
        {"largest double", "1,7976931348623157E308", true},
        {"rounds down to the largest double", "1,7976931348623158E308", true},
        {"rounds up beyond the largest double", "1,7976931348623159E308", false},
        {"1,7E308", "1,7E308", true},
        {"1E309 overflows", "1E309", false},
        {"-1E309 overflows", "-1E309", false},
        {"magnitude below the smallest double", "1E-400", true},
        {"huge exponent of zero", "0E999999", true},
    };
    // The point takes the place of the comma for en_US, so 1,5,3 is tested there as 1.5.3. Rows
    // with grouping symbols cannot be made this way and follow one by one below.
    for (const auto &row : both) {
        QTest::addRow("es: %s", row.name)
            << QStringLiteral("es_ES") << QString::fromUtf8(row.commaText) << row.numeric;
        QTest::addRow("en: %s", row.name)
            << QStringLiteral("en_US") << underPoint(QString::fromUtf8(row.commaText))
            << row.numeric;
    }

    const QString es = QStringLiteral("es_ES");
    const QString en = QStringLiteral("en_US");
    // About 1E400, above the largest double, so a text made of nothing but digits can still be
    // refused. The next row is about 1E300 and fits.
    QTest::newRow("es: 400 digits overflow") << es << QString(400, QLatin1Char('9')) << false;
    QTest::newRow("es: 300 digits are numeric") << es << QString(300, QLatin1Char('9')) << true;
    // Unicode classes this character and the full-width 5 as digits, so a test with QChar::isDigit
    // would let them through. The rows require them to be refused.
    QTest::newRow("es: Arabic-Indic digit") << es << QString(QChar(0x0661)) << false;
    QTest::newRow("es: full-width digit") << es << QString(QChar(0xFF15)) << false;
    QTest::newRow("es: non-breaking space inside") << es << QStringLiteral("1\u00A05") << false;

    // Grouping, as the regional settings read it.
    QTest::newRow("es: point grouping between digits") << es << QStringLiteral("1.5") << true;
    QTest::newRow("es: grouped thousands with decimals") << es << QStringLiteral("1.000,5") << true;
    // A grouping symbol has to stand between digits of the integer part, but the groups need not
    // be of three. That is why 1.5 is a number under es_ES too, with the value 15 in
    // textToNumber_data.
    QTest::newRow("es: group sizes are not checked") << es << QStringLiteral("12.34.5") << true;
    QTest::newRow("es: grouped negative") << es << QStringLiteral("-1.000") << true;
    QTest::newRow("es: grouping before the exponent") << es << QStringLiteral("1.5E3") << true;
    // In this row and the next ones, down to the exponent, the symbol lacks a digit on one side or
    // stands behind the separator or the E, and the text is refused.
    QTest::newRow("es: two grouping symbols together") << es << QStringLiteral("1..5") << false;
    QTest::newRow("es: grouping at the end") << es << QStringLiteral("1.") << false;
    QTest::newRow("es: grouping at the start") << es << QStringLiteral(".5") << false;
    QTest::newRow("es: grouping after the sign") << es << QStringLiteral("-.5") << false;
    QTest::newRow("es: grouping before the separator") << es << QStringLiteral("1.,5") << false;
    QTest::newRow("es: grouping in the decimals") << es << QStringLiteral("1,5.3") << false;
    QTest::newRow("es: grouping in the exponent") << es << QStringLiteral("1E1.0") << false;
    QTest::newRow("en: comma grouping between digits") << en << QStringLiteral("1,5") << true;
    QTest::newRow("en: grouped thousands with decimals") << en << QStringLiteral("1,000.5") << true;
    // The text that es_ES reads as 0,5 is refused here, because the comma is now a grouping symbol
    // with no digit in front.
    QTest::newRow("en: grouping at the start") << en << QStringLiteral(",5") << false;
    QTest::newRow("en: grouping at the end") << en << QStringLiteral("5,") << false;
    QTest::newRow("en: grouping in the decimals") << en << QStringLiteral("1.5,3") << false;
}

void TestNumericText::isNumericText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(entry::IsNumericText(text, QLocale(locale)), numeric);
}

void TestNumericText::textToNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const QString es = QStringLiteral("es_ES");
    const QString en = QStringLiteral("en_US");
    QTest::newRow("es: comma decimals") << es << QStringLiteral("1,5") << 1.5;
    QTest::newRow("en: point decimals") << en << QStringLiteral("1.5") << 1.5;
    // The point is passed over as grouping, so 1.5 gives 15 and not a refusal; the next row is its
    // mirror image.
    QTest::newRow("es: point grouping gives fifteen") << es << QStringLiteral("1.5") << 15.0;
    QTest::newRow("en: comma grouping gives fifteen") << en << QStringLiteral("1,5") << 15.0;
    QTest::newRow("es: grouped thousands") << es << QStringLiteral("1.000,5") << 1000.5;
    QTest::newRow("en: grouped thousands") << en << QStringLiteral("1,000.5") << 1000.5;
    QTest::newRow("es: grouped millions") << es << QStringLiteral("-1.000.000") << -1e6;
    QTest::newRow("es: leading separator") << es << QStringLiteral(",5") << 0.5;
    QTest::newRow("en: leading separator") << en << QStringLiteral(".5") << 0.5;
    QTest::newRow("es: trailing separator") << es << QStringLiteral("5,") << 5.0;
    QTest::newRow("es: negative with exponent") << es << QStringLiteral("-2,5E-3") << -2.5e-3;
    QTest::newRow("en: negative with exponent") << en << QStringLiteral("-2.5E-3") << -2.5e-3;
    QTest::newRow("es: 1E-5") << es << QStringLiteral("1E-5") << 1e-5;
    QTest::newRow("en: lower-case exponent") << en << QStringLiteral("3e2") << 300.0;
    QTest::newRow("es: plus sign") << es << QStringLiteral("+7") << 7.0;
    QTest::newRow("es: 1,7E308") << es << QStringLiteral("1,7E308") << 1.7e308;
    // The text lies slightly above DBL_MAX, but near enough to round down to it instead of
    // overflowing.
    QTest::newRow("en: largest double")
        << en << QStringLiteral("1.7976931348623158E308") << DBL_MAX;
    QTest::newRow("es: 0,1 rounds like the compiler") << es << QStringLiteral("0,1") << 0.1;
    // The text has no exact double; the nearest one is the smallest subnormal, about 4,94E-324.
    // The next row lies so far below it that zero is nearest.
    QTest::newRow("es: smallest subnormal") << es << QStringLiteral("4,9E-324") << 4.9e-324;
    QTest::newRow("es: below the smallest double reads as zero")
        << es << QStringLiteral("1E-400") << 0.0;
    QTest::newRow("es: negative zero keeps its sign") << es << QStringLiteral("-0") << -0.0;
    QTest::newRow("en: 2147483647") << en << QStringLiteral("2147483647") << 2147483647.0;
}

void TestNumericText::textToNumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double value = entry::TextToNumber(text, QLocale(locale));
    // QCOMPARE would compare doubles with a tolerance, and == takes -0 for equal to 0. Exact
    // equality together with the sign bit catches a wrong last digit as well as a lost sign.
    QVERIFY2(value == expected && std::signbit(value) == std::signbit(expected),
             describe(value) + " instead of " + describe(expected));
}

void TestNumericText::textToNumberRefusesNonNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    const QString es = QStringLiteral("es_ES");
    const QString en = QStringLiteral("en_US");
    QTest::newRow("es: empty text") << es << QString();
    QTest::newRow("en: empty text") << en << QString();
    QTest::newRow("es: lone minus") << es << QStringLiteral("-");
    QTest::newRow("es: letters") << es << QStringLiteral("abc");
    QTest::newRow("es: two separators") << es << QStringLiteral("1,5,3");
    QTest::newRow("en: two separators") << en << QStringLiteral("1.5.3");
    QTest::newRow("en: 1E") << en << QStringLiteral("1E");
    // The text has the form of a number, yet a value out of range is expected as TypeMismatch like
    // the others, not as Overflow.
    QTest::newRow("es: overflow") << es << QStringLiteral("1E309");
}

void TestNumericText::textToNumberRefusesNonNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // Starts with the value for no failure, so a call that returns normally fails the comparison
    // below instead of passing unnoticed.
    int number = common::NoFailure;
    try {
        entry::TextToNumber(text, QLocale(locale));
    } catch (const common::Failure &failure) {
        number = failure.number();
    }
    QCOMPARE(number, int(common::TypeMismatch));
}

void TestNumericText::numberToText_data()
{
    addFormatColumns();
    addFormatRows("one", 1, QStringLiteral("1"));
    addFormatRows("a half", 0.5, QStringLiteral("0,5"));
    addFormatRows("a third has 15 digits", 1.0 / 3, QStringLiteral("0,333333333333333"));
    addFormatRows("two thirds round up", 2.0 / 3, QStringLiteral("0,666666666666667"));
    // The stored double is about 2,4142135623730949, a little below the literal, so the fifteen
    // digits end in 09 instead of rounding up to 10.
    addFormatRows("15-digit rounding", 2.4142135623730951, QStringLiteral("2,41421356237309"));
    // The sum is stored as about 0,30000000000000004; the excess lies beyond the fifteenth
    // significant digit and disappears.
    addFormatRows("0,1 plus 0,2 shows 0,3", 0.1 + 0.2, QStringLiteral("0,3"));
    addFormatRows("zero", 0.0, QStringLiteral("0"));
    // The sign is dropped in writing, although TextToNumber keeps it when it reads -0.
    addFormatRows("negative zero", -0.0, QStringLiteral("0"));
    addFormatRows("negative whole number", -3, QStringLiteral("-3"));
    addFormatRows("no grouping", 1234567.891, QStringLiteral("1234567,891"));
    addFormatRows("15 digits stay plain", 123456789012345.0, QStringLiteral("123456789012345"));
    // This value has fifteen integer digits and is still written out; 1E15 would have sixteen and
    // goes over to exponent form.
    addFormatRows("1E14 stays plain", 1e14, QStringLiteral("100000000000000"));
    addFormatRows("fifteen nines stay plain", 999999999999999.0, QStringLiteral("999999999999999"));
    addFormatRows("negative whole number", -123456789012345.0, QStringLiteral("-123456789012345"));
    addFormatRows("1E15 is in exponent form", 1e15, QStringLiteral("1E+15"));
    // The form has to be chosen after rounding: to fifteen digits this value becomes
    // 1000000000000000, which has sixteen, so it is not written plain.
    addFormatRows("rounding into exponent form", 999999999999999.5, QStringLiteral("1E+15"));
    addFormatRows("1E20", 1e20, QStringLiteral("1E+20"));
    addFormatRows("three exponent digits", 1e100, QStringLiteral("1E+100"));
    addFormatRows("negative with large exponent", -2.5e300, QStringLiteral("-2,5E+300"));
    // Rounded to 15 digits the top of the range would read back as an overflow.
    addFormatRows("largest double is cut, not rounded up", DBL_MAX,
                  QStringLiteral("1,79769313486231E+308"));
    addFormatRows("most negative double is cut", -DBL_MAX,
                  QStringLiteral("-1,79769313486231E+308"));
    addFormatRows("just below the cut", 1.797693134862314e308,
                  QStringLiteral("1,79769313486231E+308"));
    addFormatRows("largest that rounds down", 1.79769313486231e308,
                  QStringLiteral("1,79769313486231E+308"));
    addFormatRows("rounding up below the top", 1.7976931348623e308,
                  QStringLiteral("1,7976931348623E+308"));
    addFormatRows("0,0001 stays plain", 0.0001, QStringLiteral("0,0001"));
    // The lower limit of the plain form lies between 0,0001 and this value. The exponent is
    // written with its sign and at least two digits.
    addFormatRows("1E-5 is in exponent form", 1e-5, QStringLiteral("1E-05"));
    addFormatRows("1,5E-05", 1.5e-5, QStringLiteral("1,5E-05"));
    addFormatRows("small negative", -1e-8, QStringLiteral("-1E-08"));
    addFormatRows("smallest subnormal", 4.9e-324, QStringLiteral("4,94065645841247E-324"));
}

void TestNumericText::numberToText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QLocale regional(locale);
    const QString text = entry::NumberToText(value, regional);
    QCOMPARE(text, expected);
    // A restored box must hold a text that the box itself accepts as a number.
    QVERIFY(entry::IsNumericText(text, regional));
}

void TestNumericText::nonFiniteValuesAreWrittenAsNonNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
    QTest::newRow("minus infinity")
        << -std::numeric_limits<double>::infinity() << QStringLiteral("-inf");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN()
                                  << QStringLiteral("nan");
    // The sign of an infinity is written, that of a NaN is not.
    QTest::newRow("negative not a number")
        << -std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
}

void TestNumericText::nonFiniteValuesAreWrittenAsNonNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QLocale regional(QStringLiteral("es_ES"));
    // The three writers have to agree on these words, and none of the words may pass as a number,
    // so a non-finite value written into a text is not accepted as a number again.
    for (const QString &text :
         {entry::NumberToText(value, regional), entry::ScientificText(value, regional),
          entry::FixedPatternText(value, regional)}) {
        QCOMPARE(text, expected);
        QVERIFY(!entry::IsNumericText(text, regional));
    }
}

void TestNumericText::scientificText_data()
{
    addFormatColumns();
    // Three significant digits and an exponent with its sign and at least two digits: 1234,5 is
    // 1,2345 times 1000 and gives 1,23E+03.
    addFormatRows("1234,5", 1234.5, QStringLiteral("1,23E+03"));
    addFormatRows("-3", -3, QStringLiteral("-3,00E+00"));
    addFormatRows("zero", 0.0, QStringLiteral("0,00E+00"));
    addFormatRows("negative zero has no sign", -0.0, QStringLiteral("0,00E+00"));
    addFormatRows("one", 1, QStringLiteral("1,00E+00"));
    addFormatRows("2,5", 2.5, QStringLiteral("2,50E+00"));
    addFormatRows("a half has a negative exponent", 0.5, QStringLiteral("5,00E-01"));
    addFormatRows("rounding up", 0.000123456, QStringLiteral("1,23E-04"));
    addFormatRows("rounding carries into the exponent", 9.999, QStringLiteral("1,00E+01"));
    // 1,125 is stored exactly, so this is a true half: rounding to the even digit would give 1,12,
    // and the row requires 1,13.
    addFormatRows("a half rounds up", 1.125, QStringLiteral("1,13E+00"));
    addFormatRows("a negative half rounds away from zero", -0.3125, QStringLiteral("-3,13E-01"));
    // The double nearest to 1,005 is a little below it, about 1,0049999999999999, and would round
    // to 1,00. The expected 1,01 means that the half is judged on the number as it reads in
    // decimal.
    addFormatRows("rounded as the solution reads, 1,005", 1.005, QStringLiteral("1,01E+00"));
    addFormatRows("just under a half rounds down", 1.12499999, QStringLiteral("1,12E+00"));
    addFormatRows("a half carries into the exponent", 9.995, QStringLiteral("1,00E+01"));
    addFormatRows("smallest subnormal", 4.9e-324, QStringLiteral("4,94E-324"));
    addFormatRows("1E-20", 1e-20, QStringLiteral("1,00E-20"));
    addFormatRows("1E300", 1e300, QStringLiteral("1,00E+300"));
    addFormatRows("small negative", -1e-300, QStringLiteral("-1,00E-300"));
    // Rounding up is still right here, because 1,79E308 lies below the largest double; 1,80E308
    // does not, hence the cut in the next rows.
    addFormatRows("rounding up near the top", 1.786e308, QStringLiteral("1,79E+308"));
    // Rounded to three digits the top of the range would read back as an overflow.
    addFormatRows("largest double is cut, not rounded up", DBL_MAX, QStringLiteral("1,79E+308"));
    addFormatRows("most negative double is cut", -DBL_MAX, QStringLiteral("-1,79E+308"));
}

void TestNumericText::scientificText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QLocale regional(locale);
    const QString text = entry::ScientificText(value, regional);
    QCOMPARE(text, expected);
    QVERIFY(entry::IsNumericText(text, regional));
}

void TestNumericText::fixedPatternText_data()
{
    addFormatColumns();
    addFormatRows("1,5", 1.5, QStringLiteral("1,5"));
    // The text has between one and fifteen decimals: a whole number gets one zero, and other
    // trailing zeros are dropped.
    addFormatRows("whole number keeps one decimal", 2, QStringLiteral("2,0"));
    addFormatRows("negative whole number", -3, QStringLiteral("-3,0"));
    addFormatRows("no grouping", 1234.5, QStringLiteral("1234,5"));
    addFormatRows("zero", 0.0, QStringLiteral("0,0"));
    addFormatRows("negative zero", -0.0, QStringLiteral("0,0"));
    addFormatRows("too small to show", 1e-20, QStringLiteral("0,0"));
    // The sign has to be settled after rounding: the value is negative, but what is left of it at
    // fifteen decimals is zero, and that is written without a minus.
    addFormatRows("too small to show, negative", -1e-20, QStringLiteral("0,0"));
    addFormatRows("0,1", 0.1, QStringLiteral("0,1"));
    addFormatRows("trailing zeros dropped", -1.25, QStringLiteral("-1,25"));
    addFormatRows("fifteen decimals at most", 1.0 / 3, QStringLiteral("0,333333333333333"));
    addFormatRows("last decimal rounded", 2.0 / 3, QStringLiteral("0,666666666666667"));
    addFormatRows("smallest shown decimal", 1e-15, QStringLiteral("0,000000000000001"));
    // This form has no exponent, so the integer digits are written in full, where NumberToText
    // gives 1E+20.
    addFormatRows("all integer digits", 1e20, QStringLiteral("100000000000000000000,0"));
    // The expected digits are computed instead of typed in. With its digits written out the value
    // stays in range when it is read back, so the cut that the two other writers make at the top
    // is not needed.
    addFormatRows("most negative double writes all 309 digits", -DBL_MAX,
                  QLatin1Char('-') + QString::number(DBL_MAX, 'f', 0) + QStringLiteral(",0"));
}

void TestNumericText::fixedPatternText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QLocale regional(locale);
    const QString text = entry::FixedPatternText(value, regional);
    QCOMPARE(text, expected);
    QVERIFY(entry::IsNumericText(text, regional));
}

// Nothing here draws, so a core application is enough. The moc file below is needed since the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestNumericText)
#include "test_numeric_text.moc"
