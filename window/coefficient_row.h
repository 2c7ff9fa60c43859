#pragma once

#include "common/failure.h"
#include "common/services.h"
#include "entry/numeric_text.h"
#include "solver/solve_record.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The equation's four coefficient boxes Text1(0)..Text1(3), with everything that decides what
// they may hold: the keystroke filter's verdicts carried out, the repairs of a changed text,
// the focus they take and give, and the state all of that keeps between events. The window
// builds the boxes where its layout puts them and hands them over; from then on every event
// of a box passes through this row first, after the window's own shortcut handling.
//
// For the solve the row is the set of boxes it reads and writes: each write runs the box's
// change handling at once, as typing would.
class CoefficientRow : public QObject, public solver::CoefficientBoxes
{
    Q_OBJECT

public:
    // What the row asks of the window it sits in.
    struct WindowHooks
    {
        std::function<void(const QString &)> showError;         // the window's message box
        std::function<void(const common::Failure &)> handleError; // the window's dispatcher
        // The clipboard's plain text, nullopt when it holds none.
        std::function<std::optional<QString>()> clipboardText;
        // A key one of the window's menu items carries.
        std::function<bool(const QKeyEvent *)> menuOwnsShortcut;
    };

    CoefficientRow(QWidget *window, const std::array<QLineEdit *, 4> &boxes,
                   common::Services &services, const QLocale &locale, WindowHooks hooks);

    // From now on the row follows its boxes' changes and events.
    void watch();

    // The load sequence: the last valid value starts at 1, and the separators are derived
    // once the stored coefficients have been written back.
    void resetLastValidValue() { lastValidValue = 1; }
    void setSeparators(const entry::Separators &separators);

    QLineEdit *box(int index) const { return boxes.at(index); }
    const std::array<QLineEdit *, 4> &allBoxes() const { return boxes; }
    // The box the user last entered (Text1(0) before any), which the Edit and value tools
    // act on, and its index.
    int editedIndex() const { return activeField.value_or(0); }
    QLineEdit *editedBox() const { return boxes[editedIndex()]; }
    // The boxes' colours worked out again from the window's palette, the edited one's too.
    void followPalette(const QPalette &inherited);
    bool isCoefficientBox(const QObject *object) const;
    // The next change is a paste, judged as one whatever key came before it.
    void markPaste() { specialKeyTyped = false; }

    QString text(int index) const override;
    void setText(int index, const QString &text) override;
    // The four boxes' texts as an equation is compared: by value where a box holds a number,
    // for 2 and 2,0 are the same equation.
    QStringList comparableTexts() const;

signals:
    // The status bar's message panel.
    void statusMessage(const QString &text);
    // A coefficient box took the focus: the value tools and the send command act on it.
    void valueBoxFocused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every event of a box (key press and release, focus in and out, mouse release, drop);
    // true consumes it.
    bool Text1_Event(int index, QEvent *event);
    bool takeTextFromOutside(int index, QEvent *event, const QString &text);
    void Text1_KeyUp(int index);
    void Text1_Change(int index);
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_Click(int index);
    // One typed character: `key` comes back unchanged (the box inserts it), replaced by what
    // the box inserts instead, or empty (swallowed).
    void Text1_KeyPress(int index, QString &key);
    // The box's whole new text, the focus on the box and the caret behind the text.
    void startText(QLineEdit *box, const QString &text);
    void RestoreCaret(QLineEdit *box);
    // Keystrokes ("E", "{tab}") for the focused control, handled after the current handler.
    void SendKeys(const QString &keys);

    QWidget *const window;
    const std::array<QLineEdit *, 4> boxes;
    common::Services &services;
    const QLocale locale;
    const WindowHooks hooks;

    double lastValidValue = 1;
    std::optional<int> activeField; // unset until a coefficient box gets the focus
    QString decimalSeparator;       // empty until the load sequence derives it
    QString foreignSeparator;
    QString pasteSeparatorMessage;
    bool specialKeyTyped = false;
    // While a box takes in text that comes from neither a key nor the clipboard (the primary
    // selection under the middle button, a drop), that text: the paste check judges it in the
    // clipboard's place.
    std::optional<QString> textFromOutside;
    int savedLength = 0;
    bool activeFieldFocused = false; // Text1(activeField) holds the focus: GotFocus to LostFocus
    bool focusMovesWatched = false;  // the application's focus changes are being followed
    bool separatorSeeded = false;    // the keystroke filter's own state

    friend class Form1TestAccess;
};
