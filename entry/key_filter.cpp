/*
 * Turns one key typed into a number box into a verdict: an ordered list of steps plus the text
 * left for the box to insert. A Judge works on a copy of the box; run picks a rule by the key's
 * code, and the rule settles the key or hands it, perhaps emptied, to closing. Candidate texts are
 * tried against IsNumberOrBeginning, so an unfinished number such as "1E-" can be typed. The
 * caller carries out the steps in order, because a later one may override an earlier one.
 * KeyVerdict's queries read those same steps, and the message and repair helpers serve the
 * handling of changed text.
 */
#include "entry/key_filter.h"

#include "entry/numeric_text.h"

namespace entry {

namespace {

constexpr char32_t Backspace = 8;
constexpr char32_t FormFeed = 12;
constexpr char32_t Enter = 13;
constexpr char32_t Space = 32;
constexpr char32_t Plus = 43;
constexpr char32_t Comma = 44;
constexpr char32_t Minus = 45;
constexpr char32_t Point = 46;
constexpr char32_t Digit0 = 48;
constexpr char32_t Digit9 = 57;
constexpr char32_t UpperE = 69;
constexpr char32_t LowerE = 101;
constexpr char32_t NoCode = 0;
constexpr char32_t SeveralCharacters = 0x110000; // beyond Unicode: no rule of its own

// Counts code points rather than QChars, so a character stored as a surrogate pair is still one
// key. Longer input gets a code that matches no rule and is judged as a whole in closing.
char32_t keyCode(const QString &key)
{
    if (key.isEmpty())
        return NoCode;
    const QList<uint> points = key.toUcs4();
    return points.size() == 1 ? char32_t(points.front()) : SeveralCharacters;
}

bool isSign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool startsWithSign(const QString &text) { return !text.isEmpty() && isSign(text.front()); }

// A null QChar stands for "nothing there"; checkInsertion relies on it to recognise the start of
// the text.
QChar charBefore(const BoxText &box)
{
    const int s = box.selectionStart;
    return s > 0 && s <= box.text.size() ? box.text.at(s - 1) : QChar();
}

// With a selection this is the first selected character, not the one behind the selection.
QChar charAfter(const BoxText &box)
{
    const int s = box.selectionStart;
    return s >= 0 && s < box.text.size() ? box.text.at(s) : QChar();
}

// The two stages of the filter, run over a copy of the box that follows the texts the
// handling itself writes.
class Judge
{
public:
    explicit Judge(const KeyInput &input) : in(input), box(input.box) {}

    // Runs once per Judge, since steps and insert accumulate in the one verdict.
    KeyVerdict run()
    {
        const char32_t code = keyCode(in.key);
        if (code == FormFeed) {
            panel(QString());
            closing(in.key);
        } else if (code == Space) {
            // One beep for the space itself; closing adds two more when the caret stands before a
            // leading sign.
            beep(1);
            closing(QString());
        } else if (code == Plus || code == Minus) {
            signRule(in.key);
        } else if ((code == Comma || code == Point) && !in.decimalSeparator.isEmpty()) {
            // Reached only with a separator set; without one both keys go to closing like any
            // other character.
            separatorRule(in.key);
        } else if (code >= Digit0 && code <= Digit9) {
            digitRule(in.key);
        } else if (code == UpperE) {
            exponentRule();
        } else if (code == LowerE) {
            // The sent "E" comes back as a key press of its own and takes the UpperE branch, so
            // both letters end under one rule.
            specialKeyTyped(true);
            send(QStringLiteral("E"));
            verdict.insert.clear();
        } else {
            closing(in.key);
        }
        return verdict;
    }

private:
    // Callers fill in the remaining field through the returned reference at once, before another
    // step is added.
    KeyStep &add(KeyStep::Kind kind, const QString &text = QString())
    {
        KeyStep step;
        step.kind = kind;
        step.text = text;
        verdict.steps.push_back(step);
        return verdict.steps.back();
    }
    void specialKeyTyped(bool value) { add(KeyStep::SetSpecialKeyTyped).flag = value; }
    void panel(const QString &text) { add(KeyStep::SetPanel, text); }
    void beep(int count) { add(KeyStep::Beep).count = count; }
    void send(const QString &keys) { add(KeyStep::Send, keys); }

    // The copy must follow the text just ordered, with the caret behind it, or later tests would
    // judge the old text.
    void startText(const QString &text)
    {
        add(KeyStep::StartText, text);
        box = {text, int(text.size()), 0};
    }

