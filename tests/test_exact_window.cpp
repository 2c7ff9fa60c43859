/*
 * Drives the whole window through a quadratic solve and checks what the user would see: the
 * solution boxes, both fraction columns, the covers over them and the messages. Each row opens its
 * own WindowFixture, so no typed text or menu option carries over from one row to the next. The
 * solve helper types the coefficients, sets the two options and triggers the command, after which
 * the test reads the controls by name. Typed and expected numbers are written with a comma and go
 * through localized before they are used. The last test covers a solve that is cancelled with
 * messages.
 */
#include "window_fixture.h"

#include <QLabel>

namespace {

// Expected in both lbl2 labels whenever the roots are complex. It holds no number, so it is
// compared without being localized.
const QString complexWords = QStringLiteral("Solución compleja");

// Keeps the order and the number of the texts, so a list of two empty strings still stands for two
// empty controls.
QStringList localizedList(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << localized(t);
    return out;
}

} // namespace

// realRoots and complexRoots run once per row of their _data slots. The cancelled solve has no
// _data slot and runs once.
class TestExactWindow : public QObject
{
    Q_OBJECT

private slots:
    void realRoots_data();
    void realRoots();
    void complexRoots_data();
    void complexRoots();
    void radicandBeyond32BitsCancelsWithTheOption();

private:
    // Types the coefficients, sets both simplification options and runs the command.
    static void solve(WindowFixture &fx, const QStringList &coefficients, bool simplifyReal,
                      bool simplifyComplex);
    static QStringList texts(WindowFixture &fx, const QString &stem);
    static bool shown(WindowFixture &fx, const QString &name);
};

// The command is triggered last, when all four boxes and both options hold the values of the row.
// Both options are set on every call, so their state after opening the window does not matter.
void TestExactWindow::solve(WindowFixture &fx, const QStringList &coefficients, bool simplifyReal,
                            bool simplifyComplex)
{
    // Fills Text1(0) to Text1(3) with a, b, c and the right-hand side d, so the list must hold at
    // least four texts.
    for (int i = 0; i < 4; ++i)
        fx.box(QStringLiteral("Text1(%1)").arg(i))->setText(localized(coefficients[i]));
    fx.action(QStringLiteral("mnusimplireal"))->setChecked(simplifyReal);
    fx.action(QStringLiteral("mnusimpli"))->setChecked(simplifyComplex);
    fx.action(QStringLiteral("mnuCalcular"))->trigger();
}

// Reads a pair of indexed controls: the stem Lblarri gives the texts of Lblarri(0) and Lblarri(1),
// in that order.
QStringList TestExactWindow::texts(WindowFixture &fx, const QString &stem)
{
    return {fx.box(stem + QStringLiteral("(0)"))->text(),
            fx.box(stem + QStringLiteral("(1)"))->text()};
}

// In Qt isVisible is true only when the parents are visible as well, so the window has to be open
// before this is asked.
bool TestExactWindow::shown(WindowFixture &fx, const QString &name)
{
    return fx.child<QLabel>(name)->isVisible();
}

