#include "solver/calculation.h"
#include "solver/solve_record.h"
#include "window/form1.h"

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

// The coefficient boxes as the solve reads and writes them: every write runs the box's
// change handling at once, and the solve reads the box back afterwards.
class WindowBoxes : public solver::CoefficientBoxes
{
public:
    explicit WindowBoxes(const std::array<QLineEdit *, 4> &boxes) : boxes(boxes) {}
    QString text(int index) const override { return boxes.at(index)->text(); }
    void setText(int index, const QString &text) override { boxes.at(index)->setText(text); }

private:
    const std::array<QLineEdit *, 4> &boxes;
};

} // namespace

// Reached from CmdCal, mnuCalcular (F5) and the toolbar button "Eje".
void Form1::CmdCal_Click()
{
    // No second run may start while this one waits in one of its message boxes.
    setCalculateEntryPointsEnabled(false);
    setCoverVisible(widgets.lblpantalla1, true);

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

    setCalculateEntryPointsEnabled(true);
}

void Form1::mnuCalcular_Click() { CmdCal_Click(); }

void Form1::setCalculateEntryPointsEnabled(bool enabled)
{
    widgets.CmdCal->setEnabled(enabled);
    items.mnuCalcular->setEnabled(enabled);
    if (QAction *eje = toolbarButton(QStringLiteral("Eje")))
        eje->setEnabled(enabled);
}

void Form1::writeDisplayBox(QLineEdit *box, const QString &text)
{
    const auto due = std::find(emptiesDue.begin(), emptiesDue.end(), box);
    if (emptyingDeferred && text.isEmpty()) {
        if (due == emptiesDue.end() && !box->text().isEmpty())
            emptiesDue.push_back(box);
        return;
    }
    if (due != emptiesDue.end()) {
        emptiesDue.erase(due);
        if (box->text() == text) {
            // Emptied and written again, the box would show its text from the start.
            box->setCursorPosition(0);
            return;
        }
    }
    box->setText(text);
}

void Form1::emptyDueDisplayBoxes()
{
    for (QLineEdit *box : std::exchange(emptiesDue, {}))
        box->setText(QString());
}

bool Form1::solveEquation(solver::SolveRecord &run)
{
    // While a run lasts, the display boxes it empties are emptied only when something could
    // show them: a message of the run, or its end. A box written again before that is written
    // once, and not at all when it gets back the text it held. Nothing can paint the window in
    // between, and a display box has no change handling of its own.
    struct DeferredEmptying
    {
        Form1 &form;
        explicit DeferredEmptying(Form1 &running) : form(running) { form.emptyingDeferred = true; }
        ~DeferredEmptying()
        {
            form.emptyingDeferred = false;
            form.emptyDueDisplayBoxes();
        }
    } const deferred(*this);
    // Earlier results go first, also when this run stops at validation.
    runStep([&] {
        // Qt raises no change for an empty text written over an empty one: only the boxes
        // that hold a text need the write.
        const auto clear = [this](QLineEdit *box) { writeDisplayBox(box, QString()); };
        for (int i = 0; i < 2; ++i) {
            clear(widgets.Lblarri[i]);
            clear(widgets.Lblaba[i]);
            clear(widgets.lbl2[i]);
            clear(widgets.Lblarri2[i]);
            setCoverVisible(widgets.Lblpantalla2[i], true);
        }
        // Qt raises no change for a text that is already empty, but an echo may still show
        // the "Operación cancelada." of the last run: the echo follows the write regardless.
        const auto empty = [this](QLineEdit *box, void (Form1::*change)()) {
            if (box->text().isEmpty())
                (this->*change)();
            else
                box->setText(QString());
        };
        empty(widgets.Text2, &Form1::Text2_Change);
        empty(widgets.Text3, &Form1::Text3_Change);
    });

    runStep([&] { ValidateCoefficients(); });
    if (inputInvalid)
        return false; // the message has been shown and the offending box has the focus

    WindowBoxes boxes(widgets.Text1);
    run = solver::Solve(boxes, solveOptions());
    if (run.squareTermZero) {
        // An equation without the square term is not solved.
        ShowError(QStringLiteral("Valor introducido elevado al cuadrado no válido."));
        invalidFieldIndex = 0;
        Activa1();
        return false;
    }
    for (const solver::FieldWrite &write : run.writes)
        showField(write);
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

void Form1::showField(const solver::FieldWrite &write)
{
    using solver::Field;
    switch (write.field) {
    case Field::Label3:
        // The X term is not shown while a result without it stands; the closing steps
        // bring it back.
        widgets.Label3->setText(QString());
        widgets.Text1[1]->setEnabled(false);
        break;
    case Field::Text2: widgets.Text2->setText(write.text); break;
    case Field::Text3: widgets.Text3->setText(write.text); break;
    case Field::Lblarri: writeDisplayBox(widgets.Lblarri[write.index], write.text); break;
    case Field::Lblaba: writeDisplayBox(widgets.Lblaba[write.index], write.text); break;
    case Field::Lblarri2: writeDisplayBox(widgets.Lblarri2[write.index], write.text); break;
    case Field::lbl2: writeDisplayBox(widgets.lbl2[write.index], write.text); break;
    case Field::lblpantalla1: setCoverVisible(widgets.lblpantalla1, false); break;
    case Field::Lblpantalla2: setCoverVisible(widgets.Lblpantalla2[write.index], false); break;
    }
}

// The closing steps of a completed solve.
void Form1::finishSolve(const solver::SolveRecord &run)
{
    invalidFieldIndex = 0;
    FocusInvalidBox();
    if (!widgets.Text1[1]->isEnabled()) {
        Label3_Click();
        widgets.Text1[1]->setText(QStringLiteral("0"));
    }
    // The boxes mostly hold these texts already; writing one again would only drop the
    // selection just made in Text1(0).
    const auto writeBack = [](QLineEdit *box, const QString &text) {
        if (box->text() != text)
            box->setText(text);
    };
    for (int i = 0; i < 3; ++i)
        writeBack(widgets.Text1[i], run.writeBack[i]);
    runCompleted(run);
}

void Form1::cancelSolve()
{
    const QString cancelled = QStringLiteral("Operación cancelada.");
    widgets.Label4->setText(cancelled);
    widgets.Label5->setText(cancelled);
    ShowError(abortMessage);
    // With the square factor taken out, a radicand beyond 32 bits cancels a solve that
    // would otherwise succeed.
    if (items.mnusimpli->isChecked())
        ShowError(QStringLiteral("Si la solución debería ser compleja, se recomienda\n"
                                 "desactivar la opción 'Simplificar Raiz compleja - F11'"));
    invalidFieldIndex = 0;
    FocusInvalidBox();
}

void Form1::dispatchCalculateFailure(const common::Failure &failure, const solver::SolveRecord &run)
{
    try {
        switch (
            solver::CalculateFailureAction(failure.number(), !widgets.Text2->text().isEmpty())) {
        case solver::FailureAction::SkipStep:
        case solver::FailureAction::CloseSolve: finishSolve(run); break;
        case solver::FailureAction::Cancel: cancelSolve(); break;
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
