// Every relation the steps write, checked at high precision against an exact reference worked
// out here from the typed texts: '=' only between values equal to the last of some eight
// thousand bits, '≈' only between values that agree to nine digits, '>' and '<' as written.

#include "steps/steps.h"
#include "solver/solve_record.h"
#include "step_corpus.h"

#include <QtTest>

#include <gmpxx.h>
#include <mpfr.h>

#include <map>
#include <optional>

namespace {

// Evaluates the written steps as arithmetic and compares both sides of each relation, without
// taking over the solver's numbers: referenceOf() works out the coefficients as exact rationals
// and the roots in MPFR, from the typed texts alone. check() binds those values to symbols, cuts
// each line into chains and sides, and has Reader evaluate the sides and holds() judge them. Each
// Value carries, besides its parts, the size of the terms that went into it, and this sets how
// much rounding an equality may show. All Reals share one precision, which holds() also uses for
// its allowance.
constexpr mpfr_prec_t bits = 8192;

// Owns one mpfr_t, cleared in the destructor, so Values can be copied and returned freely. v is
// public because the MPFR functions are called on it directly.
class Real
{
public:
    // mpfr_init2 leaves a NaN, so the zero is what lets a real number leave its imaginary part
    // untouched.
    Real() { mpfr_init2(v, bits); mpfr_set_zero(v, 1); }
    Real(const Real &o) { mpfr_init2(v, bits); mpfr_set(v, o.v, MPFR_RNDN); }
    Real &operator=(const Real &o)
    {
        mpfr_set(v, o.v, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(v); }
    mpfr_t v;
};

// A complex value, and the size of the terms it was made of: the scale against which an
// equality is judged when the terms cancel.
struct Value
{
    Real re, im, size;
    bool pair = false; // a pair (x; y): re holds x, im holds y
};

// A fraction such as 1/3 is rounded here to the working precision, which is why even '=' needs a
// small allowance. The size starts as |x|.
Value real(const mpq_class &q)
{
    Value x;
    mpfr_set_q(x.re.v, q.get_mpq_t(), MPFR_RNDN);
    mpfr_abs(x.size.v, x.re.v, MPFR_RNDN);
    return x;
}

// The size is never let fall below the modulus of the value itself. Callers may pass x.size as the
// argument, since MPFR allows input and output to be the same variable.
void setSize(Value &x, const Real &size)
{
    Real m;
    mpfr_hypot(m.v, x.re.v, x.im.v, MPFR_RNDN);
    mpfr_max(x.size.v, size.v, m.v, MPFR_RNDN);
}

Value add(const Value &x, const Value &y, int sign)
{
    Value r;
    if (sign > 0) {
        mpfr_add(r.re.v, x.re.v, y.re.v, MPFR_RNDN);
        mpfr_add(r.im.v, x.im.v, y.im.v, MPFR_RNDN);
    } else {
        mpfr_sub(r.re.v, x.re.v, y.re.v, MPFR_RNDN);
        mpfr_sub(r.im.v, x.im.v, y.im.v, MPFR_RNDN);
    }
    Real s;
    // Sizes add up whatever the sign: 5 − 5 is 0 with size 10, so any rounding left over is
    // measured against 10 and not against 0.
    mpfr_add(s.v, x.size.v, y.size.v, MPFR_RNDN);
    setSize(r, s);
    return r;
}

// (a + bi)(c + di) = (ac − bd) + (ad + bc)i, with t holding the second product of each part. The
// result is built in r, so x and y may be the same object, as they are for a square.
Value mul(const Value &x, const Value &y)
{
    Value r;
    Real t;
    mpfr_mul(r.re.v, x.re.v, y.re.v, MPFR_RNDN);
    mpfr_mul(t.v, x.im.v, y.im.v, MPFR_RNDN);
    mpfr_sub(r.re.v, r.re.v, t.v, MPFR_RNDN);
    mpfr_mul(r.im.v, x.re.v, y.im.v, MPFR_RNDN);
    mpfr_mul(t.v, x.im.v, y.re.v, MPFR_RNDN);
    mpfr_add(r.im.v, r.im.v, t.v, MPFR_RNDN);
    Real s;
    mpfr_mul(s.v, x.size.v, y.size.v, MPFR_RNDN);
    setSize(r, s);
    return r;
}

// Multiplies by the conjugate of y and divides by |y|²: 1/(1 + i) becomes (1 − i)/2. Only a
// divisor of exactly 0 gives no value.
std::optional<Value> divide(const Value &x, const Value &y)
{
    Real n;
    mpfr_sqr(n.v, y.re.v, MPFR_RNDN);
    Real t;
    mpfr_sqr(t.v, y.im.v, MPFR_RNDN);
    mpfr_add(n.v, n.v, t.v, MPFR_RNDN);
    if (mpfr_zero_p(n.v))
        return std::nullopt;
    Value conj = y;
    mpfr_neg(conj.im.v, conj.im.v, MPFR_RNDN);
    Value r = mul(x, conj);
    mpfr_div(r.re.v, r.re.v, n.v, MPFR_RNDN);
    mpfr_div(r.im.v, r.im.v, n.v, MPFR_RNDN);
    Real m;
    mpfr_sqrt(m.v, n.v, MPFR_RNDN);
    // Replaces the size left by mul(), which includes y's own size, with x.size/|y|, the scale of
    // the quotient.
    mpfr_div(r.size.v, x.size.v, m.v, MPFR_RNDN);
    setSize(r, r.size);
    return r;
}

// √ of a real value: i·√|x| below 0.
std::optional<Value> squareRoot(const Value &x)
{
    if (!mpfr_zero_p(x.im.v))
        return std::nullopt;
    Value r;
    Real m;
    mpfr_abs(m.v, x.re.v, MPFR_RNDN);
    // The sign only chooses where the root goes: −4 gives re = 0 and im = 2, and 4 gives re = 2
    // and im = 0.
    mpfr_sqrt(mpfr_sgn(x.re.v) < 0 ? r.im.v : r.re.v, m.v, MPFR_RNDN);
    mpfr_sqrt(r.size.v, x.size.v, MPFR_RNDN);
    setSize(r, r.size);
    return r;
}

// The exact value of a number text of the program: sign, digits, separator, exponent.
mpq_class readText(QString text, const QLocale &locale)
{
    text.replace(locale.decimalPoint(), QStringLiteral("."));
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    long exponent = 0;
    const qsizetype e = text.indexOf(QRegularExpression(QStringLiteral("[Ee]")));
    if (e >= 0) {
        exponent = text.mid(e + 1).toLong();
        text.truncate(e);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Each digit after the point lowers the exponent by one: -1,25E3 becomes digits 125 and
        // exponent 3 − 2 = 1, so −1250.
        exponent -= text.size() - point - 1;
        text.remove(point, 1);
    }
    // A text with no digits left, such as an empty one or a lone sign, counts as 0; mpz_class
    // would throw on it.
    if (text.isEmpty())
        text = QStringLiteral("0");
    // Base 10 is stated because 0,000123456789 leaves leading zeros, and GMP's automatic base
    // would read those as octal.
    mpz_class digits(text.toStdString(), 10);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    mpq_class q = exponent >= 0 ? mpq_class(digits * scale) : mpq_class(digits, scale);
    // 125/100 must become 5/4, since GMP's rational arithmetic expects fractions in lowest terms.
    q.canonicalize();
    return negative ? mpq_class(-q) : q;
}

using pasos::Math;
using pasos::Node;
using Kind = Node::Kind;

// Reads a line of the steps as arithmetic, with the symbols bound to the reference values.
class Reader
{
public:
    Reader(const std::map<QString, Value> &symbols, const QLocale &locale, QString pairSeparator)
        : symbols(symbols), locale(locale), pairSeparator(std::move(pairSeparator))
    {}