    // The step is recorded even when the insertion is allowed: carrying it out also saves the text
    // length that RestoreCaret uses later.
    InsertionCheck check(KeyStep::Kind kind, const QString &pending)
    {
        const InsertionCheck result = checkInsertion(box, pending, in.decimalSeparator, in.locale);
        KeyStep &step = add(kind, pending);
        step.allowed = result.allowed;
        step.message = result.refusal;
        return result;
    }

    void signRule(const QString &sign)
    {
        // Keeps the change handling from taking a half-typed text for a bad paste. A refusal ends
        // in closing, whose own step sets the flag back to false.
        specialKeyTyped(true);
        panel(QString());
        if (isWholeTextSelected(box)) {
            add(KeyStep::DeleteSelection);
            add(KeyStep::RestoreCaret);
            // The steps above empty the real box, so the sign goes in as its first character.
            box = {};
            verdict.insert = sign;
            return;
        }
        if (check(KeyStep::CheckInsertion, sign).allowed) {
            verdict.insert = sign;
            return;
        }
        closing(QString());
    }

    void separatorRule(const QString &typed)
    {
        specialKeyTyped(true);
        const QString &separator = in.decimalSeparator;
        // Once the filter has started a "0" plus separator, a refused key with the point's
        // code ends the handling at once, while any other goes on to the closing stage. Either
        // key takes the regional separator's code; where that separator is neither point nor
        // comma, the key keeps its own code but still types the regional separator.
        const bool pointCode = separator == QLatin1String(".")
                               || (separator != QLatin1String(",") && typed == QLatin1String("."));
        // True as well when an earlier key did the seeding, since the caller keeps that flag
        // between keys.
        bool seeded = in.separatorSeeded;
        if (isWholeTextSelected(box)) {
            const QString started = QStringLiteral("0") + separator;
            add(KeyStep::TypeSeparator, started).flag = true;
            // Without this update, a fully selected "-5" would still look to closing like a caret
            // before a sign, and it would beep twice for an accepted key.
            box = {started, int(started.size()), 0};
            seeded = true;
        } else {
            if (check(KeyStep::TypeSeparator, separator).allowed) {
                verdict.insert = separator;
                return;
            }
        }
        verdict.insert.clear();
        if (pointCode && seeded)
            return;
        closing(QString());
    }

    // A digit that keeps the number readable is inserted with no steps at all. A doubtful one is
    // marked and left to closing: 7 typed over a fully selected "-5" starts the text "7", while 7
    // typed with only the caret before that sign is refused with two beeps.
    void digitRule(const QString &digit)
    {
        // An exponent needs its sign first: after "1E" a digit is dropped and the panel asks for
        // the sign, so "1E5" cannot be typed straight through.
        if (charBefore(box) == QLatin1Char('E')) {
            panel(QStringLiteral("Introduzca el signo"));
            verdict.insert.clear();
            return;
        }
        digitMarked = (startsWithSign(box.text) && box.selectionStart == 0)
                      || !IsNumericText(box.text, in.locale);
        // A digit that would overflow the number, or replace a selection that holds the E,
        // goes through the closing test like any other doubtful digit.
        if (!digitMarked
            && !IsNumberOrBeginning(textAfterInsertion(box, digit), in.decimalSeparator, in.locale))
            digitMarked = true;
        if (!digitMarked) {
            verdict.insert = digit;
            return;
        }
        closing(digit);
    }

    void exponentRule()
    {
        specialKeyTyped(true);
        if (isWholeTextSelected(box)) {
            // An exponent needs a mantissa, so E in an empty or fully selected box supplies the 1
            // itself.
            startText(QStringLiteral("1E"));
            verdict.insert.clear();
            return;
        }
        const QString e = QStringLiteral("E");
        if (check(KeyStep::CheckInsertion, e).allowed) {
            verdict.insert = e;
            return;
        }
        closing(QString());
    }

