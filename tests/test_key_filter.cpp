/*
 * Checks what a numeric text box does with a single key press: what is inserted, which text is
 * started, which message, beeps and panel text follow and which key is sent on. Rows of box state
 * and key go through judge, which fills a KeyInput from the locale and hands back the KeyVerdict;
 * the tests then read that verdict through its query methods or its list of steps. No real box
 * takes part, so the state after one key is written out as the state before the next. Other tests
 * call the entry helpers directly.
 */
#include "entry/key_filter.h"

#include <QtTest>

using entry::BoxText;
using entry::KeyInput;
using entry::KeyStep;
using entry::KeyVerdict;

namespace {

const char *const Locales[] = {"es_ES", "en_US"};

// Rows are written for a comma separator; under a point locale the two separators trade
// places, so "." stays the foreign key and "1,5" becomes "1.5".
QString regional(QString text, const QLocale &locale)
{
    if (locale.decimalPoint() != QLatin1String("."))
        return text;
    // The exchange is done character by character in one pass: 1,5.3 becomes 1.5,3. Two whole-text
    // replacements in a row would leave the same separator in both places, because the second
    // would also change what the first had just written.
    for (QChar &c : text) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
    }
    return text;
}

// Plays the part of the box: start is the number of characters in front of the caret or selection,
// and length is the size of the selection, with 0 for a bare caret. In the text 1,5 a start of 1
// and a length of 2 select the comma and the 5.
KeyVerdict judge(const QString &text, int start, int length, const QString &key,
                 const QLocale &locale, bool seeded = false)
{
    KeyInput input;
    input.box = BoxText{text, start, length};
    input.key = key;
    input.decimalSeparator = locale.decimalPoint();
    input.separatorSeeded = seeded;
    input.locale = locale;
    return entry::judgeKey(input);
}

// Steps are taken in order and a later one overrides an earlier one, so the result is the value
// the flag would be left with. No such step gives an empty optional, which is different from a
// step that writes false.
std::optional<bool> lastSpecialKeyTyped(const KeyVerdict &verdict)
{
    std::optional<bool> value;
    for (const KeyStep &step : verdict.steps)
        if (step.kind == KeyStep::SetSpecialKeyTyped)
            value = step.flag;
    return value;
}

// Marks a verdict without a panel text. An empty string cannot serve for that, because emptying
// the panel is an outcome of its own, as after a sign or Backspace.
const QString NoPanel = QStringLiteral("<untouched>");
// Marks a verdict that starts no new text. Here too the empty string is a real result: a minus
// over a selected 250 starts an empty text and then goes in as the inserted key.
const QString NoStart = QStringLiteral("<none>");

} // namespace

// Qt Test finds the slots through the meta-object and fills the table of a test from the slot with
// the same name plus _data, so the two names have to be changed together.
class TestKeyFilter : public QObject
{
    Q_OBJECT

private slots:
    void judgeKey_data();
    void judgeKey();
    void specialKeyTyped_data();
    void specialKeyTyped();
    void refusedSeparatorAfterSeeding_data();
    void refusedSeparatorAfterSeeding();
    void otherRegionalSeparator();
    void insertionWritesNoStepOfItsOwn();
    void beginnings_data();
    void beginnings();
    void completedLeadingSeparator_data();
    void completedLeadingSeparator();
    void rejectedPaste_data();
    void rejectedPaste();
    void messages();
};

