/*
 * Tests the real window one behaviour at a time: what key sequences make of a box, where Enter and
 * Tab take the focus, what the focus does to colour, selection and message panel, and how pasted,
 * dropped or directly written text is repaired. init() builds a new fixture for each data row and
 * cleanup() destroys it. A typical test opens the window, writes a starting text, enters the box,
 * clears the recorded messages and beeps, acts and then compares. That order matters, because
 * entering selects the text and the setup itself may be recorded.
 */
#include "window_fixture.h"

#include "entry/key_filter.h"
#include "entry/numeric_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace {

// The two backgrounds a box can show in these tests: yellow while it is the box being edited,
// white otherwise. They are compared exactly.
const QColor Yellow(255, 255, 192);
const QColor White(255, 255, 255);

// Keys and texts are written for a comma separator, with "." as the foreign key; under a point
// locale the two trade places.
QString regional(QString text)
{
    if (testLocale().decimalPoint() != QLatin1String("."))
        return text;
    // Both characters are exchanged in a single pass, so one that has just been replaced is not
    // turned back: "2.5,1" becomes "2,5.1". Keys and expected texts go through the same exchange,
    // which keeps the meaning of a row under both kinds of locale.
    for (QChar &c : text) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
    }
    return text;
}

// The wording is spelled out here and not fetched from the entry functions, so a change to the
// text a user reads makes the tests fail. With the tail "menos(-)!!" the result is "¡¡No puede
// introducir un menos(-)!!".
QString refusal(const QString &tail) { return QStringLiteral("¡¡No puede introducir un ") + tail; }

QString separatorRefusal()
{
    return refusal(QStringLiteral("separador decimal(") + testLocale().decimalPoint()
                   + QStringLiteral(")!!"));
}

QString boxName(int index) { return QStringLiteral("Text1(%1)").arg(index); }

// Reads the Base colour of the box's own palette, which is where the highlight shows in a line
// edit.
QColor background(const QLineEdit *box) { return box->palette().color(QPalette::Base); }

