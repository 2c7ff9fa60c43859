/*
 * Qt Test program that drives the real main window and checks what it shows, which messages it
 * raises and what reaches the settings file. Except for the test with two processes, each test
 * builds its own WindowFixture, stores any starting values first, then calls open(), because the
 * window takes the settings in while it starts. After that it works the controls and compares
 * widget states, the messages recorded by fx.services and the file itself. Places and sizes are
 * kept in twips, 15 to a pixel, so many expected numbers are pixel values times or divided by 15.
 * The clipboard is shared by the whole process and influences how stored coefficients are read, so
 * it is emptied after each test.
 */
#include "window_fixture.h"

#include "common/platform.h"
#include "failing_save.h"
#include "file_reads.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

// The window's life: what a start finds in the boxes, the options and the window's place, the
// exit command with its question, the close button, and the centring.
class TestStartupWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test.
    void initTestCase();
    // Runs after each test function and also after each data row, so that no row sees what the one
    // before left behind.
    void cleanup();

    // The private slots run in the order of declaration. A slot whose name ends in _data is not a
    // test: it fills the table of rows for the slot of the same name, which then runs once per
    // row.
    void firstRunBoxes();
    void firstRunPlace();
    void firstRunOptions();
    void firstRunFocus();
    void laterActivationKeepsFocus();
    void caption();

    void storedCoefficients_data();
    void storedCoefficients();
    void storedZeroRemovesXTerm();
    void nonNumericStoredWhileClipboardNonNumeric_data();
    void nonNumericStoredWhileClipboardNonNumeric();
    void storedNotation_data();
    void storedNotation();
    void storedSwitches_data();
    void storedSwitches();
    void storedPlace_data();
    void storedPlace();
    void calculatorCommand_data();
    void calculatorCommand();

    void exitAsksAndStores_data();
    void exitAsksAndStores();
    void exitAnsweredYesCloses();
    void exitAnsweredNoStaysAndCloseKeepsIt();
    void exitWhileMinimisedStoresNoPlace();
    void closeButtonStoresNothing_data();
    void closeButtonStoresNothing();
    void restartRestoresEverything();
    void exitThatCannotStoreSaysWhy_data();
    void exitThatCannotStoreSaysWhy();
    void damagedFileSetAsideIsToldOnce();
    void twoRunningCopiesKeepEachOthersOptions();
    void settingsFileReadOncePerStartAndExit();

    void centring_data();
    void centring();
    void centringWhileMinimisedDoesNothing();
    void sizeNeverChanges();

private:
    // The whole screen, panels included. The default corner and the centring are counted from this
    // one, while the limit for staying visible comes from available().
    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The default corner, half the screen on each axis, moved left or up only as far as the
    // whole window needs to stay on the screen.
    static QPoint defaultPlace(const QWidget &form)
    {
        // The outer size includes the title bar and borders, which are known only once the window
        // is shown, so call this after open(). Example: on an 800x600 screen without panels, a
        // window of 500x300 outside gets x = min(400, 800 - 500) = 300 and y = min(300, 600 - 300)
        // = 300.
        const QSize outer = form.frameGeometry().size();
        return QPoint(qMin(screen().x() + qRound(screen().width() / 2.0),
                           available().x() + available().width() - outer.width()),
                      qMin(screen().y() + qRound(screen().height() / 2.0),
                           available().y() + available().height() - outer.height()));
    }
    static bool onTop(WindowFixture &fx)
    {
        // Asks the native window, not the widget or the menu item, so it shows what the window
        // system was told. The handle exists only after the window was created, so open() has to
        // come first.
        return fx.form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    }
    static QByteArray fileBytes(WindowFixture &fx)
    {
        // A file that is absent and one that is empty both give an empty array; a test to which
        // the difference matters has to check for existence as well.
        QFile file(fx.settingsStore().filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestStartupWindow::initTestCase()
{
    // Closing the window must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
}

// A text left here would change later tests: a non-numeric clipboard makes start-up repair a
// stored non-number with a message, where otherwise it is silently replaced.
void TestStartupWindow::cleanup() { QGuiApplication::clipboard()->clear(); }

void TestStartupWindow::firstRunBoxes()
{
    WindowFixture fx;
    fx.open();
    // With nothing stored the third box starts at 0. That differs from a third value stored empty
    // or unreadable, which comes up as 1 (see storedCoefficients_data).
    QCOMPARE(coefficients(fx), (QStringList{"1", "1", "0", "0"}));
    QVERIFY(fx.services.messages.empty());
}

void TestStartupWindow::firstRunPlace()
{
    WindowFixture fx;
    Form1 &form = fx.open();
    // The corner, not the middle, goes to the centre of the screen, as far as the whole
    // window then stays on it.
    QCOMPARE(form.pos(), defaultPlace(form));
    QVERIFY(available().contains(form.frameGeometry()));
}

void TestStartupWindow::firstRunOptions()
{
    WindowFixture fx;
    fx.open();
    // One option is shown in three places, the two menu items and the toolbar button, and they
    // have to agree with each other and with the window flag checked below.
    QVERIFY(fx.action("mnuVisible")->isChecked());
    QVERIFY(fx.action("mnuVisible1")->isChecked());
    QVERIFY(fx.action("Toolbar1:Sie")->isChecked());
    QVERIFY(onTop(fx));
    QVERIFY(fx.action("mnuIgualacero")->isChecked());
    QVERIFY(fx.action("Toolbar1:Si=0")->isChecked());
    // While this option is on, the fourth box is held at 0 and cannot be edited.
    QCOMPARE(coefficient(fx, 3)->text(), QStringLiteral("0"));
    QVERIFY(!coefficient(fx, 3)->isEnabled());
    QVERIFY(fx.action("mnusimpli")->isChecked());
    QVERIFY(fx.action("Toolbar1:Sim")->isChecked());
    QVERIFY(fx.action("mnusimplireal")->isChecked());
    QVERIFY(!fx.action("mnuNota")->isChecked());
    QVERIFY(!fx.action("Toolbar1:Not")->isChecked());
    QVERIFY(!fx.action("mnuAvanzado")->isChecked());
    QVERIFY(!fx.action("Toolbar1:Ava")->isChecked());
    // This menu follows the mnuAvanzado option, so it stays hidden while that is off.
    QVERIFY(!fx.child<QMenu>("mnuPi")->menuAction()->isVisible());
}

void TestStartupWindow::firstRunFocus()
{
    WindowFixture fx;
    fx.open();
    QLineEdit *first = coefficient(fx, 0);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), first->text());
    // The box went through its focus handling: it is highlighted, the menus name it, and it
    // is the box being edited, whose text may not take a second separator.
    QCOMPARE(first->palette().color(QPalette::Base), QColor(255, 255, 192));
    QCOMPARE(fx.editedBox(), 0);
    const QString before = first->text();
    // Drops whatever was recorded during start-up, so the exact list comparison below sees only
    // the message of the refused text.
    fx.services.clear();
    // The text arrives by setText, not by typing, and is still refused: the box goes back to what
    // it held and the message names the locale's own decimal separator.
    first->setText(localized(QStringLiteral("1,5,5")));
    QCOMPARE(first->text(), before);
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("No puede copiar el texto del portapapeles porque\nel "
                                        "texto numérico actual ya contiene un separador "
                                        "decimal (")
                         + testLocale().decimalPoint() + QStringLiteral(").")});
}

