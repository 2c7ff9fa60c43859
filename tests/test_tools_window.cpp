/*
 * Drives the main window's value tools (times π, divided by π, square, power, inverse) and checks
 * box texts, menu captions, enabled states, messages and the stored exponent. Each case opens its
 * own ToolsWindow, enters a coefficient box, sets its text, triggers an action and reads the
 * outcome. Messages and input prompts are recorded in services instead of waiting for a user, so
 * answers must be queued before the command runs. Two notions of target matter throughout: the
 * edited box, which is the coefficient box last entered, and the box that has the focus, on which
 * the π tools act.
 */
#include "window_fixture.h"

#include <QClipboard>
#include <QMenu>
#include <QPushButton>

namespace {

// The index counts from 0, while the menu captions count from 1: index 2 is the box "Text1(2)",
// shown as (3º).
QString boxName(int index) { return QStringLiteral("Text1(%1)").arg(index); }

// Expected when a result overflows or the box's text is not a number, an empty box included.
const QString abortText =
    QStringLiteral("Imposible continuar con la operación.\nOperación cancelada.");
// Only the first line of a message: the tests append the reason, such as "División por cero".
const QString generalText = QStringLiteral("Error: No se puede continuar con la operación.\n");
// The power tool's single reply to both a cancelled prompt and an unusable answer.
const QString invalidValueText = QStringLiteral("Valor no válido u Operación cancelada.");
const QString powerPrompt = QStringLiteral(
    "Por favor introduzca un valor.\nPara introducir un valor decimal use la COMA (,)");

// The value tools' items, by name.
const char *const toolItems[] = {"mnuPorpi", "mnuDivipi", "mnuEleva2", "mnuElevar", "mnuInvertir"};

} // namespace

// A window opened for one case: every box open to typing ("Siempre = 0" off), the advanced
// menu on so that the tools' items are shown, an empty clipboard and no dialogs recorded.
class ToolsWindow : public WindowFixture
{
public:
    // A null argument leaves "Elev" unset, so that the tool has to fall back on its own default
    // exponent. The settings are written before open() so that the window starts up with them.
    explicit ToolsWindow(const QString &storedExponent = QString())
    {
        preset(QStringLiteral("sieg"), QStringLiteral("0"));
        preset(QStringLiteral("avan"), QStringLiteral("1"));
        if (!storedExponent.isNull())
            preset(QStringLiteral("Elev"), storedExponent);
        QGuiApplication::clipboard()->clear();
        open();
        // Cleared after opening, so that anything recorded during start-up does not count and the
        // tests can expect exact numbers of messages and prompts.
        services.clear();
    }

    QLineEdit *coefficient(int i) const { return box(boxName(i)); }
    QAction *item(const char *name) const { return action(QLatin1String(name)); }
    QMenu *menu(const char *name) const { return child<QMenu>(QLatin1String(name)); }

    // Puts the focus into a coefficient box the way Tab does, which makes it the edited one.
    QLineEdit *enter(int index)
    {
        // The focus goes to a button first because setFocus does nothing on a box that already has
        // it. The detour guarantees a real focus-in event, even when the same box is entered
        // twice.
        child<QPushButton>(QStringLiteral("CmdCal"))->setFocus(Qt::TabFocusReason);
        coefficient(index)->setFocus(Qt::TabFocusReason);
        return coefficient(index);
    }

    // Triggers the action directly, without opening its menu. A failing QVERIFY here returns from
    // this helper only: it avoids using a null action, but the calling test goes on, already
    // marked as failed.
    void run(const char *name)
    {
        QAction *command = item(name);
        QVERIFY(command);
        command->trigger();
    }

    // Gives a null string when no exponent has been stored.
    QString storedExponent() { return settingsStore().read(QStringLiteral("Elev"), QString()); }
};

// The slots fall into three groups: captions and enabled states, the tools that need no further
// input, and the power tool with its prompt. Widgets and recordings are made anew for each row, so
// no row relies on an earlier one.
class TestToolsWindow : public QObject
{
    Q_OBJECT

private slots:
    void captionsNameTheEditedBox_data();
    void captionsNameTheEditedBox();
    void entriesFollowTheEditedBoxText_data();
    void entriesFollowTheEditedBoxText();
    void emptyEditedBoxDisablesTheToolsWhileAResultBoxHoldsANumber();
    void openingTheMenuSetsCaptionsSendItemAndEntries_data();
    void openingTheMenuSetsCaptionsSendItemAndEntries();

