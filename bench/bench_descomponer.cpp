#include "calculation/exact_arith.h"

#include <benchmark/benchmark.h>

// The radicands that cost the most: large primes, a large square, twice a large prime and a
// product of two primes just around the square root of the 32-bit range.
static void BM_Descomponer(benchmark::State &state)
{
    const auto n = static_cast<qint32>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(solver::Descomponer(n));
}

BENCHMARK(BM_Descomponer)
    ->Arg(2147483647)        // the largest 32-bit value, a prime
    ->Arg(2147483629)        // the largest prime below it
    ->Arg(2147395600)        // 46340 squared
    ->Arg(2 * 1073741789)    // twice a prime
    ->Arg(46337LL * 46327LL) // two primes near 46340
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
