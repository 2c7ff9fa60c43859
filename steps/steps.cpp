#include "steps/steps.h"

#include "entry/numeric_text.h"
#include "steps/graph_scale.h"
#include "steps/record_texts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <optional>
#include <utility>

namespace pasos {

namespace {

using Kind = Node::Kind;

double latexWidth(const std::vector<Node> &m);
// What one row of an alignment may take: the text width of an A4 page with the standard
// margins, less the indent of the list.
constexpr double rowWidth = 280;

Node leaf(Kind kind, QString text)
{
    Node n;
    n.kind = kind;
    n.text = std::move(text);
    return n;
}

Node num(const QString &text) { return leaf(Kind::Number, text); }
Node sym(const QString &text) { return leaf(Kind::Symbol, text); }
Node op(const QString &text) { return leaf(Kind::Operator, text); }
Node words(const QString &text) { return leaf(Kind::Words, text); }
Node sign() { return leaf(Kind::Sign, QStringLiteral("-")); }
Node imaginary() { return leaf(Kind::Imaginary, QStringLiteral("i")); }

Node fraction(Math over, Math under)
{
    Node n;
    n.kind = Kind::Fraction;
    n.first = std::move(over);
    n.second = std::move(under);
    return n;
}

Node root(Math radicand)
{
    Node n;
    n.kind = Kind::Root;
    n.first = std::move(radicand);
    return n;
}

Node power(Math base, const QString &exponent)
{
    Node n;
    n.kind = Kind::Power;
    n.first = std::move(base);
    n.text = exponent;
    return n;
}

Node indexed(const QString &symbol, const QString &index)
{
    Node n;
    n.kind = Kind::Index;
    n.first = {sym(symbol)};
    n.text = index;
    return n;
}

Node group(Math inner)
{
    Node n;
    n.kind = Kind::Group;
    n.first = std::move(inner);
    return n;
}

void append(Math &to, const Math &more) { to.insert(to.end(), more.begin(), more.end()); }

bool negative(const QString &text) { return text.startsWith(QLatin1Char('-')); }

// A negative number inside a product or under a power keeps its sign in parentheses, and so
// does one with a power of ten: 4·(1·10⁻³⁰⁰), never 4·1·10⁻³⁰⁰.
Node factor(const QString &text)
{
    if (negative(text) || text.contains(QLatin1Char('E')) || text.contains(QLatin1Char('e')))
        return group({num(text)});
    return num(text);
}


// A number under a power: a sign or an exponent of its own puts it in parentheses, (-3)² and
// (1E-300)², never -3² or 1E-300².
Node powerBase(const QString &text)
{
    if (negative(text) || text.contains(QLatin1Char('E')))
        return group({num(text)});
    return num(text);
}

// "+ 3" or "− 3" after an earlier term, the number without its own sign.
Math signedTerm(const QString &text)
{
    if (negative(text))
        return {op(QStringLiteral("-")), num(text.mid(1))};
    return {op(QStringLiteral("+")), num(text.startsWith(QLatin1Char('+')) ? text.mid(1) : text)};
}

QString magnitude(const QString &text)
{
    return negative(text) || text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
}

// One term k·X^n of the left-hand side; the first term carries its own sign. A unit
// coefficient is left out, as a textbook writes X² and −X.
Math term(const QString &coefficient, const Node &variable, bool first)
{
    Math m;
    const QString size = magnitude(coefficient);
    if (first) {
        if (negative(coefficient))
            m.push_back(sign());
    } else {
        m.push_back(op(negative(coefficient) ? QStringLiteral("-") : QStringLiteral("+")));
    }
    if (size != QLatin1String("1")) {
        m.push_back(num(size));
        m.push_back(op(QStringLiteral("·")));
    }
    m.push_back(variable);
    return m;
}

bool isZero(const QString &text, const QLocale &locale)
{
    return entry::IsNumericText(text, locale) && entry::TextToNumber(text, locale) == 0;
}

Node xSquared() { return power({sym(QStringLiteral("X"))}, QStringLiteral("2")); }

// a·X² + b·X + c = d with the coefficients' texts; terms that are 0 are left out.
Math equation(const std::array<QString, 4> &texts, const QLocale &locale)
{
    Math m = term(texts[0], xSquared(), true);
    if (!isZero(texts[1], locale))
        append(m, term(texts[1], sym(QStringLiteral("X")), false));
    if (!isZero(texts[2], locale))
        append(m, signedTerm(texts[2]));
    m.push_back(op(QStringLiteral("=")));
    m.push_back(num(texts[3]));
    return m;
}

// The number texts that NumberToText writes, as the result boxes join them.
const QString numberPattern = QStringLiteral("(-?[0-9][0-9.,]*(?:E[+-][0-9]+)?)");

QRegularExpression anchored(const QString &pattern)
{
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
}
// Any other text of a column (one a failed step left part-written, "/+1/2E-300 i(0)^½"):
// its radicals typeset, the rest as it stands.
Math looseForm(const QString &text)
{
    static const QRegularExpression radical(QStringLiteral("\\(([^()]*)\\)\\^½"));
    Math m;
    qsizetype at = 0;
    for (auto it = radical.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (match.capturedStart() > at)
            m.push_back(words(text.mid(at, match.capturedStart() - at)));
        m.push_back(root({num(match.captured(1))}));
        at = match.capturedEnd();
    }
    if (at < text.size())
        m.push_back(words(text.mid(at)));
    return m;
}

// "re+ iim": the decimal column of a complex root.
std::optional<Math> complexDecimal(const QString &text)
{
    static const QRegularExpression re =
        anchored(numberPattern + QStringLiteral("([+-]) i") + numberPattern);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // No real part: 1,4·i and −1,4·i, never 0 + 1,4·i.
    static const QRegularExpression zero(QStringLiteral("^-?0$"));
    if (zero.match(m.captured(1)).hasMatch()) {
        Math out;
        if (m.captured(2) == QLatin1String("-"))
            out.push_back(sign());
        append(out, {num(m.captured(3)), op(QStringLiteral("·")), imaginary()});
        return out;
    }
    return Math{num(m.captured(1)), op(m.captured(2)), num(m.captured(3)), op(QStringLiteral("·")),
                imaginary()};
}

// "=" between two expressions of the same value, "≈" where a rounded text enters.
Node relation(bool exact) { return op(exact ? QStringLiteral("=") : QStringLiteral("≈")); }

Math rootName(int row, solver::RootKind kind)
{
    if (kind == solver::RootKind::Double)
        return {indexed(QStringLiteral("X"), QStringLiteral("1")), op(QStringLiteral("=")),
                indexed(QStringLiteral("X"), QStringLiteral("2"))};
    return {indexed(QStringLiteral("X"), row == 0 ? QStringLiteral("1") : QStringLiteral("2"))};
}

// ---- the value of an expression, to keep a rounded step only where it holds ----

using Value = std::complex<long double>;

class Evaluator
{
public:
    explicit Evaluator(const QLocale &locale) : point(locale.decimalPoint()) {}

    // The value of m, or nothing where it holds a symbol or words; `plus` picks ±.
    std::optional<Value> value(const Math &m, bool plus = true) const
    {
        std::size_t at = 0;
        const auto v = sum(m, at, plus);
        if (!v || at != m.size())
            return std::nullopt;
        return v;
    }

private:
    std::optional<Value> sum(const Math &m, std::size_t &at, bool plus) const
    {
        std::optional<Value> total = product(m, at, plus);
        while (total && at < m.size() && m[at].kind == Kind::Operator) {
            const QString &o = m[at].text;
            long double sign = 0;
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
            *total += sign * *next;
        }
        return total;
    }

    std::optional<Value> product(const Math &m, std::size_t &at, bool plus) const
    {
        long double sign = 1;
        while (at < m.size() && m[at].kind == Kind::Sign) {
            sign = m[at].text == QStringLiteral("±") && plus ? sign : -sign;
            ++at;
        }
        std::optional<Value> total = factor(m, at, plus);
        while (total && at < m.size() && m[at].kind == Kind::Operator
               && m[at].text == QStringLiteral("·")) {
            ++at;
            const auto next = factor(m, at, plus);
            if (!next)
                return std::nullopt;
            *total *= *next;
        }
        if (total)
            *total *= sign;
        return total;
    }

    std::optional<Value> factor(const Math &m, std::size_t &at, bool plus) const
    {
        if (at >= m.size())
            return std::nullopt;
        const Node &n = m[at++];
        switch (n.kind) {
        case Kind::Number: {
            QString t = n.text;
            t.replace(point, QStringLiteral("."));
            if (t.isEmpty())
                return std::nullopt;
            return Value(std::strtold(t.toLatin1().constData(), nullptr), 0);
        }
        case Kind::Imaginary: return Value(0, 1);
        case Kind::Group: return value(n.first, plus);
        case Kind::Fraction: {
            const auto over = value(n.first, plus);
            const auto under = value(n.second, plus);
            if (!over || !under || *under == Value(0))
                return std::nullopt;
            return *over / *under;
        }
        case Kind::Root: {
            const auto v = value(n.first, plus);
            if (!v)
                return std::nullopt;
            return std::sqrt(*v);
        }
        case Kind::Power: {
            const auto v = value(n.first, plus);
            if (!v || n.text != QLatin1String("2"))
                return std::nullopt;
            return *v * *v;
        }
        default: return std::nullopt;
        }
    }

