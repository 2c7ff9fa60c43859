/*
 * Checks the texts of the solver's exact column against roots worked out apart from it. A table
 * and a seeded corpus supply equations as decimals; each is typed in two locales and given to
 * solver::Solve, while the same decimals become GMP rationals in an Equation. Each record is
 * checked for a type mismatch and for being cancelled, and when it is not cancelled
 * exactColumnProblem compares the shown texts with the rationals. Two further tests call
 * DecimalText without solving.
 */
#include "common/failure.h"
#include "entry/numeric_text.h"
#include "exact_column_check.h"
#include "calculation/calculation.h"
#include "solver/exact_number.h"
#include "solver/solve_record.h"

#include <QRegularExpression>
#include <QtTest>

#include <gmpxx.h>

#include <algorithm>
#include <optional>
#include <random>

// Every text of the exact column reads back, as numbers in the column's own notation, as the
// root it stands for; and no equation whose shown values are inside the double range is
// refused. The roots are worked out here from the typed decimals with exact arithmetic of the
// test's own, never with the solver's.
namespace {

using solver::SolveRecord;

using namespace exactcheck;

// Expected texts are written with a comma, so es_ES keeps them and en_US gets points. Every comma
// is replaced, so a text must hold none but decimal ones.
QString localized(QString text, const QLocale &locale)
{
    return text.replace(QLatin1Char(','), locale.decimalPoint());
}

const char *const locales[] = {"es_ES", "en_US"};

// ---- the corpus ----

class Corpus
{
public:
    explicit Corpus(quint32 seed) : random(seed) {}

    // Both ends can come out; low must not exceed high. The standard fixes what mt19937 gives but
    // not how the distribution maps it, so a seed repeats its corpus under the same standard
    // library. Adding or moving a draw changes the equations after it.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Up to three digits and up to three decimals, not 0.
    Dec shortValue()
    {
        // 0 is drawn again because callers use the value as a, which divides, and as factors that
        // must not vanish. The result is n·10^-scale: -45 with scale 2 is -0,45.
        int n = 0;
        while (n == 0)
            n = pick(-999, 999);
        return {mpz_class(n), pick(0, 3)};
    }

