/*
 * Checks the command line layer from raw arguments to final text, mostly through Qt Test data
 * tables. WantsCommandLine and HasDisplay are tried on argv-style byte strings, the form they have
 * before any application object exists. The later tests follow one path: Parse turns a QStringList
 * into a Request, and Execute turns that, with a locale and two stored settings, into an Outcome
 * of output text, error text and exit status. Slots ending in _data fill the table, and the slot
 * of the same name without the suffix runs once per row. The display tests share a fake
 * environment, which has to be rebuilt for each row.
 */
#include "cli/command_line.h"
#include "cli/display_check.h"
#include "cli/wants_command_line.h"
#include "entry/numeric_text.h"
#include "latex_check.h"

#include <QtTest>

using cli::Request;

// Lets addColumn and QFETCH carry the enum as a table column, since Qt Test stores cells by
// meta-type. The macro has to stand at global scope and before the first use of the type in a
// column.
Q_DECLARE_METATYPE(Request::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds its tests through the meta-object, so private slots are run without being
    // called anywhere. A _data slot has to keep the exact name of its test plus the suffix, or the
    // test runs without its table and QFETCH fails. Slots with no such partner run once.
    void wantsCommandLine_data();
    void wantsCommandLine();
    void hasDisplay_data();
    void hasDisplay();
    void parse_data();
    void parse();
    void regionalNumber_data();
    void regionalNumber();
    void outcome_data();
    void outcome();
    void storedOptionsApplyUnlessGiven();
    void stepsAndLatex();
    void helpAndVersion();
    void batchOptions_data();
    void batchOptions();
    void stepsWithLatex();
};

void TestCommandLine::wantsCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("nothing opens the window") << QStringList{} << false;
    // The value "offscreen" follows an option of Qt's and must not be taken for an argument of
    // ours.
    QTest::newRow("Qt's own options open the window")
        << QStringList{"-platform", "offscreen"} << false;
    QTest::newRow("--resolver") << QStringList{"--resolver", "1", "2", "3"} << true;
    QTest::newRow("--solve") << QStringList{"--solve", "1", "2", "3"} << true;
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-h") << QStringList{"-h"} << true;
    QTest::newRow("--version") << QStringList{"--version"} << true;
    QTest::newRow("--pasos alone still gets its usage message") << QStringList{"--pasos"} << true;
    QTest::newRow("a mistyped option gets its usage message")
        << QStringList{"--resovler", "1", "2", "3"} << true;
    QTest::newRow("Qt's options with two dashes open the window")
        << QStringList{"--platform", "offscreen", "--style=Fusion"} << false;
    // These three begin with a dash but name no option, and they hold no unknown either, so
    // nothing here asks for the command line.
    QTest::newRow("a coefficient is not an option") << QStringList{"-3", "-", "--"} << false;
    QTest::newRow("an equation") << QStringList{"2x^2 - 3x = 5"} << true;
    // The leading dash makes this look like an option. The x² term has to win, or an equation with
    // a negative first coefficient would be misread.
    QTest::newRow("an equation starting with a minus") << QStringList{"-x^2 + 1"} << true;
    QTest::newRow("an equation after --") << QStringList{"--", "--x^2"} << true;
    // An x alone does not make an equation: "640x480" is the value of the option before it, so
    // option values have to be skipped before looking for one.
    QTest::newRow("a Qt option's value with an x") << QStringList{"-geometry", "640x480"} << false;
    QTest::newRow("--lote") << QStringList{"--lote"} << true;
    QTest::newRow("an option of ours after Qt's")
        << QStringList{"-platform", "xcb", "--version"} << true;
    // "--styles" begins with "--style", so matching Qt's names by prefix would open the window
    // here. The whole name must match, up to an "=" if there is one, as in "--style=Fusion" above.
    QTest::newRow("a Qt option's name inside a longer one is ours")
        << QStringList{"--styles"} << true;
    QTest::newRow("--ejercicios") << QStringList{"--ejercicios", "5", "--latex"} << true;
    // The sheet is drawn without a window, and without a display.
    QTest::newRow("--ejercicios --pdf")
        << QStringList{"--ejercicios", "5", "--pdf", "hoja.pdf"} << true;
    QTest::newRow("--pdf alone gets its usage message") << QStringList{"--pdf", "x"} << true;
}

