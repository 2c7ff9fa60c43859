/*
 * Drives the Edit commands of a real window through the menu, the toolbar and the keyboard, and
 * checks the boxes, the clipboard, the item states and the dialogs and beeps recorded by the
 * fixture. A case opens an EditWindow, fills the boxes, gives one the focus, loads the clipboard
 * and then runs a command. The order matters, because entering a box selects its text and item
 * states are worked out when the menu opens or a key is matched. The clipboard is shared by the
 * whole process, so it is emptied before every case.
 */
#include "window_fixture.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Counts from 0, as the object names do; captions and messages count the same boxes from 1.
QString boxName(int index) { return QStringLiteral("Text1(%1)").arg(index); }

// The number in brackets is the one the user sees, so it belongs to the box with index 0.
const QString invalidPasteInBox1 =
    QStringLiteral("Valor actual del texto (1) no válido\nSe procede a reparar el texto.");

// What the clipboard is made to hold before a case.
enum class Clip { Nothing, Text, PictureOnly, HtmlOnly };

// The text matters only for Clip::Text; the other kinds ignore it.
void fillClipboard(Clip kind, const QString &text = QString())
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (kind) {
    case Clip::Nothing: clipboard->clear(); break;
    case Clip::Text: clipboard->setText(text); break;
    case Clip::PictureOnly: {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // setMimeData takes ownership of this object, so it must be allocated on the heap and not
        // deleted here.
        auto *data = new QMimeData;
        data->setImageData(picture);
        clipboard->setMimeData(data);
        break;
    }
    case Clip::HtmlOnly: {
        auto *data = new QMimeData;
        // Setting HTML adds no plain text beside it, so hasText() stays false although a 5 would
        // be visible.
        data->setHtml(QStringLiteral("<b>5</b>"));
        clipboard->setMimeData(data);
        break;
    }
    }
}

bool clipboardHoldsText()
{
    // mimeData() may return null, so the pointer is tested before it is used.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// A window that keeps the item off whatever the focused box holds.
void keepDisabled(QAction *item)
{
    // Each time something enables the item, it is switched off again at once. The inner
    // setEnabled(false) emits changed once more, but by then the item is disabled and the
    // recursion ends. With item as the context object the connection goes away together with it.
    QObject::connect(item, &QAction::changed, item, [item] {
        if (item->isEnabled())
            item->setEnabled(false);
    });
    item->setEnabled(false);
}

} // namespace

Q_DECLARE_METATYPE(Clip)

// A window opened for one case: every box open to typing ("Siempre = 0" off), an empty
// clipboard and no dialogs recorded.
class EditWindow : public WindowFixture
{
public:
    EditWindow()
    {
        // The setting is written before open(), so that the window starts with it. The clipboard
        // and the recorded services are cleared afterwards, which keeps anything from the opening
        // out of a case's counts.
        preset(QStringLiteral("sieg"), QStringLiteral("0"));
        open();
        QGuiApplication::clipboard()->clear();
        services.clear();
    }

    QLineEdit *coefficient(int i) const { return box(boxName(i)); }
    QAction *item(const char *name) const { return action(QLatin1String(name)); }
    QMenu *menu() const { return child<QMenu>(QStringLiteral("mnuEdi")); }
    QPushButton *button(const char *name) const { return child<QPushButton>(QLatin1String(name)); }

    void setCoefficients(const QStringList &texts)
    {
        // value(i) gives an empty text for a missing entry, so a list shorter than four empties
        // the remaining boxes. The texts are written with a comma and put into the regional form
        // here.
        for (int i = 0; i < 4; ++i)
            coefficient(i)->setText(localized(texts.value(i)));
    }

    // Puts the focus into a box the way Tab does, so that it has just received it.
    QLineEdit *enter(int index)
    {
        // Focus goes to a button first, since setting it on a box that already has it would cause
        // no focus event. With the Tab reason a QLineEdit selects its whole text, so a case that
        // needs a caret or a partial selection must set it after this call.
        button("CmdCal")->setFocus(Qt::TabFocusReason);
        coefficient(index)->setFocus(Qt::TabFocusReason);
        return coefficient(index);
    }

    // A box of the result columns after 1, -3, 2, 0 was solved.
    QLineEdit *solvedBox(const QString &name)
    {
        setCoefficients({"1", "-3", "2", "0"});
        // Solves through the menu item, so the result boxes are filled the way they are for a
        // user: 1, -3, 2, 0 gives the roots 2 and 1.
        item("mnuCalcular")->trigger();
        QLineEdit *solved = box(name);
        // A missing or empty box only causes a warning here and may be returned as null, so
        // callers have to check the pointer and the text themselves.
        if (!solved || solved->text().isEmpty())
            qWarning("%s holds no result", qPrintable(name));
        return solved;
    }

    // What the platform raises as the menu drops down.
    void openMenu() { emit menu()->aboutToShow(); }

    void runToolbar(const char *key)
    {
        // Toolbar buttons are actions of their own, found under the toolbar's name and their key.
        // The state of the menu item for the same command therefore does not hold them back.
        QAction *button = action(QStringLiteral("Toolbar1:") + QLatin1String(key));
        // A failed check leaves only this helper. The test is marked as failed, but its caller
        // carries on with the next line.
        QVERIFY(button);
        button->trigger();
    }
};

class TestEditWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void selectionItems_data();
    void selectionItems();
    void pasteItem_data();
    void pasteItem();
    void undoItem();
    void clearItem_data();
    void clearItem();
    void clearAllItem_data();
    void clearAllItem();
    void captionsFollowTheEditedBoxWhileAResultBoxHasTheFocus();
    void aButtonWithTheFocusSwitchesTheTextItemsOff_data();
    void aButtonWithTheFocusSwitchesTheTextItemsOff();
    void commandsOnAButtonReportTheMissingText_data();
    void commandsOnAButtonReportTheMissingText();
    void statesAreWorkedOutWhenTheMenuReallyDropsDown();

    void commands_data();
    void commands();
    void undoTakesBackTheLastEdit();
    void readOnlyBoxesKeepTheirText_data();
    void readOnlyBoxesKeepTheirText();
    void clearAllEmptiesTheBoxesAndTheClipboard_data();
    void clearAllEmptiesTheBoxesAndTheClipboard();
    void pastedTextThatIsNotANumberIsRepaired();
    void toolbarRunsADisabledItemsCommand_data();
    void toolbarRunsADisabledItemsCommand();

    void shortcutsWorkThroughTheItems_data();
    void shortcutsWorkThroughTheItems();
    void shortcutWorksOutTheStatesAfresh();
    void copyKeyInALockedBoxCopiesItsWholeText_data();
    void copyKeyInALockedBoxCopiesItsWholeText();
    void shortcutOfAnItemWithNothingToDoDoesNothing_data();
    void shortcutOfAnItemWithNothingToDoDoesNothing();
    void disabledItemsKeyRunsNoBuiltInEditing_data();
    void disabledItemsKeyRunsNoBuiltInEditing();
    void disabledCopyKeyCopiesNothingFromALockedBox_data();
    void disabledCopyKeyCopiesNothingFromALockedBox();
    void selectAllKeySelectsTheWholeText_data();
    void selectAllKeySelectsTheWholeText();
    void aSilentClipboardOwnerHoldsNothingUp();
};

// Qt Test calls this before every test and every row. The clipboard outlives the window of a case,
// so without this a text could leak into the next one.
void TestEditWindow::init() { QGuiApplication::clipboard()->clear(); }

// The focused box holds "25" and the selection is as the row says; box 2 is being edited.
void TestEditWindow::selectionItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart"); // -1: the caret at 1, nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<bool>("copyAndCut");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("selectCaption");

    // Start 0 and length 2 cover all of 25, the one case in which Copy is on while Select is off.
    QTest::newRow("whole text selected: nothing left to select")
        << "25" << 0 << 2 << true << false << "&Seleccionar";
    QTest::newRow("caret with nothing selected: all three, numbered")
        << "25" << -1 << 0 << true << true << "&Seleccionar (2º)";
    QTest::newRow("part of the text selected: all three, numbered")
        << "25" << 1 << 1 << true << true << "&Seleccionar (2º)";
    QTest::newRow("empty box: none of the three")
        << "" << -1 << 0 << false << false << "&Seleccionar";
}

void TestEditWindow::selectionItems()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(bool, copyAndCut);
    QFETCH(bool, select);
    QFETCH(QString, selectCaption);

    EditWindow w;
    w.coefficient(1)->setText(text);
    QLineEdit *box = w.enter(1);
    // enter() has just selected the whole text; placing the caret drops that selection.
    if (selectionStart < 0)
        box->setCursorPosition(1);
    else
        box->setSelection(selectionStart, selectionLength);
    // The opposite of what is expected, so that each state is seen to be set.
    for (const char *name : {"mnuCopiar", "mnuCortar", "mnuseleccionar"})
        w.item(name)->setEnabled(!copyAndCut);
    // Select has its own expected value, so it is set again after the loop. In the first row Copy
    // and Cut start off while Select starts on, and the menu has to turn all three round.
    w.item("mnuseleccionar")->setEnabled(!select);

    // The handlers of aboutToShow run before this call returns, so the states can be read straight
    // away without showing the menu.
    w.openMenu();

    QCOMPARE(w.item("mnuCopiar")->isEnabled(), copyAndCut);
    QCOMPARE(w.item("mnuCortar")->isEnabled(), copyAndCut);
    QCOMPARE(w.item("mnuseleccionar")->isEnabled(), select);
    QCOMPARE(w.item("mnuseleccionar")->text(), selectCaption);
    QCOMPARE(w.services.messages.size(), size_t(0));
}

void TestEditWindow::pasteItem_data()
{
    QTest::addColumn<Clip>("clip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    // The separator has to suit the locale the test runs under, hence localized().
    QTest::newRow("12,5 with the regional separator") << Clip::Text << localized("12,5") << true;
    QTest::newRow("a signed number with an exponent") << Clip::Text << localized("-1,5E+3") << true;
    QTest::newRow("letters only") << Clip::Text << "abc" << false;
    // A number at the start is not enough: the whole text has to be readable.
    QTest::newRow("a number followed by letters") << Clip::Text << "12abc" << false;
    QTest::newRow("nothing") << Clip::Nothing << "" << false;
    QTest::newRow("an empty text") << Clip::Text << "" << false;
    QTest::newRow("only a picture") << Clip::PictureOnly << "" << false;
    // The clipboard is not empty in this row or the one before, yet neither offers plain text,
    // which is what Paste goes by.
    QTest::newRow("only formatted text, no plain text") << Clip::HtmlOnly << "" << false;
}

void TestEditWindow::pasteItem()
{
    QFETCH(Clip, clip);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    EditWindow w;
    w.enter(0);
    fillClipboard(clip, text);
    // Starts from the wrong state, so a handler that did nothing could not pass.
    w.item("mnuPegar")->setEnabled(!enabled);

    w.openMenu();

    QCOMPARE(w.item("mnuPegar")->isEnabled(), enabled);
}

void TestEditWindow::undoItem()
{
    EditWindow w;
    QLineEdit *box = w.enter(0);
    w.openMenu();
    QVERIFY(!w.item("mnuDeshacer")->isEnabled()); // a box just entered has no edit behind it

    // The digit replaces whatever enter() selected, which gives the box its first edit to take
    // back.
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), QStringLiteral("7"));
    w.openMenu();
    QVERIFY(w.item("mnuDeshacer")->isEnabled());
}

