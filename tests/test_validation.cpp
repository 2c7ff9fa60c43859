/*
 * Exercises the solver from typed coefficient texts to written solutions, and the dispatch that
 * decides what a failure does to a run. Most tests are table driven: a slot ending in _data
 * declares columns and rows, and the slot of the same name then runs once per row, fetching the
 * columns by name. The solving tests feed four texts and a locale to solver::Solve and inspect the
 * returned record, either its numeric fields, its written texts or its failure. No state passes
 * between tests, but runStep_data reuses the rows of failureAction_data, so a change to that table
 * affects both tests.
 */
#include "common/failure.h"
#include "entry/numeric_text.h"
#include "calculation/calculation.h"
#include "solver/solve_record.h"
#include "calculation/validation.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Lets the enum be stored in a test column, which addColumn and QFETCH handle through Qt's
// meta-type system.
Q_DECLARE_METATYPE(solver::FailureAction)

namespace {

// The bounds keep their decimal commas under any locale, since invalidCoefficientMessage receives
// only a box index.
const QString boundsSentence =
    QStringLiteral("Compruebe que el número está entre los intervalos -1,79769313486232E308 a "
                   "-4,94065645841247E-324 para valores negativos y de 4,94065645841247E-324 a "
                   "1,79769313486232E308 para valores positivos.");

// The leading space belongs to the text, because this sentence is appended directly to the first
// one.
const QString invalidCharactersSentence = QStringLiteral(
    " Este error puede deberse a que hay uno o más caracteres no válidos en el cuadro de "
    "texto.");

// Comma texts as the given locale writes them.
QString inLocale(QString text, const QLocale &locale)
{
    // Each comma is replaced in the by-value copy, so "0,5" becomes "0.5" under en_US, while a
    // text without a comma, such as "-1E-08", passes unchanged.
    return text.replace(QLatin1Char(','), locale.decimalPoint());
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each test with its _data slot
// by name, so renaming one without the other leaves the test without its rows.
class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void invalidCoefficientMessage_data();
    void invalidCoefficientMessage();
    void completedCoefficient_data();
    void completedCoefficient();
    void workingValue_data();
    void workingValue();
    void workingValueNotNumeric();
    void discriminant_data();
    void discriminant();
    void discriminantOverflow_data();
    void discriminantOverflow();
    void intermediatesBeyondTheRange_data();
    void intermediatesBeyondTheRange();
    void rootNumerators_data();
    void rootNumerators();
    void decimalSolutions_data();
    void decimalSolutions();
    void numeratorsKeepTheirDigits_data();
    void numeratorsKeepTheirDigits();
    void failureAction_data();
    void failureAction();
    void runStep_data();
    void runStep();
    void runStepWithoutFailure();
};

void TestValidation::invalidCoefficientMessage_data()
{
    // The index counts from 0 and the message from 1, so index 2 must produce "Texto numérico 3".
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<QString>("firstSentence");
    QTest::newRow("box for a is number 1") << 0 << QStringLiteral("Texto numérico 1 no válido.");
    QTest::newRow("box for b is number 2") << 1 << QStringLiteral("Texto numérico 2 no válido.");
    QTest::newRow("box for c is number 3") << 2 << QStringLiteral("Texto numérico 3 no válido.");
    QTest::newRow("box for d is number 4") << 3 << QStringLiteral("Texto numérico 4 no válido.");
}

void TestValidation::invalidCoefficientMessage()
{
    QFETCH(int, boxIndex);
    QFETCH(QString, firstSentence);
    QCOMPARE(solver::invalidCoefficientMessage(boxIndex),
             firstSentence + invalidCharactersSentence + QLatin1Char('\n') + boundsSentence);
}

void TestValidation::completedCoefficient_data()
{
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("changes");
    // Compared only when changes is true; the empty string in the other rows is a filler.
    QTest::addColumn<QString>("completed");

    // For a and b a missing number means an implied factor of 1, as in x² or -x, so an empty text
    // becomes 1 and a lone minus -1. A constant has no such reading, which is why the rows for c
    // and d complete an empty text to 0 and leave a lone minus alone.
    QTest::newRow("empty a is 1") << 0 << "" << true << true << "1";
    QTest::newRow("lone minus in a is -1") << 0 << "-" << true << true << "-1";
    QTest::newRow("a holding a number stays") << 0 << "-2,5" << true << false << "";
    QTest::newRow("a holding rubbish stays for the check") << 0 << "1E" << true << false << "";
    QTest::newRow("empty b is 1") << 1 << "" << true << true << "1";
    QTest::newRow("lone minus in b is -1") << 1 << "-" << true << true << "-1";
    QTest::newRow("b holding a number stays") << 1 << "3" << true << false << "";
    // A disabled b counts as a removed X term: whatever its box holds, 0 replaces it. These three
    // rows guard against the text being examined before the enabled flag.
    QTest::newRow("removed X term holding a number is 0") << 1 << "7" << false << true << "0";
    QTest::newRow("removed X term holding nothing is 0") << 1 << "" << false << true << "0";
    QTest::newRow("removed X term holding rubbish is 0") << 1 << "-" << false << true << "0";
    QTest::newRow("empty c is 0") << 2 << "" << true << true << "0";
    QTest::newRow("lone minus in c is not completed") << 2 << "-" << true << false << "";
    QTest::newRow("c holding a number stays") << 2 << "4" << true << false << "";
    QTest::newRow("empty d is 0") << 3 << "" << true << true << "0";
    QTest::newRow("lone minus in d is not completed") << 3 << "-" << true << false << "";
    // Being disabled forces a 0 into b but not into d, which keeps its text here.
    QTest::newRow("disabled d holding 0 stays") << 3 << "0" << false << false << "";
}

void TestValidation::completedCoefficient()
{
    QFETCH(int, boxIndex);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, changes);
    QFETCH(QString, completed);