    // plus picks the branch of every ± in the line. The whole of m must be used up: nodes left
    // over, or an empty m, give no value instead of a partial result.
    std::optional<Value> value(const Math &m, bool plus) const
    {
        std::size_t at = 0;
        auto v = sum(m, at, plus);
        if (!v || at != m.size())
            return std::nullopt;
        return v;
    }

private:
    std::optional<Value> sum(const Math &m, std::size_t &at, bool plus) const
    {
        auto total = product(m, at, plus);
        while (total && at < m.size() && m[at].kind == Kind::Operator) {
            const QString &o = m[at].text;
            int sign = 0;
            if (o == QLatin1String("+"))
                sign = 1;
            else if (o == QLatin1String("-"))
                sign = -1;
            else if (o == QStringLiteral("±"))
                sign = plus ? 1 : -1;
            else
                break;
            ++at;
            const auto next = product(m, at, plus);
            if (!next)
                return std::nullopt;
            total = add(*total, *next, sign);
        }
        return total;
    }

    std::optional<Value> product(const Math &m, std::size_t &at, bool plus) const
    {
        bool negate = false;
        while (at < m.size() && m[at].kind == Kind::Sign) {
            // With plus set, a ± leaves the sign alone; any other Sign node turns it, so two minus
            // signs cancel.
            if (m[at].text != QStringLiteral("±") || !plus)
                negate = !negate;
            ++at;
        }
        auto total = factor(m, at, plus);
        // Only a written · multiplies. Two factors side by side end the product, and value() then
        // rejects the line.
        while (total && at < m.size() && m[at].kind == Kind::Operator
               && m[at].text == QStringLiteral("·")) {
            ++at;
            const auto next = factor(m, at, plus);
            if (!next)
                return std::nullopt;
            total = mul(*total, *next);
        }
        // Negation comes after the factors, so −3² is −9. The size stays, as a change of sign does
        // not alter it.
        if (total && negate) {
            mpfr_neg(total->re.v, total->re.v, MPFR_RNDN);
            mpfr_neg(total->im.v, total->im.v, MPFR_RNDN);
        }
        return total;
    }

