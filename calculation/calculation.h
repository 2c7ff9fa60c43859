#pragma once

#include "common/failure.h"

#include <optional>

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

// A division by zero abandons the step it happened in and nothing more.
bool SkipsStep(int failureNumber);

// Runs one step of a calculate run, the window's steps and the solver's alike: a failure
// that skips the step is dropped, and the run goes on with the next; any other failure ends
// the run, and is returned.
template <typename Step>
std::optional<common::Failure> RunStep(Step &&step)
{
    try {
        step();
    } catch (const common::Failure &failure) {
        if (!SkipsStep(failure.number()))
            return failure;
    }
    return std::nullopt;
}

} // namespace solver
