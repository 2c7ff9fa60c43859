#include "window_fixture.h"

#include "window/desktop_services.h"
#include "common/platform.h"
#include "commands/calculator_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

// The calculator commands: starting it, asking for its location, typing the focused value into
// it, and the send item's caption. Nothing real is started except by the launcher's own tests.
class TestCalculatorWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so a PATH
    // changed by one row does not reach the next.
    void init();
    void cleanup();

    // Qt Test pairs a _data slot with its test by name and runs the test once per row. Renaming
    // only one of the two leaves the test without its rows.
    void defaultCommandIsTheDesktopCalculator_data();
    void defaultCommandIsTheDesktopCalculator();

    void calculatorStartsStoredCommand();
    void locationPromptWhenNotFound_data();
    void locationPromptWhenNotFound();
    void locationPromptWithoutCalculatorInstalled();
    void typedLocationIsStoredQuotedAndUsedNextStart();
    void typedLocationRunsThatPathOnly_data();
    void typedLocationRunsThatPathOnly();
    void typedLocationWithQuoteStartsThatFile();
    void promptRepeatsUntilStarted();
    void otherLaunchFailures_data();
    void otherLaunchFailures();

    void sendTypesValue_data();
    void sendTypesValue();
    void sendStopsAtExponentAfterMantissa();
    void sendStopsWhenTheCalculatorLosesTheFocus();
    void sendRefusedWithNotation();
    void sendRetriesAfterTypedLocation();
    void sendBeforeAnyCalculatorCommand();
    void sendWithoutWindowToBringForward();
    void sendFromButtonHasNoText();

    void sendItemState_data();
    void sendItemState();

    void launcherRefusesBadCommands_data();
    void launcherRefusesBadCommands();
    void launcherRunsNoShell();
    void launcherKeepsQuotedSpaces();
    void noDisplayOffscreen();

private:
    // A folder on PATH holding empty executables of these names.
    void fakePath(const QStringList &programs);
    // Returns the path, or an empty string when the file cannot be opened. The tests that go on to
    // launch the file check for that.
    static QString writeExecutable(const QString &path, const QByteArray &text);
    // The returned box belongs to the fixture's window, so the pointer must not be used once that
    // window is gone.
    QLineEdit *focusCoefficient(WindowFixture &fx, int index, const QString &text);

    // Kept as raw bytes, so PATH is put back without a text conversion.
    QByteArray savedPath;
    // Owns the folder that PATH names after fakePath(). Destroying it deletes the folder, so it
    // has to live until the test has finished. It is null in tests that leave PATH alone.
    std::unique_ptr<QTemporaryDir> pathDir;
};

void TestCalculatorWindow::init()
{
    savedPath = qgetenv("PATH");
    pathDir.reset();
}

void TestCalculatorWindow::cleanup()
{
    // PATH goes back before the folder is deleted, so it never names a folder that is gone.
    qputenv("PATH", savedPath);
    pathDir.reset();
}

QString TestCalculatorWindow::writeExecutable(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    // Closing writes the text out, and it must come before any launch: Linux refuses to execute a
    // file that is still open for writing.
    file.close();
    // A newly created file has no execute permission, and without it neither a search of PATH nor
    // a launch would accept the file.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestCalculatorWindow::fakePath(const QStringList &programs)
{
    pathDir = std::make_unique<QTemporaryDir>();
    for (const QString &name : programs)
        writeExecutable(pathDir->filePath(name), "#!/bin/sh\n");
    // PATH is replaced, not extended, so a calculator really installed on the machine cannot
    // change a result. With an empty list it names one empty folder.
    qputenv("PATH", pathDir->path().toLocal8Bit());
}

QLineEdit *TestCalculatorWindow::focusCoefficient(WindowFixture &fx, int index, const QString &text)
{
    // Index 2 gives the name "Text1(2)"; the indexes count from 0.
    QLineEdit *box = fx.box(QStringLiteral("Text1(%1)").arg(index));
    box->setFocus(Qt::MouseFocusReason);
    box->setText(text);
    // setText() drops any selection, so selecting comes last. Tests that need another selection
    // change it after this call.
    box->selectAll();
    return box;
}

void TestCalculatorWindow::defaultCommandIsTheDesktopCalculator_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expectedName"); // empty: the bare fallback name
    QTest::newRow("only xcalc") << QStringList{"xcalc"} << "xcalc";
    // All the programs lie in one folder, with kcalc listed last, so it can only win through a
    // fixed order of preference.
    QTest::newRow("the desktops' order wins over PATH order")
        << QStringList{"xcalc", "mate-calc", "kcalc"} << "kcalc";
    QTest::newRow("gnome first") << QStringList{"galculator", "gnome-calculator"}
                                 << "gnome-calculator";
    // Even with nothing installed the command is not empty: the launch is still tried, and its
    // failure is what leads to the prompt.
    QTest::newRow("none installed") << QStringList{} << QString();
}

