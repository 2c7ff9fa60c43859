/*
 * Drives the main window with synthetic keys and menu actions, then compares what its accessible
 * interfaces report with the expected Spanish texts; it also checks the layout of the steps window
 * and the contents of the manual. A handler installed once for the run collects accessibility
 * events in a static list, and eventsMade records whether the platform produces them at all. Tests
 * that need a window call openWindow, which builds a new fixture, sets known options, fills the
 * four boxes and empties the lists, so that later checks see only what the test itself caused.
 * Widgets are reached through fx, which cleanup destroys.
 */
#include "window_fixture.h"

#include "window/desktop_services.h"
#include "pasos/form_pasos.h"
#include "window/form_manual.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

// What a screen reader, and someone on the keyboard alone, get of the window: checked through
// Qt's accessibility interfaces, the way the desktop's bridge reads them.
class TestAccessWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup run around each
    // data row, and a slot ending in _data supplies the rows of the slot it is named after.
    // Renaming one of a pair breaks the link.
    void initTestCase();
    void init();
    void cleanup();
    void resultsAreAnnouncedWithoutMovingTheFocus_data();
    void resultsAreAnnouncedWithoutMovingTheFocus();
    void copyResultsGivesTheCommandLinesRows();
    void statusMessagesAreAnnounced();
    void optionChangesAreAnnounced_data();
    void optionChangesAreAnnounced();
    void xLabelIsAFocusableToggleWithAKey();
    void powerPromptIsTheAnswerBoxsDescription();
    void stepsReachReadersAsTheirPlainText();
    void stepsSayWhenTheyAreStale();
    void stepsWindowFitsTheScreenBesideTheMainOne();
    void formulaBoxesNeverOverlap_data();
    void formulaBoxesNeverOverlap();
    void accessLettersAreUniqueInEachMenu();
    void f1OpensTheManualWithContentsAndSearch();
    void manualAgreesWithTheManualPage();

private:
    struct Event
    {
        // Only compared with other pointers, never dereferenced, because the widget may be gone by
        // the time the list is read.
        QObject *object;
        QAccessible::Event type;
        // True only for a StateChanged event whose changed bits include checked, so a toggle can
        // be told from a mere change of focus.
        bool checkedChanged;
    };
    // Static because Qt's update handler is a plain function pointer that carries no test object.
    static std::vector<Event> events;
    // Copies the fields out, since the event is not to be used once the handler returns. The type
    // has to be tested before the cast: only StateChanged events are QAccessibleStateChangeEvent
    // objects.
    static void record(QAccessibleEvent *event)
    {
        bool checked = false;
        if (event->type() == QAccessible::StateChanged)
            checked = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
        events.push_back({event->object(), event->type(), checked});
    }
    // Settled in initTestCase and constant from then on.
    static inline bool eventsMade = false;
    // True where events cannot be made; else whether one of them came.
    bool sawEvent(QObject *object, QAccessible::Event type) const
    {
        // Passing by default keeps positive checks quiet on platforms without events. A negative
        // check must therefore test eventsMade first, or it would fail there.
        if (!eventsMade)
            return true;
        return std::any_of(events.begin(), events.end(),
                           [&](const Event &e) { return e.object == object && e.type == type; });
    }

    void openWindow(const QStringList &coefficients);
    // Goes through fx, so openWindow must have run.
    QLabel *announcer() const { return fx->child<QLabel>(QStringLiteral("Form1:anuncios")); }
    QString announced() const
    {
        // Without an interface the result is an empty string, so a comparison with an expected
        // message fails instead of crashing.
        QAccessibleInterface *region = QAccessible::queryAccessibleInterface(announcer());
        return region ? region->text(QAccessible::Name) : QString();
    }
    FormPasos *pasos() const
    {
        // Null until the steps window exists. It is looked up anew on each call, so it follows fx
        // when a test opens a second window.
        return fx->form->findChild<FormPasos *>(QStringLiteral("FormPasos"));
    }

    // Owns the window under test. Widget pointers taken from it are dead after cleanup or another
    // openWindow.
    std::unique_ptr<WindowFixture> fx;
};

std::vector<TestAccessWindow::Event> TestAccessWindow::events;

