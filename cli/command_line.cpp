#include "cli/command_line.h"

#include "common/version.h"
#include "entry/numeric_text.h"
#include "steps/record_texts.h"
#include "steps/steps.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "calculation/calculation.h"
#include "calculation/validation.h"

#include <cstdio>

namespace cli {

namespace {

const QStringList solveOptions{QStringLiteral("--resolver"), QStringLiteral("--solve")};
bool isOption(const QString &argument)
{
    // "-3" and a lone "-" are coefficients; options are long, or the -h of --help.
    return argument.startsWith(QStringLiteral("--")) || argument == QLatin1String("-h");
}

Request usage(const QString &problem)
{
    Request r;
    r.action = Request::Action::Usage;
    r.problem = problem;
    return r;
}

} // namespace

Request Parse(const QStringList &arguments)
{
    Request r;
    bool solve = false;
    bool help = false;
    bool version = false;
    int given = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (solveOptions.contains(a)) {
            if (solve)
                return usage(QStringLiteral("la opción %1 aparece dos veces").arg(a));
            solve = true;
            // The coefficients follow the option: three or four of them.
            while (i + 1 < arguments.size() && given < 4 && !isOption(arguments[i + 1]))
                r.coefficients[given++] = arguments[++i];
            if (given < 3)
                return usage(QStringLiteral("%1 necesita los coeficientes A B C y, si se "
                                            "quiere, D")
                                 .arg(a));
        } else if (a == QLatin1String("--pasos")) {
            r.steps = true;
        } else if (a == QLatin1String("--latex")) {
            r.latex = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help = true;
        } else if (a == QLatin1String("--version")) {
            version = true;
        } else if (a == QLatin1String("--simplificar-real")) {
            r.simplifyReal = true;
        } else if (a == QLatin1String("--no-simplificar-real")) {
            r.simplifyReal = false;
        } else if (a == QLatin1String("--simplificar-compleja")) {
            r.simplifyComplex = true;
        } else if (a == QLatin1String("--no-simplificar-compleja")) {
            r.simplifyComplex = false;
        } else if (isOption(a)) {
            return usage(QStringLiteral("opción desconocida: %1").arg(a));
        } else {
            return usage(QStringLiteral("argumento inesperado: %1").arg(a));
        }
    }
    if (help) {
        r.action = Request::Action::Help;
    } else if (version) {
        r.action = Request::Action::Version;
    } else if (solve) {
        r.action = Request::Action::Solve;
    } else {
        return usage(QStringLiteral("falta --resolver A B C [D]"));
    }
    return r;
}

QString HelpText()
{
    return QStringLiteral(
        "Uso: cuadrix [--resolver A B C [D]] [opciones]\n"
        "\n"
        "Sin opciones abre la ventana. Con --resolver resuelve A·X² + B·X + C = D sin\n"
        "ventana y escribe las dos soluciones como las muestra la ventana:\n"
        "  Solución 1:<tab>decimal<tab>numerador/denominador<tab>forma exacta\n"
        "  Solución 2:<tab>...\n"
        "Una columna que la ventana deja tapada sale vacía.\n"
        "\n"
        "Los números siguen la configuración regional; se admite también el punto (o la\n"
        "coma) como separador decimal. Como en la ventana, un A o un B vacío vale 1, un \"-\"\n"
        "vale -1, y un C o un D vacío vale 0; sin D, D = 0.\n"
        "\n"
        "Opciones:\n"
        "  --resolver A B C [D]      resuelve la ecuación (también --solve)\n"
        "  --pasos                   añade los pasos de la solución, en texto\n"
        "  --latex                   escribe solo los pasos, como fragmento LaTeX (amsmath)\n"
        "  --simplificar-real, --no-simplificar-real\n"
        "                            fracción reducida de las raíces reales racionales\n"
        "  --simplificar-compleja, --no-simplificar-compleja\n"
        "                            saca el factor cuadrado de la raíz compleja\n"
        "                            (sin estas opciones se usa lo guardado por la ventana,\n"
        "                            que el programa solo lee)\n"
        "  -h, --help                muestra esta ayuda\n"
        "  --version                 muestra la versión\n"
        "\n"
        "Estado de salida: 0 resuelta; 1 el cálculo no pudo terminar; 2 un coeficiente no\n"
        "es un número, A es 0, o la orden está mal escrita.\n");
}