    // The four coefficients of one equation, and whether they are typed with an exponent.
    std::array<Dec, 4> equation(bool &exponentForm)
    {
        // Whatever the shape, a is nonzero, directly or as a product of nonzero values;
        // largestShown divides by 2a.
        const Dec one{1, 0};
        Dec a, b, c, d{0, 0};
        switch (pick(0, 4)) {
        case 0: // anything short
            a = shortValue();
            b = pick(0, 5) == 0 ? Dec{0, 0} : shortValue();
            c = pick(0, 5) == 0 ? Dec{0, 0} : shortValue();
            if (pick(0, 1))
                d = shortValue();
            break;
        // D = (2pq)² - 4p²q² = 0, a double root at -q/p.
        case 1: { // (pX + q)²
            const Dec p = shortValue(), q = shortValue();
            a = p * p;
            b = Dec{2, 0} * p * q;
            c = q * q;
            break;
        }
        // D = p²(r1 - r2)², the square of a rational, so no radical is left; r1 = r2 gives a
        // double root.
        case 2: { // p(X - r1)(X - r2)
            const Dec p = shortValue(), r1 = shortValue(), r2 = shortValue();
            a = p;
            b = -(p * (r1 + r2));
            c = p * r1 * r2;
            break;
        }
        // D = 4p²u² - 4p²(u² + v²) = -4p²v², below 0 since neither p nor v is 0.
        case 3: { // p((X + u)² + v²)
            const Dec p = pick(0, 1) ? one : shortValue(), u = shortValue(), v = shortValue();
            a = p;
            b = Dec{2, 0} * p * u;
            c = p * (u * u + v * v);
            break;
        }
        // |b| is at least 1E4 and |4ac| under 4E6, so D is positive and √D lies next to |b|: one
        // of -b ± √D loses digits in floating point. With 1, 1E14, 7 the small root is near
        // -7E-14.
        default: { // cancellation: b far larger than a and c
            a = shortValue();
            mpz_class big;
            mpz_ui_pow_ui(big.get_mpz_t(), 10, static_cast<unsigned long>(pick(4, 150)));
            b = Dec{big * pick(1, 9) * (pick(0, 1) ? 1 : -1), 0};
            c = shortValue();
            break;
        }
        }
        // Only a d still at 0 is replaced, and c takes the same amount: X² - 3X + 2 = 0 becomes X²
        // - 3X + 7 = 5.
        if (pick(0, 3) == 0 && sgn(d.n) == 0) { // d moved over: the same roots
            d = shortValue();
            c = c + d;
        }
        if (pick(0, 3) == 0) {
            a = -a;
            b = -b;
            c = -c;
            d = -d;
        }
        exponentForm = pick(0, 2) == 0;
        if (exponentForm) { // scaled, every coefficient kept from 1E-300 to 1E300
            long lowest = 0, highest = 0;
            bool any = false;
            for (const Dec *k : {&a, &b, &c, &d}) {
                if (sgn(k->n) == 0)
                    continue;
                // The power of ten of the first digit: 2,50 as n = 250 with scale 2 gives 3 - 1 -
                // 2 = 0. In base 10 mpz_sizeinbase may count one digit too many, so the limits
                // below are 299 and not 300.
                const long magnitude =
                    static_cast<long>(mpz_sizeinbase(k->n.get_mpz_t(), 10)) - 1 - k->scale;
                lowest = any ? std::min(lowest, magnitude) : magnitude;
                highest = any ? std::max(highest, magnitude) : magnitude;
                any = true;
            }
            // Shifts that keep the smallest and the largest coefficient inside the limits:
            // exponents 0 and 150 allow -299 to 149. pick needs from <= to.
            const long from = -299 - lowest, to = 299 - highest;
            if (from <= to) {
                // One shift for all nonzero coefficients multiplies the equation by 10^s and
                // leaves its roots alone; shifting them apart would change the roots.
                const long s = pick(static_cast<int>(from), static_cast<int>(to));
                for (Dec *k : {&a, &b, &c, &d})
                    if (sgn(k->n) != 0)
                        k->scale -= s;
            }
        }
        return {a, b, c, d};
    }

private:
    std::mt19937 random;
};

quint32 corpusSeed()
{
    // Unset and empty both give the fixed seed, so an ordinary run repeats the same corpus. Text
    // that is no number stops the program instead of quietly running another seed.
    const QByteArray given = qgetenv("CUADRIX_EXACT_SEED");
    if (given.isEmpty())
        return 20230123u;
    bool ok = false;
    const quint32 seed = given.toUInt(&ok);
    if (!ok)
        qFatal("CUADRIX_EXACT_SEED must be a whole number, not %s", given.constData());
    return seed;
}

// A magnitude of the shown values, |x| for each, worked out with plenty of bits.
double largestShown(const Equation &e, bool complex)
{
    // The precision applies to mpf values created after this call, so it comes before the first
    // one.
    mpf_set_default_prec(256);
    const mpq_class twoA = 2 * e.a;
    std::vector<mpf_class> shown{mpf_class(abs(e.a)), mpf_class(abs(e.b)), mpf_class(abs(e.c)),
                                 mpf_class(twoA)};
    const mpq_class disc = e.disc();
    const mpf_class root = sqrt(mpf_class(abs(disc)));
    const mpf_class minusB(-e.b);
    if (complex) {
        shown.push_back(abs(mpf_class(minusB / mpf_class(twoA))));
        shown.push_back(root / mpf_class(twoA));
    } else {
        // When -b and √D nearly cancel, 256 bits may lose the smaller numerator altogether. That
        // does no harm to the maximum: the other numerator is at least |b| in size and keeps its
        // digits.
        for (int s : {1, -1}) {
            const mpf_class numerator = minusB + s * root;
            shown.push_back(abs(numerator));
            shown.push_back(abs(mpf_class(numerator / mpf_class(twoA))));
        }
    }
    mpf_class largest = 0;
    for (const mpf_class &v : shown)
        largest = std::max(largest, v);
    // Beyond the double range, the largest double stands for it.
    return largest > mpf_class(1.7976931348623157e308) ? std::numeric_limits<double>::infinity()
                                                       : largest.get_d();
}

} // namespace

