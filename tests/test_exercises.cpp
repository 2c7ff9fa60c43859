/*
 * Checks the exercise generator and what is built on it: the random numbers, the equations and
 * their kinds, the answer check, the texts and the two printed forms of a sheet. Tests of the
 * equations call exercises::Generate with a seed and Options and judge each Exercise in integer
 * tenths, where no rounding enters: moved brings the equation to one side and kindOf sorts it by
 * its discriminant. solver::Solve serves as a second witness for the roots. The sheet tests write
 * a PDF or LaTeX, read the result back through pdftotext and look for the expected texts, so they
 * need pdftotext and pdflatex installed.
 */
#include "exercises/answers.h"
#include "exercises/generator.h"
#include "exercises/sheet.h"
#include "exercises/sheet_pdf.h"
#include "solver/solve_record.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <set>
#include <tuple>

using exercises::ExactRoot;
using exercises::Exercise;
using exercises::Kind;
using exercises::Verdict;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Verdict)

namespace {

// The generator's published reference, written again from its authors' description: the
// seeds must keep giving the same numbers in every later version.
struct ReferenceXoshiro
{
    // The state of the generator. Four words at 0 would stay at 0 for ever; the seeding cannot
    // give that, since it mixes four different counter values by reversible steps and so yields
    // four different words.
    std::uint64_t s[4];
    explicit ReferenceXoshiro(std::uint64_t x)
    {
        // x grows by the constant before each mix. Were it mixed first, seed 0 would give 0 for
        // the first word.
        for (auto &word : s) {
            std::uint64_t z = (x += 0x9e3779b97f4a7c15);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
            z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
            word = z ^ (z >> 31);
        }
    }
    // k must lie between 1 and 63: at 0 the right shift would be by all 64 bits, which C++ leaves
    // undefined. The calls below use 7 and 45.
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t next()
    {
        // The result and t come from s[1] before the step changes it. The order of the XORs
        // matters, as the third and fourth read words already changed: s[1] takes in the new s[2],
        // and s[0] the new s[3].
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

// The double square root is a first guess; the two loops move r until r² <= n < (r + 1)², so
// rounding in the conversion or in sqrt does not change the verdict. For n = 24 the guess is 5,
// lowered to 4, and 16 is not 24. A negative n is no square.
bool perfectSquare(std::int64_t n)
{
    if (n < 0)
        return false;
    std::int64_t r = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(n))));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r * r == n;
}

// The whole part of √n for n >= 0. llround can overshoot, as with n = 8, where 2,83 becomes 3 and
// 9 > 8 brings it back to 2. kindOf calls it after perfectSquare has passed, so there r² = n.
std::int64_t isqrt(std::int64_t n)
{
    std::int64_t r = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(n))));
    while (r * r > n)
        --r;
    return r;
}

// The equation moved to A·X² + B·X + C = 0 with A > 0, straight from the four coefficients.
std::tuple<std::int64_t, std::int64_t, std::int64_t> moved(const Exercise &e)
{
    // Coefficients are held as tenths, so 5,4 is 54 and the arithmetic stays whole; the common
    // factor of 10 does not move the roots. c takes in the right-hand side: 7, -2,4, 52,7, 59,1
    // gives 70, -24, -64.
    std::int64_t a = e.tenths[0], b = e.tenths[1], c = e.tenths[2] - e.tenths[3];
    // With a positive, an equation and its negative become the same triple, so the sets of seen
    // equations count them as a repeat. Common factors are not divided out: 1, 2, 1 and 2, 4, 2
    // stay apart.
    if (a < 0) {
        a = -a;
        b = -b;
        c = -c;
    }
    return {a, b, c};
}

// What the roots of A·X² + B·X + C are, worked out with integers alone.
Kind kindOf(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // In tenths D is 100 times that of the typed coefficients, and it is a perfect square exactly
    // when the typed one is the square of a rational. Within the limits checked in
    // everyEquationHasTheKindAsked it is at most 999² + 4·99·1998 = 1789209, far from overflow.
    const std::int64_t d = b * b - 4 * a * c;
    if (d == 0)
        return Kind::Doble;
    if (d < 0)
        return Kind::Complejas;
    if (!perfectSquare(d))
        return Kind::Irracionales;
    const std::int64_t s = isqrt(d);
    // Both numerators must divide by 2a, which moved has made positive. For 7, -28, -35 in tenths,
    // D = 176400 and s = 420: 700 and -140 both divide by 140, giving 5 and -1. For 2, 1, -1, s =
    // 30 and 20 does not divide by 40, so the kind is Racionales.
    const bool whole = (-b + s) % (2 * a) == 0 && (-b - s) % (2 * a) == 0;
    return whole ? Kind::Enteras : Kind::Racionales;
}

