/*
 * Exports one C entry that returns a static table of forwarding functions, with the version and
 * record sizes a caller compares before calling through it.
 */
#include "common/version.h"
#include "solver/gmp_pool.h"
#include "solver/solver_module.h"

#include <QtGlobal>

#include <mutex>

namespace {

solver::SolveRecord solve(solver::CoefficientBoxes &boxes, const solver::SolveOptions &options)
{
    return solver::Solve(boxes, options);
}

equation::Parsed parseEquation(QStringView text, const QLocale &locale)
{
    return equation::Parse(text, locale);
}

} // namespace

extern "C" Q_DECL_EXPORT const solver::SolverModule *cuadrix_solver_entry()
{
    // Filled by position: swapping the two adjacent sizes would still compile, but the loader
    // would then refuse the module.
    static const solver::SolverModule module{common::versionText, sizeof(solver::SolveRecord),
                                             sizeof(solver::SolveOptions), &solve,
                                             sizeof(equation::Parsed), &parseEquation};
    static std::once_flag pooled;
    // Concurrent first callers wait here, so none receives the table before the allocation is
    // switched.
    std::call_once(pooled, [] { solver::UsePooledGmpAllocation(); });
    return &module;
}
