/*
 * Feeds equation texts to the parser and compares the exact coefficients, the refusal messages
 * with their places, and the box texts it returns. Parse moves everything to the left of the
 * equals sign, so the expected a, b and c belong to a form that equals zero. The table-driven
 * tests fix one written form or fault per row, while the random test builds texts whose
 * coefficients it works out itself with GMP rationals. Exact values are compared as strings, so
 * both sides must be in lowest terms, and no rounding can hide a difference.
 */
#include "equation/equation.h"

#include <gmpxx.h>

#include <QRandomGenerator>
#include <QtTest>

// The equation reader: every written form it takes, every refusal with its place, and a
// round trip through texts made from random exact coefficients.
class TestEquation : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void refusals_data();
    void refusals();
    void boxes_data();
    void boxes();
    void roundTrip();
    void looksLikeEquation();
};

void TestEquation::forms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");

    const QString es = QStringLiteral("es_ES");
    const QString en = QStringLiteral("en_US");
    // The 5 on the right changes sign as it moves to the left: 2x² - 3x - 5 = 0, hence c is -5.
    QTest::newRow("caret powers, both sides") << es << "2x^2 - 3x = 5" << "2" << "-3" << "-5";
    QTest::newRow("superscript two") << es << "2x² − 3x = 5" << "2" << "-3" << "-5";
    QTest::newRow("double star") << es << "x**2 + 4 = 4x" << "1" << "-4" << "4";
    QTest::newRow("capital X") << es << "X^2+X" << "1" << "1" << "0";
    QTest::newRow("no equals means = 0") << es << "x^2 - 1" << "1" << "0" << "-1";
    QTest::newRow("terms in any order") << es << "5 - 3x + 2x²" << "2" << "-3" << "5";
    // Terms of the same power add up: x² + x² gives 2, x - 3x gives -2 and 1 + 1 gives 2.
    QTest::newRow("repeated terms combine") << es << "x² + x² + x - 3x + 1 + 1 = 0" << "2" << "-2"
                                            << "2";
    // The sign of a is kept as it falls out of the subtraction: 3x - x² gives -1 and 3. The parser
    // does not turn the equation round to make a positive.
    QTest::newRow("x² on the right") << es << "3x = x^2" << "-1" << "3" << "0";
    QTest::newRow("implied minus one") << es << "-x^2 + 1 = 0" << "-1" << "0" << "1";
    QTest::newRow("implied one after plus") << es << "3 + x^2" << "1" << "0" << "3";
    QTest::newRow("star and middle dot") << es << "2*x^2 + 3·x" << "2" << "3" << "0";
    QTest::newRow("times sign") << es << "2×x^2 = 8" << "2" << "0" << "-8";
    QTest::newRow("x times x") << es << "x*x = 4" << "1" << "0" << "-4";
    QTest::newRow("x x without a sign") << es << "3xx = 3" << "3" << "0" << "-3";
    QTest::newRow("product of brackets") << es << "(x+1)(x-2)=0" << "1" << "-1" << "-2";
    QTest::newRow("square of a bracket") << es << "3(x-1)^2 = 12" << "3" << "-6" << "-9";
    // Expanding gives 4x² - 4x + 1, and the x from the right side makes b -5.
    QTest::newRow("superscript square of a bracket") << es << "(2x-1)² = x" << "4" << "-5" << "1";
    QTest::newRow("bracket times bracket times number") << es << "(x+1)·(x+1)·2" << "2" << "4"
                                                        << "2";
    QTest::newRow("nested brackets") << es << "((x+1)) ((2)x)" << "2" << "2" << "0";
    // A depth of 150 must be accepted; the refusals table holds the other side of the limit, with
    // 300 brackets.
    QTest::newRow("brackets nested deep") << es << QString(150, u'(') + "x" + QString(150, u')') + "^2"
                                          << "1" << "0" << "0";
    QTest::newRow("minus before a bracket") << es << "x^2 - (3x - 2)" << "1" << "-3" << "2";
    QTest::newRow("regional comma, exact tenths")
        << es << "0,1x² = 0,3x − 0,2" << "1/10" << "-3/10" << "1/5";
    // One digit after the point cannot be a group of three, so the point is taken as a decimal
    // separator even where the locale uses a comma.
    QTest::newRow("point under a comma locale, not a group")
        << es << "0.5x^2 = 2" << "1/2" << "0" << "-2";
    // Three digits after the point do form a group under this locale, so 1.500 is 1500 and not
    // 3/2. The comma on the right is still the decimal separator, giving c = -3/2.
    QTest::newRow("point under a comma locale, a group")
        << es << "1.500x^2 = 1,5" << "1500" << "0" << "-3/2";
    QTest::newRow("regional point") << en << "0.1x^2 - 0.3x + 0.2" << "1/10" << "-3/10" << "1/5";
    QTest::newRow("comma under a point locale, not a group")
        << en << "2,5x^2 = 0" << "5/2" << "0" << "0";
    QTest::newRow("comma under a point locale, two groups")
        << en << "1,000,000x^2 = 1" << "1000000" << "0" << "-1";
    QTest::newRow("leading separator") << es << ",5x^2 = 1" << "1/2" << "0" << "-1";
    QTest::newRow("E notation") << es << "1,5E3x^2 + 2e-2x" << "1500" << "1/50" << "0";
    QTest::newRow("E with plus") << es << "1E+2x^2 = 1" << "100" << "0" << "-1";
    // The exponent ends at the 5, and the x^2 written against it is a further factor: 3 times 10^5
    // is the coefficient of x².
    QTest::newRow("times ten to the n") << es << "3·10^5x^2 - 1" << "300000" << "0" << "-1";
    QTest::newRow("times ten to minus n") << es << "2·10^-3 x^2 = 1" << "1/500" << "0" << "-1";
    QTest::newRow("times sign and superscript power")
        << es << "4×10⁵x² = 1" << "400000" << "0" << "-1";
    QTest::newRow("superscript minus power") << es << "10⁻²x² = 1" << "1/100" << "0" << "-1";
    QTest::newRow("bracketed exponent") << es << "10^(-1)x^2" << "1/10" << "0" << "0";
    QTest::newRow("true minus") << es << "x² − 4" << "1" << "0" << "-4";
    QTest::newRow("en dash") << es << "x² – 4" << "1" << "0" << "-4";
    QTest::newRow("spaces anywhere") << es << "  2 x ^ 2   -   3 x   =   5  " << "2" << "-3"
                                     << "-5";
    QTest::newRow("no spaces") << es << "2x^2-3x=5" << "2" << "-3" << "-5";
    QTest::newRow("non-breaking spaces") << es << "x²\u00a0=\u00a04" << "1" << "0" << "-4";
    // Division keeps exact fractions: 1/2 for x², and x/3 moved to the left gives -1/3.
    QTest::newRow("division by a number") << es << "x^2/2 = x/3" << "1/2" << "-1/3" << "0";
    QTest::newRow("division sign") << es << "x²÷4 = 1" << "1/4" << "0" << "-1";
    QTest::newRow("constant powers") << es << "2^3x^2 = 3^2" << "8" << "0" << "-9";
    QTest::newRow("power zero") << es << "x^2 + x^0" << "1" << "0" << "1";
    QTest::newRow("x to the first") << es << "x^2 + x^1" << "1" << "1" << "0";
    // A sign straight after a times sign belongs to the next factor, so this is -3x² - 3 and not a
    // subtraction.
    QTest::newRow("sign after times") << es << "x^2 * -3 = 3" << "-3" << "0" << "-3";
    QTest::newRow("two minus signs") << es << "x^2 - -x" << "1" << "1" << "0";
    QTest::newRow("higher powers cancel to zero b") << es << "x^2 + x - x" << "1" << "0" << "0";
    // An odd power of -1 is -1 and a power of 1 is 1, so they cancel to c = 0. Exponents this long
    // are accepted because the result stays small, while 10^99999 is refused below.
    QTest::newRow("units to long powers") << es << "x^2 + (-1)^999999 + 1^5000000"
                                          << "1" << "0" << "0";
    QTest::newRow("minus one to a long odd power") << es << "x^2 + (-1)^50000001" << "1" << "0"
                                                   << "-1";
    // The degree is judged after like terms cancel: the bracket is the constant 2, so its cube is
    // 8 and not a term of degree 3.
    QTest::newRow("cancelled x to a power") << es << "x^2 + (x - x + 2)^3" << "1" << "0" << "8";
    // The middle term is 2 · 1/2 · 1/3 = 1/3, and the squares of the two parts give 1/4 and 1/9.
    QTest::newRow("square of a square root term")
        << es << "(x/2 + 1/3)^2" << "1/4" << "1/3" << "1/9";
}

