/*
 * Defines Form1's value-tool handlers with empty bodies, so calling them changes nothing.
 */
#include "window/form1.h"

void Form1::mnuOpci_Click() {}
void Form1::mnuPorpi_Click() {}
void Form1::mnuDivipi_Click() {}
void Form1::mnuEleva2_Click() {}
void Form1::mnuElevar_Click() {}
void Form1::mnuInvertir_Click() {}
