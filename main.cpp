#include "common/services.h"
#include "settings/store.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cdx"));

    common::DesktopServices services;
    settings::Store store(settings::Store::userFilePath());
    Form1 window(services, store);
    window.show();
    return app.exec();
}
