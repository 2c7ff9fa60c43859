#include "latex_check.h"
#include "steps/steps.h"
#include "solver/solve_record.h"

#include <QtTest>

namespace {

std::vector<pasos::Step> stepsOf(const QStringList &abcd, const QString &locale,
                                 bool simplifyReal = true, bool simplifyComplex = false)
{
    const QLocale l(locale);
    const solver::SolveRecord record =
        solver::Solve({abcd[0], abcd[1], abcd[2], abcd[3]}, {l, simplifyReal, simplifyComplex});
    return pasos::BuildSteps(record, l);
}

QStringList plainLines(const std::vector<pasos::Step> &steps)
{
    QStringList lines;
    for (const QString &line : pasos::PlainSteps(steps).split(QLatin1Char('\n')))
        lines << line.trimmed();
    return lines;
}

} // namespace

class TestSteps : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void titles_data();
    void titles();
    void latexIsWellFormed_data();
    void latexIsWellFormed();
    void latexTypesetsNumbersAndSymbols();
    void richTextDrawsFractionsAndRadicals();
    void radicalsAreTypeset_data();
    void radicalsAreTypeset();
    void latexCheckCatchesFaults_data();
    void latexCheckCatchesFaults();
};

void TestSteps::lines_data()
{
    QTest::addColumn<QStringList>("abcd");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected"); // lines that must be among the steps
    QTest::addColumn<QStringList>("absent");   // lines starting so that must not be

    QTest::newRow("two real roots")
        << QStringList{"1", "-3", "2", "0"} << "es_ES"
        << QStringList{"X² − 3·X + 2 = 0",
                       "a = 1; b = -3; c = 2",
                       "D = b² − 4·a·c = (-3)² − 4·1·2 = 9 − 8 = 1",
                       "Como D > 0, hay dos raíces reales distintas.",
                       "X = (−b ± √D)/(2·a) = (3 ± √1)/(2·1) = (3 ± 1)/2",
                       "X₁ = 4/2 = 2/1 = 2",
                       "X₂ = 2/2 = 1/1 = 1",
                       "X₁ + X₂ = 2 + 1 = 3",
                       "X₁ + X₂ = (−b)/a = 3/1 = 3",
                       "X₁·X₂ = 2·1 = 2",
                       "X₁·X₂ = c/a = 2/1 = 2",
                       "V = ((−b)/(2·a); (−D)/(4·a)) = (1,5; -0,25)",
                       "Eje de simetría: X = 1,5",
                       "a·(X − X₁)·(X − X₂) = (X − 2)·(X − 1)"}
        << QStringList{"Se pasa d", "Se multiplica"};
    QTest::newRow("double root") << QStringList{"1", "2", "1", "0"} << "es_ES"
                                 << QStringList{"D = b² − 4·a·c = 2² − 4·1·1 = 4 − 4 = 0",
                                                "Como D = 0, hay una raíz doble.",
                                                "X₁ = X₂ = -2/2 = -1/1 = -1",
                                                "X₁ + X₂ = -1 + (-1) = -2",
                                                "X₁·X₂ = (-1)·(-1) = 1",
                                                "V = ((−b)/(2·a); (−D)/(4·a)) = (-1; 0)",
                                                "a·(X − X₁)² = (X + 1)²"}
                                 << QStringList{"X₂ ="};
    QTest::newRow("complex roots")
        << QStringList{"1", "2", "5", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = 2² − 4·1·5 = 4 − 20 = -16",
                       "Como D < 0, hay dos raíces complejas conjugadas.",
                       "X = (−b ± √D)/(2·a) = (-2 ± √(-16))/(2·1) = (-2 ± i·√16)/2",
                       // −1 ± 2i is exact: its decimal text is the root itself.
                       "X₁ = -2/2 + 1/2·i·√16 = -1/1 + 1/2·i·√16 = -1 + 2·i",
                       "X₂ = -2/2 − 1/2·i·√16 = -1/1 − 1/2·i·√16 = -1 − 2·i",
                       "X₁ + X₂ = (-1 + 2·i) + (-1 − 2·i) = -2", "X₁ + X₂ = (−b)/a = -2/1 = -2",
                       "X₁·X₂ = (-1 + 2·i)·(-1 − 2·i) = 5", "X₁·X₂ = c/a = 5/1 = 5",
                       "V = ((−b)/(2·a); (−D)/(4·a)) = (-1; 4)",
                       "La parábola no corta el eje X: no hay raíces reales."}
        << QStringList{"6. Forma factorizada", "a·(X"};
    QTest::newRow("complex, square factor taken out")
        << QStringList{"1", "2", "5", "0"} << "es_ES"
        << QStringList{"X₁ = -2/2 + 4/2·i·√1 = -1/1 + 2/1·i·√1 = -1 + 2·i"} << QStringList{};
    // X² + X + 1: −0,5 ± i·√3/2, whose decimals are rounded.
    QTest::newRow("complex, irrational")
        << QStringList{"1", "1", "1", "0"} << "es_ES"
        << QStringList{"X₁ = -1/2 + 1/2·i·√3 = -1/2 + 1/2·i·√3 ≈ -0,5 + 0,866025403784439·i",
                       "X₁·X₂ = (-0,5 + 0,866025403784439·i)·(-0,5 − 0,866025403784439·i) ≈ 1"}
        << QStringList{};
    // The worked example 2, 4, 1, 3 of the calculate command.
    QTest::newRow("d moved")
        << QStringList{"2", "4", "1", "3"} << "es_ES"
        << QStringList{"2·X² + 4·X + 1 = 3", "Se pasa d al primer miembro: c − d = 1 − 3 = -2",
                       "2·X² + 4·X − 2 = 0", "D = b² − 4·a·c = 4² − 4·2·(-2) = 16 − (-16) = 32",
                       "X = (−b ± √D)/(2·a) = (-4 ± √32)/(2·2) = (-4 ± √32)/4",
                       "X₁ = (-4 + √32)/4 = 1,65685424949238/4 ≈ 0,414213562373095",
                       "X₂ = (-4 − √32)/4 = -9,65685424949238/4 ≈ -2,41421356237309",
                       // Rounded roots add up to the coefficients' value only nearly.
                       "X₁ + X₂ = 0,414213562373095 + (-2,41421356237309) ≈ -2",
                       "X₁ + X₂ = (−b)/a = -4/2 = -2",
                       "a·(X − X₁)·(X − X₂) = 2·(X − 0,414213562373095)·(X + 2,41421356237309)"}
        << QStringList{"Se multiplica"};
    // 3·X² − 7·X + 1: −b/a = 7/3, c/a = 1/3 and the vertex (7/6; −37/12) have no finite
    // decimal: their texts are roundings.
    QTest::newRow("rounded sum, product and vertex")
        << QStringList{"3", "-7", "1", "0"} << "es_ES"
        << QStringList{"X₁ + X₂ = (−b)/a = 7/3 ≈ 2,33333333333333",
                       "X₁·X₂ = c/a = 1/3 ≈ 0,333333333333333",
                       "V = ((−b)/(2·a); (−D)/(4·a)) ≈ (1,16666666666667; -3,08333333333333)",
                       "Eje de simetría: X ≈ 1,16666666666667"}
        << QStringList{"X₁ + X₂ = (−b)/a = 7/3 = ", "X₁·X₂ = c/a = 1/3 = "};
    // −b/a = −1/1,23456789 = −0,81000000737100006707…: thirteen digits shown, and still a
    // rounding.
    QTest::newRow("short rounded quotient")
        << QStringList{"1,23456789", "1", "-2", "0"} << "es_ES"
        << QStringList{"X₁ + X₂ = (−b)/a = -1/1,23456789 ≈ -0,810000007371",
                       "D = b² − 4·a·c = 1² − 4·1,23456789·(-2) = 1 − (-9,87654312) = 10,87654312"}
        << QStringList{"X₁ + X₂ = (−b)/a = -1/1,23456789 = "};
    // c − d = 1 − 10⁻¹⁶ needs sixteen digits: the box, and so the steps, show its rounding 1,
    // and everything worked out from it is a rounding too (the run goes on with the exact
    // value: D = 4·10⁻¹⁶, not 4 − 4).
    QTest::newRow("d moved, rounded c")
        << QStringList{"1", "-2", "1", "1E-16"} << "es_ES"
        << QStringList{"Se pasa d al primer miembro: c − d = 1 − 1E-16 ≈ 1", "a = 1; b = -2; c ≈ 1",
                       "D = b² − 4·a·c ≈ (-2)² − 4·1·1 ≈ 4 − 4 ≈ 4E-16",
                       "X₁·X₂ = c/a ≈ 1/1 ≈ 1", "X₁ + X₂ = (−b)/a = 2/1 = 2"}
        << QStringList{"D = b² − 4·a·c = "};
    QTest::newRow("d moved, point")
        << QStringList{"2", "4", "1", "3"} << "en_US"
        << QStringList{"X₁ = (-4 + √32)/4 = 1.65685424949238/4 ≈ 0.414213562373095",
                       "V = ((−b)/(2·a), (−D)/(4·a)) = (-1, -4)"}
        << QStringList{};
    QTest::newRow("a negative") << QStringList{"-1", "3", "-2", "0"} << "es_ES"
                                << QStringList{"−X² + 3·X − 2 = 0",
                                               "Se multiplica por -1 para que a sea positivo:",
                                               "X² − 3·X + 2 = 0", "a = 1; b = -3; c = 2",
                                               "X₁ = 4/2 = 2/1 = 2"}
                                << QStringList{"Se pasa d"};
    QTest::newRow("huge roots")
        << QStringList{"1E-300", "0", "-1E300", "0"} << "es_ES"
        << QStringList{"1E-300·X² − 1E300 = 0",
                       "D = b² − 4·a·c = 0² − 4·1E-300·(-1E300) = 0 − (-4) = 4",
                       // c/a is beyond the double range: its exact value is written.
                       "X₁·X₂ = 1E+300·(-1E+300) = -1E+600",
                       "X₁·X₂ = c/a = -1E300/1E-300 = -1E+600",
                       "V = ((−b)/(2·a); (−D)/(4·a)) = (0; -1E+300)",
                       "a·(X − X₁)·(X − X₂) = 1E-300·(X − 1E+300)·(X + 1E+300)"}
        << QStringList{};
    QTest::newRow("tiny roots") << QStringList{"1E300", "0", "-1E-300", "0"} << "es_ES"
                                << QStringList{"X₁ = 2/2E+300 = 1E-300",
                                               // c/a underflows a double: not 0, its exact value.
                                               "X₁·X₂ = c/a = -1E-300/1E300 = -1E-600",
                                               "V = ((−b)/(2·a); (−D)/(4·a)) = (0; -1E-300)"}
                                << QStringList{};
    // b², 4ac and D all underflow a double: their exact values are written, and the
    // exponent's sign never reads as the power's.
    QTest::newRow("discriminant below the double range")
        << QStringList{"1E-300", "1E-300", "-1E-300", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = (1E-300)² − 4·1E-300·(-1E-300) = 1E-600 − (-4E-600) = "
                       "5E-600",
                       "X = (−b ± √D)/(2·a) = (-1E-300 ± √5E-600)/(2·1E-300) = (-1E-300 ± "
                       "√5E-600)/2E-300",
                       "X₁ + X₂ = 0,618033988749895 + (-1,61803398874989) ≈ -1"}
        << QStringList{};
    QTest::newRow("complex, discriminant below the double range")
        << QStringList{"1E-300", "1E-300", "1E-300", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = (-1E-300 ± √(-3E-600))/(2·1E-300) = (-1E-300 ± "
                       "i·√3E-600)/2E-300"}
        << QStringList{};
    // The second root, −1E+450, is beyond the double range: the main window leaves its box
    // empty, the steps write its exact value.
    QTest::newRow("root beyond the double range")
        << QStringList{"1E-300", "1E150", "0", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = (1E150)² − 4·1E-300·0 = 1E+300 − 0 = 1E+300",
                       "X₂ = -1E+450", "X₁ + X₂ = 0 + (-1E+450) = -1E+450",
                       "a·(X − X₁)·(X − X₂) = 1E-300·(X − 0)·(X + 1E+450)"}
        << QStringList{};
}

void TestSteps::lines()
{
    QFETCH(QStringList, abcd);
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    const bool squareFactor = QString::fromLatin1(QTest::currentDataTag()).contains("factor");
    const QStringList lines = plainLines(stepsOf(abcd, locale, true, squareFactor));
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line),
                 qPrintable(QStringLiteral("missing: ") + line + "\n" + lines.join('\n')));
    for (const QString &start : absent) {
        for (const QString &line : lines)
            QVERIFY2(!line.startsWith(start), qPrintable(line));
    }
}