// Qt Test runs the private slots as tests, except the _data ones, which it calls first to fill the
// table of the test they are named after. QFETCH then reads the current row by column name.
class TestExactTruth : public QObject
{
    Q_OBJECT

private slots:
    void decimalText_data();
    void decimalText();
    void decimalTextAsNumberToText();
    void cases_data();
    void cases();
    void seededCorpus();
};

void TestExactTruth::decimalText_data()
{
    QTest::addColumn<QString>("value"); // p or p/q
    QTest::addColumn<QString>("text");  // under a comma; "none" for no finite decimal
    // The rows sit on both sides of the notation's limits: 123456789012345, near 1E14, is plain
    // and a number near 1E15 takes an exponent; 0,0001 is plain and 0,00005 is not. The count of
    // digits does not decide: 40000,000000000004 has seventeen and stays plain.
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("whole") << "-32768"
                           << "-32768";
    QTest::newRow("seventeen digits, no exponent") << "10000000000000001/250000000000"
                                                   << "40000,000000000004";
    QTest::newRow("28 digits") << "9999999999999999999999999972"
                               << "9,999999999999999999999999972E+27";
    QTest::newRow("a power of ten") << "100000000000000000000"
                                    << "1E+20";
    QTest::newRow("fifteen digits stay plain") << "123456789012345"
                                               << "123456789012345";
    QTest::newRow("sixteen take an exponent") << "1234567890123456"
                                              << "1,234567890123456E+15";
    QTest::newRow("small, plain") << "1/10000"
                                  << "0,0001";
    QTest::newRow("smaller, exponent") << "-1/20000"
                                       << "-5E-05";
    QTest::newRow("a third") << "1/3"
                             << "none";
    QTest::newRow("tiny") << "1/1" + QString(300, QLatin1Char('0')) << "1E-300";
}

void TestExactTruth::decimalText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    // GMP does not reduce a fraction read from text, and its comparison expects reduced ones, so
    // canonicalize comes before q is used.
    mpq_class q(value.toStdString(), 10);
    q.canonicalize();
    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        // An empty result stands for a value without a finite decimal, such as 1/3. It becomes the
        // table's "none", which has no comma to localize.
        const std::optional<QString> got = solver::exact::DecimalText(q, locale);
        QCOMPARE(got.value_or(QStringLiteral("none")), localized(text, locale));
        if (got) // and it reads back as the value
            QVERIFY(*readExact(*got, locale.decimalPoint()) == q);
    }
}

// For a value of at most fifteen digits, the exact text is the one the program writes anyway.
void TestExactTruth::decimalTextAsNumberToText()
{
    Corpus corpus(corpusSeed());
    for (int i = 0; i < 2000; ++i) {
        // The product has at most twelve digits, inside the fifteen a double carries from text and
        // back. The scale reaches past both ends of the double range; the filter below drops what
        // falls out, and 0 and subnormals with it.
        Dec d{mpz_class(corpus.pick(-999999, 999999)) * corpus.pick(1, 999999),
              corpus.pick(-310, 310)};
        const mpq_class q = d.value();
        // Qt reads the C text to the nearest double.
        const double nearest =
            QByteArray((d.n.get_str() + "e" + std::to_string(-d.scale)).c_str()).toDouble();
        if (!std::isnormal(nearest) || std::fabs(nearest) > 1e307)
            continue;
        for (const char *loc : locales) {
            const QLocale locale{QLatin1String(loc)};
            QCOMPARE(*solver::exact::DecimalText(q, locale), entry::NumberToText(nearest, locale));
        }
    }
}

