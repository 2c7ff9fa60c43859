#include "common/failure.h"
#include "entry/numeric_text.h"
#include "failure_of.h"
#include "solver/exact_number.h"

#include <QtTest>

#include <gmpxx.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>
#include <random>
#include <string>

// The nearest double of a number alpha + beta·√delta, the exact value of a number text and the
// text of a double, each checked against a reference of the test's own: exact rational
// comparisons for the first two, the C library's printf for the third. The cases are the ones
// where a quicker way to the same answer goes wrong: values next to the midpoint between two
// doubles, cancellation, operands just past the sizes machine words hold, the ends of the
// double range, and halves at the last digit written.
namespace {

using solver::exact::Surd;

// ---- exact reference ----

mpq_class power2(long exponent)
{
    mpz_class p = 1;
    mpz_mul_2exp(p.get_mpz_t(), p.get_mpz_t(), static_cast<mp_bitcnt_t>(std::labs(exponent)));
    return exponent >= 0 ? mpq_class(p) : mpq_class(mpz_class(1), p);
}

mpz_class power10(unsigned long exponent)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, exponent);
    return p;
}

mpq_class power10q(long exponent)
{
    return exponent >= 0 ? mpq_class(power10(static_cast<unsigned long>(exponent)))
                         : mpq_class(mpz_class(1), power10(static_cast<unsigned long>(-exponent)));
}

// num/den in lowest terms, as GMP's arithmetic needs its operands.
mpq_class ratio(const mpz_class &num, const mpz_class &den)
{
    mpq_class q(num, den);
    q.canonicalize();
    return q;
}

// A double's exact value (GMP converts without rounding).
mpq_class exact(double d) { return mpq_class(d); }

// Halfway between the largest double and 2^1024: from there on a value rounds to infinity (the
// largest double is odd, so the midpoint itself goes up too).
const mpq_class &overflowEdge()
{
    static const mpq_class edge = power2(1024) - power2(970);
    return edge;
}

// Halfway between 0 and the smallest double: a value of at most this magnitude rounds to 0.
const mpq_class &underflowEdge()
{
    static const mpq_class edge = power2(-1075);
    return edge;
}

// Whether the last bit of d's significand is 0: the low bit of its encoding, subnormals and
// zeros included.
bool evenDouble(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits & 1) == 0;
}

// The sign of a + b·√delta. With opposite signs the larger of a² and b²·delta decides; they are
// equal only when √delta is rational and the value is 0.
int signOf(const mpq_class &a, const mpq_class &b, const mpq_class &delta)
{
    const int sa = sgn(a);
    const int sb = sgn(b);
    if (sb == 0 || sgn(delta) == 0)
        return sa;
    if (sa == 0 || sa == sb)
        return sa == 0 ? sb : sa;
    const int c = cmp(mpq_class(a * a), mpq_class(b * b * delta));
    return c > 0 ? sa : (c < 0 ? sb : 0);
}

// Empty when d is the double nearest to v = alpha + beta·√delta (a tie to the even neighbour,
// ±infinity at or past the overflow edge, an exact 0 as +0 and any other value with its own
// sign); otherwise what is wrong. v is compared with the midpoints on either side of d.
QByteArray roundingFault(double d, const mpq_class &alpha, const mpq_class &beta,
                         const mpq_class &delta)
{
    if (std::isnan(d))
        return "not a number";
    if (std::isinf(d)) {
        const mpq_class edge = d > 0 ? overflowEdge() : mpq_class(-overflowEdge());
        const int side = signOf(alpha - edge, beta, delta);
        if (d > 0 ? side < 0 : side > 0)
            return "infinity for a value inside the range";
        return {};
    }
    const int sign = signOf(alpha, beta, delta);
    if (sign == 0 ? (d != 0 || std::signbit(d)) : std::signbit(d) != (sign < 0))
        return "wrong sign";
    const double inf = std::numeric_limits<double>::infinity();
    const mpq_class below = d == -DBL_MAX
                                ? mpq_class(-overflowEdge())
                                : mpq_class((exact(d) + exact(std::nextafter(d, -inf))) / 2);
    const mpq_class above =
        d == DBL_MAX ? overflowEdge() : mpq_class((exact(d) + exact(std::nextafter(d, inf))) / 2);
    const bool even = evenDouble(d);
    const int fromBelow = signOf(alpha - below, beta, delta); // the sign of v - below
    const int fromAbove = signOf(alpha - above, beta, delta);
    if (fromBelow < 0 || (fromBelow == 0 && !even))
        return "too large";
    if (fromAbove > 0 || (fromAbove == 0 && !even))
        return "too small";
    return {};
}

QByteArray describe(double d) { return QByteArray::number(d, 'g', 17); }

QByteArray describe(const mpq_class &q)
{
    const std::string s = q.get_str();
    if (s.size() <= 200)
        return QByteArray::fromStdString(s);
    return QByteArray::fromStdString(s.substr(0, 90)) + "...(" + QByteArray::number(s.size())
           + " characters)";
}

// Empty when the surd gives the right doubles for alpha ± beta·√delta, one way and the other,
// and the right sign; otherwise what it got wrong.
QByteArray surdFault(const Surd &surd, const mpq_class &alpha, const mpq_class &beta)
{
    const mpq_class &delta = surd.delta();
    const double single = surd.nearest(alpha, beta);
    const auto pair = surd.nearestPair(alpha, beta);
    QByteArray fault;
    if (const QByteArray f = roundingFault(single, alpha, beta, delta); !f.isEmpty())
        fault = "nearest gives " + describe(single) + ": " + f;
    else if (const QByteArray f = roundingFault(pair.first, alpha, beta, delta); !f.isEmpty())
        fault = "nearestPair's first gives " + describe(pair.first) + ": " + f;
    else if (const QByteArray f = roundingFault(pair.second, alpha, mpq_class(-beta), delta);
             !f.isEmpty())
        fault = "nearestPair's second gives " + describe(pair.second) + ": " + f;
    else if (surd.sign(alpha, beta) != signOf(alpha, beta, delta))
        fault = "sign gives " + QByteArray::number(surd.sign(alpha, beta));
    if (fault.isEmpty())
        return fault;
    return fault + " for alpha " + describe(alpha) + ", beta " + describe(beta) + ", delta "
           + describe(delta);
}

