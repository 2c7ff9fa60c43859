/*
 * Defines Form1's calculator handlers with empty bodies, so calling them does nothing.
 */
#include "window/form1.h"

void Form1::mnuCalcu_Click() {}
void Form1::mnuCalcu1_Click() { mnuCalcu_Click(); }
void Form1::mnuEnviarCalc_Click() {}
void Form1::updateEnviarCalcItem() {}
