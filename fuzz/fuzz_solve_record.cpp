// The run record of a solve against the same equation worked out independently at a much
// higher precision: every value the record holds is the double nearest to it, and the kind of
// roots is the sign of the discriminant. The coefficients are built as exact decimals first
// and written as the texts a user could type.

#include "entry/numeric_text.h"
#include "exact_column_check.h"
#include "memory_limit.h"
#include "solver/solve_record.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// An interval [lo, hi] of reals at a working precision, every operation rounded outward, so
// the true value always lies inside. When both ends round to the same double, that double is
// the nearest to the true value; otherwise the work is done again at a higher precision.
class Interval
{
public:
    explicit Interval(mpfr_prec_t precision) : p(precision)
    {
        mpfr_init2(lo, p);
        mpfr_init2(hi, p);
    }
    Interval(const mpq_class &q, mpfr_prec_t precision) : Interval(precision)
    {
        mpfr_set_q(lo, q.get_mpq_t(), MPFR_RNDD);
        mpfr_set_q(hi, q.get_mpq_t(), MPFR_RNDU);
    }
    Interval(const Interval &other) : Interval(other.p)
    {
        mpfr_set(lo, other.lo, MPFR_RNDD);
        mpfr_set(hi, other.hi, MPFR_RNDU);
    }
    Interval &operator=(const Interval &) = delete;
    ~Interval()
    {
        mpfr_clear(lo);
        mpfr_clear(hi);
    }

    // The one double both ends round to, if they do.
    std::optional<double> nearest() const
    {
        const double a = mpfr_get_d(lo, MPFR_RNDN);
        const double b = mpfr_get_d(hi, MPFR_RNDN);
        if (a == b || (std::isinf(a) && a == b))
            return a;
        return std::nullopt;
    }

    Interval sqrt() const
    {
        Interval r(p);
        mpfr_sqrt(r.lo, lo, MPFR_RNDD);
        mpfr_sqrt(r.hi, hi, MPFR_RNDU);
        return r;
    }
    Interval operator-() const
    {
        Interval r(p);
        mpfr_neg(r.lo, hi, MPFR_RNDD);
        mpfr_neg(r.hi, lo, MPFR_RNDU);
        return r;
    }
    Interval operator+(const Interval &y) const
    {
        Interval r(p);
        mpfr_add(r.lo, lo, y.lo, MPFR_RNDD);
        mpfr_add(r.hi, hi, y.hi, MPFR_RNDU);
        return r;
    }
    // y must not contain 0.
    Interval operator/(const Interval &y) const
    {
        Interval r(p);
        mpfr_t t;
        mpfr_init2(t, p);
        bool first = true;
        for (const mpfr_ptr x : {const_cast<mpfr_ptr>(lo), const_cast<mpfr_ptr>(hi)}) {
            for (const mpfr_ptr z : {const_cast<mpfr_ptr>(y.lo), const_cast<mpfr_ptr>(y.hi)}) {
                mpfr_div(t, x, z, MPFR_RNDD);
                if (first || mpfr_less_p(t, r.lo))
                    mpfr_set(r.lo, t, MPFR_RNDD);
                mpfr_div(t, x, z, MPFR_RNDU);
                if (first || mpfr_greater_p(t, r.hi))
                    mpfr_set(r.hi, t, MPFR_RNDU);
                first = false;
            }
        }
        mpfr_clear(t);
        return r;
    }
    bool containsZero() const { return mpfr_sgn(lo) <= 0 && mpfr_sgn(hi) >= 0; }

    mpfr_prec_t p;
    mpfr_t lo;
    mpfr_t hi;
};

// The double nearest to an irrational quantity, worked out at growing precision until its
// interval decides it (an irrational value is never exactly halfway between two doubles).
template <typename Compute>
double nearestIrrational(Compute compute)
{
    for (mpfr_prec_t p = 128;; p *= 2) {
        const std::optional<Interval> value = compute(p);
        if (value) {
            if (const std::optional<double> d = value->nearest())
                return *d;
        }
        if (p > (mpfr_prec_t(1) << 22)) {
            std::fprintf(stderr, "no precision decides the value\n");
            std::abort();
        }
    }
}

