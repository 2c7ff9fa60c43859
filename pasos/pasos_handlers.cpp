#include "pasos/form_pasos.h"
#include "window/form1.h"

#include <QAction>

namespace {

bool sameWrites(const solver::SolveRecord &one, const solver::SolveRecord &other)
{
    if (one.writes.size() != other.writes.size() || one.writeBack != other.writeBack
        || one.rootKind != other.rootKind)
        return false;
    for (std::size_t i = 0; i < one.writes.size(); ++i) {
        const solver::FieldWrite &a = one.writes[i];
        const solver::FieldWrite &b = other.writes[i];
        if (a.field != b.field || a.index != b.index || a.text != b.text)
            return false;
    }
    return true;
}

} // namespace

// Opened before any calculation, the window first runs one, so that it has something to
// show; a run that stops at validation leaves it empty.
void Form1::mnuPasos_Click()
{
    if (!formPasos) {
        formPasos = new FormPasos(services, locale, this);
        formPasos->restorePlace(store);
        if (lastRun) {
            // The calculate command writes the run's exact values out only while this window
            // exists, and the steps and the graph need them for the quantities beyond the
            // double range (b² of 1E-300 is 1E-600, not 0). The run made before is solved
            // again with them; it is the same run as long as it shows the same texts.
            if (!lastRun->exactTexts) {
                const solver::SolveRecord again = solver::Solve(lastRun->given, solveOptions());
                if (sameWrites(again, *lastRun))
                    lastRun = again;
            }
            formPasos->showRun(*lastRun);
        }
    }
    if (!lastRun)
        CmdCal_Click();
    const bool wasHidden = !formPasos->isVisible();
    formPasos->show();
    if (wasHidden)
        formPasos->keepOnScreen();
    formPasos->raise();
    formPasos->activateWindow();
}

void Form1::addPasosPlace(std::vector<std::pair<QString, QString>> &values) const
{
    if (formPasos) {
        for (auto &value : formPasos->placeValues())
            values.push_back(std::move(value));
    }
}