void TestSteps::titles_data()
{
    QTest::addColumn<QStringList>("abcd");
    QTest::addColumn<QStringList>("titles");
    const QStringList all{"1. Ecuación", "2. Discriminante", "3. Soluciones", "4. Comprobación",
                          "5. Vértice y eje de simetría"};
    QTest::newRow("real") << QStringList{"1", "-3", "2", "0"}
                          << (QStringList(all) << "6. Forma factorizada");
    QTest::newRow("complex") << QStringList{"1", "2", "5", "0"} << all;
    // Refused at a = 0: nothing but the equation.
    QTest::newRow("a = 0") << QStringList{"0", "2", "5", "0"} << QStringList{"1. Ecuación"};
}

void TestSteps::titles()
{
    QFETCH(QStringList, abcd);
    QFETCH(QStringList, titles);
    QStringList found;
    for (const QString &line : pasos::PlainSteps(stepsOf(abcd, "es_ES")).split('\n')) {
        if (!line.isEmpty() && line.at(0).isDigit())
            found << line;
    }
    QCOMPARE(found, titles);
}

void TestSteps::latexIsWellFormed_data()
{
    QTest::addColumn<QStringList>("abcd");
    QTest::addColumn<QString>("locale");
    QTest::newRow("real, comma") << QStringList{"1", "-3", "2", "0"} << "es_ES";
    QTest::newRow("radical, point") << QStringList{"2", "4", "1", "3"} << "en_US";
    QTest::newRow("complex") << QStringList{"1", "2", "5", "0"} << "es_ES";
    QTest::newRow("double, a < 0") << QStringList{"-1", "-2", "-1", "0"} << "es_ES";
    QTest::newRow("exponents") << QStringList{"1E-300", "0", "-1E300", "0"} << "es_ES";
}

