#pragma once

#include "solver/solve_record.h"

namespace solver {

// Works out the exact forms the steps write (SolveRecord::stepForms) from the run's exact
// values; a record without them (SolveOptions::exactTexts off) is left as it is.
void FillStepForms(SolveRecord &record);

} // namespace solver
