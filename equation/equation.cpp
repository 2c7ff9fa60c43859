/*
 * Turns a typed equation into the exact coefficients of a polynomial of degree two and writes them
 * as texts. Parse runs a recursive descent parser in which expression, term, signedFactor, power
 * and primary call one another downwards, from the loosest binding to the tightest, and move one
 * shared cursor over the text. Each level hands back a Poly of exact fractions, so nothing is
 * rounded while reading. A mistake is thrown as a ParseError from wherever it is found, and Parse
 * turns it into a message with a position. Parse then decides whether the coefficients can be
 * written as decimals or must first be multiplied by a common factor.
 */
#include "equation/equation.h"

#include "common/failure.h"
#include "common/unshared_locale.h"
#include "entry/numeric_text.h"
#include "solver/exact_number.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace equation {

namespace {

// The C locale made once a thread, with data of its own (UnsharedLocale).
const QLocale &cLocale()
{
    thread_local const QLocale c = common::UnsharedLocale(QLocale::c());
    return c;
}

} // namespace

namespace {

// The largest power a constant may be raised to: beyond it the value leaves the range of the
// numbers anyway, and computing it would take the time of a far larger number.
constexpr long maxConstantExponent = 5000;
// Nor may a power hold more bits than a number of the range written with every digit could.
constexpr double maxConstantBits = 40000;

// Thrown by Parser::fail and caught in Parse. The position and length count UTF-16 units of the
// text handed to the parser, so a caller can mark the offending stretch.
struct ParseError
{
    QString message;
    int position;
    int length;
};

// A polynomial of degree 0..2 in x, with where it was written.
struct Poly
{
    // GMP fractions start at 0, so a new Poly is the zero polynomial and code needs to set only
    // the coefficients that differ.
    mpq_class c[3]; // c[k] is the coefficient of x^k
    // Stays true when the x terms cancel: x-x+1 has degree 0 but still mentions x, and is refused
    // as a divisor. The degree alone would not tell.
    bool mentionsX = false;
    int degree() const
    {
        // Looks at the coefficients as they stand now, so cancelled terms do not count. The zero
        // polynomial gives 0, like any other constant.
        for (int k = 2; k > 0; --k)
            if (sgn(c[k]) != 0)
                return k;
        return 0;
    }
};

bool isMinus(QChar ch)
{
    // Besides the hyphen, the typographic minus sign and the en dash count as a minus.
    return ch == u'-' || ch == QChar(0x2212) || ch == QChar(0x2013);
}

bool isTimes(QChar ch)
{
    // The asterisk is not among these, because two of them mean a power; term tells the two cases
    // apart.
    return ch == u'·' || ch == QChar(0x00D7) || ch == QChar(0x22C5) || ch == QChar(0x2219);
}

bool isDivide(QChar ch) { return ch == u'/' || ch == QChar(0x00F7); }

// The value of a superscript digit, or -1.
int superscriptDigit(QChar ch)
{
    switch (ch.unicode()) {
    case 0x2070: return 0;
    case 0x00B9: return 1;
    case 0x00B2: return 2;
    case 0x00B3: return 3;
    default: break;
    }
    // The superscripts 1, 2 and 3 lie elsewhere in Unicode, which is why they are cases of their
    // own above; from 4 to 9 the codes run on, so 0x2074 - 0x2070 gives 4.
    if (ch.unicode() >= 0x2074 && ch.unicode() <= 0x2079)
        return ch.unicode() - 0x2070;
    return -1;
}

bool isSuperscriptSign(QChar ch) { return ch == QChar(0x207B) || ch == QChar(0x207A); }

// ASCII digits only, so number can narrow each one to a char without loss.
bool isDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

bool isX(QChar ch) { return ch == u'x' || ch == u'X'; }

// An exponent's digits read one more: past any power that could be computed it saturates,
// keeping its parity, which is all that counts for a power of -1.
long grownExponent(long exponent, int digit)
{
    constexpr long saturated = 1000000;
    // The saturation value is even and a number's parity is that of its last digit, so adding
    // digit % 2 keeps it: 12345678 grows to 1234567, then becomes 1000000, even like the 8. The
    // result stays far above maxConstantExponent and can never overflow.
    if (exponent >= saturated)
        return saturated + digit % 2;
    return exponent * 10 + digit;
}

// Reads one text once. The cursor only moves forward, except that power steps back over blanks
// when no exponent follows. The text is held as a view, so it must outlive the parser.
class Parser
{
public:
    Parser(QStringView text, const QLocale &locale) : s(text)
    {
        const QString point = locale.decimalPoint();
        // A locale whose decimal separator is not a single character is read with a point, since
        // the parser compares one character at a time.
        decimal = point.size() == 1 ? point.at(0) : QChar(u'.');
        foreign = decimal == u'.' ? QChar(u',') : QChar(u'.');
    }

