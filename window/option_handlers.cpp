#include "window/form1.h"

#include <QAction>

void Form1::mnuVisible_Click() {}
void Form1::mnuVisible1_Click() { mnuVisible_Click(); }
void Form1::mnuIgualacero_Click() {}
void Form1::mnuNota_Click() {}
void Form1::mnusimpli_Click() {}
void Form1::mnusimplireal_Click() {}
void Form1::mnuAvanzado_Click() {}

void Form1::setToolbarButtonFrom(const QString &key, const QAction *item)
{
    if (QAction *button = toolbarButton(key))
        button->setChecked(item->isChecked());
}

void Form1::applyStayOnTop(bool onTop)
{
    Q_UNUSED(onTop);
}
