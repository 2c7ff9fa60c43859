#pragma once

#include "equation/equation.h"
#include "solver/solve_record.h"

#include <cstddef>

// What the solver's module (cuadrix_solver.so) hands the window's module that opens it. The
// two are built together: the version and the sizes of the records they pass each other
// tell a module of another build, which the window refuses rather than call.
namespace solver {

struct SolverModule
{
    const char *version;     // common::versionText
    std::size_t recordSize;  // sizeof(SolveRecord)
    std::size_t optionsSize; // sizeof(SolveOptions)
    SolveRecord (*solve)(CoefficientBoxes &boxes, const SolveOptions &options);
    // The equation reader of «Escribir ecuación...», on the solve's exact numbers.
    std::size_t parsedSize; // sizeof(equation::Parsed)
    equation::Parsed (*parseEquation)(QStringView text, const QLocale &locale);
};

} // namespace solver

// The module's one exported symbol. Opening it changes nothing; the first call also gives
// GMP and MPFR the window's pooled allocation (solver/gmp_pool.h), before any number of the
// process exists.
extern "C" {
using CuadrixSolverEntry = const solver::SolverModule *(*)();
}
#define CUADRIX_SOLVER_ENTRY "cuadrix_solver_entry"
