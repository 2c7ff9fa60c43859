#pragma once

#include "exercises/generator.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A worksheet: the exercises numbered with room to work, then, from a new page, «Soluciones»
// with both roots of each one, exact and as decimals, and the steps if asked. Written here as
// rich text for the PDF (exercises/sheet_pdf.h) and as a LaTeX document for amsmath.
namespace exercises {

struct Sheet
{
    QString title = QStringLiteral("Ecuaciones de segundo grado");
    std::uint64_t seed = 0;
    int count = 20;
    Options options;
    bool steps = false; // the answer key shows the whole way to each solution
};

// What the footer of every page says, so that the sheet can be made again.
QString FooterText(const Sheet &sheet);

// One line of the key: "X₁ = (3+√5)/2 ≈ 2,61803   X₂ = (3−√5)/2 ≈ 0,381966".
QString AnswerLine(const Exercise &exercise, const QLocale &locale);

// The two parts of the PDF, rich text for QTextDocument, one block for each piece that a
// page break must not cut: the heading, then one block for each exercise (with its room to
// work) or each solution (with its steps).
QStringList ExerciseBlocks(const Sheet &sheet, const std::vector<Exercise> &exercises,
                           const QLocale &locale);
QStringList SolutionBlocks(const Sheet &sheet, const std::vector<Exercise> &exercises,
                           const QLocale &locale);

// The whole sheet as a LaTeX document (article, amsmath).
QString SheetLatex(const Sheet &sheet, const std::vector<Exercise> &exercises,
                   const QLocale &locale);

// One equation a line, its four coefficients separated by tabs (what --lote reads); with
// `solutions`, both exact roots after them.
QString CoefficientLines(const std::vector<Exercise> &exercises, const QLocale &locale,
                         bool solutions);

} // namespace exercises
