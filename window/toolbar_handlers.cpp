#include "window/form1.h"

#include <QAction>

// The toolbar runs the handlers directly, whatever the state of the matching menu items.
void Form1::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Eje"))
        CmdCal_Click();
    else if (key == QLatin1String("Des"))
        mnuDeshacer_Click();
    else if (key == QLatin1String("Cor"))
        mnuCortar_Click();
    else if (key == QLatin1String("Cop"))
        mnuCopiar_Click();
    else if (key == QLatin1String("Peg"))
        mnuPegar_Click();
    else if (key == QLatin1String("Bor"))
        mnuBorrar1_Click();
    else if (key == QLatin1String("BoTo"))
        mnuBorrarTodo_Click();
    else if (key == QLatin1String("Cen"))
        mnuCentrar_Click();
    else if (key == QLatin1String("Cal"))
        mnuCalcu_Click();
    else if (key == QLatin1String("Not"))
        mnuNota_Click();
    else if (key == QLatin1String("Sie"))
        mnuVisible_Click();
    else if (key == QLatin1String("Sim"))
        mnusimpli_Click();
    else if (key == QLatin1String("Si=0"))
        mnuIgualacero_Click();
    else if (key == QLatin1String("Ace"))
        mnuAcerca_Click();
    else if (key == QLatin1String("Ava"))
        mnuAvanzado_Click();
}

void Form1::StatusBar1_PanelClick(int panel)
{
    Q_UNUSED(panel);
}

void Form1::mnuAcerca_Click() {}

void Form1::Label1_Click() {}

void Form1::showPopupMenu(bool fromCoverLabel)
{
    Q_UNUSED(fromCoverLabel);
}
