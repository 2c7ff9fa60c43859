#include "solver/step_forms.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <optional>
#include <string>

namespace solver {

namespace {

// A finite decimal with more digits than this is written from its rounding: no page holds it.
constexpr std::size_t longestExact = 1000;
// The digits kept of a value that is not a short finite decimal.
constexpr int roundedDigits = 60;
// The primes squarePart tries. What it leaves below the square of this bound holds no square
// factor at all.
constexpr unsigned long smallPrimesBelow = 1000;
constexpr unsigned long smallestUnfound = smallPrimesBelow * smallPrimesBelow;
// Enough for sixty digits: every value is rounded once, or worked out without cancellation.
constexpr mpfr_prec_t workingBits = 256;

class Real
{
public:
    Real() { mpfr_init2(v, workingBits); }
    ~Real() { mpfr_clear(v); }
    Real(const Real &) = delete;
    Real &operator=(const Real &) = delete;
    mpfr_t v;
};

QString text(const mpz_class &z) { return QString::fromStdString(z.get_str()); }

// The significant digits and the exponent of a nonzero decimal digit string whose last digit
// stands for 10^lastPower.
void setDigits(StepNumber &n, std::string digits, long lastPower)
{
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++lastPower;
    }
    n.digits = QString::fromStdString(digits);
    n.exponent = static_cast<int>(lastPower + static_cast<long>(digits.size()) - 1);
}

// x rounded to sixty significant digits.
void setRounded(StepNumber &n, mpfr_srcptr x)
{
    n.defined = true;
    n.exact = false;
    if (mpfr_zero_p(x)) {
        n.digits = QStringLiteral("0");
        return;
    }
    mpfr_exp_t e = 0;
    char *s = mpfr_get_str(nullptr, &e, 10, roundedDigits, x, MPFR_RNDN);
    std::string digits(s);
    mpfr_free_str(s);
    n.negative = digits.front() == '-';
    if (n.negative)
        digits.erase(0, 1);
    setDigits(n, digits, static_cast<long>(e) - roundedDigits);
}

StepNumber number(const mpq_class &q)
{
    StepNumber n;
    n.defined = true;
    n.negative = sgn(q) < 0;
    n.numerator = text(q.get_num());
    n.denominator = text(q.get_den());
    if (sgn(q) == 0) {
        n.digits = QStringLiteral("0");
        n.exact = true;
        return n;
    }
    // A finite decimal when the denominator has no prime factor but 2 and 5.
    mpz_class den = q.get_den();
    const unsigned long twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_fdiv_q_2exp(den.get_mpz_t(), den.get_mpz_t(), twos);
    const mpz_class five = 5;
    const unsigned long fives = mpz_remove(den.get_mpz_t(), den.get_mpz_t(), five.get_mpz_t());
    if (den == 1 && std::max(twos, fives) < longestExact) {
        const unsigned long k = std::max(twos, fives);
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, k);
        mpz_class whole = abs(q.get_num()) * scale / q.get_den();
        const std::string digits = whole.get_str();
        if (digits.size() <= longestExact) {
            n.exact = true;
            setDigits(n, digits, -static_cast<long>(k));
            return n;
        }
    }
    Real x;
    mpfr_set_q(x.v, q.get_mpq_t(), MPFR_RNDN);
    setRounded(n, x.v);
    n.numerator = text(q.get_num());
    n.denominator = text(q.get_den());
    return n;
}

mpq_class read(const QString &exact)
{
    mpq_class q(exact.toStdString(), 10);
    q.canonicalize();
    return q;
}