void TestStartupWindow::laterActivationKeepsFocus()
{
    WindowFixture fx;
    fx.open();
    QLineEdit *third = coefficient(fx, 2);
    // The third box, not the first, so that a window which repeated its first-start focus step on
    // every activation would be caught.
    third->setFocus(Qt::MouseFocusReason);
    // Another window takes the activation (a message box, another program), then gives it back.
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation is asynchronous. Without this wait the form might never have lost it, and the
    // check below would pass without having tested a return.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    fx.activate();
    QCOMPARE(QApplication::focusWidget(), third);
}

void TestStartupWindow::caption()
{
    WindowFixture fx;
    QCOMPARE(fx.open().windowTitle(), QStringLiteral("Cuadrix v2.3.32 by PeLuSoT"));
}

void TestStartupWindow::storedCoefficients_data()
{
    QTest::addColumn<QStringList>("stored"); // val1..val4; a null text is not stored
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("numbers taken as they are") << QStringList{"2", "-3", localized("2,5"), "7"}
                                               << QStringList{"2", "-3", localized("2,5"), "7"};
    // The replacement for an unusable text depends on the box: 0 for the fourth, 1 for the other
    // three.
    QTest::newRow("val4 empty reads 0")
        << QStringList{"2", "3", "4", ""} << QStringList{"2", "3", "4", "0"};
    QTest::newRow("empty a, b and c read 1")
        << QStringList{"", "", "", "5"} << QStringList{"1", "1", "1", "5"};
    QTest::newRow("val3 abc reads 1, not 0")
        << QStringList{"2", "3", "abc", "5"} << QStringList{"2", "3", "1", "5"};
    QTest::newRow("val4 not a number reads 0")
        << QStringList{"2", "3", "4", "x"} << QStringList{"2", "3", "4", "0"};
    // Such a text can really be in the file: the exit command stores the boxes as they stand, an
    // unfinished "-" included, as exitAsksAndStores shows.
    QTest::newRow("lone minus is not a number")
        << QStringList{"-", "3", "4", "5"} << QStringList{"1", "3", "4", "5"};
    // Stored by a run under the other regional separator: the separator is a decimal one
    // (the boxes never hold digit groups), so it is read as such, not as a group of digits.
    QTest::newRow("the other decimal separator")
        << QStringList{"0,1", "1", "0.5", "-2.5E-3"}
        << QStringList{localized("0,1"), "1", localized("0,5"), localized("-2,5E-3")};
    // The notation option is off in these rows, yet a text stored in scientific form is not turned
    // back into a plain number.
    QTest::newRow("scientific text kept") << QStringList{localized("1,50E+00"), "1", "0", "0"}
                                          << QStringList{localized("1,50E+00"), "1", "0", "0"};
}