// One key into a box in a given state: what goes in, what is started, what is said.
void TestKeyFilter::judgeKey_data()
{
    // Names and types here have to agree with the QFETCH lines in judgeKey, and the order with the
    // values streamed at the end of this function. A mismatch shows up when the test runs, not
    // when it is compiled.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("sent");

    const QString menos = QStringLiteral("¡¡No puede introducir un menos(-)!!");
    const QString mas = QStringLiteral("¡¡No puede introducir un más(+)!!");
    const QString exponente = QStringLiteral("¡¡No puede introducir un exponente(E)!!");
    // The comma in this message goes through regional like the texts do, so the refused separator
    // reads (,) under es_ES and (.) under en_US.
    const QString separador = QStringLiteral("¡¡No puede introducir un separador decimal(,)!!");
    const QString signo = QStringLiteral("Introduzca el signo");

    struct Row
    {
        const char *name;
        QString text;
        int start;
        int length;
        QString key;
        QString insert;
        QString started;
        QString message;
        int beeps;
        QString panel;
        QString sent;
    };
    // The first group follows one number as it grows: 250 is replaced by a minus, the text becomes
    // -2, takes the separator, then 5, E, + and 3, ending as -2,5E+3. A changed text in one of
    // these rows has to be carried into the ones after it. An empty insert means that the typed
    // key itself does not go in, though the verdict may still start a text or send another key, as
    // e sends E.
    const Row rows[] = {
        // The worked example, key by key, from a fully selected 250.
        {"minus over a fully selected text empties it", "250", 0, 3, "-", "-", "", "", 0, "", ""},
        {"digit after a lone minus passes the closing test", "-", 1, 0, "2", "2", NoStart, "", 0,
         NoPanel, ""},
        {"foreign separator key types the regional one", "-2", 2, 0, ".", ",", NoStart, "", 0,
         NoPanel, ""},
        {"regional separator key goes in", "-2", 2, 0, ",", ",", NoStart, "", 0, NoPanel, ""},
        {"digit into a number goes in unchecked", "-2,", 3, 0, "5", "5", NoStart, "", 0, NoPanel,
         ""},
        {"lower-case e is typed again as E", "-2,5", 4, 0, "e", "", NoStart, "", 0, NoPanel, "E"},
        {"E after a digit", "-2,5", 4, 0, "E", "E", NoStart, "", 0, NoPanel, ""},
        {"digit straight after E asks for the sign", "-2,5E", 5, 0, "3", "", NoStart, "", 0, signo,
         ""},
        {"plus straight after E", "-2,5E", 5, 0, "+", "+", NoStart, "", 0, "", ""},
        {"digit after the exponent's sign", "-2,5E+", 6, 0, "3", "3", NoStart, "", 0, NoPanel, ""},
        {"second separator is refused", "-2,5E+3", 7, 0, ",", "", NoStart, separador, 0, NoPanel,
         ""},

        // The caret at the start of 12.
        {"minus at the start of an unsigned text", "12", 0, 0, "-", "-", NoStart, "", 0, "", ""},
        {"second minus at the start", "-12", 0, 0, "-", "", NoStart, menos, 2, "", ""},
        {"plus in front of a minus", "-12", 0, 0, "+", "", NoStart, mas, 2, "", ""},
        {"plus in front of a plus", "+12", 0, 0, "+", "", NoStart, mas, 2, "", ""},
        {"digit in front of the sign beeps twice, once", "-12", 0, 0, "7", "", NoStart, "", 2,
         NoPanel, ""},

        // New texts over a fully selected or empty box.
        {"E over a fully selected text starts 1E", "250", 0, 3, "E", "", "1E", "", 0, NoPanel, ""},
        {"separator over a fully selected text starts 0 and the separator", "250", 0, 3, ",", "",
         "0,", "", 0, NoPanel, ""},
        {"foreign key over a fully selected text starts 0 and the separator", "250", 0, 3, ".", "",
         "0,", "", 0, NoPanel, ""},
        {"E in an empty box starts 1E", "", 0, 0, "E", "", "1E", "", 0, NoPanel, ""},
        {"separator in an empty box starts 0 and the separator", "", 0, 0, ",", "", "0,", "", 0,
         NoPanel, ""},
        {"minus in an empty box", "", 0, 0, "-", "-", "", "", 0, "", ""},
        {"digit in an empty box becomes the whole text", "", 0, 0, "7", "", "7", "", 0, NoPanel,
         ""},
        {"digit over a fully selected signed text becomes the whole text", "-250", 0, 4, "4", "",
         "4", "", 0, NoPanel, ""},
        {"digit over a fully selected number replaces it", "250", 0, 3, "4", "4", NoStart, "", 0,
         NoPanel, ""},
        {"separator over a partial selection that holds it is refused", "1,5", 1, 2, ",", "",
         NoStart, separador, 0, NoPanel, ""},

        // Keys that are not part of a number.
        {"Enter moves on", "12", 2, 0, "\r", "", NoStart, "", 0, NoPanel, "{tab}"},
        {"Backspace passes and empties the panel", "12", 2, 0, "\b", "\b", NoStart, "", 0, "", ""},
        {"space beeps once", "12", 2, 0, " ", "", NoStart, "", 1, NoPanel, ""},
        {"space at the start of a signed text beeps three times", "-12", 0, 0, " ", "", NoStart, "",
         3, NoPanel, ""},
        {"a letter beeps twice", "12", 2, 0, "a", "", NoStart, "", 2, NoPanel, ""},
        {"Ctrl+L empties the panel and is refused", "12", 2, 0, "\f", "", NoStart, "", 2, "", ""},
        {"Escape is refused", "12", 2, 0, "\x1b", "", NoStart, "", 2, NoPanel, ""},
        {"a character beyond the basic plane is refused", "12", 2, 0, "\U0001F600", "", NoStart, "",
         2, NoPanel, ""},

        // Signs, exponents and separators in the wrong place.
        {"separator straight after E", "1E", 2, 0, ",", "", NoStart, separador, 0, NoPanel, ""},
        {"second E", "1E+5", 4, 0, "E", "", NoStart, exponente, 0, NoPanel, ""},
        {"E at the start", "12", 0, 0, "E", "", NoStart, exponente, 0, NoPanel, ""},
        {"E after the separator", "1,", 2, 0, "E", "", NoStart, exponente, 0, NoPanel, ""},
        {"minus in the middle", "12", 1, 0, "-", "", NoStart, menos, 0, "", ""},
        {"plus after E when a sign follows", "1E-5", 2, 0, "+", "", NoStart, mas, 0, "", ""},
        {"minus after E when nothing follows", "1E", 2, 0, "-", "-", NoStart, "", 0, "", ""},
        {"minus after an E inside digits", "1E25", 2, 0, "-", "-", NoStart, "", 0, "", ""},
        {"minus at the start of 1E", "1E", 0, 0, "-", "-", NoStart, "", 0, "", ""},
        {"separator after a sign", "-", 1, 0, ",", ",", NoStart, "", 0, NoPanel, ""},
        {"separator at the start of a digit", "5", 0, 0, ",", ",", NoStart, "", 0, NoPanel, ""},
        {"digit in a beginning, caret inside, passes", "1E", 1, 0, "3", "3", NoStart, "", 0,
         NoPanel, ""},

        // Texts the bare rules would let through but that are no longer numbers.
        {"separator in front of a leading sign", "-5", 0, 0, ",", "", NoStart, separador, 2,
         NoPanel, ""},
        {"separator inside the exponent", "1E+5", 4, 0, ",", "", NoStart, separador, 0, NoPanel,
         ""},
        {"separator between the exponent's sign and digits", "1E+5", 3, 0, ",", "", NoStart,
         separador, 0, NoPanel, ""},
        {"E in front of the separator", "1,5", 1, 0, "E", "", NoStart, exponente, 0, NoPanel, ""},
        {"minus over a selection that takes the E away", "1E+5", 0, 2, "-", "", NoStart, menos, 0,
         "", ""},
        {"digit replacing a selected E", "1E+5", 1, 1, "3", "", NoStart, "", 2, NoPanel, ""},
        {"digit replacing the mantissa and the E", "1E+5", 0, 2, "3", "", NoStart, "", 2, NoPanel,
         ""},
        {"digit that would overflow the exponent", "1E+308", 6, 0, "0", "", NoStart, "", 2, NoPanel,
         ""},
        {"digit inside the exponent's range", "1E+30", 5, 0, "0", "0", NoStart, "", 0, NoPanel, ""},
    };

    for (const char *name : Locales) {
        const QLocale locale{QLatin1String(name)};
        for (const Row &row : rows) {
            const QString started =
                row.started == NoStart ? NoStart : regional(row.started, locale);
            // Panel and sent texts are passed on unconverted, since no row has a comma or a point
            // in them. Positions need no change either, as the exchange keeps the length of the
            // text.
            QTest::addRow("%s: %s", name, row.name)
                << QString::fromLatin1(name) << regional(row.text, locale) << row.start
                << row.length << regional(row.key, locale) << regional(row.insert, locale)
                << started << regional(row.message, locale) << row.beeps << row.panel << row.sent;
        }
    }
}

