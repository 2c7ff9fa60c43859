#include "pasos/form_pasos.h"
#include "calculation/calculation.h"
#include "solver/solve_record.h"
#include "window/announcer.h"
#include "window/coefficient_row.h"
#include "window/control_helpers.h"
#include "window/form1.h"
#include "window/result_panel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A step of the window's part of a run (solver::RunStep): a failure that ends the run goes
// on to the command's dispatch.
template <typename Step>
void runStep(Step &&step)
{
    if (std::optional<common::Failure> failure = solver::RunStep(std::forward<Step>(step)))
        throw *failure;
}

} // namespace

// Reached from CmdCal, mnuCalcular (F5) and the toolbar button "Eje".
void Form1::CmdCal_Click()
{
    // No second run may start while this one waits in one of its message boxes.
    const auto setEntryPointsEnabled = [this](bool enabled) {
        widgets.CmdCal->setEnabled(enabled);
        items.mnuCalcular->setEnabled(enabled);
        if (QAction *eje = window::toolbarButton(widgets.toolbarButtons, QStringLiteral("Eje")))
            eje->setEnabled(enabled);
    };
    setEntryPointsEnabled(false);

    solver::SolveRecord run;
    bool solved = false;
    try {
        solved = solveEquation(run);
    } catch (const common::Failure &failure) {
        dispatchCalculateFailure(failure, run);
    }
    if (solved) {
        try {
            finishSolve(run);
        } catch (const common::Failure &) {
            // The closing steps are not repeated for a failure of their own: the run just
            // unlocks.
        }
    }

    setEntryPointsEnabled(true);
}

void Form1::mnuCalcular_Click() { CmdCal_Click(); }

bool Form1::solveEquation(solver::SolveRecord &run)
{
    // The earlier results go first, also when this run stops at validation; the boxes the
    // run empties show empty at its end, or at a message of it.
    resultPanel->beginRun();
    struct RunEnd
    {
        ResultPanel &panel;
        ~RunEnd() { panel.endRun(); }
    } const runEnd{*resultPanel};

    runStep([&] { ValidateCoefficients(); });
    if (inputInvalid)
        return false; // the message has been shown and the offending box has the focus

    run = solver::Solve(*coefficientRow, solveOptions());
    if (run.squareTermZero) {
        // An equation without the square term is not solved.
        ShowError(QStringLiteral("Valor introducido elevado al cuadrado no válido."));
        invalidFieldIndex = 0;
        Activa1();
        return false;
    }
    for (const solver::FieldWrite &write : run.writes) {
        if (write.field == solver::Field::Label3) {
            // The X term is not shown while a result without it stands; the closing steps
            // bring it back.
            widgets.Label3->setText(QString());
            coefficientRow->box(1)->setEnabled(false);
            continue;
        }
        resultPanel->apply(write);
    }
    if (const auto &failure = run.failure)
        throw common::Failure(failure->number,
                              common::Failure::standardDescription(failure->number));
    return true;
}

solver::SolveOptions Form1::solveOptions() const
{
    // The exact values of a run are written out only for the steps window, which shows the
    // few that leave the double range (c/a of 1E300 over 1E-300) from them.
    return {locale, items.mnusimplireal->isChecked(), items.mnusimpli->isChecked(),
            formPasos != nullptr};
}

// The closing steps of a completed solve.
void Form1::finishSolve(const solver::SolveRecord &run)
{
    invalidFieldIndex = 0;
    FocusInvalidBox();
    if (!coefficientRow->box(1)->isEnabled()) {
        Label3_Click();
        coefficientRow->box(1)->setText(QStringLiteral("0"));
    }
    // The boxes mostly hold these texts already; writing one again would only drop the
    // selection just made in Text1(0).
    const auto writeBack = [](QLineEdit *box, const QString &text) {
        if (box->text() != text)
            box->setText(text);
    };
    for (int i = 0; i < 3; ++i)
        writeBack(coefficientRow->box(i), run.writeBack[i]);
    // A completed solve: the steps window, when open, follows it, and a screen reader hears
    // the solutions.
    lastRun = run;
    shownBoxes = coefficientRow->comparableTexts();
    if (formPasos)
        formPasos->showRun(run);
    announcer->sayResults(resultPanel->resultLines(run.rootKind == solver::RootKind::ComplexPair));
}

void Form1::dispatchCalculateFailure(const common::Failure &failure, const solver::SolveRecord &run)
{
    try {
        switch (
            solver::CalculateFailureAction(failure.number(), resultPanel->hasSolution())) {
        case solver::FailureAction::SkipStep:
        case solver::FailureAction::CloseSolve: finishSolve(run); break;
        case solver::FailureAction::Cancel: {
            resultPanel->showCancelled();
            ShowError(abortMessage);
            // With the square factor taken out, a radicand beyond 32 bits cancels a solve of
            // complex roots that would otherwise succeed.
            if (solver::AdvisesComplexOptionOff(run, items.mnusimpli->isChecked()))
                ShowError(QStringLiteral("Si la solución debería ser compleja, se recomienda\n"
                                         "desactivar la opción 'Simplificar Raiz compleja - F11'"));
            invalidFieldIndex = 0;
            FocusInvalidBox();
            break;
        }
        case solver::FailureAction::RefocusAndClose:
            invalidFieldIndex = 0;
            FocusInvalidBox();
            finishSolve(run);
            break;
        case solver::FailureAction::ReportAndUnlock:
            ShowError(QStringLiteral("Imposible continuar con la operación."));
            break;
        }
    } catch (const common::Failure &) {
        // A failure while the dispatch itself works leaves nothing to do but unlock.
    }
}
