#include "solver/exact_branches.h"

#include "entry/numeric_text.h"
#include "calculation/calculation.h"
#include "calculation/exact_arith.h"

#include <cmath>
#include <utility>

namespace solver {

namespace {

using common::Failure;
using exact::Nearest;

// Runs the numbered steps of a branch in order, each as a step of the run (RunStep); the
// first failure that ends the run ends the branch, and every step after it is passed over.
class Steps
{
public:
    explicit Steps(BranchResult &result) : m_result(result) {}

    template <typename Step>
    void operator()(int number, Step &&step)
    {
        if (m_result.failure)
            return;
        if ((m_result.failure = RunStep(std::forward<Step>(step))))
            m_result.failedStep = number;
    }

    // Writes a field and notes the write.
    void set(Field field, int index, const QString &text)
    {
        ResultFields &f = m_result.fields;
        switch (field) {
        case Field::Lblarri: f.lblarri[index] = text; break;
        case Field::Lblaba: f.lblaba[index] = text; break;
        case Field::Lblarri2: f.lblarri2[index] = text; break;
        case Field::lbl2: f.lbl2[index] = text; break;
        case Field::Text2: f.text2 = text; break;
        case Field::Text3: f.text3 = text; break;
        case Field::Lblpantalla2: f.exactCoverHidden[index] = true; break;
        case Field::Label3:
        case Field::lblpantalla1: break;
        }
        m_result.writes.push_back({field, index, text});
    }

