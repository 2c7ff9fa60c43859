#include "window/form1.h"

void Form1::CmdCal_Click() {}
void Form1::mnuCalcular_Click() { CmdCal_Click(); }
void Form1::setCalculateEntryPointsEnabled(bool enabled) { Q_UNUSED(enabled); }