// The tolerance is absolute, 1e-9, up to |x| = 1 and grows with |x| beyond it.
bool near(long double x, double y)
{
    return std::fabs(x - y) <= 1e-9L * std::max<long double>(1, std::fabs(x));
}

// pdftotext breaks lines where the page does, so runs of white space become one space before texts
// are searched.
QString normalized(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.replace(space, QStringLiteral(" ")).trimmed();
}

// The final - sends the text to standard output. A tool that does not start, runs over a minute or
// exits with an error gives an empty string, which callers have to take as failure.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Qt Test calls the private slots in the order declared, with an _data slot before the test it
// belongs to. A failed check ends that row, and the next row still runs.
class TestExercises : public QObject
{
    Q_OBJECT

private slots:
    void randomFollowsTheReference_data();
    void randomFollowsTheReference();
    void betweenStaysInsideAndReachesEveryValue();
    void everyEquationHasTheKindAsked_data();
    void everyEquationHasTheKindAsked();
    void sixtyOfOneKindAreAllDifferent_data();
    void sixtyOfOneKindAreAllDifferent();
    void mixedKindsAllComeOut();
    void trivialOnlyWhenAsked();
    void seedsGiveTheCommittedEquations_data();
    void seedsGiveTheCommittedEquations();
    void answers_data();
    void answers();
    void answersInEitherOrder();
    void equationTexts_data();
    void equationTexts();
    void coefficientLinesReadBack();
    void kindNames();
    void pdfHoldsEveryExerciseAndAnswer_data();
    void pdfHoldsEveryExerciseAndAnswer();
    void latexCompiles();
};

void TestExercises::randomFollowsTheReference_data()
{
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {0ULL, 1ULL, 42ULL, 2027ULL, 0x8000000000000000ULL, ~0ULL})
        QTest::addRow("%llu", static_cast<unsigned long long>(seed)) << seed;
}

void TestExercises::randomFollowsTheReference()
{
    QFETCH(quint64, seed);
    exercises::Random r(seed);
    ReferenceXoshiro ref(seed);
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(r.next(), ref.next());
}

void TestExercises::betweenStaysInsideAndReachesEveryValue()
{
    // -7 to 5 is 13 values, both ends included. The fixed seed makes the outcome repeatable, and
    // 5000 even draws have negligible odds of leaving one out. A range of a single value must work
    // too.
    exercises::Random r(5);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 5000; ++i) {
        const std::int64_t v = r.between(-7, 5);
        QVERIFY(v >= -7 && v <= 5);
        seen.insert(v);
    }
    QCOMPARE(seen.size(), std::size_t(13));
    for (int i = 0; i < 100; ++i)
        QCOMPARE(r.between(3, 3), std::int64_t(3));
}

void TestExercises::everyEquationHasTheKindAsked_data()
{
    // Every kind with whole or decimal coefficients and with or without a right-hand side.
    // sixtyOfOneKindAreAllDifferent runs on the same table, so its columns must keep these names
    // and types.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<bool>("longForm");
    for (Kind kind : exercises::allKinds) {
        for (bool decimals : {false, true}) {
            for (bool longForm : {false, true}) {
                QTest::addRow("%s %s %s", qPrintable(exercises::KindName(kind)),
                              decimals ? "decimales" : "enteros", longForm ? "larga" : "estandar")
                    << kind << decimals << longForm;
            }
        }
    }
}