// Used where the text that goes with a key has to be given explicitly, as for control characters
// and keypad keys.
void click(QWidget *widget, Qt::Key key, const QString &text,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

// Types into whatever has the focus, letting the keys the window sends itself arrive after
// each key, as they would between a user's keystrokes. Plain characters are typed as they
// are; names in braces are keys without a character of their own, or with a special one.
void typeKeys(const QString &keys)
{
    // The focus is asked for again before each key, because the key before it may have moved it. A
    // failed check returns from this function alone: the calling test carries on, already marked
    // as failed.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the focus");
        if (keys.at(i) == QLatin1Char('{')) {
            const qsizetype end = keys.indexOf(QLatin1Char('}'), i);
            const QString name = keys.mid(i + 1, end - i - 1);
            // Jumps to the closing brace, and the loop's own increment then steps past it. In
            // "{Home}-" the name ends at index 5 and the minus at index 6 is the next key.
            i = end;
            if (name == QLatin1String("Home"))
                QTest::keyClick(target, Qt::Key_Home);
            else if (name == QLatin1String("End"))
                QTest::keyClick(target, Qt::Key_End);
            else if (name == QLatin1String("Left"))
                QTest::keyClick(target, Qt::Key_Left);
            else if (name == QLatin1String("Right"))
                QTest::keyClick(target, Qt::Key_Right);
            else if (name == QLatin1String("ShiftRight"))
                QTest::keyClick(target, Qt::Key_Right, Qt::ShiftModifier);
            else if (name == QLatin1String("Delete"))
                QTest::keyClick(target, Qt::Key_Delete);
            else if (name == QLatin1String("Backspace"))
                QTest::keyClick(target, Qt::Key_Backspace);
            else if (name == QLatin1String("Enter"))
                QTest::keyClick(target, Qt::Key_Return);
            else if (name == QLatin1String("KeypadEnter"))
                click(target, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
            else if (name == QLatin1String("KeypadPoint"))
                click(target, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
            else if (name == QLatin1String("CtrlL"))
                click(target, Qt::Key_L, QStringLiteral("\f"), Qt::ControlModifier);
            else
                QFAIL(qPrintable(QStringLiteral("unknown key {%1}").arg(name)));
        } else {
            const QChar c = keys.at(i);
            QTest::keyClick(target, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestEntryWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each row and cleanup() after it, a failed row included, so no
    // row sees the window, messages or clipboard of another.
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void enterMovesToTheNextControl_data();
    void enterMovesToTheNextControl();
    void focusHighlightsAndSelects();
    void leavingEmptiesTheMessagePanel();
    void clickCapturesTheValue();
    void repairs_data();
    void repairs();
    void pasteAfterAnyKeyIsChecked_data();
    void pasteAfterAnyKeyIsChecked();
    void disabledBoxIsNotCheckedForPastes();
    void textFromBeyondTheClipboardIsChecked_data();
    void textFromBeyondTheClipboardIsChecked();
    void writeIntoAnotherBoxIsScannedThroughTheFocusedOne();
    void beforeAnyFocusOnlyTheForeignSeparatorIsRepaired();
    void menuOverAFocusedBoxChangesNothing_data();
    void menuOverAFocusedBoxChangesNothing();
    void dialogOverAFocusedBoxChangesNothing_data();
    void dialogOverAFocusedBoxChangesNothing();
    void focusMovedWhileADialogIsUp_data();
    void focusMovedWhileADialogIsUp();
    void sentKeysArriveAfterTheHandler();
    void menuShortcutsReachTheMenu_data();
    void menuShortcutsReachTheMenu();

private:
    // With "Siempre = 0" off by default here, so that the box for d takes the focus as well.
    Form1 &openWindow(bool rightSideAlwaysZero = false);
    // Puts the focus into a box the way Tab does, so that it has just received it.
    QLineEdit *enter(int index);
    QLabel *messagePanel() const;

    // Owns the window under test. References and widget pointers taken from it are valid until
    // cleanup() resets it.
    std::unique_ptr<WindowFixture> fixture;
};

void TestEntryWindow::init()
{
    // Cleared before the window is built, so that a text left by an earlier row cannot play a part
    // in how this one treats its boxes.
    QGuiApplication::clipboard()->clear();
    fixture = std::make_unique<WindowFixture>();
}

void TestEntryWindow::cleanup() { fixture.reset(); }

Form1 &TestEntryWindow::openWindow(bool rightSideAlwaysZero)
{
    // With "1" the box for d is held at 0 and Enter skips it; with "0" it can be edited like the
    // others.
    fixture->preset(QStringLiteral("sieg"),
                    rightSideAlwaysZero ? QStringLiteral("1") : QStringLiteral("0"));
    Form1 &form = fixture->open();
    // Whatever was recorded while the window opened is dropped, so a test counts from zero.
    fixture->services.clear();
    return form;
}

QLineEdit *TestEntryWindow::enter(int index)
{
    QLineEdit *box = fixture->box(boxName(index));
    // Focus goes to a button first because setFocus does nothing to a widget that already has it.
    // The detour makes the box really receive the focus, with its highlight, its selection and the
    // capture of its number.
    fixture->child<QPushButton>(QStringLiteral("CmdCal"))->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    return box;
}

QLabel *TestEntryWindow::messagePanel() const
{
    return fixture->child<QLabel>(QStringLiteral("StatusBar1:1"));
}

// Key sequences into box 1, from a given text that the box has just received with the focus.
void TestEntryWindow::typing_data()
{
    // Each row gives the text box 1 starts with, fully selected, the keys in the notation of
    // typeKeys, and what must be left: text, caret, message panel, message boxes and number of
    // beeps. Refusals differ in how they are reported, so the last three are compared separately.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // -1: not compared
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("beeps");

    const QString menos = refusal(QStringLiteral("menos(-)!!"));
    const QString mas = refusal(QStringLiteral("más(+)!!"));
    const QString exponente = refusal(QStringLiteral("exponente(E)!!"));
    const QString separador = separatorRefusal();
    const QString signo = QStringLiteral("Introduzca el signo");
    const QStringList none;

    // The worked example, one more key each row, over a fully selected 250.
    QTest::newRow("minus over the selected 250") << "250"
                                                 << "-"
                                                 << "-" << 1 << "" << none << 0;
    QTest::newRow("then 2") << "250"
                            << "-2"
                            << "-2" << 2 << "" << none << 0;
    // The point is the foreign key under a comma locale, and it enters the regional separator
    // without any message or beep.
    QTest::newRow("then the point key") << "250"
                                        << "-2."
                                        << "-2," << 3 << "" << none << 0;
    QTest::newRow("then 5") << "250"
                            << "-2.5"
                            << "-2,5" << 4 << "" << none << 0;
    QTest::newRow("then e") << "250"
                            << "-2.5e"
                            << "-2,5E" << 5 << "" << none << 0;
    // A digit straight after E is refused with a prompt in the panel, without a message box or a
    // beep. The text stays "-2,5E" and the caret stays at 5.
    QTest::newRow("then 3 straight after E") << "250"
                                             << "-2.5e3"
                                             << "-2,5E" << 5 << signo << none << 0;
    // The accepted sign also takes the prompt for it off the panel, which is why the panel is
    // empty again here.
    QTest::newRow("then plus") << "250"
                               << "-2.5e3+"
                               << "-2,5E+" << 6 << "" << none << 0;
    QTest::newRow("then 3") << "250"
                            << "-2.5e3+3"
                            << "-2,5E+3" << 7 << "" << none << 0;
    // The exponent takes no separator: the text is unchanged and the refusal comes as a message
    // box.
    QTest::newRow("then a second comma") << "250"
                                         << "-2.5e3+3,"
                                         << "-2,5E+3" << 7 << "" << QStringList{separador} << 0;

    // The caret at the start of 12.
    QTest::newRow("minus at the start of 12") << "12"
                                              << "{Home}-"
                                              << "-12" << 1 << "" << none << 0;
    // After the second {Home} the caret stands in front of the minus, where nothing may be put in.
    // A sign is refused there with a message and two beeps, a digit with the two beeps alone, and
    // the text stays "-12" in all three rows.
    QTest::newRow("second minus at the start") << "12"
                                               << "{Home}-{Home}-"
                                               << "-12" << 0 << "" << QStringList{menos} << 2;
    QTest::newRow("plus in front of the minus") << "12"
                                                << "{Home}-{Home}+"
                                                << "-12" << 0 << "" << QStringList{mas} << 2;
    QTest::newRow("digit in front of the minus") << "12"
                                                 << "{Home}-{Home}7"
                                                 << "-12" << 0 << "" << none << 2;

    // New texts over a fully selected or an empty box; the caret ends behind them.
    QTest::newRow("E over the selected 250") << "250"
                                             << "E"
                                             << "1E" << 2 << "" << none << 0;
    // A separator or an E that begins a text is completed to a number's beginning: "," becomes
    // "0," and E becomes "1E". The caret goes behind the added character too, so it ends at 2.
    QTest::newRow("comma over the selected 250") << "250"
                                                 << ","
                                                 << "0," << 2 << "" << none << 0;
    QTest::newRow("point key over the selected 250") << "250"
                                                     << "."
                                                     << "0," << 2 << "" << none << 0;
    QTest::newRow("comma and 5 over the selected 250") << "250"
                                                       << ",5"
                                                       << "0,5" << 3 << "" << none << 0;
    QTest::newRow("E, minus and 5 over a selected 7") << "7"
                                                      << "E-5"
                                                      << "1E-5" << 4 << "" << none << 0;
    // The selected "-7" counts as gone, so the digit 3 is not treated as one typed in front of a
    // minus and is accepted.
    QTest::newRow("digits over a selected signed text") << "-7"
                                                        << "34"
                                                        << "34" << 2 << "" << none << 0;
    QTest::newRow("minus in an empty box") << ""
                                           << "-"
                                           << "-" << 1 << "" << none << 0;
    QTest::newRow("E in an empty box") << ""
                                       << "E"
                                       << "1E" << 2 << "" << none << 0;
    QTest::newRow("comma in an empty box") << ""
                                           << ","
                                           << "0," << 2 << "" << none << 0;
    QTest::newRow("digits in an empty box") << ""
                                            << "78"
                                            << "78" << 2 << "" << none << 0;

    // Other keys.
    QTest::newRow("e always ends as E") << "5"
                                        << "{End}e"
                                        << "5E" << 2 << "" << none << 0;
    QTest::newRow("space beeps once") << "5"
                                      << "{End} "
                                      << "5" << 1 << "" << none << 1;
    // A letter gives two beeps where the space above gives one; the numbers are pinned so that a
    // change in either path is noticed.
    QTest::newRow("a letter beeps twice") << "5"
                                          << "{End}x"
                                          << "5" << 1 << "" << none << 2;
    // The comma is completed to "0," in front of the 5. The caret ends at 3, behind the whole
    // text, and not at 2 behind the comma.
    QTest::newRow("comma typed in front of 5 is completed") << "5"
                                                            << "{Home},"
                                                            << "0,5" << 3 << "" << none << 0;
    QTest::newRow("keypad point types the regional separator") << "5"
                                                               << "{End}{KeypadPoint}"
                                                               << "5," << 2 << "" << none << 0;
    // The 3 after E first puts the prompt into the panel, so the empty panel is Ctrl+L's doing.
    // The text stays "5E" and two beeps are heard.
    QTest::newRow("Ctrl+L empties the panel") << "5"
                                              << "{End}E3{CtrlL}"
                                              << "5E" << 2 << "" << none << 2;
    // The same start as for Ctrl+L, but Backspace also does its ordinary work: it removes the E
    // and makes no sound.
    QTest::newRow("Backspace empties the panel") << "5"
                                                 << "{End}E3{Backspace}"
                                                 << "5" << 1 << "" << none << 0;
    QTest::newRow("Delete removes as usual") << "12"
                                             << "{Home}{Delete}"
                                             << "2" << 0 << "" << none << 0;
    QTest::newRow("second E") << "5"
                              << "{End}E+5E"
                              << "5E+5" << 4 << "" << QStringList{exponente} << 0;
    QTest::newRow("separator straight after E") << "5"
                                                << "{End}E,"
                                                << "5E" << 2 << "" << QStringList{separador} << 0;
    QTest::newRow("E at the start") << "5"
                                    << "{Home}E"
                                    << "5" << 0 << "" << QStringList{exponente} << 0;
    QTest::newRow("minus in the middle") << "12"
                                         << "{Home}{Right}-"
                                         << "12" << 1 << "" << QStringList{menos} << 0;

    // Texts the bare rules would let through although they are no longer numbers.
    QTest::newRow("separator in front of a leading minus")
        << "-5"
        << "{Home},"
        << "-5" << 0 << "" << QStringList{separador} << 2;
    // Accepting the E would give "1E,5", with the separator inside the exponent, although the
    // character in front of the caret is a digit.
    QTest::newRow("E in front of the separator") << "1,5"
                                                 << "{Home}{Right}E"
                                                 << "1,5" << 1 << "" << QStringList{exponente} << 0;
    QTest::newRow("separator inside the exponent")
        << "1E+5"
        << "{End},"
        << "1E+5" << 4 << "" << QStringList{separador} << 0;
    // One more 0 would make "1E+3080", far beyond the largest double of about 1.8E+308, so the
    // digit is refused with two beeps and no message.
    QTest::newRow("digit that would overflow") << "1E+308"
                                               << "{End}0"
                                               << "1E+308" << 6 << "" << none << 2;
    // The keys select the E alone. Replacing it by 3 would give "13+5", which is no number, so the
    // digit is refused. The caret is left uncompared because a selection is involved.
    QTest::newRow("digit over a selected E") << "1E+5"
                                             << "{Home}{Right}{ShiftRight}3"
                                             << "1E+5" << -1 << "" << none << 2;
}

void TestEntryWindow::typing()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, panel);
    QFETCH(QStringList, messages);
    QFETCH(int, beeps);

    openWindow();
    QLineEdit *box = fixture->box(boxName(1));
    // Written before enter(), because entering is what selects the text.
    box->setText(regional(start));
    enter(1);
    // The rows that type over a selection rely on this, so it is checked before any key is sent.
    // For an empty start both sides are empty.
    QCOMPARE(box->selectedText(), box->text());
    // Setting the text and entering the box may have been recorded; from here on the counts belong
    // to the keys alone.
    fixture->services.clear();

    typeKeys(regional(keys));

    QCOMPARE(box->text(), regional(text));
    if (caret >= 0)
        QCOMPARE(box->cursorPosition(), caret);
    QCOMPARE(messagePanel()->text(), panel);
    QCOMPARE(fixture->services.messageTexts(), messages);
    QCOMPARE(fixture->services.beeps, beeps);
    for (const ShownMessage &shown : fixture->services.messages) {
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.icon, common::MessageIcon::Critical);
    }
    // None of the rows presses Enter or Tab, so the focus must still be in the box they typed
    // into.
    QCOMPARE(QApplication::focusWidget(), box);
}

void TestEntryWindow::enterMovesToTheNextControl_data()
{
    // from is the box that gets the key, next the name of the widget that must have the focus
    // afterwards. The two flags take one box out of the way: d held at 0, or b disabled along with
    // the X term.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("rightSideAlwaysZero");
    QTest::addColumn<bool>("linearTermOff");
    QTest::addColumn<QString>("next");

    QTest::newRow("Enter from a") << 0 << "{Enter}" << false << false << boxName(1);
    QTest::newRow("keypad Enter from c") << 2 << "{KeypadEnter}" << false << false << boxName(3);
    QTest::newRow("Enter from d reaches Calcular") << 3 << "{Enter}" << false << false << "CmdCal";
    QTest::newRow("Enter from c skips a d held at 0")
        << 2 << "{Enter}" << true << false << "CmdCal";
    QTest::newRow("Enter from a skips b without the X term")
        << 0 << "{Enter}" << false << true << boxName(2);
}

void TestEntryWindow::enterMovesToTheNextControl()
{
    QFETCH(int, from);
    QFETCH(QString, key);
    QFETCH(bool, rightSideAlwaysZero);
    QFETCH(bool, linearTermOff);
    QFETCH(QString, next);

    Form1 &form = openWindow(rightSideAlwaysZero);
    if (linearTermOff) {
        // Done before enter(), so that the row starts with the key in its own box and b already
        // out of the tab order.
        form.Label3_Click(); // Text1(1) is emptied and disabled
        QVERIFY(!fixture->box(boxName(1))->isEnabled());
    }
    QLineEdit *box = enter(from);
    const QString before = box->text();
    // typeKeys handles pending events after the key, which is when the Tab sent in place of Enter
    // arrives. The focus could not be compared before that.
    typeKeys(key);

    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QCOMPARE(box->text(), before);
    QCOMPARE(background(box), White);
    if (auto *nextBox = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        QCOMPARE(background(nextBox), Yellow);
        QCOMPARE(nextBox->selectedText(), nextBox->text());
        const int nextIndex = next.mid(6, 1).toInt(); // "Text1(n)"
        QCOMPARE(fixture->editedBox(), nextIndex);
    } else {
        // A button is no box to edit, so the index stays at the box just left.
        QCOMPARE(fixture->editedBox(), from);
    }
    QCOMPARE(fixture->services.beeps, 0);
}

void TestEntryWindow::focusHighlightsAndSelects()
{
    openWindow();
    QLineEdit *first = enter(0);
    QLineEdit *second = fixture->box(boxName(1));
    // Written while the first box has the focus, so the highlight, selection and saved length
    // checked below come from the Tab and not from the write.
    second->setText(regional(QStringLiteral("2,5")));

    QTest::keyClick(first, Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(background(second), Yellow);
    QCOMPARE(background(first), White);
    QCOMPARE(second->selectedText(), second->text());
    QCOMPARE(second->selectionStart(), 0);
    // The length of "2,5", taken when the box received the focus.
    QCOMPARE(fixture->access().savedLength(), 3);
    for (int i : {0, 2, 3})
        QCOMPARE(background(fixture->box(boxName(i))), White);
    QCOMPARE(fixture->editedBox(), 1);
    QVERIFY(fixture->sendOffered());
    // repairedText gives the number a repair would put back; entering the box made it the box's
    // own text.
    QCOMPARE(fixture->repairedText(second), regional(QStringLiteral("2,5")));
}

void TestEntryWindow::leavingEmptiesTheMessagePanel()
{
    openWindow();
    QLineEdit *box = enter(2);
    // Writing the text drops the selection that entering made, and the caret is set behind the 5,
    // so that E extends it to "5E" and the 3 raises the prompt.
    box->setText(QStringLiteral("5"));
    box->setCursorPosition(1);
    typeKeys(QStringLiteral("E3"));
    QCOMPARE(messagePanel()->text(), QStringLiteral("Introduzca el signo"));

    QTest::keyClick(box, Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget()->objectName(), boxName(3));
    QCOMPARE(messagePanel()->text(), QString());
    QCOMPARE(background(box), White);
}

void TestEntryWindow::clickCapturesTheValue()
{
    openWindow();
    enter(0);
    QLineEdit *box = fixture->box(boxName(2));
    QLineEdit *other = fixture->box(boxName(1));
    box->setText(regional(QStringLiteral("7,5")));
    // Makes 8 the latest number, so finding 7,5 after the click proves that the click captured the
    // value and that it was not left over from the write above.
    other->setText(QStringLiteral("8")); // the value kept is the last number any box took

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));

    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(background(box), Yellow);
    QCOMPARE(fixture->editedBox(), 2);
    QCOMPARE(fixture->repairedText(box), regional(QStringLiteral("7,5")));

    // A click on the box that already has the focus captures the value again.
    other->setText(QStringLiteral("9"));
    // The focus does not change this time, so the capture has to come from the click itself. The 9
    // written just before would show if it did not.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(fixture->repairedText(box), regional(QStringLiteral("7,5")));
}

// Texts that reach a box around the filter, by pasting from the real clipboard.
void TestEntryWindow::repairs_data()
{
    // box is the index in the name, counted from 0, while the message for an invalid text counts
    // from 1, so index 2 appears as (3). An empty list of messages means the paste must pass in
    // silence.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll"); // else the paste goes in at the end
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");

    const QString foreign = QStringLiteral("El separador decimal usado no concuerda con el de su "
                                           "configuración regional.\nSe procede a reparar el "
                                           "texto.");
    const QString second = QStringLiteral("No puede copiar el texto del portapapeles porque\nel "
                                          "texto numérico actual ya contiene un separador "
                                          "decimal (")
                           + testLocale().decimalPoint() + QStringLiteral(").");
    const QString invalid3 = QStringLiteral("Valor actual del texto (3) no válido\nSe procede a "
                                            "reparar el texto.");

    // The repair does not exchange the separator: the box goes back to the number it had, 2, and
    // does not become "1,5".
    QTest::newRow("foreign separator over 2") << 1 << "2" << true << "1.5"
                                              << "2" << QStringList{foreign};
    // The first foreign separator already brings back "2", in which there is nothing more to find,
    // so the second one raises no further message.
    QTest::newRow("two foreign separators, one message") << 1 << "2" << true << "1.5.5"
                                                         << "2" << QStringList{foreign};
    // Joined to the text in the box the comma makes "1,5,", a second separator, although the
    // pasted text has just one of its own.
    QTest::newRow("second comma behind 1,5") << 0 << "1,5" << false << ","
                                             << "1,5" << QStringList{second};
    QTest::newRow("1,5,5 over 2, one message") << 0 << "2" << true << "1,5,5"
                                               << "2" << QStringList{second};
    QTest::newRow("1,5,5,5 over 2, still one message") << 0 << "2" << true << "1,5,5,5"
                                                       << "2" << QStringList{second};
    // The repair writes 10,5 while the scan of ",." stands at its second character; the scan
    // stops at the length it started with, so the comma of the restored text is not counted
    // as a second one.
    QTest::newRow("restored text longer than the scanned one") << 0 << "10,5" << true << ",."
                                                               << "10,5" << QStringList{foreign};
    QTest::newRow("a word into box 3") << 2 << "4" << true << "abc"
                                       << "4" << QStringList{invalid3};
    QTest::newRow("a word behind a number") << 2 << "4" << false << "x"
                                            << "4" << QStringList{invalid3};
    // The pasted number also becomes the one a later repair would go back to, which the last
    // comparison in repairs() checks.
    QTest::newRow("a number goes in") << 2 << "4" << true << "2,5"
                                      << "2,5" << QStringList{};
    QTest::newRow("a comma in front of 5 is completed") << 3 << "5" << false << ""
                                                        << "5" << QStringList{};
}

void TestEntryWindow::repairs()
{
    QFETCH(int, box);
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);

    openWindow();
    QLineEdit *target = fixture->box(boxName(box));
    // The starting number has to be in the box before enter(), because that is the number the
    // repair is expected to bring back.
    target->setText(regional(start));
    enter(box);
    if (!selectAll)
        target->end(false);
    fixture->services.clear();

    QGuiApplication::clipboard()->setText(regional(clipboard));
    // Calls the line edit's own paste, so no key event announces the text and the check has to
    // work from the change alone.
    target->paste();
    QCoreApplication::processEvents();

    QCOMPARE(target->text(), regional(text));
    QCOMPARE(fixture->services.messageTexts(), messages);
    QCOMPARE(fixture->repairedText(target), regional(text));
}