    // The left side minus the right side.
    Poly equation()
    {
        skipSpaces();
        if (at >= s.size())
            fail(QStringLiteral("la ecuación está vacía"), 0, 0);
        if (peek() == u'=')
            fail(QStringLiteral("falta lo que va antes del signo «=»"), at, 1);
        Poly left = expression();
        // An expression stops at the first character it cannot use. What is left is therefore the
        // end, the equals sign, or something that does not belong there.
        if (at >= s.size())
            return left; // no "=": the right side is 0
        if (peek() != u'=')
            unexpected();
        // Kept so that a missing right side is reported at the equals sign and not past the end of
        // the text.
        const int equals = at;
        ++at;
        skipSpaces();
        if (at >= s.size())
            fail(QStringLiteral("falta lo que va después del signo «=»"), equals, 1);
        if (peek() == u'=')
            fail(QStringLiteral("hay dos signos «=»"), at, 1);
        Poly right = expression();
        if (at < s.size()) {
            if (peek() == u'=')
                fail(QStringLiteral("hay dos signos «=»"), at, 1);
            unexpected();
        }
        // Moves everything to the left: 2x²=3x leaves 2 for x², -3 for x and 0 for the constant.
        for (int k = 0; k < 3; ++k)
            left.c[k] -= right.c[k];
        left.mentionsX = left.mentionsX || right.mentionsX;
        return left;
    }

private:
    [[noreturn]] void fail(const QString &message, int position, int length)
    {
        // Since this never returns, callers need no return value after it, and the lines below a
        // failed check can rely on that check.
        throw ParseError{message, position, length};
    }

    // What stands at the cursor cannot go on the equation.
    [[noreturn]] void unexpected()
    {
        const QChar ch = peek();
        if (ch == u')')
            fail(QStringLiteral("sobra este paréntesis de cierre"), at, 1);
        if (isDigit(ch) || ch == decimal || ch == foreign)
            fail(QStringLiteral("falta un signo entre dos números"), at, 1);
        if (ch == QChar(0x221A))
            fail(QStringLiteral("no se admiten raíces"), at, 1);
        // A surrogate pair is one character for the reader.
        const int length = ch.isHighSurrogate() && at + 1 < s.size() ? 2 : 1;
        fail(QStringLiteral("no se entiende «%1»").arg(s.mid(at, length).toString()), at, length);
    }

    // Past the end this gives a null character, which matches none of the symbols tested, so
    // callers may compare without a bounds check. Looking further ahead with s[at + 1] does need
    // one.
    QChar peek() const { return at < s.size() ? s[at] : QChar(); }

    void skipSpaces()
    {
        while (at < s.size() && s[at].isSpace())
            ++at;
    }

    // Starts a factor that multiplies the one before it without a sign ("2x", "3(x-1)").
    bool startsFactor() const
    {
        // Signs are left out on purpose: "2 -3" must be a subtraction and not a product. The root
        // sign is let in so that primary can refuse it with its own message.
        const QChar ch = peek();
        return isDigit(ch) || isX(ch) || ch == u'(' || ch == QChar(0x221A)
               || ((ch == decimal || ch == foreign) && at + 1 < s.size() && isDigit(s[at + 1]));
    }

