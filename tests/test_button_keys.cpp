#include "window_fixture.h"

#include <QPushButton>

// The keyboard on the window's two command buttons. Enter in the last enabled coefficient box
// moves the focus on to "Calcular"; Enter there is the natural next key, and a focused button
// takes it as a press, as it takes the space bar.
class TestButtonKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterWithModifierPressesNothing_data();
    void enterWithModifierPressesNothing();
    void equationTypedWithEnterOnly_data();
    void equationTypedWithEnterOnly();
};

namespace {

// Types into whatever has the focus, letting the keys the window sends itself (the Tab that
// Enter stands for) arrive after each key, as they would between a user's keystrokes.
void typeWithEnter(const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the focus");
        if (c == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

} // namespace

void TestButtonKeys::initTestCase()
{
    // Closing the window must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestButtonKeys::enterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("Return on Calcular") << "CmdCal" << false;
    QTest::newRow("keypad Enter on Calcular") << "CmdCal" << true;
    QTest::newRow("Return on Salir") << "CmdSal" << false;
    QTest::newRow("keypad Enter on Salir") << "CmdSal" << true;
}

void TestButtonKeys::enterPressesFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(bool, keypad);
    WindowFixture fx;
    fx.open();
    auto *b = fx.child<QPushButton>(button);
    QVERIFY(b);
    b->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), b);

    if (keypad)
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::keyClick(b, Qt::Key_Return);
    QCoreApplication::processEvents();

    if (button == QLatin1String("CmdCal")) {
        // x² + x = 0: the run writes both solutions.
        QCOMPARE(fx.box(QStringLiteral("Text2"))->text(), QStringLiteral("0"));
        QCOMPARE(fx.box(QStringLiteral("Text3"))->text(), QStringLiteral("-1"));
    } else {
        QCOMPARE(fx.services.messageTexts(), QStringList{"¿Desea salir de la aplicación?"});
    }
}

void TestButtonKeys::enterWithModifierPressesNothing_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Return") << int(Qt::ControlModifier);
    QTest::newRow("Alt+Return") << int(Qt::AltModifier);
}

void TestButtonKeys::enterWithModifierPressesNothing()
{
    QFETCH(int, modifiers);
    WindowFixture fx;
    fx.open();
    auto *b = fx.child<QPushButton>(QStringLiteral("CmdSal"));
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    QVERIFY(fx.services.messages.empty());
}

void TestButtonKeys::equationTypedWithEnterOnly_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("solutions");
    // First run: "Siempre = 0" is on, so Enter in the third box goes on to "Calcular".
    QTest::newRow("2x² + 3x + 1") << "2\n3\n1\n\n" << QStringList{localized("-0,5"), "-1"};
    QTest::newRow("x² - 4") << "1\n0\n-4\n\n" << QStringList{"2", "-2"};
}

void TestButtonKeys::equationTypedWithEnterOnly()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, solutions);
    WindowFixture fx;
    fx.open();
    QCOMPARE(QApplication::focusWidget(), coefficient(fx, 0));
    // The text of a box that takes the focus is selected whole: the first key replaces it.
    typeWithEnter(keys);
    QCOMPARE((QStringList{fx.box(QStringLiteral("Text2"))->text(),
                          fx.box(QStringLiteral("Text3"))->text()}),
             solutions);
}

QTEST_MAIN(TestButtonKeys)
#include "test_button_keys.moc"
