#include "solver/exact_forms.h"

#include "entry/numeric_text.h"
#include "solver/exact_arith.h"

#include <cmath>

namespace solver {

namespace {

using common::Failure;

// Runs the steps of a branch in order. A division by zero abandons the step it happened in
// and the next step still runs; the first other failure ends the branch, and every step
// after it is passed over.
class Steps
{
public:
    template <typename Step>
    void operator()(Step &&step)
    {
        if (failure)
            return;
        try {
            step();
        } catch (const Failure &f) {
            if (f.number() != common::DivisionByZero)
                failure = f;
        }
    }

    std::optional<Failure> failure;
};

// A working value that a skipped step may have left unassigned: it counts as 0 in
// arithmetic and as the empty text when joined into a text.
using Value = std::optional<double>;

double num(const Value &v)
{
    return v.value_or(0.0);
}

QString joined(const Value &v, const QLocale &locale)
{
    return v ? entry::NumberToText(*v, locale) : QString();
}

} // namespace

BranchResult RealExactForms(const Working &w, bool simplifyReal, const QLocale &locale)
{
    BranchResult result;
    ResultFields &f = result.fields;
    Steps step;
    const auto text = [&](double v) { return entry::NumberToText(v, locale); };
    const auto number = [&](const QString &t) { return entry::TextToNumber(t, locale); };

    // The fraction column shows the numerators as the calculate command computed them,
    // without the cancellation of -b + sqrt(D) when the two nearly cancel.
    step([&] { f.lblarri[0] = text(w.num0); });
    step([&] { f.lblaba[0] = text(w.twoA); });
    step([&] { f.lblarri[1] = text(w.num1); });
    step([&] { f.lblaba[1] = text(w.twoA); });

    // The first numerator alone decides, for both rows. A text in exponent form without a
    // separator (1E+20) counts as whole; the 16-bit conversions below then refuse it.
    const bool firstWhole = !f.lblarri[0].contains(locale.decimalPoint());

    if (simplifyReal && firstWhole) {
        Value num0, num1, den32, gcd0, gcd1;
        step([&] { num0 = w.num0; });
        step([&] { num1 = w.num1; });
        step([&] { den32 = common::toInt32(w.twoA); });
        step([&] {
            gcd0 = Euclides(common::toInt16(num(num0)), common::toInt16(num(den32)));
        });
        step([&] {
            gcd1 = common::toInt16(
                Euclides(common::toInt16(num(num1)), common::toInt16(num(den32))));
        });

        // The quotients divide the values read back from the fraction column, not their
        // 16-bit conversions, so a fraction with decimals keeps its value.
        for (int row = 0; row < 2; ++row) {
            const Value &gcd = row == 0 ? gcd0 : gcd1;
            step([&] { f.lblarri2[row] = text(common::div(number(f.lblarri[row]), num(gcd))); });
            step([&] { f.lbl2[row] = text(common::div(number(f.lblaba[row]), num(gcd))); });
            step([&] {
                if (number(f.lbl2[row]) < 0) {
                    f.lbl2[row] = text(-number(f.lbl2[row]));
                    f.lblarri2[row] = text(-number(f.lblarri2[row]));
                }
            });
            step([&] { f.exactCoverHidden[row] = true; });
        }
    }

    if (!firstWhole) {
        // The radical form is written as it stands: D whole, square factors and all.
        step([&] {
            f.lblarri2[0] = text(w.minusB) + QStringLiteral("+(") + text(w.D)
                    + QStringLiteral(")^½");
            f.lbl2[0] = text(w.twoA);
            f.lblarri2[1] = text(w.minusB) + QStringLiteral("-(") + text(w.D)
                    + QStringLiteral(")^½");
            f.lbl2[1] = text(w.twoA);
            f.exactCoverHidden[0] = true;
            f.exactCoverHidden[1] = true;
        });
    }

    result.failure = step.failure;
    return result;
}

BranchResult ComplexSolutions(const Working &w, bool simplifyComplex, const QLocale &locale)
{
    BranchResult result;
    ResultFields &f = result.fields;
    Steps step;
    const auto text = [&](const Value &v) { return joined(v, locale); };

    Value R, R0, twoAd, k, gcd0, gcd1, im, imDen, re, reDen;

    step([&] {
        R = common::sub(common::mul(common::mul(4, w.a), w.c), common::mul(w.b, w.b));
        R0 = R;
    });
    step([&] { twoAd = common::mul(w.a, 2); });
    step([&] {
        if (simplifyComplex) {
            // A radicand beyond 32 bits fails here, before anything has been written.
            k = Descomponer(common::toInt32(num(R)));
            R = common::div(num(R), common::mul(num(k), num(k)));
        } else {
            k = 1;
        }
    });
    step([&] {
        f.lbl2[0] = QStringLiteral("Solución compleja");
        f.lbl2[1] = QStringLiteral("Solución compleja");
    });

    const auto fractionForm = [&](const QString &sign) {
        return text(w.minusB) + QLatin1Char('/') + text(w.twoA) + sign + text(k)
                + QLatin1Char('/') + text(twoAd) + QStringLiteral(" i(") + text(R)
                + QStringLiteral(")^½");
    };
    step([&] { f.lblarri[0] = fractionForm(QStringLiteral("+")); });
    step([&] { f.lblarri[1] = fractionForm(QStringLiteral("-")); });

    const auto decimalForm = [&](const QString &sign) {
        return text(common::div(w.minusB, w.twoA)) + sign
                + text(common::div(std::sqrt(num(R0)), num(twoAd)));
    };
    step([&] { f.text2 = decimalForm(QStringLiteral("+ i")); });
    step([&] { f.text3 = decimalForm(QStringLiteral("- i")); });

    step([&] { gcd0 = Euclides(common::toInt16(w.minusB), common::toInt16(w.twoA)); });
    step([&] {
        gcd1 = common::toInt16(
            Euclides(common::toInt16(num(k)), common::toInt16(num(twoAd))));
    });
    step([&] { im = common::div(num(k), num(gcd1)); });
    // Kept as the quotient itself: rounding it to an integer would change the value of the
    // imaginary part whenever 2a is not whole (1/2 for 1/2,5), while numerator and
    // denominator are otherwise divided by the same divisor and keep their ratio.
    step([&] { imDen = common::div(num(twoAd), num(gcd1)); });
    step([&] { re = common::div(w.minusB, num(gcd0)); });
    step([&] { reDen = common::div(w.twoA, num(gcd0)); });
    // The sign of the real part goes to its numerator; imDen is positive already, being a
    // positive 2a over the divisor of k and 2a, both not negative.
    step([&] {
        if (num(reDen) < 0) {
            re = -num(re);
            reDen = -num(reDen);
        }
    });

    const auto reducedForm = [&](const QString &sign) {
        return text(re) + QLatin1Char('/') + text(reDen) + sign + text(im) + QLatin1Char('/')
                + text(imDen) + QStringLiteral(" i(") + text(R) + QStringLiteral(")^½");
    };
    step([&] { f.lblarri2[0] = reducedForm(QStringLiteral("+")); });
    step([&] { f.lblarri2[1] = reducedForm(QStringLiteral("-")); });

    result.failure = step.failure;
    return result;
}

} // namespace solver