    const std::optional<QString> result = solver::CompletedCoefficient(boxIndex, text, enabled);
    // Has to come before the dereference below: a failed QCOMPARE returns from the slot, so an
    // empty optional is never read.
    QCOMPARE(result.has_value(), changes);
    if (changes)
        QCOMPARE(*result, completed);
}

namespace {

// A solve of the coefficients written as the locale writes their values.
solver::SolveRecord solvedValues(double a, double b, double c, const QLocale &locale)
{
    // The same locale writes the numbers here and reads them in Solve. Were the two to differ, a
    // decimal separator could be misread.
    const auto text = [&](double v) { return entry::NumberToText(v, locale); };
    // The fourth coefficient is fixed at 0, so the rows built on this helper describe ax² + bx + c
    // = 0.
    return solver::Solve(std::array<QString, 4>{text(a), text(b), text(c), QStringLiteral("0")},
                         {locale, false, false});
}

} // namespace

void TestValidation::workingValue_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("writtenBack"); // a, b and c by the closing steps

    // With a = 0 the run stops before the working values are assigned, so even the valid 1,5 for b
    // leaves an empty entry.
    QTest::newRow("unassigned (a run refused at a = 0) writes nothing")
        << "es_ES" << QStringList{"0", "1,5", "1", "0"} << QStringList{"", "", ""};
    QTest::newRow("a comma text keeps its typed form")
        << "es_ES" << QStringList{"1,50", "-3", "2,0", "0"} << QStringList{"1,50", "-3", "2,0"};
    QTest::newRow("a point text keeps its typed form")
        << "en_US" << QStringList{"1", "-2.50", "1.0", "0"} << QStringList{"1", "-2.50", "1.0"};
    // A negative a turns the signs of the whole equation: -1, 2,50, 1,0 becomes 1, -2,5, -1. The
    // values are then numbers rather than typed texts, so trailing zeros disappear, unlike in the
    // rows with a positive a.
    QTest::newRow("a number is written the comma way")
        << "es_ES" << QStringList{"-1", "2,50", "1,0", "0"} << QStringList{"1", "-2,5", "-1"};
    QTest::newRow("a number is written the point way")
        << "en_US" << QStringList{"-4.0", "-1", "0.250", "0"} << QStringList{"4", "1", "-0.25"};
    // Turning the sign of b = 0 yields the floating-point value -0, which must not reach the box
    // as "-0".
    QTest::newRow("a negative zero is written 0")
        << "es_ES" << QStringList{"-1", "0", "4", "0"} << QStringList{"1", "0", "-4"};
}

