/*
 * Maps failure numbers to reactions; RunStep uses the same skip test, so both agree on which
 * failures leave a run going.
 */
#include "calculation/calculation.h"

namespace solver {

bool SkipsStep(int failureNumber) { return failureNumber == common::DivisionByZero; }

FailureAction CalculateFailureAction(int failureNumber, bool firstSolutionShown)
{
    if (SkipsStep(failureNumber))
        return FailureAction::SkipStep;
    switch (failureNumber) {
    case common::Overflow:
        // Once solution 1 is shown, an overflow closes the solve instead of cancelling it.
        return firstSolutionShown ? FailureAction::CloseSolve : FailureAction::Cancel;
    case common::InvalidArgument: return FailureAction::RefocusAndClose;
    case common::TypeMismatch: return FailureAction::ReportAndUnlock;
    default: return FailureAction::CloseSolve;
    }
}

} // namespace solver