void TestExercises::everyEquationHasTheKindAsked()
{
    QFETCH(Kind, kind);
    QFETCH(bool, decimals);
    QFETCH(bool, longForm);
    exercises::Options options;
    options.kinds = {kind};
    options.decimals = decimals;
    options.longForm = longForm;
    const QLocale c = QLocale::c();
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const std::vector<Exercise> list = exercises::Generate(seed, 12, options);
        QCOMPARE(list.size(), std::size_t(12));
        std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t>> seen;
        for (const Exercise &e : list) {
            const QString what = e.coefficients[0] + QLatin1Char(' ') + e.coefficients[1]
                                 + QLatin1Char(' ') + e.coefficients[2] + QLatin1Char(' ')
                                 + e.coefficients[3];
            QVERIFY2(e.kind == kind, qPrintable(what));
            // The coefficients' style and limits.
            const std::int64_t aMax = decimals ? 99 : 90, bcMax = decimals ? 999 : 990;
            // In tenths: whole coefficients reach 9 for a and 99 for the others, decimal ones 9,9
            // and 99,9. With a = 0 the equation would not be quadratic.
            QVERIFY2(e.tenths[0] != 0 && std::abs(e.tenths[0]) <= aMax, qPrintable(what));
            for (int i = 1; i < 4; ++i)
                QVERIFY2(std::abs(e.tenths[i]) <= bcMax, qPrintable(what));
            const bool allWhole = std::all_of(e.tenths.begin(), e.tenths.end(),
                                              [](std::int64_t t) { return t % 10 == 0; });
            QVERIFY2(allWhole != decimals, qPrintable(what));
            QVERIFY2((e.tenths[3] != 0) == longForm, qPrintable(what));
            for (int i = 0; i < 4; ++i) {
                // QCOMPARE on doubles allows a tiny relative difference, which the product needs:
                // a text such as 52.7 has no exact double.
                QCOMPARE(e.coefficients[i].toDouble() * 10, static_cast<double>(e.tenths[i]));
            }
            // The kind, by integers alone, and no trivial one or repeat.
            const auto [a, b, cc] = moved(e);
            QVERIFY2(kindOf(a, b, cc) == kind, qPrintable(what));
            QVERIFY2(!(b == 0 && cc == 0), qPrintable(what));
            QVERIFY2(seen.insert({a, b, cc}).second, qPrintable(what));
            // And by the solve itself, whose roots are those of the key.
            const solver::SolveRecord run = solver::Solve(e.coefficients, {c, false, false, true});
            QVERIFY(!run.failure);
            // Solver and key must agree in order as well as in value: roots[0] goes with root1.
            // For a double root both entries of the key equal root1.
            switch (kind) {
            case Kind::Enteras:
            case Kind::Racionales: {
                QCOMPARE(run.rootKind, solver::RootKind::TwoReal);
                QVERIFY(run.rootDExact);
                const bool whole = !run.root1.exact.contains(QLatin1Char('/'))
                                   && !run.root2.exact.contains(QLatin1Char('/'));
                QCOMPARE(whole, kind == Kind::Enteras);
                QCOMPARE(exercises::RootText(e.roots[0], c), run.root1.exact);
                QCOMPARE(exercises::RootText(e.roots[1], c), run.root2.exact);
                break;
            }
            case Kind::Doble:
                QCOMPARE(run.rootKind, solver::RootKind::Double);
                QCOMPARE(exercises::RootText(e.roots[0], c), run.root1.exact);
                QCOMPARE(exercises::RootText(e.roots[1], c), run.root1.exact);
                break;
            case Kind::Irracionales:
                QCOMPARE(run.rootKind, solver::RootKind::TwoReal);
                QVERIFY(!run.rootDExact);
                QVERIFY2(near(e.roots[0].re(), run.root1.value), qPrintable(what));
                QVERIFY2(near(e.roots[1].re(), run.root2.value), qPrintable(what));
                break;
            case Kind::Complejas:
                QCOMPARE(run.rootKind, solver::RootKind::ComplexPair);
                for (const ExactRoot &root : e.roots) {
                    QVERIFY2(near(root.re(), run.realPart.value), qPrintable(what));
                    // imagPart is compared with the size of the imaginary part; the check after
                    // the loop fixes the signs, + first and - second.
                    QVERIFY2(near(std::fabs(root.im()), run.imagPart.value), qPrintable(what));
                }
                QVERIFY(e.roots[0].im() > 0 && e.roots[1].im() < 0);
                break;
            }
            // What the key writes, exact and decimal, is what the answer check takes.
            for (const ExactRoot &root : e.roots) {
                QCOMPARE(exercises::Judge(exercises::RootText(root, c), root), Verdict::Right);
                // The decimal of a root such as 5/3 has to be rounded, so this also holds
                // RootDecimal to the rounding rule that Judge applies.
                QCOMPARE(exercises::Judge(exercises::RootDecimal(root, c), root), Verdict::Right);
            }
        }
    }
}

void TestExercises::sixtyOfOneKindAreAllDifferent_data()
{
    everyEquationHasTheKindAsked_data();
}

void TestExercises::sixtyOfOneKindAreAllDifferent()
{
    QFETCH(Kind, kind);
    QFETCH(bool, decimals);
    QFETCH(bool, longForm);
    exercises::Options options;
    options.kinds = {kind};
    options.decimals = decimals;
    options.longForm = longForm;
    // One kind alone has to supply a sheet of the greatest size without repeats, under each
    // combination of options.
    const std::vector<Exercise> list = exercises::Generate(2027, exercises::maxCount, options);
    QCOMPARE(list.size(), std::size_t(exercises::maxCount));
    std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t>> seen;
    for (const Exercise &e : list) {
        QVERIFY(seen.insert(moved(e)).second);
        QCOMPARE(kindOf(std::get<0>(moved(e)), std::get<1>(moved(e)), std::get<2>(moved(e))), kind);
    }
}

