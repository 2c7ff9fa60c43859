#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Equations to practise on and to print on worksheets, each of the kind asked. They are made
// from a seed with a generator written here, not the standard library's distributions (whose
// results differ between implementations), so that a seed gives the same sheet on every
// machine and in every later version. Whatever each equation is built to be, the exact solve
// is asked and has the last word: an equation it does not confirm is never handed out.
namespace exercises {

// xoshiro256** seeded through splitmix64: small, fast, and fully specified by its authors.
class Random
{
public:
    explicit Random(std::uint64_t seed);
    std::uint64_t next();
    // Uniform in [low, high], without the bias of a plain remainder.
    std::int64_t between(std::int64_t low, std::int64_t high);

private:
    std::array<std::uint64_t, 4> s{};
};

enum class Kind {
    Enteras,      // two different whole roots
    Racionales,   // two different rational roots, at least one not whole
    Doble,        // one double root
    Irracionales, // two real roots, the discriminant not a perfect square
    Complejas,    // two complex conjugate roots
};
inline constexpr std::array<Kind, 5> allKinds{Kind::Enteras, Kind::Racionales, Kind::Doble,
                                              Kind::Irracionales, Kind::Complejas};

// "enteras", "racionales"...: the names of the command line and of the settings.
QString KindName(Kind kind);
std::optional<Kind> KindFromName(const QString &name);
// What a window shows: "Raíces enteras"...
QString KindCaption(Kind kind);
// A comma-separated list of names; nothing for an empty text, nullopt when one is unknown.
std::optional<std::vector<Kind>> KindsFromList(const QString &list);
QString KindsList(const std::vector<Kind> &kinds);

struct Options
{
    std::vector<Kind> kinds{allKinds.begin(), allKinds.end()}; // empty counts as all
    bool decimals = false; // coefficients with one decimal place, not whole numbers
    bool longForm = false; // written the long way: d ≠ 0 (and a may be negative)
    bool trivial = false;  // b = c = 0 may come out
};

inline constexpr int maxCount = 60;

// The largest square factor s² of n > 0, as {s, m} with n = s²·m.
std::pair<std::int64_t, std::int64_t> SquareFactor(std::int64_t n);

// An exact root: (p + k·√m) / q, or (p + k·i·√m) / q when `imaginary`, with q > 0, m free of
// square factors (1 for none), and nothing common to p, k and q.
struct ExactRoot
{
    std::int64_t p = 0;
    std::int64_t k = 0;
    std::int64_t m = 1;
    std::int64_t q = 1;
    bool imaginary = false;
    // The value, real and imaginary parts.
    long double re() const;
    long double im() const;
};

struct Exercise
{
    Kind kind = Kind::Enteras;
    // The four boxes a, b, c, d as C-form number texts ("-2.5"): what --lote reads.
    std::array<QString, 4> coefficients;
    std::array<std::int64_t, 4> tenths{}; // the same four, in tenths
    // The same equation in tenths (whole coefficients are multiples of ten), d moved to the
    // left and a made positive: A·X² + B·X + C = 0.
    std::int64_t A = 0, B = 0, C = 0;
    std::array<ExactRoot, 2> roots; // X₁ = (−B + √D)/2A first, then X₂
};

// `count` equations (1..maxCount) from `seed`. Fewer only when the kinds asked cannot give
// that many different ones (they can, for every kind and count allowed).
std::vector<Exercise> Generate(std::uint64_t seed, int count, const Options &options);

// A fresh seed for «Nueva»: from the clock and the process, not reproducible on purpose.
std::uint64_t NewSeed();

// "2X² − 3X − 5 = 0" with the regional separator; `plainMinus` writes "-" instead of "−".
QString EquationText(const Exercise &exercise, const QLocale &locale, bool plainMinus = false);

// How an equation is written out: its minus sign, the square of X, and a coefficient's
// magnitude from its tenths. Terms of 0 are left out and a coefficient of 1 before X is
// not written.
struct EquationNotation
{
    QString minus;
    QString square;
    std::function<QString(std::int64_t)> magnitude;
};
QString WrittenEquation(const Exercise &exercise, const EquationNotation &notation);
// A number given in tenths, with one decimal only where it has one: "-2", "-2" + point + "5".
QString TenthsText(std::int64_t tenths, const QString &point);
// The four coefficients in the regional form the boxes take.
std::array<QString, 4> RegionalCoefficients(const Exercise &exercise, const QLocale &locale);
// An exact root as the key writes it and the answer box takes it: "5/3", "(3+√5)/2",
// "-1+2i", "(1-i√3)/2".
QString RootText(const ExactRoot &root, const QLocale &locale);
// A root as a decimal, six significant digits: "2,61803", "-0,5+1,32288i".
QString RootDecimal(const ExactRoot &root, const QLocale &locale);

} // namespace exercises