// Whatever key came just before (one the filter handled itself included), a paste of a text
// that is no number is repaired, by every way of pasting.
void TestEntryWindow::pasteAfterAnyKeyIsChecked_data()
{
    // Six keys, each followed by three ways of pasting, give 18 rows. restored is the last
    // complete number the box showed: "2E" and "2," go back to 2, a Backspace in 25 leaves 2, and
    // a 5 typed behind 2 makes 25 the number to keep.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("restored"); // the last number the box showed
    QTest::addColumn<QString>("route");

    const struct
    {
        const char *name;
        const char *start;
        const char *keys;
        const char *restored;
    } before[] = {
        {"minus over the selection", "2", "-", "2"},  {"plus at the start", "2", "{Home}+", "2"},
        {"E after a digit", "2", "{End}E", "2"},      {"separator", "2", "{End},", "2"},
        {"Backspace", "25", "{End}{Backspace}", "2"}, {"digit", "2", "{End}5", "25"},
    };
    for (const auto &key : before) {
        for (const char *route : {"toolbar", "context menu", "Shift+Insert"}) {
            QTest::addRow("%s, then paste by %s", key.name, route)
                << QString::fromLatin1(key.start) << QString::fromLatin1(key.keys)
                << QString::fromLatin1(key.restored) << QString::fromLatin1(route);
        }
    }
}

