/*
 * Checks which edit commands are offered for a box and how their captions read, without opening a
 * window. The functions under test take plain strings, indices and a locale and return plain
 * values, so one row of data can stand for a whole box state. Qt Test runs a test slot once for
 * each row its _data partner adds, and QFETCH finds a column by name and type, so the two halves
 * must change together. Rows share no state and do not depend on their order.
 */
#include "commands/edit_commands.h"

#include <QtTest>

class TestEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void boxCaption_data();
    void boxCaption();
    void selectionItems_data();
    void selectionItems();
    void pasteEnabled_data();
    void pasteEnabled();
    void clearItem_data();
    void clearItem();
    void clearAllEnabled_data();
    void clearAllEnabled();
};

void TestEditCommands::boxCaption_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    // The index counts from zero and the ordinal shown from one, so index 0 reads 1º and index 3
    // reads 4º.
    QTest::newRow("first box") << "&Borrar" << 0 << "&Borrar (1º)";
    QTest::newRow("second box") << "&Seleccionar" << 1 << "&Seleccionar (2º)";
    QTest::newRow("fourth box") << "&Borrar" << 3 << "&Borrar (4º)";
}

void TestEditCommands::boxCaption()
{
    QFETCH(QString, stem);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(tools::boxCaption(stem, index), expected);
}

void TestEditCommands::selectionItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("copyAndCut");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("caption");

    // With the whole text already selected there is nothing left to select, so the entry is off
    // and its caption drops the ordinal, although field 1 would give 2º.
    QTest::newRow("whole text selected") << "25"
                                         << "25" << 1 << true << false << "&Seleccionar";
    // Copy and cut stay enabled with an empty selection: in these rows they depend on the box
    // holding text, not on what is selected.
    QTest::newRow("nothing selected") << "25"
                                      << "" << 1 << true << true << "&Seleccionar (2º)";
    QTest::newRow("part selected") << "25"
                                   << "5" << 2 << true << true << "&Seleccionar (3º)";
    QTest::newRow("selection equal only up to case is not the whole text")
        << "1E5"
        << "1e5" << 0 << true << true << "&Seleccionar (1º)";
    QTest::newRow("empty text") << ""
                                << "" << 3 << false << false << "&Seleccionar";
}

void TestEditCommands::selectionItems()
{
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, field);
    QFETCH(bool, copyAndCut);
    QFETCH(bool, select);
    QFETCH(QString, caption);

    const tools::SelectionItems items = tools::selectionItems(text, selected, field);
    QCOMPARE(items.copyAndCut, copyAndCut);
    QCOMPARE(items.select, select);
    QCOMPARE(items.selectCaption, caption);
}

void TestEditCommands::pasteEnabled_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("es: 12,5") << "es_ES" << true << "12,5" << true;
    QTest::newRow("en: 12.5") << "en_US" << true << "12.5" << true;
    QTest::newRow("es: sign and exponent") << "es_ES" << true << "-1,5E+3" << true;
    // The point groups digits under a comma locale; the box's change handling then repairs it.
    QTest::newRow("es: 12.5 reads as grouped digits") << "es_ES" << true << "12.5" << true;
    // No digit stands before the point, so it cannot be read as grouping the way 12.5 is in the
    // row above.
    QTest::newRow("es: a leading foreign separator") << "es_ES" << true << ".5" << false;
    QTest::newRow("es: letters") << "es_ES" << true << "abc" << false;
    QTest::newRow("en: a blank around the number") << "en_US" << true << " 5" << false;
    QTest::newRow("es: empty text") << "es_ES" << true << "" << false;
    QTest::newRow("es: no plain text at all") << "es_ES" << false << "" << false;
    // The flag wins over the string: "5" would be accepted if hasText were true.
    QTest::newRow("en: no plain text, stale text ignored") << "en_US" << false << "5" << false;
}

void TestEditCommands::pasteEnabled()
{
    QFETCH(QString, locale);
    QFETCH(bool, hasText);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QCOMPARE(tools::pasteEnabled(hasText, text, QLocale(locale)), enabled);
}

void TestEditCommands::clearItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("caption");
    QTest::newRow("third box with text") << "7" << 2 << true << "&Borrar (3º)";
    QTest::newRow("third box empty") << "" << 2 << false << "&Borrar";
    // A lone sign is not a number, yet it can be cleared: the test is for text, not for a valid
    // value.
    QTest::newRow("first box with a lone sign") << "-" << 0 << true << "&Borrar (1º)";
}

void TestEditCommands::clearItem()
{
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(bool, enabled);
    QFETCH(QString, caption);
    const tools::ClearItem item = tools::clearItem(text, field);
    QCOMPARE(item.enabled, enabled);
    QCOMPARE(item.caption, caption);
}

void TestEditCommands::clearAllEnabled_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << false;
    QTest::newRow("first holds text") << QStringList{"1", "", "", ""} << true;
    QTest::newRow("last holds text") << QStringList{"", "", "", "4"} << true;
    QTest::newRow("all hold text") << QStringList{"1", "2", "3", "4"} << true;
}

void TestEditCommands::clearAllEnabled()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, enabled);
    // Exactly four strings are read by index, so a data row with fewer would read past the end of
    // its list.
    QCOMPARE(tools::clearAllEnabled({texts[0], texts[1], texts[2], texts[3]}), enabled);
}

// The guiless main creates no GUI application, so the functions tested here must not need widgets
// or a clipboard.
QTEST_GUILESS_MAIN(TestEditCommands)
#include "test_edit_commands.moc"
