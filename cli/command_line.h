#pragma once

#include "solver/solve_record.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The program without its window: `cuadrix --resolver A B C [D]` (or an equation as typed,
// `cuadrix "2x^2 - 3x = 5"`) solves from a shell and prints what the window's result boxes
// would show; `cuadrix --lote FILE` solves one equation per line. Only Qt Core is used on
// this path.
namespace cli {

enum class Format { Tsv, Json };

struct Request
{
    enum class Action { Solve, Help, Version, Usage, Batch };
    Action action = Action::Usage;
    std::array<QString, 4> coefficients; // as given, trimmed; a missing D is empty
    QString equation;                    // an equation as typed, solved instead of them
    bool steps = false;                  // --pasos
    bool latex = false;                  // --latex
    std::optional<bool> simplifyReal;    // --simplificar-real / --no-simplificar-real
    std::optional<bool> simplifyComplex; // --simplificar-compleja / --no-simplificar-compleja
    QString batchInput;                  // --lote: a file name, "-" for standard input
    Format format = Format::Tsv;         // --formato
    int threads = 0;                     // --hilos; 0: one per processor
    QString problem;                     // what is wrong with a Usage request
};

// `arguments` without the program's name.
Request Parse(const QStringList &arguments);

QString HelpText();
QString VersionText();

// One equation solved: the three columns of both solutions as the window shows them, or why
// there are none. Shared by a single run and by every line of a batch, so both say the same.
struct Solved
{
    int status = 0; // 0 solved, 1 the run failed, 2 a coefficient or the equation was refused
    QString message; // why, when status != 0, without the program's name
    QString advice;  // what may help a failed run, where something does
    std::optional<solver::SolveRecord> record; // the run, when it went ahead
    bool columnsShown = false; // the record's columns are to be printed (solved, or stopped
                               // with its solutions written)
    std::array<QString, 4> exact; // a, b, c, d exactly ("p" or "p/q"), when they were read
    bool exactKnown = false;
};

struct SolveSettings
{
    QLocale locale;
    bool simplifyReal = false;
    bool simplifyComplex = false;
    bool exactCoefficients = false; // fill Solved::exact
    bool exactTexts = true;         // solver::SolveOptions::exactTexts (the steps need them)
};

// Four coefficient texts as given (trimmed; empty ones completed as in the window).
Solved SolveCoefficients(const std::array<QString, 4> &given, const SolveSettings &settings);
// An equation as typed. `marked`, when given, gets the equation with a line under the place
// of a refusal.
Solved SolveEquation(const QString &text, const SolveSettings &settings,
                     QString *marked = nullptr);

// "Solución 1:" and "Solución 2:", each with the decimal, fraction and exact columns
// separated by tabs; a fraction is written numerator/denominator, a column the window
// leaves covered is empty, and a complex exact form carries no denominator.
QString SolutionLines(const solver::SolveRecord &run);
// The six columns alone: decimal, fraction, exact of solution 1, then of solution 2.
std::array<QString, 6> SolutionColumns(const solver::SolveRecord &run);

// What a run of the command line gives back: the texts for standard output and standard
// error, and the exit status (0 solved, 1 the run failed, 2 a coefficient or the command
// line itself was refused).
struct Outcome
{
    int status = 0;
    QString out;
    QString err;
};

// The request carried out under `locale`; the simplification options not given on the
// command line are the stored ones. A batch request is not carried out here (see
// cli/batch.h).
Outcome Execute(const Request &request, const QLocale &locale, bool storedSimplifyReal,
                bool storedSimplifyComplex);

// The whole command line (the arguments after the program name): the stored options read (never
// written), the outcome printed. Returns the exit status.
int Main(const QStringList &arguments);

} // namespace cli