void TestExercises::mixedKindsAllComeOut()
{
    exercises::Options options; // every kind
    const std::vector<Exercise> list = exercises::Generate(11, 10, options);
    QCOMPARE(list.size(), std::size_t(10));
    std::set<Kind> kinds;
    for (const Exercise &e : list) {
        const auto [a, b, c] = moved(e);
        QCOMPARE(kindOf(a, b, c), e.kind);
        kinds.insert(e.kind);
    }
    // Each round of five holds every kind once.
    QCOMPARE(kinds.size(), std::size_t(5));
    options.kinds = {Kind::Doble, Kind::Complejas};
    for (const Exercise &e : exercises::Generate(12, 20, options))
        QVERIFY(e.kind == Kind::Doble || e.kind == Kind::Complejas);
}

void TestExercises::trivialOnlyWhenAsked()
{
    // b = c = 0 is aX² = 0, a double root at 0: among all the double roots that can come
    // out it shows up when allowed, never otherwise.
    exercises::Options options;
    options.kinds = {Kind::Doble};
    // The search stops at the first hit, over at most 40 sheets. c equal to d counts as well as
    // both at 0, since c - d is what remains on the left.
    bool found = false;
    options.trivial = true;
    for (std::uint64_t seed = 0; seed < 40 && !found; ++seed) {
        for (const Exercise &e : exercises::Generate(seed, exercises::maxCount, options))
            found = found || (e.tenths[1] == 0 && e.tenths[2] == e.tenths[3]);
    }
    QVERIFY(found);
    // The same 40 seeds must now give none, which says something because the first search has
    // shown that they can.
    options.trivial = false;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        for (const Exercise &e : exercises::Generate(seed, exercises::maxCount, options))
            QVERIFY(!(e.tenths[1] == 0 && e.tenths[2] == e.tenths[3]));
    }
}

void TestExercises::seedsGiveTheCommittedEquations_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<bool>("longForm");
    QTest::addColumn<QStringList>("first");
    // Made once and kept: a change here changes every sheet a teacher may make again.
    QTest::newRow("1") << 1ULL << QString() << false << false
                       << QStringList{"9 24 16 0", "2 3 7 0", "8 11 -3 0"};
    QTest::newRow("2027 enteras") << 2027ULL << "enteras" << false << false
                                  << QStringList{"7 -28 -35 0", "7 21 -28 0", "7 -63 56 0"};
    // The first equation has c - d = -6,4, so in tenths D = 24² + 4·70·64 = 18496 = 136²: two
    // rational roots, 8/7 and -4/5.
    QTest::newRow("99 racionales decimales larga")
        << 99ULL << "racionales" << true << true
        << QStringList{"7 -2.4 52.7 59.1", "5.4 18.3 -47.8 -59.3", "0.4 -3 28 22.6"};
    QTest::newRow("12345 complejas larga") << 12345ULL << "complejas" << false << true
                                           << QStringList{"-7 -2 -61 -33", "5 -13 14 4",
                                                          "4 15 -59 -84"};
    QTest::newRow("0 doble decimales") << 0ULL << "doble" << true << false
                                       << QStringList{"5 18 16.2 0", "3.2 -3.2 0.8 0",
                                                      "6.4 16 10 0"};
    QTest::newRow("max irracionales") << ~0ULL << "irracionales" << false << false
                                      << QStringList{"3 14 -26 0", "1 -3 -11 0", "6 2 -25 0"};
    QTest::newRow("7 enteras,doble larga")
        << 7ULL << "enteras,doble" << false << true
        << QStringList{"6 -18 -60 -72", "9 12 -16 -20", "-9 30 -3 22"};
}

void TestExercises::seedsGiveTheCommittedEquations()
{
    QFETCH(quint64, seed);
    QFETCH(QString, kinds);
    QFETCH(bool, decimals);
    QFETCH(bool, longForm);
    QFETCH(QStringList, first);
    exercises::Options options;
    // An empty text leaves the kinds of the default options. KindsFromList gives no value for an
    // unknown name, so the table must hold valid ones.
    if (!kinds.isEmpty())
        options.kinds = *exercises::KindsFromList(kinds);
    options.decimals = decimals;
    options.longForm = longForm;
    const std::vector<Exercise> list = exercises::Generate(seed, 3, options);
    QStringList got;
    for (const Exercise &e : list) {
        QStringList four;
        for (const QString &t : e.coefficients)
            four << t;
        got << four.join(QLatin1Char(' '));
    }
    QCOMPARE(got, first);
    // A longer sheet from the same seed starts the same.
    const std::vector<Exercise> longer = exercises::Generate(seed, 30, options);
    // Holds only while the exercises at the start are drawn without regard to the length asked
    // for.
    for (std::size_t i = 0; i < list.size(); ++i)
        QCOMPARE(longer[i].coefficients, list[i].coefficients);
}

