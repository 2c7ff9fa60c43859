// Every LaTeX output of a corpus, compiled with pdflatex in an A4 article with amsmath: no
// error, and no line wider than the page ("Overfull \hbox").

#include "latex_check.h"
#include "steps/steps.h"
#include "solver/solve_record.h"
#include "step_corpus.h"

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include <utility>
#include <vector>

// Turns the steps of many equations into one long LaTeX document, runs pdflatex on it once per
// data row, and reads the log for errors and overfull lines. While the document grows, the line
// where each output begins is recorded, so that a line number in the log leads back to its
// equation. compile() gives the exit status and the log, and problems() makes readable messages of
// them. A last test feeds two faulty documents through the same pair to show that they are
// noticed.
class TestStepsLatex : public QObject
{
    Q_OBJECT

private slots:
    void everyOutputCompilesAndFits_data();
    void everyOutputCompilesAndFits();
    void anOverfullLineIsCaught();
};

namespace {

// While ran is false, pdflatex did not start or did not end in time, or its input could not be
// written, and the other fields keep their defaults.
struct Compiled
{
    bool ran = false;
    int exitCode = -1;
    QString log;
};

Compiled compile(const QString &document)
{
    Compiled out;
    QTemporaryDir dir;
    if (!dir.isValid())
        return out;
    QFile file(dir.filePath(QStringLiteral("pasos.tex")));
    if (!file.open(QIODevice::WriteOnly))
        return out;
    file.write(document.toUtf8());
    file.close();
    QProcess tex;
    tex.setWorkingDirectory(dir.path());
    // nonstopmode keeps TeX from waiting at a prompt nobody answers. With -halt-on-error the run
    // ends at the first error, so the outputs after it are then left unchecked.
    tex.start(QStringLiteral(CUADRIX_PDFLATEX),
              {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
               QStringLiteral("-no-shell-escape"), QStringLiteral("pasos.tex")});
    if (!tex.waitForStarted() || !tex.waitForFinished(240000))
        return out;
    out.ran = true;
    // A crash has no meaningful exit code, so it becomes -1, which problems() counts as a failure.
    out.exitCode = tex.exitStatus() == QProcess::NormalExit ? tex.exitCode() : -1;
    // The log must be read before returning, because the temporary directory is deleted with dir.
    QFile log(dir.filePath(QStringLiteral("pasos.log")));
    if (log.open(QIODevice::ReadOnly))
        out.log = QString::fromUtf8(log.readAll());
    return out;
}

const QString preamble = QStringLiteral("\\documentclass[a4paper]{article}\n"
                                        "\\usepackage{amsmath}\n"
                                        "\\begin{document}\n");

// The problems of the log, each with the equation whose output holds its line.
QStringList problems(const Compiled &c, const std::vector<std::pair<int, QString>> &starts)
{
    QStringList out;
    if (!c.ran)
        return {QStringLiteral("pdflatex could not be run (" CUADRIX_PDFLATEX ")")};
    const auto owner = [&](int line) {
        QString name;
        for (const auto &[start, equation] : starts) {
            if (start <= line)
                name = equation;
        }
        return name;
    };
    static const QRegularExpression overfull(
        QStringLiteral("Overfull \\\\hbox \\(([0-9.]+)pt too wide\\)[^\\n]*lines? ([0-9]+)"));
    for (auto it = overfull.globalMatch(c.log); it.hasNext();) {
        const auto m = it.next();
        out << QStringLiteral("%1: a line %2 pt too wide").arg(owner(m.captured(2).toInt()),
                                                                m.captured(1));
    }
    // Takes the text after "! " and skips as few lines as it can to the "l.N" that names the input
    // line.
    static const QRegularExpression error(QStringLiteral("\\n! ([^\\n]*)\\n(?:.*\\n)*?l\\.([0-9]+)"));
    for (auto it = error.globalMatch(c.log); it.hasNext();) {
        const auto m = it.next();
        out << QStringLiteral("%1: %2").arg(owner(m.captured(2).toInt()), m.captured(1));
    }
    // A failed run whose log matches neither pattern must still yield a problem.
    if (c.exitCode != 0 && out.isEmpty())
        out << QStringLiteral("pdflatex failed with status %1").arg(c.exitCode);
    return out;
}

} // namespace