void TestStartupWindow::storedCoefficients()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    WindowFixture fx;
    fx.preset("sieg", "0"); // so that the right-hand side is not put to 0
    // The boxes count from 0 and the keys from 1, so box 0 is filled from val1 and box 3 from
    // val4.
    for (int i = 0; i < 4; ++i)
        fx.preset(QStringLiteral("val%1").arg(i + 1), stored[i]);
    fx.open();
    QCOMPARE(coefficients(fx), expected);
    QVERIFY(coefficient(fx, 3)->isEnabled());
    QVERIFY(fx.services.messages.empty()); // the clipboard holds no text
}

void TestStartupWindow::storedZeroRemovesXTerm()
{
    WindowFixture fx;
    fx.preset("val2", "0");
    fx.open();
    // A stored 0 for the second coefficient does not show as "0": the label Label3 and the box are
    // emptied and the box is disabled.
    QVERIFY(fx.child<QLabel>("Label3")->text().isEmpty());
    QVERIFY(coefficient(fx, 1)->text().isEmpty());
    QVERIFY(!coefficient(fx, 1)->isEnabled());
}

void TestStartupWindow::nonNumericStoredWhileClipboardNonNumeric_data()
{
    QTest::addColumn<QString>("clipboard");
    // Index from 0 of the box that gets the bad text. The messages count from 1, so box 2 goes
    // with "texto (3)".
    QTest::addColumn<int>("box");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");
    const QString repair3 =
        QStringLiteral("Valor actual del texto (3) no válido\nSe procede a reparar el texto.");
    const QString repair1 =
        QStringLiteral("Valor actual del texto (1) no válido\nSe procede a reparar el texto.");
    // The repair puts back the last number written before it: val2, 7.
    QTest::newRow("third box repaired from the second")
        << QStringLiteral("xyz") << 2 << QStringList{"2", "7", "7", "5"} << QStringList{repair3};
    // No number has been written before the first box, so there is none to repeat and it gets 1.
    QTest::newRow("first box repaired to 1")
        << QStringLiteral("xyz") << 0 << QStringList{"1", "7", "4", "5"} << QStringList{repair1};
    // With a number on the clipboard the bad text takes the silent path of storedCoefficients: it
    // becomes 1, not the 7 of the box before, and nothing is said.
    QTest::newRow("numeric clipboard: no repair, then 1")
        << QStringLiteral("12") << 2 << QStringList{"2", "7", "1", "5"} << QStringList{};
}

void TestStartupWindow::nonNumericStoredWhileClipboardNonNumeric()
{
    QFETCH(QString, clipboard);
    QFETCH(int, box);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);
    // Set before open(), since the stored texts are put into the boxes during start-up and the
    // clipboard is looked at then.
    QGuiApplication::clipboard()->setText(clipboard);
    WindowFixture fx;
    fx.preset("sieg", "0");
    QStringList stored{"2", "7", "4", "5"};
    stored[box] = QStringLiteral("abc");
    for (int i = 0; i < 4; ++i)
        fx.preset(QStringLiteral("val%1").arg(i + 1), stored[i]);
    fx.open();
    // Comparing the whole list also proves that the three good boxes raised nothing and that the
    // repair was told only once.
    QCOMPARE(fx.services.messageTexts(), messages);
    QCOMPARE(coefficients(fx), expected);
}

void TestStartupWindow::storedNotation_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    // With the notation option stored as on, all four texts are rewritten with two decimals, 0
    // included: 2,5 becomes 2,50E+00.
    QTest::newRow("numbers come up scientific")
        << QStringList{"2", "-3", localized("2,5"), "0"}
        << QStringList{localized("2,00E+00"), localized("-3,00E+00"), localized("2,50E+00"),
                       localized("0,00E+00")};
    // A text already in scientific form passes through unchanged while its plain neighbours are
    // converted.
    QTest::newRow("stored scientific stays")
        << QStringList{localized("1,50E+00"), "1", "0", "0"}
        << QStringList{localized("1,50E+00"), localized("1,00E+00"), localized("0,00E+00"),
                       localized("0,00E+00")};
}

void TestStartupWindow::storedNotation()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    WindowFixture fx;
    fx.preset("nota", "1");
    fx.preset("sieg", "0");
    for (int i = 0; i < 4; ++i)
        fx.preset(QStringLiteral("val%1").arg(i + 1), stored[i]);
    fx.open();
    QCOMPARE(coefficients(fx), expected);
    QVERIFY(fx.action("mnuNota")->isChecked());
    QVERIFY(fx.action("Toolbar1:Not")->isChecked());
    QVERIFY(fx.services.messages.empty());
}

