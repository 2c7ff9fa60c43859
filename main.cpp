#include "common/platform.h"
#include "common/services.h"
#include "settings/store.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
