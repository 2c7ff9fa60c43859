#pragma once

#include "common/failure.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// The fraction and exact columns of a solve, computed without a window. Each numbered step
// of a branch is one unit for the calculate command's skip rule: a division by zero abandons
// that step alone; any other failure ends the branch and is returned to the command, with
// the fields as far as they got.
namespace solver {

// The working values of one run as the decimal solution leaves them.
struct Working
{
    double a = 0;      // positive
    double b = 0;
    double c = 0;
    double minusB = 0;
    double twoA = 0;
    double D = 0;      // b*b - (4*a)*c
    double rootD = 0;  // sqrt(D) when D > 0, else 0 (unassigned)
    double num0 = 0;   // numerator of solution 1, free of cancellation
    double num1 = 0;   // numerator of solution 2
};

// The display boxes a branch writes. They all start empty, so an empty text is also what a
// field shows when its step did not run.
struct ResultFields
{
    std::array<QString, 2> lblarri;  // fraction column numerators
    std::array<QString, 2> lblaba;   // fraction column denominators
    std::array<QString, 2> lblarri2; // exact column numerators
    std::array<QString, 2> lbl2;     // exact column denominators
    std::array<bool, 2> exactCoverHidden{false, false}; // Lblpantalla2(i) hidden
    QString text2;                    // decimal column, complex branch only
    QString text3;
};

struct BranchResult
{
    ResultFields fields;
    std::optional<common::Failure> failure; // the failure that ended the branch, if any
};

// Real roots (D >= 0): the unreduced quotients, and the reduced fraction or radical form.
BranchResult RealExactForms(const Working &w, bool simplifyReal, const QLocale &locale);

// Complex roots (D < 0): all three columns in complex form.
BranchResult ComplexSolutions(const Working &w, bool simplifyComplex, const QLocale &locale);

} // namespace solver