    void transformsOnTheEditedBox_data();
    void transformsOnTheEditedBox();
    void timesPiThenDividedByPiGivesBackTheValue();
    void piActsOnTheFocusedBox_data();
    void piActsOnTheFocusedBox();
    void failuresKeepTheText_data();
    void failuresKeepTheText();
    void piWithAButtonFocusedSwitchesTheTextItemsOff_data();
    void piWithAButtonFocusedSwitchesTheTextItemsOff();
    void shortcutRunsTheTool();

    void powerProposesTheLastExponent();
    void powerStoresTheExponentAsTyped();
    void powerTakesEitherSeparator_data();
    void powerTakesEitherSeparator();
    void powerRefusesAnAnswerThatIsNotANumber_data();
    void powerRefusesAnAnswerThatIsNotANumber();
    void powerThatFailsStoresNothing_data();
    void powerThatFailsStoresNothing();
};

void TestToolsWindow::captionsNameTheEditedBox_data()
{
    QTest::addColumn<int>("field"); // -1: no box has been edited yet
    QTest::addColumn<QString>("number");

    QTest::newRow("nothing edited yet counts as box 1") << -1 << "1";
    QTest::newRow("box 1") << 0 << "1";
    QTest::newRow("box 3") << 2 << "3";
    QTest::newRow("box 4") << 3 << "4";
}

// The action texts are compared with their & mnemonics, so a changed access key fails here as well
// as a changed caption.
void TestToolsWindow::captionsNameTheEditedBox()
{
    QFETCH(int, field);
    QFETCH(QString, number);
    ToolsWindow window;
    if (field >= 0)
        window.enter(field);
    else
        window.access().forgetEditedBox();

    window.openOptionsMenu();

    // Field 2, for example, gives " (3º)" at the end of all five captions.
    const QString suffix = QStringLiteral(" (") + number + QStringLiteral("º)");
    QCOMPARE(window.item("mnuPorpi")->text(), QStringLiteral("&Multiplicar por PI") + suffix);
    QCOMPARE(window.item("mnuDivipi")->text(), QStringLiteral("&Dividir entre PI") + suffix);
    QCOMPARE(window.item("mnuInvertir")->text(), QStringLiteral("&Invertir 1/X") + suffix);
    QCOMPARE(window.item("mnuElevar")->text(), QStringLiteral("&Y") + suffix);
    QCOMPARE(window.item("mnuEleva2")->text(), QStringLiteral("&2") + suffix);
    QVERIFY(window.services.messages.empty());
}

// What counts is whether the box has text, not whether the text is a number. A lone "-" keeps the
// tools enabled; running one on it then ends in an error message, as failuresKeepTheText shows.
void TestToolsWindow::entriesFollowTheEditedBoxText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("a number") << "2" << true;
    QTest::newRow("a text that is not a number yet") << "-" << true;
    QTest::newRow("empty") << "" << false;
}

void TestToolsWindow::entriesFollowTheEditedBoxText()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    ToolsWindow window;
    window.enter(2)->setText(text);

    window.openOptionsMenu();

    // π and power are submenus, so their state is read from the action that stands for the menu in
    // its parent; the inverse is a plain item.
    QCOMPARE(window.menu("mnuPi")->menuAction()->isEnabled(), enabled);
    QCOMPARE(window.item("mnuInvertir")->isEnabled(), enabled);
    QCOMPARE(window.menu("mnuElv")->menuAction()->isEnabled(), enabled);

    // The state is worked out afresh each time the menu opens.
    window.coefficient(2)->setText(enabled ? QString() : QStringLiteral("5"));
    window.openOptionsMenu();
    QCOMPARE(window.menu("mnuPi")->menuAction()->isEnabled(), !enabled);
    QCOMPARE(window.item("mnuInvertir")->isEnabled(), !enabled);
    QCOMPARE(window.menu("mnuElv")->menuAction()->isEnabled(), !enabled);
}

