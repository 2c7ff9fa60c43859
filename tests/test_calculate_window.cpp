/*
 * Runs the quadratic equation window from its menu, button, toolbar and key, then compares the
 * texts, covers, focus and messages it leaves with worked results. A CalcWindow is one opened
 * window in a known state: a test types a, b, c and d with setCoefficients(), starts the run with
 * calculate() and reads the boxes back by name. Messages and beeps are recorded by the fixture's
 * services, so a test can count them and look at the window while a message is open. Expected
 * numbers are written with a decimal comma and pass through localized() before the comparison.
 * Callbacks such as watchEntryPoints() must be set before the run they observe.
 */
#include "calculation/validation.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

// Shown as a message when a run is cancelled. Its last sentence also appears alone, as
// cancelledText, in the echo boxes.
const QString abortText =
    QStringLiteral("Imposible continuar con la operación.\nOperación cancelada.");
const QString adviceText = QStringLiteral("Si la solución debería ser compleja, se recomienda\n"
                                          "desactivar la opción 'Simplificar Raiz compleja - F11'");
// Not a message: a cancelled run writes this into Label4 and Label5 while Text2 and Text3 stay
// empty.
const QString cancelledText = QStringLiteral("Operación cancelada.");
const QString squareTermText = QStringLiteral("Valor introducido elevado al cuadrado no válido.");

// Builds the name under which a control of an array is looked up: indexed("Text1", 2) gives
// "Text1(2)". The name is filled in before the index, so it must not contain a % marker of its
// own, or the second arg() could replace that instead.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Adapts a whole row of expected texts to the decimal sign in use. Order, length and empty entries
// are kept, so the result can be compared directly with a list read from the boxes.
QStringList localizedList(const QStringList &texts)
{
    QStringList result;
    for (const QString &t : texts)
        result << localized(t);
    return result;
}

// A window opened for one case: d open to typing ("Siempre = 0" off), an empty clipboard
// (the paste check of the coefficient boxes reads it), no dialogs recorded, and both
// simplification options set as asked.
class CalcWindow : public WindowFixture
{
public:
    // The order matters: the window is opened first, then the menu options are set, and the
    // services are cleared last, so that anything recorded while setting up does not count in the
    // test. "Siempre = 0" is switched with trigger(), which flips the check mark and emits
    // triggered() as a user's choice does. The two simplification options only get their check
    // mark set.
    explicit CalcWindow(bool simplifyReal = false, bool simplifyComplex = false)
    {
        open();
        if (action(QStringLiteral("mnuIgualacero"))->isChecked())
            action(QStringLiteral("mnuIgualacero"))->trigger();
        QVERIFY(!action(QStringLiteral("mnuIgualacero"))->isChecked());
        QVERIFY(coefficient(3)->isEnabled());
        QGuiApplication::clipboard()->clear();
        action(QStringLiteral("mnusimplireal"))->setChecked(simplifyReal);
        action(QStringLiteral("mnusimpli"))->setChecked(simplifyComplex);
        services.clear();
    }

    // Index 0 is a, 1 is b, 2 is c and 3 is d, the order used by the coefficient lists of these
    // tests.
    QLineEdit *coefficient(int i) const { return box(indexed("Text1", i)); }
    QLabel *label(const QString &name) const { return child<QLabel>(name); }

    // Texts as typed under a comma locale; under a point locale they get the point.
    void setCoefficients(const QStringList &texts)
    {
        // value(i) yields an empty text past the end of the list, so a short list empties the
        // remaining boxes. setText() sends no key events: the checks made on typed keys are not
        // exercised here.
        for (int i = 0; i < 4; ++i)
            coefficient(i)->setText(localized(texts.value(i)));
    }

    // Returns the texts exactly as shown, with the decimal sign of the locale. Compare with
    // localizedList() whenever an expected text holds a comma; whole numbers can be compared as
    // they are.
    QStringList coefficients() const
    {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << coefficient(i)->text();
        return texts;
    }

    // Starts a run from the menu item. The tests read the boxes straight after this call, so they
    // rely on the run, its messages included, being over when trigger() returns.
    void calculate() { action(QStringLiteral("mnuCalcular"))->trigger(); }

    // True only when all three agree with the argument. entryPointsAre(false) is therefore not the
    // opposite of entryPointsAre(true): with one entry point on and two off, both return false, so
    // a half-finished lock or unlock fails either check.
    bool entryPointsAre(bool enabled) const
    {
        return child<QPushButton>(QStringLiteral("CmdCal"))->isEnabled() == enabled
               && action(QStringLiteral("mnuCalcular"))->isEnabled() == enabled
               && action(QStringLiteral("Toolbar1:Eje"))->isEnabled() == enabled;
    }

    // For every message shown from now on: whether the three entry points were all off
    // while it was open.
    void watchEntryPoints()
    {
        // Appends one value per message, so comparing the list checks the number of messages as
        // well as the lock. The lambda holds this object's address and replaces a callback set
        // before.
        services.onMessage = [this](const ShownMessage &) {
            lockedDuringMessages << entryPointsAre(false);
        };
    }

    // An empty box that has the focus passes too, since both texts are then empty. Tests that care
    // about what is selected compare selectedText() as well.
    bool hasFocusWithAllSelected(int i) const
    {
        QLineEdit *b = coefficient(i);
        return QApplication::focusWidget() == b && b->selectedText() == b->text();
    }

    // Covers both solutions, both echoes and the four boxes in each of the two result rows, twelve
    // in all. A single leftover text makes it false.
    bool resultFieldsEmpty() const
    {
        for (const char *name : {"Text2", "Text3", "Label4", "Label5"})
            if (!box(QLatin1String(name))->text().isEmpty())
                return false;
        for (int i = 0; i < 2; ++i)
            for (const char *name : {"Lblarri", "Lblaba", "Lblarri2", "lbl2"})
                if (!box(indexed(name, i))->text().isEmpty())
                    return false;
        return true;
    }

    // isHidden() tells whether the label itself has been hidden, whatever the state of its
    // parents, so the answer does not depend on the window being on screen.
    bool allCoversVisible() const
    {
        return !label(QStringLiteral("lblpantalla1"))->isHidden()
               && !label(indexed("Lblpantalla2", 0))->isHidden()
               && !label(indexed("Lblpantalla2", 1))->isHidden();
    }

    // Stays empty until watchEntryPoints() is called; after that it holds one value per message,
    // in the order shown.
    QList<bool> lockedDuringMessages;
};

} // namespace

