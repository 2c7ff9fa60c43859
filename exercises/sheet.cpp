/*
 * Lays out finished exercises as HTML blocks, as one LaTeX document or as tab-separated lines.
 * Equations take their layout from WrittenEquation, roots appear in exact form with a decimal
 * beside it where the two texts differ, and worked steps are added when the sheet asks for them.
 * Exercises and solutions are written in separate passes over the same list, so its order is what
 * keeps their numbers matching.
 */
#include "exercises/sheet.h"

#include "steps/steps.h"
#include "solver/solve_record.h"

#include <QStringList>

namespace exercises {

namespace {

std::vector<pasos::Step> stepsOf(const Exercise &exercise, const QLocale &locale)
{
    // The exercise stores only its roots, so the steps need a fresh solve. The coefficients are
    // written with the same locale the solver is given, so that the decimal separators agree.
    const solver::SolveRecord run =
        solver::Solve(RegionalCoefficients(exercise, locale), {locale, true, true, true});
    return pasos::BuildSteps(run, locale);
}

QString latexNumber(std::int64_t tenths, const QLocale &locale)
{
    // The sign is dropped here because WrittenEquation has already written it.
    const std::int64_t whole = std::abs(tenths) / 10;
    const std::int64_t tenth = std::abs(tenths) % 10;
    QString text = QString::number(whole);
    // In math mode a bare comma is punctuation and gets a space after it; the braces prevent that,
    // so 25 tenths become 2{,}5.
    if (tenth != 0)
        text += (locale.decimalPoint() == QLatin1String(",") ? QStringLiteral("{,}")
                                                              : QStringLiteral("."))
                + QString::number(tenth);
    return text;
}

QString latexEquation(const Exercise &e, const QLocale &locale)
{
    // A plain hyphen is enough, as math mode sets it as a minus sign.
    return WrittenEquation(e, {QStringLiteral("-"), QStringLiteral("X^{2}"),
                               [&](std::int64_t tenths) { return latexNumber(tenths, locale); }});
}

// Follows the cases of RootText, but the fraction bar makes brackets unnecessary and the i goes
// after the radical. (1 − i√3)/2 becomes \frac{1-\sqrt{3}\,i}{2}.
QString latexRoot(const ExactRoot &root)
{
    QString num;
    if (root.k == 0 && !root.imaginary) {
        if (root.q == 1)
            return QString::number(root.p);
        // The minus stands in front of the fraction instead of inside the numerator: −5/3 gives
        // -\frac{5}{3}.
        const QString sign = root.p < 0 ? QStringLiteral("-") : QString();
        return sign + QStringLiteral("\\frac{%1}{%2}").arg(std::abs(root.p)).arg(root.q);
    }
    if (root.p != 0)
        num = QString::number(root.p);
    if (root.k < 0)
        num += QLatin1Char('-');
    else if (root.p != 0)
        num += QLatin1Char('+');
    const std::int64_t k = std::abs(root.k);
    if (k != 1)
        num += QString::number(k);
    if (root.m != 1)
        num += QStringLiteral("\\sqrt{%1}").arg(root.m);
    // The thin space keeps the i visibly outside the radical; after a plain number it is not
    // needed.
    if (root.imaginary)
        num += root.m != 1 ? QStringLiteral("\\,i") : QStringLiteral("i");
    if (root.q == 1)
        return num;
    return QStringLiteral("\\frac{%1}{%2}").arg(num).arg(root.q);
}

QString latexDecimal(const QString &decimal)
{
    QString text = decimal;
    text.replace(QLatin1Char(','), QStringLiteral("{,}"));
    return text;
}

QString latexText(QString text)
{
    // One character at a time, so that the braces of a replacement are not escaped again.
    QString out;
    for (const QChar c : text) {
        // A backslash in front would turn the first three into a line break or an accent command,
        // so they are written by name. The others take the prefix: "50% {a}" becomes "50\% \{a\}".
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\textbackslash{}"); break;
        case u'~': out += QStringLiteral("\\textasciitilde{}"); break;
        case u'^': out += QStringLiteral("\\textasciicircum{}"); break;
        case u'&':
        case u'%':
        case u'$':
        case u'#':
        case u'_':
        case u'{':
        case u'}': out += QLatin1Char('\\') + c; break;
        default: out += c;
        }
    }
    return out;
}

bool doubleRoot(const Exercise &e)
{
    // Rests on the kind, which Generate keeps only after the solver has confirmed it; for this
    // kind both stored roots are equal, so showing the first is enough.
    return e.kind == Kind::Doble;
}

} // namespace

QString FooterText(const Sheet &sheet)
{
    // The seed gives these equations again only together with the same kinds and options.
    return QStringLiteral("Cuadrix · semilla %1").arg(sheet.seed);
}

QString AnswerLine(const Exercise &e, const QLocale &locale)
{
    const auto one = [&](int i) {
        QString exact = RootText(e.roots[i], locale);
        // Both texts get the typographic minus before they are compared, so a whole root such as
        // −1 still matches its decimal and is printed once, while 5/2 is followed by ≈ 2,5.
        exact.replace(QLatin1Char('-'), QChar(0x2212));
        const QString decimal = RootDecimal(e.roots[i], locale).replace(QLatin1Char('-'), QChar(0x2212));
        return exact == decimal ? exact : exact + QStringLiteral(" ≈ ") + decimal;
    };
    if (doubleRoot(e))
        return QStringLiteral("X₁ = X₂ = ") + one(0) + QStringLiteral(" (raíz doble)");
    return QStringLiteral("X₁ = ") + one(0) + QStringLiteral("      X₂ = ") + one(1);
}