void TestExercises::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<qint64>("p");
    QTest::addColumn<qint64>("k");
    QTest::addColumn<qint64>("m");
    QTest::addColumn<qint64>("q");
    QTest::addColumn<bool>("imaginary");
    QTest::addColumn<Verdict>("verdict");
    // The root of each row is (p + k√m)/q, with i on the radical when imaginary is set: 3, 1, 5, 2
    // is (3+√5)/2, and 1, -1, 3, 2 with the flag is (1-i√3)/2. A rational root has k = 0 and m =
    // 1.
    const auto row = [](const char *name, const char *answer, qint64 p, qint64 k, qint64 m,
                        qint64 q, bool imaginary, Verdict v) {
        QTest::newRow(name) << QString::fromUtf8(answer) << p << k << m << q << imaginary << v;
    };
    using V = Verdict;
    // 5/3
    row("fraction", "5/3", 5, 0, 1, 3, false, V::Right);
    row("fraction unreduced", "10/6", 5, 0, 1, 3, false, V::Right);
    row("fraction spaced", " 5 / 3 ", 5, 0, 1, 3, false, V::Right);
    row("fraction wrong", "3/5", 5, 0, 1, 3, false, V::Wrong);
    // A rounded decimal needs two places or more and must be rounded right: 5/3 = 1,666... takes
    // 1,67 and 1,6667, but not the cut 1,66, nor 1,7 with one place. A single place will do when
    // the value is exact, as 1,5 for 3/2.
    row("decimal rounded 2", "1,67", 5, 0, 1, 3, false, V::Right);
    row("decimal rounded 2 point", "1.67", 5, 0, 1, 3, false, V::Right);
    row("decimal rounded 4", "1,6667", 5, 0, 1, 3, false, V::Right);
    row("decimal cut not rounded", "1,66", 5, 0, 1, 3, false, V::Wrong);
    row("decimal one place", "1,7", 5, 0, 1, 3, false, V::Wrong);
    row("decimal too far", "1,6668", 5, 0, 1, 3, false, V::Wrong);
    // -2
    row("whole", "-2", -2, 0, 1, 1, false, V::Right);
    row("whole unicode minus", "−2", -2, 0, 1, 1, false, V::Right);
    row("whole as decimal", "-2,0", -2, 0, 1, 1, false, V::Right);
    row("whole as fraction", "-4/2", -2, 0, 1, 1, false, V::Right);
    row("whole sign lost", "2", -2, 0, 1, 1, false, V::Wrong);
    // 3/2 exact in one decimal
    row("exact one decimal", "1,5", 3, 0, 1, 2, false, V::Right);
    // (3+√5)/2 = 2.6180339887...
    row("radical", "(3+√5)/2", 3, 1, 5, 2, false, V::Right);
    row("radical sqrt", "(3+sqrt(5))/2", 3, 1, 5, 2, false, V::Right);
    row("radical SQRT spaced", "( 3 + SQRT( 5 ) ) / 2", 3, 1, 5, 2, false, V::Right);
    row("radical split", "3/2+√5/2", 3, 1, 5, 2, false, V::Right);
    row("radical times", "1.5+0.5*√5", 3, 1, 5, 2, false, V::Right);
    // (6+√20)/4 = (6+2√5)/4, the same root with the square factor left inside the radical.
    row("radical of 20", "(6+√20)/4", 3, 1, 5, 2, false, V::Right);
    row("radical other root", "(3-√5)/2", 3, 1, 5, 2, false, V::Wrong);
    row("radical decimal", "2,618", 3, 1, 5, 2, false, V::Right);
    row("radical decimal 2", "2,62", 3, 1, 5, 2, false, V::Right);
    row("radical decimal truncated", "2,61", 3, 1, 5, 2, false, V::Wrong);
    row("radical decimal 1", "2,6", 3, 1, 5, 2, false, V::Wrong);
    // 3√2 (k=3, q=1)
    row("coefficient radical", "3√2", 0, 3, 2, 1, false, V::Right);
    row("coefficient radical sqrt", "3*sqrt(2)", 0, 3, 2, 1, false, V::Right);
    row("coefficient radical of 18", "√18", 0, 3, 2, 1, false, V::Right);
    // -1+2i
    row("complex", "-1+2i", -1, 2, 1, 1, true, V::Right);
    row("complex spaced", "-1 + 2 i", -1, 2, 1, 1, true, V::Right);
    row("complex i first", "-1+i2", -1, 2, 1, 1, true, V::Right);
    row("complex conjugate", "-1-2i", -1, 2, 1, 1, true, V::Wrong);
    row("complex real only", "-1", -1, 2, 1, 1, true, V::Wrong);
    row("complex of sqrt -4", "-1+sqrt(-4)", -1, 2, 1, 1, true, V::Right);
    // (1-i√3)/2 = 0.5 - 0.866025...i
    row("complex radical", "(1-i√3)/2", 1, -1, 3, 2, true, V::Right);
    row("complex radical after", "(1-√3i)/2", 1, -1, 3, 2, true, V::Right);
    row("complex radical split", "1/2-√3/2i", 1, -1, 3, 2, true, V::Right);
    // The flag is off here, so the root is (1-√3)/2 = -0,366..., a real number, and a complex
    // answer is wrong. The next row has the same answer with the flag on.
    row("complex decimal", "0,5-0,87i", 1, -1, 3, 2, false, V::Wrong);
    row("complex decimal right", "0,5-0,87i", 1, -1, 3, 2, true, V::Right);
    row("complex decimal 3", "0.50-0.866i", 1, -1, 3, 2, true, V::Right);
    row("complex decimal cut", "0,5-0,86i", 1, -1, 3, 2, true, V::Wrong);
    row("complex decimal one place", "0,5-0,9i", 1, -1, 3, 2, true, V::Wrong);
    // 3i (p = 0)
    row("imaginary", "3i", 0, 3, 1, 1, true, V::Right);
    row("imaginary sqrt", "sqrt(-9)", 0, 3, 1, 1, true, V::Right);
    // refused
    row("empty", "", 1, 0, 1, 1, false, V::Empty);
    row("blank", "   ", 1, 0, 1, 1, false, V::Empty);
    row("letters", "abc", 1, 0, 1, 1, false, V::Unreadable);
    row("open parenthesis", "(3+√5/2", 3, 1, 5, 2, false, V::Unreadable);
    row("two separators", "1,2,3", 1, 0, 1, 1, false, V::Unreadable);
    row("dangling separator", "1,", 1, 0, 1, 1, false, V::Unreadable);
    row("division by radical", "1/√2", 1, 0, 1, 1, false, V::Unreadable);
    row("division by zero", "1/0", 1, 0, 1, 1, false, V::Unreadable);
    row("trailing operator", "2+", 2, 0, 1, 1, false, V::Unreadable);
    row("radical of radical", "√(√2)", 1, 0, 1, 1, false, V::Unreadable);
    // Above 9223372036854775807, the largest signed 64-bit integer, so it must be refused rather
    // than wrapped round.
    row("huge", "99999999999999999999", 1, 0, 1, 1, false, V::Unreadable);
    row("x", "x=2", 2, 0, 1, 1, false, V::Unreadable);
    row("nested", "((((((2))))))", 2, 0, 1, 1, false, V::Right);
    row("signs", "--2", 2, 0, 1, 1, false, V::Right);
    // A reader that called itself for each parenthesis would go 30000 calls deep and could exhaust
    // the stack; the answer has to be Unreadable. The signs and the radicals below try the same
    // through other prefixes. The casts give each value the type of its column, which Qt Test
    // checks.
    QTest::newRow("nested without end")
        << QString(30000, QLatin1Char('(')) + QStringLiteral("2") + QString(30000, QLatin1Char(')'))
        << qint64(2) << qint64(0) << qint64(1) << qint64(1) << false << V::Unreadable;
    QTest::newRow("signs without end") << QString(30000, QLatin1Char('-')) + QStringLiteral("2")
                                       << qint64(2) << qint64(0) << qint64(1) << qint64(1) << false
                                       << V::Unreadable;
    QTest::newRow("roots without end") << QString(30000, QChar(0x221A)) + QStringLiteral("2")
                                       << qint64(2) << qint64(0) << qint64(1) << qint64(1) << false
                                       << V::Unreadable;
}