    Poly expression()
    {
        Poly sum = term();
        for (;;) {
            skipSpaces();
            const QChar ch = peek();
            const bool minus = isMinus(ch);
            if (!minus && ch != u'+')
                return sum;
            // Remembered because blanks are skipped before the missing term is noticed, and the
            // error should mark the sign itself.
            const int sign = at;
            ++at;
            skipSpaces();
            if (at >= s.size() || peek() == u'=' || peek() == u')')
                fail(QStringLiteral("falta un término después del signo"), sign, 1);
            const Poly next = term();
            for (int k = 0; k < 3; ++k) {
                if (minus)
                    sum.c[k] -= next.c[k];
                else
                    sum.c[k] += next.c[k];
            }
            sum.mentionsX = sum.mentionsX || next.mentionsX;
        }
    }

    Poly term()
    {
        // Start of the whole product, so that an error about the degree marks all the factors read
        // so far.
        int start = at;
        Poly product = signedFactor();
        // Copied at once, because reading the next factor overwrites both members.
        bool lastWasNumber = lastNumber;
        bool lastWasX = lastX;
        for (;;) {
            skipSpaces();
            const QChar ch = peek();
            const int here = at;
            // A single asterisk multiplies. A double one that power has not taken, as the second
            // in 2**3**2, matches no branch here, ends the term and is then reported as not
            // understood.
            if (isTimes(ch) || (ch == u'*' && !(at + 1 < s.size() && s[at + 1] == u'*'))) {
                ++at;
                skipSpaces();
                if (at >= s.size() || !(startsFactor() || isMinus(peek()) || peek() == u'+'))
                    fail(QStringLiteral("falta un factor después del signo de multiplicar"),
                         here, 1);
                const Poly next = signedFactor();
                product = multiply(product, next, start, at);
            } else if (isDivide(ch)) {
                ++at;
                skipSpaces();
                if (at >= s.size() || !(startsFactor() || isMinus(peek()) || peek() == u'+'))
                    fail(QStringLiteral("falta el divisor"), here, 1);
                const int divisorStart = at;
                const Poly divisor = signedFactor();
                // By this test a divisor is a pure constant from here on, so only its c[0] matters
                // below.
                if (divisor.mentionsX)
                    fail(QStringLiteral("la x no puede estar en un denominador"), divisorStart,
                         at - divisorStart);
                // The test is exact, and has to come before the division because GMP cannot divide
                // by zero.
                if (sgn(divisor.c[0]) == 0)
                    fail(QStringLiteral("división por cero"), divisorStart, at - divisorStart);
                for (auto &k : product.c)
                    k /= divisor.c[0];
            } else if (startsFactor()) {
                // Multiplication without a sign has the same rank as the other two and goes from
                // left to right: 1/2x is half of x. A number right after a plain number or a plain
                // x is refused, since "2 3" or "x2" may be a slip, while "x²3" is read as 3x².
                if ((lastWasNumber || lastWasX) && (isDigit(ch) || ch == decimal || ch == foreign))
                    fail(lastWasX ? QStringLiteral("falta un signo o «^» entre la x y este número")
                                  : QStringLiteral("falta un signo entre dos números"),
                         at, 1);
                const Poly next = signedFactor();
                product = multiply(product, next, start, at);
            } else {
                return product;
            }
            lastWasNumber = lastNumber;
            lastWasX = lastX;
        }
    }

    Poly multiply(const Poly &p, const Poly &q, int start, int end)
    {
        const int dp = p.degree();
        const int dq = q.degree();
        // Checked before multiplying, as it also keeps i + j within the three coefficients. For
        // (x-1)(x-2) the loops give 2, -3 and 1, from the constant up.
        if (dp + dq > 2)
            fail(QStringLiteral("la ecuación es de grado mayor que 2"), start, end - start);
        Poly r;
        for (int i = 0; i <= dp; ++i)
            for (int j = 0; j <= dq; ++j)
                r.c[i + j] += p.c[i] * q.c[j];
        r.mentionsX = p.mentionsX || q.mentionsX;
        return r;
    }

    // A factor with the signs written before it ("-3" after a "*", "--x").
    Poly signedFactor()
    {
        // The signs are applied after power has returned, so an exponent binds tighter than a
        // sign: -3^2 is -9. Each minus flips the result and a plus changes nothing.
        bool negative = false;
        for (;;) {
            skipSpaces();
            if (isMinus(peek()))
                negative = !negative;
            else if (peek() != u'+')
                break;
            ++at;
        }
        if (at >= s.size())
            fail(QStringLiteral("la ecuación termina antes de tiempo"), s.size() - 1, 1);
        Poly p = power();
        if (negative)
            for (auto &k : p.c)
                k = -k;
        return p;
    }

