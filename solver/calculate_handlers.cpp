#include "solver/calculation.h"
#include "solver/exact_forms.h"
#include "window/form1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

struct Form1::CalculateRun
{
    // a, b and c hold the box texts until the sign normalisation turns them into numbers.
    solver::WorkingValue a;
    solver::WorkingValue b;
    solver::WorkingValue c;
    double minusB = 0;
    double twoA = 0;
    double fourAC = 0;
    double D = 0;
    double rootD = 0; // stays 0 unless D > 0
    double num0 = 0;
    double num1 = 0;
    bool closing = false;

    solver::Working working(const QLocale &locale) const
    {
        return {a.number(locale), b.number(locale), c.number(locale), minusB, twoA, D, rootD,
                num0, num1};
    }
};

namespace {

// Each step of a run is one unit: a division by zero abandons that step alone and the run
// goes on with the next; any other failure ends the run through the command's dispatch.
template <typename Step>
void runStep(Step &&step)
{
    try {
        step();
    } catch (const common::Failure &failure) {
        if (failure.number() != common::DivisionByZero)
            throw;
    }
}

// A failure a branch handed back is treated as if its step had thrown it here.
void throwBranchFailure(const solver::BranchResult &result)
{
    if (result.failure)
        throw *result.failure;
}

} // namespace

// Reached from CmdCal, mnuCalcular (F5) and the toolbar button "Eje".
void Form1::CmdCal_Click()
{
    // No second run may start while this one waits in one of its message boxes.
    setCalculateEntryPointsEnabled(false);
    setCoverVisible(lblpantalla1, true);

    CalculateRun run;
    try {
        if (solveEquation(run))
            finishSolve(run);
    } catch (const common::Failure &failure) {
        dispatchCalculateFailure(failure, run);
    }

    setCalculateEntryPointsEnabled(true);
}

void Form1::mnuCalcular_Click()
{
    CmdCal_Click();
}

void Form1::setCalculateEntryPointsEnabled(bool enabled)
{
    CmdCal->setEnabled(enabled);
    mnuCalcular->setEnabled(enabled);
    if (QAction *eje = toolbarButton(QStringLiteral("Eje")))
        eje->setEnabled(enabled);
}

bool Form1::solveEquation(CalculateRun &run)
{
    // Earlier results go first, also when this run stops at validation.
    runStep([&] {
        for (int i = 0; i < 2; ++i) {
            Lblarri[i]->setText(QString());
            Lblaba[i]->setText(QString());
            lbl2[i]->setText(QString());
            Lblarri2[i]->setText(QString());
            setCoverVisible(Lblpantalla2[i], true);
        }
        // Qt raises no change for a text that is already empty, but an echo may still show
        // the "Operación cancelada." of the last run: the echo follows the write regardless.
        const auto empty = [this](QLineEdit *box, void (Form1::*change)()) {
            if (box->text().isEmpty())
                (this->*change)();
            else
                box->setText(QString());
        };
        empty(Text2, &Form1::Text2_Change);
        empty(Text3, &Form1::Text3_Change);
    });

    runStep([&] { ValidateCoefficients(); });
    if (inputInvalid)
        return false; // the message has been shown and the offending box has the focus

    // An equation without the square term is not solved.
    bool squareTermMissing = false;
    runStep([&] { squareTermMissing = entry::TextToNumber(Text1[0]->text(), locale) == 0; });
    if (squareTermMissing) {
        ShowError(QStringLiteral("Valor introducido elevado al cuadrado no válido."));
        invalidFieldIndex = 0;
        Activa1();
        return false;
    }

    runStep([&] { run.a = solver::WorkingValue::fromText(Text1[0]->text()); });
    runStep([&] {
        run.minusB = -entry::TextToNumber(Text1[1]->text(), locale);
        run.b = solver::WorkingValue::fromText(Text1[1]->text());
    });

    // d moves to the left, so the user sees the equation rewritten with 0 on the right.
    runStep([&] {
        const double d = entry::TextToNumber(Text1[3]->text(), locale);
        if (d != 0) {
            const double c = entry::TextToNumber(Text1[2]->text(), locale);
            Text1[2]->setText(entry::NumberToText(common::add(c, -d), locale));
            Text1[3]->setText(QStringLiteral("0"));
        }
        run.c = solver::WorkingValue::fromText(Text1[2]->text());
    });

    // From here on a > 0.
    runStep([&] {
        if (run.a.number(locale) >= 0)
            return;
        run.a = solver::WorkingValue::fromNumber(-run.a.number(locale));
        run.b = solver::WorkingValue::fromNumber(-run.b.number(locale));
        run.c = solver::WorkingValue::fromNumber(-run.c.number(locale));
        run.minusB = -run.minusB;
        for (QLineEdit *box : Text1)
            box->setText(entry::NumberToText(-entry::TextToNumber(box->text(), locale), locale));
    });

    // The X term is not shown while a result without it stands; the closing steps bring it
    // back.
    runStep([&] {
        if (run.b.number(locale) == 0) {
            Label3->setText(QString());
            Text1[1]->setEnabled(false);
        }
    });

    runStep([&] {
        run.twoA = common::mul(run.a.number(locale), 2);
        const solver::Discriminant d = solver::ComputeDiscriminant(
            run.a.number(locale), run.b.number(locale), run.c.number(locale));
        run.fourAC = d.fourAC;
        run.D = d.D;
    });

    if (run.D < 0) {
        solveComplexRoots(run);
        return true;
    }

    runStep([&] {
        if (run.D > 0)
            run.rootD = std::sqrt(run.D);
        const solver::Numerators n =
            solver::RootNumerators(run.b.number(locale), run.c.number(locale), run.D,
                                   run.minusB, run.rootD, run.fourAC);
        run.num0 = n.num0;
        run.num1 = n.num1;
        Text2->setText(entry::NumberToText(common::div(run.num0, run.twoA), locale));
        if (run.D > 0)
            Text3->setText(entry::NumberToText(common::div(run.num1, run.twoA), locale));
        else
            Text3->setText(Text2->text()); // one double root
        setCoverVisible(lblpantalla1, false);
    });

    runStep([&] {
        const solver::BranchResult r =
            solver::RealExactForms(run.working(locale), mnusimplireal->isChecked(), locale);
        const solver::ResultFields &f = r.fields;
        for (int i = 0; i < 2; ++i) {
            Lblarri[i]->setText(f.lblarri[i]);
            Lblaba[i]->setText(f.lblaba[i]);
        }
        for (int i = 0; i < 2; ++i) {
            Lblarri2[i]->setText(f.lblarri2[i]);
            lbl2[i]->setText(f.lbl2[i]);
            if (f.exactCoverHidden[i])
                setCoverVisible(Lblpantalla2[i], false);
        }
        throwBranchFailure(r);
    });
    return true;
}

