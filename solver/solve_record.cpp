#include "solver/solve_record.h"

#include "entry/numeric_text.h"
#include "solver/exact_branches.h"
#include "solver/exact_number.h"
#include "solver/step_forms.h"

#include <cmath>

namespace solver {

namespace {

using common::Failure;
using exact::Nearest;
using exact::Surd;

RoundedValue rounded(double nearest)
{
    RoundedValue v;
    v.defined = true;
    v.value = nearest;
    v.finite = std::isfinite(nearest);
    return v;
}

RoundedValue rounded(const mpq_class &q, bool exactText)
{
    RoundedValue v = rounded(Nearest(q));
    if (exactText)
        v.exact = exact::RationalText(q);
    return v;
}

// alpha + beta·√delta.
RoundedValue rounded(const Surd &root, const mpq_class &alpha, const mpq_class &beta,
                     bool exactText)
{
    if (const auto q = root.rational(alpha, beta))
        return rounded(*q, exactText);
    return rounded(root.nearest(alpha, beta));
}

class Run
{
public:
    // The run fills `record`, which starts empty: a record is large, and a batch makes one a
    // line.
    Run(CoefficientBoxes &boxes, const SolveOptions &options, SolveRecord &record)
        : boxes(boxes), options(options), locale(options.locale), r(record)
    {}

    void solve()
    {
        r.exactTexts = options.exactTexts;
        for (int i = 0; i < 4; ++i)
            r.given[i] = boxes.text(i);
        r.afterMoveD = r.given;
        r.afterSignFlip = r.given;
        try {
            steps();
        } catch (const Failure &f) {
            r.failure = SolveFailure{f.number(), current, 0};
        }
        r.writeBack = {writeBack(0, w.a), writeBack(1, w.b), writeBack(2, w.c)};
    }

private:
    // A coefficient as the closing steps write it back: the box's text as the run read it,
    // until the sign flip; then the negated number.
    QString writeBack(int index, const mpq_class &value) const
    {
        return r.signFlipped ? entry::NumberToText(Nearest(value), locale) : typed[index];
    }

    void write(int box, const QString &text)
    {
        boxes.setText(box, text);
    }

    void show(Field field, int index, const QString &text = QString())
    {
        r.writes.push_back({field, index, text});
    }

    RoundedValue value(const mpq_class &q) const { return rounded(q, options.exactTexts); }
    RoundedValue value(const mpq_class &alpha, const mpq_class &beta) const
    {
        return rounded(*w.root, alpha, beta, options.exactTexts);
    }
    // alpha + beta·√delta and alpha - beta·√delta.
    void values(const mpq_class &alpha, const mpq_class &beta, RoundedValue &plus,
                RoundedValue &minus) const
    {
        if (const auto q = w.root->rational(alpha, beta)) {
            plus = value(*q);
            // With q = alpha + beta·√delta the other value is 2·alpha - q: alpha 7, beta 1 and
            // delta 25 give q = 12 and 14 - 12 = 2.
            minus = value(mpq_class(2 * alpha - *q));
            return;
        }
        const auto pair = w.root->nearestPair(alpha, beta);
        plus = rounded(pair.first);
        minus = rounded(pair.second);
    }

    mpq_class read(int box) const { return exact::FromText(boxes.text(box), locale); }

