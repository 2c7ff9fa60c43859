#include "window/equation_dialog.h"
#include "window/coefficient_row.h"
#include "window/form1.h"

#include <QLabel>
#include <QLineEdit>

void Form1::mnuEcuacion_Click()
{
    if (!equationDialog) {
        equationDialog = new EquationDialog(this, locale);
        connect(equationDialog, &EquationDialog::equationAccepted, this,
                &Form1::EcuacionAceptada);
    }
    equationDialog->openForEntry();
}

void Form1::EcuacionAceptada(const std::array<QString, 4> &boxes)
{
    // The equation says itself whether it has an X term: a removed one comes back, to
    // take b (validation would read it as 0).
    if (widgets.Label3->text().isEmpty())
        Label3_Click();
    // Each write runs the box's change handling, as typing would.
    for (int i = 0; i < 4; ++i)
        coefficientRow->box(i)->setText(boxes[i]);
    // Then F5, which the window may refuse as it would refuse the key.
    items.mnuCalcular->trigger();
}