// Box `field` is the one being edited while another box has the focus.
void TestEditWindow::clearItem_data()
{
    QTest::addColumn<int>("field"); // -1: no box has had the focus yet
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("caption");

    // The number comes from the box edited last, counted from 1: field 2 gives (3º).
    QTest::newRow("third box with text") << 2 << "7" << true << "&Borrar (3º)";
    QTest::newRow("third box empty") << 2 << "" << false << "&Borrar";
    QTest::newRow("fourth box with text") << 3 << "7" << true << "&Borrar (4º)";
    QTest::newRow("no box edited yet: the first one counts") << -1 << "7" << true << "&Borrar (1º)";
    // The focus is on the second box, which holds 2, yet the item is off because the empty first
    // box is the one that counts.
    QTest::newRow("no box edited yet, first one empty") << -1 << "" << false << "&Borrar";
}

void TestEditWindow::clearItem()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, caption);

    EditWindow w;
    w.setCoefficients({"1", "2", "3", "4"});
    const int box = field < 0 ? 0 : field;
    w.coefficient(box)->setText(text);
    if (field < 0) {
        w.enter(1);
        // Entering a box makes it the edited one, so that record is dropped again to get the state
        // before any box was edited. The focus itself stays where it is.
        w.access().forgetEditedBox();
    } else {
        // Edited, then left for a result box: the item follows the edited box, not the focus.
        w.enter(field);
        // A result box takes the focus without becoming the edited box, so the caption must go on
        // naming the coefficient box.
        w.box(QStringLiteral("Text2"))->setFocus(Qt::MouseFocusReason);
    }
    w.item("mnuBorrar1")->setEnabled(!enabled);

    w.openMenu();

    QCOMPARE(w.item("mnuBorrar1")->isEnabled(), enabled);
    QCOMPARE(w.item("mnuBorrar1")->text(), caption);
}

void TestEditWindow::clearAllItem_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("all four empty") << QStringList{"", "", "", ""} << false;
    // One box with text is enough, and it is neither the first one nor the one with the focus.
    QTest::newRow("only the last one holds text") << QStringList{"", "", "", "4"} << true;
    QTest::newRow("all four hold text") << QStringList{"1", "2", "3", "4"} << true;
}

void TestEditWindow::clearAllItem()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, enabled);

    EditWindow w;
    w.setCoefficients(texts);
    w.enter(0);
    // Set to the opposite beforehand, so the result must come from opening the menu.
    w.item("mnuBorrarTodo")->setEnabled(!enabled);

    w.openMenu();

    QCOMPARE(w.item("mnuBorrarTodo")->isEnabled(), enabled);
    QCOMPARE(w.item("mnuBorrarTodo")->text(), QStringLiteral("B&orrar Todo"));
}

// After box 2 was edited the focus goes to the first result: the captions keep naming box 2,
// while the commands act on the result.
void TestEditWindow::captionsFollowTheEditedBoxWhileAResultBoxHasTheFocus()
{
    EditWindow w;
    w.setCoefficients({"1", "-3", "2", "0"});
    // Solves by calling the button's handler directly; the first root of X²-3X+2 is then in Text2.
    w.form->CmdCal_Click();
    QLineEdit *text2 = w.box(QStringLiteral("Text2"));
    QCOMPARE(text2->text(), QStringLiteral("2"));
    QLineEdit *box2 = w.enter(1);
    box2->setText(QStringLiteral("-3"));
    text2->setFocus(Qt::TabFocusReason);
    // Removes the selection made by entering with Tab, so the Copy below has to fall back on the
    // whole text.
    text2->setCursorPosition(0);

    w.openMenu();
    QCOMPARE(w.item("mnuseleccionar")->text(), QStringLiteral("&Seleccionar (2º)"));
    QCOMPARE(w.item("mnuBorrar1")->text(), QStringLiteral("&Borrar (2º)"));
    QVERIFY(w.item("mnuCopiar")->isEnabled());
    QVERIFY(!w.item("mnuDeshacer")->isEnabled()); // a locked box cannot undo

    w.item("mnuCopiar")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2"));
    // Copy with nothing selected selects the text first, and that selection stays afterwards.
    QCOMPARE(text2->selectedText(), QStringLiteral("2"));

    // The Copy above left everything selected. Without this step the check on Select all would
    // pass even if the command did nothing.
    text2->setCursorPosition(0);
    w.item("mnuseleccionar")->trigger();
    QCOMPARE(text2->selectedText(), QStringLiteral("2"));

    // Clear and Cut ask the locked box to delete: it keeps its text, and so does box 2.
    text2->setCursorPosition(0);
    w.item("mnuBorrar1")->trigger();
    w.item("mnuCortar")->trigger();
    QCOMPARE(text2->text(), QStringLiteral("2"));
    // The captions name box 2 while the focus is elsewhere. This makes sure that the delete
    // commands did not follow the caption and change that box.
    QCOMPARE(box2->text(), QStringLiteral("-3"));
    QCOMPARE(QApplication::focusWidget(), text2);
    QCOMPARE(w.services.messages.size(), size_t(0));
}

void TestEditWindow::aButtonWithTheFocusSwitchesTheTextItemsOff_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("undoBefore");
    QTest::newRow("CmdCal, Undo on before") << "CmdCal" << true;
    QTest::newRow("CmdCal, Undo off before") << "CmdCal" << false;
    QTest::newRow("CmdSal") << "CmdSal" << true;
}

