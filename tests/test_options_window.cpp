/*
 * Switches the options of the main window and checks what each switch leaves behind: the ticks of
 * menu items and toolbar buttons, the coefficient texts, the window's flags and the visibility of
 * menu entries. A test stores presets, opens the window and hands an entry name to choose(), which
 * turns it into a key press, a click or a triggered action. Presets have to come before the window
 * opens. A further choose(), with the same entry or another, switches the option back, so both
 * directions are checked.
 */
#include "window_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWindow>

// The six options, each switched from its menu item, its shortcut and (where it has one) its
// two-state toolbar button, with the side effects of each switch.
class TestOptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots as tests. A slot ending in _data fills a table for the slot of
    // the same name, which then runs once per row and builds its own WindowFixture there.
    void alwaysOnTop_data();
    void alwaysOnTop();
    void alwaysOnTopKeepsTheWindow();

    void rightHandSideZero_data();
    void rightHandSideZero();

    void notation_data();
    void notation();
    void notationCompletesEmptyBox();
    void notationRefusedByInvalidBox_data();
    void notationRefusedByInvalidBox();
    void notationFormatsRemovedXTerm();
    void notationFixedPattern_data();
    void notationFixedPattern();

    void simplifyComplex_data();
    void simplifyComplex();
    void simplifyRealHasNoButton_data();
    void simplifyRealHasNoButton();

    void advancedMenu_data();
    void advancedMenu();

private:
    // Runs a switch the way a user would: "F8" and the like press the key, "Toolbar1:..."
    // clicks the button, any other name chooses the menu item.
    static void choose(WindowFixture &fx, const QString &entry)
    {
        // The first characters of the name decide the route, so a menu item whose name began with
        // F would be read as a function key.
        if (entry.startsWith(QLatin1String("Toolbar1:"))) {
            auto *button = fx.child<QToolButton>(entry);
            // QVERIFY returns from choose() only: a button that is not found is recorded as a
            // failure, while the calling test goes on to its next line.
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (entry == QLatin1String("Ctrl+F11")) {
            QTest::keyClick(fx.form.get(), Qt::Key_F11, Qt::ControlModifier);
        } else if (entry.startsWith(QLatin1Char('F'))) {
            // "F8" gives 8, and Key_F1 + 8 - 1 is Key_F8, since Qt numbers the function keys one
            // after another.
            const int number = entry.mid(1).toInt();
            QTest::keyClick(fx.form.get(), Qt::Key(Qt::Key_F1 + number - 1));
        } else {
            QAction *item = fx.action(entry);
            QVERIFY(item);
            // trigger() flips a checkable action and emits its signals, as picking the item from
            // the open menu does.
            item->trigger();
        }
    }
    static void setCoefficients(WindowFixture &fx, const QStringList &texts)
    {
        // The list must hold four texts, as it is indexed without a check. setText() bypasses the
        // keyboard, so a text such as "abc" arrives whole.
        for (int i = 0; i < 4; ++i)
            coefficient(fx, i)->setText(texts[i]);
    }
    // A window with every option off and d free, so that each switch starts from off.
    static void openWithOptionsOff(WindowFixture &fx)
    {
        // Stored before open(), so that the window finds them as it comes up. A test with presets
        // of its own, such as val4 in rightHandSideZero(), must store them before calling this.
        for (const char *key : {"ontop", "sieg", "nota", "simpli", "simplireal", "avan"})
            fx.preset(QString::fromLatin1(key), QStringLiteral("0"));
        fx.open();
    }
    static bool onTop(WindowFixture &fx)
    {
        // Asks the native window and not the widget, since a change can reach one and not the
        // other. The form must be open: windowHandle() is null until a native window exists.
        return fx.form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    }
};