// Checks that the enabled state comes from the edited box and not from the focused one: the focus
// is on a result box holding 7, yet the empty second coefficient box decides.
void TestToolsWindow::emptyEditedBoxDisablesTheToolsWhileAResultBoxHoldsANumber()
{
    ToolsWindow window;
    window.enter(1)->setText(QString());
    QLineEdit *result = window.box(QStringLiteral("Text2"));
    result->setText(QStringLiteral("7"));
    result->setFocus(Qt::MouseFocusReason);
    // Without this check a focus that never moved would still leave the tools disabled, and the
    // test would pass without having tried its case.
    QCOMPARE(QApplication::focusWidget(), result);

    window.openOptionsMenu();

    QVERIFY(!window.menu("mnuPi")->menuAction()->isEnabled());
    QVERIFY(!window.item("mnuInvertir")->isEnabled());
    QVERIFY(!window.menu("mnuElv")->menuAction()->isEnabled());
    // The caption still names the second box, although the focus has left it.
    QCOMPARE(window.item("mnuPorpi")->text(), QStringLiteral("&Multiplicar por PI (2º)"));
}

// The Options menu dropping down for real, over what the focus last entered: the captions
// name the edited box, the send item follows the focus and the notation option, and the
// tools follow the edited box's text, whatever box has the focus.
void TestToolsWindow::openingTheMenuSetsCaptionsSendItemAndEntries_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("notation");
    QTest::addColumn<QString>("editedText");
    QTest::addColumn<QString>("sendCaption");
    QTest::addColumn<bool>("sendEnabled");
    QTest::addColumn<bool>("toolsEnabled");

    QTest::newRow("third box with a number") << "Text1(2)" << false << "4"
                                             << "&Enviar a Calculadora (3º)" << true << true;
    // The send item stays enabled for an empty box, while the tools do not: the two follow
    // different rules.
    QTest::newRow("third box empty") << "Text1(2)" << false << ""
                                     << "&Enviar a Calculadora (3º)" << true << false;
    // The send caption loses its number because the focus is outside the coefficient boxes. The
    // tools remain enabled because the third box, edited last, still holds 4.
    QTest::newRow("result box after editing the third box")
        << "Text2" << false << "4"
        << "&Enviar a Calculadora" << true << true;
    QTest::newRow("display box of the exact form") << "Lblarri(0)" << false << "4"
                                                   << "No se puede aplicar" << false << true;
    // The notation option outweighs the focus: the same box and text as in the first row, but
    // sending is refused with a caption that says why.
    QTest::newRow("scientific notation on") << "Text1(2)" << true << "4"
                                            << "Deshabilite Notación Científica" << false << true;
}

void TestToolsWindow::openingTheMenuSetsCaptionsSendItemAndEntries()
{
    QFETCH(QString, focused);
    QFETCH(bool, notation);
    QFETCH(QString, editedText);
    QFETCH(QString, sendCaption);
    QFETCH(bool, sendEnabled);
    QFETCH(bool, toolsEnabled);
    ToolsWindow window;
    // The third box is entered before the focus moves to the box under test. In the opposite order
    // the third box would hold the focus as well, and the two could not be told apart.
    window.enter(2)->setText(editedText);
    window.item("mnuNota")->setChecked(notation);
    QLineEdit *box = window.box(focused);
    QVERIFY(box);
    box->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), box);

    QMenu *menu = window.menu("mnuOpci");
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open; the
    // wait below lets the event loop actually show it.
    menu->popup(box->mapToGlobal(QPoint(0, box->height())));
    QTRY_VERIFY(menu->isVisible());

    QCOMPARE(window.item("mnuPorpi")->text(), QStringLiteral("&Multiplicar por PI (3º)"));
    QCOMPARE(window.item("mnuEleva2")->text(), QStringLiteral("&2 (3º)"));
    QCOMPARE(window.item("mnuEnviarCalc")->text(), sendCaption);
    QCOMPARE(window.item("mnuEnviarCalc")->isEnabled(), sendEnabled);
    QCOMPARE(window.menu("mnuPi")->menuAction()->isEnabled(), toolsEnabled);
    QCOMPARE(window.item("mnuInvertir")->isEnabled(), toolsEnabled);
    QCOMPARE(window.menu("mnuElv")->menuAction()->isEnabled(), toolsEnabled);
    QVERIFY(window.services.messages.empty());
    // Closed and waited for, so that no open popup is left when the window is destroyed.
    menu->hide();
    QTRY_VERIFY(!menu->isVisible());
}