void TestCommandLine::wantsCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, wanted);
    // As main() gets them: bytes in the locale's encoding.
    QByteArrayList bytes;
    // Holds borrowed pointers into the buffers of bytes, so bytes must outlive the call below and
    // stay unchanged until it returns.
    std::vector<const char *> argv;
    for (const QString &a : arguments)
        bytes << a.toLocal8Bit();
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    // The array holds the arguments alone, with no program name in front. For the row without
    // arguments the count is 0.
    QCOMPARE(cli::WantsCommandLine(int(argv.size()), argv.data()), wanted);
}

void TestCommandLine::hasDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("has");
    QTest::newRow("nothing at all") << QStringList{} << "" << "" << "" << false;
    QTest::newRow("an X display") << QStringList{} << ":0" << "" << "" << true;
    QTest::newRow("a Wayland one") << QStringList{} << "" << "wayland-0" << "" << true;
    // Asking for xcb makes the Wayland session irrelevant: only DISPLAY can satisfy it, and that
    // is empty here.
    QTest::newRow("xcb asked for, no X") << QStringList{} << "" << "wayland-0" << "xcb" << false;
    QTest::newRow("wayland asked for, no Wayland") << QStringList{} << ":1" << "" << "wayland"
                                                   << false;
    // The platform variable may list several names separated by semicolons. Wayland has no session
    // here, but xcb finds ":1", and one usable entry is enough.
    QTest::newRow("a list, the second one there")
        << QStringList{} << ":1" << "" << "wayland;xcb" << true;
    QTest::newRow("offscreen needs no session") << QStringList{} << "" << "" << "offscreen"
                                                << true;
    // Both -platform rows are built so that the environment alone would give the opposite answer.
    // Here xcb without a DISPLAY would be false, and offscreen from the arguments makes it true.
    QTest::newRow("-platform overrides the environment")
        << QStringList{"-platform", "offscreen"} << "" << "" << "xcb" << true;
    QTest::newRow("-platform xcb without X")
        << QStringList{"-platform", "xcb"} << "" << "" << "offscreen" << false;
    QTest::newRow("an empty DISPLAY is none") << QStringList{} << "" << "" << "" << false;
}

namespace {
// Kept at file scope because HasDisplay takes a plain function for its lookups, and such a
// function cannot carry captured state.
QHash<QByteArray, QByteArray> fakeEnvironment;
// Follows getenv: null for a variable that is not set, and an empty string for one that is set to
// nothing. The returned pointer belongs to the hash entry and is good until the hash is changed.
const char *fakeGetenv(const char *name)
{
    const auto it = fakeEnvironment.constFind(name);
    return it == fakeEnvironment.constEnd() ? nullptr : it->constData();
}
} // namespace