    std::optional<Value> factor(const Math &m, std::size_t &at, bool plus) const
    {
        if (at >= m.size())
            return std::nullopt;
        const Node &n = m[at++];
        switch (n.kind) {
        case Kind::Number: return real(readText(n.text, locale));
        case Kind::Imaginary: {
            Value i;
            mpfr_set_ui(i.im.v, 1, MPFR_RNDN);
            mpfr_set_ui(i.size.v, 1, MPFR_RNDN);
            return i;
        }
        case Kind::Symbol:
        case Kind::Index: {
            // An index is looked up under its base and index text joined: base X with index 1
            // becomes X1, the key used in check().
            QString name = n.kind == Kind::Symbol ? n.text : n.first.front().text + n.text;
            const auto it = symbols.find(name);
            // An unbound name gives no value rather than 0, so a stray symbol shows as a fault.
            if (it == symbols.end())
                return std::nullopt;
            return it->second;
        }
        case Kind::Group: {
            // A pair (x; y) of the vertex.
            for (std::size_t i = 0; i < n.first.size(); ++i) {
                const Node &o = n.first[i];
                if (o.kind == Kind::Operator && o.text == pairSeparator) {
                    const auto x = value(Math(n.first.begin(), n.first.begin() + i), plus);
                    const auto y = value(Math(n.first.begin() + i + 1, n.first.end()), plus);
                    if (!x || !y)
                        return std::nullopt;
                    Value p;
                    p.pair = true;
                    p.re = x->re;
                    p.im = y->re;
                    mpfr_add(p.size.v, x->size.v, y->size.v, MPFR_RNDN);
                    return p;
                }
            }
            return value(n.first, plus);
        }
        case Kind::Fraction: {
            const auto over = value(n.first, plus);
            const auto under = value(n.second, plus);
            if (!over || !under)
                return std::nullopt;
            return divide(*over, *under);
        }
        case Kind::Root: {
            const auto v = value(n.first, plus);
            return v ? squareRoot(*v) : std::nullopt;
        }
        case Kind::Power: {
            const auto v = value(n.first, plus);
            if (!v || n.text != QLatin1String("2"))
                return std::nullopt;
            return mul(*v, *v);
        }
        default: return std::nullopt;
        }
    }