    Poly power()
    {
        const int start = at;
        Poly base = primary();
        const bool baseWasNumber = lastNumber;
        const bool baseWasX = lastX;
        // Where to return to when the blanks turn out not to lead to an exponent.
        const int baseEnd = at;
        skipSpaces();
        long exponent = 0;
        bool hasExponent = false;
        const int exponentAt = at;
        if (peek() == u'^' || (peek() == u'*' && at + 1 < s.size() && s[at + 1] == u'*')) {
            at += peek() == u'^' ? 1 : 2;
            skipSpaces();
            exponent = integerExponent(exponentAt);
            hasExponent = true;
        } else if (superscriptDigit(peek()) >= 0 || isSuperscriptSign(peek())) {
            bool negative = false;
            if (isSuperscriptSign(peek()))
                negative = s[at++] == QChar(0x207B);
            // A superscript sign with no superscript digit after it is an error, not an exponent
            // of 0.
            if (superscriptDigit(peek()) < 0)
                fail(QStringLiteral("falta el exponente"), exponentAt, at - exponentAt);
            while (superscriptDigit(peek()) >= 0) {
                exponent = grownExponent(exponent, superscriptDigit(peek()));
                ++at;
            }
            if (negative)
                exponent = -exponent;
            hasExponent = true;
        }
        // With an exponent the factor is no longer a plain number or a plain x, which is what lets
        // term accept a number directly after x².
        lastNumber = baseWasNumber && !hasExponent;
        lastX = baseWasX && !hasExponent;
        if (!hasExponent) {
            at = baseEnd; // the blanks after it belong to what follows
            return base;
        }
        if (base.mentionsX && exponent < 0)
            fail(QStringLiteral("la x no puede estar en un denominador"), start, at - start);
        if (base.degree() > 0) {
            // This also bounds the loop below to two rounds at most. An exponent of 0 passes and
            // gives the constant 1, still marked as mentioning x.
            if (base.degree() * exponent > 2)
                fail(QStringLiteral("la ecuación es de grado mayor que 2"), start, at - start);
            Poly r;
            r.c[0] = 1;
            r.mentionsX = true;
            for (long i = 0; i < exponent; ++i)
                r = multiply(r, base, start, at);
            return r;
        }
        // A constant: any whole power, negative ones included ("·10^-3"), as long as the
        // result could still be a number of the range.
        const mpq_class &value = base.c[0];
        // Powers of 0, 1 and -1 do not grow, so they are exempt from the limits below.
        const bool unit = sgn(value) == 0 || abs(value) == 1;
        // An estimate of the size from the bits of numerator and denominator: 10 takes 4 + 1 = 5,
        // so 10^5000 counts 25000 and passes, while 1000^4000 counts 11 · 4000 = 44000 and is
        // refused before any work is done.
        const double bits = double(mpz_sizeinbase(value.get_num_mpz_t(), 2)
                                   + mpz_sizeinbase(value.get_den_mpz_t(), 2));
        if (!unit
            && (exponent > maxConstantExponent || exponent < -maxConstantExponent
                || bits * double(exponent < 0 ? -exponent : exponent) > maxConstantBits))
            fail(QStringLiteral("el número está fuera del rango de los números"), start,
                 at - start);
        // Must come before the fraction is turned over below, which would put the 0 in the
        // denominator.
        if (exponent < 0 && sgn(value) == 0)
            fail(QStringLiteral("división por cero"), start, at - start);
        // Of 0, 1 and -1 only the exponent's parity counts, however long it is.
        const unsigned long magnitude =
            static_cast<unsigned long>(exponent < 0 ? -exponent : exponent);
        // For the three unit values an odd exponent becomes 1 and an even one 2, with the same
        // result. An exponent of 0 is passed on as 0 in the calls below, so it gives 1 for every
        // base, 0 included.
        const unsigned long n = unit ? (magnitude % 2 == 1 ? 1 : 2) : magnitude;
        mpz_class num, den;
        mpz_pow_ui(num.get_mpz_t(), value.get_num_mpz_t(), exponent == 0 ? 0 : n);
        mpz_pow_ui(den.get_mpz_t(), value.get_den_mpz_t(), exponent == 0 ? 0 : n);
        Poly r;
        // A negative exponent swaps the two parts: (2/3)^-2 is 9/4.
        r.c[0] = exponent < 0 ? mpq_class(den, num) : mpq_class(num, den);
        // GMP's arithmetic expects a positive denominator. For (-2)^-3 the swap gives 1 over -8,
        // which becomes -1/8 here.
        r.c[0].canonicalize();
        r.mentionsX = base.mentionsX;
        return r;
    }

