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
        connect(formPasos, &FormPasos::recalculationAsked, this, &Form1::CmdCal_Click);
        // Boxes that no longer hold the equation shown make the steps out of date; the next
        // completed calculation brings them up to date.
        for (QLineEdit *box : coefficientRow->allBoxes()) {
            connect(box, &QLineEdit::textChanged, formPasos, [this] {
                if (formPasos->hasRun() && lastRun)
                    formPasos->setStale(boxTexts() != shownBoxes);
            });
        }
        if (lastRun) {
            // The calculate command writes the run's exact values out only while this window
            // exists, and the steps and the graph need them for the quantities beyond the
            // double range (b² of 1E-300 is 1E-600, not 0), and for every exact form. The run
            // made before gets them, whatever the options are now.
            lastRun = solver::WithExactValues(*lastRun, solveOptions());
            formPasos->showRun(*lastRun);
            formPasos->setStale(boxTexts() != shownBoxes);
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

QStringList Form1::boxTexts() const
{
    // By value where a box holds a number: 2 and 2,0 are the same equation.
    QStringList texts;
    for (const QLineEdit *box : coefficientRow->allBoxes()) {
        const QString text = box->text();
        texts << (entry::IsNumericText(text, locale)
                      ? QString::number(entry::TextToNumber(text, locale), 'g', 17)
                      : text);
    }
    return texts;
}

void Form1::addPasosPlace(std::vector<std::pair<QString, QString>> &values) const
{
    if (formPasos) {
        for (auto &value : formPasos->placeValues())
            values.push_back(std::move(value));
    }
}