QString VersionText()
{
    return QStringLiteral("cuadrix ") + QLatin1String(common::versionText) + QLatin1Char('\n');
}

QString SolutionLines(const solver::SolveRecord &run)
{
    const auto fraction = [](const QString &numerator, const QString &denominator) {
        if (denominator.isEmpty())
            return numerator;
        return numerator + QLatin1Char('/') + denominator;
    };
    const pasos::ShownFields shown = pasos::ShownOf(run);
    const bool complex = run.rootKind == solver::RootKind::ComplexPair;
    QString out;
    for (int row = 0; row < 2; ++row) {
        // The exact denominator of a complex root holds the words "Solución compleja".
        const QString exact =
            complex ? shown.exactNum[row] : fraction(shown.exactNum[row], shown.exactDen[row]);
        out += QStringLiteral("Solución %1:").arg(row + 1) + QLatin1Char('\t') + shown.decimal[row]
               + QLatin1Char('\t') + fraction(shown.fractionNum[row], shown.fractionDen[row])
               + QLatin1Char('\t') + exact + QLatin1Char('\n');
    }
    return out;
}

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
    case Request::Action::Solve: break;
    }

    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = entry::RegionalNumber(request.coefficients[i], locale);
    texts = solver::CompletedCoefficients(texts, true);
    if (const std::optional<int> invalid = solver::FirstInvalidCoefficient(texts, locale)) {
        o.status = 2;
        o.err = solver::invalidCoefficientMessage(*invalid) + QLatin1Char('\n');
        return o;
    }
    const bool simplifyComplex = request.simplifyComplex.value_or(storedSimplifyComplex);
    const solver::SolveRecord record = solver::Solve(
        texts, {locale, request.simplifyReal.value_or(storedSimplifyReal), simplifyComplex});
    if (record.squareTermZero) {
        o.status = 2;
        o.err = QStringLiteral("Valor introducido elevado al cuadrado no válido.\n");
        return o;
    }
    // A failure ends the run as the window's calculate command would end it: with its
    // messages and nothing solved, or with the solutions as far as they got.
    if (record.failure) {
        const bool firstSolutionShown = !pasos::ShownOf(record).decimal[0].isEmpty();
        switch (solver::CalculateFailureAction(record.failure->number, firstSolutionShown)) {
        case solver::FailureAction::Cancel:
            o.status = 1;
            o.err = QStringLiteral("Imposible continuar con la operación.\nOperación cancelada.\n");
            if (simplifyComplex)
                o.err += QStringLiteral("Si la solución debería ser compleja, se recomienda\n"
                                        "desactivar la opción 'Simplificar Raiz compleja - F11'\n");
            return o;
        case solver::FailureAction::ReportAndUnlock:
            // The window says so over what the run had written, which stays on show; the
            // run never completed, so there are no steps to give.
            o.status = 1;
            if (!request.latex)
                o.out = SolutionLines(record);
            o.err = QStringLiteral("Imposible continuar con la operación.\n");
            return o;
        case solver::FailureAction::SkipStep:
        case solver::FailureAction::CloseSolve:
        case solver::FailureAction::RefocusAndClose: break;
        }
    }
    if (request.latex) {
        o.out = pasos::LatexSteps(pasos::BuildSteps(record, locale));
        return o;
    }
    o.out = SolutionLines(record);
    if (request.steps)
        o.out += QLatin1Char('\n') + pasos::PlainSteps(pasos::BuildSteps(record, locale));
    return o;
}

int Main(const QStringList &arguments)
{
    // No QCoreApplication: nothing here needs an event loop, plugins or translations, and
    // setting one up would be most of the work of a short run.
    const QLocale locale;
    const Request request = Parse(arguments);
    bool simplifyReal = false;
    bool simplifyComplex = false;
    if (request.action == Request::Action::Solve
        && (!request.simplifyReal || !request.simplifyComplex)) {
        const settings::Store store(settings::Store::userFilePath());
        simplifyReal = settings::readSwitch(store, settings::SimpliReal, locale);
        simplifyComplex = settings::readSwitch(store, settings::Simpli, locale);
    }
    const Outcome outcome = Execute(request, locale, simplifyReal, simplifyComplex);
    std::fputs(outcome.out.toUtf8().constData(), stdout);
    std::fputs(outcome.err.toUtf8().constData(), stderr);
    return outcome.status;
}

} // namespace cli