// Qt Test calls a slot once for each row of its _data slot, and each call builds a new CalcWindow.
// No result carries over between rows; the clipboard, which the windows share, is emptied by the
// constructor.
class TestCalculateWindow : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void decimalCoefficients_data();
    void decimalCoefficients();
    void squareTermZero_data();
    void squareTermZero();
    void validationFailure();
    void shorthandCompletedBeforeSolving();
    void xTermRemovedBeforeRun();
    void xTermPresentWithZeroB();
    void label3ClickTogglesTheXTerm();
    void overflowCancels_data();
    void overflowCancels();
    void overflowAfterFirstSolutionClosesTheSolve();
    void cancelledEchoesClearedByNextRun_data();
    void cancelledEchoesClearedByNextRun();
    void messageShowsTheBoxesTheRunEmptied_data();
    void messageShowsTheBoxesTheRunEmptied();
    void resultsWrittenAgainReadFromTheStart_data();
    void resultsWrittenAgainReadFromTheStart();
    void complexRootsFillTheirFields();
    void twoAThatRoundsToZeroLeavesTheExactColumnCovered();
    void lockAndUnlockOrder();
    void entryPoints_data();
    void entryPoints();
    void resultEcho_data();
    void resultEcho();
    void typingIntoResultBoxBeeps_data();
    void typingIntoResultBoxBeeps();
    void controlCharactersIntoResultBoxBeep_data();
    void controlCharactersIntoResultBoxBeep();
    void keysWithoutTextPass();
    void clickSelectsResultText();
    void displayBoxFocusRule();
    void focusWithoutControlChangeKeepsTheRule();
};

// The values in each row must follow the order of the columns. The fraction texts are -b ± √(b² -
// 4ac) over 2a, before any reduction, with the plus root in row 0 and in Text2.
void TestCalculateWindow::workedExamples_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("afterwards");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text3");
    QTest::addColumn<QString>("echo2");
    QTest::addColumn<QString>("echo3");
    QTest::addColumn<QStringList>("fractions"); // numerator 0, denominator 0, row 1 likewise
    QTest::addColumn<bool>("wholeFirstNumerator");

    // The discriminant is 9 - 8 = 1, so the numerators are 3 + 1 = 4 and 3 - 1 = 2 over 2a = 2,
    // giving 2 and 1.
    QTest::newRow("1, -3, 2, 0 unchanged")
        << QStringList{"1", "-3", "2", "0"} << QStringList{"1", "-3", "2", "0"} << "2"
        << "1"
        << "2,00E+00"
        << "1,00E+00" << QStringList{"4", "2", "2", "2"} << true;
    // Subtracting d from both sides leaves c = 1 - 3 = -2 and d = 0, and the boxes show that. The
    // discriminant is 16 + 16 = 32, so the numerators -4 ± 5,65685424949238 are not whole and the
    // check of the exact column's covers is skipped for this row.
    QTest::newRow("2, 4, 1, 3 moves d to the left")
        << QStringList{"2", "4", "1", "3"} << QStringList{"2", "4", "-2", "0"}
        << "0,414213562373095"
        << "-2,41421356237309"
        << "4,14E-01"
        << "-2,41E+00" << QStringList{"1,65685424949238", "4", "-9,65685424949238", "4"} << false;
    // A negative a flips the sign of all the coefficients, and the flipped values are written into
    // the boxes. The roots are those of X² - 3X + 2.
    QTest::newRow("-1, 3, -2, 0 makes a positive")
        << QStringList{"-1", "3", "-2", "0"} << QStringList{"1", "-3", "2", "0"} << "2"
        << "1"
        << "2,00E+00"
        << "1,00E+00" << QStringList{"4", "2", "2", "2"} << true;
    // The discriminant 4 - 4 is 0. Both rows are filled with the same root instead of one being
    // left empty.
    QTest::newRow("1, 2, 1, 0 double root")
        << QStringList{"1", "2", "1", "0"} << QStringList{"1", "2", "1", "0"} << "-1"
        << "-1"
        << "-1,00E+00"
        << "-1,00E+00" << QStringList{"-2", "2", "-2", "2"} << true;
    // Flipping the sign of b = 0 must not show "-0". The discriminant is then 64, so the
    // numerators are 8 and -8 over 4.
    QTest::newRow("-2, 0, 8, 0 negates a zero to 0")
        << QStringList{"-2", "0", "8", "0"} << QStringList{"2", "0", "-8", "0"} << "2"
        << "-2"
        << "2,00E+00"
        << "-2,00E+00" << QStringList{"8", "4", "-8", "4"} << true;
    // Boxes whose value the run does not change keep their spelling: "1,0" is not rewritten as
    // "1".
    QTest::newRow("1,0, -3, 2, 0 writes the typed texts back")
        << QStringList{"1,0", "-3", "2,0", "0"} << QStringList{"1,0", "-3", "2,0", "0"} << "2"
        << "1"
        << "2,00E+00"
        << "1,00E+00" << QStringList{"4", "2", "2", "2"} << true;
    // √(10^16 - 4) lies so close to b that subtracting in doubles leaves hardly a correct digit:
    // the small root would come out near -7,45E-09. The expected -1E-08 and its numerator -2E-08
    // pin a result without that loss.
    QTest::newRow("1, 100000000, 1, 0 keeps the small root")
        << QStringList{"1", "100000000", "1", "0"} << QStringList{"1", "100000000", "1", "0"}
        << "-1E-08"
        << "-100000000"
        << "-1,00E-08"
        << "-1,00E+08" << QStringList{"-2E-08", "2", "-200000000", "2"} << true;
    // With b negative the large root is the plus root and comes first. In doubles 10^18 - 4 rounds
    // to 10^18, so plain subtraction would turn the small root into 0 instead of 1E-09.
    QTest::newRow("1, -1E9, 1, 0 keeps the small root")
        << QStringList{"1", "-1E9", "1", "0"} << QStringList{"1", "-1E9", "1", "0"} << "1000000000"
        << "1E-09"
        << "1,00E+09"
        << "1,00E-09" << QStringList{"2000000000", "2", "2E-09", "2"} << true;
}

void TestCalculateWindow::workedExamples()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, afterwards);
    QFETCH(QString, text2);
    QFETCH(QString, text3);
    QFETCH(QString, echo2);
    QFETCH(QString, echo3);
    QFETCH(QStringList, fractions);
    QFETCH(bool, wholeFirstNumerator);

    CalcWindow w(false);
    w.setCoefficients(typed);
    w.calculate();

    // Checked first because QCOMPARE leaves the function at the first failure: an unexpected
    // message then names the cause, rather than a box that differs because of it.
    QCOMPARE(w.services.messageTexts(), QStringList());
    QCOMPARE(w.coefficients(), localizedList(afterwards));
    QCOMPARE(w.box("Text2")->text(), localized(text2));
    QCOMPARE(w.box("Text3")->text(), localized(text3));
    QCOMPARE(w.box("Label4")->text(), localized(echo2));
    QCOMPARE(w.box("Label5")->text(), localized(echo3));
    QCOMPARE(w.box(indexed("Lblarri", 0))->text(), localized(fractions[0]));
    QCOMPARE(w.box(indexed("Lblaba", 0))->text(), localized(fractions[1]));
    QCOMPARE(w.box(indexed("Lblarri", 1))->text(), localized(fractions[2]));
    QCOMPARE(w.box(indexed("Lblaba", 1))->text(), localized(fractions[3]));
    QVERIFY(w.label("lblpantalla1")->isHidden());
    if (wholeFirstNumerator) {
        // Whole numerators without the option leave the exact column covered.
        QVERIFY(!w.label(indexed("Lblpantalla2", 0))->isHidden());
        QVERIFY(!w.label(indexed("Lblpantalla2", 1))->isHidden());
    }
    // The closing state of a completed run: the X term shown, b open, the focus back in the first
    // box and the entry points on again.
    QCOMPARE(w.label("Label3")->text(), QStringLiteral("X"));
    QVERIFY(w.coefficient(1)->isEnabled());
    QVERIFY(w.hasFocusWithAllSelected(0));
    QVERIFY(w.entryPointsAre(true));
}

