/*
 * Turns a seed into a list of distinct quadratic equations with their exact roots. Generate picks
 * the kind, candidate draws integer coefficients for it, the limits and the set of earlier triples
 * filter them, exactRoots works out the roots in integers, and confirmedBySolve has the solver
 * agree before the exercise is kept. One Random feeds all the draws in sequence, so adding,
 * dropping or reordering a draw changes the sheets that existing seeds give.
 */
#include "exercises/generator.h"

#include "solver/solve_record.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <set>
#include <tuple>

namespace exercises {

namespace {

std::uint64_t splitmix64(std::uint64_t &state)
{
    // The state is advanced through the reference, so successive calls with the same variable give
    // different words.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    // k must lie in 1..63: a k of 0 would shift by 64, which is undefined for a 64-bit value.
    return (x << k) | (x >> (64 - k));
}

std::int64_t gcd64(std::int64_t a, std::int64_t b)
{
    return std::gcd(a < 0 ? -a : a, b < 0 ? -b : b);
}

// The limits of the coefficients, in the unit of their style (ones or tenths).
struct Limits
{
    std::int64_t a;  // |a|
    std::int64_t bc; // |b|, |c|, |d|
};

struct Triple
{
    std::int64_t A, B, C;
};

bool inside(const Triple &t, const Limits &l)
{
    // Applied to the form with d already on the left and a positive, so the sign flip of the long
    // form comes after it.
    return t.A >= 1 && t.A <= l.a && std::abs(t.B) <= l.bc && std::abs(t.C) <= l.bc;
}

// A numerator for the denominator q: nothing in common with it, within ±bound·q.
std::int64_t coprimeNumerator(Random &r, std::int64_t q, std::int64_t bound)
{
    for (;;) {
        const std::int64_t p = r.between(-bound * q, bound * q);
        // For q = 1 any p passes, 0 included; for a larger q, 0 is refused because gcd(0, q) is q.
        if (gcd64(p, q) == 1)
            return p;
    }
}

// One candidate of the kind, built from its roots where they are rational; nullopt when the
// draw left the limits.
std::optional<Triple> candidate(Random &r, Kind kind, const Limits &l)
{
    switch (kind) {
    case Kind::Enteras: {
        const std::int64_t k = r.between(1, l.a);
        const std::int64_t r1 = r.between(-12, 12);
        const std::int64_t r2 = r.between(-12, 12);
        if (r1 == r2)
            return std::nullopt;
        // k(X − r1)(X − r2) multiplied out: k = 2 with roots 3 and −1 gives 2X² − 4X − 6.
        return Triple{k, -k * (r1 + r2), k * r1 * r2};
    }
    case Kind::Racionales: {
        const std::int64_t q1 = r.between(1, 9);
        const std::int64_t q2 = r.between(1, 9);
        // This must come before k is drawn: a product above l.a would make the upper bound 0, and
        // between(1, 0) returns a raw 64-bit number. Two denominators of 1 would give whole roots,
        // which is the other kind.
        if (q1 * q2 > l.a || (q1 == 1 && q2 == 1))
            return std::nullopt;
        const std::int64_t k = r.between(1, l.a / (q1 * q2));
        const std::int64_t p1 = coprimeNumerator(r, q1, 6);
        const std::int64_t p2 = coprimeNumerator(r, q2, 6);
        if (p1 * q2 == p2 * q1)
            return std::nullopt;
        // k(q1·X − p1)(q2·X − p2) multiplied out: roots 1/2 and −2/3 with k = 1 give 6X² + X − 2.
        return Triple{k * q1 * q2, -k * (p1 * q2 + p2 * q1), k * p1 * p2};
    }
    case Kind::Doble: {
        const std::int64_t q = r.between(1, 9);
        if (q * q > l.a)
            return std::nullopt;
        const std::int64_t k = r.between(1, l.a / (q * q));
        const std::int64_t p = coprimeNumerator(r, q, 9);
        // k(qX − p)² multiplied out: p/q = 3/2 with k = 1 gives 4X² − 12X + 9.
        return Triple{k * q * q, -2 * k * p * q, k * p * p};
    }
    case Kind::Irracionales:
    case Kind::Complejas: {
        // Smaller b and c than the limits allow: radicands a student can still work with.
        // One-decimal coefficients are a whole equation of that size times a decimal factor,
        // so that the radicand stays as small.
        const bool tenths = l.a > 9;
        const std::int64_t factor = tenths ? r.between(1, 25) : 1;
        // A factor of 10 or 20 tenths would leave whole coefficients. Products that grow too
        // large, such as 25·9 = 225 for a, are left for inside() to refuse.
        if (tenths && factor % 10 == 0)
            return std::nullopt;
        const Triple t{factor * r.between(1, 9), factor * r.between(-19, 19),
                       factor * r.between(-33, 33)};
        const std::int64_t D = t.B * t.B - 4 * t.A * t.C;
        if (kind == Kind::Complejas)
            return D < 0 ? std::optional<Triple>(t) : std::nullopt;
        if (D <= 0)
            return std::nullopt;
        // The floating root may be off by one after truncation, so its neighbours are squared in
        // integers too. D = 49 matches 7² and is refused; D = 50 matches none of 6², 7², 8² and is
        // kept.
        const auto s = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(D)));
        for (std::int64_t x = s > 0 ? s - 1 : 0; x <= s + 1; ++x) {
            if (x * x == D)
                return std::nullopt;
        }
        return t;
    }
    }
    return std::nullopt;
}

