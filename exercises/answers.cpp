/*
 * Judges two typed answers against a pair of exact roots. A recursive-descent parser turns each
 * text into a map from (square-free radicand, imaginary flag) to a rational coefficient; the root
 * is put in the same form, so comparing maps decides an exact answer. A text that parses but
 * differs is tried again as a decimal, within the rounding its own digits imply. Both pairings of
 * answers with roots are judged, and the better one gives the verdicts and their Spanish text.
 * Failures inside the parser travel as exceptions and leave it as an empty optional.
 */
#include "exercises/answers.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace exercises {

namespace {

constexpr std::int64_t largest = std::int64_t(1) << 52; // far beyond any root of a sheet

// Thrown when a number passes a limit. Parser::parse catches it and turns it into a message, which
// is why the arithmetic helpers return plain values.
struct Overflow
{
};

// The bound is symmetric, so a narrowed value can be negated without overflow, and the product of
// two narrowed values stays within 2^104, which leaves room in __int128 for the sum in add().
std::int64_t narrow(__int128 v)
{
    if (v > largest || v < -largest)
        throw Overflow{};
    return static_cast<std::int64_t>(v);
}

// Gives lowest terms with a positive denominator, so equal fractions have equal fields: 6/-4
// becomes -3/2. Zero becomes 0/1, because Euclid's loop then ends with a = q. q must not be zero.
// The range is checked after reducing, so large products that cancel are accepted.
Rational make(__int128 p, __int128 q)
{
    if (q < 0) {
        p = -p;
        q = -q;
    }
    __int128 a = p < 0 ? -p : p;
    __int128 b = q;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    if (a > 1) {
        p /= a;
        q /= a;
    }
    return {narrow(p), narrow(q)};
}

Rational add(Rational x, Rational y)
{
    return make(__int128(x.p) * y.q + __int128(y.p) * x.q, __int128(x.q) * y.q);
}

Rational mul(Rational x, Rational y)
{
    return make(__int128(x.p) * y.p, __int128(x.q) * y.q);
}

// n = s²·m with m free of square factors.
std::pair<std::int64_t, std::int64_t> squareOut(std::int64_t n)
{
    if (n > 100000000)
        throw Overflow{};
    return SquareFactor(n);
}

// Keeps the rule that no stored coefficient is zero: a sum that cancels removes its entry. Without
// it, √2 − √2 would differ from the empty map that stands for zero, and comparing values or
// testing terms.size() would go wrong.
void addTerm(ExactValue &v, std::pair<std::int64_t, bool> key, Rational c)
{
    auto it = v.terms.find(key);
    const Rational sum = it == v.terms.end() ? c : add(it->second, c);
    if (sum.p == 0) {
        if (it != v.terms.end())
            v.terms.erase(it);
    } else {
        v.terms[key] = sum;
    }
}

ExactValue rational(Rational r)
{
    ExactValue v;
    if (r.p != 0)
        v.terms[{1, false}] = r;
    return v;
}

ExactValue plus(const ExactValue &x, const ExactValue &y)
{
    ExactValue v = x;
    for (const auto &[key, c] : y.terms)
        addTerm(v, key, c);
    return v;
}

ExactValue negated(const ExactValue &x)
{
    ExactValue v;
    for (const auto &[key, c] : x.terms)
        v.terms[key] = {-c.p, c.q};
    return v;
}

ExactValue times(const ExactValue &x, const ExactValue &y)
{
    ExactValue v;
    for (const auto &[kx, cx] : x.terms) {
        for (const auto &[ky, cy] : y.terms) {
            // √2·√6 = √12 = 2√3, so the factor s = 2 moves into the coefficient and m = 3 becomes
            // the key. Parsed radicands are at most 10^8 each, so their product fits in 64 bits
            // before squareOut tests it.
            const auto [s, m] = squareOut(kx.first * ky.first);
            Rational c = mul(mul(cx, cy), {s, 1});
            const bool bothImaginary = kx.second && ky.second;
            if (bothImaginary)
                c.p = -c.p;
            // i·i gives a real term, with the sign already turned above; exactly one imaginary
            // factor leaves the term imaginary.
            addTerm(v, {m, kx.second != ky.second}, c);
        }
    }
    return v;
}

class Parser
{
public:
    explicit Parser(const QString &text) : t(text) {}

    std::optional<ExactValue> parse(QString *problem)
    {
        try {
            ExactValue v = expression();
            skipSpaces();
            // expression() stops at the first character it cannot use and reports nothing, so "2)"
            // would pass as 2 without this test.
            if (i != t.size())
                return fail(problem, QStringLiteral("sobra «%1»").arg(t.mid(i)));
            if (!error.isEmpty())
                return fail(problem, error);
            return v;
        } catch (const Overflow &) {
            return fail(problem, QStringLiteral("número demasiado grande"));
        } catch (const QString &why) {
            return fail(problem, why);
        }
    }

private:
    static std::optional<ExactValue> fail(QString *problem, const QString &why)
    {
        if (problem)
            *problem = why;
        return std::nullopt;
    }