void TestCommandLine::hasDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, platform);
    QFETCH(bool, has);
    // Without this, QT_QPA_PLATFORM would survive from the row before. The last row expects false
    // with no platform, but would inherit "offscreen" from the row above it, which needs no
    // session.
    fakeEnvironment.clear();
    // DISPLAY and WAYLAND_DISPLAY are set even when the cell is empty, so the lookup gives "" and
    // not null. An empty value has to count as no session.
    fakeEnvironment["DISPLAY"] = display.toUtf8();
    fakeEnvironment["WAYLAND_DISPLAY"] = wayland.toUtf8();
    // Left out when empty, so that the lookup returns null as it would for a variable nobody set.
    if (!platform.isEmpty())
        fakeEnvironment["QT_QPA_PLATFORM"] = platform.toUtf8();
    QByteArrayList bytes;
    std::vector<const char *> argv;
    for (const QString &a : arguments)
        bytes << a.toLocal8Bit();
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    QCOMPARE(cli::HasDisplay(int(argv.size()), argv.data(), fakeGetenv), has);
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request::Action>("action");
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<bool>("steps");
    QTest::addColumn<bool>("latex");

    // Short names for the two actions that most rows expect.
    const auto solve = Request::Action::Solve;
    const auto usage = Request::Action::Usage;
    // The request holds four texts however many were typed. With three, the fourth, d, is the
    // empty text.
    QTest::newRow("three coefficients, d empty")
        << QStringList{"--resolver", "1", "-3", "2"} << solve << QStringList{"1", "-3", "2", ""}
        << false << false;
    // A dash before a digit, or a dash alone, is a value here. Treating it as an option would make
    // negative coefficients impossible to type.
    QTest::newRow("four, negative ones are numbers not options")
        << QStringList{"--solve", "-1", "-", "-2,5", "-3"} << solve
        << QStringList{"-1", "-", "-2,5", "-3"} << false << false;
    // An empty argument still counts as a coefficient: three empty ones are accepted, while two
    // filled ones, further down, are refused for being too few.
    QTest::newRow("empty texts are kept for completion")
        << QStringList{"--resolver", "", "", ""} << solve << QStringList{"", "", "", ""} << false
        << false;
    QTest::newRow("options before and after")
        << QStringList{"--pasos", "--resolver", "1", "2", "3", "--latex"} << solve
        << QStringList{"1", "2", "3", ""} << true << true;
    // In the rows expecting Usage the last three columns are fillers, because parse() returns
    // before comparing them.
    QTest::newRow("two coefficients") << QStringList{"--resolver", "1", "2"} << usage
                                      << QStringList{"", "", "", ""} << false << false;
    QTest::newRow("five coefficients") << QStringList{"--resolver", "1", "2", "3", "4", "5"}
                                       << usage << QStringList{"", "", "", ""} << false << false;
    QTest::newRow("unknown option") << QStringList{"--resolver", "1", "2", "3", "--pdf"} << usage
                                    << QStringList{"", "", "", ""} << false << false;
    QTest::newRow("steps without an equation")
        << QStringList{"--pasos"} << usage << QStringList{"", "", "", ""} << false << false;
    QTest::newRow("twice") << QStringList{"--resolver", "1", "2", "3", "--solve", "1", "2", "3"}
                           << usage << QStringList{"", "", "", ""} << false << false;
    // Help replaces the action but does not discard what was read: the coefficients are still
    // expected in the request.
    QTest::newRow("help wins") << QStringList{"--resolver", "1", "2", "3", "--help"}
                               << Request::Action::Help << QStringList{"1", "2", "3", ""} << false
                               << false;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request::Action, action);
    QFETCH(QStringList, coefficients);
    QFETCH(bool, steps);
    QFETCH(bool, latex);
    const Request r = cli::Parse(arguments);
    QCOMPARE(r.action, action);
    // A problem text must be present exactly when the action is Usage. Checking both directions
    // also catches a message left behind in an accepted request.
    QCOMPARE(r.problem.isEmpty(), action != Request::Action::Usage);
    if (action == Request::Action::Usage)
        return;
    // Copied into a QStringList so that the number of texts is compared along with their contents,
    // and a failure can print them.
    QCOMPARE(QStringList(r.coefficients.begin(), r.coefficients.end()), coefficients);
    QCOMPARE(r.steps, steps);
    QCOMPARE(r.latex, latex);
}

void TestCommandLine::regionalNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("regional");
    // Only the decimal sign changes. The minus signs and the exponent have to come through
    // untouched.
    QTest::newRow("point under a comma locale") << "es_ES"
                                                << "-1.5E-3"
                                                << "-1,5E-3";
    QTest::newRow("comma under a comma locale") << "es_ES"
                                                << "2,5"
                                                << "2,5";
    // The comma is taken as a decimal sign even where the locale uses it to group digits: "2,5"
    // has to become 2.5, not 25.
    QTest::newRow("comma under a point locale") << "en_US"
                                                << "2,5"
                                                << "2.5";
    QTest::newRow("point under a point locale") << "en_US"
                                                << "2.5"
                                                << "2.5";
}