void TestAccessWindow::initTestCase()
{
    // As when a reader is running: the events are made, and come here.
    QAccessible::installUpdateHandler(&TestAccessWindow::record);
    QAccessible::setActive(true);
    // Qt makes events only while a reader's bridge is active, which needs a session bus: the
    // run registered with one (under Xvfb, the bridge forced on) must see them; the offscreen
    // runs check all the rest.
    if (qEnvironmentVariableIsSet("CUADRIX_TEST_ACCESSIBILITY_EVENTS"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    // Read after the wait above, because the bridge becomes active some time after it is asked
    // for, not at once.
    eventsMade = QAccessible::isActive();
}

// Runs before each data row, so events left by the teardown of the previous window are dropped.
void TestAccessWindow::init() { events.clear(); }

// Also runs after a failed check, so the next row never inherits a window. Calling it by hand
// inside a test is harmless, as resetting an empty pointer does nothing.
void TestAccessWindow::cleanup() { fx.reset(); }

// Takes the texts for boxes 0 to 3 in order; value(i) yields an empty string for a list that is
// too short.
void TestAccessWindow::openWindow(const QStringList &typed)
{
    // When a fixture already exists, the new one is built before the old one is destroyed, so both
    // live for a moment. A test that must not have that calls cleanup first.
    fx = std::make_unique<WindowFixture>();
    fx->open();
    // trigger() flips the item and emits triggered, which setChecked would not do; the test on
    // isChecked keeps it from switching the option on.
    if (fx->action(QStringLiteral("mnuIgualacero"))->isChecked())
        fx->action(QStringLiteral("mnuIgualacero"))->trigger();
    // Both simplification options are forced to a fixed state, because the expected exact forms
    // depend on them.
    fx->action(QStringLiteral("mnusimplireal"))->setChecked(true);
    fx->action(QStringLiteral("mnusimpli"))->setChecked(false);
    for (int i = 0; i < 4; ++i)
        coefficient(*fx, i)->setText(localized(typed.value(i)));
    QCoreApplication::processEvents(); // the options just set are said now, not later
    // Tests that count messages, such as the one for stale steps, rely on starting from none.
    fx->services.clear();
    events.clear();
}

void TestAccessWindow::resultsAreAnnouncedWithoutMovingTheFocus_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("said");
    // D = 9 − 8 = 1, so the roots are (3 ± 1)/2. The fraction keeps the denominator 2a, giving 4/2
    // and 2/2, while the exact form is reduced to 2/1 and 1/1.
    QTest::newRow("two whole roots")
        << QStringList{"1", "-3", "2", "0"}
        << "Solución 1: 2; fracción 4/2; forma exacta 2/1. "
           "Solución 2: 1; fracción 2/2; forma exacta 1/1";
    // D = 36 − 36 = 0, so both roots are 6/2. They are still announced as two solutions.
    QTest::newRow("a double root")
        << QStringList{"1", "-6", "9", "0"}
        << "Solución 1: 3; fracción 6/2; forma exacta 3/1. "
           "Solución 2: 3; fracción 6/2; forma exacta 3/1";
    // The decimal column does take the root: 1/2·√16 = 2, hence i2, while the other two columns
    // leave 16 under it.
    QTest::newRow("complex roots")
        << QStringList{"1", "2", "5", "0"}
        // D = -16, not simplified: (-2 ± i·16^½)/2.
        << "Solución 1: -1+ i2; fracción -2/2+1/2 i(16)^½; forma exacta -1/1+1/2 i(16)^½. "
           "Solución 2: -1- i2; fracción -2/2-1/2 i(16)^½; forma exacta -1/1-1/2 i(16)^½";
}

void TestAccessWindow::resultsAreAnnouncedWithoutMovingTheFocus()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, said);
    openWindow(typed);
    QLineEdit *first = coefficient(*fx, 0);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_F5);

    QAccessibleInterface *region = QAccessible::queryAccessibleInterface(announcer());
    QVERIFY(region);
    QCOMPARE(region->role(), QAccessible::Notification);
    // Readers pass over invisible objects, so the label has to count as visible even though it
    // exists only for them.
    QVERIFY(!region->state().invisible);
    QCOMPARE(region->text(QAccessible::Name), localized(said));
    // It appeared anew (what a reader presents) and alerted, with the focus left in the box.
    QVERIFY(sawEvent(announcer(), QAccessible::ObjectShow));
    QVERIFY(sawEvent(announcer(), QAccessible::Alert));
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY(!eventsMade || !sawEvent(announcer(), QAccessible::Focus));
}