void TestKeyFilter::judgeKey()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, key);
    QFETCH(QString, insert);
    QFETCH(QString, started);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    QFETCH(QString, panel);
    QFETCH(QString, sent);

    const KeyVerdict verdict = judge(text, start, length, key, QLocale(locale));
    QCOMPARE(verdict.insert, insert);
    QCOMPARE(verdict.startedText().value_or(NoStart), started);
    // An empty message stands for an empty list, not for a list with an empty entry. A row
    // therefore also fails when more than one message is given.
    QCOMPARE(verdict.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(verdict.beeps(), beeps);
    QCOMPARE(verdict.panelText().value_or(NoPanel), panel);
    QCOMPARE(verdict.sent(), sent.isEmpty() ? QStringList() : QStringList{sent});
}

// The flag that keeps the change handling from taking the new text for a paste.
void TestKeyFilter::specialKeyTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected"); // -1: left as it was, else 0 or 1

    QTest::newRow("sign over a selection sets it") << "250" << 0 << 3 << "-" << 1;
    QTest::newRow("E goes in and sets it") << "2" << 1 << 0 << "E" << 1;
    QTest::newRow("separator goes in and sets it") << "2" << 1 << 0 << "," << 1;
    QTest::newRow("e sets it before E is typed again") << "2" << 1 << 0 << "e" << 1;
    QTest::newRow("Backspace sets it") << "2" << 1 << 0 << "\b" << 1;
    QTest::newRow("unchecked digit leaves it") << "2" << 1 << 0 << "3" << -1;
    QTest::newRow("digit after E leaves it") << "2E" << 2 << 0 << "3" << -1;
    // After a lone minus the digit goes through the closing test, and that path writes false. The
    // digit typed after 2 in an earlier row goes in unchecked and writes nothing, so the flag
    // keeps its value there.
    QTest::newRow("tested digit clears it") << "-" << 1 << 0 << "3" << 0;
    QTest::newRow("refused sign clears it") << "12" << 1 << 0 << "-" << 0;
    QTest::newRow("a letter clears it") << "12" << 2 << 0 << "x" << 0;
}

