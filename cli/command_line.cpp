/*
 * Turns the command line into one solved equation, a batch run or a message, and the result into
 * text and an exit status. Main hands the arguments to Parse, which checks them and returns a
 * Request; Execute answers every action but a batch, which Main sends to RunBatch instead. Both
 * ways of giving an equation, coefficients or typed text, meet in solveTexts, which validates the
 * four texts, runs the solver and reports through a Solved. Statuses keep one meaning throughout:
 * 0 solved, 1 the run or the output failed, 2 the input was refused. Messages travel as strings up
 * to Main, which writes errors before results.
 */
#include "cli/command_line.h"

#include "cli/batch.h"
#include "cli/exercises_cli.h"
#include "cli/output.h"
#include "common/failure.h"
#include "common/version.h"
#include "entry/numeric_text.h"
#include "calculation/calculation.h"
#include "calculation/validation.h"
#include "equation/equation.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "solver/exact_number.h"
#include "steps/record_texts.h"
#include "steps/steps.h"

#include <cstdio>
#include <functional>

namespace cli {

namespace {

// Also true for a bare "--", so Parse has to test for that before it looks the name up. The short
// form must match whole: "-h=1" is an operand, not an option with a value.
bool isOption(const QString &argument)
{
    // "-3", "-x^2 + 1" and a lone "-" are operands; options are long, or the -h of --help.
    return argument.startsWith(QStringLiteral("--")) || argument == QLatin1String("-h");
}

// Starts from a fresh Request, so nothing the options had already set travels with a refused
// command line.
Request usage(const QString &problem)
{
    Request r;
    r.action = Request::Action::Usage;
    r.problem = problem;
    return r;
}

// What the options set while the arguments are read.
struct Given
{
    // Values go straight into the request, while the flags below record only that an option was
    // typed. Parse needs both: a request holding Format::Tsv cannot tell whether --formato tsv was
    // given or nothing was, and --formato without --lote has to be refused.
    Request request;
    bool solve = false;
    bool batch = false;
    bool help = false;
    bool version = false;
    bool format = false;
    bool threads = false;
};

// The options, one row each: the names, whether a value follows, and what it sets. An
// empty problem text means it was taken.
struct Option
{
    // The first name stands for the row when Parse looks for repeats, so it has to differ from the
    // first name of every other row.
    QStringList names;
    bool takesValue;
    // Called once per occurrence, with an empty value when takesValue is false. The text it
    // returns becomes the usage message as it stands.
    std::function<QString(Given &, const QString &value)> apply;
};

// Adding an option means adding a row here and describing it in HelpText, which is written by hand
// and not derived from the table.
const std::vector<Option> &options()
{
    // Built on the first call and kept until the program ends, which is what lets optionNamed hand
    // out pointers into it.
    static const std::vector<Option> table{
        {{"--resolver", "--solve"}, false,
         [](Given &g, const QString &) {
             g.solve = true;
             return QString();
         }},
        {{"--lote"}, false,
         [](Given &g, const QString &) {
             g.batch = true;
             return QString();
         }},
        {{"--formato"}, true,
         [](Given &g, const QString &value) {
             g.format = true;
             // The match is exact, so "TSV" or an empty value from "--formato=" is refused with
             // the text quoted back.
             if (value == QLatin1String("tsv"))
                 g.request.format = Format::Tsv;
             else if (value == QLatin1String("json"))
                 g.request.format = Format::Json;
             else
                 return QStringLiteral("--formato admite tsv o json, no «%1»").arg(value);
             return QString();
         }},
        {{"--hilos"}, true,
         [](Given &g, const QString &value) {
             g.threads = true;
             bool ok = false;
             // toInt must accept the whole text: "4x", "2.5" and the empty value of "--hilos=" all
             // leave ok false. "0" converts but fails the range test, so the 0 that means one
             // thread per processor can be had only by leaving the option out.
             const int n = value.toInt(&ok);
             if (!ok || n < 1 || n > 1024)
                 return QStringLiteral("--hilos necesita un número de hilos de 1 a 1024, no «%1»")
                     .arg(value);
             g.request.threads = n;
             return QString();
         }},
        {{"--pasos"}, false,
         [](Given &g, const QString &) {
             g.request.steps = true;
             return QString();
         }},
        {{"--latex"}, false,
         [](Given &g, const QString &) {
             g.request.latex = true;
             return QString();
         }},
        {{"--simplificar-real"}, false,
         [](Given &g, const QString &) {
             // Setting true or false here fills an optional; leaving it unset is a third state,
             // meaning that the stored setting decides. The positive and negative forms are
             // separate rows, so giving both is accepted and the later one wins.
             g.request.simplifyReal = true;
             return QString();
         }},
        {{"--no-simplificar-real"}, false,
         [](Given &g, const QString &) {
             g.request.simplifyReal = false;
             return QString();
         }},
        {{"--simplificar-compleja"}, false,
         [](Given &g, const QString &) {
             g.request.simplifyComplex = true;
             return QString();
         }},
        {{"--no-simplificar-compleja"}, false,
         [](Given &g, const QString &) {
             g.request.simplifyComplex = false;
             return QString();
         }},
        {{"--help", "-h"}, false,
         [](Given &g, const QString &) {
             g.help = true;
             return QString();
         }},
        {{"--version"}, false,
         [](Given &g, const QString &) {
             g.version = true;
             return QString();
         }},
    };
    return table;
}

// Returns null for an unknown name. Names must match in full and in case; abbreviations such as
// "--form" are not found.
const Option *optionNamed(const QString &name)
{
    for (const Option &option : options())
        if (option.names.contains(name))
            return &option;
    return nullptr;
}

} // namespace

// Works in two passes. The loop sorts arguments into options and operands and stops at the first
// one it cannot accept; the checks after it judge the combination. So an unknown option is
// reported even beside --help, while --help wins over a combination that would otherwise be
// refused, such as --lote with --resolver.
Request Parse(const QStringList &arguments)
{
    Given g;
    QStringList operands;
    QStringList seen;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        // A shell script's quoting easily leaves a blank around a number ("1 ").
        const QString a = arguments[i].trimmed();
        // Operands may stand before, between or after options. Once "--" has been seen everything
        // is an operand, which is how a file whose name begins with "--" can be given to --lote.
        if (optionsEnded || !isOption(a)) {
            operands << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Only the first "=" splits, so a value may itself contain one. The text here begins with
        // "--" or is exactly "-h", so the index is either -1 or at least 2: "--hilos=4" gives the
        // name "--hilos" and, further on, the value "4".
        const qsizetype equals = a.indexOf(u'=');
        const QString name = equals > 0 ? a.left(equals) : a;
        const Option *option = optionNamed(name);
        if (!option)
            return usage(QStringLiteral("opción desconocida: %1").arg(name));
        // Compared by the row's first name, so --resolver followed by --solve counts as a repeat,
        // and so does -h after --help. The message shows the name as the user typed it.
        if (seen.contains(option->names.first()))
            return usage(QStringLiteral("la opción %1 aparece dos veces").arg(name));
        seen << option->names.first();
        QString value;
        if (option->takesValue) {
            if (equals > 0) {
                value = a.mid(equals + 1);
            } else {
                // The next argument is taken as the value whatever it looks like, and ++i keeps
                // the loop from reading it again. In "--hilos --lote" the value is therefore
                // "--lote", which the option's own check then refuses.
                if (i + 1 >= arguments.size())
                    return usage(QStringLiteral("%1 necesita un valor").arg(name));
                value = arguments[++i].trimmed();
            }
        } else if (equals > 0) {
            return usage(QStringLiteral("%1 no lleva valor").arg(name));
        }
        const QString problem = option->apply(g, value);
        if (!problem.isEmpty())
            return usage(problem);
    }

    Request r = g.request;
    // Looked at before the action is chosen, because it alone decides whether a command line
    // without --resolver is a request to solve. With --lote the same single operand is a file
    // name, even if it reads as an equation, hence the test of g.batch below.
    const bool oneEquation = operands.size() == 1 && equation::LooksLikeEquation(operands.first());
    if (oneEquation && !g.batch)
        r.equation = operands.first();
    else if (g.solve && operands.size() >= 3 && operands.size() <= 4)
        std::copy(operands.cbegin(), operands.cend(), r.coefficients.begin());
    // Help comes before version, and both before the combination checks, so either is answered
    // whatever valid options accompany it.
    if (g.help) {
        r.action = Request::Action::Help;
        return r;
    }
    if (g.version) {
        r.action = Request::Action::Version;
        return r;
    }
    // From here the order of the tests decides which complaint the user sees when several apply;
    // only the first is reported.
    if (g.batch) {
        if (g.solve)
            return usage(QStringLiteral("--lote y --resolver no van juntas"));
        if (r.steps || r.latex)
            return usage(QStringLiteral("--lote no escribe pasos (--pasos, --latex)"));
        if (operands.size() > 1)
            return usage(QStringLiteral("--lote lee un solo archivo: sobra «%1»").arg(operands[1]));
        // Without an operand the batch reads standard input, the same as with "-".
        r.batchInput = operands.isEmpty() ? QStringLiteral("-") : operands.first();
        // Operands were trimmed on reading, so an argument of blanks alone, or an unset shell
        // variable in quotes, arrives here empty.
        if (r.batchInput.isEmpty())
            return usage(QStringLiteral("--lote necesita un nombre de archivo, o - para la "
                                        "entrada estándar"));
        r.action = Request::Action::Batch;
        return r;
    }
    if (g.format || g.threads)
        return usage(QStringLiteral("%1 solo vale con --lote")
                         .arg(g.format ? QStringLiteral("--formato") : QStringLiteral("--hilos")));
    // One operand that reads as an equation is one, with --resolver or without it.
    if (oneEquation) {
        r.action = Request::Action::Solve;
        return r;
    }
    // Neither an equation nor --resolver was found. Loose numbers such as "1 2 3" end here too,
    // with the first of them named as unexpected.
    if (!g.solve) {
        if (!operands.isEmpty())
            return usage(QStringLiteral("argumento inesperado: %1").arg(operands.first()));
        return usage(QStringLiteral("falta --resolver A B C [D], una ecuación o --lote"));
    }
    // The same limits guarded the copy into r.coefficients above, so a request that passes here
    // has its coefficients filled. With three operands the fourth text stays as the Request began,
    // and solving completes it as D = 0.
    if (operands.size() < 3 || operands.size() > 4)
        return usage(QStringLiteral("--resolver necesita los coeficientes A B C y, si se "
                                    "quiere, D"));
    r.action = Request::Action::Solve;
    return r;
}

// Repeats by hand facts held elsewhere, such as the 1 to 1024 range of --hilos and the exit
// statuses, so a change to those has to be made here as well. It ends in a newline because Execute
// writes it unaltered.
QString HelpText()
{
    return QStringLiteral(
        "Uso: cuadrix [--resolver A B C [D]] [opciones]\n"
        "     cuadrix [--resolver] \"ECUACIÓN\" [opciones]\n"
        "     cuadrix --lote [ARCHIVO|-] [--formato tsv|json] [--hilos N] [opciones]\n"
        "\n"
        "Sin opciones abre la ventana. Con --resolver resuelve A·X² + B·X + C = D sin\n"
        "ventana y escribe las dos soluciones como las muestra la ventana:\n"
        "  Solución 1:<tab>decimal<tab>numerador/denominador<tab>forma exacta\n"
        "  Solución 2:<tab>...\n"
        "Una columna que la ventana deja tapada sale vacía.\n"
        "\n"
        "Los números siguen la configuración regional; se admite también el punto (o la\n"
        "coma) como separador decimal. Como en la ventana, un A o un B vacío vale 1, un \"-\"\n"
        "vale -1, y un C o un D vacío vale 0; sin D, D = 0. Se quitan los espacios de\n"
        "alrededor de cada argumento.\n"
        "\n"
        "En vez de los coeficientes se puede dar la ecuación escrita, entre comillas:\n"
        "  cuadrix \"2x^2 - 3x = 5\"      cuadrix \"(x + 1)(x - 2) = 0\"\n"
        "con x o X; x², x^2 o x**2; *, · o nada para multiplicar; paréntesis; números\n"
        "con coma o punto, 1,5E3, 2·10^-3 o 4×10⁵. Sin \"=\", la ecuación es \"= 0\".\n"
        "\n"
        "Con --lote resuelve una ecuación por línea del ARCHIVO (o de la entrada estándar,\n"
        "sin ARCHIVO o con -): tres o cuatro coeficientes separados por espacios o\n"
        "tabuladores, o una ecuación escrita. Se saltan las líneas vacías y las que\n"
        "empiezan por #. Cada línea leída da una línea de salida, en el mismo orden:\n"
        "  tsv:  número de línea<tab>ok<tab>las seis columnas de las dos soluciones\n"
        "        número de línea<tab>fallo o error<tab>el mensaje\n"
        "  json: un objeto por línea con \"linea\", \"estado\", \"coeficientes\" (a, b, c, d\n"
        "        exactos, como textos \"p\" o \"p/q\"), \"soluciones\" o \"mensaje\"\n"
        "\n"
        "Opciones:\n"
        "  --resolver A B C [D]      resuelve la ecuación (también --solve)\n"
        "  --resolver \"ECUACIÓN\"     resuelve la ecuación escrita\n"
        "  --lote [ARCHIVO|-]        resuelve una ecuación por línea\n"
        "  --formato tsv|json        la salida de --lote (tsv si no se dice)\n"
        "  --hilos N                 hilos de --lote (si no se dice, uno por procesador)\n"
        "  --pasos                   añade los pasos de la solución, en texto\n"
        "  --latex                   escribe solo los pasos, como fragmento LaTeX (amsmath);\n"
        "                            con --pasos da las dos cosas: las soluciones y los\n"
        "                            pasos en texto, y después los pasos en LaTeX\n"
        "  --simplificar-real, --no-simplificar-real\n"
        "                            fracción reducida de las raíces reales racionales\n"
        "  --simplificar-compleja, --no-simplificar-compleja\n"
        "                            saca el factor cuadrado de la raíz compleja\n"
        "                            (sin estas opciones se usa lo guardado por la ventana,\n"
        "                            que el programa solo lee)\n"
        "  --ejercicios N            N ecuaciones para practicar (de 1 a 60), una por línea\n"
        "                            con sus cuatro coeficientes separados por tabuladores\n"
        "    --tipo LISTA            enteras,racionales,doble,irracionales,complejas\n"
        "                            (todas si no se dice)\n"
        "    --decimales             coeficientes con un decimal\n"
        "    --larga                 escritas con términos a los dos lados (D distinto de 0)\n"
        "    --triviales             admite también A·X² = D (B y C iguales a 0)\n"
        "    --semilla S             la misma semilla da las mismas ecuaciones\n"
        "    --soluciones            añade a cada línea las dos raíces exactas\n"
        "    --pdf FICHERO           una hoja A4 en PDF, con las soluciones aparte\n"
        "    --latex                 la misma hoja como documento LaTeX (amsmath)\n"
        "    --pasos                 las soluciones de la hoja con todos los pasos\n"
        "    --titulo TEXTO          el título de la hoja\n"
        "  -h, --help                muestra esta ayuda\n"
        "  --version                 muestra la versión\n"
        "  --                        fin de las opciones: lo que sigue son coeficientes,\n"
        "                            una ecuación o el archivo de --lote\n"
        "\n"
        "Estado de salida: 0 resuelta (con --lote, todas las líneas); 1 el cálculo no pudo\n"
        "terminar (con --lote, el de alguna línea), o no se pudo escribir la salida; 2 un\n"
        "coeficiente no es un número o está fuera del rango, A es 0, la ecuación no se\n"
        "entiende (con --lote, la de alguna línea), o la orden está mal escrita. Si la\n"
        "salida se cierra antes de tiempo (cuadrix --lote ... | head), el programa termina\n"
        "sin mensaje.\n");
}

QString VersionText()
{
    return QStringLiteral("cuadrix ") + QLatin1String(common::versionText) + QLatin1Char('\n');
}

// The same two arguments go to ResultColumns here and to ResultLines in SolutionLines, so the
// separate columns and the printed lines are drawn from the same shown values. The flag tells them
// that the roots are a complex pair.
std::array<QString, 6> SolutionColumns(const solver::SolveRecord &run)
{
    return pasos::ResultColumns(pasos::ShownOf(run),
                                run.rootKind == solver::RootKind::ComplexPair);
}

QString SolutionLines(const solver::SolveRecord &run)
{
    return pasos::ResultLines(pasos::ShownOf(run), run.rootKind == solver::RootKind::ComplexPair);
}

namespace {

// Indexed like the box texts, 0 for A to 3 for D.
const char *const coefficientNames[] = {"A", "B", "C", "D"};

// The four box texts solved, `shown` being how the coefficients were given, for messages.
Solved solveTexts(std::array<QString, 4> texts, const std::array<QString, 4> &shown,
                  const SolveSettings &settings)
{
    // Each early return below hands back what has been filled so far, so a caller may read the
    // record only when columnsShown is set: a refused coefficient returns before there is any
    // record.
    Solved s;
    const QLocale &locale = settings.locale;
    // The order matters: numbers are first brought to the locale's own writing, then blanks are
    // completed, and only then is anything validated. Checked before completion, an empty B, which
    // stands for 1, would not be a number.
    for (int i = 0; i < 4; ++i)
        texts[i] = entry::RegionalNumber(texts[i], locale);
    texts = solver::CompletedCoefficients(texts, true);
    std::optional<int> invalid = solver::FirstInvalidCoefficient(texts, locale);
    // A number too small for a double would be solved as 0: it is as far out of range as
    // one too large.
    for (int i = 0; i < 4 && !invalid; ++i) {
        // For example 1E-400 is a well-formed number, but the smallest positive double is about
        // 4.9E-324, so it would turn into 0. The loop does not run if a coefficient was already
        // found invalid, and it stops at the first one that underflows.
        if (entry::UnderflowsToZero(texts[i], locale))
            invalid = i;
    }
    if (invalid) {
        s.status = 2;
        // A number that leaves the double's range is one all the same: say which it is.
        const bool number = entry::CNumberText(texts[*invalid], locale).has_value();
        // The message quotes `shown`, the text as the caller gave it, since `texts` has by now
        // been rewritten for the locale and completed.
        s.message = number ? QStringLiteral("el coeficiente %1 (%2) está fuera del rango de los "
                                            "números")
                                 .arg(QLatin1String(coefficientNames[*invalid]), shown[*invalid])
                           : QStringLiteral("el coeficiente %1 («%2») no es un número")
                                 .arg(QLatin1String(coefficientNames[*invalid]), shown[*invalid]);
        return s;
    }
    // Taken from the completed texts, so a blank B is given its value of 1 here. Being done before
    // the run, the exact coefficients are available even when the run then fails.
    if (settings.exactCoefficients) {
        for (int i = 0; i < 4; ++i)
            s.exact[i] = solver::exact::RationalText(solver::exact::FromText(texts[i], locale));
        s.exactKnown = true;
    }
    solver::SolveOptions options{locale, settings.simplifyReal, settings.simplifyComplex};
    options.exactTexts = settings.exactTexts;
    s.record = solver::Solve(texts, options);
    const solver::SolveRecord &record = *s.record;
    // A zero A is a fault of the input, not of the calculation, hence status 2. Returning before
    // columnsShown is set keeps callers from printing solutions.
    if (record.squareTermZero) {
        s.status = 2;
        s.message = QStringLiteral("el coeficiente A es 0: la ecuación no es de segundo grado");
        return s;
    }
    s.columnsShown = true;
    // A failure ends the run as the window's calculate command would end it: with nothing
    // solved, or with the solutions as far as they got.
    if (record.failure) {
        // Whether the first solution's decimal had already been written is passed on with the
        // error number, and the two together decide how the run ends.
        const bool firstSolutionShown = !pasos::ShownOf(record).decimal[0].isEmpty();
        switch (solver::CalculateFailureAction(record.failure->number, firstSolutionShown)) {
        case solver::FailureAction::Cancel:
            s.status = 1;
            s.columnsShown = false;
            s.message = QStringLiteral("Imposible continuar con la operación.\nOperación "
                                       "cancelada.");
            // Only the square factor of a complex root is taken in 32 bits.
            if (solver::AdvisesComplexOptionOff(record, settings.simplifyComplex))
                s.advice = QStringLiteral("Si la solución debería ser compleja, se recomienda\n"
                                          "la opción --no-simplificar-compleja");
            return s;
        case solver::FailureAction::ReportAndUnlock:
            // The window says so over what the run had written, which stays on show.
            s.status = 1;
            s.message = QStringLiteral("Imposible continuar con la operación.");
            return s;
        // These endings leave status and message untouched, so the run is handed back as an
        // ordinary result with its columns shown.
        case solver::FailureAction::SkipStep:
        case solver::FailureAction::CloseSolve:
        case solver::FailureAction::RefocusAndClose: break;
        }
    }
    return s;
}

} // namespace

// The texts serve both as input and as the wording for messages, so an error quotes them as typed.
Solved SolveCoefficients(const std::array<QString, 4> &given, const SolveSettings &settings)
{
    return solveTexts(given, given, settings);
}

// `marked` may be null. When given, it is written only for an unreadable equation whose error has
// a known position; otherwise it keeps what it held.
Solved SolveEquation(const QString &text, const SolveSettings &settings, QString *marked)
{
    const equation::Parsed parsed = equation::Parse(text, settings.locale);
    if (!parsed.ok) {
        Solved s;
        s.status = 2;
        s.message = QStringLiteral("la ecuación no se puede leer: ") + parsed.error;
        // The position counts from 0 and the message from 1. With position 3 and length 0 the
        // message says column 4, and the marker line has three spaces and one caret, since at
        // least one caret is drawn. Both lines carry the same two-space indent, which keeps the
        // caret under its character.
        if (parsed.position >= 0) {
            s.message += QStringLiteral(" (columna %1)").arg(parsed.position + 1);
            if (marked)
                *marked = QStringLiteral("  ") + text + QStringLiteral("\n  ")
                          + QString(parsed.position, u' ')
                          + QString(std::max(parsed.length, 1), u'^') + QLatin1Char('\n');
        }
        return s;
    }
    Solved s = solveTexts(parsed.boxes, parsed.boxes, settings);
    // Replaces what solveTexts derived from the box texts with the parser's own exact values. The
    // parser gives three, for an equation with everything on the left, so D is exactly 0. If a
    // coefficient was refused exactKnown is not set, and nothing is replaced.
    if (settings.exactCoefficients && s.exactKnown) {
        for (int i = 0; i < 3; ++i)
            s.exact[i] = parsed.exact[i];
        s.exact[3] = QStringLiteral("0");
    }
    return s;
}

// Writes nothing itself: text for both streams and the status come back in the Outcome. The stored
// switches count only where the request leaves its own unset.
Outcome Execute(const Request &request, const QLocale &locale, bool storedSimplifyReal,
                bool storedSimplifyComplex)
{
    Outcome o;
    switch (request.action) {
    case Request::Action::Help: o.out = HelpText(); return o;
    case Request::Action::Version: o.out = VersionText(); return o;
    case Request::Action::Usage:
        o.status = 2;
        o.err = QStringLiteral("cuadrix: ") + request.problem
                + QStringLiteral("\nPruebe «cuadrix --help».\n");
        return o;
    case Request::Action::Batch:
        // A batch streams its records as it goes (RunBatch): it has no single outcome.
        o.status = 2;
        o.err = QStringLiteral("cuadrix: --lote no da una sola solución\n");
        return o;
    case Request::Action::Solve: break;
    }

    SolveSettings settings;
    settings.locale = locale;
    settings.simplifyReal = request.simplifyReal.value_or(storedSimplifyReal);
    settings.simplifyComplex = request.simplifyComplex.value_or(storedSimplifyComplex);
    QString marked;
    // Parse fills either the equation or the coefficients, so an empty equation text means that
    // coefficients were given. `marked` stays empty on that path and adds nothing to the message.
    const Solved s = request.equation.isEmpty()
                         ? SolveCoefficients(request.coefficients, settings)
                         : SolveEquation(request.equation, settings, &marked);
    o.status = s.status;
    // A refused coefficient or equation is the command line's own error; a failed run says
    // what the window would say.
    if (!s.message.isEmpty())
        o.err = (s.status == 2 ? QStringLiteral("cuadrix: ") : QString()) + s.message
                + QLatin1Char('\n') + marked;
    if (!s.advice.isEmpty())
        o.err += s.advice + QLatin1Char('\n');
    // Has to come before the record is dereferenced, because a refused coefficient leaves no
    // record at all.
    if (!s.columnsShown)
        return o;
    const solver::SolveRecord &record = *s.record;
    if (s.status != 0) {
        // A run that stopped has no steps to give; its solutions stand as far as they got.
        if (!request.latex)
            o.out = SolutionLines(record);
        return o;
    }
    // Steps are built only when some option asks for them; a plain run skips that work.
    const std::vector<pasos::Step> steps = request.steps || request.latex
                                               ? pasos::BuildSteps(record, locale)
                                               : std::vector<pasos::Step>{};
    // --latex alone writes the bare fragment, without the solution lines, so the output can go
    // straight into a document.
    if (request.latex && !request.steps) {
        o.out = pasos::LatexSteps(steps);
        return o;
    }
    o.out = SolutionLines(record);
    if (request.steps)
        o.out += QLatin1Char('\n') + pasos::PlainSteps(steps);
    // Both asked for: the LaTeX fragment follows the text, after a blank line.
    if (request.latex)
        o.out += QLatin1Char('\n') + pasos::LatexSteps(steps);
    return o;
}

int Main(const QStringList &arguments)
{
    // No QCoreApplication: nothing here needs an event loop, plugins or translations, and
    // setting one up would be most of the work of a short run.
    if (WantsExercises(arguments))
        return ExercisesMain(arguments);
    // One locale serves the whole run: reading the stored switches, reading the numbers and
    // writing the steps.
    const QLocale locale;
    const Request request = Parse(arguments);
    bool simplifyReal = false;
    bool simplifyComplex = false;
    const bool solves =
        request.action == Request::Action::Solve || request.action == Request::Action::Batch;
    // The settings file is opened only if something will be solved and at least one switch was not
    // given. With both on the command line, or for --help, it is never touched.
    if (solves && (!request.simplifyReal || !request.simplifyComplex)) {
        const settings::Store store(settings::Store::userFilePath());
        simplifyReal = settings::readSwitch(store, settings::SimpliReal, locale);
        simplifyComplex = settings::readSwitch(store, settings::Simpli, locale);
        // The run goes on with the options' defaults; the user hears why they were not read.
        if (const QString problem = store.readProblem(); !problem.isEmpty())
            std::fputs(QStringLiteral("cuadrix: %1 Se usan las opciones por defecto.\n")
                           .arg(problem)
                           .toUtf8()
                           .constData(),
                       stderr);
    }
    // Must precede the writing: without it, on systems with SIGPIPE, a reader that closes early
    // would kill the process before the failed write could be turned into a status.
    IgnoreBrokenPipeSignal();
    if (request.action == Request::Action::Batch) {
        BatchSettings batch;
        batch.solve.locale = locale;
        // The command line wins over the stored value for each switch separately, as in Execute
        // for a single equation.
        batch.solve.simplifyReal = request.simplifyReal.value_or(simplifyReal);
        batch.solve.simplifyComplex = request.simplifyComplex.value_or(simplifyComplex);
        batch.format = request.format;
        batch.threads = request.threads;
        return RunBatch(request.batchInput, batch);
    }
    const Outcome outcome = Execute(request, locale, simplifyReal, simplifyComplex);
    const QByteArray err = outcome.err.toUtf8();
    WriteError(err.constData(), std::size_t(err.size()));
    const QByteArray out = outcome.out.toUtf8();
    const WriteResult written = WriteOutput(out.constData(), std::size_t(out.size()));
    // A failed write overrides the outcome's own status: even a solved equation ends with 1 if its
    // solutions could not be delivered.
    if (written != WriteResult::Written)
        return 1;
    return outcome.status;
}

} // namespace cli
