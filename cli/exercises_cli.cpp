/*
 * Turns the exercise options into a checked request, generates the equations from a seed and
 * writes them as a PDF, as LaTeX or as coefficient lines. WantsExercises is a quick scan for the
 * option, while ParseExercises does the real reading and stops at the first refusal, leaving its
 * reason in the request's problem text. ExercisesMain acts only when that text is empty. The
 * sheet's seed, count and options decide what is generated, so the seed has to be settled before
 * Generate is called.
 */
#include "cli/exercises_cli.h"

#include "cli/output.h"
#include "exercises/sheet_pdf.h"

#include <QLocale>

#include <QByteArray>

#include <utility>

namespace cli {

namespace {

// Starts from a fresh request, so nothing parsed before the refusal reaches the caller. The text
// must not be empty, since an empty problem is how ExercisesMain recognises a good request.
ExercisesRequest refused(const QString &problem)
{
    ExercisesRequest r;
    r.problem = problem;
    return r;
}

void complain(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    WriteError(bytes.constData(), std::size_t(bytes.size()));
}

// The output checked as the solve's is: a full disk fails the run, a closed pipe ends it.
int print(const QString &text)
{
    // Both kinds of failure become status 1 without a message here: WriteOutput has already
    // reported a real error, and a closed pipe is meant to end quietly.
    const QByteArray bytes = text.toUtf8();
    return WriteOutput(bytes.constData(), std::size_t(bytes.size())) == WriteResult::Written ? 0
                                                                                            : 1;
}

} // namespace

bool WantsExercises(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        if (a == QLatin1String("--ejercicios") || a.startsWith(QLatin1String("--ejercicios=")))
            return true;
    }
    return false;
}

ExercisesRequest ParseExercises(const QStringList &arguments)
{
    ExercisesRequest r;
    bool countGiven = false;
    // "--semilla=7" as well as "--semilla 7", as the other options of the command line.
    std::optional<QString> inlineValue;
    // Hands over the text after "=" once and clears it, so that anything still there after the
    // option's branch was never asked for. Without an inline value it takes the next argument and
    // moves the loop's index past it, even when that argument looks like an option.
    const auto value = [&](int &i, const QString &) -> std::optional<QString> {
        if (inlineValue)
            return std::exchange(inlineValue, std::nullopt);
        if (i + 1 >= arguments.size())
            return std::nullopt;
        return arguments[++i];
    };
    for (int i = 0; i < arguments.size(); ++i) {
        QString a = arguments[i];
        inlineValue.reset();
        // Splits at the first "=" only, so "--titulo=a=b" gives the title "a=b". Asking for a
        // position above 2 leaves "--=x" whole, and it is then refused as an unknown option.
        if (const qsizetype equals = a.indexOf(u'='); a.startsWith(QLatin1String("--")) && equals > 2) {
            inlineValue = a.mid(equals + 1);
            a.truncate(equals);
        }
        if (a == QLatin1String("--ejercicios")) {
            const std::optional<QString> n = value(i, a);
            bool ok = false;
            // A missing value leaves ok false, so it gets the same refusal as a text that is not a
            // number or one too large for an int.
            const int count = n ? n->toInt(&ok) : 0;
            if (!ok || count < 1 || count > exercises::maxCount)
                return refused(QStringLiteral("--ejercicios necesita un número de 1 a %1")
                                   .arg(exercises::maxCount));
            r.sheet.count = count;
            countGiven = true;
        } else if (a == QLatin1String("--tipo")) {
            const std::optional<QString> list = value(i, a);
            const auto kinds = list ? exercises::KindsFromList(*list) : std::nullopt;
            if (!kinds || kinds->empty())
                return refused(QStringLiteral("--tipo admite enteras, racionales, doble, "
                                              "irracionales y complejas, separados por comas"));
            r.sheet.options.kinds = *kinds;
        } else if (a == QLatin1String("--decimales")) {
            r.sheet.options.decimals = true;
        } else if (a == QLatin1String("--triviales")) {
            r.sheet.options.trivial = true;
        } else if (a == QLatin1String("--larga")) {
            r.sheet.options.longForm = true;
        } else if (a == QLatin1String("--semilla")) {
            const std::optional<QString> s = value(i, a);
            bool ok = false;
            const qulonglong seed = s ? s->toULongLong(&ok) : 0;
            if (!ok)
                return refused(QStringLiteral("--semilla necesita un número entero no negativo"));
            r.sheet.seed = seed;
            r.seedGiven = true;
        } else if (a == QLatin1String("--pdf")) {
            const std::optional<QString> path = value(i, a);
            if (!path || path->isEmpty())
                return refused(QStringLiteral("--pdf necesita el nombre del fichero"));
            // "-" is standard input or output elsewhere on the command line, never a file.
            if (*path == QLatin1String("-"))
                return refused(QStringLiteral("--pdf necesita el nombre del fichero (el PDF no "
                                              "se escribe en la salida estándar)"));
            r.pdfPath = *path;
        } else if (a == QLatin1String("--latex")) {
            r.latex = true;
        } else if (a == QLatin1String("--soluciones")) {
            r.solutions = true;
        } else if (a == QLatin1String("--pasos")) {
            r.sheet.steps = true;
        } else if (a == QLatin1String("--titulo")) {
            const std::optional<QString> title = value(i, a);
            if (!title)
                return refused(QStringLiteral("--titulo necesita un texto"));
            r.sheet.title = *title;
        } else {
            return refused(QStringLiteral("opción desconocida con --ejercicios: %1").arg(a));
        }
        // A value nobody took belongs to an option that has none: "--pasos=1" sets steps, leaves
        // "1" behind and is refused here.
        if (inlineValue)
            return refused(QStringLiteral("%1 no lleva valor").arg(a));
    }
    // WantsExercises can be true and the count still be missing: in "--titulo --ejercicios" the
    // second word is taken as the title.
    if (!countGiven)
        return refused(QStringLiteral("falta --ejercicios N"));
    // Checked after the loop so that the order of the two options does not matter.
    if (r.latex && !r.pdfPath.isEmpty())
        return refused(QStringLiteral("--pdf y --latex no van juntas"));
    return r;
}

int ExercisesMain(const QStringList &arguments)
{
    ExercisesRequest r = ParseExercises(arguments);
    if (!r.problem.isEmpty()) {
        complain(QStringLiteral("cuadrix: ") + r.problem
                          + QStringLiteral("\nPruebe «cuadrix --help».\n"));
        return 2;
    }
    if (!r.seedGiven) {
        // Stored in the sheet, not just printed, because Generate and the writers below all work
        // from the sheet.
        r.sheet.seed = exercises::NewSeed();
        // Told apart from the output, so that the same sheet can be asked for again.
        complain(QStringLiteral("Semilla: %1\n").arg(r.sheet.seed));
    }
    const QLocale locale;
    const std::vector<exercises::Exercise> list =
        exercises::Generate(r.sheet.seed, r.sheet.count, r.sheet.options);
    // The PDF form leaves standard output empty; its result is the file and the exit status.
    if (!r.pdfPath.isEmpty()) {
        if (!exercises::WriteSheetPdf(r.sheet, list, locale, r.pdfPath)) {
            complain(QStringLiteral("cuadrix: no se pudo guardar el archivo: %1\n").arg(r.pdfPath));
            return 1;
        }
        return 0;
    }
    if (r.latex)
        return print(exercises::SheetLatex(r.sheet, list, locale));
    return print(exercises::CoefficientLines(list, locale, r.solutions));
}

} // namespace cli