void TestCalculatorWindow::defaultCommandIsTheDesktopCalculator()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, expectedName);
    fakePath(installed);
    // A program that is found is expected with its full path in the fake folder, such as
    // <folder>/kcalc. Only the fallback is a bare name.
    const QString expected = expectedName.isEmpty() ? QStringLiteral("gnome-calculator")
                                                    : pathDir->filePath(expectedName);
    QCOMPARE(common::defaultCalculatorCommand(), expected);
}

void TestCalculatorWindow::calculatorStartsStoredCommand()
{
    fakePath({"kcalc"});
    WindowFixture fx;
    // Stored before open(), so the window finds the command among its settings. It has both quotes
    // and an argument.
    fx.preset(QStringLiteral("adreca"), QStringLiteral("\"/opt/calc/bin/calc\" -x"));
    fx.open();
    fx.action(QStringLiteral("mnuCalcu1"))->trigger();
    // The stored text reaches the launcher unchanged; splitting off the quotes and -x is the
    // launcher's work.
    QCOMPARE(fx.services.startedPrograms, QStringList{"\"/opt/calc/bin/calc\" -x"});
    QVERIFY(fx.services.messages.empty());
    QVERIFY(fx.services.inputs.empty());
    QVERIFY(fx.services.frontPids.empty());

    // Were it not found, the folder proposed for it is the desktop calculator's.
    fx.services.startFailures = {common::FileNotFound};
    fx.action(QStringLiteral("mnuCalcu1"))->trigger();
    QCOMPARE(fx.services.inputs.size(), size_t(1));
    QCOMPARE(fx.services.inputs.front().defaultText, pathDir->filePath(QStringLiteral("kcalc")));
}

void TestCalculatorWindow::locationPromptWhenNotFound_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("file not found") << int(common::FileNotFound);
    QTest::newRow("path not found") << int(common::PathNotFound);
}

void TestCalculatorWindow::locationPromptWhenNotFound()
{
    QFETCH(int, failure);
    fakePath({"mate-calc"});
    WindowFixture fx;
    fx.open();
    // Each entry is used up by one start, in order; 0 means success, and starts beyond the end of
    // the list succeed. No answer is queued here, which counts as cancelling the prompt.
    fx.services.startFailures = {failure};
    // This test goes through the toolbar while others use mnuCalcu and mnuCalcu1, so the three
    // ways in are held to the same behaviour.
    fx.action(QStringLiteral("Toolbar1:Cal"))->trigger();

    // The size is checked before front() is read: QCOMPARE leaves the function when it fails, so
    // front() is not called on an empty list.
    QCOMPARE(fx.services.inputs.size(), size_t(1));
    const ShownInput &prompt = fx.services.inputs.front();
    QCOMPARE(prompt.prompt, QStringLiteral("No se ha podido ejecutar la calculadora\n"
                                           "Escriba la dirección de la calculadora"));
    QCOMPARE(prompt.title, QStringLiteral("Error"));
    QCOMPARE(prompt.defaultText, pathDir->filePath(QStringLiteral("mate-calc")));
    // Cancelled: nothing stored, nothing retried.
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("No se ha podido ejecutar la calculadora")});
    QCOMPARE(fx.services.messages.front().title, QStringLiteral("Error"));
    QCOMPARE(fx.services.messages.front().icon, common::MessageIcon::Critical);
    QCOMPARE(fx.services.startedPrograms.size(), 1);
    // "none" is the value read() gives back for a missing key, which tells a setting never written
    // from one written empty.
    QCOMPARE(fx.settingsStore().read(QStringLiteral("adreca"), QStringLiteral("none")),
             QStringLiteral("none"));
}