static QLocale localeOf(const QString &name) { return QLocale(name); }

void TestEquation::forms()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    const equation::Parsed p = equation::Parse(text, localeOf(locale));
    // Success is checked first so that a refused text fails with the parser's own message and
    // position instead of a mismatch in the coefficients.
    QVERIFY2(p.ok, qPrintable(p.error + QStringLiteral(" at ") + QString::number(p.position)));
    QCOMPARE(p.exact[0], a);
    QCOMPARE(p.exact[1], b);
    QCOMPARE(p.exact[2], c);
}

void TestEquation::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Position and length mark the faulty stretch, counted from zero in the text as written,
    // spaces included. A position of -1 with length 0 means the fault belongs to the whole
    // equation and has no single place.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");

    QTest::newRow("cube") << "x³ + 1 = 0" << "la ecuación es de grado mayor que 2" << 0 << 2;
    QTest::newRow("cube with a caret") << "2 + x^3" << "la ecuación es de grado mayor que 2" << 4
                                       << 3;
    // The mark covers the whole product that reaches degree 3, the six characters of 2x*x^2, and
    // not just its last factor.
    QTest::newRow("cube as a product") << "x^2 + 2x*x^2" << "la ecuación es de grado mayor que 2"
                                       << 6 << 6;
    QTest::newRow("square of a square") << "(x^2+1)^2" << "la ecuación es de grado mayor que 2"
                                        << 0 << 9;
    QTest::newRow("no square term") << "2x + 1 = 0"
                                    << "no es de segundo grado: no queda ningún término en x²"
                                    << -1 << 0;
    // Both squares are well formed, but they cancel once the right side is moved over, so the
    // check for a square term has to come after the combining.
    QTest::newRow("square term cancels") << "x^2 + x = x^2"
                                         << "no es de segundo grado: no queda ningún término en x²"
                                         << -1 << 0;
    QTest::newRow("x in a denominator") << "x^2 + 1/x = 0" << "la x no puede estar en un denominador"
                                        << 8 << 1;
    QTest::newRow("x in a bracketed denominator")
        << "x^2 = 3/(x+1)" << "la x no puede estar en un denominador" << 8 << 5;
    QTest::newRow("negative power of x") << "x^-2 + x^2" << "la x no puede estar en un denominador"
                                         << 0 << 4;
    QTest::newRow("x under a root") << "x^2 + √x = 0" << "la x no puede estar bajo una raíz" << 6
                                    << 2;
    QTest::newRow("root of a number") << "x^2 = √2" << "no se admiten raíces" << 6 << 2;
    QTest::newRow("two equals signs") << "x^2 = 1 = 1" << "hay dos signos «=»" << 8 << 1;
    QTest::newRow("two equals signs together") << "x^2 == 1" << "hay dos signos «=»" << 5 << 1;
    QTest::newRow("empty") << "   " << "la ecuación está vacía" << 0 << 0;
    QTest::newRow("nothing before equals") << " = x^2" << "falta lo que va antes del signo «=»" << 1
                                           << 1;
    QTest::newRow("nothing after equals") << "x^2 =" << "falta lo que va después del signo «=»" << 4
                                          << 1;
    QTest::newRow("another letter") << "x^2 + y = 0" << "no se entiende «y»" << 6 << 1;
    QTest::newRow("a word") << "raiz(x)" << "no se entiende «r»" << 0 << 1;
    // A missing bracket has no place of its own, so the mark goes on the opening bracket that was
    // never closed.
    QTest::newRow("unclosed bracket") << "(x+1 = 0" << "falta el paréntesis de cierre" << 0 << 1;
    QTest::newRow("stray closing bracket") << "x^2 + 1) = 0" << "sobra este paréntesis de cierre"
                                           << 7 << 1;
    QTest::newRow("empty brackets") << "x^2 + () = 0" << "los paréntesis están vacíos" << 6 << 2;
    QTest::newRow("trailing sign") << "x^2 +" << "falta un término después del signo" << 4 << 1;
    QTest::newRow("sign before equals") << "x^2 - = 1" << "falta un término después del signo"
                                        << 4 << 1;
    QTest::newRow("trailing times") << "x^2 *" << "falta un factor después del signo de multiplicar"
                                    << 4 << 1;
    QTest::newRow("missing exponent") << "x^ + 1" << "falta el exponente" << 1 << 1;
    QTest::newRow("decimal exponent") << "x^2,5" << "el exponente tiene que ser un número entero"
                                      << 2 << 2;
    QTest::newRow("x in an exponent") << "2^x" << "la x no puede estar en un exponente" << 2 << 1;
    QTest::newRow("two numbers in a row") << "2 3x^2" << "falta un signo entre dos números" << 2
                                          << 1;
    QTest::newRow("number after x") << "x2 + 1" << "falta un signo o «^» entre la x y este número"
                                    << 1 << 1;
    // The mark runs up to and including the second separator, "1,5,", which is where the number
    // stops making sense.
    QTest::newRow("two decimal separators") << "1,5,5x^2" << "el número tiene dos separadores decimales"
                                            << 0 << 4;
    QTest::newRow("number beyond the range") << "1e400x^2 = 1"
                                             << "el número está fuera del rango de los números"
                                             << 0 << 5;
    // Too small is refused as well as too large: a tiny number is not quietly rounded to zero.
    QTest::newRow("number below the range") << "1E-400x^2 = 1"
                                            << "el número está fuera del rango de los números"
                                            << 0 << 6;
    // Each factor is within the range but their product, 1e600, is not. The coefficient is
    // therefore checked again after the arithmetic, and as it comes from several parts it has no
    // position.
    QTest::newRow("coefficient beyond the range")
        << "1e300·1e300x^2 = 1" << "el coeficiente A está fuera del rango de los números" << -1
        << 0;
    QTest::newRow("huge constant power") << "10^99999 x^2" << "el número está fuera del rango de los números"
                                         << 0 << 8;
    QTest::newRow("division by zero") << "x^2/0 = 1" << "división por cero" << 4 << 1;
    // The limit is met at index 200, the 201st opening bracket, and that one bracket is marked.
    QTest::newRow("brackets nested too deep")
        << QString(300, u'(') + "x" + QString(300, u')')
        << "hay demasiados paréntesis unos dentro de otros" << 200 << 1;
    QTest::newRow("zero to a negative power") << "x^2 + 0^-1" << "división por cero" << 6 << 4;
    // The inner power fits the range and only the outer one leaves it, so the mark spans the full
    // expression of 12 characters.
    QTest::newRow("power of a huge power") << "x^2 = (10^300)^300"
                                           << "el número está fuera del rango de los números" << 6
                                           << 12;
    // Although x - x is zero, the refusal speaks of the x in the denominator and not of division
    // by zero: here the written x counts, unlike in a cancelled base raised to a power.
    QTest::newRow("x cancelled in a denominator")
        << "x^2 + 1/(x - x)" << "la x no puede estar en un denominador" << 8 << 7;
}