void TestExercises::answers()
{
    QFETCH(QString, answer);
    QFETCH(qint64, p);
    QFETCH(qint64, k);
    QFETCH(qint64, m);
    QFETCH(qint64, q);
    QFETCH(bool, imaginary);
    QFETCH(Verdict, verdict);
    const ExactRoot root{p, k, m, q, imaginary};
    QCOMPARE(exercises::Judge(answer, root), verdict);
}

void TestExercises::answersInEitherOrder()
{
    const std::array<ExactRoot, 2> roots{ExactRoot{3, 0, 1, 1}, ExactRoot{-1, 0, 1, 2}};
    QVERIFY(exercises::CheckAnswers(QStringLiteral("3"), QStringLiteral("-1/2"), roots).allRight());
    QVERIFY(exercises::CheckAnswers(QStringLiteral("-0,5"), QStringLiteral("3"), roots).allRight());
    // Verdicts stay with the position typed: 3 is right as X₂ though it is roots[0].
    const exercises::Check one = exercises::CheckAnswers(QStringLiteral("7"), QStringLiteral("3"), roots);
    QCOMPARE(one.verdicts[0], Verdict::Wrong);
    QCOMPARE(one.verdicts[1], Verdict::Right);
    QCOMPARE(exercises::VerdictText(one), QStringLiteral("X₁: incorrecta. X₂: correcta."));
    // A double root is both answers.
    const std::array<ExactRoot, 2> twice{ExactRoot{2, 0, 1, 3}, ExactRoot{2, 0, 1, 3}};
    // With a double root, an answer left blank is still missing even though the other one is
    // right.
    const exercises::Check half = exercises::CheckAnswers(QStringLiteral("2/3"), QString(), twice);
    QCOMPARE(half.verdicts[0], Verdict::Right);
    QCOMPARE(half.verdicts[1], Verdict::Empty);
    QVERIFY(!half.allRight());
    QCOMPARE(exercises::VerdictText(half), QStringLiteral("X₁: correcta. X₂: sin respuesta."));
    // The same root twice is one right answer, not two, for two different roots.
    const exercises::Check same = exercises::CheckAnswers(QStringLiteral("3"), QStringLiteral("3"), roots);
    QVERIFY(!same.allRight());
}

