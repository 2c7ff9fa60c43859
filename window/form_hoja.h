#pragma once

#include "exercises/sheet.h"

#include <QDialog>
#include <QLocale>

class ExerciseChoice;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace common {
class Services;
}
namespace settings {
class Store;
}

// «Hoja de ejercicios»: a worksheet for a class, with the answers on pages of their own,
// saved as a PDF or as LaTeX. The seed shown makes the same sheet again.
class FormHoja : public QDialog
{
    Q_OBJECT

public:
    FormHoja(common::Services &services, settings::Store &store, const QLocale &locale,
             QWidget *parent = nullptr);

    // The sheet as the dialog stands.
    exercises::Sheet sheet() const;

    // ---- commands (also reached from tests) ----
    void CmdNueva_Click();
    void CmdGuardar_Click();

private:
    common::Services &services;
    settings::Store &store;
    QLocale locale;

    QLineEdit *TextTitulo = nullptr;
    QSpinBox *SpinCuantas = nullptr;
    ExerciseChoice *choice = nullptr;
    QLineEdit *TextSemilla = nullptr;
    QPushButton *CmdNueva = nullptr;
    QCheckBox *ChkPasos = nullptr;
    QRadioButton *OptPdf = nullptr;
    QRadioButton *OptLatex = nullptr;
    QPushButton *CmdGuardar = nullptr;
};