void TestValidation::workingValue()
{
    QFETCH(QString, localeName);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, writtenBack);
    const solver::SolveRecord r =
        solver::Solve(std::array<QString, 4>{typed[0], typed[1], typed[2], typed[3]},
                      {QLocale(localeName), false, false});
    // Comparing whole lists also checks that there are exactly three entries, in the order a, b,
    // c.
    QCOMPARE(QStringList(r.writeBack.begin(), r.writeBack.end()), writtenBack);
}

void TestValidation::workingValueNotNumeric()
{
    const solver::SolveRecord r = solver::Solve(std::array<QString, 4>{"1", "-", "0", "0"},
                                                {QLocale(QStringLiteral("es_ES")), false, false});
    QVERIFY(r.failure);
    QCOMPARE(r.failure->number, int(common::TypeMismatch));
    // The text that could not be converted is kept as typed, so the write-back does not replace
    // what the user entered.
    QCOMPARE(r.writeBack[1], QStringLiteral("-"));
}

void TestValidation::discriminant_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("fourAC");
    QTest::addColumn<double>("D");
    // 4ac = 4·1·2 = 8 and D = 9 - 8 = 1. In the next row 4ac = -16, so D = 16 + 16 = 32.
    QTest::newRow("two rational roots") << 1.0 << -3.0 << 2.0 << 8.0 << 1.0;
    QTest::newRow("negative c widens D") << 2.0 << 4.0 << -2.0 << -16.0 << 32.0;
    QTest::newRow("double root") << 1.0 << 2.0 << 1.0 << 4.0 << 0.0;
    QTest::newRow("complex roots") << 1.0 << 2.0 << 5.0 << 20.0 << -16.0;
    QTest::newRow("no X term") << 1.0 << 0.0 << -4.0 << -16.0 << 16.0;
}

void TestValidation::discriminant()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, fourAC);
    QFETCH(double, D);
    const solver::SolveRecord r = solvedValues(a, b, c, QLocale(QStringLiteral("es_ES")));
    // Exact equality is intended: QCOMPARE on doubles allows a small relative difference, and
    // these small whole numbers are computed without rounding.
    QVERIFY(r.fourAC.value == fourAC);
    QVERIFY(r.D.value == D);
}

void TestValidation::discriminantOverflow_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    // 2a is shown: beyond the range it ends the run. b², 4ac and D are not shown, and their
    // leaving the range ends nothing (intermediatesBeyondTheRange).
    QTest::newRow("4a leaves the range") << 1e308 << 1.0 << 1.0;
    // Here 2a = 1.8E308, just above the largest double of about 1.798E308. In the row above, 2a is
    // already 2E308.
    QTest::newRow("2a leaves the range") << 0.9e308 << 1e200 << 1.0;
}

void TestValidation::intermediatesBeyondTheRange_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("root1"); // real roots; for complex ones the real part
    QTest::addColumn<double>("root2"); // and the imaginary part
    // Roots -1E-200·(1 + 1E-400...) and -1E200: each the double of its leading term.
    QTest::newRow("b squared leaves the range") << 1.0 << 1e200 << 1.0 << -1e-200 << -1e200;
    // -1/(2E300) ± i·√(4E310 - 1)/(2E300).
    QTest::newRow("4ac leaves the range") << 1e300 << 1.0 << 1e10 << -5e-301 << 1e-145;
    // (-1,3E154 ± 1,3E154·√2)/2.
    QTest::newRow("the difference leaves the range")
        << 1.0 << 1.3e154 << -4.225e307 << 1.3e154 * (std::sqrt(2.0) - 1) / 2
        << -1.3e154 * (std::sqrt(2.0) + 1) / 2;
}