// ---- number texts: the reference reading ----

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The exact value a number text stands for, read from its characters by the entry rules:
// optional sign; digits, the locale's grouping symbol allowed with a digit on each side in the
// integer part; at most one decimal separator; at least one digit; an optional exponent (E or
// e, optional sign, digits). Nothing for any other text. The double range is not looked at; an
// exponent far beyond it is cut to one that stays beyond it.
std::optional<mpq_class> textValue(const QString &text, const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    QString group = locale.groupSeparator();
    if (group == decimal)
        group.clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    std::string digits;
    while (i < n) {
        if (isDigit(text[i])) {
            digits.push_back(char(text[i++].unicode()));
        } else if (!group.isEmpty() && QStringView(text).mid(i).startsWith(group) && i > 0
                   && isDigit(text[i - 1]) && i + group.size() < n
                   && isDigit(text[i + group.size()])) {
            i += group.size();
        } else {
            break;
        }
    }
    long fractionDigits = 0;
    if (QStringView(text).mid(i).startsWith(decimal)) {
        i += decimal.size();
        for (; i < n && isDigit(text[i]); ++i, ++fractionDigits)
            digits.push_back(char(text[i].unicode()));
    }
    if (digits.empty())
        return std::nullopt;
    mpz_class exponent = 0;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            exponentNegative = text[i++] == QLatin1Char('-');
        std::string e;
        for (; i < n && isDigit(text[i]); ++i)
            e.push_back(char(text[i].unicode()));
        if (e.empty())
            return std::nullopt;
        exponent = mpz_class(e, 10);
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    mpz_class mantissa(digits, 10);
    if (mantissa == 0)
        return mpq_class(0);
    if (negative)
        mantissa = -mantissa;
    const long length = static_cast<long>(mpz_sizeinbase(mpz_class(abs(mantissa)).get_mpz_t(), 10));
    mpz_class scale = exponent - fractionDigits;
    // |value| >= 10^scale > 10^400 or |value| < 10^(length + scale) < 10^-400 stay so.
    if (scale > 401)
        scale = 401;
    if (scale < -(length + 401))
        scale = -(length + 401);
    return mantissa * power10q(scale.get_si());
}

// What FromText must give for a text: its exact value; 0 when the value is at most half the
// smallest double (the nearest double is 0 then); nothing, for a failure, when the text is not
// a number or its value is at or past the overflow edge.
std::optional<mpq_class> expectedFromText(const QString &text, const QLocale &locale)
{
    const auto value = textValue(text, locale);
    if (!value)
        return std::nullopt;
    const mpq_class magnitude = abs(*value);
    if (magnitude >= overflowEdge())
        return std::nullopt;
    if (magnitude <= underflowEdge())
        return mpq_class(0);
    return value;
}

// A finite decimal q written with every digit, as the locale writes decimals: digits, the
// decimal separator, digits (no exponent).
QString plainDecimal(const mpq_class &q, const QLocale &locale)
{
    unsigned long places = 0;
    mpq_class scaled = q;
    while (scaled.get_den() != 1) {
        scaled *= 10;
        ++places;
    }
    const bool negative = sgn(scaled) < 0;
    std::string digits = mpz_class(abs(scaled.get_num())).get_str();
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::fromStdString(digits.substr(0, digits.size() - places));
    if (places > 0)
        text +=
            locale.decimalPoint() + QString::fromStdString(digits.substr(digits.size() - places));
    return text;
}

// Rows are written for the comma locale; the point locale gets them with the two symbols
// swapped, grouping included.
QString underPoint(const QString &commaText)
{
    QString text = commaText;
    for (QChar &c : text) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
    }
    return text;
}

// ---- number texts: the reference writing ----

// printf's own %.15g in the C locale, whatever the process locale is.
std::string cFormat(const char *format, double value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(cLocale);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    return buffer;
}

bool readsBackFinite(const std::string &cText)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return std::isfinite(strtod_l(cText.c_str(), nullptr, cLocale));
}

double cRead(const std::string &cText)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(cText.c_str(), nullptr, cLocale);
}

// What NumberToText must write: printf's %.15g, the point as the locale's separator and the
// exponent letter upper case; 0 for either zero; and where those 15 digits rounded up would
// read back beyond the range, the 15 digits cut instead.
QString expectedText(double value, const QLocale &locale)
{
    if (value == 0)
        return QStringLiteral("0");
    std::string c = cFormat("%.15g", value);
    if (!readsBackFinite(c)) {
        // "d.dddd...e+308" with far more digits than needed: keep the first fifteen.
        const std::string many = cFormat("%.40e", value);
        const bool negative = many[0] == '-';
        const std::size_t first = negative ? 1 : 0;
        std::string digits = many.substr(first, 1) + many.substr(first + 2, 14);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        const std::string exponent = many.substr(many.find('e'));
        c = (negative ? "-" : "") + digits.substr(0, 1)
            + (digits.size() > 1 ? "." + digits.substr(1) : std::string()) + exponent;
    }
    QString text;
    for (const char ch : c) {
        if (ch == '.')
            text += locale.decimalPoint();
        else if (ch == 'e')
            text += QLatin1Char('E');
        else
            text += QLatin1Char(ch);
    }
    return text;
}

// ---- random inputs ----

mpz_class randomBits(std::mt19937_64 &random, int bits)
{
    mpz_class z = 0;
    for (int i = 0; i < bits; i += 64) {
        z <<= 64;
        z += static_cast<unsigned long>(random());
    }
    mpz_tdiv_r_2exp(z.get_mpz_t(), z.get_mpz_t(), static_cast<mp_bitcnt_t>(bits));
    mpz_setbit(z.get_mpz_t(), static_cast<mp_bitcnt_t>(bits - 1));
    return z;
}

int pick(std::mt19937_64 &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

double randomFinite(std::mt19937_64 &random)
{
    for (;;) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d))
            return d;
    }
}

