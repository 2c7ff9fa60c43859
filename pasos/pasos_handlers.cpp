#include "pasos/form_pasos.h"
#include "window/form1.h"

// Opened before any calculation, the window first runs one, so that it has something to
// show; a run that stops at validation leaves it empty.
void Form1::mnuPasos_Click()
{
    if (!lastRun)
        CmdCal_Click();
    if (!formPasos) {
        formPasos = new FormPasos(services, locale, this);
        if (lastRun)
            formPasos->showRun(*lastRun);
    }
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