    // The whole exponent after "^" or "**": digits with an optional sign, or the same in
    // parentheses.
    long integerExponent(int operatorAt)
    {
        bool parenthesis = false;
        if (peek() == u'(') {
            parenthesis = true;
            ++at;
            skipSpaces();
        }
        bool negative = false;
        // The sign is taken only when a digit follows; otherwise it stays at the cursor and the
        // exponent is reported as missing.
        if ((isMinus(peek()) || peek() == u'+') && at + 1 < s.size() && isDigit(s[at + 1])) {
            negative = isMinus(peek());
            ++at;
        }
        if (isX(peek()))
            fail(QStringLiteral("la x no puede estar en un exponente"), at, 1);
        if (!isDigit(peek()))
            fail(QStringLiteral("falta el exponente"), operatorAt, 1);
        const int digitsAt = at;
        long exponent = 0;
        while (isDigit(peek())) {
            exponent = grownExponent(exponent, peek().unicode() - u'0');
            ++at;
        }
        // Without this check 2.5 as an exponent would end at the 2 and the rest would be read as
        // something else.
        if (peek() == decimal || peek() == foreign)
            fail(QStringLiteral("el exponente tiene que ser un número entero"), digitsAt,
                 at - digitsAt + 1);
        if (parenthesis) {
            skipSpaces();
            if (peek() != u')')
                fail(QStringLiteral("falta el paréntesis de cierre"), operatorAt + 1, 1);
            ++at;
        }
        return negative ? -exponent : exponent;
    }

    Poly primary()
    {
        skipSpaces();
        // Cleared first, so that no value from an earlier factor survives; the branches for x and
        // for numbers then set their own.
        lastNumber = false;
        lastX = false;
        const QChar ch = peek();
        if (isX(ch)) {
            ++at;
            Poly p;
            p.c[1] = 1;
            p.mentionsX = true;
            lastX = true;
            return p;
        }
        if (ch == u'(' || ch == QChar(0x221A)) {
            // Each level is a few calls deep: a text of thousands of them must not use up
            // the stack.
            if (++depth > maxDepth)
                fail(QStringLiteral("hay demasiados paréntesis unos dentro de otros"), at, 1);
        }
        if (ch == u'(') {
            const int open = at;
            ++at;
            skipSpaces();
            if (peek() == u')')
                fail(QStringLiteral("los paréntesis están vacíos"), open, at - open + 1);
            if (at >= s.size())
                fail(QStringLiteral("falta el paréntesis de cierre"), open, 1);
            Poly inner = expression();
            skipSpaces();
            if (peek() != u')') {
                // At the end or at an equals sign the parenthesis was never closed, so the error
                // marks the opening one. Any other character is itself the problem.
                if (at >= s.size() || peek() == u'=')
                    fail(QStringLiteral("falta el paréntesis de cierre"), open, 1);
                unexpected();
            }
            ++at;
            --depth;
            return inner;
        }
        if (ch == QChar(0x221A)) {
            const int root = at;
            ++at;
            // The radicand is read only to learn how far it reaches and whether it holds an x, so
            // that the error can mark the whole root. Both outcomes throw, hence depth is not
            // lowered here.
            const Poly radicand = power();
            if (radicand.mentionsX)
                fail(QStringLiteral("la x no puede estar bajo una raíz"), root, at - root);
            fail(QStringLiteral("no se admiten raíces"), root, at - root);
        }
        if (isDigit(ch) || ((ch == decimal || ch == foreign) && at + 1 < s.size()
                            && isDigit(s[at + 1]))) {
            Poly p;
            p.c[0] = number();
            lastNumber = true;
            return p;
        }
        if (at >= s.size())
            fail(QStringLiteral("la ecuación termina antes de tiempo"), s.size() - 1, 1);
        unexpected();
    }