    // `key` is empty once a rule has swallowed it.
    void closing(QString key)
    {
        const char32_t code = keyCode(key);
        // Enter acts as Tab: the sent key moves the focus, and nothing is inserted.
        if (code == Enter) {
            send(QStringLiteral("{tab}"));
            verdict.insert.clear();
            return;
        }
        if (code == Backspace) {
            panel(QString());
            // Deleting can leave an unfinished text such as "1E", which must not be reported as a
            // bad paste.
            specialKeyTyped(true);
            verdict.insert = key;
            return;
        }
        // Comes after any true set by the rule that led here, and the last value wins.
        specialKeyTyped(false);
        // Only a marked digit may replace the whole text here; another character typed over a full
        // selection still has to pass the tests below.
        if (isWholeTextSelected(box) && digitMarked) {
            startText(key);
            verdict.insert.clear();
            return;
        }
        // Nothing may be put before a leading sign. This also holds for a key already swallowed,
        // so a separator refused there gives its message and two beeps.
        if (box.selectionStart == 0 && startsWithSign(box.text)) {
            beep(2);
            key.clear();
        }
        // A key already swallowed is not tested again, so one refusal sounds once.
        if (!key.isEmpty()) {
            // Both readings must hold: the key at the end of the text, whatever the caret, and the
            // key at the caret in place of the selection. After "-", a 5 gives "-5" both ways and
            // passes.
            const bool appendedReads = IsNumericText(box.text + key, in.locale);
            const bool insertedReads =
                IsNumberOrBeginning(textAfterInsertion(box, key), in.decimalSeparator, in.locale);
            if (!appendedReads || !insertedReads) {
                beep(2);
                key.clear();
            }
        }
        verdict.insert = key;
    }

