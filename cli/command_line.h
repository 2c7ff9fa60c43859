#pragma once

#include "solver/solve_record.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The program without its window: `cuadrix --resolver A B C [D]` solves from a shell and
// prints what the window's result boxes would show. Only Qt Core is used on this path.
namespace cli {

struct Request
{
    enum class Action { Solve, Help, Version, Usage };
    Action action = Action::Usage;
    std::array<QString, 4> coefficients; // as given; a missing D is empty
    bool steps = false;                  // --pasos
    bool latex = false;                  // --latex
    std::optional<bool> simplifyReal;    // --simplificar-real / --no-simplificar-real
    std::optional<bool> simplifyComplex; // --simplificar-compleja / --no-simplificar-compleja
    QString problem;                     // what is wrong with a Usage request
};

// `arguments` without the program's name.
Request Parse(const QStringList &arguments);

QString HelpText();
QString VersionText();

// "Solución 1:" and "Solución 2:", each with the decimal, fraction and exact columns
// separated by tabs; a fraction is written numerator/denominator, a column the window
// leaves covered is empty, and a complex exact form carries no denominator.
QString SolutionLines(const solver::SolveRecord &run);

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
// command line are the stored ones.
Outcome Execute(const Request &request, const QLocale &locale, bool storedSimplifyReal,
                bool storedSimplifyComplex);

// The whole command line (the arguments after the program name): the stored options read (never
// written), the outcome printed. Returns the exit status.
int Main(const QStringList &arguments);

} // namespace cli
