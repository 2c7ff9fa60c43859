/*
 * Defines Form1's editing handlers with empty bodies, so calling them changes nothing;
 * mnuBorrar_Click merely forwards to mnuBorrarTodo_Click.
 */
#include "window/form1.h"

void Form1::mnuEdi_Click() {}
void Form1::mnuDeshacer_Click() {}
void Form1::mnuCortar_Click() {}
void Form1::mnuCopiar_Click() {}
void Form1::mnuPegar_Click() {}
void Form1::mnuBorrar1_Click() {}
void Form1::mnuBorrarTodo_Click() {}
void Form1::mnuBorrar_Click() { mnuBorrarTodo_Click(); }
void Form1::mnuseleccionar_Click() {}