    void skipSpaces()
    {
        while (i < t.size() && t.at(i).isSpace())
            ++i;
    }
    // Really moves past the spaces, so i stands on the character returned and callers can consume
    // it with a bare ++i. At the end of the text it gives a null QChar, which factor() reports as
    // a missing number.
    QChar peek()
    {
        skipSpaces();
        return i < t.size() ? t.at(i) : QChar();
    }
    bool take(QChar c)
    {
        if (peek() == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool takeWord(const QString &word)
    {
        skipSpaces();
        if (t.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            i += word.size();
            return true;
        }
        return false;
    }
    static bool isMinus(QChar c) { return c == QLatin1Char('-') || c == QChar(0x2212); }

    ExactValue expression()
    {
        ExactValue v = term();
        for (;;) {
            const QChar c = peek();
            if (c == QLatin1Char('+')) {
                ++i;
                v = plus(v, term());
            } else if (isMinus(c)) {
                ++i;
                v = plus(v, negated(term()));
            } else {
                return v;
            }
        }
    }

    // A factor may follow another without a sign: 2√5, 2i, i√3, √3i, 3(1+i).
    bool startsFactor()
    {
        // The signs + and − are left out on purpose: "2-3" must go back to expression() as a
        // subtraction, not become 2·(−3). peek() also has to run first, so that mid(i, 4) starts
        // after any spaces.
        const QChar c = peek();
        return c.isDigit() || c == QLatin1Char('(') || c == QChar(0x221A)
               || c == QLatin1Char('i') || c == QLatin1Char('I')
               || t.mid(i, 4).compare(QLatin1String("sqrt"), Qt::CaseInsensitive) == 0;
    }

    // Products, divisions and factors without a sign between them have the same rank and go left
    // to right, so 1/2√3 is (1/2)·√3.
    ExactValue term()
    {
        ExactValue v = factor();
        for (;;) {
            const QChar c = peek();
            if (c == QLatin1Char('*') || c == QChar(0x00B7) || c == QChar(0x00D7)) {
                ++i;
                v = times(v, factor());
            } else if (c == QLatin1Char('/') || c == QChar(0x00F7)) {
                ++i;
                const ExactValue d = factor();
                const auto only = d.terms.find({1, false});
                // Zero is an empty map, so this test refuses 1/0 as well as 1/√2, and r.p below
                // cannot be zero when the fraction is turned over.
                if (d.terms.size() != 1 || only == d.terms.end())
                    throw QStringLiteral("solo se puede dividir entre un número racional");
                const Rational r = only->second;
                v = times(v, rational(make(r.q, r.p)));
            } else if (startsFactor()) {
                v = times(v, factor());
            } else {
                return v;
            }
        }
    }

    // Nesting deeper than any answer needs is refused before it can use up the stack.
    struct Nested
    {
        explicit Nested(int &depth) : depth(depth)
        {
            // When this throws, the destructor does not run and depth stays raised; that has no
            // effect because the exception ends the whole parse.
            if (++depth > 40)
                throw QStringLiteral("demasiados paréntesis o signos seguidos");
        }
        ~Nested() { --depth; }
        int &depth;
    };

    ExactValue factor()
    {
        // Signs, brackets and bracketed radicands all come back through factor(), so counting here
        // bounds every kind of nesting.
        const Nested nested(depth);
        const QChar c = peek();
        if (c == QLatin1Char('+')) {
            ++i;
            return factor();
        }
        if (isMinus(c)) {
            ++i;
            return negated(factor());
        }
        if (c == QLatin1Char('(')) {
            ++i;
            ExactValue v = expression();
            if (!take(QLatin1Char(')')))
                throw QStringLiteral("falta «)»");
            return v;
        }
        if (c == QLatin1Char('i') || c == QLatin1Char('I')) {
            ++i;
            ExactValue v;
            v.terms[{1, true}] = {1, 1};
            return v;
        }
        // takeWord() has already consumed "sqrt" when it matches, while √ has only been peeked at
        // and still needs its own step.
        if (c == QChar(0x221A) || takeWord(QStringLiteral("sqrt"))) {
            if (c == QChar(0x221A))
                ++i;
            ExactValue inside;
            if (peek() == QLatin1Char('(')) {
                ++i;
                inside = expression();
                if (!take(QLatin1Char(')')))
                    throw QStringLiteral("falta «)»");
            } else {
                // Without brackets the root takes just the number that follows: √8/9 is (√8)/9,
                // and a negative radicand has to be written √(-4).
                inside = number();
            }
            return root(inside);
        }
        if (c.isDigit())
            return number();
        if (c.isNull())
            throw QStringLiteral("falta un número");
        throw QStringLiteral("no se entiende «%1»").arg(t.mid(i));
    }

    // For 1/2, n = 1·2 = 2 gives s = 1, m = 2 and the term (1/2)√2. For −4, n = 4 gives s = 2, m =
    // 1 with the imaginary flag set, that is 2i. The root of zero is the empty value.
    static ExactValue root(const ExactValue &inside)
    {
        if (inside.terms.empty())
            return {};
        const auto only = inside.terms.find({1, false});
        if (inside.terms.size() != 1 || only == inside.terms.end())
            throw QStringLiteral("la raíz debe ser de un número racional");
        const Rational r = only->second;
        // √(p/q) = √(p·q)/q
        const std::int64_t n = narrow(__int128(std::abs(r.p)) * r.q);
        const auto [s, m] = squareOut(n);
        ExactValue v;
        v.terms[{m, r.p < 0}] = make(s, r.q);
        return v;
    }

    ExactValue number()
    {
        skipSpaces();
        const int start = i;
        __int128 digits = 0;
        int decimals = 0;
        bool separator = false;
        int count = 0;
        while (i < t.size()) {
            const QChar c = t.at(i);
            if (c.isDigit()) {
                digits = digits * 10 + c.digitValue();
                // Fifteen digits stay below 10^15, and so does 2^52's limit stay above them:
                // neither the digits nor the scale can be refused by narrow().
                if (++count > 15)
                    throw Overflow{};
                if (separator)
                    ++decimals;
            } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator) {
                separator = true;
            } else {
                break;
            }
            ++i;
        }
        // Refuses "2," and a separator alone. A second separator merely ends the loop, so
        // "1.000,5" stops before ",5", which parse() then reports as left over.
        if (count == 0 || (separator && decimals == 0))
            throw QStringLiteral("número mal escrito: «%1»").arg(t.mid(start, i - start));
        __int128 scale = 1;
        for (int k = 0; k < decimals; ++k)
            scale *= 10;
        // The decimal becomes an exact fraction: "0,25" has digits 25 and scale 100, hence 1/4,
        // and equals a root of 1/4 with no tolerance involved.
        return rational(make(digits, scale));
    }

    const QString t;
    // Index of the next unread character. It only moves forward; a failed takeWord() leaves it
    // where the spaces ended.
    int i = 0;
    int depth = 0;
    QString error;
};

// A decimal answer, "2,62" or "-0,5+1,32i": each part with the decimals typed; nullopt when
// the text is not of that shape.
struct DecimalPart
{
    long double value = 0;
    // Digits typed after the separator, trailing zeros included; partRight() derives the tolerance
    // from it, so "2,60" and "2,6" are not judged alike.
    int decimals = 0;
};
struct DecimalAnswer
{
    DecimalPart re, im;
};

std::optional<DecimalPart> decimalPart(const QString &sign, const QString &body)
{
    // Read digit by digit: the C library's conversions follow the process's regional
    // settings, which the window sets.
    DecimalPart part;
    long double value = 0;
    bool separator = false;
    for (const QChar c : body) {
        if (c.isDigit()) {
            value = value * 10 + c.digitValue();
            if (separator)
                ++part.decimals;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator) {
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    if (body.isEmpty())
        return std::nullopt;
    part.value = value / std::pow(10.0L, part.decimals);
    if (sign == QLatin1String("-") || sign == QString(QChar(0x2212)))
        part.value = -part.value;
    return part;
}

std::optional<DecimalAnswer> decimalAnswer(QString text)
{
    text.remove(QLatin1Char(' '));
    static const QRegularExpression real(QStringLiteral("^([+\\-\\x{2212}]?)(\\d+(?:[.,]\\d+)?)$"));
    // The lookahead accepts a real part only when a sign follows it. Otherwise "1,32i" would be
    // split into a real part 1,32 and a bare i. With it, the optional group is skipped and 1,32
    // lands in group 4.
    static const QRegularExpression complex(QStringLiteral(
        "^(?:([+\\-\\x{2212}]?)(\\d+(?:[.,]\\d+)?)(?=[+\\-\\x{2212}]))?([+\\-\\x{2212}]?)"
        "(\\d+(?:[.,]\\d+)?)?[iI]$"));
    DecimalAnswer a;
    if (const auto m = real.match(text); m.hasMatch()) {
        a.re = *decimalPart(m.captured(1), m.captured(2));
        return a;
    }
    if (const auto m = complex.match(text); m.hasMatch()) {
        if (!m.captured(2).isEmpty())
            a.re = *decimalPart(m.captured(1), m.captured(2));
        // A bare "i" or "-i" has no digits and means a coefficient of 1; its sign is applied
        // below.
        a.im = m.captured(4).isEmpty() ? DecimalPart{1, 0}
                                       : *decimalPart(QString(), m.captured(4));
        if (m.captured(3) == QLatin1String("-") || m.captured(3) == QString(QChar(0x2212)))
            a.im.value = -a.im.value;
        return a;
    }
    return std::nullopt;
}

// The part as typed is the exact part, or the part rounded to the decimals typed (two at
// least). An irrational part never lies on the half between two roundings.
bool partRight(const DecimalPart &typed, long double exact)
{
    // Absorbs floating-point error, in proportion to the size of the value once that exceeds 1.
    const long double slack = 1e-12L * std::max<long double>(1, std::fabs(exact));
    if (std::fabs(typed.value - exact) <= slack)
        return true;
    // With fewer than two decimals only the exact value counts: "2,6" is not accepted for 2,618….
    // A part that was not typed has value 0 and no decimals, so it must really be zero.
    if (typed.decimals < 2)
        return false;
    // For "2,62" half is 0.005 and 2,618… lies about 0.002 away, so it is right; "2,61" is about
    // 0.008 away and is not. A rational part exactly on the half, such as 0.125, accepts both 0,12
    // and 0,13.
    const long double half = 0.5L * std::pow(10.0L, -typed.decimals);
    return std::fabs(typed.value - exact) <= half + slack;
}

} // namespace

ExactValue ValueOf(const ExactRoot &root)
{
    ExactValue v;
    if (root.p != 0)
        v.terms[{1, false}] = make(root.p, root.q);
    // Goes through addTerm() because a real term with m = 1 shares its key with the rational part
    // and has to be added to it, not replace it.
    if (root.k != 0)
        addTerm(v, {root.m, root.imaginary}, make(root.k, root.q));
    return v;
}

std::optional<ExactValue> ParseAnswer(const QString &text, QString *problem)
{
    if (text.trimmed().isEmpty()) {
        if (problem)
            *problem = QStringLiteral("vacía");
        return std::nullopt;
    }
    return Parser(text).parse(problem);
}

Verdict Judge(const QString &answer, const ExactRoot &root)
{
    if (answer.trimmed().isEmpty())
        return Verdict::Empty;
    const std::optional<ExactValue> value = ParseAnswer(answer);
    if (!value)
        return Verdict::Unreadable;
    if (*value == ValueOf(root))
        return Verdict::Right;
    // Only reached when the text parsed but is not exactly the root. Both parts must pass, so a
    // real decimal is wrong for a root with an imaginary part.
    if (const std::optional<DecimalAnswer> d = decimalAnswer(answer)) {
        if (partRight(d->re, root.re()) && partRight(d->im, root.im()))
            return Verdict::Right;
    }
    return Verdict::Wrong;
}

Check CheckAnswers(const QString &x1, const QString &x2, const std::array<ExactRoot, 2> &roots)
{
    const std::array<Verdict, 2> straight{Judge(x1, roots[0]), Judge(x2, roots[1])};
    // Index 0 is still the first answer here; only the roots are exchanged, so the verdicts stay
    // with their boxes whichever pairing is kept.
    const std::array<Verdict, 2> crossed{Judge(x1, roots[1]), Judge(x2, roots[0])};
    const auto rights = [](const std::array<Verdict, 2> &v) {
        return (v[0] == Verdict::Right) + (v[1] == Verdict::Right);
    };
    Check check;
    // Crossed wins only with strictly more right answers. For roots 2 and 3, typing 3 and 2 scores
    // 0 straight and 2 crossed. Typing 2 twice scores 1 each way, so the straight order stays and
    // just one box is right.
    check.verdicts = rights(crossed) > rights(straight) ? crossed : straight;
    return check;
}

QString VerdictText(const Check &check)
{
    QStringList parts;
    const QString names[] = {QStringLiteral("X₁"), QStringLiteral("X₂")};
    for (int i = 0; i < 2; ++i) {
        QString said;
        switch (check.verdicts[i]) {
        case Verdict::Right: said = QStringLiteral("correcta"); break;
        case Verdict::Wrong: said = QStringLiteral("incorrecta"); break;
        case Verdict::Unreadable: said = QStringLiteral("no se entiende la respuesta"); break;
        case Verdict::Empty: said = QStringLiteral("sin respuesta"); break;
        }
        parts << names[i] + QStringLiteral(": ") + said + QLatin1Char('.');
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace exercises