void TestStartupWindow::storedSwitches_data()
{
    // The rows fix how a stored switch is read: 1 is on, another number is off, and a text that is
    // no number leaves the default. So ontop=2 switches off an option that is on by default, and
    // ontop=x leaves it on.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("on");
    QTest::newRow("ontop 0 is off") << "ontop"
                                    << "0"
                                    << "mnuVisible" << false;
    QTest::newRow("ontop 2 is off") << "ontop"
                                    << "2"
                                    << "mnuVisible" << false;
    QTest::newRow("ontop x keeps the default on") << "ontop"
                                                  << "x"
                                                  << "mnuVisible" << true;
    QTest::newRow("sieg 0 is off") << "sieg"
                                   << "0"
                                   << "mnuIgualacero" << false;
    QTest::newRow("simpli 0 is off") << "simpli"
                                     << "0"
                                     << "mnusimpli" << false;
    QTest::newRow("simplireal 0 is off") << "simplireal"
                                         << "0"
                                         << "mnusimplireal" << false;
    QTest::newRow("avan 1 is on") << "avan"
                                  << "1"
                                  << "mnuAvanzado" << true;
    // An empty text counts as no number, so it gives the default too, which for this option is
    // off.
    QTest::newRow("avan empty keeps the default off") << "avan"
                                                      << ""
                                                      << "mnuAvanzado" << false;
    QTest::newRow("nota 2 is off") << "nota"
                                   << "2"
                                   << "mnuNota" << false;
}

void TestStartupWindow::storedSwitches()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, item);
    QFETCH(bool, on);
    WindowFixture fx;
    fx.preset(key, stored);
    fx.open();
    QCOMPARE(fx.action(item)->isChecked(), on);
    // The same stored value has to reach the other two controls of this option and the real window
    // flag, not just the item named in the row.
    if (item == QLatin1String("mnuVisible")) {
        QCOMPARE(fx.action("mnuVisible1")->isChecked(), on);
        QCOMPARE(fx.action("Toolbar1:Sie")->isChecked(), on);
        QCOMPARE(onTop(fx), on);
    }
    if (item == QLatin1String("mnuAvanzado"))
        QCOMPARE(fx.child<QMenu>("mnuPi")->menuAction()->isVisible(), on);
    // Inverse relation: the fourth box can be edited only when the option that fixes it at 0 is
    // off.
    if (item == QLatin1String("mnuIgualacero"))
        QCOMPARE(coefficient(fx, 3)->isEnabled(), !on);
}

void TestStartupWindow::storedPlace_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    // The -1 is a marker read separately for x and y, so a row cannot ask for a real coordinate of
    // -1. The plain numbers count on an available area that starts at 0,0.
    QTest::addColumn<QPoint>("expected"); // -1: the default place on that axis
    // -120 twips are -8 pixels. A place that sticks out this little is pushed back to the edge at
    // 0, and the top, 300 / 15 = 20, is kept.
    QTest::newRow("negative left moved onto the screen") << "-120"
                                                         << "300" << QPoint(0, 20);
    QTest::newRow("a place that fits kept") << "120"
                                            << "300" << QPoint(8, 20);
    // 150.4 / 15 is 10.03, which rounds to pixel 10.
    QTest::newRow("fraction of a twip") << localized("150,4") << "0" << QPoint(10, 0);
    QTest::newRow("left not a number") << "abc"
                                       << "300" << QPoint(-1, 20);
    // 40000 is above 32767, the largest signed 16-bit number, so the left counts as unusable and
    // only that axis falls back. The top is still honoured.
    QTest::newRow("left beyond 16 bits") << "40000"
                                         << "300" << QPoint(-1, 20);
    QTest::newRow("only top stored") << QString() << "300" << QPoint(-1, 20);
    // 30000 fits into 16 bits and means pixel 2000. The value is readable but the place is off the
    // screen, so here both axes fall back, unlike in the rows with one unusable number.
    QTest::newRow("where a removed monitor was") << "30000"
                                                 << "300" << QPoint(-1, -1);
    // -3000 twips are 200 pixels above the screen, where the title bar could not be grabbed; again
    // the place is dropped as a whole.
    QTest::newRow("title bar above the screen") << "300"
                                                << "-3000" << QPoint(-1, -1);
}

void TestStartupWindow::storedPlace()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, expected);
    WindowFixture fx;
    // A null text means the key is not written at all, which is not the same as storing an empty
    // one.
    if (!left.isNull())
        fx.preset("lft", left);
    fx.preset("tp", top);
    Form1 &form = fx.open();
    const QPoint fallback = defaultPlace(form);
    QCOMPARE(form.pos(), QPoint(expected.x() == -1 ? fallback.x() : expected.x(),
                                expected.y() == -1 ? fallback.y() : expected.y()));
    // Holds for every row: whether kept, pushed or replaced, the place leaves the whole frame
    // visible.
    QVERIFY(available().contains(form.frameGeometry()));
}