// A random double whose exponent is spread over the whole range, the ends given extra weight.
double randomSpread(std::mt19937_64 &random)
{
    std::uint64_t bits = random() & ((std::uint64_t(1) << 52) - 1);
    int exponentField;
    switch (pick(random, 0, 3)) {
    case 0: exponentField = pick(random, 0, 3); break;       // subnormal and the smallest normals
    case 1: exponentField = pick(random, 2040, 2046); break; // the largest
    case 2: exponentField = pick(random, 1023 - 70, 1023 + 70); break;
    default: exponentField = pick(random, 0, 2046); break;
    }
    bits |= std::uint64_t(exponentField) << 52;
    if (random() & 1)
        bits |= std::uint64_t(1) << 63;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

mpq_class randomRational(std::mt19937_64 &random, int maxBits)
{
    // Now and then right at the sizes that machine words and the double's significand hold.
    static const int edges[] = {52, 53, 54, 63, 64, 65, 112, 113, 114, 128, 129};
    const auto size = [&] {
        return pick(random, 0, 2) == 0 ? edges[pick(random, 0, int(std::size(edges)) - 1)]
                                       : pick(random, 1, maxBits);
    };
    mpq_class q = ratio(randomBits(random, size()), randomBits(random, size()));
    return (random() & 1) ? q : mpq_class(-q);
}

// The Pell-like pairs of √2: x - y√2 with x² - 2y² = ±1, the first whose x exceeds 10^digits.
std::pair<mpz_class, mpz_class> pellOfTwo(unsigned long digits)
{
    mpz_class x = 1, y = 1;
    const mpz_class bound = power10(digits);
    while (x <= bound) {
        const mpz_class nx = x + 2 * y;
        y = x + y;
        x = nx;
    }
    return {x, y};
}

// ---- rows ----

void addSurdRow(const QByteArray &name, const mpq_class &delta, const mpq_class &alpha,
                const mpq_class &beta)
{
    QTest::newRow(name.constData())
        << QString::fromStdString(delta.get_str()) << QString::fromStdString(alpha.get_str())
        << QString::fromStdString(beta.get_str());
}

mpq_class rational(const char *text)
{
    mpq_class q(text, 10);
    q.canonicalize();
    return q;
}

mpq_class decimal(const char *text) // "-0.125", "2.5e-300"
{
    const QString t = QString::fromLatin1(text);
    const auto value = textValue(t, QLocale::c());
    if (!value)
        qFatal("not a decimal: %s", text);
    return *value;
}

// The numbers the solver makes from a·X² + b·X + c = 0: delta = b² - 4ac, alpha = -b/2a,
// beta = 1/2a.
void addEquationRow(const char *name, const char *a, const char *b, const char *c)
{
    const mpq_class qa = decimal(a), qb = decimal(b), qc = decimal(c);
    const mpq_class delta = abs(mpq_class(qb * qb - 4 * qa * qc));
    addSurdRow(name, delta, mpq_class(-qb / (2 * qa)), mpq_class(1 / (2 * qa)));
}

// Three values written alpha + beta·√delta with the given alpha, where beta·√delta is about the
// distance from alpha to the midpoint m: m itself, and m moved either way by relativeShift
// times the distance ulp between the doubles on either side of m.
void addNearMidpointRows(const char *name, const mpq_class &m, const mpq_class &alpha,
                         const mpq_class &relativeShift, const mpq_class &ulp)
{
    const mpq_class t = m - alpha;
    const mpq_class beta = sgn(t) >= 0 ? 1 : -1;
    const mpq_class r = abs(t);
    // √(r² + 2·r·s) is r + s less a term of order s²/r.
    const mpq_class s = relativeShift * ulp;
    const QByteArray base(name);
    addSurdRow(base + ", shifted one way", mpq_class(r * r + 2 * r * s), alpha, beta);
    addSurdRow(base + ", shifted the other way", mpq_class(r * r - 2 * r * s), alpha, beta);
    addSurdRow(base + ", on it", mpq_class(r * r), alpha, beta);
}

} // namespace

class TestExactNumber : public QObject
{
    Q_OBJECT

private slots:
    void surdNearest_data();
    void surdNearest();
    void surdNearestSweep();
    void fromText_data();
    void fromText();
    void fromTextSweep();
    void numberToText_data();
    void numberToText();
    void numberToTextSweep();
};

// ---- the nearest double of alpha + beta·√delta ----