void TestCalculateWindow::decimalCoefficients_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("simplifyReal");
    QTest::addColumn<QStringList>("afterwards");
    QTest::addColumn<QStringList>("solutions"); // Text2, Text3
    QTest::addColumn<QStringList>("echoes");    // Label4, Label5
    QTest::addColumn<QStringList>("fractions"); // Lblarri(0), Lblaba(0), row 1 likewise
    QTest::addColumn<QStringList>("exact");     // Lblarri2(0), lbl2(0), row 1 likewise

    // Four empty texts stand for an exact column that the run leaves unwritten. The test then
    // expects both of its covers to stay in place.
    const QStringList covered{"", "", "", ""};
    const QString complex = QStringLiteral("Solución compleja");
    // Both settings share the same expectations: numerators such as -1,4 are not whole, so
    // switching reduction on must change nothing.
    for (const bool simplify : {false, true}) {
        const char *option = simplify ? "reduced fractions" : "no reduction";
        // 1,4² and 4 · 0,49 are both 1,96, so the root is double. In binary doubles 1,4 · 1,4
        // falls just short of 1,96, which would make the discriminant negative and the roots
        // complex.
        QTest::addRow("(X + 0,7)², %s", option)
            << QStringList{"1", "1,4", "0,49", "0"} << simplify
            << QStringList{"1", "1,4", "0,49", "0"} << QStringList{"-0,7", "-0,7"}
            << QStringList{"-7,00E-01", "-7,00E-01"} << QStringList{"-1,4", "2", "-1,4", "2"}
            << QStringList{"-1,4+(0)^½", "2", "-1,4-(0)^½", "2"};
        // The opposite case: in doubles 2,2 · 2,2 comes out just above 4,84, which would split the
        // double root 1,1 into two slightly different ones.
        QTest::addRow("(X - 1,1)², %s", option)
            << QStringList{"1", "-2,2", "1,21", "0"} << simplify
            << QStringList{"1", "-2,2", "1,21", "0"} << QStringList{"1,1", "1,1"}
            << QStringList{"1,10E+00", "1,10E+00"} << QStringList{"2,2", "2", "2,2", "2"}
            << QStringList{"2,2+(0)^½", "2", "2,2-(0)^½", "2"};
    }
    QTest::newRow("(X + 0,1)²") << QStringList{"1", "0,2", "0,01", "0"} << false
                                << QStringList{"1", "0,2", "0,01", "0"}
                                << QStringList{"-0,1", "-0,1"}
                                << QStringList{"-1,00E-01", "-1,00E-01"}
                                << QStringList{"-0,2", "2", "-0,2", "2"}
                                << QStringList{"-0,2+(0)^½", "2", "-0,2-(0)^½", "2"};
    // The discriminant is 19,36 - 19,72 = -0,36, so the imaginary part is 0,6/2 = 0,3. For complex
    // roots the whole expression goes into the numerator box and Lblaba stays empty; the echoes
    // repeat the solutions instead of using scientific form.
    QTest::newRow("(X - 2,2)² + 0,3²")
        << QStringList{"1", "-4,4", "4,93", "0"} << false << QStringList{"1", "-4,4", "4,93", "0"}
        << QStringList{"2,2+ i0,3", "2,2- i0,3"} << QStringList{"2,2+ i0,3", "2,2- i0,3"}
        << QStringList{"4,4/2+1/2 i(0,36)^½", "", "4,4/2-1/2 i(0,36)^½", ""}
        << QStringList{"2,2/1+1/2 i(0,36)^½", complex, "2,2/1-1/2 i(0,36)^½", complex};
    // b² would be 9E-600, far below the smallest double, so squaring directly gives 0. The true
    // square root of the discriminant is 1E-300, which leads to the numerators 4E-300 and 2E-300
    // over 2E-300.
    QTest::newRow("tiny coefficients")
        << QStringList{"1E-300", "-3E-300", "2E-300", "0"} << false
        << QStringList{"1E-300", "-3E-300", "2E-300", "0"} << QStringList{"2", "1"}
        << QStringList{"2,00E+00", "1,00E+00"}
        << QStringList{"4E-300", "2E-300", "2E-300", "2E-300"} << covered;
    // With c = 0 one root is exactly 0 and the other is -b/a = -5E-301. The tiny root must not be
    // shown as 0.
    QTest::newRow("a tiny root") << QStringList{"2", "1E-300", "0", "0"} << false
                                 << QStringList{"2", "1E-300", "0", "0"}
                                 << QStringList{"0", "-5E-301"}
                                 << QStringList{"0,00E+00", "-5,00E-301"}
                                 << QStringList{"0", "4", "-2E-300", "4"} << covered;
    // b² = 1E30 swallows the 4 of 4ac in double precision. The second root must still read 1E-15,
    // not 0.
    QTest::newRow("x² - 1E15·X + 1")
        << QStringList{"1", "-1E15", "1", "0"} << false << QStringList{"1", "-1E15", "1", "0"}
        << QStringList{"1E+15", "1E-15"} << QStringList{"1,00E+15", "1,00E-15"}
        << QStringList{"2E+15", "2", "2E-15", "2"} << covered;
    // The same loss with b positive: now the small root is the plus root, so it stands in Text2.
    QTest::newRow("x² + 1E20·X + 1")
        << QStringList{"1", "1E20", "1", "0"} << false << QStringList{"1", "1E20", "1", "0"}
        << QStringList{"-1E-20", "-1E+20"} << QStringList{"-1,00E-20", "-1,00E+20"}
        << QStringList{"-2E-20", "2", "-2E+20", "2"} << covered;
    // c - d is 0,11 - 0,1 = 0,01. In doubles the difference falls just below 0,01, which would
    // spoil both the text of c and the double root.
    QTest::newRow("d moved: (X + 0,1)²")
        << QStringList{"1", "0,2", "0,11", "0,1"} << false << QStringList{"1", "0,2", "0,01", "0"}
        << QStringList{"-0,1", "-0,1"} << QStringList{"-1,00E-01", "-1,00E-01"}
        << QStringList{"-0,2", "2", "-0,2", "2"}
        << QStringList{"-0,2+(0)^½", "2", "-0,2-(0)^½", "2"};
    // The sign change for a < 0 is made on the decimal values: b goes from 1,4 to -1,4 and the
    // discriminant stays exactly 0.
    QTest::newRow("a < 0: -(X - 0,7)²")
        << QStringList{"-1", "1,4", "-0,49", "0"} << false << QStringList{"1", "-1,4", "0,49", "0"}
        << QStringList{"0,7", "0,7"} << QStringList{"7,00E-01", "7,00E-01"}
        << QStringList{"1,4", "2", "1,4", "2"} << QStringList{"1,4+(0)^½", "2", "1,4-(0)^½", "2"};
}

