#include "calculation/exact_arith.h"

#include "common/failure.h"

#include <cmath>

namespace solver {

qint16 Euclides(qint16 a, qint16 b)
{
    if (a < b)
        std::swap(a, b);
    if (b == 0)
        return a;
    // Every value met below is one of the arguments or a remainder of them, so it fits 16 bits.
    for (;;) {
        const auto r = static_cast<qint16>(common::remainder(a, b));
        if (r == 0)
            return b;
        a = b;
        b = r;
    }
}

namespace {

// The largest s with s*s <= m, for 0 <= m < 2^31.
qint64 integerSquareRoot(qint64 m)
{
    auto s = static_cast<qint64>(std::sqrt(static_cast<double>(m)));
    while (s * s > m)
        --s;
    while ((s + 1) * (s + 1) <= m)
        ++s;
    return s;
}

} // namespace

qint32 Descomponer(qint32 n)
{
    if (n <= 1)
        return 1;

    // Trial division only runs up to the cube root of what is left: the cofactor then has no
    // prime factor at or below the last candidate and is smaller than its cube, so it is 1, a
    // prime, a product of two distinct primes or the square of a prime. Only the square adds
    // to the result. A prime near 2^31 thus costs some 650 divisions instead of 23000.
    qint64 m = n;
    qint64 k = 1;
    const auto takeOut = [&](qint64 p) {
        int exponent = 0;
        while (m % p == 0) {
            m /= p;
            if (++exponent == 2) {
                k *= p;
                exponent = 0;
            }
        }
    };

    takeOut(2);
    for (qint64 p = 3; p * p * p <= m; p += 2)
        takeOut(p);

    if (m > 1) {
        const qint64 s = integerSquareRoot(m);
        if (s * s == m)
            k *= s;
    }
    return static_cast<qint32>(k);
}

} // namespace solver
