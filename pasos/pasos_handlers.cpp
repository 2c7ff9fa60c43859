#include "pasos/form_pasos.h"
#include "window/form1.h"

// Opened before any calculation, the window first runs one, so that it has something to
// show; a run that stops at validation leaves it empty. A calculation made before the
// window was first opened is shown without the exact values of quantities beyond the double
// range, which the calculate command writes out only while the window exists.
void Form1::mnuPasos_Click()
{
    if (!formPasos) {
        formPasos = new FormPasos(services, locale, this);
        if (lastRun)
            formPasos->showRun(*lastRun);
    }
    if (!lastRun)
        CmdCal_Click();
    formPasos->show();
    formPasos->raise();
    formPasos->activateWindow();
}

void Form1::runCompleted(const solver::SolveRecord &run)
{
    lastRun = run;
    if (formPasos)
        formPasos->showRun(run);
}