void TestStartupWindow::calculatorCommand_data()
{
    // Raw file content instead of preset(), because these rows are about how the file is written:
    // the case of the group name and the quoting.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    // An empty array means that no file is created, so the platform's default command is expected.
    QTest::newRow("nothing stored") << QByteArray() << common::defaultCalculatorCommand();
    // Stored empty is stored: it is what is run, not the desktop's calculator.
    QTest::newRow("stored empty") << QByteArray("[Valors]\nadreca=\n") << QString("");
    QTest::newRow("written under valors")
        << QByteArray("[valors]\nadreca=galculator\n") << QStringLiteral("galculator");
    // Without the C++ escapes the line reads adreca="\"/opt/calc\"". The outer quotes and the
    // backslashes belong to the file format and go; the inner quotes are part of the command and
    // stay.
    QTest::newRow("quoted location") << QByteArray("[Valors]\nadreca=\"\\\"/opt/calc\\\"\"\n")
                                     << QStringLiteral("\"/opt/calc\"");
}

void TestStartupWindow::calculatorCommand()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    WindowFixture fx;
    if (!file.isEmpty()) {
        // Declared inside the block so that its destructor closes the file, and so flushes it,
        // before the window reads it.
        QFile out(fx.settingsStore().filePath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    fx.open();
    fx.action(QStringLiteral("mnuCalcu1"))->trigger();
    // Exactly one program start is expected. In the "stored empty" row the list holds one empty
    // string, which is not the same as an empty list.
    QCOMPARE(fx.services.startedPrograms, QStringList{expected});
}

void TestStartupWindow::exitAsksAndStores_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("button Salir") << "CmdSal";
    QTest::newRow("Ctrl+S") << "Ctrl+S";
    QTest::newRow("pop-up item") << "mnuSalir";
    QTest::newRow("File menu item") << "mnuSalir2";
}

void TestStartupWindow::exitAsksAndStores()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    Form1 &form = fx.open();
    // Stored below as -8 * 15 = -120 and 20 * 15 = 300. The place is saved as it is, even partly
    // off the screen; it is the next start that moves it back.
    form.move(-8, 20);
    coefficient(fx, 0)->setText(localized("2,5"));
    // Not a number yet, and still stored unchanged: the exit command does not check or repair the
    // boxes.
    coefficient(fx, 2)->setText(QStringLiteral("-"));
    fx.action("mnusimpli")->trigger();   // off
    fx.action("mnuAvanzado")->trigger(); // on

    if (entry == QLatin1String("CmdSal"))
        fx.child<QPushButton>("CmdSal")->click();
    else if (entry == QLatin1String("Ctrl+S"))
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    else
        fx.action(entry)->trigger();

    // One message only: a save that succeeds says nothing, so the question stands alone.
    QCOMPARE(fx.services.messages.size(), size_t(1));
    const ShownMessage &question = fx.services.messages.front();
    QCOMPARE(question.text, QStringLiteral("¿Desea salir de la aplicación?"));
    QCOMPARE(question.title, QStringLiteral("Salir"));
    QCOMPARE(question.icon, common::MessageIcon::Question);
    QCOMPARE(question.buttons, common::MessageButtons::YesNo);

    // Reads the values back through a store of the test's own, so the checks concern the file and
    // not what the form remembers. The word "missing" is returned for an absent key and cannot be
    // mistaken for a stored value.
    const settings::Store stored(fx.settingsStore().filePath());
    auto value = [&stored](const char *key) {
        return stored.read(QString::fromLatin1(key), QStringLiteral("missing"));
    };
    QCOMPARE(value("lft"), QStringLiteral("-120"));
    QCOMPARE(value("tp"), QStringLiteral("300"));
    QCOMPARE(value("val1"), localized("2,5"));
    QCOMPARE(value("val2"), QStringLiteral("1"));
    QCOMPARE(value("val3"), QStringLiteral("-"));
    QCOMPARE(value("val4"), QStringLiteral("0"));
    QCOMPARE(value("ontop"), QStringLiteral("1"));
    QCOMPARE(value("sieg"), QStringLiteral("1"));
    QCOMPARE(value("nota"), QStringLiteral("0"));
    QCOMPARE(value("simpli"), QStringLiteral("0"));
    QCOMPARE(value("simplireal"), QStringLiteral("1"));
    QCOMPARE(value("avan"), QStringLiteral("1"));
    QCOMPARE(value("adreca"), QStringLiteral("missing")); // not the exit command's
}

void TestStartupWindow::exitAnsweredYesCloses()
{
    WindowFixture fx;
    // The answers are queued beforehand, because the question is asked and answered within the
    // click itself.
    fx.services.yesNoAnswers.push_back(common::MessageAnswer::Yes);
    Form1 &form = fx.open();
    form.CmdSal_Click();
    QVERIFY(!form.isVisible());
}

void TestStartupWindow::exitAnsweredNoStaysAndCloseKeepsIt()
{
    WindowFixture fx;
    fx.services.yesNoAnswers.push_back(common::MessageAnswer::No);
    Form1 &form = fx.open();
    coefficient(fx, 0)->setText(QStringLiteral("4"));
    form.CmdSal_Click();
    QVERIFY(form.isVisible());
    QCOMPARE(coefficient(fx, 0)->text(), QStringLiteral("4"));
    // The state is written even though the answer was No: saving does not depend on how the
    // question is answered.
    const QByteArray afterNo = fileBytes(fx);
    QVERIFY(afterNo.contains("val1=4"));

    // Changed after the No, then closed by the title-bar button: the No's state is what stays.
    coefficient(fx, 0)->setText(QStringLiteral("9"));
    fx.action("mnuVisible1")->trigger();
    QVERIFY(form.close());
    QCOMPARE(fileBytes(fx), afterNo);

    // Destroys the first window, so that the second open() is a real new start on the same
    // settings. The reference form is no longer valid from here on.
    fx.form.reset();
    fx.open();
    QCOMPARE(coefficient(fx, 0)->text(), QStringLiteral("4"));
    // It was switched off after the No, and the title-bar close did not store that, so it comes
    // back on.
    QVERIFY(fx.action("mnuVisible")->isChecked());
}