void TestAccessWindow::copyResultsGivesTheCommandLinesRows()
{
    openWindow({"2", "-3", "-5", "0"});
    fx->action(QStringLiteral("mnuCalcular"))->trigger();
    // Emptied first, so text left by an earlier copy cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(coefficient(*fx, 0), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // 2X² − 3X − 5 = 0: D = 49, roots (3 ± 7)/4.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             localized(QStringLiteral("Solución 1:\t2,5\t10/4\t5/2\nSolución 2:\t-1\t-4/4\t-1/1\n")));
    QCOMPARE(announced(), QStringLiteral("Resultados copiados"));
    // Offered only while there is something to copy.
    auto *edit = fx->child<QMenu>(QStringLiteral("mnuEdi"));
    // The menu is never really opened here, so the signal is sent by hand before the enabled state
    // is read.
    emit edit->aboutToShow();
    QVERIFY(fx->action(QStringLiteral("mnuCopiarResultados"))->isEnabled());
    fx->action(QStringLiteral("mnuBorrarTodo"))->trigger();
    // A new window with its boxes filled but nothing calculated: coefficients alone must not
    // enable the item.
    openWindow({"1", "1", "1", "0"});
    emit fx->child<QMenu>(QStringLiteral("mnuEdi"))->aboutToShow();
    QVERIFY(!fx->action(QStringLiteral("mnuCopiarResultados"))->isEnabled());
}

void TestAccessWindow::statusMessagesAreAnnounced()
{
    openWindow({"", "-3", "2", "0"});
    QLineEdit *box = coefficient(*fx, 0);
    box->setFocus();
    // Typed key by key, unlike setText, so the box handles each character as it would from a user.
    QTest::keyClicks(box, QStringLiteral("1E5"));
    auto *panel = fx->child<QLabel>(QStringLiteral("StatusBar1:1"));
    // Without this check two empty strings would compare equal below and the test would prove
    // nothing.
    QVERIFY(!panel->text().isEmpty());
    QCOMPARE(announced(), panel->text());
    QVERIFY(sawEvent(announcer(), QAccessible::Alert));
    QCOMPARE(QApplication::focusWidget(), box);
}

void TestAccessWindow::optionChangesAreAnnounced_data()
{
    // Key and modifiers travel as int and are cast back when the key is sent. The option text
    // serves twice: it finds the menu item and begins the expected announcement.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("option");
    QTest::newRow("F7") << int(Qt::Key_F7) << 0 << "Notación científica";
    QTest::newRow("F8") << int(Qt::Key_F8) << 0 << "Siempre Visible";
    QTest::newRow("F9") << int(Qt::Key_F9) << 0 << "Siempre = 0";
    QTest::newRow("F11") << int(Qt::Key_F11) << 0 << "Simplificar Raiz Compleja";
    QTest::newRow("Ctrl+F11") << int(Qt::Key_F11) << int(Qt::ControlModifier)
                              << "Simplificar Raiz Real";
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "Avanzado";
}

void TestAccessWindow::optionChangesAreAnnounced()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, option);
    openWindow({"1", "-3", "2", "0"});
    QLineEdit *box = coefficient(*fx, 0);
    box->setFocus();
    // Two rounds switch the option over and back, so both endings are checked whatever state it
    // started in.
    for (int round = 0; round < 2; ++round) {
        QAction *item = nullptr;
        // Matches on the visible text without its access-letter mark. Submenus and mnuVisible are
        // left out so that the checkable option itself is the one found.
        for (QAction *a : fx->form->findChildren<QAction *>())
            if (QString(a->text()).remove(QLatin1Char('&')) == option && !a->menu()
                && a->objectName() != QLatin1String("mnuVisible"))
                item = a;
        QVERIFY(item);
        const bool was = item->isChecked();
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Lets a delayed announcement arrive before it is read.
        QCoreApplication::processEvents();
        QCOMPARE(item->isChecked(), !was);
        QCOMPARE(announced(), option + (was ? QStringLiteral(", desactivado")
                                            : QStringLiteral(", activado")));
        if (!box->isEnabled()) // Siempre = 0 switched on: the focus may not stay on d
            box = coefficient(*fx, 0);
    }
}

