#pragma once

#include "common/services.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <array>

class EquationDialog;
class FormHoja;
class FormPracticar;
class QWidget;

namespace settings {
class Store;
}

// The windows and dialogs the main window opens beside itself: practice, worksheets, the
// manual and the typed equation. Each is made at its first use as a child of the main window
// and kept, with what it holds, while that window lives; opening it again brings it forward.
class CompanionWindows : public QObject
{
    Q_OBJECT

public:
    CompanionWindows(QWidget *window, common::Services &services, settings::Store &store,
                     const QLocale &locale);

    // «Practicar...»: one window for the session, with its score.
    void showPractice();
    // «Hoja de ejercicios...»: the dialog keeps its title, count and seed.
    void showWorksheet();
    void showManual();
    // «Escribir ecuación...»: the dialog, with its last text.
    void showEquationDialog();

signals:
    // The typed equation was accepted: the texts for Text1(0)..Text1(3).
    void equationAccepted(const std::array<QString, 4> &boxes);

private:
    QWidget *const window;
    common::Services &services;
    settings::Store &store;
    const QLocale locale;

    FormPracticar *formPracticar = nullptr;
    FormHoja *formHoja = nullptr;
    QWidget *formManual = nullptr;
    EquationDialog *equationDialog = nullptr;
};
