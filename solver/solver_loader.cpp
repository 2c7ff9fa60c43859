#include "common/version.h"
#include "solver/solver_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

// The window's module has no solve of its own. GMP and MPFR, which the solve needs and nothing
// else of the window does, would otherwise be mapped and bound at every start (a third of a
// megabyte, and their symbols looked up, before the window shows); the solver's module beside
// this one is opened at the first calculation instead, once per run.
namespace solver {
namespace {

// The directory of the module this code is in, with its final slash; empty when it is not
// known by a full path.
std::string ownDirectory()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ownDirectory), &info) || !info.dli_fname)
        return {};
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    // Only ever by a full path: a relative one would let the working directory decide what
    // code runs.
    if (path.empty() || path.front() != '/' || slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

const SolverModule *openModule()
{
    const std::string dir = ownDirectory();
    if (dir.empty()) {
        std::fprintf(stderr, "cuadrix: no se puede abrir el módulo de cálculo: no se sabe "
                             "dónde está el programa\n");
        return nullptr;
    }
    const std::string path = dir + CUADRIX_SOLVER_MODULE;
    void *handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    auto entry = handle ? reinterpret_cast<CuadrixSolverEntry>(dlsym(handle, CUADRIX_SOLVER_ENTRY))
                        : nullptr;
    if (!entry) {
        std::fprintf(stderr, "cuadrix: no se puede abrir el módulo de cálculo:\n%s\n", dlerror());
        if (handle)
            dlclose(handle);
        return nullptr;
    }
    const SolverModule *module = entry();
    if (!module || std::strcmp(module->version, common::versionText) != 0
        || module->recordSize != sizeof(SolveRecord)
        || module->optionsSize != sizeof(SolveOptions)) {
        std::fprintf(stderr, "cuadrix: el módulo de cálculo %s es de otra versión del programa\n",
                     path.c_str());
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