// The equation typed is solved, not its binary neighbour: decimal coefficients give their
// true roots, a double root stays one, and the ends of the range keep every digit.
void TestCalculateWindow::decimalCoefficients()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, simplifyReal);
    QFETCH(QStringList, afterwards);
    QFETCH(QStringList, solutions);
    QFETCH(QStringList, echoes);
    QFETCH(QStringList, fractions);
    QFETCH(QStringList, exact);

    CalcWindow w(simplifyReal);
    w.setCoefficients(typed);
    w.calculate();

    QCOMPARE(w.services.messageTexts(), QStringList());
    QCOMPARE(w.coefficients(), localizedList(afterwards));
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    QCOMPARE((QStringList{w.box("Text2")->text(), w.box("Text3")->text()}),
             localizedList(solutions));
    QCOMPARE((QStringList{w.box("Label4")->text(), w.box("Label5")->text()}),
             localizedList(echoes));
    // Collected row by row, numerator before denominator, to match the order of the expected
    // lists.
    QStringList shownFractions, shownExact;
    for (int i = 0; i < 2; ++i) {
        shownFractions << w.box(indexed("Lblarri", i))->text()
                       << w.box(indexed("Lblaba", i))->text();
        shownExact << w.box(indexed("Lblarri2", i))->text() << w.box(indexed("lbl2", i))->text();
    }
    QCOMPARE(shownFractions, localizedList(fractions));
    QCOMPARE(shownExact, localizedList(exact));
    // Real roots lift the fraction column's cover, and the exact rows' where they are filled;
    // complex roots lift none.
    const bool real = !solutions[0].contains(QStringLiteral(" i"));
    // A complex solution is recognised by the " i" in its expected text, as in "2,2+ i0,3". The
    // exact lists hold two texts per row, so exact[2 * i], at positions 0 and 2, is the numerator
    // of row i.
    QCOMPARE(w.label("lblpantalla1")->isHidden(), real);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(w.label(indexed("Lblpantalla2", i))->isHidden(), real && !exact[2 * i].isEmpty());
    QVERIFY(w.hasFocusWithAllSelected(0));
    QVERIFY(w.entryPointsAre(true));
}

// The zero is recognised by value, not by spelling, and the minus sign of "-0" makes no
// difference.
void TestCalculateWindow::squareTermZero_data()
{
    QTest::addColumn<QString>("a");
    QTest::newRow("0") << "0";
    QTest::newRow("0,0") << "0,0";
    QTest::newRow("-0") << "-0";
}

void TestCalculateWindow::squareTermZero()
{
    QFETCH(QString, a);
    CalcWindow w;
    // Results of an earlier run go as well.
    w.setCoefficients({"1", "-3", "2", "0"});
    w.calculate();
    // Proves that the first run filled the results; otherwise finding them empty later would show
    // nothing.
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("2"));

    // d = 3 is chosen to be visible: had it been moved before a was checked, c would read -2 and d
    // 0.
    w.setCoefficients({a, "2", "1", "3"});
    w.watchEntryPoints();
    w.calculate();

    QCOMPARE(w.services.messageTexts(), QStringList{squareTermText});
    // front() needs at least one recorded message, which the comparison above has made sure of.
    QCOMPARE(w.services.messages.front().title, QStringLiteral("Error"));
    QCOMPARE(w.services.messages.front().icon, common::MessageIcon::Critical);
    QCOMPARE(w.lockedDuringMessages, QList<bool>{true});
    // b, c and d are left as they were: d is not moved.
    QCOMPARE(w.coefficients(), localizedList({a, "2", "1", "3"}));
    QVERIFY(w.resultFieldsEmpty());
    QVERIFY(w.allCoversVisible());
    QVERIFY(w.hasFocusWithAllSelected(0));
    QCOMPARE(w.coefficient(0)->selectedText(), localized(a));
    QVERIFY(w.entryPointsAre(true));
}

void TestCalculateWindow::validationFailure()
{
    CalcWindow w;
    w.setCoefficients({"1", "-3", "2", "0"});
    w.calculate();
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("2"));

    // A lone minus in c is not completed; d is not examined once c has failed.
    w.setCoefficients({"1", "-3", "-", "5E"});
    w.watchEntryPoints();
    w.calculate();

    // The index counts from 0 while the text counts from 1: index 2 is "Texto numérico 3". The
    // check after this one fixes that wording literally, so a wrong number inside the shared
    // function cannot go unnoticed. A single message also shows that the run did not go on to d,
    // whose "5E" is incomplete as well.
    QCOMPARE(w.services.messageTexts(), QStringList{solver::invalidCoefficientMessage(2)});
    QVERIFY(
        w.services.messages.front().text.startsWith(QStringLiteral("Texto numérico 3 no válido.")));
    QCOMPARE(w.lockedDuringMessages, QList<bool>{true});
    // The run stopped at the invalid box: it has the focus, and nothing was solved.
    QVERIFY(w.hasFocusWithAllSelected(2));
    QCOMPARE(w.coefficient(2)->selectedText(), QStringLiteral("-"));
    QCOMPARE(w.coefficients(), QStringList({"1", "-3", "-", "5E"}));
    QVERIFY(w.resultFieldsEmpty());
    QVERIFY(w.allCoversVisible());
    QVERIFY(w.entryPointsAre(true));
}

// Validation completes an empty a to 1, a lone minus in b to -1 and an empty d to 0, and writes
// them into the boxes. The discriminant is then 1 + 8 = 9 and the roots are (1 ± 3)/2.
void TestCalculateWindow::shorthandCompletedBeforeSolving()
{
    CalcWindow w;
    // X² - X - 2 = 0 typed as "", "-", "-2", "": the roots are 2 and -1.
    w.setCoefficients({"", "-", "-2", ""});
    w.calculate();
    QCOMPARE(w.services.messageTexts(), QStringList());
    QCOMPARE(w.coefficients(), QStringList({"1", "-1", "-2", "0"}));
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("2"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("-1")); // validation let the run go on
}

void TestCalculateWindow::xTermRemovedBeforeRun()
{
    CalcWindow w;
    w.setCoefficients({"1", "5", "-4", "0"});
    // Calls the click handler directly; label3ClickTogglesTheXTerm() covers the way through real
    // mouse events. The 5 in b is discarded together with the X term, so the equation becomes X² -
    // 4 = 0.
    w.form->Label3_Click();
    QCOMPARE(w.label("Label3")->text(), QString());
    QVERIFY(!w.coefficient(1)->isEnabled());
    QCOMPARE(w.coefficient(1)->text(), QString());

    w.calculate();

    QCOMPARE(w.services.messageTexts(), QStringList());
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("2"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("-2"));
    // The completed solve brings the X term back, holding the 0 validation gave it.
    QCOMPARE(w.label("Label3")->text(), QStringLiteral("X"));
    QVERIFY(w.coefficient(1)->isEnabled());
    QCOMPARE(w.coefficients(), QStringList({"1", "0", "-4", "0"}));
    QVERIFY(w.hasFocusWithAllSelected(0));
}

