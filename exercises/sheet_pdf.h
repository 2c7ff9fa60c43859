#pragma once

#include "exercises/sheet.h"

#include <QLocale>
#include <QString>

#include <vector>

// The worksheet as an A4 PDF, drawn with Qt's own PDF writer.
namespace exercises {

// False when the file could not be written. Without a GUI application (on the command line)
// one is made for the drawing, on no display.
bool WriteSheetPdf(const Sheet &sheet, const std::vector<Exercise> &exercises,
                   const QLocale &locale, const QString &path);

} // namespace exercises
