#pragma once

// The arithmetic of the value tools of the Options menu. Each function fails the way the
// tool's error dispatcher expects, by throwing common::Failure; a failed tool leaves the box
// as it was, so none of them has anything to undo.
namespace tools {

// The program's π: the double nearest to the 15-digit 3.14159265358979, a little below the
// true constant. ×π of 1 must write back exactly those 15 digits, and ÷π of that text
// must give 1 again, which the closer constant would not do.
inline constexpr double pi = 3.14159265358979;

// x · π and x / π; a product beyond the double range is an overflow.
double timesPi(double x);
double dividedByPi(double x);

// x · x; beyond the double range is an overflow.
double squared(double x);

// x ^ y. A negative base with an exponent that is not whole has no real result: an invalid
// argument. 0 raised to a negative exponent is 1 / 0: a division by zero. Any other result
// beyond the double range is an overflow.
double power(double x, double y);

// 1 / x of the value itself, fractions included: 2,5 gives 0,4 and 0,4 gives 2,5. x = 0 is a
// division by zero; a quotient beyond the double range (x a tiny subnormal) an overflow.
double inverted(double x);

} // namespace tools
