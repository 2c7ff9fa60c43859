#include "common/sibling_module.h"
#include "common/version.h"
#include "solver/solver_module.h"

#include <cstdio>
#include <cstring>

// The window's module has no solve of its own. GMP and MPFR, which the solve needs and nothing
// else of the window does, would otherwise be mapped and bound at every start (a third of a
// megabyte, and their symbols looked up, before the window shows); the solver's module beside
// this one is opened at the first calculation instead, once per run.
namespace solver {
namespace {

const SolverModule *openModule()
{
    auto entry = reinterpret_cast<CuadrixSolverEntry>(
        common::openSiblingModule(CUADRIX_SOLVER_MODULE, CUADRIX_SOLVER_ENTRY,
                                  "el módulo de cálculo (" CUADRIX_SOLVER_MODULE ")"));
    if (!entry)
        return nullptr;
    const SolverModule *module = entry();
    if (!module || std::strcmp(module->version, common::versionText) != 0
        || module->recordSize != sizeof(SolveRecord)
        || module->optionsSize != sizeof(SolveOptions)
        || module->parsedSize != sizeof(equation::Parsed)) {
        std::fprintf(stderr, "cuadrix: el módulo de cálculo (%s) es de otra versión del programa\n",
                     CUADRIX_SOLVER_MODULE);
        return nullptr;
    }
    return module;
}

// Opened once; a module that could not be opened is looked for again at the next
// calculation, so that the window reports each one.
const SolverModule &module()
{
    static const SolverModule *opened = nullptr;
    if (!opened)
        opened = openModule();
    if (!opened)
        throw SolverUnavailable("the solver's module cannot be opened");
    return *opened;
}

} // namespace

static equation::Parsed parseThroughModule(QStringView text, const QLocale &locale)
{
    return module().parseEquation(text, locale);
}

SolveRecord Solve(CoefficientBoxes &boxes, const SolveOptions &options)
{
    return module().solve(boxes, options);
}

SolveRecord Solve(const std::array<QString, 4> &texts, const SolveOptions &options)
{
    PlainBoxes boxes(texts);
    return Solve(boxes, options);
}

} // namespace solver

namespace equation {

Parsed Parse(QStringView text, const QLocale &locale)
{
    return solver::parseThroughModule(text, locale);
}

} // namespace equation