void TestEntryWindow::pasteAfterAnyKeyIsChecked()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, restored);
    QFETCH(QString, route);

    openWindow();
    QLineEdit *box = fixture->box(boxName(0));
    box->setText(start);
    enter(0);
    typeKeys(localized(keys));
    // Kept for the failure text, which then shows what the key had left before the paste.
    const QString typed = box->text();
    fixture->services.clear();

    QGuiApplication::clipboard()->setText(QStringLiteral("abc xyz"));
    // Removes any selection, so the letters are added to what the key left behind, as in "2Eabc
    // xyz".
    box->end(false);
    if (route == QLatin1String("toolbar")) {
        fixture->action(QStringLiteral("Toolbar1:Peg"))->trigger();
    } else if (route == QLatin1String("context menu")) {
        // The timer plays the user at the context menu: it fires from the event loop, finds the
        // popup, triggers the paste entry and closes the menu. It has to be running before the
        // menu is asked for, so that it works whether or not the menu holds up the code that opens
        // it.
        QTimer picker;
        picker.setInterval(10);
        bool picked = false;
        connect(&picker, &QTimer::timeout, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *item : menu->actions()) {
                // A caption such as "&Paste\tCtrl+V" is cut at the tab and loses its ampersand,
                // leaving "Paste". The Spanish caption is accepted as well because the entry may
                // be translated.
                const QString caption =
                    item->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
                if (caption == QLatin1String("Paste") || caption == QLatin1String("Pegar")) {
                    picked = true;
                    item->trigger();
                }
            }
            menu->close();
        });
        picker.start();
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                               box->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(box, &open);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Without this, an entry that was not found would look like a failed repair.
        QVERIFY(picked);
        // The popup may have taken the activation, so the window gets it back before the result is
        // judged.
        fixture->activate();
    } else {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCoreApplication::processEvents();

    QVERIFY2(box->text() == restored,
             qPrintable(QStringLiteral("\"%1\" then a paste left \"%2\"").arg(typed, box->text())));
    // One message for the whole paste, numbered 1 for box index 0.
    QCOMPARE(fixture->services.messageTexts(), QStringList{entry::invalidTextMessage(1)});
}