void TestEquation::refusals()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, position);
    QFETCH(int, length);
    const equation::Parsed p = equation::Parse(text, QLocale(QStringLiteral("es_ES")));
    QVERIFY(!p.ok);
    QCOMPARE(p.error, message);
    QCOMPARE(p.position, position);
    QCOMPARE(p.length, length);
}

void TestEquation::boxes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("factor");

    // The fourth box is 0 in these rows because the right side has already been moved into the
    // third. An empty factor means the coefficients went into the boxes unmultiplied.
    QTest::newRow("integers") << "es_ES" << "2x^2 - 3x = 5" << QStringList{"2", "-3", "-5", "0"}
                              << QString();
    QTest::newRow("tenths under a comma") << "es_ES" << "0,1x² = 0,3x − 0,2"
                                          << QStringList{"0,1", "-0,3", "0,2", "0"} << QString();
    // The same text as in the row above, still with commas: the locale decides how the boxes are
    // written, while a comma that forms no group is read as a decimal either way.
    QTest::newRow("tenths under a point") << "en_US" << "0,1x² = 0,3x − 0,2"
                                          << QStringList{"0.1", "-0.3", "0.2", "0"} << QString();
    // Thirds and halves have no short decimal form, so the equation is multiplied by 6: x²/3 + x/2
    // - 1/6 becomes 2x² + 3x - 1.
    QTest::newRow("thirds are multiplied out") << "es_ES" << "x^2/3 + x/2 = 1/6"
                                               << QStringList{"2", "3", "-1", "0"} << "6";
    QTest::newRow("long numbers take the exponent")
        << "es_ES" << "1e200x^2 + 1e-200" << QStringList{"1E200", "0", "1E-200", "0"} << QString();
}

