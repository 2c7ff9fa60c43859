#include "solver/exact_number.h"

#include "common/failure.h"
#include "entry/numeric_text.h"

#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>

namespace solver::exact {

namespace {

using common::Failure;

// The widest exponent range MPFR offers, so that no bound computed below overflows or
// underflows on the way (b² of 1E300 or of 1E-300, a 10^-33000 read from a long text);
// only the final conversion to a double meets the double's range. The setting is MPFR's
// per-thread state, so it is made on every entry rather than once.
void widestExponentRange()
{
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

// The precision of the first try. An irrational value needs more only when it lies within
// about 2^-(64-53) of its ulp from the midpoint between two doubles; the next tries double it.
constexpr mpfr_prec_t firstPrecision = 64;

// Working numbers kept from one call to the next, so that a solve does not allocate them
// afresh for every value it rounds. A longer try resizes them once.
class Scratch
{
public:
    static constexpr int count = 6;

    Scratch()
    {
        for (mpfr_t &v : m_values)
            mpfr_init2(v, firstPrecision);
    }
    ~Scratch()
    {
        for (mpfr_t &v : m_values)
            mpfr_clear(v);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    void setPrecision(mpfr_prec_t precision)
    {
        if (precision == m_precision)
            return;
        for (mpfr_t &v : m_values)
            mpfr_set_prec(v, precision);
        m_precision = precision;
    }
    mpfr_ptr operator[](int i) { return m_values[i]; }

private:
    mpfr_t m_values[count];
    mpfr_prec_t m_precision = firstPrecision;
};

Scratch &scratch()
{
    thread_local Scratch s;
    return s;
}

// q rounded to the precision of x in the direction given; an integer goes the short way.
void setRounded(mpfr_ptr x, const mpq_class &q, mpfr_rnd_t rounding)
{
    if (q.get_den() == 1)
        mpfr_set_z(x, q.get_num_mpz_t(), rounding);
    else
        mpfr_set_q(x, q.get_mpq_t(), rounding);
}

// Rounding to the nearest double is monotone: when both ends of an interval that holds the
// value round to the same double, so does the value. A value on a midpoint is rational and
// then exact at some precision, where both ends coincide and mpfr_get_d breaks the tie to
// even; an irrational value is never on one. So the loop ends for every value, and its
// answer is the correctly rounded double, subnormals and overflow to infinity included
// (mpfr_get_d rounds to the bits a subnormal keeps).
bool sameDouble(mpfr_ptr low, mpfr_ptr high, double &result)
{
    const double l = mpfr_get_d(low, MPFR_RNDN);
    const double h = mpfr_get_d(high, MPFR_RNDN);
    if (l != h)
        return false;
    result = l;
    return true;
}

mpz_class power10(unsigned long exponent)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, exponent);
    return p;
}

} // namespace

namespace {

// A mantissa of at most this many digits, over a power of ten no higher, fits a 64-bit word.
constexpr long long wordDigits = 19;

// m / 10^places in lowest terms, m not 0: the only common factors are the twos and fives of
// the power, so no gcd is needed.
void setWordQuotient(mpq_class &value, std::uint64_t m, long long places)
{
    std::uint64_t twos = std::uint64_t(places), fives = std::uint64_t(places);
    while (twos > 0 && m % 2 == 0) {
        m /= 2;
        --twos;
    }
    while (fives > 0 && m % 5 == 0) {
        m /= 5;
        --fives;
    }
    std::uint64_t den = 1;
    for (; twos > 0; --twos)
        den *= 2;
    for (; fives > 0; --fives)
        den *= 5;
    if constexpr (sizeof(unsigned long) == sizeof(std::uint64_t)) {
        mpz_set_ui(value.get_num_mpz_t(), m);
        mpz_set_ui(value.get_den_mpz_t(), den);
    } else {
        value = mpq_class(mpz_class(std::to_string(m)), mpz_class(std::to_string(den)));
    }
}

} // namespace

mpq_class FromText(QStringView text, const QLocale &locale)
{
    const std::optional<std::string> cText = entry::CNumberText(text, locale);
    if (!cText)
        throw Failure(common::TypeMismatch);
    const std::string &c = *cText;
    // Only a text with an exponent or of some three hundred digits can leave the double's
    // range, above (a type mismatch, as for any text that is no number) or below, where the
    // entry reads it as 0.
    if (c.find('e') != std::string::npos || c.size() > 300) {
        if (entry::TextToNumber(text, locale) == 0)
            return mpq_class(0);
    }

    std::size_t pos = 0;
    const bool negative = c[pos] == '-';
    if (c[pos] == '-' || c[pos] == '+')
        ++pos;
    std::string digits;
    long long fractionDigits = 0;
    bool afterPoint = false;
    for (; pos < c.size() && c[pos] != 'e'; ++pos) {
        if (c[pos] == '.') {
            afterPoint = true;
            continue;
        }
        if (!digits.empty() || c[pos] != '0')
            digits.push_back(c[pos]);
        if (afterPoint)
            ++fractionDigits;
    }
    if (digits.empty())
        return mpq_class(0);
    // The exponent is bounded by the text's length here: the value is a double that is not
    // 0, so its digits make up for anything an exponent beyond the double range would need.
    // Saturating keeps a wild exponent text from overflowing the parse.
    long long exponent = 0;
    if (pos < c.size()) {
        ++pos;
        bool expNegative = false;
        if (c[pos] == '-' || c[pos] == '+')
            expNegative = c[pos++] == '-';
        for (; pos < c.size(); ++pos)
            exponent = std::min(exponent * 10 + (c[pos] - '0'), 1000000000LL);
        if (expNegative)
            exponent = -exponent;
    }
    const long long scale = exponent - fractionDigits;

    mpq_class value;
    if (digits.size() <= std::size_t(wordDigits) && scale <= 0 && -scale <= wordDigits) {
        std::uint64_t m = 0;
        for (const char digit : digits)
            m = m * 10 + std::uint64_t(digit - '0');
        setWordQuotient(value, m, -scale);
    } else {
        mpz_class mantissa(digits, 10);
        if (scale >= 0) {
            value = mantissa * power10(static_cast<unsigned long>(scale));
        } else {
            value = mpq_class(mantissa, power10(static_cast<unsigned long>(-scale)));
            value.canonicalize();
        }
    }
    if (negative)
        value = -value;
    return value;
}

namespace {

// z as a double when it has at most 53 bits, read straight from its one limb where limbs are
// that wide: the solve rounds some fifty values a line, most of them such quotients.
bool exactDouble(mpz_srcptr z, double &out)
{
    if constexpr (GMP_NUMB_BITS >= 53) {
        const std::size_t limbs = mpz_size(z);
        if (limbs > 1)
            return false;
        const mp_limb_t magnitude = limbs == 0 ? 0 : mpz_getlimbn(z, 0);
        if (magnitude >> 53 != 0)
            return false;
        out = mpz_sgn(z) < 0 ? -double(magnitude) : double(magnitude);
        return true;
    } else {
        if (mpz_sizeinbase(z, 2) > 53)
            return false;
        out = mpz_get_d(z);
        return true;
    }
}

} // namespace

double Nearest(const mpq_class &q)
{
    if (sgn(q) == 0)
        return 0.0;
    // Numerator and denominator exact as doubles: their IEEE quotient is the nearest double
    // of q, and it cannot leave the normal range.
    double num, den;
    if (exactDouble(q.get_num_mpz_t(), num) && exactDouble(q.get_den_mpz_t(), den))
        return num / den;
    widestExponentRange();
    Scratch &s = scratch();
    for (mpfr_prec_t precision = firstPrecision;; precision *= 2) {
        s.setPrecision(precision);
        mpfr_ptr low = s[0], high = s[1];
        if (mpfr_set_q(low, q.get_mpq_t(), MPFR_RNDD) == 0)
            return mpfr_get_d(low, MPFR_RNDN); // exact: a single rounding, ties to even
        mpfr_set_q(high, q.get_mpq_t(), MPFR_RNDU);
        double result;
        if (sameDouble(low, high, result))
            return result;
    }
}

QString RationalText(const mpq_class &q)
{
    // Room for both numbers in base 10, the sign, the bar and the terminating zero.
    const std::size_t size =
        mpz_sizeinbase(q.get_num_mpz_t(), 10) + mpz_sizeinbase(q.get_den_mpz_t(), 10) + 3;
    char local[128];
    std::string heap;
    char *buffer = local;
    if (size > sizeof local) {
        heap.resize(size);
        buffer = heap.data();
    }
    mpq_get_str(buffer, 10, q.get_mpq_t());
    return QString::fromLatin1(buffer);
}

std::optional<QString> DecimalText(const mpq_class &q, const QLocale &locale)
{
    if (sgn(q) == 0)
        return QStringLiteral("0");
    // q = n / 10^places with n whole, when the denominator has no prime but 2 and 5.
    mpz_class den = q.get_den();
    unsigned long twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_tdiv_q_2exp(den.get_mpz_t(), den.get_mpz_t(), twos);
    unsigned long fives = 0;
    while (mpz_divisible_ui_p(den.get_mpz_t(), 5)) {
        mpz_divexact_ui(den.get_mpz_t(), den.get_mpz_t(), 5);
        ++fives;
    }
    if (den != 1)
        return std::nullopt;
    const unsigned long places = std::max(twos, fives);
    mpz_class n = q.get_num() * power10(places) / q.get_den();
    long long scale = static_cast<long long>(places);
    while (mpz_divisible_ui_p(n.get_mpz_t(), 10)) {
        mpz_divexact_ui(n.get_mpz_t(), n.get_mpz_t(), 10);
        --scale;
    }
    const bool negative = sgn(n) < 0;
    const std::string digits = mpz_class(abs(n)).get_str();
    const long long length = static_cast<long long>(digits.size());
    const long long exponent = length - 1 - scale; // of the first digit
    const QString decimal = locale.decimalPoint();
    QString text = negative ? QStringLiteral("-") : QString();
    // Where %.15g would write an exponent, so does this.
    if (exponent < -4 || exponent >= 15) {
        text += QLatin1Char(digits[0]);
        if (length > 1)
            text += decimal + QString::fromLatin1(digits.data() + 1, length - 1);
        const std::string e = std::to_string(std::llabs(exponent));
        text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        if (e.size() < 2)
            text += QLatin1Char('0');
        text += QString::fromLatin1(e.data(), static_cast<qsizetype>(e.size()));
    } else if (scale <= 0) {
        text += QString::fromLatin1(digits.data(), length) + QString(int(-scale), QLatin1Char('0'));
    } else if (length > scale) {
        text += QString::fromLatin1(digits.data(), length - scale) + decimal
                + QString::fromLatin1(digits.data() + (length - scale), scale);
    } else {
        text += QLatin1Char('0') + decimal + QString(int(scale - length), QLatin1Char('0'))
                + QString::fromLatin1(digits.data(), length);
    }
    return text;
}

mpq_class ReadBack(const mpq_class &q, const QString &text, const QLocale &locale)
{
    // A whole number below 10^15 is written digit for digit.
    if (q.get_den() == 1 && mpz_sizeinbase(q.get_num_mpz_t(), 2) <= 49)
        return q;
    return FromText(text, locale);
}

std::optional<QString> ShownText(const mpq_class &q, const QLocale &locale)
{
    const double nearest = Nearest(q);
    if (std::isfinite(nearest)) {
        QString text = entry::NumberToText(nearest, locale);
        if (ReadBack(q, text, locale) == q)
            return text;
    }
    return DecimalText(q, locale);
}

mpz_class RoundHalfEven(const mpq_class &q)
{
    if (q.get_den() == 1)
        return q.get_num();
    // floor(q + 1/2), except that a half goes to the even neighbour.
    const mpq_class shifted = q + mpq_class(1, 2);
    mpz_class n;
    mpz_fdiv_q(n.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
    if (shifted.get_den() == 1 && mpz_odd_p(n.get_mpz_t()))
        n -= 1;
    return n;
}

namespace {

template <typename Int>
Int toInteger(const mpz_class &n)
{
    if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
        throw Failure(common::Overflow);
    return static_cast<Int>(n.get_si());
}

} // namespace

qint16 ToInt16(const mpq_class &q) { return toInteger<qint16>(RoundHalfEven(q)); }

qint32 ToInt32(const mpq_class &q) { return toInteger<qint32>(RoundHalfEven(q)); }

Surd::Surd(const mpq_class &delta) : m_delta(delta)
{
    if (sgn(delta) >= 0 && mpz_perfect_square_p(delta.get_num_mpz_t())
        && mpz_perfect_square_p(delta.get_den_mpz_t())) {
        mpz_class num, den;
        mpz_sqrt(num.get_mpz_t(), delta.get_num_mpz_t());
        mpz_sqrt(den.get_mpz_t(), delta.get_den_mpz_t());
        m_root = mpq_class(num, den); // already in lowest terms, as delta was
        m_rational = true;
    }
}

Surd::~Surd()
{
    if (m_boundPrecision != 0) {
        mpfr_clear(m_rootLow);
        mpfr_clear(m_rootHigh);
    }
}

// Every value of a solve shares √delta, so its two bounds are kept for the precision last
// asked for.
void Surd::rootBound(mpfr_ptr x, mpfr_prec_t precision, mpfr_rnd_t rounding) const
{
    if (m_boundPrecision != precision) {
        if (m_boundPrecision == 0) {
            mpfr_init2(m_rootLow, precision);
            mpfr_init2(m_rootHigh, precision);
        } else {
            mpfr_set_prec(m_rootLow, precision);
            mpfr_set_prec(m_rootHigh, precision);
        }
        setRounded(m_rootLow, m_delta, MPFR_RNDD);
        mpfr_sqrt(m_rootLow, m_rootLow, MPFR_RNDD);
        setRounded(m_rootHigh, m_delta, MPFR_RNDU);
        mpfr_sqrt(m_rootHigh, m_rootHigh, MPFR_RNDU);
        m_boundPrecision = precision;
    }
    mpfr_set(x, rounding == MPFR_RNDD ? m_rootLow : m_rootHigh, rounding);
}

std::optional<mpq_class> Surd::rational(const mpq_class &alpha, const mpq_class &beta) const
{
    if (sgn(beta) == 0)
        return alpha;
    if (m_rational)
        return mpq_class(alpha + beta * m_root);
    return std::nullopt;
}

int Surd::sign(const mpq_class &alpha, const mpq_class &beta) const
{
    if (const auto q = rational(alpha, beta))
        return sgn(*q);
    const int sa = sgn(alpha);
    const int sb = sgn(beta);
    if (sa == 0 || sa == sb)
        return sb;
    // Opposite signs: the larger of alpha² and beta²·delta wins; they differ, as √delta is
    // irrational.
    return cmp(mpq_class(alpha * alpha), mpq_class(beta * beta * m_delta)) > 0 ? sa : sb;
}

double Surd::nearest(const mpq_class &alpha, const mpq_class &beta) const
{
    return nearestOf(alpha, beta, false).first;
}

std::pair<double, double> Surd::nearestPair(const mpq_class &alpha, const mpq_class &beta) const
{
    return nearestOf(alpha, beta, true);
}

namespace {

// Where the processor has a 64-bit-significand extended type and GMP 64-bit limbs, most
// values are settled in hardware: an error bound on the extended result tells whether every
// value that near rounds to one double. Only those too close to a midpoint, or of numbers too
// long for a machine word, take the multiple-precision loop.
constexpr bool extendedPath = std::numeric_limits<long double>::digits == 64
                              && std::numeric_limits<long double>::radix == 2
                              && sizeof(unsigned long) == 8 && GMP_NUMB_BITS == 64;

// |q| rounded once to the extended type, when its numerator and denominator fit a word each:
// both then convert exactly.
bool extendedMagnitude(const mpq_class &q, long double &out)
{
    const mpz_srcptr n = q.get_num_mpz_t();
    const mpz_srcptr d = q.get_den_mpz_t();
    if (mpz_sizeinbase(n, 2) > 64 || mpz_sizeinbase(d, 2) > 64)
        return false;
    out = static_cast<long double>(mpz_get_ui(n)) / static_cast<long double>(mpz_get_ui(d));
    return true;
}

// The double nearest to a positive value known to lie within `error` of v, when every value
// that near rounds to the same double; nothing when the interval reaches past a midpoint.
std::optional<double> settledDouble(long double v, long double error)
{
    if (!(v > 0x1p-1000L && v < 0x1p1000L))
        return std::nullopt;
    const double d = static_cast<double>(v);
    const long double here = d;
    // Half the gap to each neighbour; below a power of two the gap is half as wide.
    const long double below = (here - std::nextafter(d, 0.0)) / 2;
    const long double above = (std::nextafter(d, HUGE_VAL) - here) / 2;
    const long double offset = v - here; // exact: d is v rounded to fewer bits
    if (offset + error < above && error - offset < below)
        return d;
    return std::nullopt;
}

} // namespace

std::pair<double, double> Surd::nearestOf(const mpq_class &alpha, const mpq_class &beta,
                                          bool withMinus) const
{
    if (const auto q = rational(alpha, beta))
        return {Nearest(*q), withMinus ? Nearest(mpq_class(alpha - (*q - alpha))) : 0.0};

    // P = |alpha| + |beta|·√delta has no cancellation. Of alpha ± beta·√delta, the one whose
    // root term has the sign of alpha is ±P (both are, when alpha is 0); the other is
    // N / (±P) with N = alpha² - beta²·delta exact, which is never 0 as √delta is
    // irrational.
    const int sa = sgn(alpha);
    const int sb = sgn(beta);
    const mpq_class absAlpha = abs(alpha);
    const mpq_class absBeta = abs(beta);
    // For the value with the plus sign and the one with the minus sign: whether it is ±P.
    const bool plusDirect = sa == 0 || sa == sb;
    const bool minusDirect = !withMinus || sa == 0 || sa == -sb;
    mpq_class absN;
    int quotientSign = 0;
    if (!plusDirect || !minusDirect) {
        const mpq_class n = alpha * alpha - beta * beta * m_delta;
        absN = abs(n);
        quotientSign = sgn(n) * sa;
    }
    const int plusSign = plusDirect ? (sa == 0 ? sb : sa) : quotientSign;
    const int minusSign = minusDirect ? (sa == 0 ? -sb : sa) : quotientSign;

    std::optional<double> plus, minus;
    if (!withMinus)
        minus = 0.0;
    if constexpr (extendedPath) {
        // Each operation below rounds once, to within 2^-64 of its result: the quotients of
        // words, the root (which halves the error of its operand), the product, the sum of
        // two positive terms and the last quotient leave P within 5·2^-64 and N/P within
        // 8·2^-64 of their values. The bound taken, 2^-60 of the result, covers that with
        // room for the second-order terms.
        long double a, b, d, n = 0;
        if (extendedMagnitude(absAlpha, a) && extendedMagnitude(absBeta, b)
            && extendedMagnitude(m_delta, d)
            && ((plusDirect && minusDirect) || extendedMagnitude(absN, n))) {
            const long double p = a + b * std::sqrt(d);
            const auto settle = [&](std::optional<double> &result, bool direct, int sign) {
                if (result)
                    return;
                const long double v = direct ? p : n / p;
                if (const auto near = settledDouble(v, std::ldexp(v, -60)))
                    result = sign < 0 ? -*near : *near;
            };
            settle(plus, plusDirect, plusSign);
            settle(minus, minusDirect, minusSign);
            if (plus && minus)
                return {*plus, *minus};
        }
    }

    // Every bound below is rounded outwards on positive operands, so [low, high] always holds
    // the magnitude of the value.
    widestExponentRange();
    Scratch &s = scratch();
    for (mpfr_prec_t precision = firstPrecision;; precision *= 2) {
        s.setPrecision(precision);
        mpfr_ptr pLow = s[0], pHigh = s[1], t = s[2], u = s[3], low = s[4], high = s[5];
        // Lower bound of P.
        rootBound(t, precision, MPFR_RNDD);
        setRounded(u, absBeta, MPFR_RNDD);
        mpfr_mul(t, t, u, MPFR_RNDD);
        setRounded(pLow, absAlpha, MPFR_RNDD);
        mpfr_add(pLow, pLow, t, MPFR_RNDD);
        // Upper bound of P.
        rootBound(t, precision, MPFR_RNDU);
        setRounded(u, absBeta, MPFR_RNDU);
        mpfr_mul(t, t, u, MPFR_RNDU);
        setRounded(pHigh, absAlpha, MPFR_RNDU);
        mpfr_add(pHigh, pHigh, t, MPFR_RNDU);

        const auto resolve = [&](std::optional<double> &result, bool direct, int sign) {
            if (result)
                return;
            if (direct) {
                mpfr_set(low, pLow, MPFR_RNDD);
                mpfr_set(high, pHigh, MPFR_RNDU);
            } else {
                setRounded(t, absN, MPFR_RNDD);
                mpfr_div(low, t, pHigh, MPFR_RNDD);
                setRounded(t, absN, MPFR_RNDU);
                mpfr_div(high, t, pLow, MPFR_RNDU);
            }
            if (sign < 0) {
                mpfr_neg(low, low, MPFR_RNDN); // exact
                mpfr_neg(high, high, MPFR_RNDN);
            }
            double value;
            if (sameDouble(low, high, value))
                result = value;
        };
        resolve(plus, plusDirect, plusSign);
        resolve(minus, minusDirect, minusSign);
        if (plus && minus)
            return {*plus, *minus};
    }
}

mpz_class Surd::roundHalfEven(const mpq_class &alpha, const mpq_class &beta,
                              std::optional<double> nearestValue) const
{
    if (const auto q = rational(alpha, beta))
        return RoundHalfEven(*q);
    const double approx = nearestValue ? *nearestValue : nearest(alpha, beta);
    // Beyond 2^40 no 16- or 32-bit conversion can hold the value; the nearest double, whole
    // at that size, stands for it.
    if (!(std::fabs(approx) < 0x1p40))
        return mpz_class(std::isfinite(approx) ? approx : std::copysign(0x1p40, approx));
    // The double is within a fraction of a unit of the value: n is right or one off.
    mpz_class n(std::nearbyint(approx));
    const mpq_class half(1, 2);
    for (;;) {
        if (sign(alpha - (n - half), beta) < 0)
            n -= 1;
        else if (sign(alpha - (n + half), beta) > 0)
            n += 1;
        else
            return n;
    }
}

} // namespace solver::exact
