#pragma once

#include "equation/equation.h"

#include <QDialog>
#include <QLocale>

#include <array>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// «Escribir ecuación...»: one line where the equation is typed or pasted, the coefficients it
// gives (or what cannot be read, marked in the text) shown as it is typed, and «Aceptar». The
// dialog is kept between uses, so it comes back with the last text.
class EquationDialog : public QDialog
{
    Q_OBJECT

public:
    EquationDialog(QWidget *parent, const QLocale &locale);

    // Shows it (window-modal) with its last text selected.
    void openForEntry();

signals:
    // «Aceptar» on an equation that reads: the texts for Text1(0)..Text1(3).
    void equationAccepted(const std::array<QString, 4> &boxes);

private:
    void textChanged(const QString &text);
    void accept() override;

    QLocale locale;
    QLineEdit *txtEcuacion = nullptr;
    QLabel *lblVistaPrevia = nullptr;
    QDialogButtonBox *buttons = nullptr;
    equation::Parsed parsed;
};