// Numbers are written with a decimal comma and passed through localized() by the test. Results
// have at most 15 significant digits, so 1/3,5 = 0,2857142857142857… ends in 286.
void TestToolsWindow::transformsOnTheEditedBox_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2 squared") << "mnuEleva2"
                               << "2"
                               << "4";
    QTest::newRow("-3 squared") << "mnuEleva2"
                                << "-3"
                                << "9";
    QTest::newRow("0,5 squared") << "mnuEleva2"
                                 << "0,5"
                                 << "0,25";
    // The square, 1E200, still fits in a double. The counterpart among the failures is 1E200,
    // whose square 1E400 does not.
    QTest::newRow("1E100 squared") << "mnuEleva2"
                                   << "1E100"
                                   << "1E+200";
    QTest::newRow("1 times pi") << "mnuPorpi"
                                << "1"
                                << "3,14159265358979";
    // The last digit shows which π is used: twice 3,14159265358979 is 6,28318530717958, whereas π
    // at full double precision would round to …959.
    QTest::newRow("-2 times pi") << "mnuPorpi"
                                 << "-2"
                                 << "-6,28318530717958";
    QTest::newRow("0 divided by pi") << "mnuDivipi"
                                     << "0"
                                     << "0";
    QTest::newRow("invert 3,5") << "mnuInvertir"
                                << "3,5"
                                << "0,285714285714286";
    QTest::newRow("invert 2,5") << "mnuInvertir"
                                << "2,5"
                                << "0,4";
    QTest::newRow("invert 0,4") << "mnuInvertir"
                                << "0,4"
                                << "2,5";
    QTest::newRow("invert 3E9") << "mnuInvertir"
                                << "3E9"
                                << "3,33333333333333E-10";
    QTest::newRow("invert 4") << "mnuInvertir"
                              << "4"
                              << "0,25";
    QTest::newRow("invert -0,625") << "mnuInvertir"
                                   << "-0,625"
                                   << "-1,6";
    QTest::newRow("invert 3") << "mnuInvertir"
                              << "3"
                              << "0,333333333333333";
}

// Uses the second box, so a tool that wrongly wrote to the first one would be noticed.
void TestToolsWindow::transformsOnTheEditedBox()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ToolsWindow window;
    QLineEdit *edited = window.enter(1);
    edited->setText(localized(text));

    // The action runs within this call, so the box can be read straight afterwards.
    window.run(qPrintable(command));

    QCOMPARE(edited->text(), localized(expected));
    QVERIFY2(window.services.messages.empty(),
             qPrintable(window.services.messageTexts().join('|')));
    // The write ran the box's change handling, which keeps the value it reads.
    QCOMPARE(window.repairedText(edited), localized(expected));
}

// The round trip works because both tools use the same 15-digit π. Dividing 3,14159265358979 by a
// more precise π would give 0,999999999999999 instead of 1.
void TestToolsWindow::timesPiThenDividedByPiGivesBackTheValue()
{
    ToolsWindow window;
    QLineEdit *edited = window.enter(0);
    edited->setText(QStringLiteral("1"));

    window.run("mnuPorpi");
    QCOMPARE(edited->text(), localized("3,14159265358979"));
    window.run("mnuDivipi");
    QCOMPARE(edited->text(), QStringLiteral("1"));
    QVERIFY(window.services.messages.empty());
}

void TestToolsWindow::piActsOnTheFocusedBox_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("echoName"); // the box that repeats it in scientific form

    QTest::newRow("first result box") << "Text2"
                                      << "Label4";
    QTest::newRow("second result box") << "Text3"
                                       << "Label5";
    QTest::newRow("display box") << "Lblarri(0)"
                                 << "";
}