void TestExactWindow::realRoots_data()
{
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<bool>("simplify");
    QTest::addColumn<QStringList>("solutions");    // Text2, Text3
    QTest::addColumn<QStringList>("numerators");   // Lblarri(0), Lblarri(1)
    QTest::addColumn<QStringList>("denominators"); // Lblaba(0), Lblaba(1)
    QTest::addColumn<QStringList>("exactNumerators");
    QTest::addColumn<QStringList>("exactDenominators");
    // True when both covers of the exact column are expected to be gone. One flag is enough here
    // because in these rows both roots end alike.
    QTest::addColumn<bool>("exactShown");

    // Stands for an exact column that was left empty, in the numerators as well as in the
    // denominators.
    const QStringList none{QString(), QString()};
    // The discriminant is 9-8=1, so the numerators are 3+1=4 and 3-1=2 over 2, reduced to 2/1 and
    // 1/1.
    QTest::newRow("1,-3,2 reduced")
        << QStringList{"1", "-3", "2", "0"} << true << QStringList{"2", "1"}
        << QStringList{"4", "2"} << QStringList{"2", "2"} << QStringList{"2", "1"}
        << QStringList{"1", "1"} << true;
    QTest::newRow("1,-3,2 without the option stays covered")
        << QStringList{"1", "-3", "2", "0"} << false << QStringList{"2", "1"}
        << QStringList{"4", "2"} << QStringList{"2", "2"} << none << none << false;
    // The second numerator is -1-3=-4 over 4. It must reduce to -1 over 1, with the sign above the
    // bar and not below it.
    QTest::newRow("2,1,-1 reduced with the sign on the numerator")
        << QStringList{"2", "1", "-1", "0"} << true << QStringList{"0,5", "-1"}
        << QStringList{"2", "-4"} << QStringList{"4", "4"} << QStringList{"1", "-1"}
        << QStringList{"2", "1"} << true;
    QTest::newRow("1,2,1 double root")
        << QStringList{"1", "2", "1", "0"} << true << QStringList{"-1", "-1"}
        << QStringList{"-2", "-2"} << QStringList{"2", "2"} << QStringList{"-1", "-1"}
        << QStringList{"1", "1"} << true;
    // The second numerator is 3-3=0. Reducing 0/2 must give 0/1, so a zero numerator still has a
    // denominator to show.
    QTest::newRow("1,-3,0 root 0 gives 0 over 1")
        << QStringList{"1", "-3", "0", "0"} << true << QStringList{"3", "0"}
        << QStringList{"6", "0"} << QStringList{"2", "2"} << QStringList{"3", "0"}
        << QStringList{"1", "1"} << true;
    // These are 1+√2 and 1-√2; the numerators below are twice as large because the fraction is
    // taken over 2a=2. Two rows share them, since the option must make no difference to an
    // irrational root.
    const QStringList irrational{"2,41421356237309", "-0,414213562373095"};
    const QStringList irrationalFraction{"4,82842712474619", "-0,82842712474619"};
    QTest::newRow("1,-2,-1 radical form with the option")
        << QStringList{"1", "-2", "-1", "0"} << true << irrational << irrationalFraction
        << QStringList{"2", "2"} << QStringList{"2+(8)^½", "2-(8)^½"} << QStringList{"2", "2"}
        << true;
    QTest::newRow("1,-2,-1 radical form without the option")
        << QStringList{"1", "-2", "-1", "0"} << false << irrational << irrationalFraction
        << QStringList{"2", "2"} << QStringList{"2+(8)^½", "2-(8)^½"} << QStringList{"2", "2"}
        << true;
    // The numerator is 40000+40000=80000. The decimal solutions and fractions are still expected,
    // and only the exact column stays empty behind its covers.
    QTest::newRow("numerators beyond 32767 leave the exact column covered")
        << QStringList{"1", "-40000", "0", "0"} << true << QStringList{"40000", "0"}
        << QStringList{"80000", "0"} << QStringList{"2", "2"} << none << none << false;
    // The equation is X²-3X+5=3. Taking 3 from both sides gives c=2, so the results are those of
    // the first row.
    QTest::newRow("d moved to the left before reducing")
        << QStringList{"1", "-3", "5", "3"} << true << QStringList{"2", "1"}
        << QStringList{"4", "2"} << QStringList{"2", "2"} << QStringList{"2", "1"}
        << QStringList{"1", "1"} << true;
}

void TestExactWindow::realRoots()
{
    QFETCH(QStringList, coefficients);
    QFETCH(bool, simplify);
    QFETCH(QStringList, solutions);
    QFETCH(QStringList, numerators);
    QFETCH(QStringList, denominators);
    QFETCH(QStringList, exactNumerators);
    QFETCH(QStringList, exactDenominators);
    QFETCH(bool, exactShown);

    // A fixture of its own for each row starts with a newly opened window, so nothing from an
    // earlier row can satisfy a check.
    WindowFixture fx;
    fx.open();
    solve(fx, coefficients, simplify, false);

    QCOMPARE((QStringList{fx.box("Text2")->text(), fx.box("Text3")->text()}),
             localizedList(solutions));
    QCOMPARE(texts(fx, "Lblarri"), localizedList(numerators));
    QCOMPARE(texts(fx, "Lblaba"), localizedList(denominators));
    QCOMPARE(texts(fx, "Lblarri2"), localizedList(exactNumerators));
    QCOMPARE(texts(fx, "lbl2"), localizedList(exactDenominators));
    // This cover has to be gone for real roots even when the exact column fails; complex roots
    // expect it to be up.
    QVERIFY(!shown(fx, "lblpantalla1"));
    // The covers are the inverse of the expected result: a visible cover means the exact form
    // below it is not shown.
    QCOMPARE(shown(fx, "Lblpantalla2(0)"), !exactShown);
    QCOMPARE(shown(fx, "Lblpantalla2(1)"), !exactShown);
    // No message may appear, not even in the row whose exact column overflows, so that failure
    // must pass silently.
    QCOMPARE(fx.services.messageTexts(), QStringList());
}