void TestCommandLine::regionalNumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, regional);
    QCOMPARE(entry::RegionalNumber(text, QLocale(locale)), regional);
}

void TestCommandLine::outcome_data()
{
    // In this table status 0 goes with text in out and an empty err, and a failure goes the other
    // way round. Status 2 means the input was refused, and 1 that the calculation could not be
    // finished. A result line holds the label, the decimal value, the unreduced fraction and the
    // reduced one, separated by tabs.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The command line speaks of its arguments, not of the window's boxes.
    const QString invalid3 = "cuadrix: el coeficiente C («x») no es un número\n";
    // The worked examples of the calculate command, with real simplification on.
    for (const char *loc : {"es_ES", "en_US"}) {
        const QString l = QString::fromLatin1(loc);
        // Expected texts are written with decimal commas and turned into points for en_US. It
        // replaces every comma in the text, so it suits only texts whose commas are all decimal
        // signs.
        const auto p = [&](QString text) {
            return l == QLatin1String("en_US") ? text.replace(',', '.') : text;
        };
        QTest::addRow("rational roots, %s", loc)
            << QStringList{"--resolver", "1", "-3", "2"} << l << 0
            << "Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"
            << "";
        // The fourth coefficient is the right-hand side, so c becomes 1 - 3 = -2. The radicand is
        // then 16 + 16 = 32, which is no square, and the exact column keeps the root unevaluated
        // over 2a = 4.
        QTest::addRow("d moved, irrational roots, %s", loc)
            << QStringList{"--resolver", "2", "4", "1", "3"} << l << 0
            << p("Solución 1:\t0,414213562373095\t1,65685424949238/4\t-4+(32)^½/4\n"
                 "Solución 2:\t-2,41421356237309\t-9,65685424949238/4\t-4-(32)^½/4\n")
            << "";
        QTest::addRow("halves, %s", loc)
            << QStringList{"--resolver", "2", "1", "-1"} << l << 0
            << p("Solución 1:\t0,5\t2/4\t1/2\nSolución 2:\t-1\t-4/4\t-1/1\n") << "";
        QTest::addRow("a point typed, %s", loc)
            << QStringList{"--resolver", "0.5", "0.5", "-1"} << l << 0
            << "Solución 1:\t1\t1/1\t1/1\nSolución 2:\t-2\t-2/1\t-2/1\n"
            << "";
        QTest::addRow("a comma typed, %s", loc)
            << QStringList{"--resolver", "0,5", "0,5", "-1"} << l << 0
            << "Solución 1:\t1\t1/1\t1/1\nSolución 2:\t-2\t-2/1\t-2/1\n"
            << "";
        // The radicand is 4 - 20 = -16. With complex simplification off it stays under the root as
        // 1/2 i(16)^½, while the decimal column shows its value, 4/2 = 2.
        QTest::addRow("complex, %s", loc)
            << QStringList{"--resolver", "1", "2", "5", "--no-simplificar-compleja"} << l << 0
            << "Solución 1:\t-1+ i2\t-2/2+1/2 i(16)^½\t-1/1+1/2 i(16)^½\n"
               "Solución 2:\t-1- i2\t-2/2-1/2 i(16)^½\t-1/1-1/2 i(16)^½\n"
            << "";
        // An empty a stands for 1 and a lone minus for -1, as when writing x² - x. The radicand is
        // 1, giving (1 + 1)/2 and (1 - 1)/2.
        QTest::addRow("empty a and lone minus, %s", loc)
            << QStringList{"--resolver", "", "-", "0"} << l << 0
            << "Solución 1:\t1\t2/2\t1/1\nSolución 2:\t0\t0/2\t0/1\n"
            << "";
        QTest::addRow("not a number, %s", loc)
            << QStringList{"--resolver", "1", "2", "x"} << l << 2 << "" << invalid3;
        // A lone minus means -1 before an unknown, as in the b of the row above, but c has no
        // unknown after it, so there it is refused.
        QTest::addRow("lone minus in c, %s", loc)
            << QStringList{"--resolver", "1", "2", "-"} << l << 2 << ""
            << "cuadrix: el coeficiente C («-») no es un número\n";
        QTest::addRow("not a number in b, %s", loc)
            << QStringList{"--resolver", "1", "abc", "2"} << l << 2 << ""
            << "cuadrix: el coeficiente B («abc») no es un número\n";
        QTest::addRow("a number beyond the range, %s", loc)
            << QStringList{"--resolver", "1e400", "1", "2"} << l << 2 << ""
            << "cuadrix: el coeficiente A (1e400) está fuera del rango de los números\n";
        // Too small for a double, it would have been solved as 0 (c = 0 gives the root 0).
        QTest::addRow("a number below the range, %s", loc)
            << QStringList{"--resolver", "1", "1", "1E-400"} << l << 2 << ""
            << "cuadrix: el coeficiente C (1E-400) está fuera del rango de los números\n";
        // The text of 1E-401 written out in full: a check that looked only at the exponent would
        // miss it and let it become 0.
        const QString tiny = QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1");
        QTest::addRow("a number below the range without an exponent, %s", loc)
            << QStringList{"--resolver", "1", "1", tiny} << l << 2 << ""
            << "cuadrix: el coeficiente C (" + tiny + ") está fuera del rango de los números\n";
        // Also has a huge negative exponent, but its digits are all zero, so 0 is its true value
        // and not the result of a loss. It must be accepted.
        QTest::addRow("zero written small, %s", loc)
            << QStringList{"--resolver", "1", "1", "0E-400"} << l << 0
            << "Solución 1:\t0\t0/2\t0/1\nSolución 2:\t-1\t-2/2\t-1/1\n" << "";
        QTest::addRow("blanks around the arguments, %s", loc)
            << QStringList{"--resolver", " 1 ", "-3 ", "\t2"} << l << 0
            << "Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"
            << "";
        QTest::addRow("an equation, %s", loc)
            << QStringList{"x^2 - 3x + 2 = 0"} << l << 0
            << "Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"
            << "";
        // The 5 moves to the left, so c = -5 and the radicand is 9 + 40 = 49, giving 10/4 and
        // -4/4. The text also uses the typographic minus and the superscript two.
        QTest::addRow("an equation after --resolver, both sides, %s", loc)
            << QStringList{"--resolver", "2x² − 3x = 5"} << l << 0
            << p("Solución 1:\t2,5\t10/4\t5/2\nSolución 2:\t-1\t-4/4\t-1/1\n") << "";
        QTest::addRow("an equation after --, %s", loc)
            << QStringList{"--", "-x^2 + 3x - 2"} << l << 0
            << "Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"
            << "";
        QTest::addRow("coefficients after --, %s", loc)
            << QStringList{"--resolver", "--", "1", "-3", "2"} << l << 0
            << "Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"
            << "";
        // Columns count from 1, so x³ starts at 7. The equation is echoed with an indent of two,
        // hence 2 + 6 = 8 blanks before the carets, one caret for each character of the term.
        QTest::addRow("an equation refused, %s", loc)
            << QStringList{"x^2 + x³ = 0"} << l << 2 << ""
            << "cuadrix: la ecuación no se puede leer: la ecuación es de grado mayor que 2 "
               "(columna 7)\n  x^2 + x³ = 0\n        ^^\n";
        // No single term is at fault, so this message has neither a column nor an echo with
        // carets.
        QTest::addRow("an equation of the first degree, %s", loc)
            << QStringList{"3x + 1 = 0"} << l << 2 << ""
            << "cuadrix: la ecuación no se puede leer: no es de segundo grado: no queda ningún "
               "término en x²\n";
        QTest::addRow("a = 0, %s", loc)
            << QStringList{"--resolver", "0,0", "2", "1"} << l << 2 << ""
            << "cuadrix: el coeficiente A es 0: la ecuación no es de segundo grado\n";
        // -b/a, about -1E400, is one root: the run cannot show it, and shows nothing.
        QTest::addRow("a root beyond the range, %s", loc)
            << QStringList{"--resolver", "1E-200", "1E200", "1", "--no-simplificar-compleja"} << l
            << 1 << ""
            << "Imposible continuar con la operación.\nOperación cancelada.\n";
        // Here b² = 1E222 and 4ac = -4 both fit in a double. Only the division overflows: -1E111
        // over 1E-223 is -1E334. The row above already exceeds the range in b².
        QTest::addRow("a root of -1E334, %s", loc)
            << QStringList{"--resolver", "1E-223", "1E111", "-1E223"} << l << 1 << ""
            << "Imposible continuar con la operación.\nOperación cancelada.\n";
        // The advice is for complex roots alone.
        QTest::addRow("a root beyond the range, no advice for real roots, %s", loc)
            << QStringList{"--resolver", "1E-200", "1E200", "1", "--simplificar-compleja"} << l << 1
            << ""
            << "Imposible continuar con la operación.\nOperación cancelada.\n";
        // b² = 9E594 is beyond the range, nothing shown is.
        QTest::addRow("b² beyond the range, %s", loc)
            << QStringList{"--resolver", "2E297", "-3E297", "-5E297", "--simplificar-real"} << l
            << 0 << p("Solución 1:\t2,5\t1E+298/4E+297\t\nSolución 2:\t-1\t-4E+297/4E+297\t\n")
            << "";
        // The radicand is -4E10, and its size is beyond the 4294967295 that 32 bits can hold.
        // Since the roots are complex and their simplification is on, the message adds the advice
        // to turn it off.
        QTest::addRow("radicand beyond 32 bits with the square factor, %s", loc)
            << QStringList{"--resolver", "1", "0", "1E10", "--simplificar-compleja"} << l << 1 << ""
            << "Imposible continuar con la operación.\nOperación cancelada.\n"
               "Si la solución debería ser compleja, se recomienda\n"
               "la opción --no-simplificar-compleja\n";
        // 2a = 0,5 is whole 0 to the exact column, which has nothing to reduce by: a row
        // whose reduction would not be true stays empty, with no message, and the decimal
        // and fraction columns stand. Row 1, -2 by -2 over 0,5 by -2, is -1/0,25, true.
        QTest::addRow("2a that rounds to 0, %s", loc)
            << QStringList{"--resolver", "0,25", "0,999995", "-0,00002", "--simplificar-real"} << l
            << 0 << p("Solución 1:\t2E-05\t1E-05/0,5\t\nSolución 2:\t-4\t-2/0,5\t-1/0,25\n") << "";
        // Parse finds the problem but does not print it: Execute turns a Usage request into the
        // error text, the hint about --help and status 2.
        QTest::addRow("bad command line, %s", loc)
            << QStringList{"--resolver", "1"} << l << 2 << ""
            << "cuadrix: --resolver necesita los coeficientes A B C y, si se quiere, D\n"
               "Pruebe «cuadrix --help».\n";
    }
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The last two arguments stand for the stored settings: real simplification on, complex off.
    // Rows that name no option for these depend on this pair, so changing it changes their
    // expected texts.
    const cli::Outcome o = cli::Execute(cli::Parse(arguments), QLocale(locale), true, false);
    // The texts are compared before the status because QCOMPARE leaves the test at the first
    // mismatch, and a wrong message tells more than a wrong number.
    QCOMPARE(o.out, out);
    QCOMPARE(o.err, err);
    QCOMPARE(o.status, status);
}