void TestEditWindow::aButtonWithTheFocusSwitchesTheTextItemsOff()
{
    QFETCH(QString, button);
    QFETCH(bool, undoBefore);

    EditWindow w;
    w.setCoefficients({"1", "2", "3", "4"});
    // Makes the value menus visible, which the next line confirms; their states are compared
    // further down.
    w.item("mnuAvanzado")->trigger(); // the value tools are switched off too
    QVERIFY(w.child<QMenu>(QStringLiteral("mnuPi"))->menuAction()->isVisible());
    w.enter(1);
    w.openMenu(); // numbered captions to begin with
    QCOMPARE(w.item("mnuBorrar1")->text(), QStringLiteral("&Borrar (2º)"));
    // A number on the clipboard turns Paste on, so its later switch-off can only be due to the
    // button having the focus.
    fillClipboard(Clip::Text, QStringLiteral("5"));
    w.openMenu();
    QVERIFY(w.item("mnuPegar")->isEnabled());
    // Set by hand after the last opening of the menu, which would otherwise have worked it out
    // from the box.
    w.item("mnuDeshacer")->setEnabled(undoBefore);
    w.child<QPushButton>(button)->setFocus(Qt::TabFocusReason);

    w.openMenu();

    for (const char *name : {"mnuPegar", "mnuCortar", "mnuCopiar", "mnuBorrar1", "mnuBorrarTodo",
                             "mnuseleccionar", "mnuInvertir"})
        QVERIFY2(!w.item(name)->isEnabled(), name);
    for (const char *name : {"mnuPi", "mnuElv"})
        QVERIFY2(!w.child<QMenu>(QLatin1String(name))->menuAction()->isEnabled(), name);
    QCOMPARE(w.item("mnuBorrar1")->text(), QStringLiteral("&Borrar"));
    QCOMPARE(w.item("mnuseleccionar")->text(), QStringLiteral("&Seleccionar"));
    // Undo is left as it was, on or off, unlike the other text items. That is why the rows start
    // from both states.
    QCOMPARE(w.item("mnuDeshacer")->isEnabled(), undoBefore);
    QCOMPARE(w.services.messages.size(), size_t(0));
}

// Every command but Undo hands the missing text to the shared dispatcher; Undo just does
// nothing.
void TestEditWindow::commandsOnAButtonReportTheMissingText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("reported");
    QTest::newRow("Cut") << "Cor" << true;
    QTest::newRow("Copy") << "Cop" << true;
    QTest::newRow("Paste") << "Peg" << true;
    QTest::newRow("Clear") << "Bor" << true;
    // The empty key stands for the menu item: this command is run from the menu and the others
    // from the toolbar.
    QTest::newRow("Select all") << "" << true;
    QTest::newRow("Undo") << "Des" << false;
}

void TestEditWindow::commandsOnAButtonReportTheMissingText()
{
    QFETCH(QString, key);
    QFETCH(bool, reported);

    EditWindow w;
    w.setCoefficients({"1", "2", "3", "4"});
    fillClipboard(Clip::Text, QStringLiteral("5"));
    w.button("CmdCal")->setFocus(Qt::TabFocusReason);
    // All the items start enabled, so finding them off afterwards shows that the missing text was
    // reported. For the menu row it is needed anyway, as a disabled action does not trigger.
    for (const char *name :
         {"mnuPegar", "mnuCortar", "mnuCopiar", "mnuBorrar1", "mnuBorrarTodo", "mnuseleccionar"})
        w.item(name)->setEnabled(true);

    if (key.isEmpty())
        w.item("mnuseleccionar")->trigger();
    else
        w.runToolbar(qPrintable(key));

    // Whichever command was reported, all these items go off together; after Undo they are still
    // on.
    QCOMPARE(w.item("mnuPegar")->isEnabled(), !reported);
    QCOMPARE(w.item("mnuBorrarTodo")->isEnabled(), !reported);
    QCOMPARE(w.item("mnuseleccionar")->isEnabled(), !reported);
    QCOMPARE(w.services.messages.size(), size_t(0));
    // Nothing was cut, copied or pasted: the clipboard keeps its 5 and the boxes keep 1 to 4.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.coefficient(i)->text(), QString::number(i + 1));
}

void TestEditWindow::statesAreWorkedOutWhenTheMenuReallyDropsDown()
{
    EditWindow w;
    w.setCoefficients({"1", "", "3", "4"});
    QLineEdit *box = w.enter(1);
    fillClipboard(Clip::Text, localized("12,5"));
    // These items are expected off for the empty second box, and Paste on, so each begins in the
    // other state.
    for (const char *name : {"mnuCopiar", "mnuseleccionar", "mnuBorrar1"})
        w.item(name)->setEnabled(true);
    w.item("mnuPegar")->setEnabled(false);

    QMenu *menu = w.menu();
    // Shows the menu for real, where the other tests only emit the signal. QTRY_VERIFY keeps
    // events running until it is visible.
    menu->popup(box->mapToGlobal(QPoint(0, box->height())));
    QTRY_VERIFY(menu->isVisible());
    // The open menu must not take the focus from the box, since the states are worked out from the
    // focused widget.
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(!w.item("mnuCopiar")->isEnabled());
    QVERIFY(!w.item("mnuseleccionar")->isEnabled());
    QVERIFY(!w.item("mnuBorrar1")->isEnabled());
    QVERIFY(w.item("mnuPegar")->isEnabled());
    // The focused box is empty, but the other three hold text.
    QVERIFY(w.item("mnuBorrarTodo")->isEnabled());
    menu->hide();
    QTRY_VERIFY(!menu->isVisible());
}