void TestAccessWindow::xLabelIsAFocusableToggleWithAKey()
{
    openWindow({"1", "-3", "2", "0"});
    auto *x = fx->child<QLabel>(QStringLiteral("Label3"));
    QLineEdit *b = coefficient(*fx, 1);
    // One interface serves the whole test; its state is asked for again at each check, so it shows
    // the label as it is then.
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(x);
    QVERIFY(described);
    QCOMPARE(described->role(), QAccessible::Button);
    QVERIFY(described->state().checkable);
    QVERIFY(described->state().focusable);
    QVERIFY(described->state().checked);

    coefficient(*fx, 0)->setFocus();
    // The key does three things at once: it clears the X, disables the box for b and moves the
    // focus to the label.
    QTest::keyClick(coefficient(*fx, 0), Qt::Key_X, Qt::AltModifier);
    QVERIFY(x->text().isEmpty());
    QVERIFY(!b->isEnabled());
    QCOMPARE(QApplication::focusWidget(), x);
    QVERIFY(described->state().focused);
    QVERIFY(!described->state().checked);
    // Searches the list directly because sawEvent compares only object and type, and gaining the
    // focus is a state change too.
    QVERIFY(!eventsMade || std::any_of(events.begin(), events.end(), [&](const Event &e) {
        return e.object == x && e.type == QAccessible::StateChanged && e.checkedChanged;
    }));
    // Its focus shows: the frame thickens.
    QCOMPARE(x->lineWidth(), 2);

    // Otherwise the event from the first toggle would satisfy the check after the second.
    events.clear();
    QTest::keyClick(x, Qt::Key_Space);
    QCOMPARE(x->text(), QStringLiteral("X"));
    QVERIFY(b->isEnabled());
    QVERIFY(described->state().checked);
    QVERIFY(sawEvent(x, QAccessible::StateChanged));
    // Still no stop of the Tab order: Tab from the last box goes on to «Calcular».
    QVERIFY(!(x->focusPolicy() & Qt::TabFocus));
    coefficient(*fx, 3)->setFocus();
    QTest::keyClick(coefficient(*fx, 3), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fx->child<QWidget>(QStringLiteral("CmdCal")));
    // The frame goes back to its thin width once the focus has left.
    QCOMPARE(x->lineWidth(), 1);
}

