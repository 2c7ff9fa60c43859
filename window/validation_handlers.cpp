#include "calculation/validation.h"
#include "window/coefficient_row.h"
#include "window/form1.h"
#include "window/accessibility.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

void Form1::ValidateCoefficients()
{
    for (int i = 0; i < 4; ++i) {
        const std::optional<QString> completed = solver::CompletedCoefficient(
            i, coefficientRow->box(i)->text(), coefficientRow->box(i)->isEnabled());
        if (completed)
            coefficientRow->box(i)->setText(*completed);
    }

    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = coefficientRow->box(i)->text();
    const std::optional<int> invalid = solver::FirstInvalidCoefficient(texts, locale);
    // Each box that passes clears the flag before the next one is looked at.
    if (!invalid || *invalid > 0)
        inputInvalid = false;
    if (invalid) {
        // One message per validation: the later boxes wait for the next one.
        ShowError(solver::invalidCoefficientMessage(*invalid));
        inputInvalid = true;
        invalidFieldIndex = *invalid;
        FocusInvalidBox();
    }

    notationCheckRunning = false;
}

void Form1::FocusInvalidBox()
{
    // The notation switch validates only to know whether it may reformat; it keeps the focus
    // where the user has it.
    if (notationCheckRunning)
        return;
    QLineEdit *box = coefficientRow->box(std::clamp(invalidFieldIndex, 0, 4 - 1));
    box->setFocus(Qt::OtherFocusReason);
    box->setSelection(0, int(box->text().length()));
}

void Form1::Activa1()
{
    QLineEdit *box = coefficientRow->box(0);
    box->setFocus(Qt::OtherFocusReason);
    box->setSelection(0, int(box->text().length()));
}

void Form1::Label3_Click()
{
    // Either way the box for b ends up empty: validation then reads a removed term as 0 and a
    // restored, still empty one as 1.
    if (!widgets.Label3->text().isEmpty()) {
        widgets.Label3->setText(QString());
        coefficientRow->box(1)->setText(QString());
        coefficientRow->box(1)->setEnabled(false);
    } else {
        widgets.Label3->setText(QStringLiteral("X"));
        coefficientRow->box(1)->setEnabled(true);
        coefficientRow->box(1)->setText(QString());
    }
    window::notifyToggled(widgets.Label3);
}