void TestExactWindow::complexRoots_data()
{
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<bool>("simplify");
    QTest::addColumn<QStringList>("solutions"); // Text2, Text3
    QTest::addColumn<QStringList>("numerators");
    QTest::addColumn<QStringList>("exactNumerators");
    // What Text1(0) to Text1(3) hold after the solve, because the command may rewrite the
    // coefficients.
    QTest::addColumn<QStringList>("boxesAfter");

    QTest::newRow("1,2,5 unsimplified")
        << QStringList{"1", "2", "5", "0"} << false << QStringList{"-1+ i2", "-1- i2"}
        << QStringList{"-2/2+1/2 i(16)^½", "-2/2-1/2 i(16)^½"}
        << QStringList{"-1/1+1/2 i(16)^½", "-1/1-1/2 i(16)^½"} << QStringList{"1", "2", "5", "0"};
    // The radicand 16 is 4², so 4 leaves the root and 1 stays in it: 4/2 i(1)^½, which the exact
    // column reduces to 2/1.
    QTest::newRow("1,2,5 square factor taken out")
        << QStringList{"1", "2", "5", "0"} << true << QStringList{"-1+ i2", "-1- i2"}
        << QStringList{"-2/2+4/2 i(1)^½", "-2/2-4/2 i(1)^½"}
        << QStringList{"-1/1+2/1 i(1)^½", "-1/1-2/1 i(1)^½"} << QStringList{"1", "2", "5", "0"};
    // The discriminant is 4-8=-4 and 2a is 4. The exact column reduces the real part -2/4 to -1/2
    // but keeps 1/4 before the unsimplified root.
    QTest::newRow("2,2,1 unsimplified")
        << QStringList{"2", "2", "1", "0"} << false << QStringList{"-0,5+ i0,5", "-0,5- i0,5"}
        << QStringList{"-2/4+1/4 i(4)^½", "-2/4-1/4 i(4)^½"}
        << QStringList{"-1/2+1/4 i(4)^½", "-1/2-1/4 i(4)^½"} << QStringList{"2", "2", "1", "0"};
    QTest::newRow("2,2,1 square factor taken out")
        << QStringList{"2", "2", "1", "0"} << true << QStringList{"-0,5+ i0,5", "-0,5- i0,5"}
        << QStringList{"-2/4+2/4 i(1)^½", "-2/4-2/4 i(1)^½"}
        << QStringList{"-1/2+1/2 i(1)^½", "-1/2-1/2 i(1)^½"} << QStringList{"2", "2", "1", "0"};
    // Negating a floating-point 0 gives negative zero, whose sign could reach the text. The row
    // requires a plain 0 in the solutions and in both fractions.
    QTest::newRow("1,0,4 real part 0, never -0")
        << QStringList{"1", "0", "4", "0"} << true << QStringList{"0+ i2", "0- i2"}
        << QStringList{"0/2+4/2 i(1)^½", "0/2-4/2 i(1)^½"}
        << QStringList{"0/1+2/1 i(1)^½", "0/1-2/1 i(1)^½"} << QStringList{"1", "0", "4", "0"};
    // With a negative a the signs of all terms are turned before solving. The coefficient boxes
    // must show 1, 0, 4 afterwards, and the results equal those of the row above.
    QTest::newRow("-1,0,-4 made positive first")
        << QStringList{"-1", "0", "-4", "0"} << true << QStringList{"0+ i2", "0- i2"}
        << QStringList{"0/2+4/2 i(1)^½", "0/2-4/2 i(1)^½"}
        << QStringList{"0/1+2/1 i(1)^½", "0/1-2/1 i(1)^½"} << QStringList{"1", "0", "4", "0"};
    // The radicand is 3, which has no square factor, so the texts must be the plain ones although
    // the option is on.
    QTest::newRow("1,1,1 no square factor")
        << QStringList{"1", "1", "1", "0"} << true
        << QStringList{"-0,5+ i0,866025403784439", "-0,5- i0,866025403784439"}
        << QStringList{"-1/2+1/2 i(3)^½", "-1/2-1/2 i(3)^½"}
        << QStringList{"-1/2+1/2 i(3)^½", "-1/2-1/2 i(3)^½"} << QStringList{"1", "1", "1", "0"};
    // The radicand is 4·1000000000=4000000000, above 2147483647. Without the option the solve must
    // still finish; the last test runs the same coefficients with it.
    QTest::newRow("radicand beyond 32 bits solved without the option")
        << QStringList{"1", "0", "1000000000", "0"} << false
        << QStringList{"0+ i31622,7766016838", "0- i31622,7766016838"}
        << QStringList{"0/2+1/2 i(4000000000)^½", "0/2-1/2 i(4000000000)^½"}
        << QStringList{"0/1+1/2 i(4000000000)^½", "0/1-1/2 i(4000000000)^½"}
        << QStringList{"1", "0", "1000000000", "0"};
    // Here -b is 40000, above 32767, while the radicand is 4000000000-1600000000=2400000000. Only
    // the exact numerators are lost; the words in lbl2 are still expected.
    QTest::newRow("-b beyond 16 bits leaves the exact column empty")
        << QStringList{"1", "-40000", "1000000000", "0"} << false
        << QStringList{"20000+ i24494,8974278318", "20000- i24494,8974278318"}
        << QStringList{"40000/2+1/2 i(2400000000)^½", "40000/2-1/2 i(2400000000)^½"}
        << QStringList{QString(), QString()} << QStringList{"1", "-40000", "1000000000", "0"};
}