void TestCalculatorWindow::locationPromptWithoutCalculatorInstalled()
{
    fakePath({});
    WindowFixture fx;
    fx.open();
    fx.services.startFailures = {common::FileNotFound};
    fx.action(QStringLiteral("mnuCalcu"))->trigger();
    QCOMPARE(fx.services.startedPrograms, QStringList{QStringLiteral("gnome-calculator")});
    QCOMPARE(fx.services.inputs.size(), size_t(1));
    // No folder to propose: the bare name, which a typed answer may keep as it is.
    QCOMPARE(fx.services.inputs.front().defaultText, QStringLiteral("gnome-calculator"));
}

void TestCalculatorWindow::typedLocationIsStoredQuotedAndUsedNextStart()
{
    // The blank matters: unquoted, this would split into the program /opt/Mis and the argument
    // Herramientas/calc.
    const QString typed = QStringLiteral("/opt/Mis Herramientas/calc");
    const QString quoted = QLatin1Char('"') + typed + QLatin1Char('"');
    {
        WindowFixture fx;
        fx.open();
        fx.services.startFailures = {common::FileNotFound};
        fx.services.inputAnswers = {typed};
        fx.action(QStringLiteral("mnuCalcu1"))->trigger();

        // The first entry is the failed default command, the second the retry with the typed
        // location already quoted.
        QCOMPARE(fx.services.startedPrograms,
                 (QStringList{common::defaultCalculatorCommand(), quoted}));
        QVERIFY(fx.services.messages.empty());
        QCOMPARE(fx.settingsStore().read(QStringLiteral("adreca"), QString()), quoted);
        // Emptied so that the next comparison covers only the second command, which must go
        // straight to the stored location.
        fx.services.startedPrograms.clear();
        fx.action(QStringLiteral("mnuCalcu1"))->trigger();
        QCOMPARE(fx.services.startedPrograms, QStringList{quoted});

        // The next start of the program finds it.
        fx.form.reset();
        fx.services.startedPrograms.clear();
        // A second window opens on the same settings, so the command it starts can only have come
        // from the store.
        fx.open();
        fx.action(QStringLiteral("mnuCalcu1"))->trigger();
        QCOMPARE(fx.services.startedPrograms, QStringList{quoted});
    }
}

void TestCalculatorWindow::typedLocationRunsThatPathOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/calc");
    QTest::newRow("blanks") << QStringLiteral("/opt/Mis Herramientas/la calc");
    // The outer blanks belong to the file name and must not be trimmed.
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  /opt/calc  ");
    // Quotes merely put around this text would make "/opt/we"ird", which splits into /opt/weird,
    // another file.
    QTest::newRow("quote inside") << QStringLiteral("/opt/we\"ird");
    // Merely wrapped in quotes this would read "/opt/ok" "--injected", which is the program
    // /opt/ok with one argument.
    QTest::newRow("quote, blank, quote: no argument") << QStringLiteral("/opt/ok\" \"--injected");
    QTest::newRow("quote at the start") << QStringLiteral("\"/opt/calc");
    QTest::newRow("quote at the end") << QStringLiteral("/opt/calc\"");
    QTest::newRow("quotes around it") << QStringLiteral("\"/opt/calc\"");
    // splitCommand() reads three quotes in a row as one literal quote. Merely wrapped, this name
    // would come back as /opt/a"b, with two quotes lost.
    QTest::newRow("three quotes") << QStringLiteral("/opt/a\"\"\"b");
    // The two quotes are themselves the name and must not turn into an empty word.
    QTest::newRow("only quotes") << QStringLiteral("\"\"");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Tools\\calc.exe");
    // A backslash is no escape character for splitCommand(), so it has to pass through single,
    // even next to a quote or at the very end.
    QTest::newRow("backslash before a quote") << QStringLiteral("/opt/a\\\" b\\");
    QTest::newRow("tab inside") << QStringLiteral("/opt/a\tb");
    QTest::newRow("non-ASCII") << QStringLiteral("/home/año/Cálculo/计算器 π");
}