void TestExercises::equationTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<qint64>>("tenths");
    QTest::addColumn<QString>("text");
    QTest::newRow("standard") << "es_ES" << QList<qint64>{20, -30, -50, 0}
                              << QString::fromUtf8("2X² − 3X − 5 = 0");
    QTest::newRow("ones") << "es_ES" << QList<qint64>{10, 10, 10, 0}
                          << QString::fromUtf8("X² + X + 1 = 0");
    // A coefficient of 1 loses its digit and a term of 0 is left out, while the right-hand side is
    // written even when it is 0, as in the rows above. The minus signs are U+2212.
    QTest::newRow("minus ones") << "es_ES" << QList<qint64>{-10, -10, 0, -10}
                                << QString::fromUtf8("−X² − X = −1");
    QTest::newRow("no b") << "en_US" << QList<qint64>{40, 0, -90, 0}
                          << QString::fromUtf8("4X² − 9 = 0");
    QTest::newRow("decimals comma") << "es_ES" << QList<qint64>{5, -24, 527, 591}
                                    << QString::fromUtf8("0,5X² − 2,4X + 52,7 = 59,1");
    QTest::newRow("decimals point") << "en_US" << QList<qint64>{5, -24, 527, 591}
                                    << QString::fromUtf8("0.5X² − 2.4X + 52.7 = 59.1");
    QTest::newRow("only a") << "es_ES" << QList<qint64>{30, 0, 0, 0} << QString::fromUtf8("3X² = 0");
}

void TestExercises::equationTexts()
{
    QFETCH(QString, locale);
    QFETCH(QList<qint64>, tenths);
    QFETCH(QString, text);
    Exercise e;
    for (int i = 0; i < 4; ++i)
        e.tenths[i] = tenths[i];
    QCOMPARE(exercises::EquationText(e, QLocale(locale)), text);
    QString plain = text;
    plain.replace(QChar(0x2212), QLatin1Char('-'));
    QCOMPARE(exercises::EquationText(e, QLocale(locale), true), plain);
}

void TestExercises::coefficientLinesReadBack()
{
    exercises::Options options;
    options.decimals = true;
    options.longForm = true;
    const std::vector<Exercise> list = exercises::Generate(3, 15, options);
    const QLocale es(QStringLiteral("es_ES"));
    // The true asks for the answers too: four coefficients and two roots, split by tabs. A line
    // break at the end of the text would leave an empty part, hence SkipEmptyParts.
    const QStringList lines =
        exercises::CoefficientLines(list, es, true).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 15);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 6);
        for (int j = 0; j < 4; ++j) {
            bool ok = false;
            QCOMPARE(qRound64(es.toDouble(fields[j], &ok) * 10), list[i].tenths[j]);
            QVERIFY(ok);
        }
        QCOMPARE(exercises::Judge(fields[4], list[i].roots[0]), Verdict::Right);
        QCOMPARE(exercises::Judge(fields[5], list[i].roots[1]), Verdict::Right);
    }
    QCOMPARE(exercises::CoefficientLines(list, es, false).split(QLatin1Char('\n'))[0].count(QLatin1Char('\t')), 3);
}

void TestExercises::kindNames()
{
    for (Kind kind : exercises::allKinds)
        QCOMPARE(exercises::KindFromName(exercises::KindName(kind)), std::optional<Kind>(kind));
    // Names are read without regard to case, and the order given is kept. One unknown name refuses
    // the whole list.
    QCOMPARE(exercises::KindsFromList(QStringLiteral("doble,ENTERAS")),
             std::optional<std::vector<Kind>>({Kind::Doble, Kind::Enteras}));
    QVERIFY(!exercises::KindsFromList(QStringLiteral("enteras,reales")));
}

void TestExercises::pdfHoldsEveryExerciseAndAnswer_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("steps");
    QTest::addColumn<bool>("decimals");
    QTest::newRow("es_ES") << "es_ES" << false << false;
    QTest::newRow("en_US decimals") << "en_US" << false << true;
    QTest::newRow("es_ES steps") << "es_ES" << true << true;
}