void Form1::solveComplexRoots(CalculateRun &run)
{
    runStep([&] {
        const solver::BranchResult r =
            solver::ComplexSolutions(run.working(locale), mnusimpli->isChecked(), locale);
        const solver::ResultFields &f = r.fields;
        lbl2[0]->setText(f.lbl2[0]);
        lbl2[1]->setText(f.lbl2[1]);
        Lblarri[0]->setText(f.lblarri[0]);
        Lblarri[1]->setText(f.lblarri[1]);
        Text2->setText(f.text2);
        Text3->setText(f.text3);
        Lblarri2[0]->setText(f.lblarri2[0]);
        Lblarri2[1]->setText(f.lblarri2[1]);
        throwBranchFailure(r);
    });
}

// The closing steps of a completed solve.
void Form1::finishSolve(CalculateRun &run)
{
    run.closing = true;
    invalidFieldIndex = 0;
    FocusInvalidBox();
    if (!Text1[1]->isEnabled()) {
        Label3_Click();
        Text1[1]->setText(QStringLiteral("0"));
    }
    // The boxes mostly hold these texts already; writing one again would only drop the
    // selection just made in Text1(0).
    const auto writeBack = [](QLineEdit *box, const QString &text) {
        if (box->text() != text)
            box->setText(text);
    };
    writeBack(Text1[0], run.a.text(locale));
    writeBack(Text1[1], run.b.text(locale));
    writeBack(Text1[2], run.c.text(locale));
}

void Form1::cancelSolve()
{
    const QString cancelled = QStringLiteral("Operación cancelada.");
    Label4->setText(cancelled);
    Label5->setText(cancelled);
    ShowError(abortMessage);
    // With the square factor taken out, a radicand beyond 32 bits cancels a solve that
    // would otherwise succeed.
    if (mnusimpli->isChecked())
        ShowError(QStringLiteral("Si la solución debería ser compleja, se recomienda\n"
                                 "desactivar la opción 'Simplificar Raiz compleja - F11'"));
    invalidFieldIndex = 0;
    FocusInvalidBox();
}

void Form1::dispatchCalculateFailure(const common::Failure &failure, CalculateRun &run)
{
    // The closing steps are not repeated for a failure of their own: the run just unlocks.
    if (run.closing)
        return;
    try {
        switch (solver::CalculateFailureAction(failure.number(), !Text2->text().isEmpty())) {
        case solver::FailureAction::SkipStep:
        case solver::FailureAction::CloseSolve:
            finishSolve(run);
            break;
        case solver::FailureAction::Cancel:
            cancelSolve();
            break;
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
