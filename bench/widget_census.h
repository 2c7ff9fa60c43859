#pragma once

#include <QString>
#include <QWidget>

#include <cstdio>
#include <map>

// Prints how many widgets of each class a window is built of, the window itself counted
// under `windowClass`, so that the program and its bare peer can be compared line by line.
inline void printWidgetCensus(QWidget *window, const QString &windowClass)
{
    std::map<QString, int> byClass;
    int total = 1;
    byClass[windowClass] += 1;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        byClass[QString::fromLatin1(w->metaObject()->className())] += 1;
        ++total;
    }
    for (const auto &[name, count] : byClass)
        std::printf("%-28s %d\n", qPrintable(name), count);
    std::printf("%-28s %d\n", "total", total);
}