    const std::map<QString, Value> &symbols;
    const QLocale &locale;
    QString pairSeparator;
};

// |x - y|, and the larger of |x|, |y|; a pair counts by its two parts.
void distance(const Value &x, const Value &y, Real &gap, Real &larger)
{
    Real d, t;
    mpfr_sub(d.v, x.re.v, y.re.v, MPFR_RNDN);
    mpfr_sub(t.v, x.im.v, y.im.v, MPFR_RNDN);
    mpfr_hypot(gap.v, d.v, t.v, MPFR_RNDN);
    Real mx, my;
    mpfr_hypot(mx.v, x.re.v, x.im.v, MPFR_RNDN);
    mpfr_hypot(my.v, y.re.v, y.im.v, MPFR_RNDN);
    mpfr_max(larger.v, mx.v, my.v, MPFR_RNDN);
}

// Whether "x rel y" holds; `why` says how far off it is.
bool holds(const QString &relation, const Value &x, const Value &y, QString &why)
{
    Real gap, larger;
    distance(x, y, gap, larger);
    // Equal: apart by no more than the working precision's rounding of their terms.
    Real scale;
    mpfr_add(scale.v, x.size.v, y.size.v, MPFR_RNDN);
    // The allowance is the summed size times 2^-(8192 − 128) = 2^-8064, which leaves 128 bits for
    // rounding built up over the operations. Two plain zeros give 0 ≤ 0 and count as equal.
    mpfr_mul_2si(scale.v, scale.v, -(bits - 128), MPFR_RNDN);
    const bool equal = mpfr_lessequal_p(gap.v, scale.v);
    char buffer[200];
    mpfr_snprintf(buffer, sizeof buffer, "apart by %.5Rg of %.5Rg", gap.v, larger.v);
    why = QString::fromLatin1(buffer);
    if (relation == QLatin1String("="))
        return equal;
    if (relation == QStringLiteral("≈")) {
        Real tolerance;
        // The tolerance is relative: 2,33333333333333 is about 3,3·10⁻¹⁵ from 7/3 and may be
        // 2,3·10⁻⁹ away. Against 0 nothing but an equal value passes, as the larger of the two is
        // then the gap itself.
        mpfr_mul_d(tolerance.v, larger.v, 1e-9, MPFR_RNDN);
        return equal || mpfr_lessequal_p(gap.v, tolerance.v);
    }
    // Complex values have no order, and values equal within rounding are neither greater nor
    // smaller.
    if (!mpfr_zero_p(x.im.v) || !mpfr_zero_p(y.im.v) || equal)
        return false;
    const int order = mpfr_cmp(x.re.v, y.re.v);
    return relation == QLatin1String(">") ? order > 0 : order < 0;
}

bool isRelation(const Node &n)
{
    return n.kind == Kind::Operator
           && (n.text == QLatin1String("=") || n.text == QStringLiteral("≈")
               || n.text == QLatin1String(">") || n.text == QLatin1String("<"));
}

bool holdsPlusMinus(const Math &m)
{
    for (const Node &n : m) {
        if ((n.kind == Kind::Operator || n.kind == Kind::Sign) && n.text == QStringLiteral("±"))
            return true;
        if (holdsPlusMinus(n.first) || holdsPlusMinus(n.second))
            return true;
    }
    return false;
}

// The base of an index is searched as well, so X₁ counts if its base is a Symbol X. That does no
// harm in check(): X1 and X2 have their own values, and the line is merely compared twice.
bool holdsX(const Math &m)
{
    for (const Node &n : m) {
        if (n.kind == Kind::Symbol && n.text == QLatin1String("X"))
            return true;
        if (holdsX(n.first) || holdsX(n.second))
            return true;
    }
    return false;
}

// typedC and typedD stay as typed, while a, b, c and D belong to the equation with d moved to the
// left and a negative a turned positive.
struct Reference
{
    mpq_class typedC, typedD, a, b, c, D;
    Value x1, x2;
};

Reference referenceOf(const QStringList &typed, const QLocale &locale)
{
    Reference r;
    mpq_class a = readText(typed[0], locale);
    mpq_class b = readText(typed[1], locale);
    r.typedC = readText(typed[2], locale);
    r.typedD = readText(typed[3], locale);
    // For 2, 4, 1, 3 this gives c = 1 − 3 = −2, and D below becomes 16 + 16 = 32 with no rounding.
    mpq_class c = r.typedC - r.typedD;
    // Turning all three signs keeps the roots and D, and with a above 0 the + root, X1, is the
    // larger of two real roots.
    if (sgn(a) < 0) {
        a = -a;
        b = -b;
        c = -c;
    }
    r.a = a;
    r.b = b;
    r.c = c;
    r.D = b * b - 4 * a * c;
    // (−b ± √D)/2a, √D = i·√−D below 0.
    const Value root = *squareRoot(real(r.D));
    const Value minusB = real(mpq_class(-b));
    const Value twoA = real(mpq_class(2 * a));
    // divide() is dereferenced without a test, so a must not be 0 when this is called.
    r.x1 = *divide(add(minusB, root, 1), twoA);
    r.x2 = *divide(add(minusB, root, -1), twoA);
    return r;
}

// relations counts the comparisons really made, so that a test can tell success from having read
// nothing.
struct Checked
{
    int relations = 0;
    QStringList faults;
};

// Every relation of the steps of one equation.
Checked check(const QStringList &typed, const QLocale &locale, bool simplifyReal,
              bool simplifyComplex)
{
    Checked out;
    const solver::SolveRecord run =
        solver::Solve({typed[0], typed[1], typed[2], typed[3]},
                      {locale, simplifyReal, simplifyComplex});
    const std::vector<pasos::Step> steps = pasos::BuildSteps(run, locale);
    if (run.rootKind == solver::RootKind::NotReached)
        return out;
    const Reference ref = referenceOf(typed, locale);
    // These are the coefficients after d has moved and the sign is settled; the line that speaks
    // of the typed c is rebound below.
    std::map<QString, Value> symbols{{"a", real(ref.a)},     {"b", real(ref.b)},
                                     {"c", real(ref.c)},     {"D", real(ref.D)},
                                     {"X1", ref.x1},         {"X2", ref.x2},
                                     {"d", real(ref.typedD)}};
    {
        // The vertex (−b/(2a); −D/(4a)).
        Value v;
        v.pair = true;
        // Computed as rationals and rounded once: for 2, 4, 1, 3 the vertex is (−4/4; −32/8) =
        // (−1; −4).
        mpfr_set_q(v.re.v, mpq_class(-ref.b / (2 * ref.a)).get_mpq_t(), MPFR_RNDN);
        mpfr_set_q(v.im.v, mpq_class(-ref.D / (4 * ref.a)).get_mpq_t(), MPFR_RNDN);
        mpfr_hypot(v.size.v, v.re.v, v.im.v, MPFR_RNDN);
        symbols["V"] = v;
    }
    const QString pair = locale.decimalPoint() == QLatin1String(",") ? QStringLiteral(";")
                                                                      : QStringLiteral(",");
    const QString name = typed.join(QStringLiteral(" | "));
    // A point away from both roots, where the factored form is compared.
    Value far = real(mpq_class(1));
    {
        Real m1, m2;
        mpfr_hypot(m1.v, ref.x1.re.v, ref.x1.im.v, MPFR_RNDN);
        mpfr_hypot(m2.v, ref.x2.re.v, ref.x2.im.v, MPFR_RNDN);
        mpfr_add(far.re.v, m1.v, m2.v, MPFR_RNDN);
        // 3(|X1| + |X2|) + 1 exceeds both moduli, so neither factor vanishes: roots 3 and −2 give
        // 16. The 1 keeps it off 0 when both roots are 0.
        mpfr_mul_ui(far.re.v, far.re.v, 3, MPFR_RNDN);
        mpfr_add_ui(far.re.v, far.re.v, 1, MPFR_RNDN);
        mpfr_abs(far.size.v, far.re.v, MPFR_RNDN);
    }
    for (const pasos::Step &step : steps) {
        for (const Math &line : step.lines) {
            const QString plain = pasos::PlainMath(line);
            // A copy for each line, so that a changed c or X does not reach the next one.
            std::map<QString, Value> bound = symbols;
            bool equation = false; // a line in X that the roots satisfy
            if (line.front().kind == Kind::Words) {
                // In this line c is still the typed one, before d is taken from it. The words are
                // matched literally and in Spanish whatever the locale, so rewording the steps
                // means changing these tests too.
                if (line.front().text.startsWith(QStringLiteral("Se pasa d")))
                    bound["c"] = real(ref.typedC);
                if (line.front().text.startsWith(QStringLiteral("Eje")))
                    bound["X"] = *divide(real(mpq_class(-ref.b)), real(mpq_class(2 * ref.a)));
            } else if (step.title == QStringLiteral("Forma factorizada")) {
                // At a root both sides would be 0 and a wrong leading factor would go unnoticed.
                bound["X"] = far;
            } else if (holdsX(line) && !holdsPlusMinus(line)) {
                // Lines with ± are left out, since there X takes one root for each sign.
                equation = true;
            }
            // Runs of math between the words; each a chain, or several split at ';'.
            std::vector<Math> chains{{}};
            // A separator inside a pair does not split it, because the pair is a Group node and
            // only top-level nodes are looked at.
            for (const Node &n : line) {
                if (n.kind == Kind::Words
                    || (n.kind == Kind::Operator && n.text == QLatin1String(";"))) {
                    chains.emplace_back();
                } else {
                    chains.back().push_back(n);
                }
            }
            for (const Math &chain : chains) {
                // a = b ≈ c yields three parts and two relations, and relation i stands between
                // parts i and i + 1. A chain with no relation is not checked.
                std::vector<Math> parts{{}};
                std::vector<QString> relations;
                for (const Node &n : chain) {
                    if (isRelation(n)) {
                        relations.push_back(n.text);
                        parts.emplace_back();
                    } else {
                        parts.back().push_back(n);
                    }
                }
                for (std::size_t i = 0; i < relations.size(); ++i) {
                    for (const bool plus : {true, false}) {
                        if (!plus && !holdsPlusMinus(chain))
                            continue;
                        std::vector<std::map<QString, Value>> bindings;
                        if (equation) {
                            // An equation holds at both roots.
                            bindings.push_back(bound);
                            bindings.back()["X"] = ref.x1;
                            bindings.push_back(bound);
                            bindings.back()["X"] = ref.x2;
                        } else {
                            bindings.push_back(bound);
                            // X = (−b ± √D)/(2·a): X₁ with +, X₂ with −.
                            if (holdsPlusMinus(chain))
                                bindings.back()["X"] = plus ? ref.x1 : ref.x2;
                        }
                        for (const auto &b : bindings) {
                            const Reader reader(b, locale, pair);
                            const std::optional<Value> left = reader.value(parts[i], plus);
                            const auto right = reader.value(parts[i + 1], plus);
                            // A side that cannot be evaluated is a fault, not a skip, so new
                            // notation in the steps cannot pass unseen.
                            if (!left || !right) {
                                out.faults << QStringLiteral("%1: cannot read \"%2\"")
                                                  .arg(name, plain);
                                continue;
                            }
                            QString why;
                            ++out.relations;
                            if (!holds(relations[i], *left, *right, why))
                                out.faults << QStringLiteral("%1: \"%2 %3 %4\" is false (%5) in: %6")
                                                  .arg(name, pasos::PlainMath(parts[i]), relations[i],
                                                       pasos::PlainMath(parts[i + 1]), why, plain);
                        }
                    }
                }
            }
        }
    }
    // The typography: the true minus sign and powers of ten, never a hyphen or an E.
    const QString text = pasos::PlainSteps(steps);
    // Matches forms such as 1E14 or 2,5e-7. The hyphen is searched in the whole text, words
    // included.
    static const QRegularExpression eNotation(QStringLiteral("[0-9][Ee][+-]?[0-9]"));
    if (text.contains(QLatin1Char('-')) || text.contains(eNotation))
        out.faults << name + QStringLiteral(": a hyphen or E-notation in the steps");
    return out;
}

} // namespace

class TestStepsTruth : public QObject
{
    Q_OBJECT

private slots:
    void everyRelationHolds_data();
    void everyRelationHolds();
    void falseRelationsAreCaught();
};

void TestStepsTruth::everyRelationHolds_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("simplify");
    QTest::newRow("es_ES") << "es_ES" << true;
    QTest::newRow("en_US") << "en_US" << true;
    QTest::newRow("es_ES, options off") << "es_ES" << false;
}