    // A reference, so the KeyInput must outlive the Judge; judgeKey uses both within one
    // expression.
    const KeyInput &in;
    BoxText box;
    KeyVerdict verdict;
    // Set only by digitRule, and read by closing to tell a doubtful digit from other characters.
    bool digitMarked = false;
};

} // namespace

// An empty text counts as wholly selected, so the first key in an empty box gets the fresh start
// too: a separator gives "0" plus separator, E gives "1E".
bool isWholeTextSelected(const BoxText &box)
{
    return box.text.isEmpty()
           || (box.selectionStart == 0 && box.selectionLength == box.text.size());
}

// Position and length are clamped to the text, so a stale selection cannot reach outside it: start
// 1, length 1 in "123" with "E" gives "1E3", and start 5 in "12" appends.
QString textAfterInsertion(const BoxText &box, const QString &inserted)
{
    const int start = qBound(0, box.selectionStart, int(box.text.size()));
    const int length = qBound(0, box.selectionLength, int(box.text.size()) - start);
    QString result = box.text;
    result.replace(start, length, inserted);
    return result;
}

// Accepts only what is still unfinished: an empty text, a lone sign, a sign with the separator, or
// a mantissa ending in E or E and sign. "1E-" is true; "12" and "1E-5" are false here and are left
// to IsNumericText.
bool IsNumberBeginning(QStringView text, const QString &decimalSeparator)
{
    qsizetype i = 0;
    const bool signed_ = !text.isEmpty() && isSign(text.front());
    if (signed_)
        ++i;
    if (i == text.size())
        return true; // empty, or a lone sign
    const QStringView rest = text.mid(i);
    if (signed_ && !decimalSeparator.isEmpty() && rest == decimalSeparator)
        return true;

    // A mantissa: digits with at most one separator and at least one digit.
    int digits = 0;
    bool separatorSeen = false;
    while (i < text.size()) {
        if (isAsciiDigit(text.at(i))) {
            ++digits;
            ++i;
        } else if (!separatorSeen && !decimalSeparator.isEmpty()
                   && text.mid(i).startsWith(decimalSeparator)) {
            separatorSeen = true;
            // The separator is matched as a string and may be longer than one character.
            i += decimalSeparator.size();
        } else {
            break;
        }
    }
    if (digits == 0 || i == text.size() || text.at(i) != QLatin1Char('E'))
        return false;
    ++i;
    if (i < text.size() && isSign(text.at(i)))
        ++i;
    // Anything behind the E and its sign means the text is no longer just a beginning.
    return i == text.size();
}

bool IsNumberOrBeginning(QStringView text, const QString &decimalSeparator, const QLocale &locale)
{
    return IsNumberBeginning(text, decimalSeparator) || IsNumericText(text, locale);
}

// First come rules on the neighbouring characters, then a trial of the whole resulting text, which
// catches what the neighbours do not show: E in "1,5" behind the 1 follows a digit, yet "1E,5" is
// refused.
InsertionCheck checkInsertion(const BoxText &box, const QString &pending,
                              const QString &decimalSeparator, const QLocale &locale)
{
    const QChar before = charBefore(box);
    const QChar after = charAfter(box);
    bool refused = false;
    if (pending == QLatin1String("+") || pending == QLatin1String("-")) {
        // A sign fits in two places: at the very start when no sign follows, or right behind the E
        // when no sign follows. In "1E5" it is allowed before the 1 and before the 5, but not
        // behind the 5.
        const QChar sign = pending.front();
        if (before.isNull() && after != sign)
            refused = isSign(after);
        else
            refused = !(before == QLatin1Char('E') && !isSign(after));
    } else if (!decimalSeparator.isEmpty() && pending == decimalSeparator) {
        // The whole text is searched, including a selection the key would replace.
        refused = box.text.contains(decimalSeparator) || before == QLatin1Char('E');
    } else if (pending == QLatin1String("E")) {
        refused = box.text.contains(QLatin1Char('E')) || !isAsciiDigit(before);
    }
    if (!refused
        && !IsNumberOrBeginning(textAfterInsertion(box, pending), decimalSeparator, locale))
        refused = true;
    if (refused)
        return {false, insertionRefusalMessage(pending, decimalSeparator)};
    return {true, QString()};
}

// Any pending text other than E or a sign gets the separator's wording.
QString insertionRefusalMessage(const QString &pending, const QString &decimalSeparator)
{
    QString tail;
    if (pending == QLatin1String("E"))
        tail = QStringLiteral("exponente(E)!!");
    else if (pending == QLatin1String("-"))
        tail = QStringLiteral("menos(-)!!");
    else if (pending == QLatin1String("+"))
        tail = QStringLiteral("más(+)!!");
    else
        tail = QStringLiteral("separador decimal(") + decimalSeparator + QStringLiteral(")!!");
    return QStringLiteral("¡¡No puede introducir un ") + tail;
}

QString foreignSeparatorMessage()
{
    return QStringLiteral("El separador decimal usado no concuerda con el de su configuración "
                          "regional.\nSe procede a reparar el texto.");
}

// boxNumber counts from 1, while the window's box indexes count from 0.
QString invalidTextMessage(int boxNumber)
{
    return QStringLiteral("Valor actual del texto (") + QString::number(boxNumber)
           + QStringLiteral(") no válido\nSe procede a reparar el texto.");
}

// No value means the box can be left alone; with a comma as separator, ",5" gives "0,5".
std::optional<QString> completedLeadingSeparator(const QString &text,
                                                 const QString &decimalSeparator)
{
    if (decimalSeparator.isEmpty() || !text.startsWith(decimalSeparator))
        return std::nullopt;
    return QStringLiteral("0") + text;
}

// An inference from two signs: the box holds no number, and neither does the clipboard or dropped
// text. An unfinished number can meet it too while the clipboard holds words, which is why the
// caller skips this test after a special key.
bool looksLikeRejectedPaste(const QString &boxText, bool clipboardHasText,
                            const QString &clipboardText, const QLocale &locale)
{
    if (boxText.isEmpty() || IsNumericText(boxText, locale))
        return false;
    return clipboardHasText && !clipboardText.isEmpty() && !IsNumericText(clipboardText, locale);
}

int KeyVerdict::beeps() const
{
    int count = 0;
    for (const KeyStep &step : steps)
        if (step.kind == KeyStep::Beep)
            count += step.count;
    return count;
}

QStringList KeyVerdict::messages() const
{
    QStringList texts;
    for (const KeyStep &step : steps) {
        // A TypeSeparator step with its flag set writes a new text and checks nothing, so it has
        // no refusal to report.
        const bool checks = step.kind == KeyStep::CheckInsertion
                            || (step.kind == KeyStep::TypeSeparator && !step.flag);
        if (checks && !step.allowed)
            texts << step.message;
    }
    return texts;
}

// The last panel step wins. An empty text means the panel is cleared, no value that it is left as
// it was.
std::optional<QString> KeyVerdict::panelText() const
{
    std::optional<QString> text;
    for (const KeyStep &step : steps)
        if (step.kind == KeyStep::SetPanel)
            text = step.text;
    return text;
}

// The first step that rewrites the box decides. An empty text means the selection was deleted, no
// value that no step replaced the text.
std::optional<QString> KeyVerdict::startedText() const
{
    for (const KeyStep &step : steps) {
        if (step.kind == KeyStep::StartText || (step.kind == KeyStep::TypeSeparator && step.flag))
            return step.text;
        if (step.kind == KeyStep::DeleteSelection)
            return QString();
    }
    return std::nullopt;
}

QStringList KeyVerdict::sent() const
{
    QStringList keys;
    for (const KeyStep &step : steps)
        if (step.kind == KeyStep::Send)
            keys << step.text;
    return keys;
}

bool KeyVerdict::has(KeyStep::Kind kind) const
{
    for (const KeyStep &step : steps)
        if (step.kind == kind)
            return true;
    return false;
}

// Changes nothing outside the returned verdict, so keys can be judged without a window.
KeyVerdict judgeKey(const KeyInput &input) { return Judge(input).run(); }

} // namespace entry