void TestStartupWindow::exitWhileMinimisedStoresNoPlace()
{
    WindowFixture fx;
    Form1 &form = fx.open();
    coefficient(fx, 0)->setText(QStringLiteral("3"));
    // A minimised window has no useful place on the screen, so lft and tp are left out of the save
    // while the coefficients and options are still written.
    form.showMinimized();
    QVERIFY(form.isMinimized());
    fx.action("mnuSalir2")->trigger();
    QCOMPARE(fx.services.messages.size(), size_t(1));
    const settings::Store stored(fx.settingsStore().filePath());
    QCOMPARE(stored.read(QStringLiteral("lft"), QStringLiteral("missing")),
             QStringLiteral("missing"));
    QCOMPARE(stored.read(QStringLiteral("tp"), QStringLiteral("missing")),
             QStringLiteral("missing"));
    QCOMPARE(stored.read(QStringLiteral("val1"), QStringLiteral("missing")), QStringLiteral("3"));
    QCOMPARE(stored.read(QStringLiteral("avan"), QStringLiteral("missing")), QStringLiteral("0"));
}

void TestStartupWindow::closeButtonStoresNothing_data()
{
    QTest::addColumn<bool>("storedBefore");
    QTest::newRow("first run: no file appears") << false;
    QTest::newRow("stored file left as it was") << true;
}

void TestStartupWindow::closeButtonStoresNothing()
{
    QFETCH(bool, storedBefore);
    WindowFixture fx;
    if (storedBefore)
        fx.preset("val1", "6");
    const QByteArray before = fileBytes(fx);
    Form1 &form = fx.open();
    coefficient(fx, 0)->setText(QStringLiteral("8"));
    form.move(10, 10);
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    QVERIFY(fx.services.messages.empty());
    // Needed next to the byte comparison: fileBytes() gives an empty array both for no file and
    // for an empty one, so only this check proves that a first run creates nothing.
    QCOMPARE(QFile::exists(fx.settingsStore().filePath()), storedBefore);
    QCOMPARE(fileBytes(fx), before);
}

void TestStartupWindow::restartRestoresEverything()
{
    WindowFixture fx;
    fx.services.yesNoAnswers.push_back(common::MessageAnswer::Yes);
    Form1 &form = fx.open();
    form.move(8, 20);
    // Comes before the fourth box is filled, because while this option is on that box is disabled
    // and held at 0.
    fx.action("mnuIgualacero")->trigger(); // off
    coefficient(fx, 0)->setText(QStringLiteral("2"));
    coefficient(fx, 1)->setText(QStringLiteral("-3"));
    coefficient(fx, 2)->setText(localized("0,5"));
    coefficient(fx, 3)->setText(QStringLiteral("7"));
    fx.action("mnuVisible1")->trigger();   // off
    fx.action("mnusimplireal")->trigger(); // off
    fx.action("mnuAvanzado")->trigger();   // on
    // Switched last, so that it converts the texts already entered; the 7 becomes 7,00E+00.
    fx.action("mnuNota")->trigger();       // on
    // Taken before leaving, since the window and its boxes are destroyed before the comparison.
    const QStringList shown = coefficients(fx);
    form.CmdSal_Click();
    QVERIFY(!form.isVisible());

    fx.form.reset();
    Form1 &next = fx.open();
    // The place survives the trip through twips exactly: 8 and 20 are stored as 120 and 300 and
    // divided by 15 again.
    QCOMPARE(next.pos(), QPoint(8, 20));
    QCOMPARE(coefficients(fx), shown);
    // Makes sure the remembered texts really were in scientific form, so that the comparison above
    // also covers the notation.
    QCOMPARE(shown.at(3), localized("7,00E+00"));
    QVERIFY(!fx.action("mnuVisible")->isChecked());
    QVERIFY(!onTop(fx));
    QVERIFY(!fx.action("mnuIgualacero")->isChecked());
    QVERIFY(coefficient(fx, 3)->isEnabled());
    QVERIFY(!fx.action("mnusimplireal")->isChecked());
    QVERIFY(fx.action("mnusimpli")->isChecked());
    QVERIFY(fx.action("mnuAvanzado")->isChecked());
    QVERIFY(fx.action("mnuNota")->isChecked());
}

// The rows come from the shared helper and have to provide the two columns fetched below,
// situation and reasonPart.
void TestStartupWindow::exitThatCannotStoreSaysWhy_data() { addFailingSaveRows(); }

