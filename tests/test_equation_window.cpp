/*
 * Drives the equation dialog through the real window: opens it from its action or shortcut, types
 * a text, reads the preview and then accepts or cancels. Accepting has to fill the four
 * coefficient boxes and solve at once, so the tests read the boxes and the two solution boxes
 * afterwards. Every run gets a new window from init, and the lookups search that window by object
 * name. They need an opened dialog, so openDialog comes before any typing or clicking.
 */
#include "window/equation_dialog.h"
#include "window_fixture.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

// «Escribir ecuación...»: the dialog's preview, and «Aceptar» writing the boxes and solving as
// typing them and pressing F5 would.
class TestEquationWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so no box text or remembered
    // equation carries over from one to the next.
    void init();
    void cleanup();
    void ctrlEOpensTheDialog();
    void acceptWritesTheBoxesAndSolves_data();
    void acceptWritesTheBoxesAndSolves();
    void refusalIsMarkedAndCannotBeAccepted();
    void remembersItsLastText();
    void cancelLeavesTheBoxes();
    void removedXTermComesBack();

private:
    // Looks the dialog up afresh on each call and gives null if the form has no such child. Once
    // closed the dialog is hidden but still found, which the checks on isVisible() after accepting
    // or cancelling rely on.
    EquationDialog *dialog() const
    {
        return fx->form->findChild<EquationDialog *>(QStringLiteral("FormEcuacion"));
    }
    QLineEdit *line() const { return dialog()->findChild<QLineEdit *>(QStringLiteral("txtEcuacion")); }
    QLabel *preview() const { return dialog()->findChild<QLabel *>(QStringLiteral("lblVistaPrevia")); }
    QPushButton *accept() const { return dialog()->findChild<QPushButton *>(QStringLiteral("CmdAceptar")); }
    // Triggering the action returns while the dialog is still open, so the test can go on to type
    // into it. A failed QVERIFY here leaves only this helper, not the test that called it.
    void openDialog()
    {
        fx->action(QStringLiteral("mnuEcuacion"))->trigger();
        QVERIFY(dialog());
        QVERIFY(dialog()->isVisible());
    }
    // The text typed into the dialog's line, over what it held.
    void typeEquation(const QString &text)
    {
        line()->selectAll();
        QTest::keyClick(line(), Qt::Key_Delete);
        // Keys for what a keyboard types; what it does not (², −) comes in as pasted.
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(line(), text);
        else
            line()->insert(text);
        // Confirms that the line took the text unchanged, so a later failure points at the parsing
        // and not at the typing.
        QCOMPARE(line()->text(), text);
    }
    // Expected numbers are written with a comma and turned into the test locale's decimal point.
    // Every comma is replaced, so the text must not use one for anything else.
    static QString local(QString text)
    {
        return text.replace(u',', testLocale().decimalPoint());
    }

    std::unique_ptr<WindowFixture> fx;
};

void TestEquationWindow::init()
{
    fx = std::make_unique<WindowFixture>();
    fx->open();
}

void TestEquationWindow::cleanup() { fx.reset(); }

void TestEquationWindow::ctrlEOpensTheDialog()
{
    // From a coefficient box, whose line edit would otherwise take Ctrl+E as "end of line".
    const QStringList before = coefficients(*fx);
    coefficient(*fx, 0)->setFocus();
    // The key goes to the box and not to the window, so the shortcut has to win over the line
    // edit's own use of it.
    QTest::keyClick(coefficient(*fx, 0), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(dialog());
    QVERIFY(dialog()->isVisible());
    QVERIFY(dialog()->isModal() || dialog()->windowModality() != Qt::NonModal);
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Escribir ecuación"));
    // The line is still empty, and an empty text is no equation to accept.
    QVERIFY(!accept()->isEnabled());
    QCOMPARE(coefficients(*fx), before);
}

void TestEquationWindow::acceptWritesTheBoxesAndSolves_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("solution1");
    QTest::addColumn<QString>("solution2");

    QTest::newRow("both sides") << "2x^2 - 3x = 5" << "a = 2   b = −3   c = −5"
                                << QStringList{"2", "-3", "-5", "0"} << "2,5" << "-1";
    QTest::newRow("factors") << "(x + 1)(x - 2) = 0" << "a = 1   b = −1   c = −2"
                             << QStringList{"1", "-1", "-2", "0"} << "2" << "-1";
    QTest::newRow("exact tenths") << local("0,1x² = 0,3x − 0,2") << "a = 1/10   b = −3/10   c = 1/5"
                                  << QStringList{local("0,1"), local("-0,3"), local("0,2"), "0"}
                                  << "2" << "1";
    // The solve makes a positive and rewrites the boxes, as after typing them.
    QTest::newRow("negative a") << "-x^2 + 4 = 0" << "a = −1   b = 0   c = 4"
                                << QStringList{"1", "0", "-4", "0"} << "2" << "-2";
    // The preview keeps the exact 1/3, while the boxes get the equation multiplied by 3: x² - 9 =
    // 0, with solutions 3 and -3.
    QTest::newRow("thirds, multiplied out") << "x²/3 = 3" << "a = 1/3   b = 0   c = −3"
                                            << QStringList{"1", "0", "-9", "0"} << "3" << "-3";
}

