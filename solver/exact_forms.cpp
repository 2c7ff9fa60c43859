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
    // separator (1E+20) counts as whole; the 16-bit conversions below then refuse it. With
    // the option on, a numerator that only looks whole, rounded from an irrational value,
    // gets the radical form: no fraction can be its root. Without it, a whole numerator
    // leaves the column covered, whatever the root.
    const bool firstWhole = !f.lblarri[0].contains(locale.decimalPoint());
    const bool rational = root.rootRational();

    if (simplifyReal && firstWhole && rational) {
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
        // 16-bit conversions, so a fraction with decimals keeps its value. Where the texts so
        // reduced would not read back as the root (a 2a with decimals), the root's own lowest
        // terms are shown instead; with a 2a that rounds to 0 there is nothing to reduce by,
        // and such a row stays covered.
        for (int row = 0; row < 2; ++row) {
            const Value &gcd = row == 0 ? gcd0 : gcd1;
            const int first = row == 0 ? 11 : 15;
            bool shown = false;
            step(first, [&] {
                const mpq_class rootValue =
                    *root.rational(w.minusB / w.twoA, mpq_class((row == 0 ? 1 : -1) / w.twoA));
                QString numText, denText;
                bool reduced = false;
                try {
                    const mpq_class n = divide(exactOf(f.lblarri[row]), num(gcd));
                    const mpq_class d = divide(exactOf(f.lblaba[row]), num(gcd));
                    numText = text(n);
                    denText = text(d);
                    mpq_class shownNum = exact::ReadBack(n, numText, locale);
                    mpq_class shownDen = exact::ReadBack(d, denText, locale);
                    // The denominator is never negative: the sign goes to the numerator.
                    if (sgn(shownDen) < 0) {
                        shownDen = -shownDen;
                        shownNum = -shownNum;
                        denText = text(shownDen);
                        numText = text(shownNum);
                        shownDen = exact::ReadBack(shownDen, denText, locale);
                        shownNum = exact::ReadBack(shownNum, numText, locale);
                    }
                    reduced = sgn(shownDen) != 0 && shownNum == rootValue * shownDen;
                } catch (const Failure &failure) {
                    // 0/0 ends the exact forms; a division by zero leaves the row without
                    // its texts.
                    if (!SkipsStep(failure.number()))
                        throw;
                }
                if (!reduced) {
                    if (sgn(num(den32)) == 0)
                        return;
                    numText = *exact::DecimalText(mpq_class(rootValue.get_num()), locale);
                    denText = *exact::DecimalText(mpq_class(rootValue.get_den()), locale);
                }
                step.set(Field::Lblarri2, row, numText);
                step.set(Field::lbl2, row, denText);
                shown = true;
            });
            step(first + 3, [&] {
                if (shown)
                    step.hideExactCover(row);
            });
        }
    }

    if (!firstWhole || (simplifyReal && !rational)) {
        // The radical form is written as it stands: D whole, square factors and all. A double
        // root shows its D of exactly 0. Each number is the one the run holds, in as many
        // digits as it takes to be that number.
        step(19, [&] {
            const QString minusB = *exact::ShownText(w.minusB, locale);
            const QString d = *exact::ShownText(w.D, locale);
            const QString twoA = *exact::ShownText(w.twoA, locale);
            step.set(Field::Lblarri2, 0, minusB + QStringLiteral("+(") + d + QStringLiteral(")^½"));
            step.set(Field::lbl2, 0, twoA);
            step.set(Field::Lblarri2, 1, minusB + QStringLiteral("-(") + d + QStringLiteral(")^½"));
            step.set(Field::lbl2, 1, twoA);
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
    // A radicand beyond the double range (4ac of 1E200 by 1E200) is written as it is, where
    // its nearest double would not be a number at all.
    const auto text = [&](const Value &v) {
        if (!v)
            return QString();
        const double nearest = Nearest(*v);
        if (std::isfinite(nearest))
            return entry::NumberToText(nearest, locale);
        return exact::DecimalText(*v, locale).value_or(QString());
    };
    // The value the text of `text` reads back as.
    const auto readBack = [&](const mpq_class &q, const QString &t) {
        return std::isfinite(Nearest(q)) ? exact::ReadBack(q, t, locale) : q;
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

    // Each piece as reduced above where its texts read back as the root's real part and
    // imaginary part; otherwise the same piece from the exact values, in lowest terms. With a
    // 2a that rounds to 0 there is nothing to reduce by: the column then stays empty.
    bool covered = false;
    const auto reduced = [&] {
        // Whole numbers all through (the common case): both pieces divide whole numbers by a
        // common divisor of theirs, and are true as they stand.
        const auto small = [](const Value &v) {
            return v && v->get_den() == 1 && mpz_sizeinbase(v->get_num_mpz_t(), 2) <= 49;
        };
        if (small(re) && small(reDen) && small(im) && small(imDen) && small(R))
            return Pieces{text(re) + QLatin1Char('/') + text(reDen),
                          text(im) + QLatin1Char('/') + text(imDen) + QStringLiteral(" i(")
                              + text(R) + QStringLiteral(")^½")};
        const bool nothingToReduceBy = exact::RoundHalfEven(w.twoA) == 0;
        const mpq_class realPart = w.minusB / w.twoA;
        const QString reText = text(re), reDenText = text(reDen);
        QString realPiece = reText + QLatin1Char('/') + reDenText;
        bool realTrue = re && reDen;
        if (realTrue) {
            const mpq_class shownDen = readBack(*reDen, reDenText);
            realTrue = sgn(shownDen) != 0 && readBack(*re, reText) == realPart * shownDen;
        }
        if (!realTrue) {
            covered = covered || nothingToReduceBy;
            realPiece = *exact::DecimalText(mpq_class(realPart.get_num()), locale)
                        + QLatin1Char('/')
                        + *exact::DecimalText(mpq_class(realPart.get_den()), locale);
        }
        // The square of the imaginary part, -D/(2a)², is what (im/imDen)²·R must give.
        const mpq_class imagSquared = -w.D / (w.twoA * w.twoA);
        const QString imText = text(im), imDenText = text(imDen), rText = text(R);
        QString imagPiece = imText + QLatin1Char('/') + imDenText + QStringLiteral(" i(") + rText
                            + QStringLiteral(")^½");
        bool imagTrue = im && imDen && R;
        if (imagTrue) {
            const mpq_class i = readBack(*im, imText);
            const mpq_class id = readBack(*imDen, imDenText);
            const mpq_class radicand = readBack(*R, rText);
            imagTrue = sgn(id) != 0 && sgn(i) * sgn(id) > 0 && sgn(radicand) >= 0
                       && mpq_class(i * i * radicand) == mpq_class(imagSquared * id * id);
        }
        if (!imagTrue) {
            covered = covered || nothingToReduceBy;
            // (k/2a)·√R, with R = R0/k²; a radicand that is no finite decimal gives up its
            // denominator to the fraction in front: (k/(2a·m))·√(n·m) for R = n/m.
            const mpq_class kValue = num(k) == 0 ? mpq_class(1) : num(k);
            mpq_class radicand = -w.D / (kValue * kValue);
            mpq_class front = kValue / w.twoA;
            if (!exact::DecimalText(radicand, locale)) {
                const mpz_class m = radicand.get_den();
                front /= m;
                radicand = radicand.get_num() * m;
            }
            imagPiece = *exact::DecimalText(mpq_class(front.get_num()), locale) + QLatin1Char('/')
                        + *exact::DecimalText(mpq_class(front.get_den()), locale)
                        + QStringLiteral(" i(") + *exact::DecimalText(radicand, locale)
                        + QStringLiteral(")^½");
        }
        return Pieces{realPiece, imagPiece};
    };
    std::optional<Pieces> reducedPieces;
    const auto reducedForm = [&](const QString &sign) {
        return joinedAround(reducedPieces, reduced, sign);
    };
    for (int row = 0; row < 2; ++row) {
        step(16 + row, [&] {
            const QString form = reducedForm(row == 0 ? QStringLiteral("+") : QStringLiteral("-"));
            if (!covered)
                step.set(Field::Lblarri2, row, form);
        });
    }

    return result;
}

} // namespace solver
