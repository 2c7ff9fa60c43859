#pragma once

#include "exercises/generator.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

// The student's answers read and judged. An answer is a whole number, a fraction (5/3), a
// decimal, a radical ((3+√5)/2, also typed (3+sqrt(5))/2) or a complex number (-1+2i), and
// any sum, product or quotient of those. Exact answers are judged exactly; a decimal is
// right when it is the root rounded to the digits typed, with at least two decimal places.
namespace exercises {

// p/q in lowest terms, q > 0.
struct Rational
{
    std::int64_t p = 0;
    std::int64_t q = 1;
    bool operator==(const Rational &o) const { return p == o.p && q == o.q; }
};

// An exact number: a sum of rational multiples of √m (m free of square factors) and of i·√m.
struct ExactValue
{
    // (m, imaginary) -> coefficient; no zero coefficient is kept.
    std::map<std::pair<std::int64_t, bool>, Rational> terms;
    bool operator==(const ExactValue &o) const { return terms == o.terms; }
};

ExactValue ValueOf(const ExactRoot &root);

// What a text reads as; nullopt with `problem` set (in Spanish) when it is not a number the
// box takes. Either separator, comma or point, is taken.
std::optional<ExactValue> ParseAnswer(const QString &text, QString *problem = nullptr);

enum class Verdict { Right, Wrong, Unreadable, Empty };

// One answer against one root.
Verdict Judge(const QString &answer, const ExactRoot &root);

struct Check
{
    std::array<Verdict, 2> verdicts{Verdict::Empty, Verdict::Empty};
    bool allRight() const { return verdicts[0] == Verdict::Right && verdicts[1] == Verdict::Right; }
};

// X₁ and X₂ as typed, in either order, against the two roots: each box is judged against the
// root the pairing that makes more of them right gives it.
Check CheckAnswers(const QString &x1, const QString &x2, const std::array<ExactRoot, 2> &roots);

// "X₁: correcta. X₂: incorrecta." and so on.
QString VerdictText(const Check &check);

} // namespace exercises
