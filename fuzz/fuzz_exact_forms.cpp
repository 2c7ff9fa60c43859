// The exact-form arithmetic: a fraction divided by Euclides keeps its value and is in lowest
// terms; the square factor Descomponer finds multiplies back into the number, and what is
// left holds no square factor any more.

#include "calculation/exact_arith.h"
#include "memory_limit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace {

[[noreturn]] void broken(const char *what, long long a, long long b)
{
    std::fprintf(stderr, "%s: %lld, %lld\n", what, a, b);
    std::abort();
}

void checkEuclides(qint16 a, qint16 b)
{
    if (a == 0 && b == 0)
        return;
    const long long g = solver::Euclides(a, b);
    if (g == 0 || a % g != 0 || b % g != 0)
        broken("Euclides gave no common divisor", a, b);
    const long long num = a / g;
    const long long den = b / g;
    if (num * b != den * a)
        broken("the reduced fraction has another value", a, b);
    if (std::gcd(num, den) != 1)
        broken("the reduced fraction is not in lowest terms", a, b);
}

void checkDescomponer(qint32 n)
{
    const long long k = solver::Descomponer(n);
    if (n <= 1) {
        if (k != 1)
            broken("a number up to 1 has a square factor", n, k);
        return;
    }
    if (k < 1 || n % (k * k) != 0 || (n / (k * k)) * k * k != n)
        broken("the square factor does not multiply back", n, k);
    const long long rest = n / (k * k);
    for (long long p = 2; p * p <= rest; ++p) {
        if (rest % (p * p) == 0)
            broken("a square factor was left behind", n, p);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    qint16 a;
    qint16 b;
    std::memcpy(&a, data, 2);
    std::memcpy(&b, data + 2, 2);
    checkEuclides(a, b);
    qint32 n;
    std::memcpy(&n, data, 4);
    checkDescomponer(n);
    return 0;
}