void TestKeyFilter::specialKeyTyped()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, key);
    QFETCH(int, expected);

    const std::optional<bool> value =
        lastSpecialKeyTyped(judge(text, start, length, key, QLocale(QStringLiteral("es_ES"))));
    // Minus one demands that no step for the flag exists at all; a step that writes false would
    // fail here, although the flag might have been false already.
    if (expected < 0)
        QVERIFY(!value.has_value());
    else
        QCOMPARE(value, std::optional<bool>(expected == 1));
}

// A point key that is refused once a separator has been started by the filter ends the
// handling at once; a comma key goes on to the closing stage, which beeps in front of a sign.
void TestKeyFilter::refusedSeparatorAfterSeeding_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("specialKeyTyped");

    // What counts is the separator the key stands for, not the key itself. In en_US the comma key
    // is taken for the point, so the next row ends as quietly as this one, while in es_ES even the
    // point key goes on to the closing stage.
    QTest::newRow("point locale, point key, seeded: quiet") << "en_US"
                                                            << "-5.3"
                                                            << "." << true << 0 << true;
    QTest::newRow("point locale, comma key, seeded: quiet") << "en_US"
                                                            << "-5.3"
                                                            << "," << true << 0 << true;
    QTest::newRow("point locale, not seeded: closing stage") << "en_US"
                                                             << "-5.3"
                                                             << "." << false << 2 << false;
    QTest::newRow("comma locale, seeded: closing stage") << "es_ES"
                                                         << "-5,3"
                                                         << "," << true << 2 << false;
    QTest::newRow("comma locale, point key, seeded: closing stage") << "es_ES"
                                                                    << "-5,3"
                                                                    << "." << true << 2 << false;
}

void TestKeyFilter::refusedSeparatorAfterSeeding()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, seeded);
    QFETCH(int, beeps);
    QFETCH(bool, specialKeyTyped);

    const QLocale loc(locale);
    // The caret sits in front of the minus because the two ways of ending differ there. At the end
    // of -2,5E+3 an unseeded refusal gives no beeps either, so such a row could not tell them
    // apart by their beeps.
    const KeyVerdict verdict = judge(text, 0, 0, key, loc, seeded);
    QCOMPARE(verdict.insert, QString());
    // The message names the separator of the locale whichever key was pressed: the comma key in
    // en_US is still reported as (.).
    QCOMPARE(verdict.messages(),
             QStringList{QStringLiteral("¡¡No puede introducir un separador decimal(")
                         + loc.decimalPoint() + QStringLiteral(")!!")});
    QCOMPARE(verdict.beeps(), beeps);
    QCOMPARE(lastSpecialKeyTyped(verdict), std::optional<bool>(specialKeyTyped));
}

