#include "cli/command_line.h"

#include <QString>
#include <QStringList>

// The command line's side of the program, in a module of its own like the window's: the
// launcher loads one or the other, so neither pays for loading the other's libraries.
extern "C" Q_DECL_EXPORT int cuadrix_cli_main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return cli::Main(arguments);
}