// Whatever the user types is the one program started, with no argument: the command line
// stored and used splits back into exactly the typed location.
void TestCalculatorWindow::typedLocationRunsThatPathOnly()
{
    QFETCH(QString, typed);
    WindowFixture fx;
    fx.open();
    fx.services.startFailures = {common::FileNotFound};
    fx.services.inputAnswers = {typed};
    fx.action(QStringLiteral("mnuCalcu1"))->trigger();

    // One start is the failed default, the other the typed location.
    QCOMPARE(fx.services.startedPrograms.size(), 2);
    const QString commandLine = fx.services.startedPrograms.last();
    // A list of exactly one word shows both that the name survived intact and that no argument was
    // split off.
    QCOMPARE(QProcess::splitCommand(commandLine), QStringList{typed});
    QCOMPARE(fx.settingsStore().read(QStringLiteral("adreca"), QString()), commandLine);
    // The outer quotes are required even where nothing needs them, so /usr/bin/calc is stored as
    // "/usr/bin/calc".
    QVERIFY(commandLine.startsWith(QLatin1Char('"')) && commandLine.endsWith(QLatin1Char('"')));
}

// A typed name with a quote in it runs that file, not the one its name would be without the
// quote.
void TestCalculatorWindow::typedLocationWithQuoteStartsThatFile()
{
    QTemporaryDir dir;
    // The script writes its own path and its arguments, one a line, to a temporary name and then
    // renames it. The .args file thus appears already complete, and a test waiting for it cannot
    // read half of it.
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$0.args.tmp\" && mv "
                              "\"$0.args.tmp\" \"$0.args\"\n";
    const QString odd = writeExecutable(dir.filePath(QStringLiteral("we\"ird")), script);
    // A twin without the quote: if quoting lost the character, this file would run and leave
    // weird.args behind.
    const QString plain = writeExecutable(dir.filePath(QStringLiteral("weird")), script);
    QVERIFY(!odd.isEmpty() && !plain.isEmpty());
    QVERIFY(tools::startCommandLine(tools::commandLineFor(odd)) > 0);
    QFile args(odd + QStringLiteral(".args"));
    // The launch does not wait for the script, so the test polls for its file for up to five
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 5000);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // One line only, the script's own path, proves that it received no arguments.
    QCOMPARE(QString::fromLocal8Bit(args.readAll()), odd + QLatin1Char('\n'));
    QVERIFY(!QFile::exists(plain + QStringLiteral(".args")));
}

void TestCalculatorWindow::promptRepeatsUntilStarted()
{
    WindowFixture fx;
    fx.open();
    // Three starts: the default command fails, /a/calc fails with the other not-found number, and
    // /b/calc succeeds. Each failure brings one prompt, hence two prompts.
    fx.services.startFailures = {common::FileNotFound, common::PathNotFound, 0};
    fx.services.inputAnswers = {QStringLiteral("/a/calc"), QStringLiteral("/b/calc")};
    fx.action(QStringLiteral("mnuCalcu1"))->trigger();
    QCOMPARE(fx.services.inputs.size(), size_t(2));
    QCOMPARE(fx.services.startedPrograms.size(), 3);
    QCOMPARE(fx.services.startedPrograms.last(), QStringLiteral("\"/b/calc\""));
    // The setting ends up holding the location that started, not /a/calc, which was tried before
    // it.
    QCOMPARE(fx.settingsStore().read(QStringLiteral("adreca"), QString()),
             QStringLiteral("\"/b/calc\""));
    QVERIFY(fx.services.messages.empty());
}

void TestCalculatorWindow::otherLaunchFailures_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    // This failure gives the same text as a cancelled prompt. The other rows expect a general
    // first line with the reason on a second one.
    QTest::newRow("type mismatch")
        << int(common::TypeMismatch) << "No se ha podido ejecutar la calculadora";
    QTest::newRow("invalid argument") << int(common::InvalidArgument)
                                      << "Imposible continuar con la operación.\n"
                                         "Llamada a procedimiento o argumento no válidos";
    QTest::newRow("a platform number of its own")
        << 70
        << "Imposible continuar con la operación.\n"
           "Error definido por la aplicación o por el objeto";
}