void TestAccessWindow::powerPromptIsTheAnswerBoxsDescription()
{
    const QString prompt = QStringLiteral(
        "Por favor introduzca un valor.\nPara introducir un valor decimal use la COMA (,)");
    // Needs no main window, so fx stays empty in this test. The returned pointer owns the dialog,
    // which has no parent to delete it.
    auto box = common::makeInputBox(nullptr, prompt, QStringLiteral("Atención"), QStringLiteral("3"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Atención"));
    QCOMPARE(box->labelText(), prompt);
    QCOMPARE(box->textValue(), QStringLiteral("3"));
    box->show();
    auto *answer = box->findChild<QLineEdit *>();
    QVERIFY(answer);
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(answer);
    QVERIFY(described);
    // The prompt is wanted on both the answer box and the dialog, so it is available whichever of
    // them a reader describes.
    QCOMPARE(described->text(QAccessible::Description), prompt);
    QCOMPARE(QAccessible::queryAccessibleInterface(box.get())->text(QAccessible::Description),
             prompt);
}

void TestAccessWindow::stepsReachReadersAsTheirPlainText()
{
    openWindow({"1230", "0,001", "-7", "0"});
    fx->action(QStringLiteral("mnuPasos"))->trigger();
    QVERIFY(pasos());
    auto *view = pasos()->findChild<QTextBrowser *>(QStringLiteral("TextPasos"));
    QVERIFY(view);
    QGuiApplication::clipboard()->clear();
    // The copied text is the reference: what a reader gets must equal it character for character.
    pasos()->findChild<QPushButton *>(QStringLiteral("CmdCopiarPasos"))->click();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(!copied.isEmpty());

    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(view);
    QVERIFY(described);
    QAccessibleTextInterface *text = described->textInterface();
    QVERIFY(text);
    const QString read = text->text(0, text->characterCount());
    QCOMPARE(read, copied);
    QVERIFY(described->state().readOnly);
    for (const QChar c : read) {
        QVERIFY2(!(c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF), "a private-use character");
        // QTextDocument marks the edges of its tables with characters from this range, such as
        // U+FDD0; they must not leak into what is read.
        QVERIFY2(!(c.unicode() >= 0xFDD0 && c.unicode() <= 0xFDEF), "a noncharacter");
    }
    // A formula reads whole on its line: "X = " is never left without its right-hand side.
    QVERIFY(!read.contains(QRegularExpression(QStringLiteral("= *\\n"))));
    // Reading by line gives the lines in order.
    int start = -1, end = -1;
    // The offsets start at −1, so finding 0 proves the call filled them in. Both sides are trimmed
    // because a line may carry its line break.
    const QString firstLine = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(firstLine.trimmed(), read.section(QLatin1Char('\n'), 0, 0).trimmed());

    // A new calculation tells readers the text changed.
    events.clear();
    coefficient(*fx, 0)->setText(QStringLiteral("1"));
    fx->action(QStringLiteral("mnuCalcular"))->trigger();
    QVERIFY(sawEvent(view, QAccessible::TextUpdated));
}

void TestAccessWindow::stepsSayWhenTheyAreStale()
{
    openWindow({"1", "-3", "2", "0"});
    fx->action(QStringLiteral("mnuPasos"))->trigger();
    FormPasos *w = pasos();
    QVERIFY(w && !w->isStale());
    auto *notice = w->findChild<QLabel *>(QStringLiteral("LblDesactualizado"));
    QVERIFY(notice && !notice->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Pasos y gráfica"));

    // a = 0 is refused: the steps still show the equation before.
    coefficient(*fx, 0)->setText(QStringLiteral("0"));
    fx->action(QStringLiteral("mnuCalcular"))->trigger();
    // The refusal shows up as exactly one message, counted from the clearing in openWindow.
    QCOMPARE(fx->services.messages.size(), size_t(1));
    QVERIFY(w->isStale());
    QVERIFY(w->windowTitle().contains(QStringLiteral("desactualizados")));
    QVERIFY(notice->isVisible());

    // Put back as it was, the same equation (written another way) is not stale.
    coefficient(*fx, 0)->setText(localized(QStringLiteral("1,0")));
    // No calculation ran in between: editing the box is enough to clear the mark, since 1,0 and 1
    // are the same value.
    QVERIFY(!w->isStale());

    // F5 in the steps window brings a changed equation up to date.
    coefficient(*fx, 2)->setText(QStringLiteral("-4"));
    // Likewise, changing c marks the steps at once, before any calculation.
    QVERIFY(w->isStale());
    w->activateWindow();
    // A shortcut fires only in the active window, so the key must wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F5);
    QVERIFY(!w->isStale());
    QVERIFY(!notice->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Pasos y gráfica"));

    // Opened after a refused run, it says so at once.
    cleanup();
    openWindow({"1", "-3", "2", "0"});
    // The good run comes first and the refused one second, both before the steps window exists, so
    // the window has to learn on opening that its equation is out of date.
    fx->action(QStringLiteral("mnuCalcular"))->trigger();
    coefficient(*fx, 0)->setText(QStringLiteral("0"));
    fx->action(QStringLiteral("mnuCalcular"))->trigger();
    fx->action(QStringLiteral("mnuPasos"))->trigger();
    QVERIFY(pasos()->isStale());
}

void TestAccessWindow::stepsWindowFitsTheScreenBesideTheMainOne()
{
    openWindow({"1", "-3", "2", "0"});
    fx->action(QStringLiteral("mnuPasos"))->trigger();
    FormPasos *w = pasos();
    QVERIFY(w);
    // Its least size fits a 1366x768 screen at 144 dpi (911x512 logical pixels, less a panel
    // and a window manager's frame).
    const QSize least = w->minimumSizeHint();
    // 1366/1.5 is about 911 and 768/1.5 is 512, so these limits leave 11 pixels across and 62
    // down.
    QVERIFY2(least.width() <= 900 && least.height() <= 450,
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    // Opened with nothing stored, it lies within the usable area of the main window's screen.
    const QRect area = fx->form->screen()->availableGeometry();
    const QRect place = w->frameGeometry();
    const QString where = QStringLiteral("%1,%2 %3x%4 in %5x%6")
                              .arg(place.x()).arg(place.y()).arg(place.width())
                              .arg(place.height()).arg(area.width()).arg(area.height());
    QVERIFY2(area.contains(place), qPrintable(where));
    // Its buttons are on the screen.
    auto *pdf = w->findChild<QPushButton *>(QStringLiteral("CmdGuardarPdf"));
    QVERIFY(area.contains(QRect(pdf->mapToGlobal(QPoint(0, 0)), pdf->size())));
    // Beside the main window, not over it, wherever the screen has the room on one side.
    const QRect main = fx->form->frameGeometry();
    // The wider of the free strips right and left of the main window. With an area from 0 to 1919
    // and the window from 100 to 699, that is max(1220, 100) = 1220.
    const int room = qMax(area.right() - main.right(), main.left() - area.left());
    // Where neither a side nor the space below is large enough, overlapping is accepted and
    // nothing is checked.
    if (room >= least.width() || area.bottom() - main.bottom() >= place.height())
        QVERIFY2(!place.intersects(main), qPrintable(where));
}

void TestAccessWindow::formulaBoxesNeverOverlap_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("width"); // of the window; 0: its least
    // Three widths by three equations make nine rows; the width goes into each name to keep the
    // names distinct.
    for (int width : {0, 700, 980}) {
        const QByteArray w = QByteArray::number(width);
        QTest::newRow("1230; 0,001; -7 at " + w) << QStringList{"1230", "0,001", "-7", "0"}
                                                 << width;
        QTest::newRow("complex at " + w) << QStringList{"3", "2,5", "7,125", "0"} << width;
        QTest::newRow("long decimals at " + w)
            << QStringList{"0,000123", "-987654,321", "0,5", "12"} << width;
    }
}

void TestAccessWindow::formulaBoxesNeverOverlap()
{
    QFETCH(QStringList, typed);
    QFETCH(int, width);
    openWindow(typed);
    fx->action(QStringLiteral("mnuPasos"))->trigger();
    FormPasos *w = pasos();
    QVERIFY(w);
    const QSize least = w->minimumSizeHint();
    // The height is always the least one; only the width varies, as that is what makes formulas
    // wrap or crowd.
    w->resize(width == 0 ? least.width() : width, least.height());
    QCoreApplication::processEvents();
    auto *view = w->findChild<QTextBrowser *>(QStringLiteral("TextPasos"));
    QTextDocument *doc = view->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // Each piece of a formula (a text in a table cell) as drawn: where its text runs.
    struct Piece
    {
        QRectF ink;
        QString text;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // currentTable is null for ordinary paragraphs, so only text inside table cells is
        // collected.
        if (block.text().trimmed().isEmpty() || !QTextCursor(block).currentTable())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        // A wrapped text gives one piece per line. Line positions are relative to the block, so
        // the block's corner is added to bring the pieces into document coordinates, and the
        // natural width leaves out the empty rest of the line.
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            pieces.push_back({QRectF(box.left() + line.x(), box.top() + line.y(),
                                     line.naturalTextWidth(), line.height()),
                              block.text()});
        }
    }
    // Guards against a pass with nothing to compare, should the formulas stop being laid out as
    // tables.
    QVERIFY(pieces.size() > 4);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            // Shrunk a little so that neighbours that merely touch do not count: spans 0 to 10 and
            // 10 to 20 become 0.5 to 9.5 and 10.5 to 19.5.
            const QRectF a = pieces[i].ink.adjusted(0.5, 1, -0.5, -1);
            const QRectF b = pieces[j].ink.adjusted(0.5, 1, -0.5, -1);
            QVERIFY2(!a.intersects(b),
                     qPrintable(QStringLiteral("\"%1\" lies on \"%2\"")
                                    .arg(pieces[i].text, pieces[j].text)));
        }
    }
}

void TestAccessWindow::accessLettersAreUniqueInEachMenu()
{
    openWindow({"1", "-3", "2", "0"});
    static const QRegularExpression letter(QStringLiteral("&([^&])"));
    for (const char *name : {"mnuArchivo", "mnuEdi", "mnuAyuda"}) {
        auto *menu = fx->child<QMenu>(QLatin1String(name));
        // Sent before reading the actions, so that items are judged in the state they have when
        // the menu shows.
        emit menu->aboutToShow();
        // Begins empty for each menu, as the same letter may be used in different menus.
        QStringList seen;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QRegularExpressionMatch m = letter.match(a->text());
            QVERIFY2(m.hasMatch(), qPrintable(a->objectName() + " has no access letter"));
            // Lower-cased because access letters ignore case: &C and &c would clash.
            const QString key = m.captured(1).toLower();
            QVERIFY2(!seen.contains(key), qPrintable(a->objectName() + " repeats " + key));
            seen << key;
        }
    }
}