void TestExactNumber::surdNearest_data()
{
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<QString>("beta");

    addEquationRow("X² - 3X + 2: a rational root", "1", "-3", "2");
    addEquationRow("X² - 2", "1", "0", "-2");
    addEquationRow("0,001X² + 0,003X - 0,007", "0.001", "0.003", "-0.007");
    addEquationRow("1,5X² - 2,25X + 0,125", "1.5", "-2.25", "0.125");
    addEquationRow("999,999X² + 0,001X - 999,999", "999.999", "0.001", "-999.999");
    // The small root is the difference of two nearly equal terms.
    addEquationRow("0,001X² - 999,999X + 0,001", "0.001", "-999.999", "0.001");
    addEquationRow("-0,007X² + 0,001X + 0,003", "-0.007", "0.001", "0.003");
    addEquationRow("coefficients near the top of the range", "1.5e300", "-7.25e300", "2e299");
    addEquationRow("coefficients near the bottom of the range", "1.5e-300", "-7.25e-300", "2e-301");

    addSurdRow("√2", 2, 0, 1);
    addSurdRow("-√3/7", 3, 0, rational("-1/7"));
    addSurdRow("√(2/3)", rational("2/3"), 0, 1);
    addSurdRow("delta 0", 0, rational("5/7"), 3);
    addSurdRow("beta 0", 2, rational("1/3"), 0);
    addSurdRow(
        "a rational root of large terms",
        mpq_class(mpq_class(power10(25) + 1) * (power10(25) + 1) / (power10(19) * power10(19))),
        rational("-1/3"), rational("7/5"));

    // Cancellation: alpha and beta·√delta nearly cancel.
    addSurdRow("10^8 - √(10^16 + 1)", mpq_class(power10(16) + 1), mpq_class(power10(8)), -1);
    addSurdRow("-10^8 + √(10^16 - 1)", mpq_class(power10(16) - 1), mpq_class(-power10(8)), 1);
    addSurdRow("665857 - 470832·√2", 2, 665857, -470832);
    addSurdRow("-665857 + 470832·√2", 2, -665857, 470832);
    addSurdRow("1351 - 780·√3", 3, 1351, -780);
    for (const unsigned long digits : {17ul, 40ul, 150ul, 300ul, 309ul, 320ul, 400ul}) {
        const auto [x, y] = pellOfTwo(digits);
        const QByteArray n = QByteArray::number(qulonglong(digits));
        addSurdRow("x - y·√2, x above 10^" + n, 2, x, mpq_class(-y));
        addSurdRow("-x + y·√2, x above 10^" + n, 2, mpq_class(-x), y);
        // The same number with √2 as √(2/9)·3: a denominator in delta.
        addSurdRow("x - 3y·√(2/9), x above 10^" + n, rational("2/9"), x, mpq_class(-3 * y));
    }

    // Next to the midpoints between two doubles, by far less than the 2^-11 of an ulp that a
    // 64-bit significand resolves, and exactly on them (the root is rational there).
    const mpq_class ulpAtOne = power2(-52);
    const mpq_class tiny = power2(-70), tinier = power2(-400);
    addNearMidpointRows("1 + 2^-53", 1 + power2(-53), 0, tiny, ulpAtOne);
    addNearMidpointRows("1 + 2^-53 by 2^-400", 1 + power2(-53), 0, tinier, ulpAtOne);
    addNearMidpointRows("1 + 2^-53 by 2^-20", 1 + power2(-53), 0, power2(-20), ulpAtOne);
    addNearMidpointRows("1 + 3·2^-53", 1 + 3 * power2(-53), 0, tiny, ulpAtOne);
    addNearMidpointRows("1 - 2^-54", 1 - power2(-54), 0, tiny, power2(-53));
    addNearMidpointRows("1 + 2^-53 from alpha 1/3", 1 + power2(-53), rational("1/3"), tiny,
                        ulpAtOne);
    addNearMidpointRows("1 + 2^-53 from alpha 10^20", 1 + power2(-53), mpq_class(power10(20)), tiny,
                        ulpAtOne);
    addNearMidpointRows("1 + 2^-53 from alpha -10^20", 1 + power2(-53), mpq_class(-power10(20)),
                        tiny, ulpAtOne);
    {
        // -(2^53 + 1), between two whole doubles.
        const mpq_class m = -(power2(53) + 1);
        addNearMidpointRows("-(2^53 + 1)", m, 0, tiny, 2);
        addNearMidpointRows("-(2^53 + 3) from alpha 7/3", m - 2, rational("7/3"), tiny, 2);
    }
    addNearMidpointRows("0,1 and its neighbour", exact(0.1) + power2(-57), 0, tiny, power2(-56));
    addNearMidpointRows("the overflow edge", overflowEdge(), 0, tiny, power2(971));
    addNearMidpointRows("the overflow edge from alpha -DBL_MAX", -overflowEdge(), exact(DBL_MAX),
                        tiny, power2(971));
    addNearMidpointRows("the smallest normal and the largest subnormal",
                        power2(-1022) - power2(-1075), 0, tiny, power2(-1074));
    addNearMidpointRows("half the smallest subnormal", underflowEdge(), 0, tiny, power2(-1074));
    addNearMidpointRows("minus half the smallest subnormal", -underflowEdge(), 0, tiny,
                        power2(-1074));
    addNearMidpointRows("three halves of the smallest subnormal", 3 * underflowEdge(), 0, tiny,
                        power2(-1074));
    addNearMidpointRows("a subnormal midpoint from alpha 1",
                        12345 * power2(-1074) + underflowEdge(), 1, tiny, power2(-1074));

    // Operands at and just past the sizes of 53-, 64- and 113-bit significands and of 64-bit
    // words.
    const std::pair<const char *, mpz_class> sizes[] = {
        {"2^53 - 1", mpz_class(power2(53)) - 1},   {"2^53", mpz_class(power2(53))},
        {"2^53 + 1", mpz_class(power2(53)) + 1},   {"2^63 - 1", mpz_class(power2(63)) - 1},
        {"2^63", mpz_class(power2(63))},           {"2^63 + 1", mpz_class(power2(63)) + 1},
        {"2^64 - 1", mpz_class(power2(64)) - 1},   {"2^64", mpz_class(power2(64))},
        {"2^64 + 1", mpz_class(power2(64)) + 1},   {"2^113 + 1", mpz_class(power2(113)) + 1},
        {"2^128 + 1", mpz_class(power2(128)) + 1},
    };
    for (const auto &[label, n] : sizes) {
        const QByteArray l(label);
        addSurdRow("delta " + l, n, 0, 1);
        addSurdRow("delta 1/(" + l + ")", ratio(1, n), 0, 1);
        addSurdRow("alpha " + l + ", beta 0", 3, n, 0);
        addSurdRow("alpha (" + l + ")/3, beta 0", 3, ratio(n, 3), 0);
        addSurdRow("alpha " + l + " + √3/(" + l + ")", 3, n, ratio(1, n));
        addSurdRow("alpha -(" + l + ")/7 + (" + l + ")·√(5/(" + l + "))", ratio(5, n), ratio(-n, 7),
                   n);
        addSurdRow("(" + l + ")/(" + l + " + 2)·√(" + l + " + 2)", mpq_class(n + 2), mpq_class(0),
                   ratio(n, n + 2));
    }

    // The ends of the range.
    addSurdRow("1,4E300", 2 * power10(600), 0, 1);
    addSurdRow("1,4E308", 2 * power10(600), 0, mpq_class(power10(8)));
    addSurdRow("2,8E308 overflows", 2 * power10(600), 0, mpq_class(2 * power10(8)));
    addSurdRow("-2,8E308 overflows", 2 * power10(600), 0, mpq_class(-2 * power10(8)));
    addSurdRow("1E308 + 8E307, a rational root", 64 * power10(614), decimal("1e308"), 1);
    addSurdRow("DBL_MAX + 2^970·√2 overflows", 2 * power2(1940), exact(DBL_MAX), 1);
    addSurdRow("DBL_MAX + 2^969·√2 does not", 2 * power2(1940), exact(DBL_MAX), rational("1/2"));
    addSurdRow("1,4E-306", 2 * power10q(-612), 0, 1);
    addSurdRow("1,4E-308, below the smallest normal", 2 * power10q(-616), 0, 1);
    addSurdRow("1,4E-320, subnormal", 2 * power10q(-640), 0, 1);
    addSurdRow("-1,4E-320, subnormal", 2 * power10q(-640), 0, -1);
    addSurdRow("1,4E-330 rounds to 0", 2 * power10q(-660), 0, 1);
    addSurdRow("-1,4E-330 rounds to -0", 2 * power10q(-660), 0, -1);
    addSurdRow("1E-310 + 1E-310·√3", 3, power10q(-310), power10q(-310));
    addSurdRow("the small difference of two huge terms", 2,
               mpq_class(exact(1.4142135623730951) * power10(300)), mpq_class(-power10(300)));

    // delta with a large denominator.
    addSurdRow("√(2/(10^40 + 7))", ratio(2, power10(40) + 7), 0, 1);
    {
        mpz_class three;
        mpz_ui_pow_ui(three.get_mpz_t(), 3, 70);
        addSurdRow("√((10^30 + 1)/3^70) - 1/3", ratio(power10(30) + 1, three), rational("-1/3"), 1);
    }
    addSurdRow("√(7/2^1001)", 7 * power2(-1001), 0, 1);
    addSurdRow("-√(7/2^1001)·2^500 + 1", 7 * power2(-1001), 1, -power2(500));
}

