#pragma once

#include "solver/exact_forms.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// One calculate run, free of the window: the decisions, every value exact and rounded, and
// every text in the order the window shows it. The calculate command carries a record out;
// anything else that shows the same run (its steps, a graph, a command line) reads it.
//
// The coefficients are the decimal numbers of their texts, never their binary
// approximations: d moves to the left exactly, the sign flip is exact, and the discriminant
// D = b² - 4ac is exact, so its sign, D = 0 and whether √D is rational are decided exactly.
// Every number shown is the number text (entry::NumberToText) of the double nearest to the
// exact value.
namespace solver {

// The four coefficient boxes Text1(0)..Text1(3) as the run reads and rewrites them. The run
// reads a box back after writing it: in the window a write runs the box's change handling,
// which may rewrite the text again.
class CoefficientBoxes
{
public:
    virtual ~CoefficientBoxes() = default;
    virtual QString text(int index) const = 0;
    virtual void setText(int index, const QString &text) = 0;
};

// Boxes that are only texts, for a run without a window: a write stays as written.
class PlainBoxes : public CoefficientBoxes
{
public:
    explicit PlainBoxes(std::array<QString, 4> texts) : texts(std::move(texts)) {}
    QString text(int index) const override { return texts.at(index); }
    void setText(int index, const QString &text) override { texts.at(index) = text; }

    std::array<QString, 4> texts;
};

struct SolveOptions
{
    QLocale locale;               // the regional settings of every text read or written
    bool simplifyReal = false;    // "Simplificar Raiz Real" (mnusimplireal) checked
    bool simplifyComplex = false; // "Simplificar Raiz Compleja" (mnusimpli) checked
    // Fill RoundedValue::exact. The calculate command shows no exact value and leaves it
    // off: writing the long numbers of coefficients such as 1E-300 costs more than the solve.
    bool exactTexts = true;
};

// The steps of a run, in their order. A failure names the one it ended at.
enum class SolveStep {
    None,
    RefuseZeroA, // the test a = 0
    ReadA,
    ReadB,
    MoveD,            // d moves to the left: c - d
    SignFlip,         // a < 0: everything negated
    XTerm,            // b = 0 hides the X term
    Discriminant,     // 2a, b², 4a, 4ac, D
    DecimalSolutions, // Text2, Text3 for real roots; lblpantalla1 hidden
    RealExactForms,   // fraction and exact columns of real roots (branchStep 1..19)
    ComplexSolutions, // all three columns of complex roots (branchStep 1..17)
};

struct SolveFailure
{
    int number = 0;                   // common::FailureNumber: Overflow, TypeMismatch...
    SolveStep step = SolveStep::None; // the step it ended
    int branchStep = 0;               // within RealExactForms or ComplexSolutions, the
                                      // numbered step of that branch; else 0
};

// A quantity of the run: its nearest double, and its exact value when that is rational.
struct RoundedValue
{
    bool defined = false; // the run reached it and it exists for this kind of roots
    bool finite = false;  // its nearest double is inside the double range
    double value = 0;     // the double nearest to the exact value (±inf beyond the range)
    QString exact;        // the exact value when rational, "p" or "p/q" in lowest terms, in
                          // C form ("-49/100"); empty for an irrational value, and when
                          // SolveOptions::exactTexts is off
};

// A number of the steps, written from its exact value: its significant digits, and its
// reduced fraction when it is rational.
struct StepNumber
{
    bool defined = false;
    bool negative = false;
    QString digits;     // significant digits without leading or trailing zeros; "0" for zero
    int exponent = 0;   // the value is ±d,ddd… × 10^exponent
    bool exact = false; // the digits are the whole value (a finite decimal); else the first
                        // sixty of it, rounded
    QString numerator;   // rational values: the reduced fraction, the sign in the numerator
    QString denominator; // ("-7" over "10"); empty for an irrational value
};

// What the steps write exactly, worked out from the run's exact values (filled with
// SolveOptions::exactTexts only).
struct StepForms
{
    bool filled = false;
    StepNumber a, b, c; // after d moved and a was made positive
    StepNumber cMoved;  // c - d, before the sign flip
    StepNumber bSquared, fourA, fourAC, D, minusB, twoA;
    StepNumber sum, product, vertexX, vertexY;
    // √|D| = outer·√radicand with the largest square factor (found by small primes) taken
    // out where that leaves a short whole radicand; radicand 1 when √|D| is rational, |D|
    // and outer 1 where nothing is taken out.
    StepNumber outer;
    StepNumber radicand;
    // The roots as alpha ± beta·√radicand (real roots) or alpha ± beta·√radicand·i (complex),
    // and in one fraction (P ± Q·√radicand)/R.
    StepNumber alpha, beta;
    QString commonP, commonQ, commonR;
    // Real roots: -b ± √D and the roots themselves; complex: real and imaginary part.
    StepNumber numerator1, numerator2, root1, root2;
};

enum class RootKind {
    NotReached,  // the run stopped before D was decided
    TwoReal,     // D > 0
    Double,      // D = 0
    ComplexPair, // D < 0: two complex conjugate roots
};

struct SolveRecord
{
    // ---- what the calculate command carries out ----