// A result or display box is locked against typing, yet takes the tool's result; the
// coefficient box being edited stays as it was.
void TestToolsWindow::piActsOnTheFocusedBox()
{
    QFETCH(QString, boxName);
    QFETCH(QString, echoName);
    ToolsWindow window;
    QLineEdit *edited = window.enter(0);
    edited->setText(QStringLiteral("5"));
    QLineEdit *target = window.box(boxName);
    // The lock stops typing only; a text set by the program goes in, which gives the tool a known
    // value to start from.
    target->setText(QStringLiteral("2"));
    target->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    window.run("mnuPorpi");

    // Twice 3,14159265358979. The echo box must follow by itself, with two decimals and a
    // two-digit exponent: 6,28E+00.
    QCOMPARE(target->text(), localized("6,28318530717958"));
    if (!echoName.isEmpty())
        QCOMPARE(window.box(echoName)->text(), localized("6,28E+00"));
    QCOMPARE(edited->text(), QStringLiteral("5"));

    // The focus is still on the target, so the division applies to it again and brings back 2.
    window.run("mnuDivipi");
    QCOMPARE(target->text(), QStringLiteral("2"));
    QVERIFY(window.services.messages.empty());
}

// Division by zero has a message of its own that names the reason; overflow and unreadable text
// share the other one.
void TestToolsWindow::failuresKeepTheText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("1E200 squared overflows") << "mnuEleva2"
                                             << "1E200" << abortText;
    QTest::newRow("square of an empty box") << "mnuEleva2"
                                            << "" << abortText;
    QTest::newRow("square of a text that is not a number") << "mnuEleva2"
                                                           << "-" << abortText;
    QTest::newRow("times pi of an empty box") << "mnuPorpi"
                                              << "" << abortText;
    // 1E308·3,14… is about 3,14E308, above the largest double of about 1,8E308.
    QTest::newRow("times pi of 1E308 overflows") << "mnuPorpi"
                                                 << "1E308" << abortText;
    // An exponent letter without digits is not a number, although the text begins like one.
    QTest::newRow("divided by pi of a text that is not a number") << "mnuDivipi"
                                                                  << "1E" << abortText;
    QTest::newRow("invert 0") << "mnuInvertir"
                              << "0" << generalText + QStringLiteral("División por cero");
    QTest::newRow("invert -0") << "mnuInvertir"
                               << "-0" << generalText + QStringLiteral("División por cero");
    // 1E-310 is tiny but not zero, so this is an overflow to 1E310 and not a division by zero.
    QTest::newRow("invert 1E-310 overflows") << "mnuInvertir"
                                             << "1E-310" << abortText;
    QTest::newRow("invert a text that is not a number") << "mnuInvertir"
                                                        << "-" << abortText;
    QTest::newRow("invert an empty box") << "mnuInvertir"
                                         << "" << abortText;
}

void TestToolsWindow::failuresKeepTheText()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ToolsWindow window;
    QLineEdit *edited = window.enter(2);
    edited->setText(localized(text));

    window.run(qPrintable(command));

    // The count is checked before front() is used, since a failed QCOMPARE leaves the test and an
    // empty list has no first element.
    QCOMPARE(window.services.messages.size(), size_t(1));
    const ShownMessage &shown = window.services.messages.front();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, QStringLiteral("Error"));
    QCOMPARE(shown.icon, common::MessageIcon::Critical);
    QCOMPARE(shown.buttons, common::MessageButtons::Ok);
    // The box must keep its text, so that the user can correct it after the error.
    QCOMPARE(edited->text(), localized(text));
}

void TestToolsWindow::piWithAButtonFocusedSwitchesTheTextItemsOff_data()
{
    QTest::addColumn<QString>("command");

    QTest::newRow("times pi") << "mnuPorpi";
    QTest::newRow("divided by pi") << "mnuDivipi";
}

