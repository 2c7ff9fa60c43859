#pragma once

#include "common/failure.h"

// The failure number an operation ends with; NoFailure when it returns.
template <typename Operation>
int failureOf(Operation operation)
{
    try {
        operation();
    } catch (const common::Failure &failure) {
        return failure.number();
    }
    return common::NoFailure;
}