    QString point;
};

// Whether a rounded expression stands close enough to the value it is written for.
bool holds(const std::optional<Value> &written, Value value)
{
    if (!written)
        return false;
    const long double size = std::max(std::abs(*written), std::abs(value));
    return std::abs(*written - value) <= 1e-11L * size;
}

// ---- the exact numbers of the run ----

// One part of a chain: an expression, and whether it is exactly the chain's value.
struct Part
{
    Math math;
    bool exact = true;
    bool near = false; // rounded so that it holds, past what a long double can tell
};

// Exact texts longer than this are written rounded: a line of a page holds about twice as
// many digits.
constexpr int longestDigits = 30;

// A number of the steps as a number text of the program's form (regional separator, E for
// the power of ten), and whether it is the value itself.
struct Written
{
    QString text;
    bool exact = false;
};

// `digits` significant digits of n (all of them, where n is exact and short enough).
Written write(const solver::StepNumber &n, const QLocale &locale, int wanted = 15)
{
    if (!n.defined)
        return {};
    if (n.digits == QLatin1String("0"))
        return {QStringLiteral("0"), n.exact};
    QString digits = n.digits;
    int exponent = n.exponent;
    const bool exact = n.exact && digits.size() <= longestDigits;
    if (!exact && digits.size() > wanted) {
        // Round half up on the digits: they are the value's first sixty, or more.
        const bool up = digits.at(wanted).digitValue() >= 5;
        digits.truncate(wanted);
        if (up) {
            int i = wanted - 1;
            for (; i >= 0; --i) {
                if (digits.at(i) == QLatin1Char('9')) {
                    digits[i] = QLatin1Char('0');
                } else {
                    digits[i] = QChar(digits.at(i).unicode() + 1);
                    break;
                }
            }
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                digits.chop(1);
                ++exponent;
            }
        }
        while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
    }
    const int count = static_cast<int>(digits.size());
    // Plain from 10⁻⁵ on, and for whole numbers written with all their digits; a power of
    // ten otherwise.
    const bool plain =
        (exponent >= -5 && exponent <= 14) || (exponent > 14 && exponent <= longestDigits
                                               && count >= exponent - 2);
    const QChar point = locale.decimalPoint().at(0);
    QString t;
    if (plain) {
        if (exponent < 0) {
            t = QStringLiteral("0") + point + QString(-exponent - 1, QLatin1Char('0')) + digits;
        } else if (count <= exponent + 1) {
            t = digits + QString(exponent + 1 - count, QLatin1Char('0'));
        } else {
            t = digits.left(exponent + 1) + point + digits.mid(exponent + 1);
        }
    } else {
        t = digits.left(1);
        if (count > 1)
            t += point + digits.mid(1);
        t += QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+"))
             + QString::number(std::abs(exponent));
    }
    if (n.negative)
        t.prepend(QLatin1Char('-'));
    return {t, exact};
}

long double wide(const solver::StepNumber &n, const QLocale &locale)
{
    QString t = write(n, locale, 30).text;
    t.replace(locale.decimalPoint(), QStringLiteral("."));
    return std::strtold(t.toLatin1().constData(), nullptr);
}

bool whole(const solver::StepNumber &n) { return n.denominator == QLatin1String("1"); }

bool isOne(const solver::StepNumber &n) { return n.numerator == QLatin1String("1") && whole(n); }

// A fraction short enough to read at a glance (and to fit a line beside others).
bool shortFraction(const solver::StepNumber &n)
{
    return !n.denominator.isEmpty() && n.numerator.size() + n.denominator.size() <= 24;
}

// An integer in C form ("-1000") as a number of the steps.
solver::StepNumber integer(const QString &text)
{
    solver::StepNumber n;
    n.defined = true;
    n.exact = true;
    n.negative = text.startsWith(QLatin1Char('-'));
    n.numerator = text;
    n.denominator = QStringLiteral("1");
    QString digits = n.negative ? text.mid(1) : text;
    const int count = static_cast<int>(digits.size());
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    n.digits = digits;
    n.exponent = count - 1;
    return n;
}

// A fraction of two integers, and whether both are written whole.
Part quotient(const QString &over, const QString &under, const QLocale &locale)
{
    const Written p = write(integer(over), locale), q = write(integer(under), locale);
    return {{fraction({num(p.text)}, {num(q.text)})}, p.exact && q.exact};
}

// A rational as a textbook writes it exactly: a short finite decimal as such, any other as
// its reduced fraction, the sign in front.
Math rational(const solver::StepNumber &n, const QLocale &locale, bool preferFraction = false)
{
    const Written w = write(n, locale);
    if ((w.exact && !(preferFraction && !whole(n))) || n.denominator.isEmpty())
        return {num(w.text)};
    Math m;
    if (n.negative)
        m.push_back(sign());
    append(m, quotient(magnitude(n.numerator), n.denominator, locale).math);
    return m;
}

bool shortDecimal(const solver::StepNumber &n, const QLocale &locale)
{
    return write(n, locale).exact;
}

// A product or power takes a negative or signed form in parentheses.
Node wrapped(const Math &m)
{
    if (m.size() == 1 && m.front().kind == Kind::Number)
        return m.front().text.startsWith(QLatin1Char('-')) || m.front().text.contains('E')
                   ? group(m)
                   : m.front();
    if (m.size() == 1 && m.front().kind != Kind::Operator && m.front().kind != Kind::Fraction)
        return m.front();
    return group(m);
}

// A product of factors with no sign in front (2·√2, √3), which a further factor joins without
// parentheses.
bool plainProduct(const Math &m)
{
    if (m.empty() || m.front().kind == Kind::Sign)
        return false;
    for (const Node &n : m) {
        if (n.kind == Kind::Fraction
            || (n.kind == Kind::Number && (negative(n.text) || n.text.contains('E'))))
            return false;
        if (n.kind == Kind::Operator && n.text != QStringLiteral("·"))
            return false;
    }
    return true;
}

// m·i: i alone for 1, 2·√2·i, (√3/2)·i.
Math timesI(const Math &m)
{
    if (m.size() == 1 && m.front().kind == Kind::Number && m.front().text == QLatin1String("1"))
        return {imaginary()};
    Math out = plainProduct(m) ? m : Math{wrapped(m)};
    out.push_back(op(QStringLiteral("·")));
    out.push_back(imaginary());
    return out;
}

// c·√m, with c a rational: √2, 4·√2, 23·√165/25, and 0,4·√2 where `decimal` asks for a
// short decimal c as such.
Math surd(const solver::StepNumber &c, const solver::StepNumber &radicand,
          const QLocale &locale, bool preferFraction = false, bool decimal = false)
{
    const Math r{root({num(write(radicand, locale).text)})};
    if (isOne(radicand))
        return rational(c, locale, preferFraction);
    if (isOne(c))
        return r;
    if (whole(c) || (decimal && shortDecimal(c, locale))) {
        Math m{num(write(c, locale).text), op(QStringLiteral("·"))};
        append(m, r);
        return m;
    }
    Math over;
    if (c.numerator != QLatin1String("1")) {
        over.push_back(num(write(integer(c.numerator), locale).text));
        over.push_back(op(QStringLiteral("·")));
    }
    append(over, r);
    return {fraction(over, {num(write(integer(c.denominator), locale).text)})};
}


// head = part = part …: "=" between exact parts, "≈" beside a rounded one, which is kept only
// where it stands close to `value` (and left out where its value cannot be told). A part
// the same as the one before it is left out.
Math chain(Math head, const std::vector<Part> &parts, const Evaluator &evaluate,
           std::optional<Value> value, bool plus = true)
{
    QString before;
    bool beforeExact = true;
    for (const Part &p : parts) {
        if (p.math.empty())
            continue;
        if (!p.exact && !p.near) {
            if (!value || !holds(evaluate.value(p.math, plus), *value))
                continue;
        }
        const QString plain = PlainMath(p.math);
        if (plain == before && p.exact == beforeExact)
            continue;
        head.push_back(relation(p.exact && beforeExact));
        append(head, p.math);
        before = plain;
        beforeExact = p.exact;
    }
    return head;
}

bool isZeroNumber(const Math &r)
{
    return r.size() == 1 && r.front().kind == Kind::Number
           && r.front().text.contains(QRegularExpression(QStringLiteral("^[+-]?0([.,]0*)?$")));
}

// (X − r), or (X + |r|) for a negative root; a form of several terms in parentheses. A root
// 0 leaves X alone.
Node rootFactor(const Math &r)
{
    Math inner{sym(QStringLiteral("X"))};
    if (isZeroNumber(r))
        return inner.front();
    if (r.size() == 1 && r.front().kind == Kind::Number) {
        const QString &t = r.front().text;
        inner.push_back(op(negative(t) ? QStringLiteral("+") : QStringLiteral("-")));
        inner.push_back(num(magnitude(t)));
    } else if (r.size() >= 2 && r.front().kind == Kind::Sign && r.front().text != QStringLiteral("±")
               && (r.size() == 2 || plainProduct(Math(r.begin() + 1, r.end())))) {
        inner.push_back(op(QStringLiteral("+")));
        inner.insert(inner.end(), r.begin() + 1, r.end());
    } else if (plainProduct(r)) {
        inner.push_back(op(QStringLiteral("-")));
        append(inner, r);
    } else {
        inner.push_back(op(QStringLiteral("-")));
        inner.push_back(r.size() == 1 ? r.front() : group(r));
    }
    return group(std::move(inner));
}

} // namespace

