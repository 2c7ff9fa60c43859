#include "solver/solve_record.h"

#include "entry/numeric_text.h"
#include "solver/exact_branches.h"
#include "solver/exact_number.h"

#include <cmath>

namespace solver {

namespace {

using common::Failure;
using exact::Nearest;
using exact::Surd;

RoundedValue rounded(const mpq_class &q)
{
    RoundedValue v;
    v.defined = true;
    v.value = Nearest(q);
    v.finite = std::isfinite(v.value);
    v.exact = exact::RationalText(q);
    return v;
}

// alpha + beta·√delta.
RoundedValue rounded(const Surd &root, const mpq_class &alpha, const mpq_class &beta)
{
    if (const auto q = root.rational(alpha, beta))
        return rounded(*q);
    RoundedValue v;
    v.defined = true;
    v.value = root.nearest(alpha, beta);
    v.finite = std::isfinite(v.value);
    return v;
}

// A coefficient of the run as the closing steps write it back: the box's text until the
// sign flip, then the negated number.
struct Coefficient
{
    QString text;
    mpq_class value;
    bool negated = false;

    QString writeBackText(const QLocale &locale) const
    {
        return negated ? entry::NumberToText(Nearest(value), locale) : text;
    }
};

class Run
{
public:
    Run(CoefficientBoxes &boxes, const SolveOptions &options)
        : boxes(boxes), options(options), locale(options.locale)
    {
    }

    SolveRecord solve()
    {
        for (int i = 0; i < 4; ++i)
            r.given[i] = boxes.text(i);
        r.afterMoveD = r.given;
        r.afterSignFlip = r.given;
        try {
            steps();
        } catch (const Failure &f) {
            r.failure = SolveFailure{f.number(), current, 0};
        }
        r.writeBack = {a.writeBackText(locale), b.writeBackText(locale),
                       c.writeBackText(locale)};
        return std::move(r);
    }

private:
    void write(int box, const QString &text)
    {
        r.boxWrites.push_back({box, text});
        boxes.setText(box, text);
    }

    void show(Field field, int index, const QString &text = QString())
    {
        r.writes.push_back({field, index, text});
    }

    mpq_class read(int box) const { return exact::FromText(boxes.text(box), locale); }

    void steps()
    {
        current = SolveStep::RefuseZeroA;
        if (sgn(read(0)) == 0) {
            r.squareTermZero = true;
            return;
        }

        current = SolveStep::ReadA;
        a.text = boxes.text(0);
        a.value = read(0);

        current = SolveStep::ReadB;
        b.text = boxes.text(1);
        b.value = read(1);

        current = SolveStep::MoveD;
        moveD();

        current = SolveStep::SignFlip;
        if (sgn(a.value) < 0)
            flipSigns();

        current = SolveStep::XTerm;
        if (sgn(b.value) == 0) {
            r.xTermRemoved = true;
            show(Field::Label3, 0);
        }
        r.a = rounded(a.value);
        r.b = rounded(b.value);
        r.c = rounded(c.value);

        current = SolveStep::Discriminant;
        discriminant();

        if (sgn(D) < 0) {
            current = SolveStep::ComplexSolutions;
            complexRoots();
            return;
        }
        current = SolveStep::DecimalSolutions;
        realRoots();
        current = SolveStep::RealExactForms;
        branch(RealExactForms(working(), options.simplifyReal, locale));
    }

    // d goes to the left, exactly; the box shows c - d rounded to its text.
    void moveD()
    {
        const mpq_class d = read(3);
        r.d = rounded(d);
        if (sgn(d) == 0) {
            c.text = boxes.text(2);
            c.value = read(2);
            return;
        }
        const mpq_class moved = read(2) - d;
        const double shown = Nearest(moved);
        if (!std::isfinite(shown))
            throw Failure(common::Overflow);
        const QString written = entry::NumberToText(shown, locale);
        write(2, written);
        write(3, QStringLiteral("0"));
        r.dMoved = true;
        c.text = boxes.text(2);
        // The box keeps what was written unless its change handling repaired it; the run
        // then goes on with the box's text, as it reads c from the box.
        c.value = c.text == written ? moved : read(2);
        for (int i = 0; i < 4; ++i)
            r.afterMoveD[i] = boxes.text(i);
        r.afterSignFlip = r.afterMoveD;
    }