void TestExactTruth::cases_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("simplifyReal");
    QTest::addColumn<bool>("simplifyComplex");
    QTest::addColumn<QStringList>("decimal");
    QTest::addColumn<QStringList>("exact"); // Lblarri2(0), lbl2(0), Lblarri2(1), lbl2(1)
    QTest::addColumn<bool>("cancelled");

    // 4 - 4E-270 written out: 3, then 269 nines and a 6 in the 270th decimal place.
    const QString nines4 = QStringLiteral("3,") + QString(269, QLatin1Char('9')) + QLatin1Char('6');
    struct Row
    {
        const char *name;
        QStringList typed;
        bool real, complex;
        QStringList decimal, exact;
        bool cancelled;
    };
    const QString c = complexWords;
    // For real roots Lblarri2 holds the numerator and lbl2 the denominator. In the first row D =
    // 4·10000,000000000001 = 40000,000000000004 over 2a = 2. In the complex row 79,72, 15, 6,2, -D
    // = 4·79,72·6,2 - 225 = 1752,056 = 2²·438,014, hence 2/159,44 i(438,014)^½. In the cancelled
    // row √D is near 1E111, so -b - √D = -2E111, and over 2E-223 that is -1E334.
    const Row rows[] = {
        // A numerator that only looks whole: the root is irrational, D = 40000,000000000004.
        {"irrational root with a whole numerator",
         {"1", "0", "-10000,000000000001", "0"},
         true,
         true,
         {"100", "-100"},
         {"0+(40000,000000000004)^½", "2", "0-(40000,000000000004)^½", "2"},
         false},
        // D = 4 - 4E-270, every digit of it.
        {"irrational root over a tiny 2a",
         {"1E-270", "-2", "1", "0"},
         true,
         true,
         {"2E+270", "0,5"},
         {"2+(" + nines4 + ")^½", "2E-270", "2-(" + nines4 + ")^½", "2E-270"},
         false},
        // D = 1E28 - 28.
        {"radical of a D with 28 digits",
         {"1", "1E14", "7", "0"},
         true,
         true,
         {"-7E-14", "-100000000000000"},
         {"-100000000000000+(9,999999999999999999999999972E+27)^½", "2",
          "-100000000000000-(9,999999999999999999999999972E+27)^½", "2"},
         false},
        {"the same without the option",
         {"1", "1E14", "7", "0"},
         false,
         false,
         {"-7E-14", "-100000000000000"},
         {"-100000000000000+(9,999999999999999999999999972E+27)^½", "2",
          "-100000000000000-(9,999999999999999999999999972E+27)^½", "2"},
         false},
        // Row 0 reduces to 0/1,03333333333333, which is 0: it stays. Row 1 is -120/31.
        {"a 2a with decimals",
         {"3,1", "12", "0", "0"},
         true,
         true,
         {"0", "-3,87096774193548"},
         {"0", "1,03333333333333", "-120", "31"},
         false},
        // The real part, -15/159,44, is -375/3986; the imaginary part's texts are true.
        {"complex roots with decimals",
         {"79,72", "15", "6,2", "0"},
         true,
         true,
         {"-0,094079277471149+ i0,262528650360279", "-0,094079277471149- i0,262528650360279"},
         {"-375/3986+2/159,44 i(438,014)^½", c, "-375/3986-2/159,44 i(438,014)^½", c},
         false},
        // 2a = 0,2 rounds to 0: nothing to reduce by.
        {"complex roots, 2a rounds to 0",
         {"0,1", "0,2", "0,5", "0"},
         true,
         true,
         {"-1+ i2", "-1- i2"},
         {"", c, "", c},
         false},
        {"roots 60 and 2, 2a rounds to 0",
         {"0,1", "-6,2", "12", "0"},
         true,
         true,
         {"60", "2"},
         {"", "", "", ""},
         false},
        {"tiny coefficients, 2a rounds to 0",
         {"2E-22", "-3E-22", "-5E-22", "0"},
         true,
         true,
         {"2,5", "-1"},
         {"", "", "", ""},
         false},
        // b² = 9E594 leaves the range, nothing shown does.
        {"b² beyond the range",
         {"2E297", "-3E297", "-5E297", "0"},
         true,
         true,
         {"2,5", "-1"},
         {"", "", "", ""},
         false},
        // 4ac = 4E400: the roots are ±i.
        {"4ac beyond the range",
         {"1E200", "0", "1E200", "0"},
         true,
         false,
         {"0+ i1", "0- i1"},
         {"", c, "", c},
         false},
        // A root of -1E334.
        {"a root beyond the range",
         {"1E-223", "1E111", "-1E223", "0"},
         true,
         true,
         {"", ""},
         {"", "", "", ""},
         true},
        // The worked examples keep their texts.
        {"1, -3, 2 reduced",
         {"1", "-3", "2", "0"},
         true,
         true,
         {"2", "1"},
         {"2", "1", "1", "1"},
         false},
        {"2, 1, -1 reduced",
         {"2", "1", "-1", "0"},
         true,
         true,
         {"0,5", "-1"},
         {"1", "2", "-1", "1"},
         false},
        {"1, -2, -1 radical",
         {"1", "-2", "-1", "0"},
         false,
         false,
         {"2,41421356237309", "-0,414213562373095"},
         {"2+(8)^½", "2", "2-(8)^½", "2"},
         false},
        {"1, 2, 5 with the square factor",
         {"1", "2", "5", "0"},
         true,
         true,
         {"-1+ i2", "-1- i2"},
         {"-1/1+2/1 i(1)^½", c, "-1/1-2/1 i(1)^½", c},
         false},
        {"2, 2, 1 unsimplified",
         {"2", "2", "1", "0"},
         true,
         false,
         {"-0,5+ i0,5", "-0,5- i0,5"},
         {"-1/2+1/4 i(4)^½", c, "-1/2-1/4 i(4)^½", c},
         false},
    };
    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        const auto l = [&](QStringList texts) {
            for (QString &t : texts)
                t = localized(t, locale);
            return texts;
        };
        for (const Row &r : rows)
            QTest::addRow("%s [%s]", r.name, loc)
                << QString::fromLatin1(loc) << l(r.typed) << r.real << r.complex << l(r.decimal)
                << l(r.exact) << r.cancelled;
    }
}