void TestEquation::boxes()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QStringList, boxes);
    QFETCH(QString, factor);
    const equation::Parsed p = equation::Parse(text, QLocale(locale));
    QVERIFY2(p.ok, qPrintable(p.error));
    QCOMPARE(QStringList(p.boxes.begin(), p.boxes.end()), boxes);
    QCOMPARE(p.factor, factor);
}

// Random exact coefficients written out in one of several ways, parsed back: the reader must
// give the coefficients the test itself expanded.
namespace {

struct Rng
{
    // The fixed seed makes every run build the same texts, so a failing round can be repeated.
    // Adding or removing a draw changes all the texts after it.
    QRandomGenerator g{20260103};
    // Both ends are included. bounded() leaves out its upper limit, hence the + 1: range(0, 2)
    // gives 0, 1 or 2.
    int range(int low, int high) { return low + int(g.bounded(high - low + 1)); }
};

// A short decimal, exactly: m / 10^places.
struct Decimal
{
    // Kept in lowest terms, because GMP's rational arithmetic and the comparison by string both
    // rely on it.
    mpq_class value;
    QString text; // under a comma locale, with a sign only when negative
};

// Draws a whole number m from -999 to 999 and a count of decimal places, then builds the exact
// value and its text from the same two draws, so they cannot disagree. With nonZero set, a zero m
// is drawn again.
Decimal randomDecimal(Rng &rng, bool nonZero)
{
    for (;;) {
        const int m = rng.range(-999, 999);
        if (nonZero && m == 0)
            continue;
        const int places = rng.range(0, 2);
        mpz_class den;
        mpz_ui_pow_ui(den.get_mpz_t(), 10, places);
        mpq_class q(m, den);
        // Reduces the fraction, for example 50/100 to 1/2; GMP does not do this when a rational is
        // built from two integers.
        q.canonicalize();
        // Padding leaves at least one digit before the comma: m = 5 with 2 places becomes "005"
        // and then "0,05".
        QString digits = QString::number(std::abs(m)).rightJustified(places + 1, u'0');
        if (places > 0)
            digits.insert(digits.size() - places, u',');
        return {q, (m < 0 ? QStringLiteral("-") : QString()) + digits};
    }
}

// Writes one term of a sum. The first term has no plus sign; later ones take the sign as a spaced
// operator, so "-3,5" with power "x" becomes " - 3,5x".
QString signedTerm(const Decimal &d, const QString &power, bool first)
{
    QString t = d.text;
    if (t.startsWith(u'-'))
        t = (first ? QStringLiteral("-") : QStringLiteral(" - ")) + t.mid(1);
    else
        t = (first ? QString() : QStringLiteral(" + ")) + t;
    return t + power;
}

} // namespace