// Each command on box 1, from a text, a selection and a clipboard. "|" marks the caret when
// nothing is selected; "[...]" marks the selection.
void TestEditWindow::commands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");

    // The caret between 2 and 5 plays no part: with no selection the whole 25 goes to the
    // clipboard and the box is left empty.
    QTest::newRow("Cut with nothing selected takes the whole text") << "mnuCortar"
                                                                    << "2|5"
                                                                    << "9"
                                                                    << ""
                                                                    << ""
                                                                    << "25";
    QTest::newRow("Cut takes the selection only") << "mnuCortar"
                                                  << "[2]5"
                                                  << "9"
                                                  << "5"
                                                  << ""
                                                  << "2";
    // Unlike Cut, this leaves a trace in the box: the copied text is selected afterwards.
    QTest::newRow("Copy with nothing selected copies all and leaves it selected") << "mnuCopiar"
                                                                                  << "2|5"
                                                                                  << "9"
                                                                                  << "25"
                                                                                  << "25"
                                                                                  << "25";
    QTest::newRow("Copy copies the selection only") << "mnuCopiar"
                                                    << "2[5]"
                                                    << "9"
                                                    << "25"
                                                    << "5"
                                                    << "5";
    QTest::newRow("Paste goes in at the caret") << "mnuPegar"
                                                << "2|5"
                                                << "3"
                                                << "235"
                                                << ""
                                                << "3";
    // The selected 5 gives way to 1,5, so the 2 in front of it makes 21,5 in regional form.
    QTest::newRow("Paste replaces the selection")
        << "mnuPegar"
        << "2[5]" << localized("1,5") << localized("21,5") << "" << localized("1,5");
    // The 9 on the clipboard is what tells Clear from Cut, which would have replaced it.
    QTest::newRow("Clear with nothing selected empties the box, clipboard untouched")
        << "mnuBorrar1"
        << "2|5"
        << "9"
        << ""
        << ""
        << "9";
    QTest::newRow("Clear deletes the selection only") << "mnuBorrar1"
                                                      << "[2]5"
                                                      << "9"
                                                      << "5"
                                                      << ""
                                                      << "9";
    QTest::newRow("Select all from the caret") << "mnuseleccionar"
                                               << "2|5"
                                               << "9"
                                               << "25"
                                               << "25"
                                               << "9";
    QTest::newRow("Select all from a part") << "mnuseleccionar"
                                            << "2[5]"
                                            << "9"
                                            << "25"
                                            << "25"
                                            << "9";
}

void TestEditWindow::commands()
{
    QFETCH(QString, item);
    QFETCH(QString, box);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);

    EditWindow w;
    QString plain = box;
    // Strips the markers to get the text itself; positions are then taken from the marked text.
    plain.remove(QLatin1Char('|')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    w.coefficient(0)->setText(plain);
    QLineEdit *edited = w.enter(0);
    if (box.contains(QLatin1Char('|'))) {
        // Just one marker precedes nothing else, so its index is the caret position: 1 for 2|5.
        edited->setCursorPosition(int(box.indexOf(QLatin1Char('|'))));
    } else {
        const int start = int(box.indexOf(QLatin1Char('[')));
        // The opening bracket shifts the closing one by a place, hence the extra -1. For 2[5] the
        // brackets are at 1 and 3, giving start 1 and length 3-1-1 = 1.
        edited->setSelection(start, int(box.indexOf(QLatin1Char(']'))) - start - 1);
    }
    fillClipboard(Clip::Text, clipboardBefore);
    QAction *action = w.item(qPrintable(item));
    // The menu was not opened in this case, so the item may still be off, and trigger() does
    // nothing on a disabled action.
    action->setEnabled(true);

    action->trigger();

    QCOMPARE(edited->text(), text);
    QCOMPARE(edited->selectedText(), selected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(QApplication::focusWidget(), edited);
    QCOMPARE(w.services.messages.size(), size_t(0));
}

void TestEditWindow::undoTakesBackTheLastEdit()
{
    EditWindow w;
    w.coefficient(0)->setText(QStringLiteral("25"));
    QLineEdit *box = w.enter(0);
    // setText has cleared the undo history, and the 7 replaces the selected 25, so this keystroke
    // is the only edit behind the box.
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), QStringLiteral("7"));
    w.openMenu();
    QVERIFY(w.item("mnuDeshacer")->isEnabled());

    w.item("mnuDeshacer")->trigger();
    QCOMPARE(box->text(), QStringLiteral("25"));
    // Undo has to bring back more than the visible text: the text that the window keeps for
    // repairing the box must follow it.
    QCOMPARE(w.repairedText(box), QStringLiteral("25"));

    // Nothing left to take back: the toolbar's Undo changes nothing.
    while (box->isUndoAvailable())
        box->undo();
    const QString before = box->text();
    // Goes through the toolbar, since the menu item may be off once the history is used up and
    // would then not trigger.
    w.runToolbar("Des");
    QCOMPARE(box->text(), before);
    QCOMPARE(w.services.messages.size(), size_t(0));
}

// The locked boxes show results: Cut and Clear leave them as they are, Paste puts nothing in.
void TestEditWindow::readOnlyBoxesKeepTheirText_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("item");
    // Each box is combined with each command, which makes six rows, and %s gives every row its own
    // name.
    for (const char *name : {"Text2", "Label4"}) {
        for (const char *item : {"mnuCortar", "mnuPegar", "mnuBorrar1"})
            QTest::addRow("%s, %s", name, item) << name << item;
    }
}

void TestEditWindow::readOnlyBoxesKeepTheirText()
{
    QFETCH(QString, boxName);
    QFETCH(QString, item);

    EditWindow w;
    w.setCoefficients({"1", "-3", "2", "0"});
    w.form->CmdCal_Click();
    QLineEdit *box = w.box(boxName);
    const QString before = box->text();
    QVERIFY(!before.isEmpty());
    // Focus by mouse does not select the text as Tab does, and the caret is put at the start, so
    // the commands begin without a selection.
    box->setFocus(Qt::MouseFocusReason);
    box->setCursorPosition(0);
    fillClipboard(Clip::Text, QStringLiteral("7"));
    // The item is forced on so that the command really runs. The text must be kept by the locked
    // box, not by a disabled menu item.
    w.item(qPrintable(item))->setEnabled(true);

    w.item(qPrintable(item))->trigger();

    QCOMPARE(box->text(), before);
    QCOMPARE(w.services.messages.size(), size_t(0));
}