void TestAccessWindow::f1OpensTheManualWithContentsAndSearch()
{
    openWindow({"1", "-3", "2", "0"});
    QTest::keyClick(coefficient(*fx, 0), Qt::Key_F1);
    auto *manual = fx->form->findChild<FormManual *>(QStringLiteral("FormManual"));
    QVERIFY(manual);
    QVERIFY(manual->isVisible());
    QCOMPARE(manual->windowTitle(), QStringLiteral("Manual de Cuadrix"));
    auto *contents = manual->findChild<QTreeWidget *>(QStringLiteral("ManualIndice"));
    auto *text = manual->findChild<QTextBrowser *>(QStringLiteral("ManualTexto"));
    QVERIFY(contents && text);
    QStringList headings;
    // The iterator walks nested entries as well, whether or not they are expanded.
    for (QTreeWidgetItemIterator it(contents); *it; ++it)
        headings << (*it)->text(0);
    // Only these headings are required; others may be added freely, but renaming one of these
    // means changing the list.
    for (const char *wanted : {"Los coeficientes", "Las tres columnas de resultados",
                               "Las opciones", "El menú Edición", "Las herramientas de valor",
                               "La ventana Pasos y gráfica", "La línea de órdenes", "Las teclas"})
        QVERIFY2(headings.contains(QString::fromUtf8(wanted)), wanted);

    // Choosing an entry brings its heading into view.
    QTreeWidgetItem *keys = contents->findItems(QStringLiteral("Las teclas"),
                                                Qt::MatchExactly | Qt::MatchRecursive)
                                .value(0);
    QVERIFY(keys);
    // Sent by hand in place of a double click or Enter. The text cursor then shows where the
    // manual jumped to.
    emit contents->itemActivated(keys, 0);
    QCOMPARE(text->textCursor().block().text(), QStringLiteral("Las teclas"));

    auto *search = manual->findChild<QLineEdit *>(QStringLiteral("ManualBuscar"));
    QVERIFY(search);
    search->setText(QStringLiteral("Ctrl+Mayús+R"));
    QVERIFY(manual->findNext());
    QCOMPARE(text->textCursor().selectedText(), QStringLiteral("Ctrl+Mayús+R"));
    const int first = text->textCursor().position();
    QVERIFY(manual->findNext());
    // The second search must land elsewhere, so the manual has to contain this key at least twice.
    QVERIFY(text->textCursor().position() != first);
    search->setText(QStringLiteral("nada parecido a esto"));
    QVERIFY(!manual->findNext());
}