// A typed 0 in b reaches the same closing state as a term removed by hand: once the solve is
// complete, the X is shown and b is open and still holds 0. The discriminant is 64, so the roots
// are ±8/4.
void TestCalculateWindow::xTermPresentWithZeroB()
{
    CalcWindow w;
    w.setCoefficients({"2", "0", "-8", "0"});
    w.calculate();
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("2"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("-2"));
    QCOMPARE(w.label("Label3")->text(), QStringLiteral("X"));
    QVERIFY(w.coefficient(1)->isEnabled());
    QCOMPARE(w.coefficient(1)->text(), QStringLiteral("0"));
}

void TestCalculateWindow::label3ClickTogglesTheXTerm()
{
    CalcWindow w;
    w.coefficient(1)->setText(QStringLiteral("7"));
    QLabel *label3 = w.label("Label3");

    QTest::mouseClick(label3, Qt::LeftButton);
    QCOMPARE(label3->text(), QString());
    QVERIFY(!w.coefficient(1)->isEnabled());
    QCOMPARE(w.coefficient(1)->text(), QString());

    // The second click brings the term back, but not its old coefficient: b returns empty, not as
    // 7.
    QTest::mouseClick(label3, Qt::LeftButton);
    QCOMPARE(label3->text(), QStringLiteral("X"));
    QVERIFY(w.coefficient(1)->isEnabled());
    QCOMPARE(w.coefficient(1)->text(), QString());
}

void TestCalculateWindow::overflowCancels_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("simplifyComplex");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("xTermShown");

    // The second root, -b/a of about -1E400, is beyond the range.
    QTest::newRow("a root beyond the range, option off")
        << QStringList{"1E-200", "1E200", "1", "0"} << false << QStringList{abortText} << true;
    // The advice is for complex roots whose radicand the option cannot take.
    QTest::newRow("a root beyond the range, option on gives no advice for real roots")
        << QStringList{"1E-200", "1E200", "1", "0"} << true << QStringList{abortText} << true;
    // The discriminant is 1 - 4E10, about -4E10, while 32 bits hold magnitudes of a few thousand
    // million at most. The advice follows the cancellation as a second message, so the order of
    // the list counts.
    QTest::newRow("complex radicand beyond 32 bits, option on adds the advice")
        << QStringList{"1", "1", "1E10", "0"} << true << QStringList{abortText, adviceText} << true;
    // The X term, hidden for b = 0, is not brought back by a cancelled run. The roots are
    // ±1E314.
    QTest::newRow("a root beyond the range without X term")
        << QStringList{"1E-320", "0", "-1E308", "0"} << false << QStringList{abortText} << false;
    // c - d would be 1E308 + 1E308 = 2E308, above the largest double of about 1,8E308. The run
    // stops before c or d is rewritten, as the comparison with the typed texts checks.
    QTest::newRow("moving d leaves the range")
        << QStringList{"1", "1", "1E308", "-1E308"} << false << QStringList{abortText} << true;
}

void TestCalculateWindow::overflowCancels()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, simplifyComplex);
    QFETCH(QStringList, messages);
    QFETCH(bool, xTermShown);

    CalcWindow w(false, simplifyComplex);
    w.watchEntryPoints();
    w.setCoefficients(typed);
    w.calculate();

    QCOMPARE(w.services.messageTexts(), messages);
    // Parentheses, not braces: this builds one true for each expected message. Two messages
    // therefore require the lock to hold during both.
    QCOMPARE(w.lockedDuringMessages, QList<bool>(messages.size(), true));
    QCOMPARE(w.box("Label4")->text(), cancelledText);
    QCOMPARE(w.box("Label5")->text(), cancelledText);
    QCOMPARE(w.box("Text2")->text(), QString());
    QCOMPARE(w.box("Text3")->text(), QString());
    // A cancelled run leaves the coefficients as they were typed, even where it failed while
    // moving d.
    QCOMPARE(w.coefficients(), localizedList(typed));
    QCOMPARE(w.label("Label3")->text().isEmpty(), !xTermShown);
    QCOMPARE(w.coefficient(1)->isEnabled(), xTermShown);
    QVERIFY(w.allCoversVisible());
    QVERIFY(w.hasFocusWithAllSelected(0));
    QVERIFY(w.entryPointsAre(true));
}

void TestCalculateWindow::cancelledEchoesClearedByNextRun_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("next run stops at a = 0")
        << QStringList{"0", "1", "1", "0"} << QStringList{squareTermText};
    QTest::newRow("next run stops at validation")
        << QStringList{"1", "1", "-", "0"} << QStringList{solver::invalidCoefficientMessage(2)};
}

// The echoes of a cancelled run belong to that run: the next one clears them with the
// solutions, though the solution boxes were already empty.
void TestCalculateWindow::cancelledEchoesClearedByNextRun()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, messages);

    CalcWindow w;
    w.setCoefficients({"1E-200", "1E200", "1", "0"});
    w.calculate();
    QCOMPARE(w.box("Label4")->text(), cancelledText);
    QCOMPARE(w.box("Label5")->text(), cancelledText);

    // Drops the message of the cancelled run, so that only what the second run shows is compared.
    w.services.clear();
    w.setCoefficients(typed);
    w.calculate();
    QCOMPARE(w.services.messageTexts(), messages);
    QVERIFY(w.resultFieldsEmpty());
    QVERIFY(w.allCoversVisible());
    QVERIFY(w.entryPointsAre(true));
}

namespace {

// Names as box() takes them. The order matters: the two echoes must stay in front, because the
// data below removes them with mid(2).
const QStringList displayBoxes{"Label4",    "Label5",      "Lblarri(0)",  "Lblarri(1)", "Lblaba(0)",
                               "Lblaba(1)", "Lblarri2(0)", "Lblarri2(1)", "lbl2(0)",    "lbl2(1)"};

} // namespace

void TestCalculateWindow::messageShowsTheBoxesTheRunEmptied_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("emptyWhileShown");

    // Text2 and Text3 come first for the same reason: mid(0, 2) picks out just the two solutions.
    const QStringList all = QStringList{"Text2", "Text3"} + displayBoxes;
    QTest::newRow("validation") << QStringList{"1", "1", "-", "0"} << all;
    QTest::newRow("a = 0") << QStringList{"0", "1", "1", "0"} << all;
    // The cancelled run writes its echoes first.
    QTest::newRow("cancelled") << QStringList{"1E-200", "1E200", "1", "0"}
                               << all.mid(0, 2) + displayBoxes.mid(2);
    // Complex roots whose imaginary part, 1E314, is beyond the range: the run is cancelled
    // after the fraction column's numerators and the words "Solución compleja" are written.
    QTest::newRow("cancelled after the fraction column")
        << QStringList{"1E-320", "0", "1E308", "0"}
        << QStringList{"Text2", "Text3", "Lblaba(0)", "Lblaba(1)", "Lblarri2(0)", "Lblarri2(1)"};
}