void TestOptionsWindow::alwaysOnTop_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The two entries of a row differ, so the second switches off only if it works on the state
    // the first one switched on.
    QTest::newRow("pop-up item, then F8") << "mnuVisible"
                                          << "F8";
    QTest::newRow("F8, then the Options item") << "F8"
                                               << "mnuVisible1";
    QTest::newRow("toolbar Sie, then pop-up item") << "Toolbar1:Sie"
                                                   << "mnuVisible";
    QTest::newRow("F8, then toolbar Sie") << "F8"
                                          << "Toolbar1:Sie";
}

void TestOptionsWindow::alwaysOnTop()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    WindowFixture fx;
    openWithOptionsOff(fx);
    QVERIFY(!onTop(fx));

    choose(fx, first);
    QVERIFY(fx.action("mnuVisible")->isChecked());
    QVERIFY(fx.action("mnuVisible1")->isChecked());
    QVERIFY(fx.action("Toolbar1:Sie")->isChecked());
    QVERIFY(onTop(fx));
    // The widget keeps flags of its own, from which Qt builds the native window; if they lagged
    // behind, a window built again would come up with the old setting.
    QVERIFY(fx.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    choose(fx, second);
    QVERIFY(!fx.action("mnuVisible")->isChecked());
    QVERIFY(!fx.action("mnuVisible1")->isChecked());
    QVERIFY(!fx.action("Toolbar1:Sie")->isChecked());
    QVERIFY(!onTop(fx));
    QVERIFY(!fx.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestOptionsWindow::alwaysOnTopKeepsTheWindow()
{
    WindowFixture fx;
    Form1 &form = fx.open(); // on from the start
    form.move(30, 40);
    const QRect geometry = form.geometry();
    const QWindow *native = form.windowHandle();
    const WId id = form.winId();

    // The option starts on, so the first F8 (i = 0) turns it off and the second (i = 1) on again.
    // QWidget::setWindowFlags() hides a visible window, so a switch made through it alone would
    // fail at isVisible().
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(&form, Qt::Key_F8);
        QCOMPARE(onTop(fx), i == 1);
        QCOMPARE(form.geometry(), geometry);
        QCOMPARE(form.windowHandle(), native); // not re-created
        QCOMPARE(form.winId(), id);
        QVERIFY(form.isVisible());
        QVERIFY(form.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), coefficient(fx, 0));
    }
}

void TestOptionsWindow::rightHandSideZero_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("F9") << "F9";
    QTest::newRow("menu item") << "mnuIgualacero";
    QTest::newRow("toolbar Si=0") << "Toolbar1:Si=0";
}

void TestOptionsWindow::rightHandSideZero()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    fx.preset("val4", "5");
    openWithOptionsOff(fx);
    QCOMPARE(coefficient(fx, 3)->text(), QStringLiteral("5"));

    choose(fx, entry);
    QVERIFY(fx.action("mnuIgualacero")->isChecked());
    QVERIFY(fx.action("Toolbar1:Si=0")->isChecked());
    // Switching on overwrites d and locks its box; switching off only unlocks it.
    QCOMPARE(coefficient(fx, 3)->text(), QStringLiteral("0"));
    QVERIFY(!coefficient(fx, 3)->isEnabled());

    // Off again: the old d does not come back.
    choose(fx, entry);
    QVERIFY(!fx.action("mnuIgualacero")->isChecked());
    QVERIFY(!fx.action("Toolbar1:Si=0")->isChecked());
    QCOMPARE(coefficient(fx, 3)->text(), QStringLiteral("0"));
    QVERIFY(coefficient(fx, 3)->isEnabled());
}

void TestOptionsWindow::notation_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("F7") << "F7";
    QTest::newRow("menu item") << "mnuNota";
    QTest::newRow("toolbar Not") << "Toolbar1:Not";
}

