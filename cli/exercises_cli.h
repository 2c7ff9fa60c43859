#pragma once

#include "exercises/sheet.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// `cuadrix --ejercicios N ...`: equations to practise on, as coefficient lines for --lote, as
// a PDF worksheet or as a LaTeX one.
namespace cli {

struct ExercisesRequest
{
    exercises::Sheet sheet;
    bool seedGiven = false;
    QString pdfPath;        // --pdf FICHERO
    bool latex = false;     // --latex
    bool solutions = false; // --soluciones: the lines carry the exact roots
    QString problem;        // what is wrong, when the request is refused
};

// True when the command line asks for exercises.
bool WantsExercises(const QStringList &arguments);

ExercisesRequest ParseExercises(const QStringList &arguments);

// Carries the request out; the exit status (0 done, 1 the file or the output could not be
// written, 2 the request was refused).
int ExercisesMain(const QStringList &arguments);

} // namespace cli