// A message of a run shows the window as the run has left it so far: the results of the run
// before are gone from every box the run has emptied and not written again.
void TestCalculateWindow::messageShowsTheBoxesTheRunEmptied()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, emptyWhileShown);

    // Reduced fractions on: the run before fills the exact column too.
    CalcWindow w(true);
    // The discriminant is 9 + 40 = 49, so the numerators are 10 and -4 over 4. They are whole and
    // reducible, so with the option on every box in the list gets a text.
    w.setCoefficients({"2", "-3", "-5", "0"});
    w.calculate();
    // Without this a box that had been empty all along would pass as emptied by the run.
    for (const QString &name : emptyWhileShown)
        QVERIFY2(!w.box(name)->text().isEmpty(), qPrintable(name));

    QStringList shownWhileOpen;
    // Only the first message is examined: once the list holds something, later ones return at
    // once. A box still filled is noted as "name=text", which shows the leftover in the failure
    // output.
    w.services.onMessage = [&](const ShownMessage &) {
        if (!shownWhileOpen.isEmpty())
            return;
        for (const QString &name : emptyWhileShown) {
            if (!w.box(name)->text().isEmpty())
                shownWhileOpen << name + QLatin1Char('=') + w.box(name)->text();
        }
        // Marks that the callback ran. Without it a run that showed no message would leave an
        // empty list, just like a run whose boxes were all empty.
        shownWhileOpen << QStringLiteral("checked");
    };
    w.setCoefficients(typed);
    w.calculate();
    QCOMPARE(shownWhileOpen, QStringList{QStringLiteral("checked")});
}

void TestCalculateWindow::resultsWrittenAgainReadFromTheStart_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("typed");

    // The discriminant is 49 - 12 = 37, which has no whole root, so the texts are long enough to
    // move a cursor and a selection through.
    QTest::newRow("the same equation")
        << QStringList{"3", "7", "1", "0"} << QStringList{"3", "7", "1", "0"};
    QTest::newRow("another equation")
        << QStringList{"2", "-3", "-5", "0"} << QStringList{"3", "7", "1", "0"};
    QTest::newRow("complex roots again")
        << QStringList{"1", "2", "5", "0"} << QStringList{"1", "2", "5", "0"};
}

// A result box written by a run shows its text from the start, with the tooltip of that text,
// also when the box holds that same text already and the user had moved through it.
void TestCalculateWindow::resultsWrittenAgainReadFromTheStart()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, typed);

    // The expected texts and tooltips come from a new window that solves only the second equation,
    // so what is compared is the effect of having solved another one before.
    QHash<QString, QString> fresh;
    QHash<QString, QString> freshTips;
    {
        // The block closes the reference window before the second one opens, so the two are never
        // open together.
        CalcWindow reference;
        reference.setCoefficients(typed);
        reference.calculate();
        for (const QString &name : displayBoxes) {
            fresh[name] = reference.box(name)->text();
            freshTips[name] = reference.box(name)->toolTip();
        }
    }

    CalcWindow w;
    w.setCoefficients(before);
    w.calculate();
    for (const QString &name : displayBoxes) {
        QLineEdit *b = w.box(name);
        // Puts the cursor at the end and, where there is text, selects from position 1, as a user
        // reading the box might. An empty box has no position 1, hence the condition.
        b->setCursorPosition(int(b->text().size()));
        if (!b->text().isEmpty())
            b->setSelection(1, 1);
    }
    w.setCoefficients(typed);
    w.calculate();
    QCOMPARE(w.services.messageTexts(), QStringList());
    for (const QString &name : displayBoxes) {
        QLineEdit *b = w.box(name);
        QCOMPARE(b->text(), fresh.value(name));
        QCOMPARE(b->toolTip(), freshTips.value(name));
        QVERIFY2(b->cursorPosition() == 0 && !b->hasSelectedText(), qPrintable(name));
    }
}

void TestCalculateWindow::overflowAfterFirstSolutionClosesTheSolve()
{
    // The reduced fraction works in 16 bits, which 400000 leaves; the decimal and fraction
    // columns stand and the solve closes as usual, without a message.
    CalcWindow w(true);
    // The discriminant is 6,4E11, whose root is 800000, so the numerators are ±800000 over 2.
    // Reducing gives 400000, above the 16-bit limit of 32767.
    w.setCoefficients({"1", "0", "-160000000000", "0"});
    w.calculate();

    QCOMPARE(w.services.messageTexts(), QStringList());
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("400000"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("-400000"));
    QCOMPARE(w.box(indexed("Lblarri", 0))->text(), QStringLiteral("800000"));
    QCOMPARE(w.box(indexed("Lblaba", 1))->text(), QStringLiteral("2"));
    QCOMPARE(w.box(indexed("Lblarri2", 0))->text(), QString());
    QVERIFY(!w.label(indexed("Lblpantalla2", 0))->isHidden());
    QCOMPARE(w.label("Label3")->text(), QStringLiteral("X"));
    QVERIFY(w.coefficient(1)->isEnabled());
    QCOMPARE(w.coefficients(), QStringList({"1", "0", "-160000000000", "0"}));
    QVERIFY(w.hasFocusWithAllSelected(0));
    QVERIFY(w.entryPointsAre(true));
}

void TestCalculateWindow::complexRootsFillTheirFields()
{
    // -X² - 4 = 0 is solved as X² + 4 = 0; no cover is lifted for complex roots.
    CalcWindow w(false, false);
    // After the sign change the discriminant is -16. Its magnitude is shown under the root, and
    // half of √16 = 4 gives the imaginary part 2.
    w.setCoefficients({"-1", "0", "-4", "0"});
    w.calculate();

    QCOMPARE(w.services.messageTexts(), QStringList());
    QCOMPARE(w.coefficients(), QStringList({"1", "0", "4", "0"}));
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("0+ i2"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("0- i2"));
    QCOMPARE(w.box("Label4")->text(), QStringLiteral("0+ i2"));
    QCOMPARE(w.box("Label5")->text(), QStringLiteral("0- i2"));
    QCOMPARE(w.box(indexed("Lblarri", 0))->text(), QStringLiteral("0/2+1/2 i(16)^½"));
    QCOMPARE(w.box(indexed("Lblarri", 1))->text(), QStringLiteral("0/2-1/2 i(16)^½"));
    QCOMPARE(w.box(indexed("Lblaba", 0))->text(), QString());
    QCOMPARE(w.box(indexed("lbl2", 0))->text(), QStringLiteral("Solución compleja"));
    QCOMPARE(w.box(indexed("lbl2", 1))->text(), QStringLiteral("Solución compleja"));
    QVERIFY(!w.box(indexed("Lblarri2", 0))->text().isEmpty());
    QVERIFY(w.allCoversVisible());
    QCOMPARE(w.label("Label3")->text(), QStringLiteral("X"));
    QVERIFY(w.hasFocusWithAllSelected(0));
    QVERIFY(w.entryPointsAre(true));
}