void TestOptionsWindow::notation()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    openWithOptionsOff(fx);
    setCoefficients(fx, {"1", "-3", localized("2,5"), "0"});

    choose(fx, entry);
    QVERIFY(fx.action("mnuNota")->isChecked());
    QVERIFY(fx.action("Toolbar1:Not")->isChecked());
    // Two decimals and an exponent with its sign and two digits: 2,5 becomes 2,50E+00.
    QCOMPARE(coefficients(fx), (QStringList{localized("1,00E+00"), localized("-3,00E+00"),
                                            localized("2,50E+00"), localized("0,00E+00")}));

    choose(fx, entry);
    QVERIFY(!fx.action("mnuNota")->isChecked());
    QVERIFY(!fx.action("Toolbar1:Not")->isChecked());
    // Switching off does not restore the typed text: 1 went in and 1,0 comes out, as the fixed
    // pattern keeps one decimal even for whole numbers.
    QCOMPARE(coefficients(fx), (QStringList{localized("1,0"), localized("-3,0"), localized("2,5"),
                                            localized("0,0")}));
    QVERIFY(fx.services.messages.empty());
}

void TestOptionsWindow::notationCompletesEmptyBox()
{
    WindowFixture fx;
    openWithOptionsOff(fx);
    setCoefficients(fx, {"", "2", "3", "4"});
    choose(fx, "F7");
    // An empty first box counts as the coefficient 1 and is written out as such, so it gives no
    // reason to refuse the switch.
    QCOMPARE(coefficient(fx, 0)->text(), localized("1,00E+00"));
    QVERIFY(fx.action("mnuNota")->isChecked());
}

void TestOptionsWindow::notationRefusedByInvalidBox_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("F7") << "F7";
    QTest::newRow("toolbar Not") << "Toolbar1:Not";
}

void TestOptionsWindow::notationRefusedByInvalidBox()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    openWithOptionsOff(fx);
    setCoefficients(fx, {"1", "2", "abc", "4"});
    // The focus goes to the first box, away from the bad third one, so that a refusal which moved
    // it there would be noticed.
    QLineEdit *focused = coefficient(fx, 0);
    focused->setFocus();

    choose(fx, entry);
    QCOMPARE(fx.services.messages.size(), size_t(1));
    // The message counts the boxes from 1, so index 2 is reported as 3.
    QVERIFY(fx.services.messages.front().text.startsWith(
        QStringLiteral("Texto numérico 3 no válido.")));
    QVERIFY(!fx.action("mnuNota")->isChecked());
    // The valid boxes keep their texts too: one bad text stops the conversion of all four.
    QCOMPARE(coefficients(fx), (QStringList{"1", "2", "abc", "4"}));
    QCOMPARE(QApplication::focusWidget(), focused);
    // The button, which flipped itself when clicked, shows the option as it stayed.
    QVERIFY(!fx.action("Toolbar1:Not")->isChecked());
}

void TestOptionsWindow::notationFormatsRemovedXTerm()
{
    WindowFixture fx;
    fx.preset("val2", "0"); // the X term comes up removed
    openWithOptionsOff(fx);
    QVERIFY(!coefficient(fx, 1)->isEnabled());
    choose(fx, "mnuNota");
    // The locked box is formatted like an open one, and formatting must not unlock it.
    QCOMPARE(coefficient(fx, 1)->text(), localized("0,00E+00"));
    QVERIFY(!coefficient(fx, 1)->isEnabled());
}

void TestOptionsWindow::notationFixedPattern_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("fixed"); // after switching on and off again
    QTest::newRow("1,50E+00 gives 1,5") << localized("1,50E+00") << localized("1,5");
    QTest::newRow("2 gives 2,0") << "2" << localized("2,0");
    QTest::newRow("1E-20 gives 0,0") << "1E-20" << localized("0,0");
    // 1234,5 is rounded to 1,23E+03 when the option goes on, and only 1230,0 can be rebuilt from
    // that when it goes off.
    QTest::newRow("1234,5 passes through 1,23E+03") << localized("1234,5") << localized("1230,0");
}