void TestExactTruth::cases()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, typed);
    QFETCH(bool, simplifyReal);
    QFETCH(bool, simplifyComplex);
    QFETCH(QStringList, decimal);
    QFETCH(QStringList, exact);
    QFETCH(bool, cancelled);

    const QLocale loc(locale);
    // As the window solves, without the exact values written out.
    const SolveRecord r =
        solver::Solve(std::array<QString, 4>{typed[0], typed[1], typed[2], typed[3]},
                      {loc, simplifyReal, simplifyComplex, false});
    // The fetched variable hides the function of the same name; :: reaches the function.
    QCOMPARE(::cancelled(r), cancelled);
    QVERIFY(!solver::AdvisesComplexOptionOff(r, simplifyComplex));
    if (r.failure)
        QVERIFY(r.failure->number != common::TypeMismatch); // no «Imposible continuar»
    QString text2, text3;
    // The writes are taken in order, so the last one to a field is what remains. A field that is
    // not written stays empty, as the cancelled row expects.
    for (const solver::FieldWrite &w : r.writes) {
        if (w.field == solver::Field::Text2)
            text2 = w.text;
        if (w.field == solver::Field::Text3)
            text3 = w.text;
    }
    // The outer parentheses keep the macro from splitting the braces at their comma.
    QCOMPARE((QStringList{text2, text3}), decimal);
    const solver::ResultFields f = fieldsOf(r);
    QCOMPARE((QStringList{f.lblarri2[0], f.lbl2[0], f.lblarri2[1], f.lbl2[1]}), exact);

    // And the reference agrees that what is shown is true.
    if (!cancelled) {
        // The reference starts again from the typed texts, so a wrong text in the table that the
        // solver also gives would still come out. A cancelled run has no roots on show to compare.
        std::array<mpq_class, 4> values;
        for (int i = 0; i < 4; ++i) {
            const auto v = readExact(typed[i], loc.decimalPoint());
            QVERIFY(v);
            values[i] = *v;
        }
        const QString problem = exactColumnProblem(r, rewritten(values), loc.decimalPoint());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

void TestExactTruth::seededCorpus()
{
    const quint32 seed = corpusSeed();
    qInfo("seed %u (CUADRIX_EXACT_SEED repeats it)", seed);
    Corpus corpus(seed);
    // Counts both rows in both locales, so at most 1500·2·2 = 6000. The final check wants more
    // than half, or a column left blank could pass unnoticed.
    int filledRows = 0;
    for (int n = 0; n < 1500; ++n) {
        bool exponentForm = false;
        const std::array<Dec, 4> eq = corpus.equation(exponentForm);
        const bool simplifyReal = corpus.pick(0, 3) != 0;
        const bool simplifyComplex = corpus.pick(0, 1) != 0;
        std::array<mpq_class, 4> values;
        for (int i = 0; i < 4; ++i)
            values[i] = eq[i].value();
        const Equation e = rewritten(values);
        const bool complex = sgn(e.disc()) < 0;
        for (const char *loc : locales) {
            const QLocale locale{QLatin1String(loc)};
            const QString sep = locale.decimalPoint();
            std::array<QString, 4> texts;
            for (int i = 0; i < 4; ++i)
                texts[i] = typedText(eq[i], sep, exponentForm);
            const QString name =
                QStringLiteral("%1 %2 %3 %4 [%5, options %6%7]")
                    .arg(texts[0], texts[1], texts[2], texts[3], QLatin1String(loc))
                    .arg(int(simplifyReal))
                    .arg(int(simplifyComplex));
            const SolveRecord r =
                solver::Solve(texts, {locale, simplifyReal, simplifyComplex, false});

            QVERIFY2(!r.failure || r.failure->number != common::TypeMismatch, qPrintable(name));
            // A run is cancelled only where something it shows is beyond the range, or
            // where the square factor's 32 bits cannot hold the complex radicand.
            const double largest = largestShown(e, complex);
            const mpq_class radicand = -e.disc();
            // The half allows for rounding to a whole number: 2147483647,4 still rounds to the
            // largest signed 32-bit value.
            const bool beyond32 = complex && simplifyComplex
                                  && abs(radicand) > mpq_class(2147483647) + mpq_class(1, 2);
            // The two checks are not exact opposites. Inside the limits a cancelled run fails;
            // beyond them either outcome passes, since between 1e308 and the end of the double
            // range, near 1,8e308, a run may still succeed.
            if (cancelled(r))
                QVERIFY2(largest > 1e308 || beyond32, qPrintable(name));
            if (largest < 1e308 && !beyond32)
                QVERIFY2(!cancelled(r), qPrintable(name));
            if (cancelled(r))
                continue;
            QCOMPARE(r.rootKind, complex              ? solver::RootKind::ComplexPair
                                 : sgn(e.disc()) == 0 ? solver::RootKind::Double
                                                      : solver::RootKind::TwoReal);

            const QString problem = exactColumnProblem(r, e, sep);
            QVERIFY2(problem.isEmpty(), qPrintable(name + QStringLiteral(": ") + problem));

            // Where nothing covers it, the exact column is filled.
            const solver::ResultFields f = fieldsOf(r);
            // Takes what rounds into 16 bits: 32767,4 passes and 32767,5 does not. -32768 would
            // fit too but is left outside, so nothing is demanded there.
            const auto in16 = [](const mpq_class &q) {
                return abs(q) < mpq_class(32767) + mpq_class(1, 2);
            };
            const mpq_class twoA = 2 * e.a;
            // A 2a of at most 0,5 in size is taken to round to 0, like the 0,2 of the table, which
            // leaves nothing to reduce by.
            const bool tinyTwoA = abs(twoA) <= mpq_class(1, 2);
            bool mustFill = false;
            // mustFill works one way: where it is false a row may be blank or filled, and
            // exactColumnProblem has already judged what it says. Both numerators have to fit,
            // since one flag covers both rows.
            if (complex) {
                mustFill = !simplifyComplex && in16(-e.b) && in16(twoA) && !tinyTwoA;
            } else if (!f.lblarri[0].contains(sep)) {
                const auto root = rationalRoot(e.disc());
                if (!root)
                    mustFill = simplifyReal; // the radical form
                else
                    mustFill = simplifyReal && in16(-e.b + *root) && in16(-e.b - *root)
                               && in16(twoA) && !tinyTwoA;
            } else {
                mustFill = true; // the radical form, whatever the option
            }
            for (int row = 0; row < 2; ++row) {
                if (!f.lblarri2[row].isEmpty())
                    ++filledRows;
                if (mustFill)
                    QVERIFY2(!f.lblarri2[row].isEmpty(),
                             qPrintable(name + QStringLiteral(": row %1 empty").arg(row)));
            }
        }
    }
    // The corpus reaches the column: most of its equations fill it.
    QVERIFY2(filledRows > 3000, qPrintable(QString::number(filledRows)));
}

// Nothing here needs a window, so a core application is enough. The moc include compiles the
// meta-object code of the Q_OBJECT class declared above.
QTEST_GUILESS_MAIN(TestExactTruth)
#include "test_exact_truth.moc"
