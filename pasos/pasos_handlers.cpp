#include "pasos/form_pasos.h"
#include "window/coefficient_row.h"
#include "window/form1.h"

#include "entry/numeric_text.h"

#include <QAction>
#include <QLineEdit>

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
        if (!formPasos->restorePlace(store))
            formPasos->placeBeside(*this);
        formPasos->keepPlaceIn(store, [this](const auto &values) { return storeValues(values); });
        connect(formPasos, &FormPasos::recalculationAsked, this, &Form1::CmdCal_Click);
        // Boxes that no longer hold the equation shown make the steps out of date; the next
        // completed calculation brings them up to date.
        for (QLineEdit *box : coefficientRow->allBoxes()) {
            connect(box, &QLineEdit::textChanged, formPasos, [this] {
                if (formPasos->hasRun() && lastRun)
                    formPasos->setStale(coefficientRow->comparableTexts() != shownBoxes);
            });
        }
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
            formPasos->setStale(coefficientRow->comparableTexts() != shownBoxes);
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
        for (auto &value : formPasos->placeForSaving())
            values.push_back(std::move(value));
    }
}