void TestExactNumber::surdNearest()
{
    QFETCH(QString, delta);
    QFETCH(QString, alpha);
    QFETCH(QString, beta);
    const mpq_class d = rational(delta.toLatin1().constData());
    const mpq_class a = rational(alpha.toLatin1().constData());
    const mpq_class b = rational(beta.toLatin1().constData());
    // Asked in both orders, since a surd keeps what it worked out for the next value.
    {
        const Surd surd(d);
        const QByteArray fault = surdFault(surd, a, b);
        QVERIFY2(fault.isEmpty(), fault.constData());
    }
    {
        const Surd surd(d);
        const auto pair = surd.nearestPair(a, b);
        const QByteArray plus = roundingFault(pair.first, a, b, d);
        QVERIFY2(plus.isEmpty(), ("nearestPair's first, asked first: " + plus).constData());
        const QByteArray minus = roundingFault(pair.second, a, mpq_class(-b), d);
        QVERIFY2(minus.isEmpty(), ("nearestPair's second, asked first: " + minus).constData());
        QCOMPARE(describe(surd.nearest(a, b)), describe(pair.first));
    }
}

void TestExactNumber::surdNearestSweep()
{
    std::mt19937_64 random(20260103);
    const auto check = [](const Surd &surd, const mpq_class &alpha, const mpq_class &beta,
                          const char *family) {
        const QByteArray fault = surdFault(surd, alpha, beta);
        if (!fault.isEmpty())
            QTest::qFail((QByteArray(family) + ": " + fault).constData(), __FILE__, __LINE__);
        return fault.isEmpty();
    };

    // Equations with short typed coefficients, now and then with an exponent; the solver asks
    // one surd for several values.
    const auto shortDecimal = [&] {
        int m = 0;
        while (m == 0)
            m = pick(random, -999999, 999999);
        long scale = -pick(random, 0, 3);
        if (pick(random, 0, 4) == 0)
            scale += pick(random, -290, 290);
        return mpq_class(m * power10q(scale));
    };
    for (int i = 0; i < 800; ++i) {
        const mpq_class a = shortDecimal(), b = pick(random, 0, 5) ? shortDecimal() : mpq_class(0);
        const mpq_class c = pick(random, 0, 5) ? shortDecimal() : mpq_class(0);
        const Surd surd(abs(mpq_class(b * b - 4 * a * c)));
        if (!check(surd, mpq_class(-b / (2 * a)), mpq_class(1 / (2 * a)), "equation")
            || !check(surd, 0, mpq_class(1 / (2 * a)), "equation, imaginary part"))
            return;
    }

    // Rationals of any size, scaled anywhere over the range and past its ends.
    for (int i = 0; i < 800; ++i) {
        const Surd surd(abs(randomRational(random, 200)));
        for (int j = 0; j < 2; ++j) {
            const mpq_class scale = power2(pick(random, -1150, 1150));
            const mpq_class alpha =
                pick(random, 0, 3) ? mpq_class(randomRational(random, 200) * scale) : mpq_class(0);
            const mpq_class beta = randomRational(random, 200) * scale;
            if (!check(surd, alpha, beta, "rationals"))
                return;
        }
    }

    // Cancellation: p - q·√D with p the whole part of q·√D (or one above), q up to 250 bits,
    // written with √D as k·√(D/k²) so that delta has a denominator now and then.
    for (int i = 0; i < 600; ++i) {
        mpz_class D;
        do
            D = randomBits(random, pick(random, 2, 120));
        while (mpz_perfect_square_p(D.get_mpz_t()));
        const mpz_class q = randomBits(random, pick(random, 20, 250));
        mpz_class p;
        const mpz_class qqD = q * q * D;
        mpz_sqrt(p.get_mpz_t(), qqD.get_mpz_t());
        p += pick(random, 0, 1);
        const mpz_class k =
            pick(random, 0, 1) ? mpz_class(1) : randomBits(random, pick(random, 2, 70));
        const mpq_class factor =
            pick(random, 0, 2) ? mpq_class(1) : mpq_class(randomRational(random, 60));
        const Surd surd(ratio(D, k * k));
        const int side = (random() & 1) ? 1 : -1;
        if (!check(surd, mpq_class(mpq_class(p) * factor * side),
                   mpq_class(mpq_class(q * k) * factor * -side), "cancellation"))
            return;
    }

    // Next to the midpoint above a random double, by 2^-1 to 2^-300 of the distance between the
    // doubles there, or on it; from alpha 0, from an alpha of the value's size, from a far
    // larger one; with the root scaled by w so that delta is no square of the midpoint.
    for (int i = 0; i < 1500; ++i) {
        const double d = randomSpread(random);
        const double inf = std::numeric_limits<double>::infinity();
        const double next = std::nextafter(d, inf);
        const mpq_class ulp = std::isinf(next) ? power2(971) : mpq_class(exact(next) - exact(d));
        const mpq_class m = exact(d) + ulp / 2;
        mpq_class alpha = 0;
        switch (pick(random, 0, 2)) {
        case 0: break;
        case 1: alpha = m * ratio(pick(random, -400, 400), 100); break;
        default: alpha = m * power2(pick(random, 1, 60)) * ((random() & 1) ? 1 : -1); break;
        }
        const mpq_class t = m - alpha;
        if (sgn(t) == 0)
            continue;
        static const mpq_class scales[] = {mpq_class(1), mpq_class(1, 3), mpq_class(5, 7),
                                           mpq_class(1 << 20), power2(-30)};
        const mpq_class w = scales[pick(random, 0, 4)];
        const mpq_class beta = sgn(t) > 0 ? w : mpq_class(-w);
        const mpq_class r = abs(t) / w;
        const int shiftKind = pick(random, 0, 5);
        const mpq_class s =
            shiftKind == 0
                ? mpq_class(0)
                : mpq_class(ulp / w * power2(-pick(random, 1, 300)) * ((random() & 1) ? 1 : -1));
        const Surd surd(mpq_class(r * r + 2 * r * s));
        if (!check(surd, alpha, beta, "midpoint"))
            return;
    }

    // Operands of a machine word or less whose value lies within a few 2^-12 of the distance
    // between two doubles from their midpoint, where rounding in a wider hardware type cannot
    // tell the sides apart without an error bound. A midpoint T is picked, then alpha and beta,
    // and the whole radicand n nearest to ((T - alpha)/beta)²: √n is then within 1/(4√n) of
    // (T - alpha)/beta. Depending on the signs of alpha and beta the value is a sum or, with
    // cancellation, a quotient.
    for (int i = 0; i < 3000; ++i) {
        const int e = pick(random, 0, 30);
        const mpz_class j = randomBits(random, 52) + power2(52).get_num();
        const int side = (random() & 1) ? 1 : -1;
        const mpq_class T = side * mpq_class(2 * j + 1) * power2(e - 53); // between 2^e and 2^e+1
        const mpq_class alpha = pick(random, 0, 3) == 0
                                    ? mpq_class(0)
                                    : mpq_class(randomBits(random, pick(random, 1, e + 2))
                                                * ((random() & 1) ? 1 : -1));
        const mpq_class rest = T - alpha;
        if (sgn(rest) == 0)
            continue;
        const long b = pick(random, 1, 64) * sgn(rest);
        const mpq_class square = rest * rest / (b * b);
        mpz_class n;
        mpz_fdiv_q(n.get_mpz_t(), mpq_class(square + mpq_class(1, 2)).get_num_mpz_t(),
                   mpq_class(square + mpq_class(1, 2)).get_den_mpz_t());
        if (sgn(n) <= 0 || mpz_sizeinbase(n.get_mpz_t(), 2) > 63
            || mpz_perfect_square_p(n.get_mpz_t()))
            continue;
        const Surd surd{mpq_class(n)};
        if (!check(surd, alpha, mpq_class(b), "word-sized, next to a midpoint"))
            return;
    }

    // Results at the ends of the range: near the largest double, the smallest normal, the
    // smallest subnormal and half of it.
    static const int targets[] = {1023,  1024,  1025,  -1021, -1022,
                                  -1023, -1050, -1074, -1075, -1076};
    for (int i = 0; i < 500; ++i) {
        const mpq_class delta = abs(randomRational(random, 150));
        const long rootLog = (long(mpz_sizeinbase(delta.get_num_mpz_t(), 2))
                              - long(mpz_sizeinbase(delta.get_den_mpz_t(), 2)))
                             / 2;
        const int target =
            pick(random, 0, 3) ? targets[pick(random, 0, 9)] : pick(random, -1100, 1100);
        const mpq_class beta = power2(target - rootLog) * ratio(pick(random, -2000, 2000), 1000);
        const mpq_class alpha =
            pick(random, 0, 1) ? mpq_class(0) : mpq_class(beta * randomRational(random, 30));
        const Surd surd(delta);
        if (!check(surd, alpha, beta, "range ends"))
            return;
    }
}

