#pragma once

// The branches of a solve on exact values; used by solver::Solve only (GMP inside).

#include "solver/exact_forms.h"
#include "solver/exact_number.h"

#include <QLocale>

#include <optional>

namespace solver {

// The working values of a run, exact: the run fills them step by step, and the branches
// take them as the decimal solution leaves them.
struct ExactWorking
{
    mpq_class a; // positive from the sign flip on
    mpq_class b;
    mpq_class c; // c - d once d has moved
    mpq_class minusB;
    mpq_class twoA;
    mpq_class D; // b² - 4ac
    // √D for real roots, √(-D) for complex ones.
    std::optional<exact::Surd> root;
    // Real roots: the doubles nearest to -b + √D and -b - √D.
    double num0 = 0;
    double num1 = 0;
};

// Real roots (D >= 0): the unreduced quotients, and the reduced fraction or radical form.
BranchResult RealExactForms(const ExactWorking &w, bool simplifyReal, const QLocale &locale);

// Complex roots (D < 0): all three columns in complex form; also gives k.
BranchResult ComplexSolutions(const ExactWorking &w, bool simplifyComplex, const QLocale &locale,
                              int *squareFactor = nullptr);

} // namespace solver