std::vector<Step> BuildSteps(const solver::SolveRecord &run, const QLocale &locale)
{
    using solver::RootKind;
    const solver::StepForms &f = run.stepForms;
    const Evaluator evaluate(locale);
    const auto w = [&](const solver::StepNumber &n, int digits = 15) {
        return write(n, locale, digits);
    };
    std::vector<Step> steps;

    // The equation, and how it was brought to a·X² + b·X + c = 0 with a > 0.
    Step eq{QStringLiteral("Ecuación"), {}};
    eq.lines.push_back(equation(run.given, locale));
    if (!f.filled) {
        steps.push_back(eq);
        return steps;
    }
    const Written a = w(f.a), b = w(f.b), c = w(f.c);
    if (run.dMoved) {
        const Written moved = w(f.cMoved);
        eq.lines.push_back({words(QStringLiteral("Se pasa d al primer miembro: ")),
                            sym(QStringLiteral("c")), op(QStringLiteral("-")),
                            sym(QStringLiteral("d")), op(QStringLiteral("=")), num(run.given[2]),
                            op(QStringLiteral("-")), factor(run.given[3]), relation(moved.exact),
                            num(moved.text)});
        if (moved.exact)
            eq.lines.push_back(equation({run.given[0], run.given[1], moved.text,
                                         QStringLiteral("0")},
                                        locale));
    }
    if (run.signFlipped) {
        eq.lines.push_back({words(QStringLiteral("Se multiplica por ")), num(QStringLiteral("-1")),
                            words(QStringLiteral(" para que a sea positivo:"))});
        if (a.exact && b.exact && c.exact)
            eq.lines.push_back(equation({a.text, b.text, c.text, QStringLiteral("0")}, locale));
    }
    eq.lines.push_back({sym(QStringLiteral("a")), relation(a.exact), num(a.text),
                        op(QStringLiteral(";")), sym(QStringLiteral("b")), relation(b.exact),
                        num(b.text), op(QStringLiteral(";")), sym(QStringLiteral("c")),
                        relation(c.exact), num(c.text)});
    steps.push_back(eq);
    if (run.rootKind == RootKind::NotReached || !f.D.defined)
        return steps;
    const bool coefficientsExact = a.exact && b.exact && c.exact;

    // The discriminant and what its sign says. Where b² and 4ac nearly cancel, they are
    // written with the digits their difference needs.
    Step disc{QStringLiteral("Discriminante"), {}};
    const long double dValue = wide(f.D, locale);
    int digits = 15;
    if (dValue != 0) {
        const long double larger =
            std::max(std::fabs(wide(f.bSquared, locale)), std::fabs(wide(f.fourAC, locale)));
        digits = std::clamp(15 + static_cast<int>(std::ceil(std::log10(larger / std::fabs(dValue)))),
                            15, longestDigits);
    }
    const Written bb = w(f.bSquared, digits), fourAC = w(f.fourAC, digits), D = w(f.D);
    // b² = 0 or 4ac = 0 leaves one product to work out: 0² − 4·1·(−8) = 32, 3² − 4·1·0 = 9.
    const bool zeroTerm = f.bSquared.digits == QLatin1String("0")
                          || f.fourAC.digits == QLatin1String("0");
    disc.lines.push_back(chain(
        {sym(QStringLiteral("D"))},
        {{{power({sym(QStringLiteral("b"))}, QStringLiteral("2")), op(QStringLiteral("-")),
           num(QStringLiteral("4")), op(QStringLiteral("·")), sym(QStringLiteral("a")),
           op(QStringLiteral("·")), sym(QStringLiteral("c"))},
          true},
         {{power({powerBase(b.text)}, QStringLiteral("2")), op(QStringLiteral("-")),
           num(QStringLiteral("4")), op(QStringLiteral("·")), factor(a.text),
           op(QStringLiteral("·")), factor(c.text)},
          coefficientsExact},
         {zeroTerm ? Math{}
                   : Math{num(bb.text), op(QStringLiteral("-")),
                          negative(fourAC.text) ? group({num(fourAC.text)}) : num(fourAC.text)},
          bb.exact && fourAC.exact},
         {{num(D.text)}, D.exact}},
        evaluate, Value(dValue)));
    switch (run.rootKind) {
    case RootKind::TwoReal:
        disc.lines.push_back({words(QStringLiteral("Como ")), sym(QStringLiteral("D")),
                              op(QStringLiteral(">")), num(QStringLiteral("0")),
                              words(QStringLiteral(", hay dos raíces reales distintas."))});
        break;
    case RootKind::Double:
        disc.lines.push_back({words(QStringLiteral("Como ")), sym(QStringLiteral("D")),
                              op(QStringLiteral("=")), num(QStringLiteral("0")),
                              words(QStringLiteral(", hay una raíz doble."))});
        break;
    case RootKind::ComplexPair:
        disc.lines.push_back({words(QStringLiteral("Como ")), sym(QStringLiteral("D")),
                              op(QStringLiteral("<")), num(QStringLiteral("0")),
                              words(QStringLiteral(", hay dos raíces complejas conjugadas."))});
        break;
    case RootKind::NotReached: break;
    }
    steps.push_back(disc);

    // The formula with the numbers in it, then each root, simplified as far as it goes.
    const bool complex = run.rootKind == RootKind::ComplexPair;
    const Written minusB = w(f.minusB), twoA = w(f.twoA);
    Written sizeD = w(f.D);
    if (sizeD.text.startsWith(QLatin1Char('-')))
        sizeD.text.remove(0, 1);
    // D and |D| as the steps write them under the root: whole where that is short; else, where
    // b² and 4ac are, as their difference (1·10²²² − (−4)), which a rounding would make 10²²².
    // Under a root a power of ten needs no parentheses of its own (the plain text adds them).
    Math dMath{negative(D.text) ? group({num(D.text)}) : num(D.text)};
    Math sizeDMath{num(sizeD.text)};
    bool dExact = D.exact;
    if (!D.exact && bb.exact && fourAC.exact) {
        const Node subtrahend =
            negative(fourAC.text) ? group({num(fourAC.text)}) : num(fourAC.text);
        dMath = {group({num(bb.text), op(QStringLiteral("-")), subtrahend})};
        sizeDMath = complex ? Math{num(fourAC.text), op(QStringLiteral("-")), factor(bb.text)}
                            : Math{num(bb.text), op(QStringLiteral("-")), subtrahend};
        dExact = sizeD.exact = true;
    }
    const bool rootRational = isOne(f.radicand);
    const bool radicandExact = write(f.radicand, locale).exact;
    // A decimal D keeps its coefficients decimal once its square factor is out:
    // √1,28 = 0,8·√2, and the roots 0,5 ± 0,4·√2.
    const bool decimalD = !whole(f.D);
    const bool decimalParts =
        decimalD && shortDecimal(f.alpha, locale) && shortDecimal(f.beta, locale);
    // ±√|D| (times i for complex roots), as simplified as it gets.
    const auto radical = [&](bool simplified) {
        Math m = simplified && radicandExact ? surd(f.outer, f.radicand, locale, false, decimalD)
                                             : Math{root(sizeDMath)};
        if (complex) {
            if (m.size() == 1 && m.front().kind == Kind::Root)
                return Math{imaginary(), op(QStringLiteral("·")), m.front()};
            return timesI(m);
        }
        return m;
    };
    // α ± β·√m (·i): the root in its simplest exact form.
    const auto simplest = [&](bool plus) {
        Math m;
        const bool realZero = f.alpha.digits == QLatin1String("0");
        // Fractions for both parts, unless both are short decimals.
        const bool fractions = !decimalParts
                               && (!isOne(f.radicand) || !shortDecimal(f.beta, locale)
                                   || !shortDecimal(f.alpha, locale));
        if (!realZero)
            m = rational(f.alpha, locale, fractions && !whole(f.beta));
        Math beta =
            surd(f.beta, f.radicand, locale, fractions && !whole(f.alpha), decimalParts);
        if (complex)
            beta = timesI(beta);
        if (realZero) {
            if (!plus)
                m.push_back(sign());
            append(m, beta);
            return m;
        }
        if (!complex && !rootRational && !decimalParts && f.commonR != QLatin1String("1")) {
            // (P ± Q·√m)/R reads better than −1/2 + √5/2.
            solver::StepNumber q = integer(f.commonQ);
            Math over{num(write(integer(f.commonP), locale).text),
                      op(plus ? QStringLiteral("+") : QStringLiteral("-"))};
            append(over, surd(q, f.radicand, locale));
            return Math{fraction(over, {num(write(integer(f.commonR), locale).text)})};
        }
        m.push_back(op(plus ? QStringLiteral("+") : QStringLiteral("-")));
        append(m, beta);
        return m;
    };
    // (−b ± r)/under; for b = 0 the sign goes in front: √8/2 and −√8/2, never (0 + √8)/2. Over
    // 1 (2a = 1) the numerator stands alone.
    const bool noB = f.minusB.digits == QLatin1String("0");
    const auto overUnder = [&](const QString &pm, const Math &r, const Math &under) {
        const bool overOne = under.size() == 1 && under.front().kind == Kind::Number
                             && under.front().text == QLatin1String("1");
        Math over;
        if (!noB) {
            over = {num(minusB.text), op(pm)};
        } else if (pm != QLatin1String("+")) {
            over.push_back(leaf(Kind::Sign, pm));
        }
        if (overOne) {
            append(over, r);
            return over;
        }
        if (!noB) {
            append(over, r);
            return Math{fraction(over, under)};
        }
        over.push_back(fraction(r, under));
        return over;
    };
    const auto plusMinus = [](bool plus) {
        return plus ? QStringLiteral("+") : QStringLiteral("-");
    };
    // The simplest form is worth writing where its numbers stay short, and for real roots
    // where it is no longer than the quotient it simplifies.
    bool niceSimplest = f.alpha.numerator.size() + f.alpha.denominator.size() <= 16
                        && f.beta.numerator.size() + f.beta.denominator.size() <= 16;
    if (complex)
        niceSimplest = niceSimplest && whole(f.radicand);
    if (!complex && niceSimplest) {
        niceSimplest = PlainMath(simplest(true)).size()
                       <= PlainMath(overUnder(QStringLiteral("+"), radical(true),
                                              {num(twoA.text)}))
                              .size();
    }
    niceSimplest = niceSimplest && radicandExact;
    Step formula{QStringLiteral("Soluciones"), {}};
    {
        const QString either = QStringLiteral("±");
        const Math under{num(QStringLiteral("2")), op(QStringLiteral("·")), factor(a.text)};
        Math f1{sym(QStringLiteral("X")), op(QStringLiteral("=")),
                fraction({sign(), sym(QStringLiteral("b")), op(QStringLiteral("±")),
                          root({sym(QStringLiteral("D"))})},
                         {num(QStringLiteral("2")), op(QStringLiteral("·")),
                          sym(QStringLiteral("a"))})};
        std::vector<Part> parts{{overUnder(either, {root(dMath)}, under),
                                 minusB.exact && dExact && a.exact},
                                {overUnder(either, radical(false), {num(twoA.text)}),
                                 minusB.exact && sizeD.exact && twoA.exact},
                                {overUnder(either, radical(true), {num(twoA.text)}),
                                 minusB.exact && twoA.exact && (radicandExact || sizeD.exact)}};
        if (run.rootKind == RootKind::Double)
            parts.resize(2);
        Math pm = simplest(true);
        // One ± form of the simplest root, where it has one.
        for (Node &n : pm) {
            if (n.kind == Kind::Fraction)
                for (Node &o : n.first)
                    if (o.kind == Kind::Operator && o.text == QLatin1String("+"))
                        o.text = QStringLiteral("±");
            if (n.kind == Kind::Operator && n.text == QLatin1String("+"))
                n.text = QStringLiteral("±");
        }
        if (!niceSimplest)
            pm.clear();
        if (f.alpha.digits == QLatin1String("0") && !pm.empty() && pm.front().kind != Kind::Sign)
            pm.insert(pm.begin(), leaf(Kind::Sign, QStringLiteral("±")));
        if (run.rootKind != RootKind::Double && (complex || !rootRational))
            parts.push_back({pm, radicandExact});
        Math m = chain(f1, parts, evaluate, std::nullopt);
        formula.lines.push_back(m);
    }
    const ShownFields shown = ShownOf(run);
    const std::array<QString, 2> roots{RootText(run, 0, locale), RootText(run, 1, locale)};
    const std::array<const solver::StepNumber *, 2> exactRoot{&f.root1, &f.root2};
    std::array<Math, 2> rootForms;
    std::array<bool, 2> rootFormExact{true, true};
    std::array<bool, 2> rootExactDecimal{false, false};
    std::array<std::optional<Value>, 2> rootValue;
    for (int row = 0; row < 2; ++row) {
        const bool plus = row == 0;
        if (rootRational && !complex) {
            const solver::StepNumber &r = *exactRoot[row];
            if (shortDecimal(r, locale) || shortFraction(r)) {
                rootForms[row] = rational(r, locale);
            } else {
                rootForms[row] = {num(w(r).text)};
                rootFormExact[row] = false;
            }
        } else if (niceSimplest) {
            rootForms[row] = simplest(plus);
            rootFormExact[row] = radicandExact;
        } else {
            rootForms[row] = overUnder(plusMinus(plus), radical(true), {num(twoA.text)});
            rootFormExact[row] = minusB.exact && twoA.exact && (radicandExact || sizeD.exact);
        }
        if (complex) {
            const long double im = wide(f.root2, locale);
            rootValue[row] = Value(wide(f.root1, locale), plus ? im : -im);
        } else {
            rootValue[row] = Value(wide(*exactRoot[row], locale), 0);
        }
    }
    const int rowsShown = run.rootKind == RootKind::TwoReal || complex ? 2 : 1;
    for (int row = 0; row < rowsShown; ++row) {
        const bool plus = row == 0;
        std::vector<Part> parts;
        // A rational root goes straight to its numerator, as the ± line has just shown it.
        if (run.rootKind != RootKind::Double && (complex || !rootRational)) {
            parts.push_back({overUnder(plusMinus(plus), radical(false), {num(twoA.text)}),
                             minusB.exact && sizeD.exact && twoA.exact});
            parts.push_back({overUnder(plusMinus(plus), radical(true), {num(twoA.text)}),
                             minusB.exact && twoA.exact && (radicandExact || sizeD.exact)});
        }
        if (!complex) {
            const solver::StepNumber &n = plus ? f.numerator1 : f.numerator2;
            const Written numerator = w(n);
            if (rootRational) {
                parts.push_back({{fraction({num(numerator.text)}, {num(twoA.text)})},
                                 numerator.exact && twoA.exact});
                if (!exactRoot[row]->denominator.isEmpty()
                    && (!whole(*exactRoot[row]) || !write(*exactRoot[row], locale).text.contains('E')))
                    parts.push_back(quotient(exactRoot[row]->numerator,
                                             exactRoot[row]->denominator, locale));
            } else {
                if (niceSimplest)
                    parts.push_back({rootForms[row], rootFormExact[row]});
                // The fraction column as the main window shows it.
                if (!shown.fractionNum[row].isEmpty() && !shown.fractionDen[row].isEmpty())
                    parts.push_back({{fraction({num(shown.fractionNum[row])},
                                               {num(shown.fractionDen[row])})},
                                     false});
            }
            const Written decimal = w(*exactRoot[row]);
            const QString text = roots[row].isEmpty() ? decimal.text : roots[row];
            rootExactDecimal[row] = decimal.exact;
            parts.push_back({{num(decimal.exact ? decimal.text : text)}, decimal.exact});
        } else {
            if (niceSimplest)
                parts.push_back({rootForms[row], rootFormExact[row]});
            const bool exactParts = shortDecimal(f.root1, locale) && shortDecimal(f.root2, locale)
                                    && rootRational;
            rootExactDecimal[row] = exactParts;
            const QString &decimal = shown.decimal[row];
            if (exactParts) {
                Math d;
                if (f.root1.digits != QLatin1String("0")) {
                    d = {num(w(f.root1).text), op(plus ? QStringLiteral("+") : QStringLiteral("-"))};
                } else if (!plus) {
                    d.push_back(sign());
                }
                append(d, {num(w(f.root2).text), op(QStringLiteral("·")), imaginary()});
                parts.push_back({d, true});
            } else if (const auto d = complexDecimal(decimal)) {
                parts.push_back({*d, false});
            }
        }
        formula.lines.push_back(chain(rootName(row, run.rootKind), parts, evaluate,
                                      rootValue[row], plus));
    }
    if (rowsShown == 1)
        rootExactDecimal[1] = rootExactDecimal[0];
    steps.push_back(formula);

    // Sum and product of the roots: of the roots as they were found, and from the
    // coefficients; the two agree.
    Step check{QStringLiteral("Comprobación"), {}};
    const Math sumOfX{indexed(QStringLiteral("X"), QStringLiteral("1")), op(QStringLiteral("+")),
                      indexed(QStringLiteral("X"), QStringLiteral("2"))};
    const Math productOfX{indexed(QStringLiteral("X"), QStringLiteral("1")),
                          op(QStringLiteral("·")),
                          indexed(QStringLiteral("X"), QStringLiteral("2"))};
    const auto valueParts = [&](const solver::StepNumber &n) {
        std::vector<Part> parts;
        const Written d = w(n);
        if (!d.exact && shortFraction(n))
            parts.push_back({rational(n, locale), true});
        parts.push_back({{num(d.text)}, d.exact});
        return parts;
    };
    const Value sumValue(wide(f.sum, locale), 0);
    const Value productValue(wide(f.product, locale), 0);
    // A root as a term of the sum (a leading sign in parentheses after the first) or as a
    // factor of the product.
    // A product is a term as it is (2·√2 + (−2·√2)), one with a sign in front in parentheses
    // after the first; nothing for any other form.
    const auto productTerm = [](const Math &r, bool first) -> Math {
        const bool signedProduct = r.size() >= 2 && r.front().kind == Kind::Sign
                                   && r.front().text == QLatin1String("-")
                                   && plainProduct(Math(r.begin() + 1, r.end()));
        if (plainProduct(r) || (first && signedProduct))
            return r;
        if (signedProduct)
            return {group(r)};
        return {};
    };
    const auto term = [&](int row, bool first) -> Math {
        const Math &r = rootForms[row];
        if (Math t = productTerm(r, first); !t.empty())
            return t;
        if (complex && !(r.size() == 1 && r.front().kind == Kind::Fraction))
            return {group(r)};
        if (r.size() == 1 && (first || r.front().kind == Kind::Fraction))
            return {r.front()};
        return {wrapped(r)};
    };
    const auto factorOf = [&](int row) { return wrapped(rootForms[row]); };
    {
        Math sum = term(0, true);
        sum.push_back(op(QStringLiteral("+")));
        append(sum, term(1, false));
        std::vector<Part> parts{{sum, rootFormExact[0] && rootFormExact[1]}};
        for (Part &p : valueParts(f.sum))
            parts.push_back(p);
        check.lines.push_back(chain(sumOfX, parts, evaluate, sumValue));
    }
    // The decimals the window shows, where they are roundings.
    const bool bothDecimals = !roots[0].isEmpty() && !roots[1].isEmpty();
    const bool decimalsRounded = !rootExactDecimal[0] || !rootExactDecimal[1];
    const auto decimalTerm = [&](int row) {
        if (complex)
            return group(complexDecimal(roots[row]).value_or(looseForm(roots[row])));
        return factor(roots[row]);
    };
    if (bothDecimals && decimalsRounded) {
        Math sum;
        if (complex) {
            // A root without a real part is a product, a term as it is.
            for (int row = 0; row < 2; ++row) {
                if (row == 1)
                    sum.push_back(op(QStringLiteral("+")));
                const Math d = complexDecimal(roots[row]).value_or(looseForm(roots[row]));
                const Math t = productTerm(d, row == 0);
                append(sum, t.empty() ? Math{group(d)} : t);
            }
        } else {
            sum = {num(roots[0]), op(QStringLiteral("+")), decimalTerm(1)};
        }
        bool near = false;
        if (!complex && !holds(evaluate.value(sum), sumValue)) {
            // Roots of opposite signs nearly cancel: their decimals with the digits the sum
            // needs.
            const long double larger = std::max(std::fabs(wide(f.root1, locale)),
                                                std::fabs(wide(f.root2, locale)));
            const long double total = std::fabs(sumValue.real());
            // Each number on a row of its own if need be: a few more digits than elsewhere.
            const int most = longestDigits + 10;
            const int needed =
                total == 0 ? most
                           : std::clamp(15 + static_cast<int>(std::ceil(std::log10(larger / total))),
                                        15, most);
            sum = {num(w(f.root1, needed).text), op(QStringLiteral("+")),
                   factor(w(f.root2, needed).text)};
            near = needed < most;
        }
        if (complex || near || holds(evaluate.value(sum), sumValue)) {
            std::vector<Part> parts{{sum, false, near}};
            for (Part &p : valueParts(f.sum))
                parts.push_back(p);
            check.lines.push_back(chain(sumOfX, parts, evaluate, sumValue));
        }
    }
    {
        std::vector<Part> parts{
            {{fraction({sign(), sym(QStringLiteral("b"))}, {sym(QStringLiteral("a"))})}, true},
            {{fraction({num(minusB.text)}, {num(a.text)})}, minusB.exact && a.exact}};
        for (Part &p : valueParts(f.sum))
            parts.push_back(p);
        check.lines.push_back(chain(sumOfX, parts, evaluate, sumValue));
    }
    {
        std::vector<Part> parts{{{factorOf(0), op(QStringLiteral("·")), factorOf(1)},
                                 rootFormExact[0] && rootFormExact[1]}};
        for (Part &p : valueParts(f.product))
            parts.push_back(p);
        check.lines.push_back(chain(productOfX, parts, evaluate, productValue));
    }
    if (bothDecimals && decimalsRounded) {
        std::vector<Part> parts{{{decimalTerm(0), op(QStringLiteral("·")), decimalTerm(1)}, false}};
        for (Part &p : valueParts(f.product))
            parts.push_back(p);
        check.lines.push_back(chain(productOfX, parts, evaluate, productValue));
    }
    {
        std::vector<Part> parts{
            {{fraction({sym(QStringLiteral("c"))}, {sym(QStringLiteral("a"))})}, true},
            {{fraction({num(c.text)}, {num(a.text)})}, c.exact && a.exact}};
        for (Part &p : valueParts(f.product))
            parts.push_back(p);
        check.lines.push_back(chain(productOfX, parts, evaluate, productValue));
    }
    steps.push_back(check);

    // The parabola's vertex and axis.
    // (1,5; -0,25) under a comma, (1.5, -0.25) under a point.
    const QString pair = PairSeparator(locale).trimmed();
    Step vertex{QStringLiteral("Vértice y eje de simetría"), {}};
    {
        const Written vx = w(f.vertexX), vy = w(f.vertexY);
        std::vector<Part> parts;
        if ((!vx.exact || !vy.exact) && (vx.exact || shortFraction(f.vertexX))
            && (vy.exact || shortFraction(f.vertexY))) {
            parts.push_back({{group([&] {
                                 Math m = rational(f.vertexX, locale);
                                 m.push_back(op(pair));
                                 append(m, rational(f.vertexY, locale));
                                 return m;
                             }())},
                             true});
        }
        parts.push_back({{group({num(vx.text), op(pair), num(vy.text)})}, vx.exact && vy.exact});
        Math head{sym(QStringLiteral("V")), op(QStringLiteral("=")),
                  group({fraction({sign(), sym(QStringLiteral("b"))},
                                  {num(QStringLiteral("2")), op(QStringLiteral("·")),
                                   sym(QStringLiteral("a"))}),
                         op(pair),
                         fraction({sign(), sym(QStringLiteral("D"))},
                                  {num(QStringLiteral("4")), op(QStringLiteral("·")),
                                   sym(QStringLiteral("a"))})})};
        // The pair is checked by its parts below; here every part is kept.
        QString before;
        bool beforeExact = true;
        for (const Part &p : parts) {
            if (PlainMath(p.math) == before)
                continue;
            head.push_back(relation(p.exact && beforeExact));
            append(head, p.math);
            before = PlainMath(p.math);
            beforeExact = p.exact;
        }
        vertex.lines.push_back(head);
        std::vector<Part> axis;
        for (Part &p : valueParts(f.vertexX))
            axis.push_back(p);
        Math axisLine = chain({sym(QStringLiteral("X"))}, axis, evaluate,
                              Value(wide(f.vertexX, locale), 0));
        axisLine.insert(axisLine.begin(), words(QStringLiteral("Eje de simetría: ")));
        vertex.lines.push_back(axisLine);
    }
    if (complex)
        vertex.lines.push_back(
            {words(QStringLiteral("La parábola no corta el eje X: no hay raíces reales."))});
    steps.push_back(vertex);

    // The factored form, over the real numbers only.
    if (!complex) {
        Step factored{QStringLiteral("Forma factorizada"), {}};
        Math m{sym(QStringLiteral("a")), op(QStringLiteral("·")),
               group({sym(QStringLiteral("X")), op(QStringLiteral("-")),
                      indexed(QStringLiteral("X"), QStringLiteral("1"))})};
        const bool isDouble = run.rootKind == RootKind::Double;
        if (isDouble) {
            m.back() = power({m.back()}, QStringLiteral("2"));
        } else {
            m.push_back(op(QStringLiteral("·")));
            m.push_back(group({sym(QStringLiteral("X")), op(QStringLiteral("-")),
                               indexed(QStringLiteral("X"), QStringLiteral("2"))}));
        }
        const auto form = [&](const std::array<Math, 2> &r, bool exactForm) {
            Math out;
            if (a.text != QLatin1String("1")) {
                out.push_back(factor(a.text));
                out.push_back(op(QStringLiteral("·")));
            }
            if (isDouble) {
                out.push_back(power({rootFactor(r[0])}, QStringLiteral("2")));
            } else {
                // A root 0 gives the factor X, written first: X·(X − 3).
                Node one = rootFactor(r[0]), other = rootFactor(r[1]);
                if (other.kind == Kind::Symbol)
                    std::swap(one, other);
                out.push_back(one);
                out.push_back(op(QStringLiteral("·")));
                out.push_back(other);
            }
            return Part{out, exactForm && a.exact};
        };
        std::vector<Part> parts;
        const bool decimalForm =
            !roots[0].isEmpty() && (isDouble || !roots[1].isEmpty()) && decimalsRounded;
        // The exact factors where a line of the page holds each of them.
        const bool narrow = latexWidth({rootFactor(rootForms[0])}) <= rowWidth - 60
                            && latexWidth({rootFactor(rootForms[1])}) <= rowWidth - 60;
        if (narrow || !decimalForm)
            parts.push_back(form(rootForms, rootFormExact[0] && rootFormExact[1]));
        if (decimalForm)
            parts.push_back(form({Math{num(roots[0])}, Math{num(isDouble ? roots[0] : roots[1])}},
                                 false));
        // Both forms are kept: their values are those of a polynomial, not of one number.
        bool beforeExact = true;
        for (const Part &p : parts) {
            m.push_back(relation(p.exact && beforeExact));
            append(m, p.math);
            beforeExact = p.exact;
        }
        factored.lines.push_back(m);
        steps.push_back(factored);
    }
    return steps;
}

