/*
 * Drives a live window with random user actions and gives its caller questions to ask about the
 * result. One call of step() picks a box, brings the focus there, performs a single action on
 * whichever line edit really has the focus, and usually lets the pending events run. Actions are
 * noted in a short history before they are carried out, so a failed check can be reported with the
 * path that led to it. The checks read the boxes and the fixture's recorded messages and leave the
 * window alone, so they belong between steps.
 */
#pragma once

// The soak of the coefficient boxes, shared by its test and the memory benchmark: random keys,
// caret moves, selections and pastes into the live window, and in the longest run also the X
// label, F5 and the menu commands. Included by one source file of each program.

#include "window_fixture.h"

#include "entry/key_filter.h"
#include "entry/numeric_text.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

// Each run is reproducible from its seed.
namespace {

QString boxName(int index) { return QStringLiteral("Text1(%1)").arg(index); }

// Holds a reference to the fixture and plain pointers to its boxes, so the fixture and its window
// must outlive it. All random choices come from one generator, and many draws happen only in some
// modes or states, so the same seed gives different sequences in different modes.
class Soak
{
public:
    enum class Mode {
        Typing,             // keys the filter judges, caret moves and selections only
        PastesAndDeletions, // and pastes of any text, Backspace and Delete
        Everything,         // and the X label, F5, menu commands, every way of pasting
    };

    // Looks the four boxes up once and works out beforehand the messages that may appear, in the
    // notation of the test locale. The mode is reduced to two flags: free is true in both modes
    // beyond Typing, everything only in the last.
    Soak(WindowFixture &fixture, quint32 seed, Mode mode)
        : fixture(fixture), random(seed), free(mode != Mode::Typing),
          everything(mode == Mode::Everything)
    {
        for (int i = 0; i < 4; ++i)
            boxes[i] = fixture.box(boxName(i));
        const QLocale locale = testLocale();
        separator = locale.decimalPoint();
        // The foreign separator is whichever of point and comma the locale does not use: with a
        // decimal comma it is the point.
        foreign = separator == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
        const QString n = separator;
        known = {
            entry::insertionRefusalMessage(QStringLiteral("+"), n),
            entry::insertionRefusalMessage(QStringLiteral("-"), n),
            entry::insertionRefusalMessage(QStringLiteral("E"), n),
            entry::insertionRefusalMessage(n, n),
            entry::foreignSeparatorMessage(),
            entry::composePasteSeparatorMessage(n),
        };
        // These messages are numbered from 1 to 4, while the box names run from 0 to 3.
        for (int i = 1; i <= 4; ++i)
            known << entry::invalidTextMessage(i);
    }

    // One step: make sure a box has the focus, then act on it.
    void step()
    {
        // The second draw happens only when the chosen box already has the focus. Then one time in
        // twenty it is reached again, which moves the caret by a click or the focus by Tab.
        QLineEdit *box = boxes[random.bounded(4)];
        if (QApplication::focusWidget() != box || random.bounded(20) == 0)
            reach(box);
        // Tab may have led somewhere other than the chosen box, so the focus is read again and the
        // action goes to the line edit found there.
        box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!box)
            return; // Enter moved on to a button; the next step comes back

        // One step in ten of the longest run acts outside plain editing: of those, two in ten
        // click the X label, two in ten press F5 and six in ten run a menu command.
        if (everything && random.bounded(10) == 0) {
            const int kind = random.bounded(10);
            if (kind < 2)
                clickXLabel();
            else if (kind < 4)
                pressF5(box);
            else
                menuCommand();
            QCoreApplication::processEvents();
            return;
        }
        // Shares in a hundred: 55 typing, 15 caret, 12 selection, 4 other keys, 7 deletion and 7
        // pasting. In Typing mode the last 14 also become typing, which makes 69.
        const int kind = random.bounded(100);
        if (kind < 55)
            typeCharacter(box);
        else if (kind < 70)
            moveCaret(box);
        else if (kind < 82)
            select(box);
        else if (kind < 86)
            otherKey(box);
        else if (free && kind < 93)
            deleteSomething(box);
        else if (free)
            paste(box);
        else
            typeCharacter(box);
        QCoreApplication::processEvents();
    }

