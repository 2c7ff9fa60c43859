// One running copy of the program's window for the tests of several copies at once: it opens
// on the user's settings file (under $XDG_CONFIG_HOME), says "listo" on its standard output,
// then reads one line: the objectName of an action to trigger before «Salir» (empty for none).
// It answers the exit question Yes and prints every message it would have shown.

#include "window_fixture.h"

#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    WindowFixture fx;
    settings::Store store(settings::Store::userFilePath());
    fx.services.yesNoAnswers.push_back(common::MessageAnswer::Yes);
    Form1 form(fx.services, store, testLocale());
    form.show();
    std::cout << "listo" << std::endl;
    std::string line;
    if (!std::getline(std::cin, line))
        return 2;
    if (!line.empty()) {
        QAction *action = form.findChild<QAction *>(QString::fromStdString(line));
        if (!action) {
            std::cout << "no action " << line << std::endl;
            return 2;
        }
        action->trigger();
    }
    form.CmdSal_Click();
    for (const ShownMessage &shown : fx.services.messages)
        std::cout << "mensaje: " << shown.text.toStdString() << std::endl;
    return form.isVisible() ? 1 : 0;
}