// ---- plain text ----

namespace {

bool atomic(const Math &m)
{
    if (m.size() != 1)
        return false;
    const Kind k = m.front().kind;
    if (k == Kind::Number && m.front().text.contains(QRegularExpression(QStringLiteral("[Ee]"))))
        return false;
    return k == Kind::Number || k == Kind::Symbol || k == Kind::Group || k == Kind::Index
           || k == Kind::Imaginary || k == Kind::Root || k == Kind::Power;
}

QString superscript(const QString &digits)
{
    static const QString supers = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString out;
    for (const QChar ch : digits)
        out += ch.isDigit() ? supers.at(ch.digitValue()) : ch;
    return out;
}

QString subscript(const QString &digits)
{
    static const QString subs = QStringLiteral("₀₁₂₃₄₅₆₇₈₉");
    QString out;
    for (const QChar ch : digits)
        out += ch.isDigit() ? subs.at(ch.digitValue()) : ch;
    return out;
}

QString plainOperator(const QString &o)
{
    if (o == QLatin1String("-"))
        return QStringLiteral(" − ");
    if (o == QStringLiteral("·"))
        return QStringLiteral("·");
    if (o == QLatin1String(";") || o == QLatin1String(","))
        return o + QLatin1Char(' ');
    return QLatin1Char(' ') + o + QLatin1Char(' ');
}

// A number text of the program (regional separator, E before the power of ten, a hyphen
// for the sign) as the steps write it: the true minus sign and ·10ⁿ.
struct NumberParts
{
    QString sign;     // "-" or empty
    QString mantissa; // digits and separator
    QString exponent; // "-300", "28"; empty without a power of ten
};

NumberParts numberParts(const QString &text)
{
    NumberParts p;
    QString t = text;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        if (t.startsWith(QLatin1Char('-')))
            p.sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    const qsizetype e = t.indexOf(QRegularExpression(QStringLiteral("[Ee]")));
    if (e < 0) {
        p.mantissa = t;
        return p;
    }
    p.mantissa = t.left(e);
    QString exponent = t.mid(e + 1);
    bool minus = false;
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+'))) {
        minus = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(0, 1);
    }
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    if (exponent.isEmpty())
        exponent = QStringLiteral("0");
    p.exponent = (minus ? QStringLiteral("-") : QString()) + exponent;
    if (p.mantissa.isEmpty())
        p.mantissa = QStringLiteral("1");
    return p;
}

