#pragma once

#include "solver/solve_record.h"

#include <QLocale>
#include <QString>
#include <QWidget>

#include <optional>

class Grafica;
class QPushButton;
class QTextBrowser;

namespace common {
class Services;
}

// «Pasos y gráfica»: the way to the last completed solution, its parabola, and the ways to
// take them elsewhere. A window of its own beside the main one, never modal; it keeps
// nothing when it closes.
class FormPasos : public QWidget
{
    Q_OBJECT

public:
    FormPasos(common::Services &services, const QLocale &locale, QWidget *parent = nullptr);

    // Shows this calculation, replacing the one shown.
    void showRun(const solver::SolveRecord &run);
    bool hasRun() const { return m_run.has_value(); }

    // ---- commands (also reached from tests) ----
    void CmdCopiarPasos_Click();
    void CmdCopiarLatex_Click();
    void CmdGuardarGrafica_Click();
    void CmdGuardarPdf_Click();

private:
    void reportUnsaved(const QString &path);

    common::Services &services;
    QLocale locale;
    std::optional<solver::SolveRecord> m_run;
    QString plainText; // the steps as the clipboard and a screen reader get them
    QString latexText;
    QString htmlText;

    QTextBrowser *TextPasos = nullptr;
    Grafica *grafica = nullptr;
    QPushButton *CmdCopiarPasos = nullptr;
    QPushButton *CmdCopiarLatex = nullptr;
    QPushButton *CmdGuardarGrafica = nullptr;
    QPushButton *CmdGuardarPdf = nullptr;
};
