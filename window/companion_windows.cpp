/*
 * Opens the companion windows on demand, using a null pointer as the mark of one not made yet. The
 * pointers are not reset here, so a companion must hide on closing rather than delete itself.
 * Showing is followed by raising and activating, since a window already visible behind others
 * would otherwise stay there.
 */
#include "window/companion_windows.h"

#include "window/equation_dialog.h"
#include "window/form_hoja.h"
#include "window/form_manual.h"
#include "window/form_practicar.h"

CompanionWindows::CompanionWindows(QWidget *window, common::Services &services,
                                   settings::Store &store, const QLocale &locale)
    : window(window), services(services), store(store), locale(locale)
{}

void CompanionWindows::showPractice()
{
    if (!formPracticar)
        formPracticar = new FormPracticar(services, store, locale, window);
    formPracticar->show();
    formPracticar->raise();
    formPracticar->activateWindow();
}

void CompanionWindows::showWorksheet()
{
    if (!formHoja)
        formHoja = new FormHoja(services, store, locale, window);
    formHoja->open();
    formHoja->raise();
    formHoja->activateWindow();
}

void CompanionWindows::showManual()
{
    if (!formManual)
        formManual = new FormManual(window);
    formManual->show();
    formManual->raise();
    formManual->activateWindow();
}

void CompanionWindows::showEquationDialog()
{
    if (!equationDialog) {
        equationDialog = new EquationDialog(window, locale);
        // Connected where the dialog is made, not at each opening, or one acceptance would be
        // passed on several times.
        connect(equationDialog, &EquationDialog::equationAccepted, this,
                &CompanionWindows::equationAccepted);
    }
    equationDialog->openForEntry();
}