void TestValidation::intermediatesBeyondTheRange()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, root1);
    QFETCH(double, root2);
    const solver::SolveRecord r = solvedValues(a, b, c, QLocale(QStringLiteral("es_ES")));
    // Solved: at most the exact column stays covered (2a of 2E300 is beyond 16 bits).
    QVERIFY(
        !r.failure || r.failure->step == solver::SolveStep::RealExactForms
        || (r.failure->step == solver::SolveStep::ComplexSolutions && r.failure->branchStep > 8));
    // The two expected columns change meaning with the kind of roots, so the record's kind decides
    // which pair of fields is compared.
    const bool complex = r.rootKind == solver::RootKind::ComplexPair;
    const double first = complex ? r.realPart.value : r.root1.value;
    const double second = complex ? r.imagPart.value : r.root2.value;
    // Within a rounding of the double arithmetic the expected values are written in.
    QVERIFY2(std::fabs(first - root1) <= 4e-16 * std::fabs(root1),
             qPrintable(QString::number(first)));
    // The tolerance is relative, about two units of double rounding (2.2E-16 each). An absolute
    // one would be meaningless for values from 1E-301 to 1E200.
    QVERIFY2(std::fabs(second - root2) <= 4e-16 * std::fabs(root2),
             qPrintable(QString::number(second)));
}

void TestValidation::discriminantOverflow()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    const solver::SolveRecord r = solvedValues(a, b, c, QLocale(QStringLiteral("es_ES")));
    // Checked first because the lines below dereference the failure.
    QVERIFY(r.failure);
    QCOMPARE(r.failure->number, int(common::Overflow));
    QCOMPARE(r.failure->step, solver::SolveStep::Discriminant);
}

// With a = 1, the numerators are -b + √D and -b - √D, in that order. For b = -3, c = 2 they are 3
// + 1 = 4 and 3 - 1 = 2, before the division by 2a.
void TestValidation::rootNumerators_data()
{
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("num0");
    QTest::addColumn<double>("num1");

    // x² - 3x + 2: -b = 3, D = 1.
    QTest::newRow("negative b") << -3.0 << 2.0 << 4.0 << 2.0;
    // x² + 3x + 2: -b = -3.
    QTest::newRow("positive b") << 3.0 << 2.0 << -2.0 << -4.0;
    // x² - 4: nothing to cancel.
    QTest::newRow("no X term: plus and minus the root") << 0.0 << -4.0 << 4.0 << -4.0;
    // x² - 3x: one root is 0.
    QTest::newRow("c = 0: one numerator is 0") << -3.0 << 0.0 << 6.0 << 0.0;
    // x² + 2x + 1.
    QTest::newRow("double root: both are -b") << 2.0 << 1.0 << -2.0 << -2.0;
}

void TestValidation::rootNumerators()
{
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, num0);
    QFETCH(double, num1);
    const solver::SolveRecord r = solvedValues(1, b, c, QLocale(QStringLiteral("es_ES")));
    // Exact comparison again: D is a perfect square in every row, so no rounding is needed to
    // reach the expected numerators.
    QVERIFY(r.numerator1.value == num0);
    QVERIFY(r.numerator2.value == num1);
}

