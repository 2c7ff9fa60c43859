#include "cli/command_line.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <unistd.h>

#ifndef CUADRIX_WINDOW_MODULE
#error "CUADRIX_WINDOW_MODULE names the window's module file"
#endif

namespace {

// The directory of the running executable, with its final slash.
std::string executableDir()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return std::string("./");
    const std::string exe(path, std::size_t(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

// The window lives in a module beside the executable (the build tree) or in the program's
// library directory (an installed copy). It is opened with lazy binding: binding every
// function of the module and of the graphics libraries it brings in at once would cost the
// start-up a few milliseconds for functions the window never calls.
int runWindow(int argc, char *argv[])
{
    const std::string dir = executableDir();
    std::string errors;
    for (const std::string &candidate :
         {dir + CUADRIX_WINDOW_MODULE, dir + CUADRIX_WINDOW_MODULE_DIR "/" CUADRIX_WINDOW_MODULE}) {
        void *module = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            errors += std::string(dlerror()) + "\n";
            continue;
        }
        using Main = int (*)(int, char **);
        if (auto windowMain = reinterpret_cast<Main>(dlsym(module, "cuadrix_window_main")))
            return windowMain(argc, argv);
        errors += std::string(dlerror()) + "\n";
    }
    std::fprintf(stderr, "cuadrix: no se puede abrir la ventana:\n%s", errors.c_str());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (cli::WantsCommandLine(arguments))
        return cli::Main(arguments);
    return runWindow(argc, argv);
}