void TestExercises::pdfHoldsEveryExerciseAndAnswer()
{
    QFETCH(QString, locale);
    QFETCH(bool, steps);
    QFETCH(bool, decimals);
    // A missing tool fails the test instead of skipping it, so a machine without it does not pass
    // by default.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed to read the PDF back");
    const QLocale l(locale);
    exercises::Sheet sheet;
    sheet.title = QStringLiteral("Tercero B: ecuaciones");
    sheet.seed = 424242;
    sheet.count = 24;
    sheet.steps = steps;
    sheet.options.decimals = decimals;
    sheet.options.longForm = true;
    const std::vector<Exercise> list = exercises::Generate(sheet.seed, sheet.count, sheet.options);
    QCOMPARE(list.size(), std::size_t(24));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hoja.pdf"));
    QVERIFY(exercises::WriteSheetPdf(sheet, list, l, path));
    const QString text = pdfText(path);
    QVERIFY(!text.isEmpty());
    // pdftotext closes each page with a form feed, which leaves an empty piece after the last; the
    // seed check below passes over it.
    const QStringList pages = text.split(QLatin1Char('\f'));
    int solutionsPage = -1;
    for (int i = 0; i < pages.size() && solutionsPage < 0; ++i) {
        if (pages[i].contains(QStringLiteral("Soluciones")))
            solutionsPage = i;
    }
    // -1 means no such page and 0 means the solutions share the first page with the exercises;
    // both fail.
    QVERIFY(solutionsPage > 0);
    const QString exercisesPart = normalized(pages.mid(0, solutionsPage).join(QLatin1Char(' ')));
    const QString solutionsPart = normalized(pages.mid(solutionsPage).join(QLatin1Char(' ')));
    QVERIFY(exercisesPart.contains(sheet.title));
    // X₁ belongs to the answers, so finding it before the solutions page would mean that answers
    // show beside the exercises.
    QVERIFY(!exercisesPart.contains(QStringLiteral("X₁")));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString numbered =
            QStringLiteral("%1. ").arg(i + 1) + exercises::EquationText(list[i], l);
        QVERIFY2(exercisesPart.contains(numbered), qPrintable(numbered));
        QVERIFY2(solutionsPart.contains(numbered), qPrintable(numbered));
        const QString answer = normalized(exercises::AnswerLine(list[i], l));
        QVERIFY2(solutionsPart.contains(answer), qPrintable(answer));
    }
    // Every page carries the seed.
    for (const QString &page : pages) {
        if (!page.trimmed().isEmpty())
            QVERIFY(page.contains(QStringLiteral("semilla 424242")));
    }
    // The first letter is left out so that a capital or a small d both match.
    if (steps)
        QVERIFY(solutionsPart.contains(QStringLiteral("iscriminante")));
}

void TestExercises::latexCompiles()
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    if (pdflatex.isEmpty())
        QFAIL("pdflatex (texlive-latex-base, texlive-latex-recommended) is needed");
    const QLocale es(QStringLiteral("es_ES"));
    exercises::Sheet sheet;
    // The title carries characters that TeX treats as commands: #, &, %, _, braces and a
    // backslash. The last check finds it unchanged in the PDF, so each of them has to be escaped.
    sheet.title = QStringLiteral("Hoja #1 & 50% de_todo {a\\b}");
    sheet.seed = 77;
    sheet.count = 10;
    sheet.steps = true;
    sheet.options.decimals = true;
    sheet.options.longForm = true;
    const std::vector<Exercise> list = exercises::Generate(sheet.seed, sheet.count, sheet.options);
    QTemporaryDir dir;
    QFile tex(dir.filePath(QStringLiteral("hoja.tex")));
    QVERIFY(tex.open(QIODevice::WriteOnly));
    tex.write(exercises::SheetLatex(sheet, list, es).toUtf8());
    tex.close();
    QProcess p;
    // pdflatex leaves its PDF, log and auxiliary files in the working directory, here the
    // temporary one that dir removes at the end.
    p.setWorkingDirectory(dir.path());
    // nonstopmode keeps an error from waiting for input, and halt-on-error turns the first one
    // into a nonzero exit code.
    p.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                       QStringLiteral("hoja.tex")});
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput().right(3000).constData());
    const QString text = normalized(pdfText(dir.filePath(QStringLiteral("hoja.pdf"))));
    QVERIFY(text.contains(QStringLiteral("Soluciones")));
    QVERIFY(text.contains(QStringLiteral("semilla 77")));
    QVERIFY(text.contains(sheet.title));
}

// Unlike the guiless form, QTEST_MAIN starts a GUI application when Qt's GUI modules are in use,
// which fonts and text painting need.
QTEST_MAIN(TestExercises)
#include "test_exercises.moc"
