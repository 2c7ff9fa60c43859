#include "cli/command_line.h"
#include "cli/wants_command_line.h"
#include "entry/numeric_text.h"
#include "latex_check.h"

#include <QtTest>

using cli::Request;

Q_DECLARE_METATYPE(Request::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void wantsCommandLine_data();
    void wantsCommandLine();
    void parse_data();
    void parse();
    void regionalNumber_data();
    void regionalNumber();
    void outcome_data();
    void outcome();
    void storedOptionsApplyUnlessGiven();
    void stepsAndLatex();
    void helpAndVersion();
};

void TestCommandLine::wantsCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("nothing opens the window") << QStringList{} << false;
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
    QTest::newRow("a coefficient is not an option") << QStringList{"-3", "-", "--"} << false;
    QTest::newRow("an option of ours after Qt's")
        << QStringList{"-platform", "xcb", "--version"} << true;
    QTest::newRow("a Qt option's name inside a longer one is ours")
        << QStringList{"--styles"} << true;
}

void TestCommandLine::wantsCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, wanted);
    // As main() gets them: bytes in the locale's encoding.
    QByteArrayList bytes;
    std::vector<const char *> argv;
    for (const QString &a : arguments)
        bytes << a.toLocal8Bit();
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    QCOMPARE(cli::WantsCommandLine(int(argv.size()), argv.data()), wanted);
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request::Action>("action");
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<bool>("steps");
    QTest::addColumn<bool>("latex");

    const auto solve = Request::Action::Solve;
    const auto usage = Request::Action::Usage;
    QTest::newRow("three coefficients, d empty")
        << QStringList{"--resolver", "1", "-3", "2"} << solve << QStringList{"1", "-3", "2", ""}
        << false << false;
    QTest::newRow("four, negative ones are numbers not options")
        << QStringList{"--solve", "-1", "-", "-2,5", "-3"} << solve
        << QStringList{"-1", "-", "-2,5", "-3"} << false << false;
    QTest::newRow("empty texts are kept for completion")
        << QStringList{"--resolver", "", "", ""} << solve << QStringList{"", "", "", ""} << false
        << false;
    QTest::newRow("options before and after")
        << QStringList{"--pasos", "--resolver", "1", "2", "3", "--latex"} << solve
        << QStringList{"1", "2", "3", ""} << true << true;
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
    QCOMPARE(r.problem.isEmpty(), action != Request::Action::Usage);
    if (action == Request::Action::Usage)
        return;
    QCOMPARE(QStringList(r.coefficients.begin(), r.coefficients.end()), coefficients);
    QCOMPARE(r.steps, steps);
    QCOMPARE(r.latex, latex);
}