    QString history() const { return recent.join(QStringLiteral(" | ")); }

    // Set by a paste of a text that is not a number into a coefficient box: what the box
    // held afterwards, which must be a number again.
    QString lastPasteBreak() { return std::exchange(pasteBreak, QString()); }

    // What every box may hold when only the filter let characters in.
    QString firstBoxOutsideTheFilter() const
    {
        // Gives the first offending box with its text, or an empty string when all four pass.
        // Half-typed numbers are accepted too, since a step can end in the middle of one.
        for (int i = 0; i < 4; ++i) {
            const QString text = boxes[i]->text();
            if (!entry::IsNumberOrBeginning(text, separator, testLocale()))
                return boxName(i) + QStringLiteral(" holds \"") + text + QLatin1Char('"');
        }
        return QString();
    }

    // What the repairs guarantee whatever reached the boxes.
    QString firstBoxWithBrokenSeparators() const
    {
        // With a decimal comma, "1.5" and "1,2,3" are reported and "1,5" passes. Whether the text
        // is a number is not asked here.
        for (int i = 0; i < 4; ++i) {
            const QString text = boxes[i]->text();
            if (text.contains(foreign) || text.count(separator) > 1)
                return boxName(i) + QStringLiteral(" holds \"") + text + QLatin1Char('"');
        }
        return QString();
    }

    // Compares each message shown since the last call with the known texts, and also its title,
    // icon and buttons. The position stays on a message that fails, so a further call reports the
    // same one again. It is not moved back either, so the fixture's list must only grow during a
    // run.
    QString firstUnknownMessage()
    {
        const auto &shown = fixture.services.messages;
        for (; checkedMessages < shown.size(); ++checkedMessages) {
            const ShownMessage &m = shown[checkedMessages];
            if (!known.contains(m.text) || m.title != QLatin1String("Error")
                || m.icon != common::MessageIcon::Critical
                || m.buttons != common::MessageButtons::Ok)
                return m.text;
        }
        return QString();
    }

private:
    // Keeps the last 24 notes; the oldest goes when a 25th arrives.
    void note(const QString &what)
    {
        recent << what;
        if (recent.size() > 24)
            recent.removeFirst();
    }