void TestEntryWindow::disabledBoxIsNotCheckedForPastes()
{
    Form1 &form = openWindow();
    form.Label3_Click(); // takes the X term out: Text1(1) is emptied and disabled
    QLineEdit *box = fixture->box(boxName(1));
    QVERIFY(!box->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    fixture->services.clear();

    // The box is disabled, so the letters stay and no message comes.
    box->setText(QStringLiteral("abc"));

    QCOMPARE(box->text(), QStringLiteral("abc"));
    QCOMPARE(fixture->services.messageTexts(), QStringList());

    // The same write into an enabled box is taken for the paste it looks like: no key typed
    // before either write could have let them through.
    QLineEdit *enabled = fixture->box(boxName(2));
    enabled->setText(QStringLiteral("abc"));
    QCOMPARE(fixture->services.messageTexts(),
             QStringList{QStringLiteral("Valor actual del texto (3) no válido\nSe procede a "
                                        "reparar el texto.")});
    // Just that a number is back is required here, not which one.
    QVERIFY(entry::IsNumericText(enabled->text(), testLocale()));
}

// Text that reaches a box by neither a key nor the clipboard (the X11 primary selection under
// the middle button, a drop from another program) is a paste all the same, judged by the text
// it brings: a number goes in, anything else is repaired, whatever the clipboard holds.
void TestEntryWindow::textFromBeyondTheClipboardIsChecked_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("repaired");

    // Two routes with four rows each. The clipboard is made to contradict the text in two of them:
    // if it were consulted, the 7 would let "abc" through and the "abc" would turn the digit 5
    // away.
    for (const char *route : {"middle button", "drop"}) {
        QTest::addRow("letters by %s", route) << route << "abc" << "" << "2" << true;
        QTest::addRow("letters by %s, a number on the clipboard", route)
            << route << "abc" << "7" << "2" << true;
        QTest::addRow("a digit by %s", route) << route << "5" << "" << "25" << false;
        QTest::addRow("a digit by %s, letters on the clipboard", route)
            << route << "5" << "abc" << "25" << false;
    }
}

