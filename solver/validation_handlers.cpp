#include "solver/validation.h"
#include "window/form1.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

void Form1::ValidateCoefficients()
{
    for (int i = 0; i < int(Text1.size()); ++i) {
        const std::optional<QString> completed =
            solver::CompletedCoefficient(i, Text1[i]->text(), Text1[i]->isEnabled());
        if (completed)
            Text1[i]->setText(*completed);
    }

    for (int i = 0; i < int(Text1.size()); ++i) {
        if (entry::IsNumericText(Text1[i]->text(), locale)) {
            inputInvalid = false;
            continue;
        }
        ShowError(solver::invalidCoefficientMessage(i));
        inputInvalid = true;
        invalidFieldIndex = i;
        FocusInvalidBox();
        break; // one message per validation: the later boxes wait for the next one
    }

    notationCheckRunning = false;
}

void Form1::FocusInvalidBox()
{
    // The notation switch validates only to know whether it may reformat; it keeps the focus
    // where the user has it.
    if (notationCheckRunning)
        return;
    QLineEdit *box = Text1[std::clamp(invalidFieldIndex, 0, int(Text1.size()) - 1)];
    box->setFocus(Qt::OtherFocusReason);
    box->setSelection(0, int(box->text().length()));
}

void Form1::Activa1()
{
    QLineEdit *box = Text1[0];
    box->setFocus(Qt::OtherFocusReason);
    box->setSelection(0, int(box->text().length()));
}

void Form1::Label3_Click()
{
    // Either way the box for b ends up empty: validation then reads a removed term as 0 and a
    // restored, still empty one as 1.
    if (!Label3->text().isEmpty()) {
        Label3->setText(QString());
        Text1[1]->setText(QString());
        Text1[1]->setEnabled(false);
    } else {
        Label3->setText(QStringLiteral("X"));
        Text1[1]->setEnabled(true);
        Text1[1]->setText(QString());
    }
}