// «Salir» that cannot store the state says so, why and where, before the question whether to
// quit; what the file held stays.
void TestStartupWindow::exitThatCannotStoreSaysWhy()
{
    QFETCH(QString, situation);
    QFETCH(QString, reasonPart);
    WindowFixture fx;
    fx.preset(QStringLiteral("val1"), QStringLiteral("3"));
    const QString file = fx.settingsStore().filePath();
    // Built after preset(), which still needs a file it can write to, and before the window opens.
    FailingSave failing(situation, file, fx.dir.path());
    // Some situations cannot be set up on every machine; such a row is skipped with its reason
    // instead of failing.
    if (!failing.skipReason().isEmpty())
        QSKIP(qPrintable(failing.skipReason()));
    QVERIFY(failing.isReady());
    const QByteArray before = fileBytes(fx);
    fx.services.yesNoAnswers.push_back(common::MessageAnswer::Yes);
    Form1 &form = fx.open();
    coefficient(fx, 0)->setText(QStringLiteral("5"));
    form.CmdSal_Click();
    // Looked at while the situation holds: a file system of the row's own is still mounted.
    const QByteArray after = situation == QLatin1String("link") ? QByteArray() : fileBytes(fx);
    // Called before the first comparison, because a QCOMPARE or QVERIFY that fails returns at once
    // and would pass over it.
    failing.writable();

    // The order matters: front() is the report of the failed save, back() is the question.
    QCOMPARE(fx.services.messages.size(), size_t(2));
    const ShownMessage &told = fx.services.messages.front();
    QVERIFY2(
        told.text.startsWith(QStringLiteral("No se ha podido guardar la configuración en ") + file),
        qPrintable(told.text));
    QVERIFY2(told.text.contains(reasonPart), qPrintable(told.text));
    QCOMPARE(told.title, QStringLiteral("Error"));
    QCOMPARE(told.icon, common::MessageIcon::Critical);
    QCOMPARE(told.buttons, common::MessageButtons::Ok);
    QCOMPARE(fx.services.messages.back().text, QStringLiteral("¿Desea salir de la aplicación?"));
    // A failed save does not hold the user back; with Yes the window still closes.
    QVERIFY(!form.isVisible());
    // In this row the check is that the path is still a link, that is, that the failed save did
    // not put a plain file in its place. The other rows compare the content.
    if (situation == QLatin1String("link"))
        QVERIFY(QFileInfo(file).isSymLink());
    else
        QCOMPARE(after, before);
}

// A file the store cannot use is copied aside at the first save; the user hears of it once,
// with the place of the copy, and the next save has nothing to tell.
void TestStartupWindow::damagedFileSetAsideIsToldOnce()
{
    WindowFixture fx;
    const QString file = fx.settingsStore().filePath();
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The group header lacks its closing bracket, which is what makes the file unusable.
        out.write("[Valors\nval1=3\n");
    }
    Form1 &form = fx.open();
    form.CmdSal_Click();
    QCOMPARE(fx.services.messages.size(), size_t(2));
    const ShownMessage &told = fx.services.messages.front();
    QVERIFY2(told.text.contains(QStringLiteral("dañado")), qPrintable(told.text));
    QVERIFY2(told.text.contains(file + QStringLiteral(".corrupt")), qPrintable(told.text));
    // An exclamation, not the critical icon of a save that failed: the user is only told where the
    // old content went.
    QCOMPARE(told.icon, common::MessageIcon::Exclamation);
    QCOMPARE(fx.services.messages.back().text, QStringLiteral("¿Desea salir de la aplicación?"));
    QFile aside(file + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The copy holds the damaged content byte for byte, so nothing the user had written is lost.
    QCOMPARE(aside.readAll(), QByteArray("[Valors\nval1=3\n"));

    fx.services.messages.clear();
    form.CmdSal_Click();
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("¿Desea salir de la aplicación?")});
}

// Two copies of the program, each a process of its own, on one settings folder: both start,
// the first switches «Notación científica» on and leaves, then the second switches «Siempre =
// 0» off and leaves. Each change stays; the second copy's old idea of the first option does
// not undo it.
void TestStartupWindow::twoRunningCopiesKeepEachOthersOptions()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Sends the settings of both copies to one temporary folder, which also keeps the test away
    // from the real user's settings.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess first;
    QProcess second;
    for (QProcess *copy : {&first, &second}) {
        copy->setProcessEnvironment(environment);
        // Error output goes straight to the test's own; standard output stays readable here, as it
        // carries the "listo" line and any messages.
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QStringLiteral(CUADRIX_SETTINGS_COPY), {});
        QVERIFY(copy->waitForStarted());
    }
    // Both have read the settings before either leaves.
    for (QProcess *copy : {&first, &second}) {
        QVERIFY(copy->waitForReadyRead(30000));
        QCOMPARE(copy->readLine().trimmed(), QByteArray("listo"));
    }
    first.write("mnuNota\n");
    // The first copy has to be gone, its save done, before the second is told to leave; otherwise
    // the order of the two saves would be left to chance.
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitCode(), 0);
    second.write("mnuIgualacero\n");
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 0);
    const QByteArray told = first.readAll() + second.readAll();
    QVERIFY2(!told.contains("No se ha podido guardar"), told.constData());

    const settings::Store stored(config.filePath(QStringLiteral("Cdx.conf")));
    // The second copy started while nota was still 0 and saved last, so a 1 here proves that it
    // did not write its own old value back.
    QCOMPARE(stored.read(QStringLiteral("nota"), QStringLiteral("missing")), QStringLiteral("1"));
    QCOMPARE(stored.read(QStringLiteral("sieg"), QStringLiteral("missing")), QStringLiteral("0"));
    // What neither changed is stored as both had it.
    QCOMPARE(stored.read(QStringLiteral("simpli"), QStringLiteral("missing")), QStringLiteral("1"));
    QCOMPARE(stored.read(QStringLiteral("avan"), QStringLiteral("missing")), QStringLiteral("0"));
}

