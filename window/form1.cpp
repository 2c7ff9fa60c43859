#include "window/form1.h"

#include "settings/store.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>

Form1::Form1(common::Services &services, settings::Store &store, const QLocale &locale,
             QWidget *parent)
    : QMainWindow(parent), services(services), store(store), locale(locale)
{
}

Form1::~Form1() = default;

bool Form1::event(QEvent *event) { return QMainWindow::event(event); }
bool Form1::eventFilter(QObject *watched, QEvent *event) { return QMainWindow::eventFilter(watched, event); }
void Form1::resizeEvent(QResizeEvent *event) { QMainWindow::resizeEvent(event); }
void Form1::closeEvent(QCloseEvent *event) { QMainWindow::closeEvent(event); }
void Form1::mousePressEvent(QMouseEvent *event) { QMainWindow::mousePressEvent(event); }
QAction *Form1::toolbarButton(const QString &key) const
{
    auto it = toolbarButtons.find(key);
    return it == toolbarButtons.end() ? nullptr : it->second;
}
