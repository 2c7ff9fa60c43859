#pragma once

// An exact reference for the exact column: the roots of a typed equation worked out with GMP
// arithmetic of the test's own, and the column's texts read as numbers in its notation.
// Shared by the exact column's test and the run record's fuzz target.

#include "calculation/calculation.h"
#include "solver/solve_record.h"

#include <QRegularExpression>
#include <QString>

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace exactcheck {

using solver::SolveRecord;

inline const QString complexWords = QStringLiteral("Solución compleja");

// ---- the reference: typed decimals and the exact roots ----

// n·10^-scale.
struct Dec
{
    mpz_class n;
    long scale = 0;

    mpq_class value() const
    {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(scale)));
        mpq_class q = scale >= 0 ? mpq_class(n, p) : mpq_class(n * p);
        q.canonicalize();
        return q;
    }
};

inline Dec operator*(const Dec &x, const Dec &y) { return {x.n * y.n, x.scale + y.scale}; }
inline Dec operator-(const Dec &x) { return {-x.n, x.scale}; }
inline Dec operator+(const Dec &x, const Dec &y)
{
    const long s = std::max(x.scale, y.scale);
    mpz_class px, py;
    mpz_ui_pow_ui(px.get_mpz_t(), 10, static_cast<unsigned long>(s - x.scale));
    mpz_ui_pow_ui(py.get_mpz_t(), 10, static_cast<unsigned long>(s - y.scale));
    return {x.n * px + y.n * py, s};
}

// As a student types it: plain digits with the separator, or digits and an exponent.
inline QString typedText(const Dec &d, const QString &separator, bool exponentForm)
{
    const bool negative = sgn(d.n) < 0;
    std::string digits = mpz_class(abs(d.n)).get_str();
    QString text = negative ? QStringLiteral("-") : QString();
    if (exponentForm || d.scale < 0) {
        return text + QString::fromStdString(digits)
               + (d.scale == 0 ? QString() : QStringLiteral("E%1").arg(-d.scale));
    }
    const auto scale = static_cast<std::size_t>(d.scale);
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    const std::size_t point = digits.size() - scale;
    text += QString::fromStdString(digits.substr(0, point));
    if (scale > 0)
        text += separator + QString::fromStdString(digits.substr(point));
    return text;
}

// The square root of a rational, when it is one.
inline std::optional<mpq_class> rationalRoot(const mpq_class &q)
{
    if (sgn(q) < 0 || !mpz_perfect_square_p(q.get_num_mpz_t())
        || !mpz_perfect_square_p(q.get_den_mpz_t()))
        return std::nullopt;
    mpz_class n, d;
    mpz_sqrt(n.get_mpz_t(), q.get_num_mpz_t());
    mpz_sqrt(d.get_mpz_t(), q.get_den_mpz_t());
    return mpq_class(n, d);
}

// alpha1 + beta1·√delta1 == alpha2 + beta2·√delta2, for deltas not negative.
inline bool surdsEqual(const mpq_class &alpha1, const mpq_class &beta1, const mpq_class &delta1,
                       const mpq_class &alpha2, const mpq_class &beta2, const mpq_class &delta2)
{
    const auto r1 = sgn(beta1) == 0 ? std::optional<mpq_class>(0) : rationalRoot(delta1);
    const auto r2 = sgn(beta2) == 0 ? std::optional<mpq_class>(0) : rationalRoot(delta2);
    if (r1 && r2)
        return alpha1 + beta1 * *r1 == alpha2 + beta2 * *r2;
    if (r1 || r2)
        return false; // a rational and an irrational number
    // Both irrational: equal rational parts, and equal root parts, sign included.
    return alpha1 == alpha2 && sgn(beta1) == sgn(beta2)
           && mpq_class(beta1 * beta1 * delta1) == mpq_class(beta2 * beta2 * delta2);
}