// The double nearest to an exact rational, a tie to even, subnormals rounded to the bits they
// keep, ±infinity at or past the midpoint above the largest double.
double nearest(const mpq_class &q)
{
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t x;
    mpfr_init2(x, 53);
    const int inexact = mpfr_set_q(x, q.get_mpq_t(), MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    const double d = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return d;
}

// √q when q >= 0 is the square of a rational.
std::optional<mpq_class> rationalRoot(const mpq_class &q)
{
    if (sgn(q) < 0 || !mpz_perfect_square_p(q.get_num_mpz_t())
        || !mpz_perfect_square_p(q.get_den_mpz_t()))
        return std::nullopt;
    mpz_class num, den;
    mpz_sqrt(num.get_mpz_t(), q.get_num_mpz_t());
    mpz_sqrt(den.get_mpz_t(), q.get_den_mpz_t());
    return mpq_class(num, den);
}

QString describe(const std::array<QString, 4> &texts, const QLocale &locale)
{
    return QStringLiteral("%1 X² + %2 X + %3 = %4 under %5")
        .arg(texts[0], texts[1], texts[2], texts[3], locale.name());
}

struct Checker
{
    QString equation;

    void value(const char *name, const solver::RoundedValue &got, double expected) const
    {
        if (!got.defined)
            return;
        const bool same = got.value == expected || (std::isnan(got.value) && std::isnan(expected));
        if (same && got.finite == std::isfinite(expected))
            return;
        std::fprintf(stderr, "%s: %s is %.17g (finite %d), nearest is %.17g\n",
                     qPrintable(equation), name, got.value, int(got.finite), expected);
        std::abort();
    }
};

// A decimal from the bytes: up to 17 digits, a separator somewhere among them, a power of ten.
struct Decimal
{
    mpq_class value;
    QString text;
};

Decimal decimalFrom(const uint8_t *&at, const uint8_t *end, const QString &separator)
{
    const auto next = [&]() -> uint8_t { return at < end ? *at++ : 0; };
    const uint8_t shape = next();
    const bool negative = shape & 1;
    const int digits = 1 + (shape >> 1) % 17;
    QString mantissa;
    mpz_class whole = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = next() % 10;
        whole = whole * 10 + digit;
        mantissa += QChar(u'0' + digit);
    }
    const int fraction = next() % (digits + 1);       // digits after the separator
    const int exponent = int(int8_t(next())) * 5 / 2; // -320..317
    Decimal d;
    d.text = negative ? QStringLiteral("-") : QString();
    d.text += mantissa.left(digits - fraction);
    if (fraction > 0)
        d.text += separator + mantissa.right(fraction);
    if (exponent != 0)
        d.text += QStringLiteral("E%1").arg(exponent);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, unsigned(std::abs(exponent - fraction)));
    d.value = exponent - fraction >= 0 ? mpq_class(whole * scale) : mpq_class(whole, scale);
    d.value.canonicalize();
    if (negative)
        d.value = -d.value;
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool wide = [] {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        return true;
    }();
    (void)wide;
    if (size < 2)
        return 0;
    const uint8_t *at = data;
    const uint8_t *end = data + size;
    const uint8_t options = *at++;
    const QLocale locale(options & 1 ? QStringLiteral("en_US") : QStringLiteral("es_ES"));
    const QString separator = locale.decimalPoint();

    std::array<Decimal, 4> k;
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i) {
        k[i] = decimalFrom(at, end, separator);
        texts[i] = k[i].text;
        // Validation lets only numbers within the double range reach the run.
        if (!entry::IsNumericText(texts[i], locale))
            return 0;
        // A typed number too small for any double but zero reads as zero, as its box shows
        // it: the program never works with a value its boxes cannot write.
        if (nearest(k[i].value) == 0)
            k[i].value = 0;
    }

    solver::SolveOptions solve;
    solve.locale = locale;
    solve.simplifyReal = options & 2;
    solve.simplifyComplex = options & 4;
    const solver::SolveRecord r = solver::Solve(texts, solve);
    const Checker check{describe(texts, locale)};

    if (r.squareTermZero != (sgn(k[0].value) == 0)) {
        std::fprintf(stderr, "%s: a = 0 decided wrongly\n", qPrintable(check.equation));
        std::abort();
    }
    if (r.squareTermZero)
        return 0;

    // d to the left, then a made positive: all of it exact.
    mpq_class a = k[0].value;
    mpq_class b = k[1].value;
    mpq_class c = k[2].value - k[3].value;
    if (sgn(a) < 0) {
        a = -a;
        b = -b;
        c = -c;
    }
    const mpq_class D = b * b - 4 * a * c;
    check.value("a", r.a, nearest(a));
    check.value("b", r.b, nearest(b));
    check.value("c", r.c, nearest(c));
    check.value("b²", r.bSquared, nearest(mpq_class(b * b)));
    check.value("4ac", r.fourAC, nearest(mpq_class(4 * a * c)));
    check.value("D", r.D, nearest(D));
    check.value("-b", r.minusB, nearest(mpq_class(-b)));
    check.value("2a", r.twoA, nearest(mpq_class(2 * a)));
    check.value("sum", r.sum, nearest(mpq_class(-b / a)));
    check.value("product", r.product, nearest(mpq_class(c / a)));
    check.value("vertex x", r.vertexX, nearest(mpq_class(-b / (2 * a))));
    check.value("vertex y", r.vertexY, nearest(mpq_class(-D / (4 * a))));

    if (r.rootKind != solver::RootKind::NotReached) {
        const solver::RootKind kind = sgn(D) > 0    ? solver::RootKind::TwoReal
                                      : sgn(D) == 0 ? solver::RootKind::Double
                                                    : solver::RootKind::ComplexPair;
        if (r.rootKind != kind) {
            std::fprintf(stderr, "%s: wrong kind of roots\n", qPrintable(check.equation));
            std::abort();
        }
    }

    // Every text of the exact column reads back as its root, and no run ends in the type
    // mismatch («Imposible continuar») of an empty field read back.
    if (r.failure && r.failure->number == common::TypeMismatch) {
        std::fprintf(stderr, "%s: ended in a type mismatch\n", qPrintable(check.equation));
        std::abort();
    }
    const QString problem = exactcheck::exactColumnProblem(r, {a, b, c}, separator);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s (options %d): %s\n", qPrintable(check.equation), options,
                     qPrintable(problem));
        std::abort();
    }

    if (sgn(D) >= 0) {
        if (const std::optional<mpq_class> root = rationalRoot(D)) {
            // Rational roots may fall exactly between two doubles: rounded from exact values.
            check.value("√D", r.rootD, nearest(*root));
            check.value("root 1", r.root1, nearest(mpq_class((-b + *root) / (2 * a))));
            check.value("root 2", r.root2, nearest(mpq_class((-b - *root) / (2 * a))));
            return 0;
        }
        // Without cancellation: q = -(b + sign(b)·√D)/2 gives one root as q/a and the other
        // as c/q.
        const auto q = [&](mpfr_prec_t p) {
            const Interval root = Interval(D, p).sqrt();
            const Interval sum = Interval(b, p) + (sgn(b) >= 0 ? Interval(root) : -root);
            return -(sum / Interval(mpq_class(2), p));
        };
        const auto larger = [&](mpfr_prec_t p) -> std::optional<Interval> {
            return q(p) / Interval(a, p);
        };
        const auto other = [&](mpfr_prec_t p) -> std::optional<Interval> {
            const Interval denominator = q(p);
            if (denominator.containsZero())
                return std::nullopt;
            return Interval(c, p) / denominator;
        };
        check.value("√D", r.rootD, nearestIrrational([&](mpfr_prec_t p) {
                        return std::optional<Interval>(Interval(D, p).sqrt());
                    }));
        const double plus =
            nearestIrrational(sgn(b) >= 0 ? std::function(other) : std::function(larger));
        const double minus =
            nearestIrrational(sgn(b) >= 0 ? std::function(larger) : std::function(other));
        check.value("root 1", r.root1, plus);  // (-b + √D)/2a
        check.value("root 2", r.root2, minus); // (-b - √D)/2a
    } else {
        check.value("real part", r.realPart, nearest(mpq_class(-b / (2 * a))));
        if (const std::optional<mpq_class> root = rationalRoot(mpq_class(-D)))
            check.value("imaginary part", r.imagPart, nearest(mpq_class(*root / (2 * a))));
        else
            check.value("imaginary part", r.imagPart, nearestIrrational([&](mpfr_prec_t p) {
                            return std::optional<Interval>(Interval(mpq_class(-D), p).sqrt()
                                                           / Interval(mpq_class(2 * a), p));
                        }));
    }
    return 0;
}
