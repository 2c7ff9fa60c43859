#pragma once

#include "solver/solve_record.h"

#include <QLocale>
#include <QString>

#include <array>

// What one calculate run leaves in the main window's result boxes, read off its record, and
// the regional text of any value it rounded.
namespace pasos {

struct ShownFields
{
    std::array<QString, 2> decimal;     // Text2, Text3
    std::array<QString, 2> fractionNum; // Lblarri
    std::array<QString, 2> fractionDen; // Lblaba
    std::array<QString, 2> exactNum;    // Lblarri2
    std::array<QString, 2> exactDen;    // lbl2
};

// Both solutions' rows as the command line prints them: "Solución 1:", the decimal, the
// fraction (numerator/denominator) and the exact form, separated by tabs, one line each. The
// exact form of a complex root is its numerator alone (the denominator box holds words).
QString ResultLines(const ShownFields &shown, bool complex);
// The same six fields: decimal, fraction and exact form of the first row, then the second's.
std::array<QString, 6> ResultColumns(const ShownFields &shown, bool complex);

// The boxes after every write of the run, in its order: the texts they hold whether or not
// their cover is shown.
ShownFields ShownOf(const solver::SolveRecord &record);

// The value with the range of a long double: the double inside the double range, else (for
// one that overflows or underflows it) its exact value where the run has one.
long double WideValue(const solver::RoundedValue &value);

// The window's number text of the value; one beyond the double range, or too small for it,
// is written from its exact value as mantissa and power of ten (1,5E+400, -1E-600), where
// the run has one.
QString ValueText(const solver::RoundedValue &value, const QLocale &locale);

// A real root's decimal text: the main window's box where it holds one, else (a root beyond
// the double range, which the window leaves empty) the text of its exact value, else empty.
QString RootText(const solver::SolveRecord &run, int row, const QLocale &locale);

} // namespace pasos
