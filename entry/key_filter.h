#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// What the coefficient boxes let in, decided without a window: the keystroke filter's verdict
// for one key, the insertion check behind it, and the texts the repairs show.
namespace entry {

// A coefficient box as the filter sees it, before the key goes in.
struct BoxText
{
    QString text;
    int selectionStart = 0; // the caret when nothing is selected
    int selectionLength = 0;
};

// The whole text counts as selected when the selection covers it; an empty box always does.
bool isWholeTextSelected(const BoxText &box);

// The text the box would hold after `inserted` goes in at the caret, replacing the selection.
QString textAfterInsertion(const BoxText &box, const QString &inserted);

// Beginnings of a number that the filter lets a box hold on the way to a number: the empty
// text, a lone sign, a sign followed by the separator, and a mantissa followed by E and
// perhaps a sign ("2,5E", "-1E+").
bool IsNumberBeginning(QStringView text, const QString &decimalSeparator);

// A number, or one of the beginnings above: what a box may hold after any key the filter
// let in.
bool IsNumberOrBeginning(QStringView text, const QString &decimalSeparator, const QLocale &locale);

struct InsertionCheck
{
    bool allowed = false;
    QString refusal; // the message shown when refused
};

// May `pending` ("+", "-", "E" or the regional separator) go in at the caret? A sign only at
// the start of a text without one, or straight after an E with no sign behind it; the
// separator only once and never straight after E; E only once and only after a digit. Beyond
// those rules, a character that would leave the text neither a number nor a beginning of one
// (a separator in front of the sign or inside the exponent, an E in front of the separator, a
// sign over a selection that takes the E away) is refused as well.
InsertionCheck checkInsertion(const BoxText &box, const QString &pending,
                              const QString &decimalSeparator, const QLocale &locale);

// "¡¡No puede introducir un " and the character's name.
QString insertionRefusalMessage(const QString &pending, const QString &decimalSeparator);

// The messages of the text repairs.
QString foreignSeparatorMessage();
QString invalidTextMessage(int boxNumber); // boxNumber counts from 1

// Key release completes a separator typed or pasted at the start: ",5" becomes "0,5".
std::optional<QString> completedLeadingSeparator(const QString &text,
                                                 const QString &decimalSeparator);

// A text in a box that is not a number, while the clipboard holds text that is not a number
// either, is taken for a paste of that text.
bool looksLikeRejectedPaste(const QString &boxText, bool clipboardHasText,
                            const QString &clipboardText, const QLocale &locale);

// One thing the window does for a key, in the order the verdict lists them; the window
// decides nothing of its own on the way. The box's change handling runs inside every step
// that writes its text, and leaves each of those texts as written: an empty box, "1E" or
// "0" plus the separator with the special-key flag set, or a lone digit, which reads as a
// number. So every step is judged on the text the steps before it leave in the box.
struct KeyStep
{
    enum Kind {
        SetSpecialKeyTyped, // flag: the new value
        SetPanel,           // text: the message panel's new text, empty to clear it
        CheckInsertion,     // text: the character checked; allowed, else message: the refusal
        TypeSeparator,      // flag: a new "0" plus separator is started, else a check as above
        DeleteSelection,    // the selected text (here the whole text) is removed
        RestoreCaret,       // caret back where the last check left it, focus to the box
        StartText,          // text: the box's new whole text; the caret goes to its end
        Beep,               // count: how many
        Send,               // text: "E" or "{tab}", typed after the handler has returned
    };
    Kind kind = SetPanel;
    QString text;
    bool flag = false;
    bool allowed = false;
    QString message;
    int count = 0;
};

struct KeyInput
{
    BoxText box;
    QString key; // the typed character
    QString decimalSeparator;
    bool separatorSeeded = false;
    QLocale locale;
};

struct KeyVerdict
{
    std::vector<KeyStep> steps;
    // What the box inserts at the caret once the steps are done: the typed key, its
    // replacement, or nothing when the key is swallowed.
    QString insert;

    int beeps() const;
    QStringList messages() const;               // refusals shown through message boxes
    std::optional<QString> panelText() const;   // the last text put into the message panel
    std::optional<QString> startedText() const; // a new whole text, if one is started
    QStringList sent() const;
    bool has(KeyStep::Kind kind) const;
};

// The keystroke filter's decision for one key, made before the box inserts anything.
KeyVerdict judgeKey(const KeyInput &input);

} // namespace entry