void TestCalculatorWindow::otherLaunchFailures()
{
    QFETCH(int, failure);
    QFETCH(QString, message);
    WindowFixture fx;
    fx.open();
    fx.services.startFailures = {failure};
    fx.action(QStringLiteral("mnuCalcu1"))->trigger();
    // Only the two not-found failures ask for a location; the rest report at once and are not
    // retried.
    QVERIFY(fx.services.inputs.empty());
    QCOMPARE(fx.services.messageTexts(), QStringList{message});
    QCOMPARE(fx.services.messages.front().title, QStringLiteral("Error"));
    QCOMPARE(fx.services.messages.front().icon, common::MessageIcon::Critical);
    QCOMPARE(fx.services.startedPrograms.size(), 1);
}

void TestCalculatorWindow::sendTypesValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart"); // -1: nothing selected, caret at the end
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("keys");
    // The expected key is the decimal mark of the test locale, and localized() writes the box text
    // with the same mark, so the rows do not depend on a comma.
    const QString sep = testLocale().decimalPoint();
    // Even without a key to send, the calculator is expected to be started and brought to the
    // front.
    QTest::newRow("empty box") << "" << -1 << 0 << QStringList{};
    QTest::newRow("12,5 selected whole")
        << localized("12,5") << 0 << 4 << QStringList{"1", "2", sep, "5"};
    QTest::newRow("+3 sends only 3") << "+3" << 0 << 2 << QStringList{"3"};
    // The closing minus is expected only when a negative number is selected whole; the two later
    // rows with a minus fix the cases without it.
    QTest::newRow("-5 whole: minus, 5, minus") << "-5" << 0 << 2 << QStringList{"{-}", "5", "{-}"};
    QTest::newRow("-2,75 whole") << localized("-2,75") << 0 << 5
                                 << QStringList{"{-}", "2", sep, "7", "5", "{-}"};
    QTest::newRow("nothing selected sends the whole text, no extra minus")
        << "-5" << -1 << 0 << QStringList{"{-}", "5"};
    // Start 0 and length 2 select "-1" out of "-12", so the 2 is not sent.
    QTest::newRow("partial negative selection, no extra minus")
        << "-12" << 0 << 2 << QStringList{"{-}", "1"};
    QTest::newRow("partial selection in the middle") << "3456" << 1 << 2 << QStringList{"4", "5"};
}

void TestCalculatorWindow::sendTypesValue()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QStringList, keys);
    WindowFixture fx;
    fx.open();
    QLineEdit *box = focusCoefficient(fx, 2, text);
    // The row's selection offsets count characters of this exact text, so a box that altered it
    // would make them meaningless.
    QCOMPARE(box->text(), text);
    // focusCoefficient() leaves everything selected, so the case without a selection has to undo
    // that.
    if (selStart < 0)
        box->deselect();
    else
        box->setSelection(selStart, selLength);
    fx.services.startedPid = 777;

    fx.action(QStringLiteral("mnuEnviarCalc"))->trigger();

    QCOMPARE(fx.services.startedPrograms, QStringList{common::defaultCalculatorCommand()});
    QCOMPARE(fx.services.frontPids, std::vector<qint64>{777});
    QCOMPARE(fx.services.sentKeys, keys);
    QVERIFY(fx.services.messages.empty());
}

// Every key is sent for the started calculator, which must still hold the focus; the first
// key that finds it gone ends the command with the general message, and no key follows.
void TestCalculatorWindow::sendStopsWhenTheCalculatorLosesTheFocus()
{
    WindowFixture fx;
    fx.open();
    focusCoefficient(fx, 0, localized("-1234567890,123"));
    fx.services.startedPid = 951;
    // Two keys are accepted and the third is refused, although the text has fifteen characters.
    fx.services.sendKeysFailureAfter = 2;

    fx.action(QStringLiteral("mnuEnviarCalc"))->trigger();

    QCOMPARE(fx.services.sentKeys, (QStringList{"{-}", "1"}));
    // Three pids against two sent keys: the refused attempt is recorded too, and a fourth would
    // mean that typing went on.
    QCOMPARE(fx.services.keysPids, (std::vector<qint64>{951, 951, 951}));
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("Imposible continuar con la operación.\n"
                                        "La calculadora ya no tiene el foco")});
    QCOMPARE(fx.services.messages.front().icon, common::MessageIcon::Critical);
    QCOMPARE(fx.services.messages.front().title, QStringLiteral("Error"));
}