void TestEntryWindow::textFromBeyondTheClipboardIsChecked()
{
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QFETCH(bool, repaired);

    openWindow();
    QLineEdit *box = fixture->box(boxName(1));
    box->setText(QStringLiteral("2"));
    enter(1);
    // With the caret behind the 2 and nothing selected, an accepted 5 makes "25".
    box->end(false);
    QClipboard *system = QGuiApplication::clipboard();
    if (clipboard.isEmpty())
        system->clear();
    else
        system->setText(clipboard);
    fixture->services.clear();
    // Three pixels from the right edge and so beyond the short text, which makes both routes
    // insert behind the 2.
    const QPoint end(box->width() - 3, box->height() / 2);

    if (route == QLatin1String("middle button")) {
        if (!system->supportsSelection())
            QSKIP("this platform has no primary selection");
        system->setText(text, QClipboard::Selection);
        // The selection may pass through the window system, so the test waits until it can be read
        // back before it clicks.
        QTRY_COMPARE(system->text(QClipboard::Selection), text);
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, end);
    } else {
        // A drop comes as enter, move and drop, in that order, as a real drag delivers them.
        // sendEvent returns after the event is handled, so data on the stack outlives its use.
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enterEvent(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enterEvent);
        QDragMoveEvent moveEvent(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &moveEvent);
        QDropEvent dropEvent(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &dropEvent);
    }
    QCoreApplication::processEvents();

    QCOMPARE(box->text(), expected);
    QCOMPARE(fixture->services.messageTexts(),
             repaired ? QStringList{entry::invalidTextMessage(2)} : QStringList());
}

// The separator scan reads the box that has the focus; a write into another box is repaired
// only for what the focused box shows.
void TestEntryWindow::writeIntoAnotherBoxIsScannedThroughTheFocusedOne()
{
    openWindow();
    QLineEdit *focused = enter(0);
    // A precondition: the focused box shows no separator at all, so a scan of it finds nothing to
    // repair, whatever is written elsewhere.
    QCOMPARE(focused->text(), QStringLiteral("1"));
    QLineEdit *other = fixture->box(boxName(2));

    other->setText(regional(QStringLiteral("1.5")));

    QCOMPARE(other->text(), regional(QStringLiteral("1.5")));
    QCOMPARE(fixture->services.messageTexts(), QStringList());
}