// The decimal column and the fraction numerators a solve writes.
void TestValidation::decimalSolutions_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text3");
    QTest::addColumn<QString>("numerator0");
    QTest::addColumn<QString>("numerator1");

    // The expected texts are stored once with decimal commas and adapted per locale below, so a
    // new case needs a single entry.
    struct Row
    {
        const char *name;
        double a, b, c;
        const char *text2, *text3, *numerator0, *numerator1;
    };
    // Some last digits look misrounded but are not. 1 + √2 is 2.4142135623730950488, yet the
    // nearest double is about 2.41421356237309492, so fifteen digits end in 309 and not in 310. In
    // the rows with b = 1E8 and b = -1E9 the small root survives only if it is not formed by
    // subtracting two nearly equal numbers.
    const Row rows[] = {
        {"1, -3, 2", 1, -3, 2, "2", "1", "4", "2"},
        {"2, 4, 1 = 3 moved to 2, 4, -2", 2, 4, -2, "0,414213562373095", "-2,41421356237309",
         "1,65685424949238", "-9,65685424949238"},
        {"1, 2, 1 double root", 1, 2, 1, "-1", "-1", "-2", "-2"},
        {"2, 1, -1", 2, 1, -1, "0,5", "-1", "2", "-4"},
        {"1, -3, 0 with a root at 0", 1, -3, 0, "3", "0", "6", "0"},
        {"1, -2, -1 irrational", 1, -2, -1, "2,41421356237309", "-0,414213562373095",
         "4,82842712474619", "-0,82842712474619"},
        {"1, 0, -4 without X term", 1, 0, -4, "2", "-2", "4", "-4"},
        {"1, 1E8, 1 keeps the small root", 1, 1e8, 1, "-1E-08", "-100000000", "-2E-08",
         "-200000000"},
        {"1, -1E9, 1 keeps the small root", 1, -1e9, 1, "1000000000", "1E-09", "2000000000",
         "2E-09"},
    };
    // Nine cases under two locales give eighteen rows; the locale in the row name keeps them
    // distinct.
    for (const char *localeName : {"es_ES", "en_US"}) {
        const QLocale locale{QLatin1String(localeName)};
        for (const Row &r : rows)
            QTest::addRow("%s under %s", r.name, localeName)
                << QString::fromLatin1(localeName) << r.a << r.b << r.c
                << inLocale(QString::fromUtf8(r.text2), locale)
                << inLocale(QString::fromUtf8(r.text3), locale)
                << inLocale(QString::fromUtf8(r.numerator0), locale)
                << inLocale(QString::fromUtf8(r.numerator1), locale);
    }
}

void TestValidation::decimalSolutions()
{
    QFETCH(QString, localeName);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(QString, text2);
    QFETCH(QString, text3);
    QFETCH(QString, numerator0);
    QFETCH(QString, numerator1);
    const QLocale locale(localeName);

    const solver::SolveRecord r = solvedValues(a, b, c, locale);
    QVERIFY(!r.failure);
    QVERIFY(r.rootKind != solver::RootKind::ComplexPair);
    QStringList solutions;
    QString numerators[2];
    // Solutions are collected in the order they are written, so the comparison below also fails if
    // Text3 comes before Text2 or either is written twice. Numerators are stored by index instead,
    // and a later write replaces an earlier one.
    for (const solver::FieldWrite &w : r.writes) {
        if (w.field == solver::Field::Text2 || w.field == solver::Field::Text3)
            solutions << w.text;
        if (w.field == solver::Field::Lblarri)
            numerators[w.index] = w.text;
    }
    QCOMPARE(solutions, (QStringList{text2, text3}));
    QCOMPARE(numerators[0], numerator0);
    QCOMPARE(numerators[1], numerator1);
}

// Where -b and √D nearly cancel, the numerator still carries the root to full precision:
// checked against the other root through x1·x2 = c/a, which involves no cancellation.
void TestValidation::numeratorsKeepTheirDigits_data()
{
    // For b = 1E8, c = 1, √D is about 1E8 - 2E-8, while doubles of that size lie 1.5E-8 apart.
    // Plain subtraction would give about -1.5E-8 in place of -2E-8, an error of a quarter.
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::newRow("b = 1E8, c = 1") << 1e8 << 1.0;
    QTest::newRow("b = -1E9, c = 1") << -1e9 << 1.0;
    QTest::newRow("b = 1E7, c = -3") << 1e7 << -3.0;
    QTest::newRow("b = -123456789, c = 0,5") << -123456789.0 << 0.5;
}