void TestCalculatorWindow::sendStopsAtExponentAfterMantissa()
{
    WindowFixture fx;
    fx.open();
    focusCoefficient(fx, 0, localized("1,5E+20"));
    int keysWhenShown = -1;
    // Notes how many keys had gone out when the message appeared. It stays at -1 if no message is
    // shown; 3 means that the mantissa was typed first.
    fx.services.onMessage = [&](const ShownMessage &) {
        keysWhenShown = int(fx.services.sentKeys.size());
    };
    fx.action(QStringLiteral("mnuEnviarCalc"))->trigger();
    const QString sep = testLocale().decimalPoint();
    QCOMPARE(fx.services.sentKeys, (QStringList{"1", sep, "5"}));
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral(
                 "Por Favor, para usar esta función deshabilite la notación científica.")});
    QCOMPARE(keysWhenShown, 3);
    // The calculator is already running by then, because the exponent is only met while typing.
    // With notation switched on, nothing is started at all.
    QCOMPARE(fx.services.startedPrograms.size(), 1);
}

void TestCalculatorWindow::sendRefusedWithNotation()
{
    WindowFixture fx;
    fx.preset(QStringLiteral("nota"), QStringLiteral("1"));
    fx.open();
    // Confirms that the preset really switched the notation on; otherwise the checks below would
    // test the wrong state.
    QVERIFY(fx.action(QStringLiteral("mnuNota"))->isChecked());
    focusCoefficient(fx, 0, QStringLiteral("2"));
    fx.openOptionsMenu();
    QAction *item = fx.action(QStringLiteral("mnuEnviarCalc"));
    QCOMPARE(item->text(), QStringLiteral("Deshabilite Notación Científica"));
    QVERIFY(!item->isEnabled());

    // Run anyway (the item's state is only worked out when the menu opens), it starts nothing.
    fx.services.clear();
    // trigger() does nothing on a disabled action, so the item is enabled by hand to reach the
    // command's own check.
    item->setEnabled(true);
    item->trigger();
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral(
                 "Por Favor, para usar esta función deshabilite la notación científica.")});
    QVERIFY(fx.services.startedPrograms.isEmpty());
    QVERIFY(fx.services.sentKeys.isEmpty());
}

void TestCalculatorWindow::sendRetriesAfterTypedLocation()
{
    WindowFixture fx;
    fx.open();
    focusCoefficient(fx, 0, QStringLiteral("7"));
    fx.services.startFailures = {common::PathNotFound};
    fx.services.inputAnswers = {QStringLiteral("/usr/local/bin/calc")};
    fx.action(QStringLiteral("mnuEnviarCalc"))->trigger();
    QCOMPARE(fx.services.startedPrograms.size(), 2);
    QCOMPARE(fx.services.startedPrograms.last(), QStringLiteral("\"/usr/local/bin/calc\""));
    // Only the start that succeeded goes on to raise a window; the failed one leaves no entry.
    QCOMPARE(fx.services.frontPids.size(), size_t(1));
    QCOMPARE(fx.services.sentKeys, QStringList{"7"});
    QVERIFY(fx.services.messages.empty());
}

void TestCalculatorWindow::sendBeforeAnyCalculatorCommand()
{
    fakePath({"galculator"});
    WindowFixture fx;
    fx.open();
    focusCoefficient(fx, 0, QStringLiteral("7"));
    fx.services.startFailures = {common::FileNotFound};
    // In locationPromptWhenNotFound() the same failure proposes a full path. From the send item,
    // with no calculator command run before it, the proposal is the bare name.
    fx.action(QStringLiteral("mnuEnviarCalc"))->trigger();
    // No folder has been worked out yet: only the program's name is proposed.
    QCOMPARE(fx.services.inputs.size(), size_t(1));
    QCOMPARE(fx.services.inputs.front().defaultText, QStringLiteral("galculator"));
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("No se ha podido ejecutar la calculadora")});
    QVERIFY(fx.services.frontPids.empty());
    QVERIFY(fx.services.sentKeys.isEmpty());
}