// With a button focused there is no text box for π to act on. The command then gives no message
// and changes no value, but it switches off the items that work on text.
void TestToolsWindow::piWithAButtonFocusedSwitchesTheTextItemsOff()
{
    QFETCH(QString, command);
    ToolsWindow window;
    window.enter(0)->setText(QStringLiteral("2"));
    // Opening the menu first sets the items for a box holding 2. As π is seen enabled here, its
    // disabled state later must come from the command.
    window.openOptionsMenu();
    QVERIFY(window.menu("mnuPi")->menuAction()->isEnabled());
    auto *button = window.child<QPushButton>(QStringLiteral("CmdCal"));
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), button);

    window.run(qPrintable(command));

    QVERIFY(window.services.messages.empty());
    QVERIFY(!window.menu("mnuPi")->menuAction()->isEnabled());
    QVERIFY(!window.menu("mnuElv")->menuAction()->isEnabled());
    QVERIFY(!window.item("mnuInvertir")->isEnabled());
    for (const char *name :
         {"mnuPegar", "mnuCortar", "mnuCopiar", "mnuBorrar1", "mnuBorrarTodo", "mnuseleccionar"})
        QVERIFY2(!window.item(name)->isEnabled(), name);
    // With no box to refer to, these two captions must be their plain forms.
    QCOMPARE(window.item("mnuBorrar1")->text(), QStringLiteral("&Borrar"));
    QCOMPARE(window.item("mnuseleccionar")->text(), QStringLiteral("&Seleccionar"));
    QCOMPARE(window.coefficient(0)->text(), QStringLiteral("2"));
}

// Shift+F2 runs the square: 3 becomes 9. The key goes to the box itself, so the shortcut has to
// work while the user is typing there.
void TestToolsWindow::shortcutRunsTheTool()
{
    ToolsWindow window;
    QLineEdit *edited = window.enter(1);
    edited->setText(QStringLiteral("3"));

    QTest::keyClick(edited, Qt::Key_F2, Qt::ShiftModifier);

    QCOMPARE(edited->text(), QStringLiteral("9"));
}

void TestToolsWindow::powerProposesTheLastExponent()
{
    ToolsWindow window;
    QLineEdit *edited = window.enter(0);
    edited->setText(QStringLiteral("2"));
    // Queued before the command, because the prompt is answered while the action is still running.
    window.services.inputAnswers = {QStringLiteral("10")};

    window.run("mnuElevar");

    QCOMPARE(window.services.inputs.size(), size_t(1));
    QCOMPARE(window.services.inputs[0].prompt, powerPrompt);
    QCOMPARE(window.services.inputs[0].title, QStringLiteral("Atención"));
    // Nothing was stored beforehand, so this 3 is the tool's own default.
    QCOMPARE(window.services.inputs[0].defaultText, QStringLiteral("3"));
    QCOMPARE(edited->text(), QStringLiteral("1024"));
    QCOMPARE(window.storedExponent(), QStringLiteral("10"));
    QVERIFY(window.services.messages.empty());

    // The box holds 1024 by now, so it is set back to 2. The second prompt must propose the 10
    // that the first run stored, and it is found at index 1 because the recorded inputs pile up.
    edited->setText(QStringLiteral("2"));
    window.services.inputAnswers = {QStringLiteral("10")};
    window.run("mnuElevar");
    QCOMPARE(window.services.inputs.size(), size_t(2));
    QCOMPARE(window.services.inputs[1].defaultText, QStringLiteral("10"));
}

// 4 to the 0,5 is 2. The trailing zero of "0,50" shows that the setting holds the typed text and
// not a number written out again.
void TestToolsWindow::powerStoresTheExponentAsTyped()
{
    ToolsWindow window(QStringLiteral("7"));
    QLineEdit *edited = window.enter(3);
    edited->setText(QStringLiteral("4"));
    window.services.inputAnswers = {localized("0,50")};

    window.run("mnuElevar");

    QCOMPARE(window.services.inputs.at(0).defaultText, QStringLiteral("7"));
    QCOMPARE(edited->text(), QStringLiteral("2"));
    QCOMPARE(window.storedExponent(), localized("0,50"));
}

// The prompt asks for the comma whatever the region's separator, so a comma is a decimal
// separator in the answer under either locale, and so is the point: neither is ever read as
// digit grouping (0,5 as 5 under a point). The setting keeps the answer as typed.
void TestToolsWindow::powerTakesEitherSeparator_data()
{
    // These answers are not passed through localized(), as their separators are the very thing
    // under test.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected"); // from 4; empty: refused

    QTest::newRow("a half with the comma") << "0,5" << "2";
    QTest::newRow("a half with the point") << "0.5" << "2";
    // 4 to the 1,5 is 8. Read as digit grouping it would be 4 to the 15, so the result tells the
    // two readings apart.
    QTest::newRow("one and a half with the comma") << "1,5" << "8";
    // 4 to the −0,5 is 1/2. Only the result is localized, because the box uses the region's
    // separator whatever the answer used.
    QTest::newRow("a negative half with the point") << "-.5" << localized("0,5");
    QTest::newRow("grouping and a separator") << "1.000,5" << "";
    QTest::newRow("two commas") << "1,0,5" << "";
}