void TestEquationWindow::acceptWritesTheBoxesAndSolves()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, boxes);
    QFETCH(QString, solution1);
    QFETCH(QString, solution2);
    openDialog();
    typeEquation(typed);
    // Only the beginning is compared, so the description may go on after the coefficients.
    QVERIFY2(preview()->accessibleDescription().startsWith(shown),
             qPrintable(preview()->accessibleDescription()));
    QVERIFY(accept()->isEnabled());
    QTest::mouseClick(accept(), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(coefficients(*fx), boxes);
    QCOMPARE(fx->box(QStringLiteral("Text2"))->text(), local(solution1));
    QCOMPARE(fx->box(QStringLiteral("Text3"))->text(), local(solution2));
    // Solving from the dialog must not bring up any message.
    QVERIFY(fx->services.messages.empty());
}

void TestEquationWindow::refusalIsMarkedAndCannotBeAccepted()
{
    const QStringList before = coefficients(*fx);
    openDialog();
    typeEquation(QStringLiteral("x^2 + x³ = 1"));
    QVERIFY(!accept()->isEnabled());
    // The character is counted from one for the reader: x³ starts at index 6, so the text says 7.
    QCOMPARE(preview()->accessibleDescription(),
             QStringLiteral("la ecuación es de grado mayor que 2 (carácter 7)"));
    // The place is marked in the text shown.
    QVERIFY2(preview()->text().contains(QStringLiteral("text-decoration:underline\">x³</span>")),
             qPrintable(preview()->text()));
    // Enter does not take it either.
    QTest::keyClick(line(), Qt::Key_Return);
    QVERIFY(dialog()->isVisible());
    // This fault has no place in the text, so only the start of the message is compared.
    typeEquation(QStringLiteral("3x + 1"));
    QVERIFY(!accept()->isEnabled());
    QVERIFY(preview()->accessibleDescription().startsWith(QStringLiteral("no es de segundo grado")));
    QCOMPARE(coefficients(*fx), before);
    typeEquation(QStringLiteral("x^2 = 9"));
    // The same key that did nothing for the refused text now accepts, writes the boxes and closes
    // the dialog.
    QTest::keyClick(line(), Qt::Key_Return);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(coefficients(*fx), QStringList({"1", "0", "-9", "0"}));
}

void TestEquationWindow::remembersItsLastText()
{
    openDialog();
    typeEquation(QStringLiteral("x^2 - 5x + 6"));
    QTest::mouseClick(accept(), Qt::LeftButton);
    fx->activate();
    openDialog();
    QCOMPARE(line()->text(), QStringLiteral("x^2 - 5x + 6"));
    // The remembered text comes back fully selected, so typing replaces it straight away.
    QCOMPARE(line()->selectedText(), line()->text());
    QVERIFY(accept()->isEnabled());
}

void TestEquationWindow::cancelLeavesTheBoxes()
{
    coefficient(*fx, 0)->setText(QStringLiteral("4"));
    openDialog();
    typeEquation(QStringLiteral("x^2 = 1"));
    QTest::keyClick(line(), Qt::Key_Escape);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(coefficients(*fx).first(), QStringLiteral("4"));
    // An empty solution box shows that cancelling ran no solve, besides leaving the 4 in place.
    QCOMPARE(fx->box(QStringLiteral("Text2"))->text(), QString());
}

void TestEquationWindow::removedXTermComesBack()
{
    // Clicking the label takes the x term away and empties its text. Accepting an equation with b
    // = -3 must bring the X back, or the solve would not match the text typed.
    fx->form->Label3_Click();
    QCOMPARE(fx->child<QLabel>(QStringLiteral("Label3"))->text(), QString());
    openDialog();
    typeEquation(QStringLiteral("x^2 - 3x + 2 = 0"));
    QTest::mouseClick(accept(), Qt::LeftButton);
    QCOMPARE(fx->child<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("X"));
    QCOMPARE(coefficients(*fx), QStringList({"1", "-3", "2", "0"}));
    QCOMPARE(fx->box(QStringLiteral("Text2"))->text(), QStringLiteral("2"));
    QCOMPARE(fx->box(QStringLiteral("Text3"))->text(), QStringLiteral("1"));
}

// These tests need the full application object, since they create widgets and send them keys and
// clicks.
QTEST_MAIN(TestEquationWindow)
#include "test_equation_window.moc"