QStringList ExerciseBlocks(const Sheet &sheet, const std::vector<Exercise> &exercises,
                           const QLocale &locale)
{
    // The first block is the heading, followed by one block per exercise. The title is free text
    // and must be escaped before it goes into the markup.
    QStringList blocks{QStringLiteral("<h2>") + sheet.title.toHtmlEscaped()
                       + QStringLiteral("</h2>\n<p>Resuelve cada ecuación. Escribe las dos "
                                        "soluciones.</p>\n")};
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        // The room to work below each one.
        blocks << QStringLiteral("<p style=\"margin-top:12px; margin-bottom:110px; "
                                 "font-size:14pt\"><b>%1.</b>&nbsp;&nbsp;%2</p>\n")
                      .arg(i + 1)
                      .arg(EquationText(exercises[i], locale).toHtmlEscaped());
    }
    return blocks;
}

QStringList SolutionBlocks(const Sheet &sheet, const std::vector<Exercise> &exercises,
                           const QLocale &locale)
{
    QStringList blocks{QStringLiteral("<h2>Soluciones</h2>\n")};
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        // The equation and the answer are filled in by a single arg call, so neither is searched
        // for the other's placeholder.
        QString block =
            QStringLiteral("<p style=\"margin-top:10px\"><b>%1.</b>&nbsp;&nbsp;%2<br/>%3</p>\n")
                .arg(i + 1)
                .arg(EquationText(exercises[i], locale).toHtmlEscaped(),
                     AnswerLine(exercises[i], locale).toHtmlEscaped());
        // The steps arrive as HTML and go in without escaping, unlike the texts above. Each
        // exercise with steps costs another solve.
        if (sheet.steps)
            block += QStringLiteral("<div style=\"margin-left:20px\">")
                     + pasos::HtmlSteps(stepsOf(exercises[i], locale)) + QStringLiteral("</div>\n");
        blocks << block;
    }
    return blocks;
}

QString SheetLatex(const Sheet &sheet, const std::vector<Exercise> &exercises,
                   const QLocale &locale)
{
    // The footer commands have an @ in their names, which LaTeX accepts only between \makeatletter
    // and \makeatother. Footer and title are filled in by one arg call, so a title that contains
    // %1 or %2 is not taken for a placeholder.
    QString out = QStringLiteral(
        "\\documentclass[a4paper,12pt]{article}\n"
        "\\usepackage[utf8]{inputenc}\n"
        "\\usepackage[T1]{fontenc}\n"
        "\\usepackage{amsmath}\n"
        "\\usepackage[margin=2cm]{geometry}\n"
        "\\makeatletter\n"
        "\\renewcommand{\\@oddfoot}{\\hfil %1\\hfil}\n"
        "\\renewcommand{\\@evenfoot}{\\@oddfoot}\n"
        "\\renewcommand{\\@oddhead}{}\n"
        "\\renewcommand{\\@evenhead}{}\n"
        "\\makeatother\n"
        "\\begin{document}\n"
        "\\section*{%2}\n"
        "Resuelve cada ecuación. Escribe las dos soluciones.\n"
        "\\begin{enumerate}\n")
                      .arg(latexText(FooterText(sheet)), latexText(sheet.title));
    // The vertical space is the room to work in. Both enumerate lists start at 1 and follow the
    // same order, which pairs each solution with its equation.
    for (const Exercise &e : exercises)
        out += QStringLiteral("\\item $%1$\n\\vspace{3.5cm}\n").arg(latexEquation(e, locale));
    out += QStringLiteral("\\end{enumerate}\n\\newpage\n\\section*{Soluciones}\n\\begin{enumerate}\n");
    for (const Exercise &e : exercises) {
        const auto one = [&](int i) {
            const QString exact = latexRoot(e.roots[i]);
            const QString decimal = RootDecimal(e.roots[i], locale);
            // Compared before the comma is wrapped in braces. Whole roots and ones like -1+2i read
            // the same both ways and appear once.
            return exact == decimal ? exact
                                    : exact + QStringLiteral(" \\approx ") + latexDecimal(decimal);
        };
        // The doubled backslash ends the line, so the roots start below the equation.
        out += QStringLiteral("\\item $%1$\\\\\n").arg(latexEquation(e, locale));
        if (doubleRoot(e))
            out += QStringLiteral("$X_1 = X_2 = %1$ (raíz doble)\n").arg(one(0));
        else
            out += QStringLiteral("$X_1 = %1$, \\quad $X_2 = %2$\n").arg(one(0), one(1));
        if (sheet.steps)
            out += pasos::LatexSteps(stepsOf(e, locale));
    }
    return out + QStringLiteral("\\end{enumerate}\n\\end{document}\n");
}

QString CoefficientLines(const std::vector<Exercise> &exercises, const QLocale &locale,
                         bool solutions)
{
    QString out;
    // Fields are parted by tabs because a comma may be the decimal separator. 2X² − 3X − 5 = 0
    // gives the fields 2, -3, -5 and 0, and with solutions also 5/2 and -1.
    for (const Exercise &e : exercises) {
        QStringList fields;
        for (const QString &text : RegionalCoefficients(e, locale))
            fields << text;
        // A double root is written twice, so that lines with solutions always have six fields.
        if (solutions)
            fields << RootText(e.roots[0], locale) << RootText(e.roots[1], locale);
        out += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace exercises