QString plainNumber(const QString &text)
{
    const NumberParts p = numberParts(text);
    QString out = (p.sign.isEmpty() ? QString() : QStringLiteral("−")) + p.mantissa;
    if (!p.exponent.isEmpty()) {
        QString power = p.exponent;
        power.replace(QLatin1Char('-'), QStringLiteral("⁻"));
        out += QStringLiteral("·10") + superscript(power);
    }
    return out;
}

// Factors joined by · alone: over a fraction bar written as /, 4·√2/2 reads as it is meant.
bool factorsOnly(const Math &m)
{
    for (std::size_t i = 0; i < m.size(); ++i) {
        const bool between = i % 2 == 1;
        const Node &n = m[i];
        if (between != (n.kind == Kind::Operator) || (between && n.text != QStringLiteral("·")))
            return false;
        if (!between && n.kind != Kind::Number && !atomic({n}))
            return false;
    }
    return m.size() >= 3 && m.size() % 2 == 1;
}

QString plainNode(const Node &n)
{
    const auto wrapped = [](const Math &m) {
        return atomic(m) ? PlainMath(m) : QLatin1Char('(') + PlainMath(m) + QLatin1Char(')');
    };
    switch (n.kind) {
    case Kind::Number: return plainNumber(n.text);
    case Kind::Symbol:
    case Kind::Words:
    case Kind::Imaginary: return n.text;
    case Kind::Sign: return n.text == QStringLiteral("±") ? n.text : QStringLiteral("−");
    case Kind::Operator: return plainOperator(n.text);
    case Kind::Fraction:
        return (factorsOnly(n.first) ? PlainMath(n.first) : wrapped(n.first)) + QLatin1Char('/')
               + wrapped(n.second);
    case Kind::Root: return QStringLiteral("√") + wrapped(n.first);
    case Kind::Power: return wrapped(n.first) + superscript(n.text);
    case Kind::Index: return PlainMath(n.first) + subscript(n.text);
    case Kind::Group: return QLatin1Char('(') + PlainMath(n.first) + QLatin1Char(')');
    }
    return QString();
}

} // namespace