// A number text of the column, read exactly: digits, the separator, an exponent.
inline std::optional<mpq_class> readExact(const QString &text, const QString &separator)
{
    static QRegularExpression comma(
        QStringLiteral("^(-?)([0-9]+)(?:,([0-9]+))?(?:E([+-]?[0-9]+))?$"));
    static QRegularExpression point(
        QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]+))?(?:E([+-]?[0-9]+))?$"));
    const QRegularExpressionMatch m = (separator == QLatin1String(",") ? comma : point).match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString fraction = m.captured(3);
    const long exponent = m.captured(4).isEmpty() ? 0 : m.captured(4).toLong();
    Dec d{mpz_class((m.captured(2) + fraction).toStdString(), 10), fraction.size() - exponent};
    if (!m.captured(1).isEmpty())
        d.n = -d.n;
    return d.value();
}

// The equation as the run rewrites it: d moved to the left, a made positive.
struct Equation
{
    mpq_class a, b, c;
    mpq_class disc() const { return b * b - 4 * a * c; }
};

inline Equation rewritten(const std::array<mpq_class, 4> &typed)
{
    Equation e{typed[0], typed[1], typed[2] - typed[3]};
    if (sgn(e.a) < 0) {
        e.a = -e.a;
        e.b = -e.b;
        e.c = -e.c;
    }
    return e;
}

// Whether the exact column's row (numerator box, denominator box) reads back as the root
// (-b + sign·√D)/2a; why not, where it does not.
inline QString realRowProblem(const Equation &e, int sign, const QString &numerator,
                              const QString &denominator, const QString &sep)
{
    const auto q = readExact(denominator, sep);
    if (!q || sgn(*q) == 0)
        return QStringLiteral("denominator '%1' is not a number").arg(denominator);
    const mpq_class twoA = 2 * e.a;
    const mpq_class disc = e.disc();
    const QString radical = QStringLiteral(")^½");
    if (numerator.endsWith(radical)) {
        const qsizetype open = numerator.indexOf(QLatin1Char('('));
        if (open < 2)
            return QStringLiteral("radical '%1' without -b").arg(numerator);
        const QChar shownSign = numerator[open - 1];
        if (shownSign != (sign > 0 ? QLatin1Char('+') : QLatin1Char('-')))
            return QStringLiteral("radical '%1' with the wrong sign").arg(numerator);
        const auto m = readExact(numerator.left(open - 1), sep);
        const auto t =
            readExact(numerator.mid(open + 1, numerator.size() - open - 1 - radical.size()), sep);
        if (!m || !t || sgn(*t) < 0)
            return QStringLiteral("radical '%1' is not m±(t)^½").arg(numerator);
        if (!surdsEqual(mpq_class(*m / *q), mpq_class(sign / *q), *t, mpq_class(-e.b / twoA),
                        mpq_class(sign / twoA), disc))
            return QStringLiteral("(%1)/(%2) is not the root").arg(numerator, denominator);
        return QString();
    }
    const auto p = readExact(numerator, sep);
    if (!p)
        return QStringLiteral("numerator '%1' is not a number").arg(numerator);
    const auto root = rationalRoot(disc);
    if (!root)
        return QStringLiteral("fraction %1/%2 for an irrational root").arg(numerator, denominator);
    if (mpq_class(*p / *q) != mpq_class((-e.b + sign * *root) / twoA))
        return QStringLiteral("fraction %1/%2 is not the root").arg(numerator, denominator);
    return QString();
}