void TestOptionsWindow::notationFixedPattern()
{
    QFETCH(QString, start);
    QFETCH(QString, fixed);
    WindowFixture fx;
    openWithOptionsOff(fx);
    coefficient(fx, 2)->setText(start);
    fx.action("mnuNota")->trigger();
    fx.action("mnuNota")->trigger();
    QCOMPARE(coefficient(fx, 2)->text(), fixed);
}

void TestOptionsWindow::simplifyComplex_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("F11") << "F11";
    QTest::newRow("menu item") << "mnusimpli";
    QTest::newRow("toolbar Sim") << "Toolbar1:Sim";
}

void TestOptionsWindow::simplifyComplex()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    openWithOptionsOff(fx);
    const QStringList before = coefficients(fx);
    choose(fx, entry);
    QVERIFY(fx.action("mnusimpli")->isChecked());
    QVERIFY(fx.action("Toolbar1:Sim")->isChecked());
    choose(fx, entry);
    QVERIFY(!fx.action("mnusimpli")->isChecked());
    QVERIFY(!fx.action("Toolbar1:Sim")->isChecked());
    // Unlike the notation switch, this one leaves the coefficient texts as they were.
    QCOMPARE(coefficients(fx), before);
}

void TestOptionsWindow::simplifyRealHasNoButton_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Ctrl+F11") << "Ctrl+F11";
    QTest::newRow("menu item") << "mnusimplireal";
}

void TestOptionsWindow::simplifyRealHasNoButton()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    openWithOptionsOff(fx);
    // Gathers the five buttons as "0" or "1", so that one comparison shows whether any of them
    // moved.
    auto buttonStates = [&fx] {
        QStringList states;
        for (const char *key : {"Not", "Sie", "Si=0", "Sim", "Ava"})
            states << QString::number(
                fx.action(QStringLiteral("Toolbar1:") + QLatin1String(key))->isChecked());
        return states;
    };
    const QStringList before = buttonStates();
    choose(fx, entry);
    QVERIFY(fx.action("mnusimplireal")->isChecked());
    // F11 without Ctrl belongs to mnusimpli, so a key handler that ignored the modifier would be
    // caught here.
    QVERIFY(!fx.action("mnusimpli")->isChecked());
    QCOMPARE(buttonStates(), before);
    choose(fx, entry);
    QVERIFY(!fx.action("mnusimplireal")->isChecked());
}

void TestOptionsWindow::advancedMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("F12") << "F12";
    QTest::newRow("menu item") << "mnuAvanzado";
    QTest::newRow("toolbar Ava") << "Toolbar1:Ava";
}

void TestOptionsWindow::advancedMenu()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    openWithOptionsOff(fx);
    // A submenu appears in its parent menu through its menuAction(); the visibility of the QMenu
    // itself only tells whether it is popped up.
    const QList<QAction *> advanced{fx.action("mnusepa6"), fx.child<QMenu>("mnuPi")->menuAction(),
                                    fx.child<QMenu>("mnuElv")->menuAction(),
                                    fx.action("mnuInvertir")};
    for (QAction *item : advanced)
        QVERIFY(!item->isVisible());

    choose(fx, entry);
    QVERIFY(fx.action("mnuAvanzado")->isChecked());
    QVERIFY(fx.action("Toolbar1:Ava")->isChecked());
    for (QAction *item : advanced)
        QVERIFY2(item->isVisible(), qPrintable(item->objectName()));

    choose(fx, entry);
    QVERIFY(!fx.action("mnuAvanzado")->isChecked());
    QVERIFY(!fx.action("Toolbar1:Ava")->isChecked());
    for (QAction *item : advanced)
        QVERIFY2(!item->isVisible(), qPrintable(item->objectName()));
}

// The Q_OBJECT class is declared in a .cpp, so the moc file has to be included after it for the
// test slots to be found.
QTEST_MAIN(TestOptionsWindow)
#include "test_options_window.moc"
