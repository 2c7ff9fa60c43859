/*
 * Runs whole solves of quadratic equations and checks the texts that the roots' branch leaves in
 * the display boxes: fractions, reduced or radical forms, and the complex pair. Each table row
 * becomes two test rows, one under a comma locale and one under a point locale. The test turns the
 * coefficients into text, calls solver::Solve, replays the recorded writes into an empty set of
 * fields and compares these with the row. The failure number is compared too, since a solve that
 * overflows keeps what it wrote before stopping.
 */
#include "entry/numeric_text.h"
#include "solver/solve_record.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A solve of a·X² + b·X + c = 0 for a positive a, as the calculate command runs it. The
// coefficients of the rows are all exact in binary, so their texts are exact too.
solver::SolveRecord solved(double a, double b, double c, bool simplifyReal, bool simplifyComplex,
                           const QLocale &locale)
{
    // Solve reads the texts with the same locale that wrote them, so 0.75 goes in as 0,75 under
    // es_ES and as 0.75 under en_US.
    const auto text = [&](double v) { return entry::NumberToText(v, locale); };
    return solver::Solve(std::array<QString, 4>{text(a), text(b), text(c), QStringLiteral("0")},
                         {locale, simplifyReal, simplifyComplex});
}

// The display boxes as the branch of the roots left them: its writes are those after the
// decimal solutions, which for real roots end by lifting the cover of the fraction column.
solver::ResultFields branchFields(const solver::SolveRecord &record)
{
    // A complex pair takes the writes from the start. For real roots, if the cover of the fraction
    // column was never lifted, from ends at end() and the fields stay empty.
    auto from = record.writes.begin();
    if (record.rootKind != solver::RootKind::ComplexPair) {
        from = std::find_if(record.writes.begin(), record.writes.end(),
                            [](const solver::FieldWrite &w) {
                                return w.field == solver::Field::lblpantalla1;
                            });
        if (from != record.writes.end())
            ++from;
    }
    solver::ResultFields f;
    // Writes are replayed in order, so a later write to the same box replaces the earlier one, as
    // it would on screen.
    for (auto w = from; w != record.writes.end(); ++w) {
        switch (w->field) {
        case solver::Field::Lblarri: f.lblarri[w->index] = w->text; break;
        case solver::Field::Lblaba: f.lblaba[w->index] = w->text; break;
        case solver::Field::Lblarri2: f.lblarri2[w->index] = w->text; break;
        case solver::Field::lbl2: f.lbl2[w->index] = w->text; break;
        case solver::Field::Text2: f.text2 = w->text; break;
        case solver::Field::Text3: f.text3 = w->text; break;
        // A write to this field counts as lifting the cover, whatever its text. Nothing here puts
        // a cover back, so false means that no such write came.
        case solver::Field::Lblpantalla2: f.exactCoverHidden[w->index] = true; break;
        case solver::Field::Label3:
        case solver::Field::lblpantalla1: break;
        }
    }
    return f;
}

// The failure that ended the branch of the roots, 0 when none did.
int branchFailure(const solver::SolveRecord &record)
{
    if (!record.failure)
        return 0;
    const solver::SolveStep step = record.failure->step;
    // Telling the steps apart keeps an early stop from passing as a failure of the branch, even if
    // it carries the same number.
    if (step != solver::SolveStep::RealExactForms && step != solver::SolveStep::ComplexSolutions)
        return -1; // the run failed before the branch
    return record.failure->number;
}

// Expected texts are written with a comma; under a point locale the comma becomes a point.
QString localized(QString text, const QLocale &locale)
{
    // Replaces every comma, so an expected text may use one only as the decimal separator. Under
    // en_US "-1/2,5+1/2,5 i(4)^½" gets a point in both places.
    return text.replace(QLatin1Char(','), locale.decimalPoint());
}

const char *const locales[] = {"es_ES", "en_US"};

QString rowName(const char *name, const char *locale)
{
    // The names are read as Latin-1, one character per byte, so keep them ASCII. The locale in
    // brackets keeps the two runs of a row apart in the test output.
    return QStringLiteral("%1 [%2]").arg(QLatin1String(name), QLatin1String(locale));
}

// One real-root case: the coefficients, the option, then the expected boxes with the suffix 0 or 1
// for the root. Rows are filled by position, and two neighbouring texts in the wrong order would
// still compile, so any change to the field order must be made in the table as well.
struct RealRow
{
    const char *name;
    double a, b, c;
    bool simplify;
    const char *lblarri0, *lblaba0, *lblarri1, *lblaba1;
    const char *lblarri2_0, *lbl2_0, *lblarri2_1, *lbl2_1;
    bool cover0Hidden, cover1Hidden;
    int failure;
};