void TestValidation::numeratorsKeepTheirDigits()
{
    QFETCH(double, b);
    QFETCH(double, c);
    const double a = 1;
    const solver::SolveRecord r = solvedValues(a, b, c, QLocale(QStringLiteral("es_ES")));
    const double num0 = r.numerator1.value, num1 = r.numerator2.value;
    // Dividing by 2 is dividing by 2a, as a = 1. The numerator in which -b and √D have the same
    // sign suffers no cancellation: the plus one when b is negative, the minus one when b is
    // positive.
    const double large = b < 0 ? num0 / 2 : num1 / 2;
    const double small = b < 0 ? num1 / 2 : num0 / 2;
    const double expectedSmall = c / a / large;
    // For b = 1E8, c = 1 the large root is about -1E8, so the small one must be 1 / -1E8 = -1E-8.
    // Four epsilons leave room for the roundings in both computations.
    QVERIFY2(std::abs(small - expectedSmall)
                 <= 4 * std::numeric_limits<double>::epsilon() * std::abs(expectedSmall),
             qPrintable(QStringLiteral("%1 instead of %2")
                            .arg(small, 0, 'g', 17)
                            .arg(expectedSmall, 0, 'g', 17)));
}

void TestValidation::failureAction_data()
{
    QTest::addColumn<int>("failureNumber");
    QTest::addColumn<bool>("firstSolutionShown");
    QTest::addColumn<solver::FailureAction>("action");

    using A = solver::FailureAction;
    QTest::newRow("division by zero skips the step")
        << int(common::DivisionByZero) << false << A::SkipStep;
    // Overflow is the one number listed with both values of the flag: before the first solution is
    // shown it cancels, afterwards it closes the solve.
    QTest::newRow("overflow before solution 1 cancels")
        << int(common::Overflow) << false << A::Cancel;
    QTest::newRow("overflow after solution 1 closes the solve")
        << int(common::Overflow) << true << A::CloseSolve;
    QTest::newRow("invalid argument refocuses and closes")
        << int(common::InvalidArgument) << false << A::RefocusAndClose;
    QTest::newRow("type mismatch reports and unlocks")
        << int(common::TypeMismatch) << true << A::ReportAndUnlock;
    QTest::newRow("any other failure closes the solve")
        << int(common::FileNotFound) << false << A::CloseSolve;
    // 91 is passed as a bare number to show that failures without a case of their own also close
    // the solve.
    QTest::newRow("a platform failure closes the solve") << 91 << true << A::CloseSolve;
}

void TestValidation::failureAction()
{
    QFETCH(int, failureNumber);
    QFETCH(bool, firstSolutionShown);
    QFETCH(solver::FailureAction, action);
    QCOMPARE(solver::CalculateFailureAction(failureNumber, firstSolutionShown), action);
}

// A step that fails goes on to the next one exactly when the dispatch would skip it, and
// the failure that ends the run comes back as it was raised.
void TestValidation::runStep_data() { failureAction_data(); }

void TestValidation::runStep()
{
    // The borrowed table also has a firstSolutionShown column, which is not fetched because
    // RunStep takes no such argument.
    QFETCH(int, failureNumber);
    QFETCH(solver::FailureAction, action);
    const QString description = QStringLiteral("raised by the step");
    const std::optional<common::Failure> failure =
        solver::RunStep([&] { throw common::Failure(failureNumber, description); });
    QCOMPARE(failure.has_value(), action != solver::FailureAction::SkipStep);
    if (failure) {
        QCOMPARE(failure->number(), failureNumber);
        QCOMPARE(failure->description(), description);
    }
}

void TestValidation::runStepWithoutFailure()
{
    bool ran = false;
    // An empty result alone would also fit a RunStep that never called its argument, hence the
    // flag.
    QVERIFY(!solver::RunStep([&] { ran = true; }));
    QVERIFY(ran);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestValidation)
#include "test_validation.moc"