    void steps()
    {
        current = SolveStep::RefuseZeroA;
        // typed[0] is still empty here, so an unreadable or zero a leaves nothing to write back.
        const mpq_class firstValue = read(0);
        if (sgn(firstValue) == 0) {
            r.squareTermZero = true;
            return;
        }

        current = SolveStep::ReadA;
        typed[0] = boxes.text(0);
        w.a = firstValue;

        current = SolveStep::ReadB;
        // Stored before the read, so a b that is not numeric is still written back as it stood.
        typed[1] = boxes.text(1);
        w.b = read(1);

        current = SolveStep::MoveD;
        moveD();

        current = SolveStep::SignFlip;
        // Must follow moveD, since c is negated with d already taken in. A positive a also makes
        // the + root the larger one: -1, 2, 3 becomes 1, -2, -3, with roots 3 and -1.
        if (sgn(w.a) < 0)
            flipSigns();

        current = SolveStep::XTerm;
        if (sgn(w.b) == 0) {
            r.xTermRemoved = true;
            show(Field::Label3, 0);
        }
        r.a = value(w.a);
        r.b = value(w.b);
        r.c = value(w.c);

        current = SolveStep::Discriminant;
        discriminant();

        if (sgn(w.D) < 0) {
            current = SolveStep::ComplexSolutions;
            complexRoots();
            return;
        }
        current = SolveStep::DecimalSolutions;
        realRoots();
        current = SolveStep::RealExactForms;
        // Needs realRoots to have run, which sets num0 and num1 in w.
        branch(RealExactForms(w, options.simplifyReal, locale));
    }

    // d goes to the left, exactly; the box shows c - d rounded to its text.
    void moveD()
    {
        const mpq_class d = read(3);
        r.d = value(d);
        if (sgn(d) == 0) {
            typed[2] = boxes.text(2);
            w.c = read(2);
            return;
        }
        const mpq_class moved = read(2) - d;
        // Checked before any write, so an overflow leaves the boxes as they were. With c = 1 and d
        // = 3 they then get -2 and 0.
        const double shown = Nearest(moved);
        if (!std::isfinite(shown))
            throw Failure(common::Overflow);
        const QString written = entry::NumberToText(shown, locale);
        write(2, written);
        write(3, QStringLiteral("0"));
        r.dMoved = true;
        typed[2] = boxes.text(2);
        // The box keeps what was written unless its change handling repaired it; the run
        // then goes on with the box's text, as it reads c from the box.
        w.c = typed[2] == written ? moved : read(2);
        for (int i = 0; i < 4; ++i)
            r.afterMoveD[i] = boxes.text(i);
        r.afterSignFlip = r.afterMoveD;
    }

    void flipSigns()
    {
        r.signFlipped = true;
        for (mpq_class *k : {&w.a, &w.b, &w.c})
            *k = -*k;
        // Each box is negated from its own text; negating is exact, so the text is that of
        // the negated exact value as well.
        for (int i = 0; i < 4; ++i)
            write(i, entry::NumberToText(-entry::TextToNumber(boxes.text(i), locale), locale));
        for (int i = 0; i < 4; ++i)
            r.afterSignFlip[i] = boxes.text(i);
    }

    void discriminant()
    {
        w.twoA = 2 * w.a;
        w.minusB = -w.b;
        const mpq_class bb = w.b * w.b;
        const mpq_class fourA = 4 * w.a;
        const mpq_class fourAC = fourA * w.c;
        w.D = bb - fourAC;
        r.twoA = value(w.twoA);
        r.minusB = value(w.minusB);
        r.bSquared = value(bb);
        r.fourA = value(fourA);
        r.fourAC = value(fourAC);
        r.D = value(w.D);
        r.sum = value(mpq_class(w.minusB / w.a));
        r.product = value(mpq_class(w.c / w.a));
        r.vertexX = value(mpq_class(w.minusB / w.twoA));
        r.vertexY = value(mpq_class(-w.D / (4 * w.a)));

        const int s = sgn(w.D);
        w.root.emplace(s >= 0 ? w.D : mpq_class(-w.D));
        r.rootKind = s > 0 ? RootKind::TwoReal : s == 0 ? RootKind::Double : RootKind::ComplexPair;
        r.rootDExact = s >= 0 && w.root->rootRational();
        r.rootMinusDExact = s < 0 && w.root->rootRational();

        // 2a is shown; b², 4ac and D are not, and the run goes on with their exact values
        // where their doubles would leave the range (b = 3E297).
        if (!r.twoA.finite)
            throw Failure(common::Overflow);
    }