ExactRoot reduced(std::int64_t p, std::int64_t k, std::int64_t m, std::int64_t q, bool imaginary)
{
    if (q < 0) {
        p = -p;
        k = -k;
        q = -q;
    }
    // With p and k both 0 the divisor is q itself, so a zero root becomes 0/1. The sign is settled
    // first, which leaves q positive for the root texts.
    const std::int64_t g = std::gcd(gcd64(p, k), q);
    if (g > 1) {
        p /= g;
        k /= g;
        q /= g;
    }
    return {p, k, m, q, imaginary};
}

std::array<ExactRoot, 2> exactRoots(std::int64_t A, std::int64_t B, std::int64_t C)
{
    // A must be positive for the first root to be the one with +√D. For 2X² − 3X − 5, D = 49 and
    // the roots are 10/4 = 5/2 and −4/4 = −1.
    const std::int64_t D = B * B - 4 * A * C;
    if (D == 0) {
        const ExactRoot root = reduced(-B, 0, 1, 2 * A, false);
        return {root, root};
    }
    const auto [s, m] = SquareFactor(std::abs(D));
    const bool imaginary = D < 0;
    // A perfect square is folded into p with k = 0, the form by which RootText recognises a
    // rational root.
    if (!imaginary && m == 1)
        return {reduced(-B + s, 0, 1, 2 * A, false), reduced(-B - s, 0, 1, 2 * A, false)};
    return {reduced(-B, s, m, 2 * A, imaginary), reduced(-B, -s, m, 2 * A, imaginary)};
}

bool whole(const QString &exact)
{
    return !exact.isEmpty() && !exact.contains(QLatin1Char('/'));
}

// What the exact solve says of the equation, and whether that is the kind asked.
bool confirmedBySolve(const Exercise &e)
{
    const QLocale c = QLocale::c();
    // The C locale matches the point that Generate writes into the coefficients.
    const solver::SolveRecord run = solver::Solve(e.coefficients, {c, false, false, true});
    if (run.failure || run.squareTermZero)
        return false;
    switch (e.kind) {
    case Kind::Enteras:
        return run.rootKind == solver::RootKind::TwoReal && run.rootDExact
               && whole(run.root1.exact) && whole(run.root2.exact);
    case Kind::Racionales:
        return run.rootKind == solver::RootKind::TwoReal && run.rootDExact
               && !(whole(run.root1.exact) && whole(run.root2.exact));
    case Kind::Doble: return run.rootKind == solver::RootKind::Double;
    case Kind::Irracionales: return run.rootKind == solver::RootKind::TwoReal && !run.rootDExact;
    case Kind::Complejas: return run.rootKind == solver::RootKind::ComplexPair;
    }
    return false;
}

} // namespace

std::pair<std::int64_t, std::int64_t> SquareFactor(std::int64_t n)
{
    std::int64_t s = 1;
    // As n shrinks the loop ends sooner, and a composite f finds nothing left of its primes'
    // squares. 72 loses 4 and then 9, which gives {6, 2}.
    for (std::int64_t f = 2; f * f <= n; ++f) {
        while (n % (f * f) == 0) {
            n /= f * f;
            s *= f;
        }
    }
    return {s, n};
}

Random::Random(std::uint64_t seed)
{
    // The seed is a local copy that moves on with each word, so the four words come from
    // successive states.
    for (std::uint64_t &word : s)
        word = splitmix64(seed);
}