// n = s²·m with m free of the squares of small primes (and m itself no square): s. A long n
// is searched for 2 and 5 alone, the factors a decimal brings: what else it holds would leave
// a radicand too long to write anyway.
mpz_class squarePart(const mpz_class &n, mpz_class &rest)
{
    mpz_class s = 1;
    rest = n;
    if (rest == 0)
        return 0;
    mpz_class reduced;
    for (unsigned long p = 2; p < smallPrimesBelow; p += p == 2 ? 1 : 2) {
        if (p > 5 && mpz_sizeinbase(rest.get_mpz_t(), 2) > 160)
            break;
        if (mpz_class(p) * p > rest)
            break;
        const mp_bitcnt_t times = mpz_remove(reduced.get_mpz_t(), rest.get_mpz_t(),
                                             mpz_class(p).get_mpz_t());
        if (times < 2)
            continue;
        mpz_class half;
        mpz_ui_pow_ui(half.get_mpz_t(), p, times / 2);
        s *= half;
        rest = times % 2 ? mpz_class(reduced * p) : reduced;
    }
    if (mpz_perfect_square_p(rest.get_mpz_t())) {
        mpz_class r;
        mpz_sqrt(r.get_mpz_t(), rest.get_mpz_t());
        s *= r;
        rest = 1;
    }
    return s;
}

// q = N/10^2j with N whole, for a finite decimal q: j, the least; nothing for any other q,
// and for one whose scale is past what a page writes.
std::optional<unsigned long> decimalHalfScale(const mpq_class &q)
{
    mpz_class den = q.get_den();
    const unsigned long twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_fdiv_q_2exp(den.get_mpz_t(), den.get_mpz_t(), twos);
    const mpz_class five = 5;
    const unsigned long fives = mpz_remove(den.get_mpz_t(), den.get_mpz_t(), five.get_mpz_t());
    const unsigned long k = std::max(twos, fives);
    if (den != 1 || k >= longestExact)
        return std::nullopt;
    return (k + 1) / 2;
}

mpz_class lcm(const mpz_class &x, const mpz_class &y)
{
    mpz_class l;
    mpz_lcm(l.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
    return l;
}

} // namespace