// ---- the exact value of a number text ----

void TestExactNumber::fromText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number"); // false: FromText fails

    const auto row = [](const char *name, const QString &commaText, bool number) {
        QTest::addRow("es: %s", name) << QStringLiteral("es_ES") << commaText << number;
        QTest::addRow("en: %s", name) << QStringLiteral("en_US") << underPoint(commaText) << number;
    };
    const auto rows = [&](std::initializer_list<const char *> texts, bool number) {
        for (const char *t : texts)
            row(t, QString::fromUtf8(t), number);
    };
    rows({"0",
          "-0",
          "+0",
          "0,000",
          "-0,000E5",
          "1",
          "-1",
          "+7",
          "12,5",
          "-0,125",
          "1E5",
          "1,5E-3",
          "2e+3",
          "1e0",
          "1E-0000005",
          ",5",
          "5,",
          "1.000.000",
          "-1.000.000,25",
          "1.5",
          "12.34.5",
          "123456789012345",
          "9007199254740993",
          "12345678901234567",
          "123456789012345678",
          "1234567890123456789",
          "9223372036854775807",
          "9223372036854775808",
          "99999999999999999999",
          "18446744073709551615",
          "18446744073709551616",
          "18446744073709551617",
          "18446744073709551615,5",
          "1844674407,3709551615",
          "1.844.674.407.370.955.161,6",
          "1234567890123456789012345",
          "1234567890123456789012345678901234567890",
          "0,1234567890123456789012345678901234567890",
          "0,00000000000000000001",
          "000123,4500",
          "-000,000001",
          "12345678901234567890E-30",
          "100000000000000000000000E-10",
          "1E308",
          "-1E308",
          "1E-320",
          "123E-330",
          "1,7976931348623157E308",
          "-1,7976931348623158E308",
          "1,797693134862315807E308",
          "4,9406564584124654E-324",
          "2,4703282292062328E-324",
          "2,4703282292062327E-324",
          "1E-400",
          "-1E-400",
          "1E-99999999999",
          "0E99999999999",
          "0,0001E-320"},
         true);
    rows({"",
          "abc",
          "-",
          "+",
          "E5",
          "1E",
          "1E+",
          "1E400",
          "-1E400",
          "1E309",
          "1,8E308",
          "1,797693134862315808E308",
          "1E99999999999",
          "1,5,5",
          "1,5E-3,0",
          "1..5",
          "1.",
          ".5",
          "-.5",
          "1.,5",
          "1,5.3",
          "1E1.0",
          "1 5",
          " 1",
          "1 ",
          "0x10",
          "1e5e5",
          "--1",
          "+-1",
          "inf",
          "nan",
          "١",
          "1٫5",
          "５"},
         false);

    // Texts too long to write out.
    row("400 digits, E-400",
        QLatin1Char('1') + QString(399, QLatin1Char('0')) + QStringLiteral("E-400"), true);
    row("0, 320 zeros, 1", QStringLiteral("0,") + QString(320, QLatin1Char('0')) + QLatin1Char('1'),
        true);
    row("0, 330 zeros, 1", QStringLiteral("0,") + QString(330, QLatin1Char('0')) + QLatin1Char('1'),
        true);
    row("310 nines", QString(310, QLatin1Char('9')), false);
    row("308 nines", QString(308, QLatin1Char('9')), true);
    // Exactly on the overflow edge and on half the smallest subnormal, and next to them.
    const QLocale es(QStringLiteral("es_ES"));
    const QString edge = plainDecimal(overflowEdge(), es);
    row("the overflow edge", edge, false);
    row("one below the overflow edge", plainDecimal(mpq_class(overflowEdge() - 1), es), true);
    row("minus one below the overflow edge", plainDecimal(mpq_class(1 - overflowEdge()), es), true);
    row("half the smallest subnormal", plainDecimal(underflowEdge(), es), true);
    row("just above half the smallest subnormal",
        plainDecimal(underflowEdge(), es) + QLatin1Char('1'), true);
    row("just below half the smallest subnormal",
        plainDecimal(mpq_class(underflowEdge() - power10q(-1100)), es), true);
}