QString PlainMath(const Math &math)
{
    QString out;
    for (const Node &n : math)
        out += plainNode(n);
    return out;
}

QString PlainSteps(const std::vector<Step> &steps)
{
    QString out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += QString::number(i + 1) + QStringLiteral(". ") + steps[i].title + QLatin1Char('\n');
        for (const Math &line : steps[i].lines)
            out += QStringLiteral("   ") + PlainMath(line) + QLatin1Char('\n');
    }
    return out;
}

// ---- rich text ----

namespace {

bool holdsFraction(const Math &m)
{
    for (const Node &n : m) {
        if (n.kind == Kind::Fraction)
            return true;
        if (holdsFraction(n.first) || holdsFraction(n.second))
            return true;
    }
    return false;
}

QString htmlInline(const Math &m);

QString htmlOperator(const QString &o)
{
    if (o == QLatin1String("-"))
        return QStringLiteral("&nbsp;&minus;&nbsp;");
    if (o == QStringLiteral("·"))
        return QStringLiteral("&middot;");
    if (o == QLatin1String(";") || o == QLatin1String(","))
        return o + QStringLiteral("&nbsp;");
    if (o == QLatin1String(">"))
        return QStringLiteral("&nbsp;&gt;&nbsp;");
    if (o == QLatin1String("<"))
        return QStringLiteral("&nbsp;&lt;&nbsp;");
    // A line too long for the view breaks after its = or ≈, as a textbook breaks it, never
    // inside a term.
    if (o == QLatin1String("=") || o == QStringLiteral("≈"))
        return QStringLiteral("&nbsp;") + o + QLatin1Char(' ');
    return QStringLiteral("&nbsp;") + o.toHtmlEscaped() + QStringLiteral("&nbsp;");
}

QString htmlNode(const Node &n)
{
    switch (n.kind) {
    case Kind::Number: {
        const NumberParts p = numberParts(n.text);
        QString out = (p.sign.isEmpty() ? QString() : QStringLiteral("&minus;")) + p.mantissa;
        if (!p.exponent.isEmpty())
            out += QStringLiteral("&middot;10<sup>")
                   + QString(p.exponent).replace(QLatin1Char('-'), QStringLiteral("&minus;"))
                   + QStringLiteral("</sup>");
        return out;
    }
    case Kind::Symbol:
    case Kind::Imaginary:
        return QStringLiteral("<i>") + n.text.toHtmlEscaped() + QStringLiteral("</i>");
    case Kind::Words:
        return n.text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    case Kind::Sign:
        return n.text == QStringLiteral("±") ? QStringLiteral("&plusmn;") : QStringLiteral("&minus;");
    case Kind::Operator: return htmlOperator(n.text);
    case Kind::Fraction:
        // Set inline only where no bar can be drawn (never reached from HtmlSteps).
        return htmlInline(n.first) + QLatin1Char('/') + htmlInline(n.second);
    case Kind::Root:
        return QStringLiteral("&radic;<span style=\"text-decoration: overline\">")
               + htmlInline(n.first) + QStringLiteral("</span>");
    case Kind::Power: {
        const QString base = htmlInline(n.first);
        const bool wrap = !atomic(n.first);
        return (wrap ? QLatin1Char('(') + base + QLatin1Char(')') : base) + QStringLiteral("<sup>")
               + n.text.toHtmlEscaped() + QStringLiteral("</sup>");
    }
    case Kind::Index:
        return htmlInline(n.first) + QStringLiteral("<sub>") + n.text.toHtmlEscaped()
               + QStringLiteral("</sub>");
    case Kind::Group: return QLatin1Char('(') + htmlInline(n.first) + QLatin1Char(')');
    }
    return QString();
}

QString htmlInline(const Math &m)
{
    QString out;
    for (const Node &n : m)
        out += htmlNode(n);
    return out;
}

QString htmlBlock(const Math &m);

// Cells of one row: runs of inline material, each fraction a two-row table with its bar.
QStringList htmlCells(const Math &m)
{
    QStringList cells;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            cells << run;
        run.clear();
    };
    for (const Node &n : m) {
        if (n.kind == Kind::Fraction) {
            flush();
            cells << QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">"
                                    "<tr><td align=\"center\" style=\"border-bottom: 1px solid "
                                    "black\">")
                         + htmlBlock(n.first)
                         + QStringLiteral("</td></tr><tr><td align=\"center\">")
                         + htmlBlock(n.second) + QStringLiteral("</td></tr></table>");
        } else if (n.kind == Kind::Group && holdsFraction(n.first)) {
            run += QLatin1Char('(');
            flush();
            cells << htmlCells(n.first);
            run += QLatin1Char(')');
        } else if (holdsFraction(n.first)) {
            // A power or root over a fraction: the rare case of a bar inside a radical.
            flush();
            cells << htmlBlock(n.first);
        } else {
            run += htmlNode(n);
        }
    }
    flush();
    return cells;
}