    void realRoots()
    {
        const mpq_class one(1);
        const mpq_class over2A = 1 / w.twoA;
        const mpq_class alpha = w.minusB / w.twoA;
        r.rootD = value(mpq_class(0), one);
        values(w.minusB, one, r.numerator1, r.numerator2);
        w.num0 = r.numerator1.value;
        w.num1 = r.numerator2.value;
        values(alpha, over2A, r.root1, r.root2);

        // A root or a numerator of the fraction column beyond the double range cannot be
        // shown: the run fails before anything is written, so that no solution stands with
        // the other one missing.
        for (const RoundedValue *v : {&r.root1, &r.root2, &r.numerator1, &r.numerator2})
            if (!v->finite)
                throw Failure(common::Overflow);
        const QString first = entry::NumberToText(r.root1.value, locale);
        show(Field::Text2, 0, first);
        if (sgn(w.D) > 0) {
            show(Field::Text3, 0, entry::NumberToText(r.root2.value, locale));
        } else {
            show(Field::Text3, 0, first); // one double root
        }
        show(Field::lblpantalla1, 0);
    }

    void complexRoots()
    {
        r.realPart = value(mpq_class(w.minusB / w.twoA));
        r.imagPart = value(mpq_class(0), mpq_class(1 / w.twoA));
        branch(ComplexSolutions(w, options.simplifyComplex, locale, &r.squareFactor));
    }

    void branch(const BranchResult &result)
    {
        r.writes.insert(r.writes.end(), result.writes.begin(), result.writes.end());
        if (result.failure)
            r.failure = SolveFailure{result.failure->number(), current, result.failedStep};
    }

    CoefficientBoxes &boxes;
    const SolveOptions &options;
    const QLocale &locale;
    SolveRecord &r;
    SolveStep current = SolveStep::None;
    ExactWorking w;
    std::array<QString, 3> typed; // a, b, c as read from the boxes
};

} // namespace

SolveRecord Solve(CoefficientBoxes &boxes, const SolveOptions &options)
{
    SolveRecord record;
    Run(boxes, options, record).solve();
    if (options.exactTexts)
        FillStepForms(record);
    return record;
}

SolveRecord Solve(const std::array<QString, 4> &texts, const SolveOptions &options)
{
    // These boxes end with the call; the caller finds the rewritten texts in the record.
    PlainBoxes boxes(texts);
    return Solve(boxes, options);
}

namespace {

// The boxes of a run made before: each read gives what the window's boxes held at that point
// of the run, also where a box's change handling repaired a text written into it.
class ReplayedBoxes : public CoefficientBoxes
{
public:
    explicit ReplayedBoxes(const SolveRecord &run) : run(run), texts(run.given) {}
    QString text(int index) const override { return texts.at(index); }
    void setText(int index, const QString &) override
    {
        // Moving d writes c and d; the sign flip then writes all four.
        const bool movingD = run.dMoved && writes < 2;
        texts.at(index) = (movingD ? run.afterMoveD : run.afterSignFlip).at(index);
        ++writes;
    }

private:
    const SolveRecord &run;
    std::array<QString, 4> texts;
    int writes = 0;
};

bool sameValue(const RoundedValue &one, const RoundedValue &other)
{
    return one.defined == other.defined && one.finite == other.finite
           && (one.value == other.value || (std::isnan(one.value) && std::isnan(other.value)));
}

} // namespace

SolveRecord WithExactValues(const SolveRecord &shown, const SolveOptions &options)
{
    if (shown.exactTexts || shown.squareTermZero)
        return shown;
    SolveOptions exactOptions = options;
    exactOptions.exactTexts = true;
    ReplayedBoxes boxes(shown);
    SolveRecord again = Solve(boxes, exactOptions);
    if (again.afterSignFlip != shown.afterSignFlip || again.rootKind != shown.rootKind
        || again.dMoved != shown.dMoved || again.signFlipped != shown.signFlipped
        || !sameValue(again.a, shown.a) || !sameValue(again.b, shown.b)
        || !sameValue(again.c, shown.c) || !sameValue(again.D, shown.D))
        return shown;
    // The options decide only what the window shows of the roots: that stays the shown run's.
    again.writes = shown.writes;
    again.failure = shown.failure;
    again.writeBack = shown.writeBack;
    again.squareFactor = shown.squareFactor;
    return again;
}

} // namespace solver