// The same for a complex row "r/q±k/q i(R)^½": r/q is -b/2a and (k/q)·√R is √(-D)/2a.
inline QString complexRowProblem(const Equation &e, int sign, const QString &text,
                                 const QString &sep)
{
    const QString radical = QStringLiteral(")^½");
    const qsizetype open = text.indexOf(QStringLiteral(" i("));
    if (open < 0 || !text.endsWith(radical))
        return QStringLiteral("'%1' is not r/q±k/q i(R)^½").arg(text);
    const QString left = text.left(open);
    const auto radicand =
        readExact(text.mid(open + 3, text.size() - open - 3 - radical.size()), sep);
    if (!radicand || sgn(*radicand) < 0)
        return QStringLiteral("'%1' has no radicand").arg(text);
    const mpq_class twoA = 2 * e.a;
    const mpq_class realPart = -e.b / twoA;
    const mpq_class imagSquared = -e.disc() / (twoA * twoA);
    // The sign between the two fractions follows the first denominator, which may hold an
    // exponent's sign itself: each sign not after an E is tried.
    const qsizetype firstBar = left.indexOf(QLatin1Char('/'));
    if (firstBar < 1)
        return QStringLiteral("'%1' has no real part").arg(text);
    for (qsizetype at = firstBar + 2; at < left.size(); ++at) {
        const QChar c = left[at];
        if ((c != QLatin1Char('+') && c != QLatin1Char('-')) || left[at - 1] == QLatin1Char('E'))
            continue;
        const QString second = left.mid(at + 1);
        const qsizetype bar = second.indexOf(QLatin1Char('/'));
        if (bar < 1)
            continue;
        const auto r = readExact(left.left(firstBar), sep);
        const auto q = readExact(left.mid(firstBar + 1, at - firstBar - 1), sep);
        const auto k = readExact(second.left(bar), sep);
        const auto kq = readExact(second.mid(bar + 1), sep);
        if (!r || !q || !k || !kq || sgn(*q) == 0 || sgn(*kq) == 0)
            continue;
        if (c != (sign > 0 ? QLatin1Char('+') : QLatin1Char('-')))
            return QStringLiteral("'%1' has the wrong sign").arg(text);
        if (mpq_class(*r / *q) != realPart)
            return QStringLiteral("real part of '%1' is not -b/2a").arg(text);
        const mpq_class im = *k / *kq;
        if (sgn(im) <= 0 || mpq_class(im * im * *radicand) != imagSquared)
            return QStringLiteral("imaginary part of '%1' is not √(-D)/2a").arg(text);
        return QString();
    }
    return QStringLiteral("'%1' has a part missing").arg(text);
}

// The display boxes as the run's writes leave them.
inline solver::ResultFields fieldsOf(const SolveRecord &r)
{
    solver::ResultFields f;
    for (const solver::FieldWrite &w : r.writes) {
        const auto i = std::size_t(w.index == 1 ? 1 : 0);
        switch (w.field) {
        case solver::Field::Lblarri: f.lblarri[i] = w.text; break;
        case solver::Field::Lblaba: f.lblaba[i] = w.text; break;
        case solver::Field::Lblarri2: f.lblarri2[i] = w.text; break;
        case solver::Field::lbl2: f.lbl2[i] = w.text; break;
        case solver::Field::Text2: f.text2 = w.text; break;
        case solver::Field::Text3: f.text3 = w.text; break;
        case solver::Field::Lblpantalla2: f.exactCoverHidden[i] = true; break;
        case solver::Field::Label3:
        case solver::Field::lblpantalla1: break;
        }
    }
    return f;
}

// Every filled row of the exact column reads back as its root; the texts it must show are
// there.
inline QString exactColumnProblem(const SolveRecord &r, const Equation &e, const QString &sep)
{
    const solver::ResultFields f = fieldsOf(r);
    for (int row = 0; row < 2; ++row) {
        const int sign = row == 0 ? 1 : -1;
        if (r.rootKind == solver::RootKind::ComplexPair) {
            if (f.lblarri2[row].isEmpty())
                continue;
            if (f.lbl2[row] != complexWords)
                return QStringLiteral("row %1 without its words").arg(row);
            const QString problem = complexRowProblem(e, sign, f.lblarri2[row], sep);
            if (!problem.isEmpty())
                return problem;
            continue;
        }
        if (f.lblarri2[row].isEmpty() && f.lbl2[row].isEmpty()) {
            if (f.exactCoverHidden[row])
                return QStringLiteral("row %1 uncovered and empty").arg(row);
            continue;
        }
        if (!f.exactCoverHidden[row])
            return QStringLiteral("row %1 filled under its cover").arg(row);
        const QString problem = realRowProblem(e, sign, f.lblarri2[row], f.lbl2[row], sep);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

inline bool cancelled(const SolveRecord &r)
{
    if (!r.failure)
        return false;
    bool shown = false;
    for (const solver::FieldWrite &w : r.writes)
        shown = shown || (w.field == solver::Field::Text2 && !w.text.isEmpty());
    return solver::CalculateFailureAction(r.failure->number, shown)
           == solver::FailureAction::Cancel;
}

} // namespace exactcheck
