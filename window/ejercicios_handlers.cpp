#include "window/form1.h"
#include "window/form_hoja.h"
#include "window/form_practicar.h"

// «Practicar...»: one window for the session, kept (with its score) while the main one lives.
void Form1::mnuPracticar_Click()
{
    if (!formPracticar)
        formPracticar = new FormPracticar(services, store, locale, this);
    formPracticar->show();
    formPracticar->raise();
    formPracticar->activateWindow();
}

// «Hoja de ejercicios...»: the dialog keeps its title, count and seed until the program ends.
void Form1::mnuHoja_Click()
{
    if (!formHoja)
        formHoja = new FormHoja(services, store, locale, this);
    formHoja->open();
    formHoja->raise();
    formHoja->activateWindow();
}
