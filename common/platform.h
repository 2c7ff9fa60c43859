#pragma once

#include <QString>

namespace common {

// The command line that starts the calculator when none is stored: the desktop's own
// calculator, the first of a short list of them found on PATH, as a full path. With none
// installed, a bare name that will not be found, so the first start asks where one is.
QString defaultCalculatorCommand();

// Installs Qt's own Spanish texts (standard dialog buttons, the edit menu of the text boxes),
// so that they speak the language of the rest of the window. The file is read when Qt first
// asks for one of them. False when the translation files are not installed; the program then
// runs with Qt's English texts.
bool installSpanishQtTranslations();

// A name typed into a save dialog without an extension takes the one of the file kind chosen
// in the dialog ("Dibujo SVG (*.svg)" gives ".svg"), so that the file is written as that
// kind. A name that has an extension, or a kind without one, is left as it is.
QString withChosenSuffix(const QString &path, const QString &chosenFilter);

} // namespace common