void TestSteps::latexIsWellFormed()
{
    QFETCH(QStringList, abcd);
    QFETCH(QString, locale);
    const QString latex = pasos::LatexSteps(stepsOf(abcd, locale));
    QCOMPARE(latexProblems(latex), QString());
    QVERIFY(latex.contains("\\begin{enumerate}"));
    QVERIFY(latex.contains("\\begin{gather*}"));
}

void TestSteps::latexTypesetsNumbersAndSymbols()
{
    const QString comma = pasos::LatexSteps(stepsOf({"2", "4", "1", "3"}, "es_ES"));
    // A decimal comma is kept tight, the radical and ± are commands, the roots are indexed.
    QVERIFY(comma.contains("X_{1} = \\frac{-4 + \\sqrt{32}}{4} = \\frac{1{,}65685424949238}{4}"
                           " \\approx 0{,}414213562373095"));
    QVERIFY(comma.contains("\\frac{-4 \\pm \\sqrt{32}}{4}"));
    QVERIFY(comma.contains("\\text{Se pasa d al primer miembro: }"));
    const QString exponents = pasos::LatexSteps(stepsOf({"1E-300", "0", "-1E300", "0"}, "es_ES"));
    QVERIFY(exponents.contains("1\\mathrm{E}{-}300 \\cdot {X}^{2}"));
    // A small e, as a pasted text or the command line may hold it, is upright as well.
    const QString smallE = pasos::LatexSteps(stepsOf({"1", "1", "2,5e-7", "0"}, "es_ES"));
    QVERIFY(smallE.contains("{X}^{2} + X + 2{,}5\\mathrm{e}{-}7 = 0"));
    const QString complex = pasos::LatexSteps(stepsOf({"1", "2", "5", "0"}, "es_ES"));
    QVERIFY(complex.contains("= -1 + 2 \\cdot \\mathrm{i}"));
}

