#pragma once

// Exact values of a solve and their nearest doubles. Used only inside cuadrix_core's own
// source files: GMP and MPFR stay out of every header that the window or a test includes.

#include <gmpxx.h>

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace solver::exact {

// The exact decimal value of a number text, read from its digits and never through a
// double. A text that is not numeric (the empty text included) throws
// common::Failure(TypeMismatch). A magnitude below the smallest double reads as 0, as the
// number text rules read it: its value could otherwise need unbounded digits
// ("1E-999999999").
mpq_class FromText(QStringView text, const QLocale &locale);

// The double nearest to q, a tie to the even neighbour; ±infinity when q lies beyond the
// double range (at or past the midpoint above the largest double). Subnormal results are
// rounded to the bits they keep.
double Nearest(const mpq_class &q);

// The exact value of q written as "p" or "p/q" in lowest terms.
QString RationalText(const mpq_class &q);

// Nearest integer, a half to the even neighbour.
mpz_class RoundHalfEven(const mpq_class &q);

// The 16-bit and 32-bit conversions of the solver on an exact value: nearest integer, halves
// to even; outside the range they throw common::Failure(Overflow).
qint16 ToInt16(const mpq_class &q);
qint32 ToInt32(const mpq_class &q);

// Numbers alpha + beta·√delta for one rational delta >= 0, compared and rounded exactly.
// When delta is the square of a rational the root is that rational and every number of the
// field is rational.
class Surd
{
public:
    explicit Surd(const mpq_class &delta);

    const mpq_class &delta() const { return m_delta; }
    bool rootRational() const { return m_rational; }
    // √delta itself, when rootRational().
    const mpq_class &root() const { return m_root; }

    // The sign (-1, 0, 1) of alpha + beta·√delta, decided exactly.
    int sign(const mpq_class &alpha, const mpq_class &beta) const;
    // The double nearest to alpha + beta·√delta.
    double nearest(const mpq_class &alpha, const mpq_class &beta) const;
    // Nearest integer of alpha + beta·√delta (halves to even, which only a rational can be).
    mpz_class roundHalfEven(const mpq_class &alpha, const mpq_class &beta) const;
    // The value as a rational, when it is one (beta = 0 or a rational root).
    std::optional<mpq_class> rational(const mpq_class &alpha, const mpq_class &beta) const;

private:
    mpq_class m_delta;
    mpq_class m_root;
    bool m_rational = false;
};

} // namespace solver::exact