void TestCommandLine::storedOptionsApplyUnlessGiven()
{
    const QLocale l(QStringLiteral("es_ES"));
    const Request plain = cli::Parse({"--resolver", "1", "-3", "2"});
    // Real simplification off leaves the exact column covered: the column is empty.
    QCOMPARE(cli::Execute(plain, l, false, false).out,
             QStringLiteral("Solución 1:\t2\t4/2\t\nSolución 2:\t1\t2/2\t\n"));
    // The option given on the command line has to beat the stored setting, which is off in both
    // calls.
    const Request on = cli::Parse({"--resolver", "1", "-3", "2", "--simplificar-real"});
    QCOMPARE(cli::Execute(on, l, false, false).out,
             QStringLiteral("Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"));
    // With complex simplification stored as on, the 4 comes out of the root of 16, leaving i(1)^½
    // with a factor of 4/2, reduced to 2/1. Real simplification is off, yet the last column is
    // filled for these roots.
    const Request complex = cli::Parse({"--resolver", "1", "2", "5"});
    QCOMPARE(cli::Execute(complex, l, false, true).out,
             QStringLiteral("Solución 1:\t-1+ i2\t-2/2+4/2 i(1)^½\t-1/1+2/1 i(1)^½\n"
                            "Solución 2:\t-1- i2\t-2/2-4/2 i(1)^½\t-1/1-2/1 i(1)^½\n"));
    const Request off = cli::Parse({"--resolver", "1", "2", "5", "--no-simplificar-compleja"});
    QVERIFY(cli::Execute(off, l, false, true).out.contains("1/2 i(16)^½"));
}

