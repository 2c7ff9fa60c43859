#pragma once

// Exact values of a solve and their nearest doubles. Used only inside cuadrix_core's own
// source files: GMP and MPFR stay out of every header that the window or a test includes.

#include <gmpxx.h>
#include <mpfr.h>

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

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

// q written exactly in the notation of entry::NumberToText (plain digits, or d,dddE±XX
// where NumberToText would use the exponent), with every significant digit q has; nothing
// when q is not a finite decimal (1/3).
std::optional<QString> DecimalText(const mpq_class &q, const QLocale &locale);

// The number text of the double nearest to q where it reads back as q itself, and otherwise
// the exact text of DecimalText: the text of q that the program shows wherever it must be
// true. Nothing for a q that has no exact text.
std::optional<QString> ShownText(const mpq_class &q, const QLocale &locale);

// The value `text`, the number text of the double nearest to q, reads back as.
mpq_class ReadBack(const mpq_class &q, const QString &text, const QLocale &locale);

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
    ~Surd();
    Surd(const Surd &) = delete;
    Surd &operator=(const Surd &) = delete;

    const mpq_class &delta() const { return m_delta; }
    bool rootRational() const { return m_rational; }
    // √delta itself, when rootRational().
    const mpq_class &root() const { return m_root; }

    // The sign (-1, 0, 1) of alpha + beta·√delta, decided exactly.
    int sign(const mpq_class &alpha, const mpq_class &beta) const;
    // The double nearest to alpha + beta·√delta.
    double nearest(const mpq_class &alpha, const mpq_class &beta) const;
    // The doubles nearest to alpha + beta·√delta and to alpha - beta·√delta, which share
    // most of the work.
    std::pair<double, double> nearestPair(const mpq_class &alpha, const mpq_class &beta) const;
    // Nearest integer of alpha + beta·√delta (halves to even, which only a rational can be);
    // `nearestValue`, the double nearest to it, where the caller has it already.
    mpz_class roundHalfEven(const mpq_class &alpha, const mpq_class &beta,
                            std::optional<double> nearestValue = std::nullopt) const;
    // The value as a rational, when it is one (beta = 0 or a rational root).
    std::optional<mpq_class> rational(const mpq_class &alpha, const mpq_class &beta) const;

private:
    std::pair<double, double> nearestOf(const mpq_class &alpha, const mpq_class &beta,
                                        bool withMinus) const;
    // A bound of √delta at the given precision, rounded down (MPFR_RNDD) or up (MPFR_RNDU).
    void rootBound(mpfr_ptr x, mpfr_prec_t precision, mpfr_rnd_t rounding) const;

    mpq_class m_delta;
    mpq_class m_root;
    bool m_rational = false;
    mutable mpfr_t m_rootLow, m_rootHigh;
    mutable mpfr_prec_t m_boundPrecision = 0; // 0: no bounds yet
};

} // namespace solver::exact
