#pragma once

// The branches of a solve on exact values; used by solver::Solve only (GMP inside).

#include "solver/exact_forms.h"
#include "solver/exact_number.h"

#include <QLocale>

namespace solver {

// The working values as the decimal solution leaves them, exact.
struct ExactWorking
{
    mpq_class a;      // positive
    mpq_class b;
    mpq_class c;
    mpq_class minusB;
    mpq_class twoA;
    mpq_class D;      // b² - 4ac
    // √D for real roots, √(-D) for complex ones.
    const exact::Surd *root = nullptr;
};

// Real roots (D >= 0): the unreduced quotients, and the reduced fraction or radical form.
BranchResult RealExactForms(const ExactWorking &w, bool simplifyReal, const QLocale &locale);

// Complex roots (D < 0): all three columns in complex form; also gives k.
BranchResult ComplexSolutions(const ExactWorking &w, bool simplifyComplex,
                              const QLocale &locale, int *squareFactor = nullptr);

} // namespace solver
