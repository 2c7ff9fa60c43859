#pragma once

// How the calculate command answers a failure of one of its steps, free of the window.
namespace solver {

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