    // A third of the time, if some widget has the focus, one Tab or Shift+Tab is sent from there
    // and may not land on the requested box. Otherwise a click at a random x gives the box the
    // focus and varies the caret position.
    void reach(QLineEdit *box)
    {
        if (random.bounded(3) == 0 && QApplication::focusWidget()) {
            const bool back = random.bounded(2) == 0;
            note(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            return;
        }
        // The upper bound of the draw must be positive, hence the minimum of 1 for a box without
        // width.
        const int x = random.bounded(qMax(1, box->width()));
        note(QStringLiteral("click %1 at %2").arg(box->objectName()).arg(x));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
    }

    void typeCharacter(QLineEdit *box)
    {
        static const QString digits = QStringLiteral("0123456789");
        static const QString others = QStringLiteral("+-,.eE");
        static const QString refused = QStringLiteral("ax *");
        QChar c;
        // Half of the keys are digits, four in ten are signs, separators or exponent letters, and
        // one in ten is a letter, space or asterisk from the last set.
        const int pick = random.bounded(10);
        if (pick < 5)
            c = digits.at(random.bounded(int(digits.size())));
        else if (pick < 9)
            c = others.at(random.bounded(int(others.size())));
        else
            c = refused.at(random.bounded(int(refused.size())));
        // Noted before the key is sent, so the history shows the text and caret position the key
        // met.
        note(QStringLiteral("type '%1' into \"%2\"@%3")
                 .arg(c)
                 .arg(box->text())
                 .arg(box->cursorPosition()));
        QTest::keyClick(box, c.toLatin1());
    }

    void moveCaret(QLineEdit *box)
    {
        static const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
        const Qt::Key key = keys[random.bounded(4)];
        // The key code is noted in hexadecimal: Home appears as 1000010.
        note(QStringLiteral("caret key %1").arg(int(key), 0, 16));
        QTest::keyClick(box, key);
    }

    void select(QLineEdit *box)
    {
        const int length = int(box->text().size());
        switch (random.bounded(4)) {
        case 0: {
            static const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
            const Qt::Key key = keys[random.bounded(4)];
            note(QStringLiteral("Shift+key %1").arg(int(key), 0, 16));
            QTest::keyClick(box, key, Qt::ShiftModifier);
            break;
        }
        case 1:
            note(QStringLiteral("select all"));
            box->selectAll();
            break;
        case 2: {
            // Start and count are drawn so that the selection cannot pass the end. For "12,5",
            // start 3 leaves a count of 0 or 1; an empty box gives 0 for both.
            const int start = random.bounded(length + 1);
            const int count = random.bounded(length - start + 1);
            note(QStringLiteral("select %1+%2 of \"%3\"").arg(start).arg(count).arg(box->text()));
            box->setSelection(start, count); // as a drag with the mouse would
            break;
        }
        default: {
            const int x = random.bounded(qMax(1, box->width()));
            note(QStringLiteral("double click at %1").arg(x));
            QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
            break;
        }
        }
    }

    void otherKey(QLineEdit *box)
    {
        switch (random.bounded(5)) {
        // Enter can take the focus to a button, the case in which a later step() finds no line
        // edit and returns early.
        case 0:
            note(QStringLiteral("Enter"));
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 1:
            note(QStringLiteral("Ctrl+L"));
            // The event's text is given explicitly: Ctrl+L carries the form feed control
            // character, as Ctrl+A below carries character 1, so code that looks at the text sees
            // a control character instead of a letter.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_L, QStringLiteral("\f"),
                                Qt::ControlModifier);
            break;
        case 2:
            note(QStringLiteral("Escape"));
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 3:
            note(QStringLiteral("keypad separator"));
            // The keypad modifier is what tells this key from a point typed on the main keyboard;
            // the text is a point whatever the locale's separator.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Period, QStringLiteral("."),
                                Qt::KeypadModifier);
            break;
        default:
            note(QStringLiteral("Ctrl+A"));
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QStringLiteral("\x01"),
                                Qt::ControlModifier);
            break;
        }
    }

    void deleteSomething(QLineEdit *box)
    {
        // Either key removes the whole selection when there is one, so an earlier select() decides
        // how much disappears.
        const bool back = random.bounded(2) == 0;
        note(back ? QStringLiteral("Backspace") : QStringLiteral("Delete"));
        QTest::keyClick(box, back ? Qt::Key_Backspace : Qt::Key_Delete);
    }

    void clickXLabel()
    {
        note(QStringLiteral("click X"));
        auto *label = fixture.child<QLabel>(QStringLiteral("Label3"));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }

    void pressF5(QLineEdit *box)
    {
        note(QStringLiteral("F5 in \"%1\"").arg(box->text()));
        QTest::keyClick(box, Qt::Key_F5);
    }

    // A command of the Edit or Options menu, its menu's states worked out first as when it
    // drops down. Commands that would start a program, open a page or quit are left out.
    void menuCommand()
    {
        static const char *const edit[] = {"mnuDeshacer", "mnuCortar",     "mnuCopiar",
                                           "mnuBorrar1",  "mnuBorrarTodo", "mnuseleccionar"};
        static const char *const options[] = {
            "mnuPorpi", "mnuDivipi",     "mnuEleva2", "mnuElevar",     "mnuInvertir", "mnuCentrar1",
            "mnuNota",  "mnuIgualacero", "mnusimpli", "mnusimplireal", "mnuAvanzado"};
        // The menu is drawn first and then the command, so each of the 6 Edit commands comes up
        // more often than each of the 11 in Options.
        const bool fromEdit = random.bounded(2) == 0;
        const char *name = fromEdit ? edit[random.bounded(int(std::size(edit)))]
                                    : options[random.bounded(int(std::size(options)))];
        note(QStringLiteral("menu %1").arg(QLatin1String(name)));
        // The signal is emitted by hand, so its handlers run without a popup being opened; it has
        // to come before isEnabled() is read.
        emit fixture.child<QMenu>(QLatin1String(fromEdit ? "mnuEdi" : "mnuOpci"))->aboutToShow();
        QAction *item = fixture.action(QLatin1String(name));
        if (item->isEnabled())
            item->trigger();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // next step depends on it.
        fixture.activate();
    }

    // First fills the clipboard with one of four kinds of content, then pastes it: straight into
    // the box in the middle mode, by a random user route in the longest run. Only the latter looks
    // for a paste that left a text that is not a number.
    void paste(QLineEdit *box)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const int kind = random.bounded(6);
        if (kind == 0) {
            clipboard->clear();
            note(QStringLiteral("paste with an empty clipboard"));
        } else if (kind == 1) {
            // Offers HTML with an empty plain text, so the clipboard has contents but nothing a
            // line edit can insert. The clipboard takes ownership of the data object.
            auto *data = new QMimeData;
            data->setHtml(QStringLiteral("<b>5</b>"));
            data->setText(QString());
            clipboard->setMimeData(data);
            note(QStringLiteral("paste with no plain text"));
        } else if (kind == 2) {
            // The exponent runs from -5 to 24, the upper bound being excluded. A draw of 0.75 with
            // exponent 3 gives 250; one below 0.5 gives a negative number.
            const double value =
                (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-5, 25));
            const QString text = entry::NumberToText(value, testLocale());
            clipboard->setText(text);
            note(QStringLiteral("paste number \"%1\"").arg(text));
        } else {
            static const QString alphabet = QStringLiteral("0123456789+-,.eEx ");
            QString text;
            // Up to six characters; a length of 0 puts an empty text on the clipboard.
            const int length = random.bounded(7);
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(int(alphabet.size())));
            clipboard->setText(text);
            note(QStringLiteral("paste \"%1\" into \"%2\"").arg(text, box->text()));
        }
        if (!everything) {
            box->paste();
            return;
        }
        // Every way a user pastes, each after whatever key came before.
        const QString before = box->text();
        switch (random.bounded(4)) {
        case 0:
            note(QStringLiteral("by the toolbar"));
            fixture.action(QStringLiteral("Toolbar1:Peg"))->trigger();
            break;
        case 1: {
            note(QStringLiteral("by the Edit menu"));
            emit fixture.child<QMenu>(QStringLiteral("mnuEdi"))->aboutToShow();
            QAction *item = fixture.action(QStringLiteral("mnuPegar"));
            if (item->isEnabled())
                item->trigger();
            break;
        }
        case 2:
            note(QStringLiteral("by Ctrl+V"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        default:
            note(QStringLiteral("by Shift+Insert"));
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        }
        // A route that is shut for this clipboard (a disabled menu item) pastes nothing.
        const QString pasted = clipboard->text();
        // A break is recorded only if the paste changed one of the four boxes, the pasted text was
        // not itself a number, and the box does not hold a number now. This is read before step()
        // reaches its processEvents(), so a correction has to be done by the time the paste route
        // returns.
        if (box->text() != before && std::find(boxes.begin(), boxes.end(), box) != boxes.end()
            && !pasted.isEmpty() && !entry::IsNumericText(pasted, testLocale())
            && !entry::IsNumericText(box->text(), testLocale()))
            pasteBreak = QStringLiteral("%1 holds \"%2\" after a paste of \"%3\"")
                             .arg(box->objectName(), box->text(), pasted);
    }

    WindowFixture &fixture;
    QRandomGenerator random;
    bool free;
    bool everything;
    // Holds only the latest break: a new one replaces one not yet read, and lastPasteBreak()
    // empties it.
    QString pasteBreak;
    std::array<QLineEdit *, 4> boxes{};
    QString separator;
    QString foreign;
    QStringList known;
    QStringList recent;
    // Index of the first message not yet accepted by firstUnknownMessage().
    std::size_t checkedMessages = 0;
};

} // namespace