void FillStepForms(SolveRecord &r)
{
    StepForms &f = r.stepForms;
    if (r.a.exact.isEmpty() || r.b.exact.isEmpty() || r.c.exact.isEmpty())
        return;
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    const mpq_class a = read(r.a.exact);
    const mpq_class b = read(r.b.exact);
    const mpq_class c = read(r.c.exact);
    f.a = number(a);
    f.b = number(b);
    f.c = number(c);
    f.cMoved = number(r.signFlipped ? mpq_class(-c) : c);
    f.filled = true;
    if (r.rootKind == RootKind::NotReached || r.D.exact.isEmpty())
        return;
    const mpq_class D = b * b - 4 * a * c;
    const mpq_class twoA = 2 * a;
    f.bSquared = number(mpq_class(b * b));
    f.fourA = number(mpq_class(4 * a));
    f.fourAC = number(mpq_class(4 * a * c));
    f.D = number(D);
    f.minusB = number(mpq_class(-b));
    f.twoA = number(twoA);
    f.sum = number(mpq_class(-b / a));
    f.product = number(mpq_class(c / a));
    f.vertexX = number(mpq_class(-b / twoA));
    f.vertexY = number(mpq_class(-D / (4 * a)));

    // √|D| = s·√m over a whole number: a finite decimal as a textbook takes it,
    // √(N/10^2j) = s·√m/10^j (√0,32 = √32/10 = 0,4·√2); any other quotient as
    // √(p/q) = √(p·q)/q. The square factor is taken out where m stays short (for a decimal,
    // short enough that the small primes find every square in it, and only where a factor
    // comes out); else √|D| is left as it is, unless its root is rational (√0,16 = 0,4).
    const mpq_class size = abs(D);
    mpz_class m;
    mpz_class s;
    mpq_class outer;
    bool simplified = false;
    if (const auto j = decimalHalfScale(size)) {
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, 2 * *j);
        s = squarePart(mpz_class(size.get_num() * (scale / size.get_den())), m);
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, *j);
        outer = mpq_class(s, scale);
        simplified = *j == 0 ? m.get_str().size() <= 9 : s > 1 && m < smallestUnfound;
    } else {
        s = squarePart(size.get_num() * size.get_den(), m);
        outer = mpq_class(s, size.get_den());
    }
    if (s == 0) {
        m = 1;
        outer = 0;
    }
    outer.canonicalize();
    simplified = simplified || m == 1;
    f.outer = number(simplified ? outer : mpq_class(1));
    f.radicand = number(simplified ? mpq_class(m) : size);
    mpq_class alpha = -b / twoA;
    mpq_class beta = simplified ? outer : mpq_class(1);
    beta /= twoA;
    if (!simplified)
        m = 0; // an irrational root
    f.alpha = number(alpha);
    f.beta = number(beta);
    const mpz_class R = lcm(alpha.get_den(), beta.get_den());
    f.commonP = text(mpz_class(alpha.get_num() * (R / alpha.get_den())));
    f.commonQ = text(mpz_class(beta.get_num() * (R / beta.get_den())));
    f.commonR = text(R);

    if (r.rootKind == RootKind::ComplexPair) {
        f.root1 = number(alpha);
        if (m == 1) {
            f.root2 = number(beta);
        } else {
            Real x;
            mpfr_set_q(x.v, (simplified ? mpq_class(m) : size).get_mpq_t(), MPFR_RNDN);
            mpfr_sqrt(x.v, x.v, MPFR_RNDN);
            Real bq;
            mpfr_set_q(bq.v, beta.get_mpq_t(), MPFR_RNDN);
            mpfr_mul(x.v, x.v, bq.v, MPFR_RNDN);
            setRounded(f.root2, x.v);
        }
        return;
    }
    if (m == 1) {
        const mpq_class root = outer;
        f.numerator1 = number(mpq_class(-b + root));
        f.numerator2 = number(mpq_class(-b - root));
        f.root1 = number(mpq_class((-b + root) / twoA));
        f.root2 = number(mpq_class((-b - root) / twoA));
        return;
    }
    // -b - sign(b)·√D has no cancellation; the other root is 2c over it.
    Real rootD, minusB, big, other, t;
    mpfr_set_q(rootD.v, size.get_mpq_t(), MPFR_RNDN);
    mpfr_sqrt(rootD.v, rootD.v, MPFR_RNDN);
    mpfr_set_q(minusB.v, mpq_class(-b).get_mpq_t(), MPFR_RNDN);
    const bool bNegative = sgn(b) < 0;
    if (bNegative)
        mpfr_add(big.v, minusB.v, rootD.v, MPFR_RNDN);
    else
        mpfr_sub(big.v, minusB.v, rootD.v, MPFR_RNDN);
    mpfr_set_q(t.v, mpq_class(2 * c).get_mpq_t(), MPFR_RNDN);
    mpfr_div(other.v, t.v, big.v, MPFR_RNDN); // 2c / (-b ∓ √D): the other root
    Real num1, num2, root1, root2;
    mpfr_set_q(t.v, twoA.get_mpq_t(), MPFR_RNDN);
    if (bNegative) {
        mpfr_set(num1.v, big.v, MPFR_RNDN);
        mpfr_mul(num2.v, other.v, t.v, MPFR_RNDN);
        mpfr_div(root1.v, big.v, t.v, MPFR_RNDN);
        mpfr_set(root2.v, other.v, MPFR_RNDN);
    } else {
        mpfr_mul(num1.v, other.v, t.v, MPFR_RNDN);
        mpfr_set(num2.v, big.v, MPFR_RNDN);
        mpfr_set(root1.v, other.v, MPFR_RNDN);
        mpfr_div(root2.v, big.v, t.v, MPFR_RNDN);
    }
    setRounded(f.numerator1, num1.v);
    setRounded(f.numerator2, num2.v);
    setRounded(f.root1, root1.v);
    setRounded(f.root2, root2.v);
}

} // namespace solver