    // A number: digits, a decimal separator, an exponent. Grouped thousands are read with the
    // other separator ("1.500" under a comma, "1,500" under a point).
    mpq_class number()
    {
        const int start = at;
        // The number in the C form, with a point for the decimal separator whatever the user
        // typed.
        std::string c;
        bool point = false;
        const auto digits = [&] {
            while (isDigit(peek())) {
                c.push_back(static_cast<char>(peek().unicode()));
                ++at;
            }
        };
        digits();
        for (;;) {
            const QChar ch = peek();
            // The other separator groups only when exactly three digits follow, digits come before
            // it and no decimal separator has been read. Under a comma, 1.234.567 is 1234567, but
            // 1.5 and 1.5000 are taken as decimals by the next test.
            if (ch == foreign && !point && !c.empty() && at + 3 < s.size()
                && isDigit(s[at + 1]) && isDigit(s[at + 2]) && isDigit(s[at + 3])
                && !(at + 4 < s.size() && isDigit(s[at + 4]))) {
                ++at; // a digit group
                digits();
                continue;
            }
            if ((ch == decimal || ch == foreign) && !point) {
                point = true;
                c.push_back('.');
                ++at;
                digits();
                continue;
            }
            if ((ch == decimal || ch == foreign) && point)
                fail(QStringLiteral("el número tiene dos separadores decimales"), start,
                     at - start + 1);
            break;
        }
        if ((peek() == u'e' || peek() == u'E')) {
            int look = at + 1;
            if (look < s.size() && (isMinus(s[look]) || s[look] == u'+'))
                ++look;
            // The letter belongs to the number only if a digit follows, directly or after a sign.
            // In "2e" it stays at the cursor and is reported as not understood.
            if (look < s.size() && isDigit(s[look])) {
                c.push_back('e');
                // Either form of minus is written as a hyphen, and a plus is dropped.
                if (isMinus(s[at + 1]))
                    c.push_back('-');
                at = look;
                digits();
            }
        }
        if (c == ".")
            unexpected();
        try {
            const QString text = QString::fromLatin1(c.data(), int(c.size()));
            // Too small for a double, it would be taken for 0.
            if (entry::UnderflowsToZero(text, cLocale()))
                throw common::Failure(common::Overflow);
            // Read under the C locale because the text was rewritten in that form: under a locale
            // that groups with a point, "1.5" would be fifteen.
            return solver::exact::FromText(text, cLocale());
        } catch (const common::Failure &) {
            fail(QStringLiteral("el número está fuera del rango de los números"), start,
                 at - start);
        }
    }

    QStringView s;
    int at = 0;
    QChar decimal;
    QChar foreign;
    int depth = 0;           // parentheses and roots open at the cursor
    static constexpr int maxDepth = 200;
    // These two pass from primary through power to term, beside the returned Poly, which cannot
    // tell how its value was written.
    bool lastNumber = false; // the factor just read was a plain number
    bool lastX = false;      // ... or a plain x
};

// The exact decimal of q in the locale's form, when q has one (its denominator has no prime
// but 2 and 5): plain digits for usual sizes, the exponent form for very long ones.
std::optional<QString> decimalText(const mpq_class &q, const QLocale &locale)
{
    mpz_class den = q.get_den();
    // Strips all factors of 2, then of 5, and counts them. Anything left over means the decimals
    // never end: 1/6 leaves 3.
    unsigned long twos = mpz_remove(den.get_mpz_t(), den.get_mpz_t(), mpz_class(2).get_mpz_t());
    unsigned long fives = mpz_remove(den.get_mpz_t(), den.get_mpz_t(), mpz_class(5).get_mpz_t());
    if (den != 1)
        return std::nullopt;
    // The fewest places that make the value whole. For 3/40 the denominator is 2^3 · 5, so three
    // places: 3 · 1000 / 40 = 75, with exponent -3.
    const unsigned long places = std::max(twos, fives);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, places);
    // Multiplying first makes the division come out even; the other order would cut the fraction
    // off.
    mpz_class m = q.get_num() * scale / q.get_den();
    const bool negative = sgn(m) < 0;
    if (negative)
        m = -m;
    std::string digits = m.get_str();
    long exponent = -static_cast<long>(places);
    // Moves trailing zeros into the exponent, so 1500 becomes 15 with exponent 2. The size test
    // keeps the single digit of 0.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    QString text = negative ? QStringLiteral("-") : QString();
    const long length = static_cast<long>(digits.size());
    const QString point = locale.decimalPoint();
    // Up to twenty digits a whole number is written out: 15 with exponent 2 gives 1500, while
    // 10^20 would take 21 and is written 1E20.
    if (exponent >= 0 && length + exponent <= 20) {
        text += QString::fromLatin1(digits.data(), length) + QString(int(exponent), u'0');
    } else if (exponent < 0 && -exponent <= 20 + length && length <= 40) {
        // Zero or negative when the value is below 1; it then tells how many zeros follow the
        // separator. For 75 with exponent -3 it is -1, which gives 0,075 under a comma.
        const long whole = length + exponent; // digits before the separator
        if (whole > 0)
            text += QString::fromLatin1(digits.data(), whole) + point
                    + QString::fromLatin1(digits.data() + whole, length - whole);
        else
            text += QLatin1Char('0') + point + QString(int(-whole), u'0')
                    + QString::fromLatin1(digits.data(), length);
    } else {
        text += QString::fromLatin1(digits.data(), length) + QLatin1Char('E')
                + QString::number(exponent);
    }
    return text;
}