void TestCalculateWindow::twoAThatRoundsToZeroLeavesTheExactColumnCovered()
{
    // 2a = 0,5 and both numerators become 0 in 16 bits: there is nothing to reduce by. The
    // run completes with no message; the decimal and fraction columns stand.
    CalcWindow w(true);
    // With c = 0 the numerators are 1E-20 ± 1E-20, that is 2E-20 and 0. Divided by 0,5 they give
    // 4E-20 and 0.
    w.setCoefficients({"0,25", "-1E-20", "0", "0"});
    // The focus starts in the last box, so finding it in the first one afterwards can only come
    // from the run.
    w.coefficient(3)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), w.coefficient(3));
    w.watchEntryPoints();
    w.calculate();

    QCOMPARE(w.services.messageTexts(), QStringList());
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("4E-20"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("0"));
    QCOMPARE(w.box(indexed("Lblarri", 0))->text(), QStringLiteral("2E-20"));
    QCOMPARE(w.box(indexed("Lblaba", 0))->text(), localized(QStringLiteral("0,5")));
    QVERIFY(w.label("lblpantalla1")->isHidden());
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(w.box(indexed("Lblarri2", row))->text(), QString());
        QCOMPARE(w.box(indexed("lbl2", row))->text(), QString());
        QVERIFY(!w.label(indexed("Lblpantalla2", row))->isHidden());
    }
    // The closing steps ran: the focus is back in the first box.
    QVERIFY(w.hasFocusWithAllSelected(0));
    QVERIFY(w.entryPointsAre(true));
}

namespace {

// Notes, in the order they happen, when the three entry points are switched and when the
// cover of the fraction column is shown or hidden.
class LockRecorder : public QObject
{
public:
    // The button and the label report through events, the two actions through their changed()
    // signal, and both routes write to one list, so the order across them is kept. The widgets and
    // actions are not owned and must outlive the recorder, which the test ensures by declaring it
    // after the window.
    LockRecorder(QPushButton *button, QAction *menuItem, QAction *toolbarButton, QLabel *cover)
        : button(button), cover(cover)
    {
        button->installEventFilter(this);
        cover->installEventFilter(this);
        for (QAction *action : {menuItem, toolbarButton}) {
            // Passing this as the context object ends the connection when the recorder is
            // destroyed.
            connect(action, &QAction::changed, this, [this, action] {
                const QString note =
                    action->objectName()
                    + (action->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
                // changed() is emitted for any property of an action, not just its enabled state.
                // Comparing with the last note keeps other changes and repeats out of the list.
                if (states.value(action) != note)
                    notes << note;
                states[action] = note;
            });
            // Assumes the action is enabled when recording starts, so the first note is for
            // switching it off.
            states[action] = action->objectName() + QStringLiteral(" on");
        }
    }

    // Returns false so that the events still reach their widgets; the recorder only observes.
    // EnabledChange arrives once the new state is set, so isEnabled() already gives the result of
    // the switch.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == button && event->type() == QEvent::EnabledChange)
            notes << QStringLiteral("CmdCal") + (button->isEnabled() ? " on" : " off");
        if (watched == cover && event->type() == QEvent::ShowToParent)
            notes << QStringLiteral("lblpantalla1 shown");
        if (watched == cover && event->type() == QEvent::HideToParent)
            notes << QStringLiteral("lblpantalla1 hidden");
        return false;
    }

    QStringList notes;

private:
    QPushButton *button;
    QLabel *cover;
    QHash<QAction *, QString> states;
};

} // namespace

// Locking switches the button, the menu item and the toolbar button off in this order before
// the cover goes up; unlocking switches them on in the same order, last of all.
void TestCalculateWindow::lockAndUnlockOrder()
{
    CalcWindow w;
    w.setCoefficients({"1", "-3", "2", "0"});
    // The first run lifts the cover. Only then does raising it in the second run send an event; a
    // cover already up would leave no "shown" note.
    w.calculate();
    QVERIFY(w.label("lblpantalla1")->isHidden());

    LockRecorder recorder(w.child<QPushButton>(QStringLiteral("CmdCal")),
                          w.action(QStringLiteral("mnuCalcular")),
                          w.action(QStringLiteral("Toolbar1:Eje")), w.label("lblpantalla1"));
    w.calculate();
    QCOMPARE(recorder.notes, QStringList({"CmdCal off", "mnuCalcular off", "Toolbar1:Eje off",
                                          "lblpantalla1 shown", "lblpantalla1 hidden", "CmdCal on",
                                          "mnuCalcular on", "Toolbar1:Eje on"}));
}

void TestCalculateWindow::entryPoints_data()
{
    // The value doubles as the object name for the button and the actions; only "F5" is handled as
    // a key.
    QTest::addColumn<QString>("entryPoint");
    QTest::newRow("the button CmdCal") << "CmdCal";
    QTest::newRow("the menu item mnuCalcular") << "mnuCalcular";
    QTest::newRow("the key F5") << "F5";
    QTest::newRow("the toolbar button Eje") << "Toolbar1:Eje";
}

void TestCalculateWindow::entryPoints()
{
    QFETCH(QString, entryPoint);
    CalcWindow w;
    // Each branch goes through its own real way in, so a control that lost its connection fails
    // its own row alone.
    const auto run = [&] {
        if (entryPoint == QLatin1String("CmdCal"))
            QTest::mouseClick(w.child<QPushButton>(entryPoint), Qt::LeftButton);
        else if (entryPoint == QLatin1String("F5"))
            QTest::keyClick(w.coefficient(0), Qt::Key_F5);
        else
            w.action(entryPoint)->trigger();
    };

    w.setCoefficients({"1", "-3", "2", "0"});
    run();
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("2"));
    QCOMPARE(w.box("Text3")->text(), QStringLiteral("1"));
    QVERIFY(w.entryPointsAre(true));

    // While a message of the run is open, none of the three can start another run.
    w.watchEntryPoints();
    // Shortcuts such as F5 are matched in the active window only, so the window is activated
    // before the second run.
    w.activate();
    w.setCoefficients({"0", "-3", "2", "0"});
    run();
    QCOMPARE(w.services.messageTexts(), QStringList{squareTermText});
    QCOMPARE(w.lockedDuringMessages, QList<bool>{true});
    QVERIFY(w.entryPointsAre(true));
    // The 2 of the first run is gone, which shows that the second run really started and emptied
    // the results.
    QCOMPARE(w.box("Text2")->text(), QString());
}

// The echo is a number with two decimals and an exponent, or a plain copy when the solution is
// complex.
void TestCalculateWindow::resultEcho_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("echo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a number in Text2 in scientific form") << "Text2"
                                                          << "Label4"
                                                          << "1234,5"
                                                          << "1,23E+03";
    QTest::newRow("a negative number in Text3") << "Text3"
                                                << "Label5"
                                                << "-3"
                                                << "-3,00E+00";
    QTest::newRow("a small number keeps two exponent digits") << "Text2"
                                                              << "Label4"
                                                              << "0,001"
                                                              << "1,00E-03";
    // 1,125 lies exactly halfway, also in binary. Rounding half to even would give 1,12; the
    // expected 1,13 rounds it upwards.
    QTest::newRow("a half rounds as the solution reads") << "Text3"
                                                         << "Label5"
                                                         << "1,125"
                                                         << "1,13E+00";
    QTest::newRow("a complex solution is copied") << "Text2"
                                                  << "Label4"
                                                  << "-0,5+ i0,5"
                                                  << "-0,5+ i0,5";
    QTest::newRow("a complex solution in Text3") << "Text3"
                                                 << "Label5"
                                                 << "-1- i2"
                                                 << "-1- i2";
}

