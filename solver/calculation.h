#pragma once

#include <QLocale>
#include <QString>

// The arithmetic and the decisions of one calculate run, free of the window.
namespace solver {

// A working value of a run. It starts unassigned (0 in arithmetic, the empty text when
// written), may hold a coefficient's text as the user typed it, or a number.
class WorkingValue
{
public:
    static WorkingValue fromText(QString text);
    static WorkingValue fromNumber(double number);

    bool holdsText() const { return m_kind == Kind::Text; }

    // A text counts as the number it denotes; a text that is not numeric is a type mismatch.
    double number(const QLocale &locale) const;
    // A text is given back unchanged, so a coefficient written back keeps its typed form.
    QString text(const QLocale &locale) const;

private:
    enum class Kind { Unassigned, Text, Number };
    Kind m_kind = Kind::Unassigned;
    QString m_text;
    double m_number = 0;
};

struct Discriminant
{
    double fourAC = 0; // (4*a)*c
    double D = 0;      // b*b - fourAC
};

// b*b, then 4*a, then (4*a)*c, then the difference; a result beyond the double range throws
// common::Failure(Overflow).
Discriminant ComputeDiscriminant(double a, double b, double c);

struct Numerators
{
    double num0 = 0; // numerator of solution 1: -b + rootD
    double num1 = 0; // numerator of solution 2: -b - rootD
};

// The numerators of (-b +- rootD) / 2a for D >= 0. Where -b and rootD have opposite signs
// and nearly the same size, their sum would lose every digit the two share; that numerator
// comes from num0 * num1 = fourAC instead. With b = 0, c = 0 or D = 0 nothing cancels and
// both come straight from -b +- rootD (rootD is 0 when D = 0).
Numerators RootNumerators(double b, double c, double D, double minusB, double rootD,
                          double fourAC);

// What the calculate command does with a failure of one of its steps.
enum class FailureAction {
    SkipStep,        // abandon the failing step alone and go on with the next
    Cancel,          // "Operación cancelada.": nothing is written back
    CloseSolve,      // the closing steps of a completed solve, then unlock
    RefocusAndClose, // focus the first box again, then the closing steps and unlock
    ReportAndUnlock, // "Imposible continuar con la operación.", then unlock only
};

// `firstSolutionShown`: the box of solution 1 already holds a text.
FailureAction CalculateFailureAction(int failureNumber, bool firstSolutionShown);

} // namespace solver