void TestStepsTruth::everyRelationHolds()
{
    QFETCH(QString, locale);
    QFETCH(bool, simplify);
    const QLocale l(locale);
    QStringList faults;
    int relations = 0;
    QList<QStringList> typed;
    for (const QStringList &e : corpus::equations(300, 23, l))
        typed << e;
    for (const QStringList &e : corpus::incomplete(150, 23, l))
        typed << e;
    // Cases a student met, where an earlier way of writing the steps said something false.
    const QList<QStringList> named{
        {"1", "0", "-10000,000000000001", "0"}, {"1E-270", "-2", "1", "0"},
        {"1", "1E14", "7", "0"},                {"3,1", "12", "0", "0"},
        {"79,72", "15", "6,2", "0"},            {"0,1", "0,2", "0,5", "0"},
        {"0,1", "-6,2", "12", "0"},             {"2", "4", "1", "3"},
        {"1,44", "-4,8", "4", "0"},             {"1", "-2", "1", "1E-16"},
        {"10,86", "12", "-1", "0"},             {"1", "1", "2,5E-7", "0"},
        {"1", "1E-20", "-1", "0"},              {"1E-223", "1E111", "-1E223", "0"},
        {"1", "0", "-2", "0"},                  {"5", "1", "1", "0"},
        // Decimal radicands with their square factor taken out, b = 0 and c = 0.
        {"1", "0", "-0,32", "0"},               {"1", "0", "-187,44", "0"},
        {"1", "-1", "-0,07", "0"},              {"1", "1", "0,57", "0"},
        {"-1", "0", "8", "0"},                  {"3", "0", "0", "0"},
        {"0,5", "3", "1", "0"},                 {"1E-300", "1E150", "0", "0"}};
    for (QStringList e : named) {
        for (QString &t : e)
            t.replace(QLatin1Char(','), l.decimalPoint());
        typed << e;
    }
    for (const QStringList &e : typed) {
        const Checked c = check(e, l, simplify, simplify);
        relations += c.relations;
        faults << c.faults;
    }
    // Every equation is checked before failing, and only the first 20 faults are printed.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join('\n')));
    // Guards against passing with nothing compared, as when the steps come out empty.
    QVERIFY(relations > 1000);
}