// Ordered from x² down, while Poly counts up from the constant; hence the index 2 - k in Parse.
const char *const coefficientNames[] = {"A", "B", "C"};

} // namespace

// Returns either a filled result with ok set or one with an error message. Only mistakes in the
// text carry a position and length; errors about the equation as a whole do not.
Parsed Parse(QStringView text, const QLocale &locale)
{
    Parsed r;
    Poly p;
    try {
        p = Parser(text, locale).equation();
    } catch (const ParseError &e) {
        r.error = e.message;
        r.position = e.position;
        r.length = e.length;
        return r;
    }
    // Tested after both sides are joined, so x²+1=x² is refused although x² was typed.
    if (sgn(p.c[2]) == 0) {
        r.error = QStringLiteral("no es de segundo grado: no queda ningún término en x²");
        return r;
    }
    // The three coefficients are scaled together or not at all, since scaling only some would
    // change the roots. For x²/3+x/2-1 the denominators 3, 2 and 1 give 6, and the boxes get 2, 3
    // and -6.
    mpz_class lcm = 1;
    bool decimals = true;
    for (int k = 0; k < 3; ++k) {
        mpz_lcm(lcm.get_mpz_t(), lcm.get_mpz_t(), p.c[k].get_den_mpz_t());
        if (!decimalText(p.c[k], locale))
            decimals = false;
    }
    for (int k = 0; k < 3; ++k) {
        const mpq_class value = decimals ? p.c[k] : mpq_class(p.c[k] * lcm);
        const double nearest = solver::exact::Nearest(value);
        // A value other than 0 whose nearest double is 0 is refused too; it would silently lose
        // its term.
        if (std::isinf(nearest) || (sgn(value) != 0 && nearest == 0)) {
            r.error = QStringLiteral("el coeficiente %1 está fuera del rango de los números")
                          .arg(QLatin1String(coefficientNames[2 - k]));
            return r;
        }
        // The exact text holds the coefficient before scaling, while the box holds the scaled
        // value, so the two differ by the factor when there is one.
        r.exact[2 - k] = solver::exact::RationalText(p.c[k]);
        // There is always a text to take here: either all three values passed the decimal test
        // above, or the scaling has made them whole.
        r.boxes[2 - k] = *decimalText(value, locale);
    }
    r.boxes[3] = QStringLiteral("0");
    // Set only when the boxes were scaled.
    if (!decimals)
        r.factor = QString::fromStdString(lcm.get_str());
    r.ok = true;
    return r;
}

bool LooksLikeEquation(QStringView text)
{
    // A quick test without parsing: one x or one equals sign is enough, so a text accepted here
    // can still fail in Parse. A plain number such as 1,5 or 1E5 has neither.
    for (QChar ch : text)
        if (isX(ch) || ch == u'=')
            return true;
    return false;
}

} // namespace equation