void TestExactWindow::complexRoots()
{
    QFETCH(QStringList, coefficients);
    QFETCH(bool, simplify);
    QFETCH(QStringList, solutions);
    QFETCH(QStringList, numerators);
    QFETCH(QStringList, exactNumerators);
    QFETCH(QStringList, boxesAfter);

    WindowFixture fx;
    fx.open();
    // The option of the row goes to the complex simplification only; the real one stays off.
    solve(fx, coefficients, false, simplify);

    QCOMPARE((QStringList{fx.box("Text2")->text(), fx.box("Text3")->text()}),
             localizedList(solutions));
    // The decimal column's texts are not numbers: the boxes above repeat them unchanged.
    QCOMPARE((QStringList{fx.box("Label4")->text(), fx.box("Label5")->text()}),
             localizedList(solutions));
    QCOMPARE(texts(fx, "Lblarri"), localizedList(numerators));
    // The complex numerators already contain their own divisions, as in -2/2+1/2 i(16)^½, so
    // nothing belongs under the bar.
    QCOMPARE(texts(fx, "Lblaba"), (QStringList{QString(), QString()}));
    QCOMPARE(texts(fx, "Lblarri2"), localizedList(exactNumerators));
    QCOMPARE(texts(fx, "lbl2"), (QStringList{complexWords, complexWords}));
    // All three covers stay up for complex roots, in contrast to the real rows, where the first
    // one is gone.
    QVERIFY(shown(fx, "lblpantalla1"));
    QVERIFY(shown(fx, "Lblpantalla2(0)"));
    QVERIFY(shown(fx, "Lblpantalla2(1)"));
    QStringList boxes;
    for (int i = 0; i < 4; ++i)
        boxes << fx.box(QStringLiteral("Text1(%1)").arg(i))->text();
    QCOMPARE(boxes, localizedList(boxesAfter));
    // The row whose exact column overflows must not raise a message either.
    QCOMPARE(fx.services.messageTexts(), QStringList());
}

// Simplifying needs the radicand 4000000000 in 32 bits, so the solve is given up as a whole: both
// upper labels say so, no result field is filled and the covers stay up.
void TestExactWindow::radicandBeyond32BitsCancelsWithTheOption()
{
    WindowFixture fx;
    fx.open();
    solve(fx, {"1", "0", "1000000000", "0"}, false, true);

    const QString cancelled = QStringLiteral("Operación cancelada.");
    QCOMPARE(fx.box("Label4")->text(), cancelled);
    QCOMPARE(fx.box("Label5")->text(), cancelled);
    QCOMPARE(fx.box("Text2")->text(), QString());
    QCOMPARE(fx.box("Text3")->text(), QString());
    QCOMPARE(texts(fx, "Lblarri"), (QStringList{QString(), QString()}));
    QCOMPARE(texts(fx, "Lblarri2"), (QStringList{QString(), QString()}));
    QCOMPARE(texts(fx, "lbl2"), (QStringList{QString(), QString()}));
    QVERIFY(shown(fx, "lblpantalla1"));
    QVERIFY(shown(fx, "Lblpantalla2(0)"));
    QVERIFY(shown(fx, "Lblpantalla2(1)"));
    // The list is compared in order: first the notice that the operation was cancelled, then the
    // advice to switch the option off. The row with the same coefficients and no option shows that
    // this advice leads to a result.
    QCOMPARE(fx.services.messageTexts(),
             (QStringList{QStringLiteral("Imposible continuar con la operación.\n"
                                         "Operación cancelada."),
                          QStringLiteral("Si la solución debería ser compleja, se recomienda\n"
                                         "desactivar la opción 'Simplificar Raiz compleja - "
                                         "F11'")}));
}

// The tests use real widgets, so they need the application object that this macro creates, unlike
// tests that run without a GUI.
QTEST_MAIN(TestExactWindow)
#include "test_exact_window.moc"