// The checker itself refuses what is false: its own steps with a relation turned.
void TestStepsTruth::falseRelationsAreCaught()
{
    const QLocale l(QStringLiteral("es_ES"));
    const std::map<QString, Value> none;
    const Reader reader(none, l, QStringLiteral(";"));
    const auto v = [&](const Math &m) { return *reader.value(m, true); };
    const auto number = [](const QString &t) {
        Node n;
        n.kind = Kind::Number;
        n.text = t;
        return n;
    };
    const auto op = [](const QString &t) {
        Node n;
        n.kind = Kind::Operator;
        n.text = t;
        return n;
    };
    QString why;
    // 1,6 − 1,6 ≈ −5,9·10⁻¹⁶: two equal texts whose difference is not 0.
    QVERIFY(!holds(QStringLiteral("≈"), v({number("1,6"), op("-"), number("1,6")}),
                   v({number("-5,9E-16")}), why));
    // 7/3 = 2,33333333333333 is a rounding.
    Node third;
    third.kind = Kind::Fraction;
    third.first = {number("7")};
    third.second = {number("3")};
    // The gap of some 3,3·10⁻¹⁵ is far above the 2^-8064 allowed for '=', yet within the 10⁻⁹
    // allowed for '≈'.
    QVERIFY(!holds(QStringLiteral("="), v({third}), v({number("2,33333333333333")}), why));
    QVERIFY(holds(QStringLiteral("≈"), v({third}), v({number("2,33333333333333")}), why));
    // 0,1 + 0,2 = 0,3 exactly, though no binary double says so.
    QVERIFY(holds(QStringLiteral("="), v({number("0,1"), op("+"), number("0,2")}),
                  v({number("0,3")}), why));
    QVERIFY(!holds(QStringLiteral(">"), v({number("0")}), v({number("0")}), why));
}

QTEST_GUILESS_MAIN(TestStepsTruth)
#include "test_steps_truth.moc"