void TestSteps::richTextDrawsFractionsAndRadicals()
{
    const QString html = pasos::HtmlSteps(stepsOf({"2", "4", "1", "3"}, "es_ES"));
    // A fraction is a two-row table whose upper cell carries the bar.
    QVERIFY(html.contains("border-bottom: 1px solid black\">-4&nbsp;+&nbsp;&radic;<span "
                          "style=\"text-decoration: overline\">32</span></td></tr><tr><td "
                          "align=\"center\">4</td>"));
    QVERIFY(html.contains("<i>X</i><sup>2</sup>"));
    QVERIFY(html.contains("<i>X</i><sub>1</sub>"));
    QVERIFY(html.contains("<h3>1. Ecuación</h3>"));
    QVERIFY(!html.contains("^½"));
}

void TestSteps::radicalsAreTypeset_data()
{
    QTest::addColumn<QStringList>("abcd");
    QTest::addColumn<bool>("squareFactor");
    QTest::newRow("real radical") << QStringList{"2", "4", "1", "3"} << false;
    QTest::newRow("complex") << QStringList{"1", "1", "1", "0"} << false;
    QTest::newRow("complex, square factor") << QStringList{"1", "2", "5", "0"} << true;
    // Columns that a failed step left part-written ("/+1/2E-300 i(0)^½").
    QTest::newRow("complex, part-written")
        << QStringList{"1E-300", "1E-300", "1E-300", "0"} << false;
    QTest::newRow("radical of an underflowed D")
        << QStringList{"1E-300", "1E-300", "-1E-300", "0"} << false;
}