// One complex case, also filled by position. It has no denominators or covers because those are
// the same for all rows and are checked directly in the test. A single lbl2 serves both lines,
// which must show the same text.
struct ComplexRow
{
    const char *name;
    double a, b, c;
    bool simplify;
    const char *text2, *text3, *lblarri0, *lblarri1, *lblarri2_0, *lblarri2_1, *lbl2;
    int failure;
};

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data, so the two must be renamed together.
class TestExactForms : public QObject
{
    Q_OBJECT

private slots:
    void realExactForms_data();
    void realExactForms();
    void complexSolutions_data();
    void complexSolutions();
};

void TestExactForms::realExactForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<bool>("simplify");
    QTest::addColumn<QStringList>("fraction"); // row 0 over, under; row 1 over, under
    QTest::addColumn<QStringList>("exact");
    QTest::addColumn<bool>("cover0Hidden");
    QTest::addColumn<bool>("cover1Hidden");
    QTest::addColumn<int>("failure");

    using common::Overflow;
    // The fraction column holds -b ± √(b² - 4ac) over 2a, and the exact column the same ratio
    // reduced. For 2,1,-1 the root is 3, giving 2 over 4 and -4 over 4, then 1 over 2 and -1 over
    // 1. For 1,-2,-1 the radicand 8 is no square, so the radical is written out instead, with or
    // without the option.
    const RealRow rows[] = {
        {"1,-3,2 reduced", 1, -3, 2, true, "4", "2", "2", "2", "2", "1", "1", "1", true, true, 0},
        {"1,-3,2 without the option stays covered", 1, -3, 2, false, "4", "2", "2", "2", "", "", "",
         "", false, false, 0},
        {"2,1,-1 reduced, row 1 sign moved to the numerator", 2, 1, -1, true, "2", "4", "-4", "4",
         "1", "2", "-1", "1", true, true, 0},
        {"1,2,1 double root, positive denominators", 1, 2, 1, true, "-2", "2", "-2", "2", "-1", "1",
         "-1", "1", true, true, 0},
        {"1,-3,0 root 0 gives 0 over 1", 1, -3, 0, true, "6", "2", "0", "2", "3", "1", "0", "1",
         true, true, 0},
        {"1,-2,-1 irrational gives the radical form", 1, -2, -1, true, "4,82842712474619", "2",
         "-0,82842712474619", "2", "2+(8)^½", "2", "2-(8)^½", "2", true, true, 0},
        {"1,-2,-1 radical form also without the option", 1, -2, -1, false, "4,82842712474619", "2",
         "-0,82842712474619", "2", "2+(8)^½", "2", "2-(8)^½", "2", true, true, 0},
        {"0,75,-3,0 a 2a with decimals keeps the ratio", 0.75, -3, 0, true, "6", "1,5", "0", "1,5",
         "3", "0,75", "0", "0,75", true, true, 0},
        {"numerator beyond 32767 leaves the exact column covered", 1, -40000, 0, true, "80000", "2",
         "0", "2", "", "", "", "", false, false, Overflow},
        {"2a beyond 32767 leaves the exact column covered", 20000, 0, 0, true, "0", "40000", "0",
         "40000", "", "", "", "", false, false, Overflow},
        {"whole numerator in exponent form overflows 16 bits", 1, -1e20, 0, true, "2E+20", "2", "0",
         "2", "", "", "", "", false, false, Overflow},
        {"0,25,-1,0 divisor 0 of row 1 is 0 over 0", 0.25, -1, 0, true, "2", "0,5", "0", "0,5", "1",
         "0,25", "", "", true, false, Overflow},
        // Nothing to reduce row 1 by: it stays covered, with no message, and row 0 keeps its
        // true text.
        {"0,25,-1,125,0,5 division by zero leaves row 1 covered", 0.25, -1.125, 0.5, true, "2",
         "0,5", "0,25", "0,5", "1", "0,25", "", "", true, false, 0},
    };

    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        for (const RealRow &r : rows) {
            // The literals hold ½, which takes two bytes in UTF-8, so they must be decoded as
            // UTF-8 before the separator is swapped.
            const auto l = [&](const char *t) { return localized(QString::fromUtf8(t), locale); };
            QTest::newRow(qPrintable(rowName(r.name, loc)))
                << QString::fromLatin1(loc) << r.a << r.b << r.c << r.simplify
                << QStringList{l(r.lblarri0), l(r.lblaba0), l(r.lblarri1), l(r.lblaba1)}
                << QStringList{l(r.lblarri2_0), l(r.lbl2_0), l(r.lblarri2_1), l(r.lbl2_1)}
                << r.cover0Hidden << r.cover1Hidden << r.failure;
        }
    }
}