void TestExactNumber::fromText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, number);
    const QLocale regional(locale);
    const auto expected = expectedFromText(text, regional);
    // The reference reading and the rule of the boxes agree on which texts are numbers.
    QCOMPARE(expected.has_value(), number);
    QCOMPARE(entry::IsNumericText(text, regional), number);
    if (!number) {
        QCOMPARE(failureOf([&] { solver::exact::FromText(text, regional); }),
                 int(common::TypeMismatch));
        return;
    }
    const mpq_class value = solver::exact::FromText(text, regional);
    QCOMPARE(describe(value), describe(*expected));
}

void TestExactNumber::fromTextSweep()
{
    std::mt19937_64 random(20260104);
    const QLocale locales[] = {QLocale(QStringLiteral("es_ES")), QLocale(QStringLiteral("en_US"))};
    const auto digitRun = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QLatin1Char(char('0' + pick(random, 0, 9)));
        return s;
    };
    for (int i = 0; i < 4000; ++i) {
        const QLocale &locale = locales[i % 2];
        QString text;
        switch (pick(random, 0, 3)) {
        case 0: break;
        case 1: text += QLatin1Char('-'); break;
        case 2:
            if (pick(random, 0, 3) == 0)
                text += QLatin1Char('+');
            break;
        default: break;
        }
        QString whole = digitRun(pick(random, 0, 25));
        if (pick(random, 0, 4) == 0 && !whole.isEmpty())
            whole.prepend(QString(pick(random, 1, 5), QLatin1Char('0')));
        // Grouping at random places in the whole part.
        if (pick(random, 0, 3) == 0) {
            for (qsizetype p = whole.size() - pick(random, 1, 4); p > 0; p -= pick(random, 1, 4))
                whole.insert(p, locale.groupSeparator());
        }
        text += whole;
        if (pick(random, 0, 2) != 0)
            text += locale.decimalPoint() + digitRun(pick(random, 0, 25));
        if (pick(random, 0, 2) == 0) {
            text += pick(random, 0, 1) ? QLatin1Char('E') : QLatin1Char('e');
            const int sign = pick(random, 0, 2);
            if (sign == 1)
                text += QLatin1Char('-');
            else if (sign == 2)
                text += QLatin1Char('+');
            text += QString::number(pick(random, 0, 360))
                        .rightJustified(pick(random, 1, 4), QLatin1Char('0'));
        }
        // Now and then a text spoilt by one character.
        if (pick(random, 0, 9) == 0) {
            static const char spoilers[] = "-+,.eE 0x";
            const qsizetype at = text.isEmpty() ? 0 : pick(random, 0, int(text.size()));
            text.insert(at, QLatin1Char(spoilers[pick(random, 0, int(sizeof spoilers) - 2)]));
        }

        const auto expected = expectedFromText(text, locale);
        const QByteArray where = locale.name().toLatin1() + " \"" + text.toUtf8() + "\"";
        if (!expected) {
            const int failure = failureOf([&] { solver::exact::FromText(text, locale); });
            QVERIFY2(failure == common::TypeMismatch, ("no failure for " + where).constData());
            continue;
        }
        mpq_class value;
        const int failure = failureOf([&] { value = solver::exact::FromText(text, locale); });
        QVERIFY2(failure == common::NoFailure, ("a failure for " + where).constData());
        QVERIFY2(
            value == *expected,
            (where + " reads as " + describe(value) + ", not " + describe(*expected)).constData());
    }
}

// ---- the text of a double ----