void TestCalculatorWindow::sendWithoutWindowToBringForward()
{
    WindowFixture fx;
    fx.open();
    focusCoefficient(fx, 0, QStringLiteral("7"));
    // The failure carries its own description, and that is the text expected in the message, not
    // the standard wording that otherLaunchFailures() expects for the same number.
    fx.services.bringToFrontFailure =
        common::Failure(common::InvalidArgument, QStringLiteral("No hay pantalla X11 disponible"));
    fx.action(QStringLiteral("mnuEnviarCalc"))->trigger();
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("Imposible continuar con la operación.\n"
                                        "No hay pantalla X11 disponible")});
    // The program did start, so its location is not in question: no prompt appears, and no key is
    // sent to a window that was not raised.
    QVERIFY(fx.services.inputs.empty());
    QVERIFY(fx.services.sentKeys.isEmpty());
}

void TestCalculatorWindow::sendFromButtonHasNoText()
{
    WindowFixture fx;
    fx.open();
    auto *button = fx.child<QPushButton>(QStringLiteral("CmdCal"));
    button->setFocus(Qt::TabFocusReason);
    // The command acts on the focused widget, so the test first makes sure that the button really
    // took the focus.
    QCOMPARE(QApplication::focusWidget(), button);
    fx.action(QStringLiteral("mnuEnviarCalc"))->trigger();
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("Imposible continuar con la operación.\n"
                                        "El objeto no admite esta propiedad o método")});
    // The missing text is noticed before the launch, so no calculator is left open for nothing.
    QVERIFY(fx.services.startedPrograms.isEmpty());
}

void TestCalculatorWindow::sendItemState_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("first coefficient") << "Text1(0)"
                                       << "&Enviar a Calculadora (1º)" << true;
    // The caption counts from 1 and the box index from 0, so Text1(2) is shown as 3º.
    QTest::newRow("third coefficient") << "Text1(2)"
                                       << "&Enviar a Calculadora (3º)" << true;
    // A result box can be sent as well, but its caption has no ordinal.
    QTest::newRow("first result box") << "Text2"
                                      << "&Enviar a Calculadora" << true;
    QTest::newRow("display box of the exact form") << "Lblarri(0)"
                                                   << "No se puede aplicar" << false;
    QTest::newRow("echo box") << "Label4"
                              << "No se puede aplicar" << false;
}

void TestCalculatorWindow::sendItemState()
{
    QFETCH(QString, focused);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    WindowFixture fx;
    fx.open();
    QAction *item = fx.action(QStringLiteral("mnuEnviarCalc"));
    QCOMPARE(item->text(), QString()); // until the Options menu first opens
    QLineEdit *box = fx.box(focused);
    box->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), box);
    // The focus is set before the menu opens, because the caption and the enabled state are worked
    // out from it at that moment.
    fx.openOptionsMenu();
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->isEnabled(), enabled);
}

void TestCalculatorWindow::launcherRefusesBadCommands_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<int>("failure");
    QTest::newRow("empty") << "" << int(common::FileNotFound);
    QTest::newRow("blanks only") << "   " << int(common::FileNotFound);
    QTest::newRow("empty quotes") << "\"\"" << int(common::FileNotFound);
    QTest::newRow("name not on PATH") << "no-such-calculator-here" << int(common::FileNotFound);
    // On Unix a backslash is an ordinary character, so this is one odd file name without a folder:
    // file not found, not path not found.
    QTest::newRow("Windows location") << "\"C:\\Tools\\calc.exe\"" << int(common::FileNotFound);
    // @dir@ is replaced by the test's temporary folder, which does not exist yet when the rows are
    // built.
    QTest::newRow("missing file in a real folder") << "@dir@/missing" << int(common::FileNotFound);
    // Path not found is kept for a folder that is itself missing; a missing file in an existing
    // folder gives the other number.
    QTest::newRow("missing folder") << "@dir@/nowhere/calc" << int(common::PathNotFound);
    QTest::newRow("a folder is no program") << "@dir@" << int(common::FileNotFound);
    QTest::newRow("file without execute permission")
        << "@dir@/plain.txt" << int(common::FileNotFound);
}

