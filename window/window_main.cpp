#include "cli/exercises_cli.h"
#include "common/desktop_services.h"
#include "exercises/sheet_pdf.h"
#include "common/platform.h"
#include "settings/store.h"
#include "window/form1.h"
#include "window/window_style.h"

#include <QApplication>

// The window's side of the program, kept in a module of its own that the executable loads
// only when it opens the window: the command line then starts without the widget and
// graphics libraries.
extern "C" Q_DECL_EXPORT int cuadrix_window_main(int argc, char *argv[])
{
    // A worksheet PDF asked for on the command line is drawn here, with no window.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (cli::WantsExercises(arguments))
        return cli::ExercisesMain(arguments, &exercises::WriteSheetPdf);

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