void TestCalculateWindow::resultEcho()
{
    QFETCH(QString, box);
    QFETCH(QString, echo);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CalcWindow w;
    // Writes the box directly, without a run: the echo follows the change of text itself, and
    // emptying the box empties the echo.
    w.box(box)->setText(localized(text));
    QCOMPARE(w.box(echo)->text(), localized(expected));
    w.box(box)->setText(QString());
    QCOMPARE(w.box(echo)->text(), QString());
}

void TestCalculateWindow::typingIntoResultBoxBeeps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<char>("character");
    QTest::newRow("a digit") << int(Qt::Key_5) << '5';
    QTest::newRow("a letter") << int(Qt::Key_A) << 'a';
    QTest::newRow("a minus sign") << int(Qt::Key_Minus) << '-';
    QTest::newRow("a blank") << int(Qt::Key_Space) << ' ';
}

void TestCalculateWindow::typingIntoResultBoxBeeps()
{
    QFETCH(int, key);
    QFETCH(char, character);
    CalcWindow w;
    w.setCoefficients({"1", "-3", "2", "0"});
    w.calculate();
    QLineEdit *text3 = w.box("Text3");
    text3->setFocus(Qt::TabFocusReason);
    // QLineEdit selects its whole text when Tab brings the focus. Moving the cursor drops that
    // selection, and an accepted 5 would then show as "51".
    text3->setCursorPosition(0);

    QTest::keyClick(text3, Qt::Key(key), Qt::NoModifier);
    QCOMPARE(w.services.beeps, 1);
    QCOMPARE(text3->text(), QStringLiteral("1"));

    // The same character again through the other overload of keyClick(), which starts from the
    // character instead of the key code. The count of 2 means one beep for each keystroke.
    QTest::keyClick(text3, character);
    QCOMPARE(w.services.beeps, 2);
    QCOMPARE(text3->text(), QStringLiteral("1"));
    QCOMPARE(w.box("Label5")->text(), localized("1,00E+00"));
}

void TestCalculateWindow::controlCharactersIntoResultBoxBeep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+A, no menu's key") << int(Qt::Key_A) << int(Qt::ControlModifier);
}

// Keys that type a control character are character keys too: swallowed with one beep.
void TestCalculateWindow::controlCharactersIntoResultBoxBeep()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    CalcWindow w;
    w.setCoefficients({"2", "4", "1", "3"});
    w.calculate();
    QLineEdit *text2 = w.box("Text2");
    text2->setFocus(Qt::TabFocusReason);
    // The cursor stands after "0,4" with nothing selected, so each key would leave its own trace:
    // Backspace would remove the 4, Ctrl+A would select the text and Enter could move the focus.
    // The checks below rule these out one by one.
    text2->setCursorPosition(3);

    QTest::keyClick(text2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.services.beeps, 1);
    QCOMPARE(text2->text(), localized("0,414213562373095"));
    QCOMPARE(text2->selectedText(), QString());
    QCOMPARE(text2->cursorPosition(), 3);
    QCOMPARE(QApplication::focusWidget(), text2);
}

void TestCalculateWindow::keysWithoutTextPass()
{
    CalcWindow w;
    w.setCoefficients({"1", "-3", "2", "0"});
    w.calculate();
    QLineEdit *text2 = w.box("Text2");
    text2->setFocus(Qt::TabFocusReason);
    text2->setCursorPosition(0);

    // Right and Home only move the cursor, so they work as usual in a result box; the text "2" has
    // just the positions 0 and 1.
    QTest::keyClick(text2, Qt::Key_Right);
    QCOMPARE(text2->cursorPosition(), 1);
    QTest::keyClick(text2, Qt::Key_Home);
    QCOMPARE(text2->cursorPosition(), 0);
    text2->selectAll();
    QTest::keyClick(text2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.services.beeps, 0);
    QCOMPARE(text2->text(), QStringLiteral("2"));
    // The constructor emptied the clipboard, so the "2" can only come from this Ctrl+C.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2"));
}

void TestCalculateWindow::clickSelectsResultText()
{
    CalcWindow w;
    w.setCoefficients({"2", "4", "1", "3"});
    w.calculate();
    QLineEdit *text2 = w.box("Text2");
    // Starts from a display box, where sending is not offered, so that the later true must come
    // from the click into Text2.
    QTest::mouseClick(w.box("Label4"), Qt::LeftButton);
    QVERIFY(!w.sendOffered());

    // Clicks near the left edge. An ordinary click in a QLineEdit would just place the cursor
    // there, whereas here the whole text is expected to be selected.
    QTest::mouseClick(text2, Qt::LeftButton, Qt::NoModifier, QPoint(5, text2->height() / 2));
    QCOMPARE(QApplication::focusWidget(), text2);
    QCOMPARE(text2->selectedText(), localized("0,414213562373095"));
    QVERIFY(w.sendOffered());

    // A second click, inside the selection, keeps the whole text selected.
    QTest::mouseClick(text2, Qt::LeftButton, Qt::NoModifier,
                      QPoint(text2->width() / 2, text2->height() / 2));
    QCOMPARE(text2->selectedText(), text2->text());
}

void TestCalculateWindow::displayBoxFocusRule()
{
    CalcWindow w;
    // The discriminant is 4 + 4 = 8, so the numerators 2 ± √8 are not whole and the exact column
    // is filled even without reduction.
    w.setCoefficients({"1", "-2", "-1", "0"});
    w.calculate();

    for (const QString &name : {indexed("Lblarri2", 0), QStringLiteral("Label4"),
                                indexed("lbl2", 1), indexed("Lblaba", 0)}) {
        // Each pass begins and ends in a solution box, so the offer is seen going off in the
        // display box and coming back, whatever the previous pass left.
        QTest::mouseClick(w.box("Text2"), Qt::LeftButton);
        QVERIFY2(w.sendOffered(), qPrintable(name));
        QLineEdit *display = w.box(name);
        QTest::mouseClick(display, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), display);
        QVERIFY2(!w.sendOffered(), qPrintable(name));

        QTest::mouseClick(w.box("Text3"), Qt::LeftButton);
        QVERIFY2(w.sendOffered(), qPrintable(name));
    }
}

void TestCalculateWindow::focusWithoutControlChangeKeepsTheRule()
{
    // A menu closing gives the focus back with the popup reason: no box was entered.
    CalcWindow w;
    QTest::mouseClick(w.box("Label4"), Qt::LeftButton);
    QVERIFY(!w.sendOffered());
    // The events are sent by hand, so the focus does not really move. sendEvent() delivers at once
    // and does not take ownership, which is why they can live on the stack.
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(w.box("Text2"), &back);
    QVERIFY(!w.sendOffered());

    QTest::mouseClick(w.box("Text2"), Qt::LeftButton);
    QVERIFY(w.sendOffered());
    // The reverse direction: reactivating the window over an echo box must not withdraw an offer
    // that is already on, just as the popup reason above must not switch one on.
    QFocusEvent activated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.box("Label5"), &activated);
    QVERIFY(w.sendOffered());
}

QTEST_MAIN(TestCalculateWindow)
#include "test_calculate_window.moc"