void TestCommandLine::stepsAndLatex()
{
    const QLocale l(QStringLiteral("es_ES"));
    const cli::Outcome steps =
        cli::Execute(cli::Parse({"--resolver", "1", "-3", "2", "--pasos"}), l, true, false);
    // The steps are added after the result lines, with one blank line between them. The results
    // keep their usual form, so whatever reads the first two lines is not disturbed.
    QVERIFY(steps.out.startsWith("Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n\n"
                                 "1. Ecuación\n   X² − 3·X + 2 = 0\n"));
    QVERIFY(steps.out.contains("   X₁ = 4/2 = 2/1 = 2\n"));
    const cli::Outcome latex =
        cli::Execute(cli::Parse({"--resolver", "1", "-3", "2", "--latex"}), l, true, false);
    QVERIFY(latex.out.startsWith("% Requiere \\usepackage{amsmath}\n\\begin{enumerate}"));
    // Unlike the steps, --latex given alone replaces the result lines, so that the output is LaTeX
    // from its first character.
    QVERIFY(!latex.out.contains("Solución 1:"));
    // Comparing the text with an empty one, instead of testing a flag, makes a failure print the
    // problems found.
    QCOMPARE(latexProblems(latex.out), QString());
}

void TestCommandLine::helpAndVersion()
{
    const QLocale l(QStringLiteral("es_ES"));
    const cli::Outcome help = cli::Execute(cli::Parse({"--help"}), l, true, false);
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Uso: cuadrix [--resolver A B C [D]] [opciones]\n"));
    // The option is passed as the failure message too, so a missing one is named in the report.
    for (const char *option : {"--resolver", "--pasos", "--latex", "--simplificar-real",
                               "--no-simplificar-compleja", "--version"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    const cli::Outcome version = cli::Execute(cli::Parse({"--version"}), l, true, false);
    QCOMPARE(version.status, 0);
    // The macro has to expand to a string literal, because it is joined to its neighbours before
    // QStringLiteral sees them.
    QCOMPARE(version.out, QStringLiteral("cuadrix " CUADRIX_EXPECTED_VERSION "\n"));
}

void TestCommandLine::batchOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("input");
    // Compared with the format of the request cast to int, so these numbers depend on the order of
    // that enum.
    QTest::addColumn<int>("format"); // 0 tsv, 1 json
    QTest::addColumn<int>("threads");

    // Without a file the input is "-", the same as when a dash is typed. A thread count of 0 means
    // that none was given, which is why an explicit "--hilos 0" is refused below.
    QTest::newRow("standard input by default") << QStringList{"--lote"} << true << "-" << 0 << 0;
    QTest::newRow("a file") << QStringList{"--lote", "ecuaciones.txt"} << true << "ecuaciones.txt"
                            << 0 << 0;
    QTest::newRow("a dash") << QStringList{"--lote", "-"} << true << "-" << 0 << 0;
    QTest::newRow("json and threads") << QStringList{"--lote", "f", "--formato", "json", "--hilos", "3"}
                                      << true << "f" << 1 << 3;
    QTest::newRow("values after =") << QStringList{"--formato=json", "--hilos=2", "--lote"} << true
                                    << "-" << 1 << 2;
    // After "--" nothing is read as an option, which is the way to name a file that starts with
    // dashes.
    QTest::newRow("a file named like an option after --")
        << QStringList{"--lote", "--", "--rara"} << true << "--rara" << 0 << 0;
    QTest::newRow("tsv said") << QStringList{"--lote", "--formato", " tsv "} << true << "-" << 0 << 0;
    QTest::newRow("an unknown format") << QStringList{"--lote", "--formato", "xml"} << false << ""
                                       << 0 << 0;
    QTest::newRow("no format value") << QStringList{"--lote", "--formato"} << false << "" << 0 << 0;
    QTest::newRow("no threads") << QStringList{"--lote", "--hilos", "0"} << false << "" << 0 << 0;
    QTest::newRow("threads not a number") << QStringList{"--lote", "--hilos", "x"} << false << ""
                                          << 0 << 0;
    QTest::newRow("two files") << QStringList{"--lote", "a", "b"} << false << "" << 0 << 0;
    QTest::newRow("with --resolver") << QStringList{"--lote", "--resolver", "1", "2", "3"} << false
                                     << "" << 0 << 0;
    QTest::newRow("with --pasos") << QStringList{"--lote", "--pasos"} << false << "" << 0 << 0;
    // The format belongs to the batch run, so giving it with a single equation is an error and is
    // not silently ignored.
    QTest::newRow("format without --lote") << QStringList{"--resolver", "1", "2", "3", "--formato", "json"}
                                           << false << "" << 0 << 0;
    // The "=" form works for options that take a value, such as --formato. --lote is a flag, and
    // its file has to come as a separate argument.
    QTest::newRow("a value for a flag") << QStringList{"--lote=f"} << false << "" << 0 << 0;
}

void TestCommandLine::batchOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(QString, input);
    QFETCH(int, format);
    QFETCH(int, threads);
    const Request r = cli::Parse(arguments);
    QCOMPARE(r.action, accepted ? Request::Action::Batch : Request::Action::Usage);
    QCOMPARE(r.problem.isEmpty(), accepted);
    // The remaining columns of the refused rows are fillers and are not compared.
    if (!accepted)
        return;
    QCOMPARE(r.batchInput, input);
    QCOMPARE(int(r.format), format);
    QCOMPARE(r.threads, threads);
}

// --pasos with --latex gives both, the text steps first.
void TestCommandLine::stepsWithLatex()
{
    const QLocale l(QStringLiteral("es_ES"));
    const cli::Outcome both = cli::Execute(
        cli::Parse({"--resolver", "1", "-3", "2", "--pasos", "--latex"}), l, true, false);
    QCOMPARE(both.status, 0);
    QVERIFY(both.out.startsWith("Solución 1:\t2\t4/2\t2/1\n"));
    const qsizetype text = both.out.indexOf("1. Ecuación\n");
    const qsizetype latex = both.out.indexOf("\\begin{enumerate}");
    // Greater than 0, not just found: the result lines must come first, so the steps can never
    // start the output. A missing heading gives -1 and fails here too.
    QVERIFY(text > 0);
    QVERIFY(latex > text);
    // The checker expects LaTeX, so the result lines and text steps are cut off by starting at the
    // comment that opens the LaTeX part.
    QCOMPARE(latexProblems(both.out.mid(both.out.indexOf("% Requiere"))), QString());
}

// Creates a QCoreApplication instead of a GUI one, so the tests run without a display. The moc
// file is included after it because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