    // Text1(0)..(3) as the run found them (after validation completed them).
    std::array<QString, 4> given;
    // The boxes after d moved to the left (== given when d = 0), and after the sign flip
    // (== afterMoveD when a > 0), as read back from the boxes.
    std::array<QString, 4> afterMoveD;
    std::array<QString, 4> afterSignFlip;
    // Every later write into the window, in order, from the X term to the last exact field.
    std::vector<FieldWrite> writes;
    // a = 0: the run is refused ("Valor introducido elevado al cuadrado no válido.").
    bool squareTermZero = false;
    // The failure that ended the run (a division by zero skips its step and is not one).
    std::optional<SolveFailure> failure;
    // The texts the closing steps write back into Text1(0), (1), (2): a, b, c as typed, or as
    // negated numbers after a sign flip; empty when the run did not reach them.
    std::array<QString, 3> writeBack;

    // The run wrote out the exact values of its quantities (SolveOptions::exactTexts).
    bool exactTexts = false;

    // ---- what the run decided ----

    bool dMoved = false;       // d ≠ 0, so c - d was written into Text1(2) and 0 into Text1(3)
    bool signFlipped = false;  // a < 0, so the equation was multiplied by -1
    bool xTermRemoved = false; // b = 0 after normalisation
    RootKind rootKind = RootKind::NotReached;
    bool rootDExact = false;      // D >= 0 is the square of a rational: √D is rational
    bool rootMinusDExact = false; // D < 0 and -D is the square of a rational
    int squareFactor = 1;         // k taken out of the complex radicand (1 without the option)

    // ---- every value, exact and rounded ----

    // The coefficients after d moved and a was made positive (d as given).
    RoundedValue a, b, c, d;
    RoundedValue bSquared; // b²
    RoundedValue fourA;    // 4a
    RoundedValue fourAC;   // 4ac
    RoundedValue D;        // b² - 4ac
    RoundedValue rootD;    // √D, D >= 0
    RoundedValue minusB;   // -b
    RoundedValue twoA;     // 2a
    // Real roots (D >= 0): (-b + √D)/2a and (-b - √D)/2a, and their numerators (the fraction
    // column's -b ± √D).
    RoundedValue root1, root2;
    RoundedValue numerator1, numerator2;
    // Complex roots (D < 0): real part -b/2a and imaginary part √(-D)/2a.
    RoundedValue realPart, imagPart;
    // Any roots: their sum -b/a and product c/a, and the vertex (-b/2a, -D/4a).
    RoundedValue sum, product;
    RoundedValue vertexX, vertexY;

    // ---- the exact forms the steps write ----
    StepForms stepForms;
};

// Runs the calculate command's steps from the a = 0 test on (validation has run already).
// Writes the coefficient boxes through `boxes` as it goes and returns everything else to be
// shown.
SolveRecord Solve(CoefficientBoxes &boxes, const SolveOptions &options);

// The same for plain texts.
SolveRecord Solve(const std::array<QString, 4> &texts, const SolveOptions &options);

// A run made without its exact values (SolveOptions::exactTexts off) with them: the same
// equation solved again, its boxes read as the run read them, with everything the window
// showed kept as the run showed it (its columns, its failure), whatever the options are now.
// A run that already has them, or one whose equation does not read the same again, is
// returned as it is.
SolveRecord WithExactValues(const SolveRecord &shown, const SolveOptions &options);

// A cancelled run advises switching "Simplificar Raiz Compleja" off only where the option
// cancelled it: complex roots whose radicand is beyond the 32 bits the square factor is
// looked for in. Any other cancellation would come back with the option off.
inline bool AdvisesComplexOptionOff(const SolveRecord &run, bool simplifyComplex)
{
    return simplifyComplex && run.rootKind == RootKind::ComplexPair && run.failure
           && run.failure->step == SolveStep::ComplexSolutions && run.failure->branchStep == 3;
}

} // namespace solver