void TestExactForms::realExactForms()
{
    QFETCH(QString, locale);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(bool, simplify);
    QFETCH(QStringList, fraction);
    QFETCH(QStringList, exact);
    QFETCH(bool, cover0Hidden);
    QFETCH(bool, cover1Hidden);
    QFETCH(int, failure);

    // Only the option for real roots varies; the complex one stays off and has no part in these
    // rows.
    const auto result = solved(a, b, c, simplify, false, QLocale(locale));
    const solver::ResultFields f = branchFields(result);

    QVERIFY(result.rootKind != solver::RootKind::ComplexPair);
    // Compared before the texts, so that an unexpected overflow is reported as such and not as a
    // missing text.
    QCOMPARE(branchFailure(result), failure);
    // The outer parentheses are needed: without them the preprocessor would split the braced list
    // at its commas into extra macro arguments.
    QCOMPARE((QStringList{f.lblarri[0], f.lblaba[0], f.lblarri[1], f.lblaba[1]}), fraction);
    // With a decimal 2a the expected texts fit a common divisor taken from whole numbers, halves
    // rounded to even. 6 over 1.5 uses 6 and 2, so both parts are halved to 3 over 0.75. In the
    // last row 0.25 over 0.5 gives 0 and 0, hence a divisor of 0 and an empty row 1.
    QCOMPARE((QStringList{f.lblarri2[0], f.lbl2[0], f.lblarri2[1], f.lbl2[1]}), exact);
    QCOMPARE(f.exactCoverHidden[0], cover0Hidden);
    QCOMPARE(f.exactCoverHidden[1], cover1Hidden);
    // These two boxes belong to the complex branch, so a real solve must not write to them.
    QVERIFY(f.text2.isEmpty());
    QVERIFY(f.text3.isEmpty());
}

