// The program's launcher: it decides between the command line and the window, and loads the
// module that holds the one asked for. It links against the C library alone, so that the
// libraries a module brings in are bound in a search scope as short as an executable linked
// to them directly would give them; with Qt Core in the launcher, every symbol the widget
// and graphics libraries bind was first looked for in Qt Core and the libraries it needs.

#include "cli/display_check.h"
#include "cli/wants_command_line.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifndef CUADRIX_WINDOW_MODULE
#error "CUADRIX_WINDOW_MODULE names the window's module file"
#endif
#ifndef CUADRIX_CLI_MODULE
#error "CUADRIX_CLI_MODULE names the command line's module file"
#endif

namespace {

using Entry = int (*)(int, char **);

// The directory of the running executable, with its final slash; empty when unknown.
void executableDir(char (&dir)[PATH_MAX])
{
    const ssize_t n = readlink("/proc/self/exe", dir, sizeof dir - 1);
    dir[n > 0 ? n : 0] = '\0';
    if (char *slash = strrchr(dir, '/'))
        slash[1] = '\0';
    else
        dir[0] = '\0';
}

// A module lives beside the executable (the build tree) or in the program's library
// directory (an installed copy). It is opened with lazy binding: binding every function of it
// and of the libraries it brings in at once would cost the start-up a few milliseconds for
// functions never called.
int runModule(const char *file, const char *entry, const char *what, int argc, char *argv[])
{
    char dir[PATH_MAX];
    executableDir(dir);
    // Only ever by a full path: a bare or relative name would let the library search path
    // or the working directory decide what code runs.
    if (dir[0] != '/') {
        fprintf(stderr, "cuadrix: no se puede abrir %s: no se sabe dónde está el programa\n", what);
        return 1;
    }
    char errors[2 * PATH_MAX + 512] = "";
    const char *const places[] = {"", CUADRIX_MODULE_DIR "/"};
    for (const char *place : places) {
        char path[PATH_MAX];
        if (snprintf(path, sizeof path, "%s%s%s", dir, place, file) >= int(sizeof path))
            continue;
        void *module = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
        Entry run = module ? reinterpret_cast<Entry>(dlsym(module, entry)) : nullptr;
        if (run)
            return run(argc, argv);
        const size_t used = strlen(errors);
        snprintf(errors + used, sizeof errors - used, "%s\n", dlerror());
    }
    fprintf(stderr, "cuadrix: no se puede abrir %s:\n%s", what, errors);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (cli::WantsCommandLine(argc - 1, argv + 1))
        return runModule(CUADRIX_CLI_MODULE, "cuadrix_cli_main", "la línea de órdenes", argc, argv);
    const auto environment = [](const char *name) -> const char * { return getenv(name); };
    if (!cli::HasDisplay(argc - 1, argv + 1, environment)) {
        fputs(cli::NoDisplayMessage, stderr);
        return cli::NoDisplayStatus;
    }
    return runModule(CUADRIX_WINDOW_MODULE, "cuadrix_window_main", "la ventana", argc, argv);
}
