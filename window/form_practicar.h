#pragma once

#include "exercises/answers.h"
#include "exercises/generator.h"

#include <QLocale>
#include <QWidget>

#include <cstdint>
#include <vector>

class ExerciseChoice;
class FormPasos;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Services;
}
namespace settings {
class Store;
}

// «Practicar»: one equation at a time, the student's two roots judged, the steps on request
// and the score of the session. A window of its own beside the main one.
class FormPracticar : public QWidget
{
    Q_OBJECT

public:
    FormPracticar(common::Services &services, settings::Store &store, const QLocale &locale,
                  QWidget *parent = nullptr);

    // The equation shown (tests read its roots to answer).
    const exercises::Exercise *current() const;

    // ---- commands (also reached from tests) ----
    void CmdComprobar_Click();
    void CmdPasos_Click();
    void CmdSiguiente_Click();

private:
    void showCurrent();
    void newBatch();
    void announce(QLabel *label, const QString &text);

    common::Services &services;
    settings::Store &store;
    QLocale locale;
    std::vector<exercises::Exercise> batch;
    std::size_t position = 0;
    bool scored = false; // the equation shown has counted in the score
    int answered = 0;
    int right = 0;

    ExerciseChoice *choice = nullptr;
    QLabel *LblEcuacion = nullptr;
    QLineEdit *TextX1 = nullptr;
    QLineEdit *TextX2 = nullptr;
    QLabel *LblResultado = nullptr;
    QLabel *LblPuntos = nullptr;
    QPushButton *CmdComprobar = nullptr;
    QPushButton *CmdPasos = nullptr;
    QPushButton *CmdSiguiente = nullptr;
    FormPasos *formPasos = nullptr; // built when first asked for
};