void TestStepsLatex::everyOutputCompilesAndFits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("simplify");
    QTest::newRow("es_ES") << "es_ES" << true;
    QTest::newRow("en_US") << "en_US" << true;
    QTest::newRow("es_ES, options off") << "es_ES" << false;
}

void TestStepsLatex::everyOutputCompilesAndFits()
{
    QFETCH(QString, locale);
    QFETCH(bool, simplify);
    const QLocale l(locale);
    std::vector<QStringList> typed = corpus::equations(200, 2023, l);
    for (const QStringList &e : corpus::incomplete(60, 2023, l))
        typed.push_back(e);
    // Long texts a user may type or paste: more digits than a double holds.
    for (QStringList e : std::vector<QStringList>{
             {"1,23456789012345678901", "-9,87654321098765432109", "0,000123456789", "0"},
             {"1", "1E14", "7", "0"},
             {"79,72", "15", "6,2", "0"},
             {"1E-300", "1E-300", "1E-300", "0"},
             {"1E-300", "1E150", "0", "0"},
             {"1,2345678901234", "-9,87654321", "0,000123456789", "0"},
             {"-3,5E-200", "7,25E-100", "-1,125", "2E-300"}}) {
        for (QString &t : e)
            t.replace(QLatin1Char(','), l.decimalPoint());
        typed.push_back(e);
    }
    QString document = preamble;
    std::vector<std::pair<int, QString>> starts;
    QMap<QString, QString> outputs;
    for (const QStringList &e : typed) {
        const solver::SolveRecord run =
            solver::Solve({e[0], e[1], e[2], e[3]}, {l, simplify, simplify});
        const QString latex = pasos::LatexSteps(pasos::BuildSteps(run, l));
        QCOMPARE(latexProblems(latex), QString());
        starts.emplace_back(document.count(QLatin1Char('\n')) + 1, e.join(QStringLiteral(" | ")));
        outputs[e.join(QStringLiteral(" | "))] = latex;
        document += latex + QStringLiteral("\\clearpage\n");
    }
    document += QStringLiteral("\\end{document}\n");
    const Compiled c = compile(document);
    const QStringList found = problems(c, starts);
    // The first output at fault is shown whole.
    const QString first = found.isEmpty() ? QString() : found.first().section(QLatin1Char(':'), 0, 0);
    // A message starts with the equation and a colon, so the part before the colon is the key into
    // outputs; a message about pdflatex itself finds nothing there.
    QVERIFY2(found.isEmpty(),
             qPrintable(found.mid(0, 20).join('\n') + QStringLiteral("\n") + outputs.value(first)));
    QVERIFY(c.log.contains(QStringLiteral("Output written on pasos.pdf")));
}

// The compile catches what it is there for: a chain that cannot break, and a TeX error.
void TestStepsLatex::anOverfullLineIsCaught()
{
    QString wide = preamble + QStringLiteral("\\begin{align*}\nX &= ");
    for (int i = 0; i < 12; ++i)
        wide += QStringLiteral("\\frac{123456789}{2} = ");
    wide += QStringLiteral("1\n\\end{align*}\n\\end{document}\n");
    const QStringList overfull = problems(compile(wide), {{1, QStringLiteral("wide")}});
    // The twelve fractions sit in a single row of align*, which TeX does not break, so one report
    // is expected.
    QCOMPARE(overfull.size(), 1);
    QVERIFY2(overfull.first().startsWith(QStringLiteral("wide: a line ")), qPrintable(overfull.first()));
    const QString broken = preamble + QStringLiteral("\\begin{align*}\nX &= \\fracc{1}{2}\n"
                                                     "\\end{align*}\n\\end{document}\n");
    QVERIFY(!problems(compile(broken), {{1, QStringLiteral("broken")}}).isEmpty());
}

QTEST_GUILESS_MAIN(TestStepsLatex)
#include "test_steps_latex.moc"