void TestEditWindow::clearAllEmptiesTheBoxesAndTheClipboard_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("focus");
    // Three ways into the same command. The last row has the focus on a button, which shows that
    // Clear all needs no focused box.
    QTest::newRow("menu item, a box focused") << "mnuBorrarTodo"
                                              << "Text1(2)";
    QTest::newRow("pop-up menu item") << "mnuBorrar"
                                      << "Text1(0)";
    QTest::newRow("toolbar, CmdCal focused") << "Toolbar1:BoTo"
                                             << "CmdCal";
}

void TestEditWindow::clearAllEmptiesTheBoxesAndTheClipboard()
{
    QFETCH(QString, entry);
    QFETCH(QString, focus);

    EditWindow w;
    w.setCoefficients({"1", "-3", "2,5", "4"});
    w.child<QWidget>(focus)->setFocus(Qt::TabFocusReason);
    fillClipboard(Clip::Text, QStringLiteral("7"));
    QAction *action = w.action(entry);
    // Whatever state the item had, the command has to run for the checks below to mean anything.
    action->setEnabled(true);

    action->trigger();

    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.coefficient(i)->text(), QString());
    // The 7 put there beforehand must be gone as text altogether, not just replaced by an empty
    // string.
    QVERIFY(!clipboardHoldsText());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QCOMPARE(w.services.messages.size(), size_t(0));

    // A button may have the focus in this case, which would switch the items off for another
    // reason. With a box focused they are off because the boxes and the clipboard are empty.
    w.coefficient(0)->setFocus(Qt::TabFocusReason);
    w.openMenu();
    QVERIFY(!w.item("mnuBorrarTodo")->isEnabled());
    QVERIFY(!w.item("mnuPegar")->isEnabled());
}

void TestEditWindow::pastedTextThatIsNotANumberIsRepaired()
{
    EditWindow w;
    w.coefficient(0)->setText(localized("4,5"));
    QLineEdit *box = w.enter(0);
    fillClipboard(Clip::Text, QStringLiteral("abc"));
    w.openMenu();
    QVERIFY(!w.item("mnuPegar")->isEnabled());

    // The menu refuses this paste, but the toolbar runs it all the same, so the letters reach the
    // box and its repair has to deal with them.
    w.runToolbar("Peg");

    // Comparing the whole list also proves that there was exactly one message.
    QCOMPARE(w.services.messageTexts(), QStringList{invalidPasteInBox1});
    QCOMPARE(w.services.messages.front().title, QStringLiteral("Error"));
    // enter() had selected the whole 4,5, so the paste replaced it; the repair brings back the
    // complete earlier text.
    QCOMPARE(box->text(), localized("4,5"));
}

// The menu was opened over an empty box with an empty clipboard; then the box and the
// clipboard were filled. The toolbar does not look at the items.
void TestEditWindow::toolbarRunsADisabledItemsCommand_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    // The 8 goes in at the caret behind 25, which gives 258.
    QTest::newRow("Paste") << "Peg"
                           << "mnuPegar"
                           << "258"
                           << "8";
    QTest::newRow("Cut") << "Cor"
                         << "mnuCortar"
                         << ""
                         << "25";
    QTest::newRow("Copy") << "Cop"
                          << "mnuCopiar"
                          << "25"
                          << "25";
    // The clipboard keeps its 8, so this was Clear and not Cut.
    QTest::newRow("Clear") << "Bor"
                           << "mnuBorrar1"
                           << ""
                           << "8";
}

void TestEditWindow::toolbarRunsADisabledItemsCommand()
{
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    EditWindow w;
    w.setCoefficients({"", "", "", ""});
    QLineEdit *box = w.enter(0);
    // Works out the states while there is nothing to act on. The box and the clipboard are filled
    // only afterwards, which leaves the item disabled although the command now has work.
    w.openMenu();
    QVERIFY(!w.item(qPrintable(item))->isEnabled());
    box->setText(QStringLiteral("25"));
    // Leaves nothing selected, so Cut, Copy and Clear take the whole text and Paste inserts at the
    // end.
    box->setCursorPosition(2);
    fillClipboard(Clip::Text, QStringLiteral("8"));

    w.runToolbar(qPrintable(key));

    QCOMPARE(box->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// Keys typed into a focused box: box 2 holds 25, wholly selected, and the clipboard 1,5.
void TestEditWindow::shortcutsWorkThroughTheItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+C copies") << "mnuCopiar" << int(Qt::Key_C) << ctrl << "25"
                                   << "25";
    QTest::newRow("Ctrl+X cuts") << "mnuCortar" << int(Qt::Key_X) << ctrl << ""
                                 << "25";
    QTest::newRow("Ctrl+V pastes")
        << "mnuPegar" << int(Qt::Key_V) << ctrl << localized("1,5") << localized("1,5");
    // F4 comes without a modifier and leaves the clipboard as it was.
    QTest::newRow("F4 clears") << "mnuBorrar1" << int(Qt::Key_F4) << 0 << "" << localized("1,5");
}

void TestEditWindow::shortcutsWorkThroughTheItems()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    EditWindow w;
    w.coefficient(1)->setText(QStringLiteral("25"));
    QLineEdit *box = w.enter(1);
    // The expected texts rely on the whole 25 being selected, so that is confirmed before a key is
    // sent.
    QCOMPARE(box->selectedText(), QStringLiteral("25"));
    fillClipboard(Clip::Text, localized("1,5"));
    // A line edit handles some of these keys itself with the same visible result. Counting the
    // signal shows that the command ran through the menu item, and only once.
    QSignalSpy triggered(w.item(qPrintable(item)), &QAction::triggered);

    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(triggered.count(), 1);
    QCOMPARE(box->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(w.services.beeps, 0);
    QCOMPARE(w.services.messages.size(), size_t(0));
}

void TestEditWindow::copyKeyInALockedBoxCopiesItsWholeText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("result box") << "Text2";
    QTest::newRow("echo box") << "Label4";
    // Fraction parts are locked boxes too and must answer the key like the main results.
    QTest::newRow("fraction numerator") << "Lblarri(0)";
}