std::uint64_t Random::next()
{
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is overwritten below; the order of these updates defines the sequence.
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

std::int64_t Random::between(std::int64_t low, std::int64_t high)
{
    const std::uint64_t range = static_cast<std::uint64_t>(high - low) + 1;
    if (range == 0)
        return static_cast<std::int64_t>(next());
    // Draws from the last, incomplete group of remainders are thrown away. If the largest draw
    // were 15 and the range 6, the limit would be 12, leaving two draws for each remainder.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t x = next();
    while (x >= limit)
        x = next();
    return low + static_cast<std::int64_t>(x % range);
}

std::vector<Exercise> Generate(std::uint64_t seed, int count, const Options &options)
{
    std::vector<Exercise> out;
    if (count < 1)
        return out;
    count = std::min(count, maxCount);
    std::vector<Kind> kinds = options.kinds;
    if (kinds.empty())
        kinds.assign(allKinds.begin(), allKinds.end());
    Random r(seed);
    // In tenths, 99 and 999 stand for 9.9 and 99.9.
    const Limits limits = options.decimals ? Limits{99, 999} : Limits{9, 99};
    const std::int64_t unit = options.decimals ? 1 : 10; // tenths per step
    std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t>> seen;
    std::vector<Kind> round; // the kinds in a shuffled order, one round at a time
    for (int attempts = 0; static_cast<int>(out.size()) < count && attempts < 200000;) {
        if (round.empty()) {
            round = kinds;
            // A Fisher–Yates shuffle on the seeded generator, so the order of the kinds also
            // follows from the seed. A kind listed twice gets two turns per round.
            for (std::size_t i = round.size(); i > 1; --i)
                std::swap(round[i - 1], round[r.between(0, static_cast<std::int64_t>(i) - 1)]);
        }
        const Kind kind = round.back();
        bool made = false;
        // The same kind is tried until it yields an exercise, so kinds that are often refused do
        // not come out less. The attempt count is shared with the outer loop and stops both.
        while (!made && attempts < 200000) {
            ++attempts;
            const std::optional<Triple> t = candidate(r, kind, limits);
            if (!t || !inside(*t, limits) || (!options.trivial && t->B == 0 && t->C == 0))
                continue;
            std::array<std::int64_t, 4> written{t->A, t->B, t->C, 0};
            if (options.longForm) {
                // Adding d to both sides keeps the roots: 2X² − 3X − 5 = 0 with d = 3 is written
                // 2X² − 3X − 2 = 3. About one in three is then negated throughout, while the
                // triple keeps its positive a.
                const std::int64_t d = r.between(-limits.bc, limits.bc);
                if (d == 0 || std::abs(t->C + d) > limits.bc)
                    continue;
                written[2] = t->C + d;
                written[3] = d;
                if (r.between(0, 2) == 0) {
                    for (std::int64_t &w : written)
                        w = -w;
                }
            }
            if (options.decimals
                && std::all_of(written.begin(), written.end(),
                               [](std::int64_t w) { return w % 10 == 0; }))
                continue;
            // Keyed on the form without d, so one equation cannot return disguised by another d or
            // sign. Multiples such as X² − 1 and 2X² − 2 do count as different.
            if (!seen.insert({t->A, t->B, t->C}).second)
                continue;
            Exercise e;
            e.kind = kind;
            for (int i = 0; i < 4; ++i) {
                e.tenths[i] = written[i] * unit;
                e.coefficients[i] = TenthsText(e.tenths[i], QStringLiteral("."));
            }
            e.A = t->A * unit;
            e.B = t->B * unit;
            e.C = t->C * unit;
            // The unscaled triple will do, since a common factor of ten does not move the roots.
            e.roots = exactRoots(t->A, t->B, t->C);
            if (!confirmedBySolve(e))
                continue;
            out.push_back(e);
            made = true;
        }
        round.pop_back();
    }
    return out;
}

std::uint64_t NewSeed()
{
    // Two asked for within the same millisecond still differ.
    static std::uint64_t asked = 0;
    // The remainder below leaves a seed from 0 to 999999, which may print with fewer than six
    // digits.
    std::uint64_t state = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch())
                          ^ (static_cast<std::uint64_t>(QCoreApplication::applicationPid()) << 40)
                          ^ (++asked * 0xD1B54A32D192ED03ULL);
    // Short enough to copy by hand onto a sheet: six digits.
    return splitmix64(state) % 1000000;
}

} // namespace exercises
