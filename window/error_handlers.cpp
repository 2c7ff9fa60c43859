#include "window/form1.h"
#include "window/result_panel.h"

#include <QAction>
#include <QMenu>

void Form1::ShowError(const QString &text)
{
    // A message of a calculation shows the boxes the run has emptied so far.
    resultPanel->showEmptied();
    services.message(this, text, QStringLiteral("Error"), common::MessageIcon::Critical,
                     common::MessageButtons::Ok);
}

void Form1::HandleError(const std::optional<common::Failure> &failure)
{
    if (!failure)
        return;
    switch (failure->number()) {
    case common::NoFailure: return;
    case common::Overflow:
    case common::TypeMismatch: ShowError(abortMessage); return;
    case common::NoSuchProperty:
        // A control without text (a command button) has the focus: the items that would act
        // on its text are switched off until the menus work their states out again.
        menus.mnuPi->menuAction()->setEnabled(false);
        items.mnuPegar->setEnabled(false);
        items.mnuCortar->setEnabled(false);
        items.mnuCopiar->setEnabled(false);
        items.mnuBorrar1->setEnabled(false);
        items.mnuBorrar1->setText(QStringLiteral("&Borrar"));
        items.mnuBorrarTodo->setEnabled(false);
        items.mnuseleccionar->setEnabled(false);
        items.mnuseleccionar->setText(QStringLiteral("&Seleccionar"));
        menus.mnuElv->menuAction()->setEnabled(false);
        items.mnuInvertir->setEnabled(false);
        return;
    default:
        services.message(this,
                         QStringLiteral("Error: No se puede continuar con la operación.\n")
                             + failure->description(),
                         QStringLiteral("Error"), common::MessageIcon::Critical,
                         common::MessageButtons::Ok);
        return;
    }
}
