#include "commands/value_transforms.h"

#include "common/failure.h"

#include <cmath>

namespace tools {

double timesPi(double x) { return common::mul(x, pi); }

double dividedByPi(double x) { return common::div(x, pi); }

double squared(double x) { return common::mul(x, x); }

double power(double x, double y)
{
    if (x < 0 && std::trunc(y) != y)
        throw common::Failure(common::InvalidArgument);
    // std::pow gives an infinity here, which is a pole rather than a result out of range.
    if (x == 0 && y < 0)
        throw common::Failure(common::DivisionByZero);
    const double result = std::pow(x, y);
    if (!std::isfinite(result))
        throw common::Failure(common::Overflow);
    return result;
}

double inverted(double x) { return common::div(1, x); }

} // namespace tools
