#include "window/form1.h"

void Form1::ValidateCoefficients() {}
void Form1::FocusInvalidBox() {}
void Form1::Activa1() {}
void Form1::Label3_Click() {}