void TestExactForms::complexSolutions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<bool>("simplify");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text3");
    QTest::addColumn<QStringList>("fraction"); // Lblarri(0), Lblarri(1)
    QTest::addColumn<QStringList>("exact");    // Lblarri2(0), Lblarri2(1)
    QTest::addColumn<QString>("lbl2");
    QTest::addColumn<int>("failure");

    using common::Overflow;
    // Holds a letter outside ASCII, so it is decoded with fromUtf8 below. It has no decimal comma
    // and skips the locale step.
    const char *const sc = "Solución compleja";
    // For 1,2,5 the radicand is |4 - 20| = 16. Without the option it stays under the root as 1/2
    // i(16)^½; with it the factor 4 comes out, giving 4/2 i(1)^½ and, reduced, 2/1. The real part
    // -2/2 becomes -1/1 in the exact column either way. For 1,0,268435456 the radicand is 2^30 and
    // its factor 32768 is one more than 16 bits hold.
    const ComplexRow rows[] = {
        {"1,2,5 unsimplified", 1, 2, 5, false, "-1+ i2", "-1- i2", "-2/2+1/2 i(16)^½",
         "-2/2-1/2 i(16)^½", "-1/1+1/2 i(16)^½", "-1/1-1/2 i(16)^½", sc, 0},
        {"1,2,5 square factor 4 taken out", 1, 2, 5, true, "-1+ i2", "-1- i2", "-2/2+4/2 i(1)^½",
         "-2/2-4/2 i(1)^½", "-1/1+2/1 i(1)^½", "-1/1-2/1 i(1)^½", sc, 0},
        {"2,2,1 unsimplified", 2, 2, 1, false, "-0,5+ i0,5", "-0,5- i0,5", "-2/4+1/4 i(4)^½",
         "-2/4-1/4 i(4)^½", "-1/2+1/4 i(4)^½", "-1/2-1/4 i(4)^½", sc, 0},
        {"2,2,1 square factor 2 taken out", 2, 2, 1, true, "-0,5+ i0,5", "-0,5- i0,5",
         "-2/4+2/4 i(1)^½", "-2/4-2/4 i(1)^½", "-1/2+1/2 i(1)^½", "-1/2-1/2 i(1)^½", sc, 0},
        {"1,0,4 b 0 writes the real part 0", 1, 0, 4, true, "0+ i2", "0- i2", "0/2+4/2 i(1)^½",
         "0/2-4/2 i(1)^½", "0/1+2/1 i(1)^½", "0/1-2/1 i(1)^½", sc, 0},
        {"1,0,4 b 0 unsimplified", 1, 0, 4, false, "0+ i2", "0- i2", "0/2+1/2 i(16)^½",
         "0/2-1/2 i(16)^½", "0/1+1/2 i(16)^½", "0/1-1/2 i(16)^½", sc, 0},
        {"1,1,1 no square factor with the option", 1, 1, 1, true, "-0,5+ i0,866025403784439",
         "-0,5- i0,866025403784439", "-1/2+1/2 i(3)^½", "-1/2-1/2 i(3)^½", "-1/2+1/2 i(3)^½",
         "-1/2-1/2 i(3)^½", sc, 0},
        {"1,1,1 no square factor without the option", 1, 1, 1, false, "-0,5+ i0,866025403784439",
         "-0,5- i0,866025403784439", "-1/2+1/2 i(3)^½", "-1/2-1/2 i(3)^½", "-1/2+1/2 i(3)^½",
         "-1/2-1/2 i(3)^½", sc, 0},
        {"radicand beyond 32 bits with the option writes nothing", 1, 0, 1e9, true, "", "", "", "",
         "", "", "", Overflow},
        {"radicand beyond 32 bits without the option is solved", 1, 0, 1e9, false,
         "0+ i31622,7766016838", "0- i31622,7766016838", "0/2+1/2 i(4000000000)^½",
         "0/2-1/2 i(4000000000)^½", "0/1+1/2 i(4000000000)^½", "0/1-1/2 i(4000000000)^½", sc, 0},
        {"-b beyond 16 bits leaves the exact column empty", 1, -40000, 1e9, false,
         "20000+ i24494,8974278318", "20000- i24494,8974278318", "40000/2+1/2 i(2400000000)^½",
         "40000/2-1/2 i(2400000000)^½", "", "", sc, Overflow},
        {"square factor beyond 16 bits leaves the exact column empty", 1, 0, 268435456, true,
         "0+ i16384", "0- i16384", "0/2+32768/2 i(1)^½", "0/2-32768/2 i(1)^½", "", "", sc,
         Overflow},
        {"1,25,1,1 a 2a with decimals keeps both ratios", 1.25, 1, 1, false, "-0,4+ i0,8",
         "-0,4- i0,8", "-1/2,5+1/2,5 i(4)^½", "-1/2,5-1/2,5 i(4)^½", "-1/2,5+1/2,5 i(4)^½",
         "-1/2,5-1/2,5 i(4)^½", sc, 0},
    };

    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        for (const ComplexRow &r : rows) {
            const auto l = [&](const char *t) { return localized(QString::fromUtf8(t), locale); };
            // The values must follow the order and the types of the columns added above.
            QTest::newRow(qPrintable(rowName(r.name, loc)))
                << QString::fromLatin1(loc) << r.a << r.b << r.c << r.simplify << l(r.text2)
                << l(r.text3) << QStringList{l(r.lblarri0), l(r.lblarri1)}
                << QStringList{l(r.lblarri2_0), l(r.lblarri2_1)} << QString::fromUtf8(r.lbl2)
                << r.failure;
        }
    }
}

void TestExactForms::complexSolutions()
{
    QFETCH(QString, locale);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(bool, simplify);
    QFETCH(QString, text2);
    QFETCH(QString, text3);
    QFETCH(QStringList, fraction);
    QFETCH(QStringList, exact);
    QFETCH(QString, lbl2);
    QFETCH(int, failure);

    // The mirror of the real test: here the option for complex roots varies and the real one stays
    // off.
    const auto result = solved(a, b, c, false, simplify, QLocale(locale));
    // Checked before the fields are gathered, because branchFields picks its range of writes by
    // the root kind.
    QVERIFY2(result.rootKind == solver::RootKind::ComplexPair, "the row must have complex roots");
    const solver::ResultFields f = branchFields(result);

    QCOMPARE(branchFailure(result), failure);
    QCOMPARE(f.text2, text2);
    QCOMPARE(f.text3, text3);
    QCOMPARE((QStringList{f.lblarri[0], f.lblarri[1]}), fraction);
    // The exact texts come after the fraction texts, so an overflow in the 16-bit step leaves this
    // pair empty while the fraction column stays filled. When the radicand itself overflows, both
    // pairs are empty.
    QCOMPARE((QStringList{f.lblarri2[0], f.lblarri2[1]}), exact);
    QCOMPARE(f.lbl2[0], lbl2);
    QCOMPARE(f.lbl2[1], lbl2);
    // The denominators stay empty and every cover stays up in this branch.
    QVERIFY(f.lblaba[0].isEmpty());
    QVERIFY(f.lblaba[1].isEmpty());
    QVERIFY(!f.exactCoverHidden[0]);
    QVERIFY(!f.exactCoverHidden[1]);
}

// Starts without a GUI application, so the tests need no display. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExactForms)
#include "test_exact_forms.moc"