QString htmlBlock(const Math &m)
{
    if (!holdsFraction(m))
        return htmlInline(m);
    QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
    for (const QString &cell : htmlCells(m))
        out += QStringLiteral("<td valign=\"middle\">") + cell + QStringLiteral("</td>");
    return out + QStringLiteral("</tr></table>");
}

} // namespace

QString HtmlSteps(const std::vector<Step> &steps)
{
    QString out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out += QStringLiteral("<h3>") + QString::number(i + 1) + QStringLiteral(". ")
               + steps[i].title.toHtmlEscaped() + QStringLiteral("</h3>\n");
        for (const Math &line : steps[i].lines) {
            if (holdsFraction(line))
                out += htmlBlock(line) + QLatin1Char('\n');
            else
                out += QStringLiteral("<p>") + htmlInline(line) + QStringLiteral("</p>\n");
        }
    }
    return out;
}

// ---- LaTeX ----

namespace {

QString latexMath(const Math &m);

QString latexEscaped(const QString &text)
{
    QString out;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QStringLiteral("\\textbackslash{}"); break;
        case '{':
        case '}':
        case '#':
        case '$':
        case '%':
        case '&':
        case '_': out += QLatin1Char('\\') + ch; break;
        case '~': out += QStringLiteral("\\textasciitilde{}"); break;
        case '^': out += QStringLiteral("\\textasciicircum{}"); break;
        default: out += ch;
        }
    }
    return out;
}

QString latexWords(const QString &text)
{
    return QStringLiteral("\\text{") + latexEscaped(text) + QLatin1Char('}');
}

// 1,5 keeps its comma tight; a power of ten is written as one, whether the text had a capital
// or a small e.
QString latexNumber(const QString &text)
{
    const NumberParts p = numberParts(text);
    QString out = p.sign;
    for (const QChar ch : p.mantissa)
        out += ch == QLatin1Char(',') ? QStringLiteral("{,}") : QString(ch);
    if (!p.exponent.isEmpty())
        out += QStringLiteral(" \\cdot 10^{") + p.exponent + QLatin1Char('}');
    return out;
}

QString latexOperator(const QString &o)
{
    if (o == QStringLiteral("±"))
        return QStringLiteral(" \\pm ");
    if (o == QStringLiteral("·"))
        return QStringLiteral(" \\cdot ");
    if (o == QStringLiteral("≈"))
        return QStringLiteral(" \\approx ");
    if (o == QLatin1String(";") || o == QLatin1String(","))
        return o + QStringLiteral("\\ ");
    return QLatin1Char(' ') + o + QLatin1Char(' ');
}

QString latexNode(const Node &n)
{
    switch (n.kind) {
    case Kind::Number: return latexNumber(n.text);
    case Kind::Symbol: return n.text;
    case Kind::Imaginary: return QStringLiteral("\\mathrm{i}");
    case Kind::Words: return latexWords(n.text);
    case Kind::Sign: return n.text == QStringLiteral("±") ? QStringLiteral("\\pm ") : QStringLiteral("-");
    case Kind::Operator: return latexOperator(n.text);
    case Kind::Fraction:
        return QStringLiteral("\\frac{") + latexMath(n.first) + QStringLiteral("}{")
               + latexMath(n.second) + QLatin1Char('}');
    case Kind::Root: return QStringLiteral("\\sqrt{") + latexMath(n.first) + QLatin1Char('}');
    case Kind::Power:
        if (atomic(n.first))
            return QLatin1Char('{') + latexMath(n.first) + QStringLiteral("}^{") + n.text
                   + QLatin1Char('}');
        return QStringLiteral("\\left(") + latexMath(n.first) + QStringLiteral("\\right)^{")
               + n.text + QLatin1Char('}');
    case Kind::Index: return latexMath(n.first) + QStringLiteral("_{") + n.text + QLatin1Char('}');
    case Kind::Group:
        return QStringLiteral("\\left(") + latexMath(n.first) + QStringLiteral("\\right)");
    }
    return QString();
}

QString latexMath(const Math &m)
{
    QString out;
    for (const Node &n : m)
        out += latexNode(n);
    return out;
}

} // namespace

// ---- LaTeX lines that fit the page ----

