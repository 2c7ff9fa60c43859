#include "common/sibling_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace common {
namespace {

// The directory of the module this code is in, with its final slash; empty when it is not
// known by a full path.
std::string ownDirectory()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ownDirectory), &info) || !info.dli_fname)
        return {};
    std::string path = info.dli_fname;
    // A module opened by its full path is known by it; only the executable itself (this code
    // linked into a program rather than a module) goes by the name it was started with.
    if (path.empty() || path.front() != '/') {
        char exe[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        path.assign(exe, n > 0 ? std::size_t(n) : 0);
    }
    const std::size_t slash = path.rfind('/');
    // Only ever by a full path: a relative one would let the working directory decide what
    // code runs.
    if (path.empty() || path.front() != '/' || slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

} // namespace

void *openSiblingModule(const char *file, const char *entry, const char *what)
{
    const std::string dir = ownDirectory();
    if (dir.empty()) {
        std::fprintf(stderr, "cuadrix: no se puede abrir %s: no se sabe dónde está el programa\n",
                     what);
        return nullptr;
    }
    const std::string path = dir + file;
    void *handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    void *symbol = handle ? dlsym(handle, entry) : nullptr;
    if (!symbol) {
        std::fprintf(stderr, "cuadrix: no se puede abrir %s:\n%s\n", what, dlerror());
        if (handle)
            dlclose(handle);
    }
    return symbol;
}

} // namespace common