// The columns write a square root as (D)^½; the steps never do, in any of their forms.
void TestSteps::radicalsAreTypeset()
{
    QFETCH(QStringList, abcd);
    QFETCH(bool, squareFactor);
    const std::vector<pasos::Step> steps = stepsOf(abcd, "es_ES", true, squareFactor);
    const QString plain = pasos::PlainSteps(steps);
    const QString html = pasos::HtmlSteps(steps);
    const QString latex = pasos::LatexSteps(steps);
    QVERIFY(plain.contains(QStringLiteral("√")));
    QVERIFY(html.contains(QStringLiteral("&radic;")));
    QVERIFY(latex.contains(QStringLiteral("\\sqrt{")));
    for (const QString &text : {plain, html, latex})
        QVERIFY2(!text.contains(QStringLiteral("½")), qPrintable(text));
    QCOMPARE(latexProblems(latex), QString());
}

void TestSteps::latexCheckCatchesFaults_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::newRow("open brace") << "\\begin{gather*}\n\\frac{1}{2\n\\end{gather*}\n";
    QTest::newRow("environment mismatch") << "\\begin{enumerate}\n\\end{gather*}\n";
    QTest::newRow("unknown command") << "\\begin{gather*}\n\\dfrac{1}{2}\n\\end{gather*}\n";
    QTest::newRow("Unicode in math") << "\\begin{gather*}\n2 · X\n\\end{gather*}\n";
    QTest::newRow("left without right") << "\\begin{gather*}\n\\left( x\n\\end{gather*}\n";
    QTest::newRow("line break outside math")
        << "\\begin{enumerate}\n\\item a \\\\\n\\end{enumerate}\n";
    QTest::newRow("unescaped percent in words")
        << "\\begin{gather*}\n\\text{50%}\n\\end{gather*}\n";
}

// The check itself must refuse what a TeX engine would refuse.
void TestSteps::latexCheckCatchesFaults()
{
    QFETCH(QString, fragment);
    QVERIFY(!latexProblems(fragment).isEmpty());
}

QTEST_GUILESS_MAIN(TestSteps)
#include "test_steps.moc"