void TestCommandLine::regionalNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("regional");
    QTest::newRow("point under a comma locale") << "es_ES"
                                                << "-1.5E-3"
                                                << "-1,5E-3";
    QTest::newRow("comma under a comma locale") << "es_ES"
                                                << "2,5"
                                                << "2,5";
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
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString invalid3 =
        "Texto numérico 3 no válido. Este error puede deberse a que hay uno o más caracteres "
        "no válidos en el cuadro de texto.\nCompruebe que el número está entre los intervalos "
        "-1,79769313486232E308 a -4,94065645841247E-324 para valores negativos y de "
        "4,94065645841247E-324 a 1,79769313486232E308 para valores positivos.\n";
    // The worked examples of the calculate command, with real simplification on.
    for (const char *loc : {"es_ES", "en_US"}) {
        const QString l = QString::fromLatin1(loc);
        const auto p = [&](QString text) {
            return l == QLatin1String("en_US") ? text.replace(',', '.') : text;
        };
        QTest::addRow("rational roots, %s", loc)
            << QStringList{"--resolver", "1", "-3", "2"} << l << 0
            << "Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"
            << "";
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
        QTest::addRow("complex, %s", loc)
            << QStringList{"--resolver", "1", "2", "5", "--no-simplificar-compleja"} << l << 0
            << "Solución 1:\t-1+ i2\t-2/2+1/2 i(16)^½\t-1/1+1/2 i(16)^½\n"
               "Solución 2:\t-1- i2\t-2/2-1/2 i(16)^½\t-1/1-1/2 i(16)^½\n"
            << "";
        QTest::addRow("empty a and lone minus, %s", loc)
            << QStringList{"--resolver", "", "-", "0"} << l << 0
            << "Solución 1:\t1\t2/2\t1/1\nSolución 2:\t0\t0/2\t0/1\n"
            << "";
        QTest::addRow("not a number, %s", loc)
            << QStringList{"--resolver", "1", "2", "x"} << l << 2 << "" << invalid3;
        QTest::addRow("lone minus in c, %s", loc)
            << QStringList{"--resolver", "1", "2", "-"} << l << 2 << "" << invalid3;
        QTest::addRow("a = 0, %s", loc)
            << QStringList{"--resolver", "0,0", "2", "1"} << l << 2 << ""
            << "Valor introducido elevado al cuadrado no válido.\n";
        QTest::addRow("discriminant beyond the range, %s", loc)
            << QStringList{"--resolver", "1", "1E200", "1", "--no-simplificar-compleja"} << l << 1
            << ""
            << "Imposible continuar con la operación.\nOperación cancelada.\n";
        QTest::addRow("radicand beyond 32 bits with the square factor, %s", loc)
            << QStringList{"--resolver", "1", "0", "1E10", "--simplificar-compleja"} << l << 1 << ""
            << "Imposible continuar con la operación.\nOperación cancelada.\n"
               "Si la solución debería ser compleja, se recomienda\n"
               "desactivar la opción 'Simplificar Raiz compleja - F11'\n";
        // 2a = 0,5 is whole 0 to the exact column, whose last step then finds nothing to
        // read: the run stops there, and the window keeps the decimal and fraction columns
        // it had written, under its message.
        QTest::addRow("stopped with the solutions written, %s", loc)
            << QStringList{"--resolver", "0,25", "0,999995", "-0,00002", "--simplificar-real"}
            << l << 1 << p("Solución 1:\t2E-05\t1E-05/0,5\t\nSolución 2:\t-4\t-2/0,5\t\n")
            << "Imposible continuar con la operación.\n";
        QTest::addRow("stopped, LaTeX asked for, %s", loc)
            << QStringList{"--resolver", "0,25", "0,999995", "-0,00002", "--simplificar-real",
                           "--latex"}
            << l << 1 << "" << "Imposible continuar con la operación.\n";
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
    const cli::Outcome o = cli::Execute(cli::Parse(arguments), QLocale(locale), true, false);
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
    const Request on = cli::Parse({"--resolver", "1", "-3", "2", "--simplificar-real"});
    QCOMPARE(cli::Execute(on, l, false, false).out,
             QStringLiteral("Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n"));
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
    QVERIFY(steps.out.startsWith("Solución 1:\t2\t4/2\t2/1\nSolución 2:\t1\t2/2\t1/1\n\n"
                                 "1. Ecuación\n   X² − 3·X + 2 = 0\n"));
    QVERIFY(steps.out.contains("   X₁ = 4/2 = 2/1 = 2\n"));
    const cli::Outcome latex =
        cli::Execute(cli::Parse({"--resolver", "1", "-3", "2", "--latex"}), l, true, false);
    QVERIFY(latex.out.startsWith("% Requiere \\usepackage{amsmath}\n\\begin{enumerate}"));
    QVERIFY(!latex.out.contains("Solución 1:"));
    QCOMPARE(latexProblems(latex.out), QString());
}

void TestCommandLine::helpAndVersion()
{
    const QLocale l(QStringLiteral("es_ES"));
    const cli::Outcome help = cli::Execute(cli::Parse({"--help"}), l, true, false);
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Uso: cuadrix [--resolver A B C [D]] [opciones]\n"));
    for (const char *option : {"--resolver", "--pasos", "--latex", "--simplificar-real",
                               "--no-simplificar-compleja", "--version"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    const cli::Outcome version = cli::Execute(cli::Parse({"--version"}), l, true, false);
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("cuadrix " CUADRIX_EXPECTED_VERSION "\n"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