// Under a separator that is neither point nor comma, both keys still type the regional one.
void TestKeyFilter::otherRegionalSeparator()
{
    const QLocale arabic(QStringLiteral("ar_EG"));
    const QString separator = arabic.decimalPoint();
    // Checked first because the rest depends on it: if the locale data gave a point or a comma,
    // one of the two keys would be the regional separator itself.
    QCOMPARE(separator, QStringLiteral("٫"));
    for (const QString &key : {QStringLiteral("."), QStringLiteral(",")}) {
        // With the caret after 5 the separator is inserted. With the 5 selected the text starts
        // anew as 0 and the separator, since a separator alone is accepted neither as a number nor
        // as the beginning of one.
        QCOMPARE(judge(QStringLiteral("5"), 1, 0, key, arabic).insert, separator);
        QCOMPARE(judge(QStringLiteral("5"), 0, 1, key, arabic).startedText(),
                 std::optional<QString>(QStringLiteral("0") + separator));
    }
    const KeyVerdict second = judge(QStringLiteral("5٫2"), 3, 0, QStringLiteral("."), arabic);
    QCOMPARE(second.insert, QString());
    QCOMPARE(second.messages(),
             QStringList{QStringLiteral("¡¡No puede introducir un separador decimal(٫)!!")});
}

// A key that goes in as typed writes nothing itself: the box inserts it afterwards.
void TestKeyFilter::insertionWritesNoStepOfItsOwn()
{
    // The caller has to insert the key found in the insert field. Should the steps write it as
    // well, 12 would become 1233 instead of 123. In an empty box it is the other way round: the
    // digit arrives as the started text and insert is empty.
    const KeyVerdict verdict =
        judge(QStringLiteral("12"), 2, 0, QStringLiteral("3"), QLocale(QStringLiteral("es_ES")));
    QCOMPARE(verdict.insert, QStringLiteral("3"));
    QVERIFY(!verdict.has(KeyStep::StartText));
    QVERIFY(!verdict.has(KeyStep::DeleteSelection));
    QVERIFY(!verdict.has(KeyStep::RestoreCaret));
}

void TestKeyFilter::beginnings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("beginning");
    // True for finished numbers as well: 1E5 and 1,5 are the rows where this column differs from
    // the one before.
    QTest::addColumn<bool>("numberOrBeginning");

    struct Row
    {
        const char *name;
        QString text;
        bool beginning;
        bool numberOrBeginning;
    };
    // A beginning may lack digits after a sign, after E or after the exponent's sign, but E needs
    // a digit in front of it: ,5E and 1,E- pass, E and E+ do not. The last three rows cannot be
    // typed on into a number; 1E+3080 is what a 0 typed after 1E+308 would give, a key that
    // judgeKey_data expects to be refused.
    const Row rows[] = {
        {"empty", "", true, true},
        {"lone minus", "-", true, true},
        {"lone plus", "+", true, true},
        {"minus and separator", "-,", true, true},
        {"plus and separator", "+,", true, true},
        {"lone separator", ",", false, false},
        {"mantissa and E", "1E", true, true},
        {"signed decimal mantissa and E", "-2,5E", true, true},
        {"mantissa, E and sign", "2,5E+", true, true},
        {"mantissa of a separator and a digit", ",5E", true, true},
        {"mantissa ending in the separator", "1,E-", true, true},
        {"lone E", "E", false, false},
        {"E and a sign without mantissa", "E+", false, false},
        {"two signs after E", "1E+-", false, false},
        {"two E", "1EE", false, false},
        {"two separators before E", "1,5,E", false, false},
        {"two signs", "--", false, false},
        {"word", "abc", false, false},
        {"lower-case e", "1e", false, false},
        {"exponent with digits is a number", "1E5", false, true},
        {"decimal number", "1,5", false, true},
        {"separator after the exponent", "1E+5,", false, false},
        {"separator in front of a sign", "0,-5", false, false},
        {"overflowing exponent", "1E+3080", false, false},
    };
    for (const char *name : Locales) {
        const QLocale locale{QLatin1String(name)};
        for (const Row &row : rows)
            QTest::addRow("%s: %s", name, row.name)
                << QString::fromLatin1(name) << regional(row.text, locale) << row.beginning
                << row.numberOrBeginning;
    }
}