    void flipSigns()
    {
        r.signFlipped = true;
        for (Coefficient *k : {&a, &b, &c}) {
            k->value = -k->value;
            k->negated = true;
        }
        // Each box is negated from its own text; negating is exact, so the text is that of
        // the negated exact value as well.
        for (int i = 0; i < 4; ++i)
            write(i, entry::NumberToText(-entry::TextToNumber(boxes.text(i), locale), locale));
        for (int i = 0; i < 4; ++i)
            r.afterSignFlip[i] = boxes.text(i);
    }

    void discriminant()
    {
        twoA = 2 * a.value;
        minusB = -b.value;
        const mpq_class bb = b.value * b.value;
        const mpq_class fourA = 4 * a.value;
        const mpq_class fourAC = fourA * c.value;
        D = bb - fourAC;
        r.twoA = rounded(twoA);
        r.minusB = rounded(minusB);
        r.bSquared = rounded(bb);
        r.fourA = rounded(fourA);
        r.fourAC = rounded(fourAC);
        r.D = rounded(D);
        r.sum = rounded(mpq_class(minusB / a.value));
        r.product = rounded(mpq_class(c.value / a.value));
        r.vertexX = rounded(mpq_class(minusB / twoA));
        r.vertexY = rounded(mpq_class(-D / (4 * a.value)));

        root.emplace(sgn(D) >= 0 ? D : mpq_class(-D));
        const int s = sgn(D);
        r.rootKind = s > 0 ? RootKind::TwoReal : s == 0 ? RootKind::Double : RootKind::ComplexPair;
        r.rootDExact = s >= 0 && root->rootRational();
        r.rootMinusDExact = s < 0 && root->rootRational();

        // In the order the values are computed: 2a, b², 4a, 4ac, D.
        for (const RoundedValue *v : {&r.twoA, &r.bSquared, &r.fourA, &r.fourAC, &r.D})
            if (!v->finite)
                throw Failure(common::Overflow);
    }

    void realRoots()
    {
        const mpq_class one(1);
        const mpq_class over2A = 1 / twoA;
        const mpq_class alpha = minusB / twoA;
        r.rootD = rounded(*root, mpq_class(0), one);
        r.numerator1 = rounded(*root, minusB, one);
        r.numerator2 = rounded(*root, minusB, mpq_class(-one));
        r.root1 = rounded(*root, alpha, over2A);
        r.root2 = rounded(*root, alpha, mpq_class(-over2A));

        // A root beyond the double range fails; the first before anything is written.
        if (!r.root1.finite)
            throw Failure(common::Overflow);
        const QString first = entry::NumberToText(r.root1.value, locale);
        show(Field::Text2, 0, first);
        if (sgn(D) > 0) {
            if (!r.root2.finite)
                throw Failure(common::Overflow);
            show(Field::Text3, 0, entry::NumberToText(r.root2.value, locale));
        } else {
            show(Field::Text3, 0, first); // one double root
        }
        show(Field::lblpantalla1, 0);
    }

    void complexRoots()
    {
        r.realPart = rounded(mpq_class(minusB / twoA));
        r.imagPart = rounded(*root, mpq_class(0), mpq_class(1 / twoA));
        branch(ComplexSolutions(working(), options.simplifyComplex, locale, &r.squareFactor));
    }

    ExactWorking working() const
    {
        return {a.value, b.value, c.value, minusB, twoA, D, &*root};
    }

    void branch(const BranchResult &result)
    {
        r.writes.insert(r.writes.end(), result.writes.begin(), result.writes.end());
        r.fields = result.fields;
        if (result.failure)
            r.failure = SolveFailure{result.failure->number(), current, result.failedStep};
    }

    CoefficientBoxes &boxes;
    const SolveOptions &options;
    const QLocale &locale;
    SolveRecord r;
    SolveStep current = SolveStep::None;
    Coefficient a, b, c;
    mpq_class minusB, twoA, D;
    std::optional<Surd> root;
};

} // namespace

SolveRecord Solve(CoefficientBoxes &boxes, const SolveOptions &options)
{
    return Run(boxes, options).solve();
}

SolveRecord Solve(const std::array<QString, 4> &texts, const SolveOptions &options)
{
    PlainBoxes boxes(texts);
    return Solve(boxes, options);
}

} // namespace solver
