#include "pasos/form_pasos.h"
#include "window/coefficient_row.h"
#include "window/form1.h"

#include "entry/numeric_text.h"

#include <QAction>
#include <QLineEdit>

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
            // double range (b² of 1E-300 is 1E-600, not 0), and for every exact form. The run
            // made before gets them, whatever the options are now.
            lastRun = solver::WithExactValues(*lastRun, solveOptions());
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