namespace {

// How wide TeX sets a formula, in points of a ten-point page, erring on the wide side.
double rawWidth(const Math &m);
double latexWidth(const Math &m);

double latexNodeWidth(const Node &n)
{
    switch (n.kind) {
    case Kind::Number: {
        const NumberParts p = numberParts(n.text);
        double w = p.sign.isEmpty() ? 0 : 7.8;
        for (const QChar ch : p.mantissa)
            w += ch.isDigit() ? 5.0 : 2.8;
        if (!p.exponent.isEmpty())
            w += 9 + 10 + 4 * p.exponent.size();
        return w;
    }
    case Kind::Symbol: return 8.5 * n.text.size();
    case Kind::Imaginary: return 3;
    case Kind::Words: return 5.2 * n.text.size();
    case Kind::Sign: return 7.8;
    case Kind::Operator:
        if (n.text == QStringLiteral("·"))
            return 7.4;
        if (n.text == QLatin1String(";") || n.text == QLatin1String(","))
            return 6.5;
        return 13.5;
    case Kind::Fraction: return std::max(rawWidth(n.first), rawWidth(n.second)) + 3;
    case Kind::Root: return rawWidth(n.first) + 9;
    case Kind::Power: return rawWidth(n.first) + 4 * n.text.size() + (atomic(n.first) ? 0 : 10);
    case Kind::Index: return rawWidth(n.first) + 4 * n.text.size();
    case Kind::Group: return rawWidth(n.first) + (holdsFraction(n.first) ? 20 : 13);
    }
    return 0;
}

double rawWidth(const Math &m)
{
    double w = 0;
    for (const Node &n : m)
        w += latexNodeWidth(n);
    return w;
}

double latexWidth(const Math &m) { return rawWidth(m) * 1.2; }

bool isRelation(const Node &n)
{
    return n.kind == Kind::Operator
           && (n.text == QLatin1String("=") || n.text == QStringLiteral("≈"));
}

bool breaksHere(const Node &n, bool products)
{
    if (n.kind != Kind::Operator)
        return false;
    if (products)
        return n.text == QStringLiteral("·");
    return n.text == QLatin1String("+") || n.text == QLatin1String("-")
           || n.text == QStringLiteral("±");
}

// m in pieces no wider than `room` where it can be: broken before a + or −, and a piece still
// too wide before a ·.
struct Piece
{
    QString tex;
    double width = 0;
};

Piece piece(const Math &m) { return {latexMath(m), latexWidth(m)}; }

// A term that is a fraction too wide for the row (after the operator in front of it) as
// 1/q·(p), its numerator broken before a + or − between \bigl( and \bigr), which, unlike
// \left and \right, may stand in different rows.
std::optional<std::vector<Piece>> openedFraction(const Math &t)
{
    std::size_t at = 0;
    QString lead;
    double leadWidth = 0;
    if (!t.empty() && t.front().kind == Kind::Operator) {
        lead = latexOperator(t.front().text);
        leadWidth = 13.5;
        at = 1;
    }
    if (at + 1 != t.size())
        return std::nullopt;
    const Node *f = &t[at];
    if (f->kind == Kind::Group && f->first.size() == 1 && f->first.front().kind == Kind::Fraction)
        f = &f->first.front();
    if (f->kind != Kind::Fraction)
        return std::nullopt;
    std::vector<Math> terms{{}};
    for (const Node &n : f->first) {
        if (breaksHere(n, false) && !terms.back().empty())
            terms.emplace_back();
        terms.back().push_back(n);
    }
    if (terms.size() < 2)
        return std::nullopt;
    const Math unit{fraction({num(QStringLiteral("1"))}, f->second)};
    std::vector<Piece> out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        Piece p = piece(terms[i]);
        if (i == 0) {
            p.tex = lead + latexMath(unit) + QStringLiteral(" \\cdot \\bigl(") + p.tex;
            p.width += leadWidth + latexWidth(unit) + 14;
        }
        if (i + 1 == terms.size()) {
            p.tex += QStringLiteral("\\bigr)");
            p.width += 5;
        }
        out.push_back(p);
    }
    return out;
}

// m in pieces no wider than `room` where it can be: broken before a + or −, a fraction still
// too wide opened, and any other piece still too wide broken before a ·.
std::vector<Piece> pieces(const Math &m, double room)
{
    std::vector<Piece> out;
    std::vector<Math> terms{{}};
    for (const Node &n : m) {
        if (breaksHere(n, false) && !terms.back().empty())
            terms.emplace_back();
        terms.back().push_back(n);
    }
    for (const Math &t : terms) {
        if (latexWidth(t) <= room) {
            out.push_back(piece(t));
            continue;
        }
        if (const auto opened = openedFraction(t)) {
            out.insert(out.end(), opened->begin(), opened->end());
            continue;
        }
        std::vector<Math> factors{{}};
        for (const Node &n : t) {
            if (breaksHere(n, true) && !factors.back().empty())
                factors.emplace_back();
            factors.back().push_back(n);
        }
        for (const Math &f : factors) {
            // A factor (·(p/q)) too wide is opened as well.
            if (latexWidth(f) > room) {
                if (const auto opened = openedFraction(f)) {
                    out.insert(out.end(), opened->begin(), opened->end());
                    continue;
                }
            }
            out.push_back(piece(f));
        }
    }
    return out;
}

// Rows of `m` after `first` (the start of the first row), further rows starting with `further`.
void fill(QStringList &rows, QString first, const QString &further, const QString &lead,
          const Math &m, double room)
{
    QString row = first;
    QString text = lead;
    double used = 0;
    for (const Piece &p : pieces(m, room)) {
        if (used > 0 && used + p.width > room) {
            rows << row + text;
            row = further;
            text.clear();
            used = 20;
        }
        text += p.tex;
        used += p.width;
    }
    rows << row + text;
}

// The rows of an align* for one line: its first expression, then one relation per row; a
// side too wide for the row goes on in further rows, broken before a + or −. A line whose
// first expression is wide is `stacked`: everything in the right-hand column, the relations
// under it.
QStringList alignRows(const Math &line, bool *stacked = nullptr)
{
    std::vector<Math> segments{{}};
    std::vector<Node> relations;
    for (const Node &n : line) {
        if (isRelation(n)) {
            relations.push_back(n);
            segments.emplace_back();
        } else {
            segments.back().push_back(n);
        }
    }
    const double headWidth = latexWidth(segments[0]);
    double widest = 0;
    for (std::size_t i = 1; i < segments.size(); ++i)
        widest = std::max(widest, latexWidth(segments[i]));
    const bool wide = (headWidth + 14 + widest > rowWidth && headWidth > rowWidth / 4)
                      || headWidth > rowWidth - 20;
    if (stacked)
        *stacked = wide;
    QStringList rows;
    if (relations.empty()) {
        fill(rows, QString(), QStringLiteral("\\quad"), QString(), line, rowWidth);
        return rows;
    }
    if (wide) {
        fill(rows, QStringLiteral("&"), QStringLiteral("&\\quad"), QString(), segments[0],
             rowWidth - 20);
        for (std::size_t i = 0; i < relations.size(); ++i)
            fill(rows, QStringLiteral("&\\quad"), QStringLiteral("&\\qquad"),
                 latexOperator(relations[i].text), segments[i + 1], rowWidth - 40);
        return rows;
    }
    const double room = rowWidth - headWidth - 14;
    for (std::size_t i = 0; i < relations.size(); ++i)
        fill(rows, i == 0 ? latexMath(segments[0]) + QStringLiteral(" &") : QStringLiteral("&"),
             QStringLiteral("&\\quad"), latexOperator(relations[i].text), segments[i + 1], room);
    return rows;
}

// A line of words with some math in it, as a paragraph: the words as text, the math inline.
QString latexParagraph(const Math &line)
{
    QString out;
    Math math;
    const auto flush = [&] {
        if (!math.empty())
            out += QStringLiteral("\\(") + latexMath(math).trimmed() + QStringLiteral("\\)");
        math.clear();
    };
    for (const Node &n : line) {
        if (n.kind == Kind::Words) {
            flush();
            out += latexEscaped(n.text);
        } else {
            math.push_back(n);
        }
    }
    flush();
    return out;
}

bool hasWords(const Math &m)
{
    for (const Node &n : m) {
        if (n.kind == Kind::Words)
            return true;
    }
    return false;
}

} // namespace

QString LatexSteps(const std::vector<Step> &steps)
{
    QString out = QStringLiteral("% Requiere \\usepackage{amsmath}\n\\begin{enumerate}\n");
    for (const Step &step : steps) {
        out += QStringLiteral("\\item ") + latexEscaped(step.title) + QStringLiteral("\n\n");
        QStringList rows;
        const auto flush = [&] {
            if (!rows.isEmpty())
                out += QStringLiteral("\\begin{align*}\n") + rows.join(QStringLiteral(" \\\\\n"))
                       + QStringLiteral("\n\\end{align*}\n");
            rows.clear();
        };
        const auto paragraph = [&](const QString &text) {
            flush();
            out += text.trimmed() + QStringLiteral("\n\n");
        };
        for (const Math &line : step.lines) {
            if (hasWords(line)) {
                // Words in front of a chain: they head it as a paragraph of their own.
                std::size_t lead = 0;
                while (lead < line.size() && line[lead].kind == Kind::Words)
                    ++lead;
                const Math rest(line.begin() + static_cast<std::ptrdiff_t>(lead), line.end());
                bool relation = false;
                for (const Node &n : rest)
                    relation = relation || isRelation(n);
                if (lead > 0 && relation && !hasWords(rest)) {
                    paragraph(latexParagraph(Math(line.begin(), line.begin()
                                                                   + static_cast<std::ptrdiff_t>(lead))));
                    bool stacked = false;
                    rows << alignRows(rest, &stacked);
                    if (stacked)
                        flush();
                } else {
                    paragraph(latexParagraph(line));
                }
                continue;
            }
            // a = 1; b = −3; c = 2: one row each. A stacked line has an alignment of its own,
            // whose left-hand column would otherwise widen every other row.
            std::vector<Math> relations{{}};
            for (const Node &n : line) {
                if (n.kind == Kind::Operator && n.text == QLatin1String(";"))
                    relations.emplace_back();
                else
                    relations.back().push_back(n);
            }
            for (const Math &relation : relations) {
                bool stacked = false;
                const QStringList more = alignRows(relation, &stacked);
                if (stacked)
                    flush();
                rows << more;
                if (stacked)
                    flush();
            }
        }
        flush();
    }
    return out + QStringLiteral("\\end{enumerate}\n");
}

} // namespace pasos