    void hideExactCover(int row) { set(Field::Lblpantalla2, row, QString()); }

private:
    BranchResult &m_result;
};

// A working value that a skipped step may have left unassigned: it counts as 0 in
// arithmetic and as the empty text when joined into a text.
using Value = std::optional<mpq_class>;

mpq_class num(const Value &v) { return v.value_or(mpq_class(0)); }

// The solver's division on exact values: 0/0 is an overflow, any other x/0 a division by
// zero, and a quotient beyond the double range an overflow.
mpq_class divide(const mpq_class &x, const mpq_class &y)
{
    if (sgn(y) == 0)
        throw Failure(sgn(x) == 0 ? common::Overflow : common::DivisionByZero);
    mpq_class q = x / y;
    if (abs(y) < 1 && !std::isfinite(Nearest(q)))
        throw Failure(common::Overflow);
    return q;
}

// The texts before and after the sign of a complex form.
using Pieces = std::pair<QString, QString>;

template <typename Make>
QString joinedAround(std::optional<Pieces> &pieces, Make &&make, const QString &sign)
{
    if (!pieces)
        pieces = make();
    return pieces->first + sign + pieces->second;
}

} // namespace

BranchResult RealExactForms(const ExactWorking &w, bool simplifyReal, const QLocale &locale)
{
    BranchResult result;
    const ResultFields &f = result.fields;
    Steps step(result);
    const exact::Surd &root = *w.root;
    const auto text = [&](const mpq_class &q) { return entry::NumberToText(Nearest(q), locale); };
    const auto exactOf = [&](const QString &t) { return exact::FromText(t, locale); };

    // The numerators -b ± √D, each the double nearest to its exact value: no cancellation of
    // -b and √D can take digits away.
    step(1, [&] { step.set(Field::Lblarri, 0, entry::NumberToText(w.num0, locale)); });
    step(2, [&] { step.set(Field::Lblaba, 0, text(w.twoA)); });
    step(3, [&] { step.set(Field::Lblarri, 1, entry::NumberToText(w.num1, locale)); });
    step(4, [&] { step.set(Field::Lblaba, 1, text(w.twoA)); });

    // The first numerator alone decides, for both rows. A text in exponent form without a
    // separator (1E+20) counts as whole; the 16-bit conversions below then refuse it.
    const bool firstWhole = !f.lblarri[0].contains(locale.decimalPoint());

    if (simplifyReal && firstWhole) {
        // A numerator is -b + s·√D, held as its sign s; 0 while unassigned.
        int num0 = 0, num1 = 0;
        Value den32, gcd0, gcd1;
        const auto toInt16 = [&](int s) {
            if (s == 0)
                return qint16(0);
            const mpz_class n = root.roundHalfEven(w.minusB, mpq_class(s), s > 0 ? w.num0 : w.num1);
            if (n < -32768 || n > 32767)
                throw Failure(common::Overflow);
            return static_cast<qint16>(n.get_si());
        };
        step(6, [&] { num0 = 1; });
        step(7, [&] { num1 = -1; });
        step(8, [&] { den32 = exact::ToInt32(w.twoA); });
        step(9, [&] { gcd0 = Euclides(toInt16(num0), exact::ToInt16(num(den32))); });
        step(10, [&] { gcd1 = Euclides(toInt16(num1), exact::ToInt16(num(den32))); });

        // The quotients divide the values read back from the fraction column, not their
        // 16-bit conversions, so a fraction with decimals keeps its value.
        for (int row = 0; row < 2; ++row) {
            const Value &gcd = row == 0 ? gcd0 : gcd1;
            const int first = row == 0 ? 11 : 15;
            step(first, [&] {
                step.set(Field::Lblarri2, row, text(divide(exactOf(f.lblarri[row]), num(gcd))));
            });
            step(first + 1, [&] {
                step.set(Field::lbl2, row, text(divide(exactOf(f.lblaba[row]), num(gcd))));
            });
            step(first + 2, [&] {
                if (exactOf(f.lbl2[row]) < 0) {
                    step.set(Field::lbl2, row, text(-exactOf(f.lbl2[row])));
                    step.set(Field::Lblarri2, row, text(-exactOf(f.lblarri2[row])));
                }
            });
            step(first + 3, [&] { step.hideExactCover(row); });
        }
    }

    if (!firstWhole) {
        // The radical form is written as it stands: D whole, square factors and all. A double
        // root shows its D of exactly 0.
        step(19, [&] {
            step.set(Field::Lblarri2, 0,
                     text(w.minusB) + QStringLiteral("+(") + text(w.D) + QStringLiteral(")^½"));
            step.set(Field::lbl2, 0, text(w.twoA));
            step.set(Field::Lblarri2, 1,
                     text(w.minusB) + QStringLiteral("-(") + text(w.D) + QStringLiteral(")^½"));
            step.set(Field::lbl2, 1, text(w.twoA));
            step.hideExactCover(0);
            step.hideExactCover(1);
        });
    }
    return result;
}

BranchResult ComplexSolutions(const ExactWorking &w, bool simplifyComplex, const QLocale &locale,
                              int *squareFactor)
{
    BranchResult result;
    Steps step(result);
    const auto text = [&](const Value &v) {
        return v ? entry::NumberToText(Nearest(*v), locale) : QString();
    };

    Value R, R0, twoAd, k, gcd0, gcd1, im, imDen, re, reDen;

    step(1, [&] {
        R = mpq_class(4 * w.a * w.c - w.b * w.b);
        R0 = R;
    });
    step(2, [&] { twoAd = mpq_class(w.a * 2); });
    step(3, [&] {
        if (simplifyComplex) {
            // A radicand beyond 32 bits fails here, before anything has been written.
            k = mpq_class(Descomponer(exact::ToInt32(num(R))));
            R = divide(num(R), num(k) * num(k));
        } else {
            k = mpq_class(1);
        }
    });
    if (squareFactor && k)
        *squareFactor = static_cast<int>(k->get_num().get_si());
    step(4, [&] {
        step.set(Field::lbl2, 0, QStringLiteral("Solución compleja"));
        step.set(Field::lbl2, 1, QStringLiteral("Solución compleja"));
    });

    // The two rows of a form join the same two pieces around their sign: the pieces are
    // written once, by the row that comes first.
    const auto fraction = [&] {
        return Pieces{text(w.minusB) + QLatin1Char('/') + text(w.twoA),
                      text(k) + QLatin1Char('/') + text(twoAd) + QStringLiteral(" i(") + text(R)
                          + QStringLiteral(")^½")};
    };
    std::optional<Pieces> fractionPieces;
    const auto fractionForm = [&](const QString &sign) {
        return joinedAround(fractionPieces, fraction, sign);
    };
    step(5, [&] { step.set(Field::Lblarri, 0, fractionForm(QStringLiteral("+"))); });
    step(6, [&] { step.set(Field::Lblarri, 1, fractionForm(QStringLiteral("-"))); });

    // √R0 / 2a, the double nearest to it: R0 is -D, whose root w.root holds.
    const auto imaginary = [&] {
        if (sgn(num(twoAd)) == 0)
            throw Failure(sgn(num(R0)) == 0 ? common::Overflow : common::DivisionByZero);
        const double v = w.root->nearest(mpq_class(0), mpq_class(1 / num(twoAd)));
        if (!std::isfinite(v))
            throw Failure(common::Overflow);
        return entry::NumberToText(v, locale);
    };
    const auto decimal = [&] { return Pieces{text(divide(w.minusB, w.twoA)), imaginary()}; };
    std::optional<Pieces> decimalPieces;
    const auto decimalForm = [&](const QString &sign) {
        return joinedAround(decimalPieces, decimal, sign);
    };
    step(7, [&] { step.set(Field::Text2, 0, decimalForm(QStringLiteral("+ i"))); });
    step(8, [&] { step.set(Field::Text3, 0, decimalForm(QStringLiteral("- i"))); });

    step(9, [&] { gcd0 = mpq_class(Euclides(exact::ToInt16(w.minusB), exact::ToInt16(w.twoA))); });
    step(10,
         [&] { gcd1 = mpq_class(Euclides(exact::ToInt16(num(k)), exact::ToInt16(num(twoAd)))); });
    step(11, [&] { im = divide(num(k), num(gcd1)); });
    // Kept as the quotient itself: rounding it to an integer would change the value of the
    // imaginary part whenever 2a is not whole (1/2 for 1/2,5), while numerator and
    // denominator are otherwise divided by the same divisor and keep their ratio.
    step(12, [&] { imDen = divide(num(twoAd), num(gcd1)); });
    step(13, [&] { re = divide(w.minusB, num(gcd0)); });
    step(14, [&] { reDen = divide(w.twoA, num(gcd0)); });
    // The sign of the real part goes to its numerator; imDen is positive already, being a
    // positive 2a over the divisor of k and 2a, both not negative.
    step(15, [&] {
        if (num(reDen) < 0) {
            re = mpq_class(-num(re));
            reDen = mpq_class(-num(reDen));
        }
    });

    const auto reduced = [&] {
        return Pieces{text(re) + QLatin1Char('/') + text(reDen),
                      text(im) + QLatin1Char('/') + text(imDen) + QStringLiteral(" i(") + text(R)
                          + QStringLiteral(")^½")};
    };
    std::optional<Pieces> reducedPieces;
    const auto reducedForm = [&](const QString &sign) {
        return joinedAround(reducedPieces, reduced, sign);
    };
    step(16, [&] { step.set(Field::Lblarri2, 0, reducedForm(QStringLiteral("+"))); });
    step(17, [&] { step.set(Field::Lblarri2, 1, reducedForm(QStringLiteral("-"))); });

    return result;
}

} // namespace solver
