#pragma once

#include <QString>

namespace common {

// The Windows directory, without a trailing separator. This platform has none: the text is
// empty.
QString GetWindowsDir();

// The command line that starts the calculator when none is stored: the Windows directory
// followed by "\System32\calc.exe".
QString defaultCalculatorCommand();

// Installs Qt's own Spanish texts (standard dialog buttons, the edit menu of the text boxes),
// so that they speak the language of the rest of the window. False when the translation
// files are not installed; the program then runs with Qt's English texts.
bool installSpanishQtTranslations();

} // namespace common