void TestEntryWindow::beforeAnyFocusOnlyTheForeignSeparatorIsRepaired()
{
    // Built but never shown, so no box has received the focus yet.
    Form1 form(fixture->services, fixture->settingsStore(), testLocale());
    QLineEdit *first = form.findChild<QLineEdit *>(boxName(0));
    for (int i = 0; i < 4; ++i) // none has shown the highlight of a box being entered
        QCOMPARE(background(form.findChild<QLineEdit *>(boxName(i))), White);
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    first->setText(QStringLiteral("2")); // the value a repair goes back to
    fixture->services.clear();

    // A repeated separator is left alone and raises no message as long as no box has had the
    // focus, since the scan for it reads the focused box.
    first->setText(regional(QStringLiteral("1,5,5")));
    QCOMPARE(first->text(), regional(QStringLiteral("1,5,5")));
    QCOMPARE(fixture->services.messageTexts(), QStringList());

    first->setText(regional(QStringLiteral("1.5")));
    QCOMPARE(fixture->services.messageTexts(),
             QStringList{QStringLiteral("El separador decimal usado no concuerda con el de su "
                                        "configuración regional.\nSe procede a reparar el "
                                        "texto.")});
    // The repair goes back to 2 and not to the "1,5,5" that stood in the box just before, because
    // that text is no number.
    QCOMPARE(first->text(), QStringLiteral("2"));
}

void TestEntryWindow::menuOverAFocusedBoxChangesNothing_data()
{
    QTest::addColumn<bool>("throughMenuBar");
    QTest::newRow("menu popped up") << false;
    QTest::newRow("menu opened from the menu bar") << true;
}

void TestEntryWindow::menuOverAFocusedBoxChangesNothing()
{
    QFETCH(bool, throughMenuBar);

    Form1 &form = openWindow();
    QLineEdit *box = enter(2);
    box->setText(QStringLiteral("5"));
    box->setCursorPosition(1);
    // Leaves the box with "5E", the prompt in the panel and the yellow background, three things
    // that leaving or entering a box would change.
    typeKeys(QStringLiteral("E3"));
    box->selectAll();
    fixture->box(boxName(0))->setText(QStringLiteral("42")); // the value a repair goes back to

    QMenu *menu = fixture->child<QMenu>(QStringLiteral("mnuEdi"));
    if (throughMenuBar)
        form.menuBar()->setActiveAction(menu->menuAction());
    else
        menu->popup(box->mapToGlobal(QPoint(0, box->height())));
    QTRY_VERIFY(menu->isVisible());
    // A popup takes the keys without taking the focus from the box, so the box must go on looking
    // like the one being edited.
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(background(box), Yellow);
    QCOMPARE(messagePanel()->text(), QStringLiteral("Introduzca el signo"));

    QTest::keyClick(menu, Qt::Key_Escape);
    // A menu opened from the menu bar may still be showing after Escape, so it is hidden by hand
    // before the wait.
    if (throughMenuBar && menu->isVisible())
        menu->hide();
    QTRY_VERIFY(!menu->isVisible());
    // The menu bar can be left holding the focus after its menu is gone; one more Escape hands it
    // back to the box.
    if (QApplication::focusWidget() == form.menuBar())
        QTest::keyClick(form.menuBar(), Qt::Key_Escape);

    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(background(box), Yellow);
    QCOMPARE(messagePanel()->text(), QStringLiteral("Introduzca el signo"));
    QCOMPARE(box->selectedText(), QStringLiteral("5E"));
    for (int i : {0, 1, 3})
        QCOMPARE(background(fixture->box(boxName(i))), White);
    QCOMPARE(fixture->editedBox(), 2);
    // 42 came from box 0 and the box here had shown 5, so a value captured anew on closing the
    // menu could be told apart from the kept one.
    QCOMPARE(fixture->repairedText(box), QStringLiteral("42"));
}

void TestEntryWindow::dialogOverAFocusedBoxChangesNothing_data()
{
    QTest::addColumn<bool>("inputBox");
    QTest::newRow("message box") << false;
    QTest::newRow("input box") << true;
}

void TestEntryWindow::dialogOverAFocusedBoxChangesNothing()
{
    QFETCH(bool, inputBox);

    Form1 &form = openWindow();
    QLineEdit *box = enter(2);
    box->setText(QStringLiteral("5"));
    box->setCursorPosition(1);
    typeKeys(QStringLiteral("E3"));
    fixture->box(boxName(0))->setText(QStringLiteral("42")); // the value a repair goes back to

    // While the real dialog is up, note what the box shows, then close the dialog.
    bool sawDialog = false;
    // Starts as true so that a dialog that was not caught cannot pass for one that took the focus.
    bool boxKeptFocus = true;
    QColor colourDuring;
    QString panelDuring;
    QTimer poll;
    // exec() and getText() block in an event loop of their own, so the look at the box has to come
    // from a timer. It waits until the dialog is both modal and active, since before that the box
    // may still have the focus.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || QApplication::activeWindow() != dialog)
            return;
        sawDialog = true;
        // The values are stored now and compared after the dialog is gone, because a failing
        // QCOMPARE in here would return from the lambda and not from the test.
        boxKeptFocus = box->hasFocus();
        colourDuring = background(box);
        panelDuring = messagePanel()->text();
        // Closing the dialog ends its event loop, and the blocked call below returns.
        dialog->close();
    });
    poll.start(5);
    if (inputBox) {
        QInputDialog::getText(&form, QStringLiteral("Título"), QStringLiteral("Texto"));
    } else {
        QMessageBox message(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Texto"),
                            QMessageBox::Ok, &form);
        message.exec();
    }
    poll.stop();
    QVERIFY(sawDialog);
    QVERIFY(!boxKeptFocus); // the dialog really took the keyboard
    QCOMPARE(colourDuring, Yellow);
    QCOMPARE(panelDuring, QStringLiteral("Introduzca el signo"));

    // The box gets its focus back because the window is active again, which must not count as
    // entering it: colour, prompt and kept number are those from before the dialog.
    fixture->activate();
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(background(box), Yellow);
    QCOMPARE(messagePanel()->text(), QStringLiteral("Introduzca el signo"));
    QCOMPARE(fixture->editedBox(), 2);
    QCOMPARE(fixture->repairedText(box), QStringLiteral("42"));
}