void TestEquation::roundTrip()
{
    Rng rng;
    const QLocale es(QStringLiteral("es_ES"));
    // The spellings that begin with a times sign need a factor before them, which holds because a
    // coefficient is always written out, even when it is 1.
    const QStringList squares{QStringLiteral("x²"), QStringLiteral("x^2"), QStringLiteral("x**2"),
                              QStringLiteral("*x*x"), QStringLiteral("·x²")};
    for (int round = 0; round < 3000; ++round) {
        // Indexed by the power of x: expected[2] belongs to x² and expected[0] to the constant.
        mpq_class expected[3];
        QString text;
        const int shape = rng.range(0, 2);
        if (shape == 0) {
            // a x² + b x + c = d, the terms shuffled and d on the right.
            const Decimal a = randomDecimal(rng, true), b = randomDecimal(rng, false),
                          c = randomDecimal(rng, false), d = randomDecimal(rng, false);
            QStringList terms{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
            // Swaps two drawn places; when both draws give the same place, the order stays A, B,
            // C.
            std::swap(terms[rng.range(0, 2)], terms[rng.range(0, 2)]);
            bool first = true;
            for (const QString &which : terms) {
                if (which == u"A")
                    text += signedTerm(a, squares[rng.range(0, int(squares.size()) - 1)], first);
                else if (which == u"B")
                    text += signedTerm(b, QStringLiteral("x"), first);
                else
                    text += signedTerm(c, QString(), first);
                first = false;
            }
            text += QStringLiteral(" = ") + d.text;
            expected[2] = a.value;
            expected[1] = b.value;
            // The d written on the right is subtracted from c as it moves to the left.
            expected[0] = c.value - d.value;
        } else if (shape == 1) {
            // k (p x + q)(r x + s) = 0
            const Decimal k = randomDecimal(rng, true), p = randomDecimal(rng, true),
                          q = randomDecimal(rng, false), r = randomDecimal(rng, true),
                          s = randomDecimal(rng, false);
            text = QStringLiteral("%1(%2)(%3)")
                       .arg(k.text, signedTerm(p, QStringLiteral("x"), true)
                                        + signedTerm(q, QString(), false),
                            signedTerm(r, QStringLiteral("x"), true)
                                + signedTerm(s, QString(), false));
            // The factors k, p and r are drawn non-zero, so the x² term cannot vanish. For 2(x +
            // 1)(x - 3) the three lines give 2, 2 · (-3 + 1) = -4 and -6.
            expected[2] = k.value * p.value * r.value;
            expected[1] = k.value * (p.value * s.value + q.value * r.value);
            expected[0] = k.value * q.value * s.value;
        } else {
            // (p x + q)² = m x + n: the square written out on the left.
            const Decimal p = randomDecimal(rng, true), q = randomDecimal(rng, false),
                          m = randomDecimal(rng, false), n = randomDecimal(rng, false);
            text = QStringLiteral("(%1)² = %2")
                       .arg(signedTerm(p, QStringLiteral("x"), true)
                                + signedTerm(q, QString(), false),
                            signedTerm(m, QStringLiteral("x"), true)
                                + signedTerm(n, QString(), false));
            // The square expands to p²x² + 2pqx + q², and the right side is taken off the last
            // two. For (2x - 1)² = 3x + 4 that gives 4, -4 - 3 = -7 and 1 - 4 = -3.
            expected[2] = p.value * p.value;
            expected[1] = 2 * p.value * q.value - m.value;
            expected[0] = q.value * q.value - n.value;
        }
        const equation::Parsed parsed = equation::Parse(text, es);
        QVERIFY2(parsed.ok, qPrintable(text + QStringLiteral(": ") + parsed.error));
        // The parser lists a first while expected runs from the constant up, hence 2 - k.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(parsed.exact[2 - k], QString::fromStdString(expected[k].get_str()));
    }
}

void TestEquation::looksLikeEquation()
{
    QVERIFY(equation::LooksLikeEquation(u"2x^2 - 3x = 5"));
    QVERIFY(equation::LooksLikeEquation(u"X²"));
    // An equals sign is enough even without an x, just as the X² above is enough without an equals
    // sign.
    QVERIFY(equation::LooksLikeEquation(u"1 = 2"));
    QVERIFY(!equation::LooksLikeEquation(u"-3,5"));
    // The E of an exponent must not count as a letter of an equation, so a plain number is still
    // told apart.
    QVERIFY(!equation::LooksLikeEquation(u"1E5"));
}

QTEST_GUILESS_MAIN(TestEquation)
#include "test_equation.moc"