void TestCalculatorWindow::launcherRefusesBadCommands()
{
    QFETCH(QString, commandLine);
    QFETCH(int, failure);
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    // Left empty and with the permissions of a new file, so it exists but cannot be executed.
    plain.close();
    commandLine.replace(QStringLiteral("@dir@"), dir.path());
    common::DesktopServices desktop;
    try {
        desktop.startProgram(commandLine);
        // Reached only if startProgram() did not throw. For a refused command the exception jumps
        // past this line.
        QFAIL("the command line was started");
    } catch (const common::Failure &refused) {
        QCOMPARE(refused.number(), failure);
    }
}

void TestCalculatorWindow::launcherRunsNoShell()
{
    QTemporaryDir dir;
    // Writes its arguments, one a line, beside itself.
    const QString recorder = writeExecutable(
        dir.filePath(QStringLiteral("record")),
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    QVERIFY(!recorder.isEmpty());
    const QString injected = dir.filePath(QStringLiteral("injected"));
    // Split at blanks, the text after the quoted program gives ten plain words, from ; to the last
    // one ending in a bracket. Passing both values in one arg() call also keeps a % in a path from
    // being taken for a placeholder.
    const QString commandLine =
        QStringLiteral("\"%1\" ; touch %2 && touch %2 `touch %2` $(touch %2)")
            .arg(recorder, injected);
    common::DesktopServices desktop;
    QVERIFY(desktop.startProgram(commandLine) > 0);

    QFile args(recorder + QStringLiteral(".args"));
    QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 5000);
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList received = QString::fromLocal8Bit(args.readAll()).split(QLatin1Char('\n'));
    // The closing empty string comes from splitting after the last newline; it is not an eleventh
    // argument.
    QCOMPARE(received, (QStringList{";", "touch", injected, "&&", "touch", injected, "`touch",
                                    injected + "`", "$(touch", injected + ")", ""}));
    // Looked at only after the script has reported. Had a shell read the line, one of the touch
    // commands would have made this file.
    QVERIFY(!QFileInfo::exists(injected));
}

void TestCalculatorWindow::launcherKeepsQuotedSpaces()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Mis Programas")));
    const QString recorder = writeExecutable(
        dir.filePath(QStringLiteral("Mis Programas/record")),
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    QVERIFY(!recorder.isEmpty());
    common::DesktopServices desktop;
    // The blank in the folder name and the one in the argument are each held by their own pair of
    // quotes.
    QVERIFY(desktop.startProgram(QStringLiteral("\"%1\" \"dos palabras\"").arg(recorder)) > 0);
    QFile args(recorder + QStringLiteral(".args"));
    QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 5000);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // One line means one argument; split at the blank, the two words would stand on separate
    // lines.
    QCOMPARE(QString::fromLocal8Bit(args.readAll()), QStringLiteral("dos palabras\n"));
}

void TestCalculatorWindow::noDisplayOffscreen()
{
    // With a real display these calls could act on actual windows, so the test runs only where
    // there is none.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("needs a platform without an X11 display");
    common::DesktopServices desktop;
    // Turns a thrown failure into a value, so both calls can be checked alike. A call that does
    // not throw gives NoFailure, which then fails the comparison of numbers.
    const auto failureOf = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const common::Failure &failure) {
            return failure;
        }
        return common::Failure(common::NoFailure, QString());
    };
    const common::Failure front = failureOf([&] { desktop.bringToFront(1); });
    QCOMPARE(front.number(), int(common::InvalidArgument));
    QCOMPARE(front.description(), QStringLiteral("No hay pantalla X11 disponible"));
    const common::Failure keys = failureOf([&] { desktop.sendKeys(1, QStringLiteral("1")); });
    QCOMPARE(keys.number(), int(common::InvalidArgument));
    QCOMPARE(keys.description(), QStringLiteral("No hay pantalla X11 disponible"));
}

// Supplies main(), which creates the application object and runs the slots. The .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCalculatorWindow)
#include "test_calculator_window.moc"
