#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>

// An equation as people type it ("2x² − 3x = 5", "(x + 1)(x − 2) = 0", "0,1x^2 = 0,3x - 0,2"),
// read into the coefficients of a·X² + b·X + c = 0 with everything moved to the left. The
// arithmetic is exact, on the same rationals the solve uses, so that the boxes get the
// equation that was written and not a rounded neighbour of it. No GMP type shows here: the
// window reads the result as texts.
namespace equation {

struct Parsed
{
    bool ok = false;
    // When !ok: the reason, in Spanish, and where it lies in the text: `position` is the index
    // of the first character concerned (in UTF-16 units, as QString counts), `length` how
    // many characters it spans; position -1 when the reason concerns the whole equation
    // (no square term left, a coefficient out of range).
    QString error;
    int position = -1;
    int length = 0;
    // a, b, c exactly, "p" or "p/q" in lowest terms ("-3/10").
    std::array<QString, 3> exact;
    // The texts for the four coefficient boxes (d = "0") under the locale given: the exact
    // decimals of a, b, c when they have one; otherwise the whole equation multiplied by the
    // least common multiple of the denominators, which has the same solutions.
    std::array<QString, 4> boxes;
    // That multiplier as a text ("3"), empty when the boxes hold a, b, c themselves.
    QString factor;
};

// Reads one equation. `locale` gives the decimal separator; the other separator ("," or ".")
// is read as a decimal separator too where it cannot be a digit group (a group has exactly
// three digits).
Parsed Parse(QStringView text, const QLocale &locale);

// Whether a text looks like an equation rather than a number or an option: it holds an x (or
// X) or an "=". For the command line, which takes a single equation as its argument.
bool LooksLikeEquation(QStringView text);

} // namespace equation