// A command that moves the focus while a message box is up: the focus arrives once the
// window is active again, and the highlight follows it.
void TestEntryWindow::focusMovedWhileADialogIsUp_data()
{
    // One target is a box and one a button, because a box takes over the highlight and the edited
    // index while a button takes neither.
    QTest::addColumn<QString>("to");
    QTest::newRow("to another box") << boxName(3);
    QTest::newRow("to a button") << "CmdSal";
}

void TestEntryWindow::focusMovedWhileADialogIsUp()
{
    QFETCH(QString, to);

    Form1 &form = openWindow();
    QLineEdit *from = enter(2);
    from->setText(QStringLiteral("5"));
    from->setCursorPosition(1);
    typeKeys(QStringLiteral("E3"));
    QTimer poll;
    // Closes the dialog as soon as it is active, so that exec() below returns; nothing is observed
    // while it is up.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && QApplication::activeWindow() == dialog)
            dialog->close();
    });
    poll.start(5);
    {
        QMessageBox message(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Texto"),
                            QMessageBox::Ok, &form);
        message.exec();
    }
    poll.stop();
    QWidget *target = fixture->child(to);
    // In an inactive window setFocus just records which widget is to have the focus. The change
    // itself comes with the activation on the next line, so the order of the two must stay.
    target->setFocus(Qt::OtherFocusReason); // the window is not active again yet
    fixture->activate();

    QCOMPARE(QApplication::focusWidget(), target);
    // Unlike a dialog that merely comes and goes, this one ends with another widget in focus, so
    // the old box is left for good: it turns white and its prompt disappears.
    QCOMPARE(background(from), White);
    QCOMPARE(messagePanel()->text(), QString());
    if (auto *box = qobject_cast<QLineEdit *>(target)) {
        QCOMPARE(background(box), Yellow);
        QCOMPARE(fixture->editedBox(), 3);
    } else {
        // The button is no box, so the edited index stays at 2, the box that was left.
        QCOMPARE(fixture->editedBox(), 2);
    }
}

// "E" for "e", and the Tab for Enter, are typed after the key's handling is over.
void TestEntryWindow::sentKeysArriveAfterTheHandler()
{
    openWindow();
    QLineEdit *box = enter(0);
    box->setText(QStringLiteral("5"));
    box->end(false);

    // keyClick delivers the key before it returns, and the text is still "5" then: the small e was
    // taken and its capital is waiting in the event queue until processEvents.
    QTest::keyClick(box, 'e');
    QCOMPARE(box->text(), QStringLiteral("5"));
    QCoreApplication::processEvents();
    QCOMPARE(box->text(), QStringLiteral("5E"));

    // The same two stages for Enter: the focus is still in the box after the key and moves once
    // the queued Tab is handled.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), box);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget()->objectName(), boxName(1));
}

void TestEntryWindow::menuShortcutsReachTheMenu_data()
{
    // Key and modifiers are carried as plain integers and cast back to their Qt types when the key
    // is sent.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Z undoes through the menu") << "mnuDeshacer" << int(Qt::Key_Z) << ctrl;
    QTest::newRow("Ctrl+X cuts through the menu") << "mnuCortar" << int(Qt::Key_X) << ctrl;
    QTest::newRow("Ctrl+C copies through the menu") << "mnuCopiar" << int(Qt::Key_C) << ctrl;
    QTest::newRow("Ctrl+V pastes through the menu") << "mnuPegar" << int(Qt::Key_V) << ctrl;
    QTest::newRow("F4 clears through the menu") << "mnuBorrar1" << int(Qt::Key_F4) << 0;
    QTest::newRow("Ctrl+F4 clears all through the menu")
        << "mnuBorrarTodo" << int(Qt::Key_F4) << ctrl;
}

void TestEntryWindow::menuShortcutsReachTheMenu()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    openWindow();
    QLineEdit *box = enter(1);
    // Each item must have something to act on, since a key works its item's state out anew:
    // an edit to undo, a text to cut, copy or clear, a number to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    // Replaces the selected text of the box by 5, which gives Undo something to take back.
    QTest::keyClick(box, Qt::Key_5);
    QAction *action = fixture->action(item);
    QVERIFY(action);
    // Created after the setup, so it counts what the shortcut does and nothing before it.
    QSignalSpy triggered(action, &QAction::triggered);

    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // A line edit handles several of these keys by itself. A count of 0 would mean the box kept
    // the key from the menu, and 2 that the command ran twice.
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(fixture->services.beeps, 0);
}

// As a class with Q_OBJECT is declared in this source file, the moc output has to be included
// below for the program to link.
QTEST_MAIN(TestEntryWindow)
#include "test_entry_window.moc"