void TestKeyFilter::beginnings()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, beginning);
    QFETCH(bool, numberOrBeginning);

    const QLocale loc(locale);
    QCOMPARE(entry::IsNumberBeginning(text, loc.decimalPoint()), beginning);
    QCOMPARE(entry::IsNumberOrBeginning(text, loc.decimalPoint(), loc), numberOrBeginning);
}

void TestKeyFilter::completedLeadingSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected"); // empty: nothing to complete

    QTest::newRow("comma in front of 5") << ",5"
                                         << ","
                                         << "0,5";
    QTest::newRow("point in front of 5") << ".5"
                                         << "."
                                         << "0.5";
    QTest::newRow("lone comma") << ","
                                << ","
                                << "0,";
    QTest::newRow("foreign separator is left") << ".5"
                                               << ","
                                               << "";
    // A 0 in front of this text would give 0-,5, which is no number. The separator has to be the
    // first character to be completed.
    QTest::newRow("separator after a sign is left") << "-,5"
                                                    << ","
                                                    << "";
    QTest::newRow("empty text") << ""
                                << ","
                                << "";
    // A QString counts as starting with the empty string, so a plain test of the text's start
    // would pass here and put a 0 in front of texts that hold no separator.
    QTest::newRow("separator not derived yet") << ",5"
                                               << ""
                                               << "";
}

void TestKeyFilter::completedLeadingSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);

    const std::optional<QString> completed = entry::completedLeadingSeparator(text, separator);
    // An empty expectation stands for no result, so a returned optional that holds an empty text
    // would fail.
    if (expected.isEmpty())
        QVERIFY(!completed.has_value());
    else
        QCOMPARE(completed, std::optional<QString>(expected));
}

void TestKeyFilter::rejectedPaste_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("rejected");

    QTest::newRow("word pasted") << "abc" << true << "abc" << true;
    // Two conditions are needed together. The box holds no number, but the 5 on the clipboard is
    // one, so the bad text is taken as typed.
    QTest::newRow("word typed while the clipboard holds a number") << "1a" << true << "5" << false;
    QTest::newRow("clipboard without text") << "abc" << false << "" << false;
    QTest::newRow("empty clipboard text") << "abc" << true << "" << false;
    QTest::newRow("empty box") << "" << true << "abc" << false;
    QTest::newRow("number in the box") << "12" << true << "abc" << false;
    // A lone minus counts as no number here although it is a beginning. The x on the clipboard
    // does not occur in the box, so the answer rests on both texts failing as numbers, not on one
    // containing the other.
    QTest::newRow("beginning in the box, word on the clipboard") << "-" << true << "x" << true;
}

void TestKeyFilter::rejectedPaste()
{
    QFETCH(QString, box);
    QFETCH(bool, hasText);
    QFETCH(QString, clipboard);
    QFETCH(bool, rejected);

    QCOMPARE(
        entry::looksLikeRejectedPaste(box, hasText, clipboard, QLocale(QStringLiteral("es_ES"))),
        rejected);
}

void TestKeyFilter::messages()
{
    // The key selects the message and the second argument supplies the separator to show. For E
    // and + that separator does not appear in the text.
    QCOMPARE(entry::insertionRefusalMessage(QStringLiteral("E"), QStringLiteral(",")),
             QStringLiteral("¡¡No puede introducir un exponente(E)!!"));
    QCOMPARE(entry::insertionRefusalMessage(QStringLiteral("."), QStringLiteral(".")),
             QStringLiteral("¡¡No puede introducir un separador decimal(.)!!"));
    QCOMPARE(entry::insertionRefusalMessage(QStringLiteral("+"), QStringLiteral(",")),
             QStringLiteral("¡¡No puede introducir un más(+)!!"));
    QCOMPARE(entry::foreignSeparatorMessage(),
             QStringLiteral("El separador decimal usado no concuerda con el de su "
                            "configuración regional.\nSe procede a reparar el texto."));
    QCOMPARE(entry::invalidTextMessage(3),
             QStringLiteral("Valor actual del texto (3) no válido\nSe procede a reparar el "
                            "texto."));
}

// No window is needed, so the test runs without a GUI application. The moc file has to be included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKeyFilter)
#include "test_key_filter.moc"
