#include "cli/command_line.h"
#include "cli/display_check.h"
#include "cli/wants_command_line.h"
#include "common/platform.h"
#include "settings/store.h"
#include "solver/gmp_pool.h"
#include "window/desktop_services.h"
#include "window/form1.h"
#include "window/window_style.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// The command line needs no display, so it starts no QApplication: it runs where there is
// no X server or Wayland session at all.
int runCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return cli::Main(arguments);
}

int runWindow(int argc, char *argv[])
{
    // Before any GMP or MPFR number of the process exists.
    solver::UsePooledGmpAllocation();
    QApplication app(argc, argv);
    window::useWindowStyle();
    QApplication::setApplicationName(QStringLiteral("Cdx"));
    // Matches the running window to its desktop entry where the session asks by id (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(CUADRIX_APP_ID));
    // Yes/No, Cancel and the boxes' own edit menu speak Spanish like the rest of the window.
    common::installSpanishQtTranslations();

    common::DesktopServices services;
    settings::Store store(settings::Store::userFilePath());
    Form1 window(services, store);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (cli::WantsCommandLine(argc - 1, argv + 1))
        return runCommandLine(argc, argv);
    // Qt would abort with an English hint of its own where no graphical session is there.
    const auto environment = [](const char *name) -> const char * { return std::getenv(name); };
    if (!cli::HasDisplay(argc - 1, argv + 1, environment)) {
        std::fputs(cli::NoDisplayMessage, stderr);
        return cli::NoDisplayStatus;
    }
    return runWindow(argc, argv);
}