// Start-up reads all its values from one reading of the file, the exit command stores them
// after at most one more, however long the file is.
void TestStartupWindow::settingsFileReadOncePerStartAndExit()
{
    WindowFixture fx;
    {
        QFile file(fx.settingsStore().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A coefficient, an option and a place, so that different kinds of settings are all read
        // from that one opening.
        file.write("[Valors]\nval1=2\nnota=1\nlft=300\n");
        for (int i = 0; i < 1000; ++i)
            file.write("; notes of the user's own, which make the file long\n");
    }
    // Starts watching only after the file has been written and closed, so the test's own access is
    // not counted.
    FileOpens opens(fx.settingsStore().filePath());
    QVERIFY(opens.isValid());
    Form1 &form = fx.open();
    QCOMPARE(opens.take(), 1);
    QCOMPARE(coefficient(fx, 0)->text(), localized(QStringLiteral("2,00E+00")));
    form.CmdSal_Click();
    QVERIFY(opens.take() <= 1);
    QCOMPARE(fx.services.messages.size(), size_t(1)); // the question alone
}

void TestStartupWindow::centring_data()
{
    // Four ways to the same command; each has to give the same place.
    QTest::addColumn<QString>("entry");
    QTest::newRow("F3") << "F3";
    QTest::newRow("Options menu item") << "mnuCentrar1";
    QTest::newRow("pop-up item") << "mnuCentrar";
    QTest::newRow("toolbar button Cen") << "Toolbar1:Cen";
}

void TestStartupWindow::centring()
{
    QFETCH(QString, entry);
    WindowFixture fx;
    Form1 &form = fx.open();
    const QSize size = form.size();
    if (entry == QLatin1String("F3"))
        QTest::keyClick(&form, Qt::Key_F3);
    else
        fx.action(entry)->trigger();

    // Twips, the difference halved with the fraction dropped, then back to pixels.
    const QRect outer = form.frameGeometry();
    // Integer division drops half a twip, which can decide a pixel. Example: screen 1025 wide,
    // window 500: (15375 - 7500) / 2 = 3937, and 3937 / 15 = 262.47 gives 262, whereas halving the
    // 525 pixels directly gives 262.5, rounded to 263.
    const int leftTwips = (screen().width() * 15 - outer.width() * 15) / 2;
    const int topTwips = (screen().height() * 15 - outer.height() * 15) / 2;
    QCOMPARE(form.pos(), QPoint(screen().x() + qRound(leftTwips / 15.0),
                                screen().y() + qRound(topTwips / 15.0)));
    QCOMPARE(form.size(), size);
}

void TestStartupWindow::centringWhileMinimisedDoesNothing()
{
    WindowFixture fx;
    Form1 &form = fx.open();
    // A place near the corner, so that a centring carried out despite the minimised state would
    // show up in the position.
    form.move(5, 6);
    form.showMinimized();
    // Only the pop-up menu reaches a minimised window; the other entries are tried as well.
    for (const char *entry : {"mnuCentrar", "mnuCentrar1", "Toolbar1:Cen"})
        fx.action(QLatin1String(entry))->trigger();
    QCOMPARE(form.pos(), QPoint(5, 6));
}

void TestStartupWindow::sizeNeverChanges()
{
    WindowFixture fx;
    Form1 &form = fx.open();
    const QSize size = form.size();
    // The width is held in 16 bits and the height as a double. At 15 twips to a pixel the width
    // fits up to 2184 pixels (32760); 2185 would give 32775, beyond 32767.
    QCOMPARE(fx.access().initialWidth(), qint16(size.width() * 15));
    QCOMPARE(fx.access().initialHeight(), double(size.height() * 15));
    // The window has to refuse a larger size set by code, and minimising and restoring must bring
    // back the same size as well.
    form.resize(size + QSize(100, 50));
    QCOMPARE(form.size(), size);
    form.showMinimized();
    form.showNormal();
    QCOMPARE(form.size(), size);
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file; without it the meta-object
// code would be missing at link time.
QTEST_MAIN(TestStartupWindow)
#include "test_startup_window.moc"