// Ctrl+C in a result or display box is the menu's Copy, which takes the whole text when
// nothing is selected; the line edit's own copy would copy nothing.
void TestEditWindow::copyKeyInALockedBoxCopiesItsWholeText()
{
    QFETCH(QString, name);
    EditWindow w;
    QLineEdit *box = w.solvedBox(name);
    QVERIFY(box && !box->text().isEmpty());
    box->setFocus(Qt::MouseFocusReason);
    // Without a selection the two ways of copying differ, so this is the state that tells them
    // apart.
    box->deselect();
    box->setCursorPosition(0);
    // The spy is set up before the key is sent, as it sees only later signals.
    QSignalSpy triggered(w.item("mnuCopiar"), &QAction::triggered);

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(triggered.count(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), box->text());
    QCOMPARE(w.services.beeps, 0);
}

// The menu last dropped down over an empty box and an empty clipboard; since then the box got
// a digit and the clipboard a number. The keys go by what the window holds now.
void TestEditWindow::shortcutWorksOutTheStatesAfresh()
{
    EditWindow w;
    w.setCoefficients({"", "", "", ""});
    QLineEdit *box = w.enter(0);
    w.openMenu();
    // Confirms that the items are off to begin with; otherwise the keys below would work even if
    // the states were not worked out again.
    for (const char *name : {"mnuCopiar", "mnuPegar", "mnuDeshacer", "mnuBorrar1", "mnuBorrarTodo"})
        QVERIFY2(!w.item(name)->isEnabled(), name);

    QTest::keyClick(box, Qt::Key_3);
    QCOMPARE(box->text(), QStringLiteral("3"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3"));
    QCOMPARE(box->selectedText(), QStringLiteral("3"));

    fillClipboard(Clip::Text, localized("0,5"));
    // The Copy before left the 3 selected, and pasting now would replace it. With the caret behind
    // it, 0,5 is added and gives 30,5.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), localized("30,5"));

    // One undo takes back the whole paste, not its last character.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("3"));
    QCOMPARE(w.services.messages.size(), size_t(0));
    QCOMPARE(w.services.beeps, 0);
}

// With nothing to act on, the item is off by the time the key is matched, and the box does
// not carry the command out by itself either.
void TestEditWindow::shortcutOfAnItemWithNothingToDoDoesNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");

    const int ctrl = int(Qt::ControlModifier);
    // enter() selects the 25, so a paste that slipped through would replace it with letters.
    QTest::newRow("Ctrl+V with letters on the clipboard")
        << "mnuPegar" << int(Qt::Key_V) << ctrl << "abc"
        << "25";
    // Copying an empty text would wipe out the abc, so an unchanged clipboard shows that no copy
    // took place.
    QTest::newRow("Ctrl+C from an empty box") << "mnuCopiar" << int(Qt::Key_C) << ctrl << "abc"
                                              << "";
    QTest::newRow("Ctrl+X from an empty box") << "mnuCortar" << int(Qt::Key_X) << ctrl << "abc"
                                              << "";
}

void TestEditWindow::shortcutOfAnItemWithNothingToDoDoesNothing()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);

    EditWindow w;
    w.coefficient(1)->setText(text);
    QLineEdit *box = w.enter(1);
    fillClipboard(Clip::Text, clipboard);
    QAction *action = w.item(qPrintable(item));
    // Only if the state is worked out again before the key is matched can the trigger count below
    // stay at 0.
    action->setEnabled(true); // as the menu might have left it
    QSignalSpy triggered(action, &QAction::triggered);

    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(triggered.count(), 0);
    QVERIFY(!action->isEnabled());
    QCOMPARE(box->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(w.services.messages.size(), size_t(0));
    // No longer a shortcut, the key reaches the box as a control character, which its
    // keystroke filter refuses like any other character that is not part of a number.
    QCOMPARE(w.services.beeps, 2);
}

// The item stays disabled while the key is matched (here it has nothing to act on, or it was
// switched off and the key comes while the states cannot be worked out again); the line
// edit's own binding of the same key must not do the item's work instead. Box 3 holds its
// text, wholly selected or with a sign typed first, and the clipboard holds letters.
void TestEditWindow::disabledItemsKeyRunsNoBuiltInEditing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typedFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepOff"); // the item stays off although it would have work

    // The clipboard holds letters, so the item goes off by itself and does not have to be kept
    // off.
    QTest::newRow("Ctrl+V over a selected 7") << "mnuPegar" << int(Qt::Key_V) << ""
                                              << "7" << false;
    QTest::newRow("Ctrl+V after a typed sign") << "mnuPegar" << int(Qt::Key_V) << "-"
                                               << "-" << false;
    QTest::newRow("Ctrl+X of a switched-off Cut") << "mnuCortar" << int(Qt::Key_X) << ""
                                                  << "7" << true;
    QTest::newRow("Ctrl+C of a switched-off Copy") << "mnuCopiar" << int(Qt::Key_C) << ""
                                                   << "7" << true;
    // The typed sign has replaced the 7, so there is an edit to take back. If the box carried out
    // its own undo, the 7 would return.
    QTest::newRow("Ctrl+Z of a switched-off Undo") << "mnuDeshacer" << int(Qt::Key_Z) << "-"
                                                   << "-" << true;
}