void TestToolsWindow::powerTakesEitherSeparator()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    ToolsWindow window(QStringLiteral("3"));
    QLineEdit *edited = window.enter(0);
    edited->setText(QStringLiteral("4"));
    window.services.inputAnswers = {answer};

    window.run("mnuElevar");

    // A refusal must leave both the box and the stored exponent untouched, and an accepted answer
    // must change both.
    if (expected.isEmpty()) {
        QCOMPARE(window.services.messageTexts(), QStringList{invalidValueText});
        QCOMPARE(edited->text(), QStringLiteral("4"));
        QCOMPARE(window.storedExponent(), QStringLiteral("3"));
    } else {
        QCOMPARE(window.services.messageTexts(), QStringList());
        QCOMPARE(edited->text(), expected);
        QCOMPARE(window.storedExponent(), answer);
    }
}

void TestToolsWindow::powerRefusesAnAnswerThatIsNotANumber_data()
{
    QTest::addColumn<QString>("answer"); // null: the box is cancelled

    QTest::newRow("cancelled") << QString();
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "dos";
    QTest::newRow("a sign alone") << "-";
    // The blanks are not trimmed away: " 2 " is refused although it contains a number.
    QTest::newRow("blanks around a number") << " 2 ";
}

void TestToolsWindow::powerRefusesAnAnswerThatIsNotANumber()
{
    QFETCH(QString, answer);
    ToolsWindow window(QStringLiteral("5"));
    QLineEdit *edited = window.enter(0);
    edited->setText(QStringLiteral("2"));
    // A cancelled prompt is played by queuing nothing. The "empty" row is not null, so it does
    // queue an answer with no characters.
    if (!answer.isNull())
        window.services.inputAnswers = {answer};

    window.run("mnuElevar");

    // Cancelling is not silent: it brings up the same error as an invalid answer.
    QCOMPARE(window.services.messageTexts(), QStringList{invalidValueText});
    QCOMPARE(window.services.messages[0].title, QStringLiteral("Error"));
    QCOMPARE(window.services.messages[0].icon, common::MessageIcon::Critical);
    QCOMPARE(edited->text(), QStringLiteral("2"));
    QCOMPARE(window.storedExponent(), QStringLiteral("5"));
}

// The answers here are valid numbers, so the prompt is passed and the failure comes from the
// calculation: no real root, 10 to the 400 beyond a double, 1/0, or no base at all.
void TestToolsWindow::powerThatFailsStoresNothing_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");

    QTest::newRow("-8 to the 0,5 has no real result")
        << "-8"
        << "0,5" << generalText + QStringLiteral("Llamada a procedimiento o argumento no válidos");
    QTest::newRow("10 to the 400 overflows") << "10"
                                             << "400" << abortText;
    QTest::newRow("0 to the -1 divides by zero")
        << "0"
        << "-1" << generalText + QStringLiteral("División por cero");
    QTest::newRow("an empty box") << ""
                                  << "2" << abortText;
}

void TestToolsWindow::powerThatFailsStoresNothing()
{
    QFETCH(QString, base);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    ToolsWindow window(QStringLiteral("3"));
    QLineEdit *edited = window.enter(1);
    edited->setText(localized(base));
    window.services.inputAnswers = {localized(answer)};

    window.run("mnuElevar");

    QCOMPARE(window.services.messageTexts(), QStringList{message});
    QCOMPARE(edited->text(), localized(base));
    // The setting still holds the initial 3, so the exponent may be stored only once the power has
    // been worked out; storing it straight after the prompt would break this.
    QCOMPARE(window.storedExponent(), QStringLiteral("3"));
}

// A full QApplication is needed here, as the tests use widgets, focus and the clipboard.
QTEST_MAIN(TestToolsWindow)
#include "test_tools_window.moc"