void TestExactNumber::numberToText_data()
{
    QTest::addColumn<double>("value");
    // Ties that are exact in binary: printf breaks them to the even digit.
    QTest::newRow("123456789012345,5") << 123456789012345.5;
    QTest::newRow("123456789012344,5") << 123456789012344.5;
    QTest::newRow("100000000000000,5") << 100000000000000.5;
    QTest::newRow("100000000000001,5") << 100000000000001.5;
    QTest::newRow("12345678901234,25") << 12345678901234.25;
    QTest::newRow("12345678901234,75") << 12345678901234.75;
    QTest::newRow("1234567890123,125") << 1234567890123.125;
    QTest::newRow("1234567890123455, whole") << 1234567890123455.0;
    QTest::newRow("1234567890123445, whole") << 1234567890123445.0;
    QTest::newRow("-1234567890123445, whole") << -1234567890123445.0;
    QTest::newRow("2^52 - 0,5") << 4503599627370495.5;
    // Near ties that are not exact: the binary value decides.
    QTest::newRow("0,1234567890123455") << 0.1234567890123455;
    QTest::newRow("0,1234567890123445") << 0.1234567890123445;
    QTest::newRow("1,000000000000005") << 1.000000000000005;
    QTest::newRow("9,999999999999995") << 9.999999999999995;
    QTest::newRow("99999,99999999999995") << 99999.99999999999995;
    // Rounding that carries across the boundary between the plain and the exponent forms.
    QTest::newRow("0,0000999999999999999") << 0.0000999999999999999;
    QTest::newRow("0,00009999999999999995") << 0.00009999999999999995;
    QTest::newRow("0,00009999999999999949") << 0.00009999999999999949;
    QTest::newRow("-0,0000999999999999999") << -0.0000999999999999999;
    QTest::newRow("999999999999999,875") << 999999999999999.875;
    QTest::newRow("1E15 + 1") << 1000000000000001.0;
    QTest::newRow("0,00012345678901234567") << 0.00012345678901234567;
    // Whole numbers of every size past the plain ones.
    QTest::newRow("2^53") << 9007199254740992.0;
    QTest::newRow("2^63") << 9223372036854775808.0;
    QTest::newRow("2^64") << 18446744073709551616.0;
    QTest::newRow("-2^64") << -18446744073709551616.0;
    QTest::newRow("1E21") << 1e21;
    QTest::newRow("1E22") << 1e22;
    QTest::newRow("1E23") << 1e23;
    QTest::newRow("-1E23") << -1e23;
    // The low end.
    QTest::newRow("smallest normal") << DBL_MIN;
    QTest::newRow("largest subnormal") << std::nextafter(DBL_MIN, 0.0);
    QTest::newRow("a third of the smallest normal") << DBL_MIN / 3;
    QTest::newRow("-1E-310") << -1e-310;
    QTest::newRow("1E-300") << 1e-300;
    // The top: where the 15 digits round up to 1,79769313486232E+308 and where they do not.
    QTest::newRow("the double below the largest") << std::nextafter(DBL_MAX, 0.0);
    QTest::newRow("three below the largest, the last to round up")
        << std::nextafter(std::nextafter(std::nextafter(DBL_MAX, 0.0), 0.0), 0.0);
    QTest::newRow("two above the most negative")
        << -std::nextafter(std::nextafter(DBL_MAX, 0.0), 0.0);
    QTest::newRow("1,7976931348623149E308, the first to round down") << 1.7976931348623149e308;
    QTest::newRow("1,79769313486232E307") << 1.79769313486232e307;
    QTest::newRow("9,99999999999999E307") << 9.99999999999999e307;
    QTest::newRow("9,999999999999995E307") << 9.999999999999995e307;
}

void TestExactNumber::numberToText()
{
    QFETCH(double, value);
    for (const char *name : {"es_ES", "en_US"}) {
        const QLocale locale{QString::fromLatin1(name)};
        QCOMPARE(entry::NumberToText(value, locale), expectedText(value, locale));
    }
}

void TestExactNumber::numberToTextSweep()
{
    std::mt19937_64 random(20260105);
    const QLocale locales[] = {QLocale(QStringLiteral("es_ES")), QLocale(QStringLiteral("en_US"))};
    const auto digits = [&](int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += char('0' + pick(random, i == 0 ? 1 : 0, 9));
        return s;
    };
    const auto sign = [&] { return (random() & 1) ? std::string("-") : std::string(); };
    const auto writesAsPrintf = [&](double value) {
        for (const QLocale &locale : locales) {
            const QString text = entry::NumberToText(value, locale);
            const QString expected = expectedText(value, locale);
            if (text != expected) {
                QTest::qFail((locale.name() + QStringLiteral(": ") + QString::number(value, 'g', 17)
                              + QStringLiteral(" gives ") + text + QStringLiteral(", not ")
                              + expected)
                                 .toUtf8()
                                 .constData(),
                             __FILE__, __LINE__);
                return false;
            }
        }
        return true;
    };
    for (int i = 0; i < 12000; ++i) {
        double value = 0;
        switch (i % 7) {
        case 0: // any finite double
            value = randomFinite(random);
            break;
        case 1: // the double of a decimal of a few digits, anywhere in the range
            value = cRead(sign() + digits(pick(random, 1, 6)) + "e"
                          + std::to_string(pick(random, -330, 308)));
            break;
        case 2: // k·10^n
            value = cRead(sign() + std::to_string(pick(random, 1, 999)) + "e"
                          + std::to_string(pick(random, -326, 306)));
            break;
        case 3: // 16 or 17 digits ending in 5 or near it: a tie, or next to one, at the 15th
            value =
                cRead(sign() + "0." + digits(15) + (pick(random, 0, 1) ? "5" : "49999" + digits(2))
                      + "e" + std::to_string(pick(random, -320, 308)));
            break;
        case 4: { // a tie exact in binary: N/2^j with sixteen significant digits, the last a 5
            const int j = pick(random, 1, 15);
            const double low = std::ldexp(std::pow(10.0, 15 - j), j);
            const double high = std::min(std::ldexp(std::pow(10.0, 16 - j), j), 9007199254740991.0);
            auto n =
                static_cast<long long>(std::uniform_real_distribution<double>(low, high)(random));
            n |= 1;
            value = std::ldexp(double(n), -j) * ((random() & 1) ? 1 : -1);
            break;
        }
        case 5: { // the top of the range, where the digits may be cut
            std::uint64_t bits;
            const double top = DBL_MAX;
            std::memcpy(&bits, &top, sizeof bits);
            bits -= static_cast<std::uint64_t>(pick(random, 0, (random() & 1) ? 8 : 1 << 20));
            std::memcpy(&value, &bits, sizeof value);
            if (random() & 1)
                value = -value;
            break;
        }
        default: // whole numbers on both sides of 10^15 and past 2^64
            value = std::ldexp(double(random() >> pick(random, 0, 63)), pick(random, 0, 20))
                    * ((random() & 1) ? 1 : -1);
            break;
        }
        if (!std::isfinite(value)) // a decimal past the range; the named tests have these
            continue;
        if (!writesAsPrintf(value))
            return;
    }

    // Decimals of up to fifteen digits between 10^-5 and 10^16, where the solve's values mostly
    // are, and the doubles one to three steps away from them, which are no such decimal.
    for (int i = 0; i < 6000; ++i) {
        const int count = pick(random, 1, 15);
        const std::string text = sign() + digits(count) + "e" + std::to_string(pick(random, -20, 15));
        const double decimal = cRead(text);
        const double inf = std::numeric_limits<double>::infinity();
        const double toward = (random() & 1) ? inf : -inf;
        double value = decimal;
        const int steps = pick(random, 0, 3);
        for (int s = 0; s < steps; ++s)
            value = std::nextafter(value, toward);
        if (!(std::fabs(value) >= 1e-5 && std::fabs(value) < 1e16))
            continue;
        if (!writesAsPrintf(value))
            return;
    }
}

QTEST_GUILESS_MAIN(TestExactNumber)
#include "test_exact_number.moc"