void TestEditWindow::disabledItemsKeyRunsNoBuiltInEditing()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(QString, typedFirst);
    QFETCH(QString, text);
    QFETCH(bool, keepOff);

    EditWindow w;
    w.coefficient(2)->setText(QStringLiteral("7"));
    QLineEdit *box = w.enter(2);
    QCOMPARE(box->selectedText(), QStringLiteral("7"));
    // The sign replaces the selected 7. In the other rows the 7 stays selected, so a built-in cut
    // or paste would change it at once.
    if (!typedFirst.isEmpty())
        QTest::keyClicks(box, typedFirst);
    fillClipboard(Clip::Text, QStringLiteral("abc"));
    QAction *action = w.item(qPrintable(item));
    // These commands would have work to do, and working out the states again would turn them on.
    // The helper reverses that each time.
    if (keepOff)
        keepDisabled(action);
    // Forgets whatever the preparation recorded, so the message check at the end covers only the
    // two key events.
    w.services.clear();
    QSignalSpy triggered(action, &QAction::triggered);

    // As the test library types it (the control character as its text) and as a desktop
    // may deliver it (no text at all while Ctrl is held).
    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
    // The second form carries no text, so a filter that looks only at the typed character would
    // miss it; the key and its modifier have to be recognised.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), QString(), Qt::ControlModifier);

    QCOMPARE(triggered.count(), 0);
    QVERIFY(!action->isEnabled());
    QCOMPARE(box->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    QVERIFY2(w.services.messages.empty(), qPrintable(w.services.messageTexts().join('|')));
}

void TestEditWindow::disabledCopyKeyCopiesNothingFromALockedBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("result box") << "Text2";
    QTest::newRow("fraction numerator") << "Lblarri(0)";
}

// Copy kept off while a solved result box has the focus and its text selected.
void TestEditWindow::disabledCopyKeyCopiesNothingFromALockedBox()
{
    QFETCH(QString, name);
    EditWindow w;
    QLineEdit *box = w.solvedBox(name);
    QVERIFY(box && !box->text().isEmpty());
    box->setFocus(Qt::MouseFocusReason);
    // With the text selected, the line edit's own copy would have something to put on the
    // clipboard. The abc is loaded after this and must still be there at the end.
    box->selectAll();
    fillClipboard(Clip::Text, QStringLiteral("abc"));
    keepDisabled(w.item("mnuCopiar"));

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // The key is sent in both forms, with and without a text, as a locked box might treat them
    // differently.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_C, QString(), Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
}

void TestEditWindow::selectAllKeySelectsTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // Position 5 is the end of -12,5. The three rows together show that the caret does not matter.
    QTest::newRow("caret at the end") << "-12,5" << 5;
    QTest::newRow("caret in the middle") << "3E+10" << 2;
    QTest::newRow("caret at the start") << "42" << 0;
}

void TestEditWindow::selectAllKeySelectsTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    EditWindow w;
    w.coefficient(0)->setText(localized(text));
    QLineEdit *box = w.enter(0);
    // Drops the selection that enter() made, which would otherwise already be the expected result.
    box->setCursorPosition(caret);
    QVERIFY(!box->hasSelectedText());

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), localized(text));
    // The first key press has selected everything, so the selection is dropped again and the
    // second form of the key has to do the work on its own.
    box->setCursorPosition(caret);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(), Qt::ControlModifier);

    QCOMPARE(box->text(), localized(text));
    QCOMPARE(box->selectedText(), localized(text));
    QCOMPARE(w.services.beeps, 0);
    QVERIFY(w.services.messages.empty());
}

// Another program owns the clipboard and never hands its contents over. Typing makes no
// request of it, and the Edit menu and Paste give up on it soon: nothing to paste.
void TestEditWindow::aSilentClipboardOwnerHoldsNothingUp()
{
#ifndef CUADRIX_SILENT_CLIPBOARD_OWNER
    QSKIP("built without the stand-in clipboard owner");
#else
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    EditWindow w;
    // Starts listening before the other process runs, so that the change of owner cannot be
    // missed.
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
    QProcess owner;
    owner.start(QStringLiteral(CUADRIX_SILENT_CLIPBOARD_OWNER), QStringList());
    QVERIFY(owner.waitForStarted());
    QVERIFY(owner.waitForReadyRead(5000));
    // The process reports when it is set up. Going on after waitForStarted alone would be too
    // early, as that only says that it is running.
    QCOMPARE(owner.readAllStandardOutput().trimmed(), QByteArray("ready"));
    // The X server tells the window of the new owner.
    QTRY_VERIFY_WITH_TIMEOUT(
        changed.contains(QVariantList{QVariant::fromValue(QClipboard::Clipboard)}), 5000);
    // If this process still owned the clipboard, reading it would be answered locally and the test
    // would prove nothing.
    QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
    w.activate();
    QLineEdit *box = w.enter(0);

    // Each digit would otherwise wait for the owner as long as Qt's clipboard timeout.
    const QString digits = QStringLiteral("12345678901234567890");
    // One limit of five seconds for all twenty digits, so a short wait on each of them adds up and
    // is noticed too.
    const QDeadlineTimer typingGuard(5000);
    for (const QChar digit : digits) {
        QTest::keyClick(box, digit.toLatin1());
        QVERIFY2(!typingGuard.hasExpired(),
                 qPrintable(QStringLiteral("typing was held up at %1").arg(box->text())));
    }
    QCOMPARE(box->text(), digits);

    // This limit is shared by three ways of asking for the clipboard: opening the menu, the
    // toolbar's Paste and Ctrl+V.
    const QDeadlineTimer pasteGuard(5000);
    w.openMenu();
    QVERIFY(!w.item("mnuPegar")->isEnabled());
    w.runToolbar("Peg");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(!pasteGuard.hasExpired(), "Paste waited on the clipboard's owner");
    // Giving up means that nothing is pasted: the digits stay as typed, and no message about an
    // invalid text appears.
    QCOMPARE(box->text(), digits);
    QVERIFY2(w.services.messages.empty(), qPrintable(w.services.messageTexts().join('|')));

    // The process would not end by itself during the test. When a check fails earlier, this line
    // is not reached and the destructor of QProcess kills it instead.
    owner.kill();
    owner.waitForFinished();
#endif
}

// Widgets, focus and the clipboard need a full QApplication, unlike the tests that work on plain
// texts.
QTEST_MAIN(TestEditWindow)
#include "test_edit_window.moc"
