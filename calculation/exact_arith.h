#pragma once

#include <QtGlobal>

namespace solver {

// Greatest common divisor up to its sign: the sign follows the swap and the remainders, and
// the callers turn a negative denominator positive themselves.
qint16 Euclides(qint16 a, qint16 b);

// Largest k >= 1 with k*k dividing n; 1 for n <= 1.
qint32 Descomponer(qint32 n);

} // namespace solver