void TestAccessWindow::manualAgreesWithTheManualPage()
{
    // Every key the manual page lists is in the manual, and the other way round for the
    // window's own new ones.
    QFile page(QStringLiteral(CUADRIX_MANUAL_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString man = QString::fromUtf8(page.readAll());
    QFile html(QStringLiteral(CUADRIX_MANUAL_HTML));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(html.readAll()));
    // Compared as rendered text, so tags and entities inside a key name cannot hide it.
    const QString manual = doc.toPlainText();
    // Keeps what lies between this heading and the next one. If the heading is missing the result
    // is empty, and the count of keys below fails.
    const QString keysSection = man.section(QStringLiteral(".SH TECLAS"), 1).section(
        QStringLiteral(".SH "), 0, 0);
    // Takes the first word after .B at the start of a line; without the multiline option only the
    // very start of the section could match.
    static const QRegularExpression key(QStringLiteral("^\\.B (\\S+)"),
                                        QRegularExpression::MultilineOption);
    int found = 0;
    for (auto it = key.globalMatch(keysSection); it.hasNext();) {
        // Roff's escapes out: "\-" is a hyphen, "\fR" ends the bold part.
        const QString k = it.next().captured(1).section(QStringLiteral("\\f"), 0, 0).replace(
            QStringLiteral("\\-"), QStringLiteral("-"));
        ++found;
        QVERIFY2(manual.contains(k), qPrintable(k + " is not in the manual"));
    }
    // A floor rather than an exact count: keys may be added, but a change of markup that makes the
    // pattern miss them is caught.
    QVERIFY(found >= 15);
    for (const char *k : {"F1", "Alt+X", "Ctrl+Mayús+R"}) {
        QVERIFY2(keysSection.contains(QString::fromUtf8(k)), k);
        QVERIFY2(manual.contains(QString::fromUtf8(k)), k);
    }
    QVERIFY(manual.contains(QStringLiteral("--resolver")));
}

// The class is declared in a .cpp with Q_OBJECT, so its generated moc code has to be included
// here, after the declaration.
QTEST_MAIN(TestAccessWindow)
#include "test_access_window.moc"
