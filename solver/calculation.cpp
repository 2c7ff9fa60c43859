/*
 * Maps each failure number to one fixed action; only for an overflow does the text already shown
 * for solution 1 matter.
 */
#include "solver/calculation.h"

#include "common/failure.h"

namespace solver {

FailureAction CalculateFailureAction(int failureNumber, bool firstSolutionShown)
{
    switch (failureNumber) {
    case common::DivisionByZero:
        return FailureAction::SkipStep;
    case common::Overflow:
        return firstSolutionShown ? FailureAction::CloseSolve : FailureAction::Cancel;
    case common::InvalidArgument:
        return FailureAction::RefocusAndClose;
    case common::TypeMismatch:
        return FailureAction::ReportAndUnlock;
    // Numbers without their own case still get the closing steps and the unlock.
    default:
        return FailureAction::CloseSolve;
    }
}

} // namespace solver
