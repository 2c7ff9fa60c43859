/*
 * Tests the worked solution that pasos writes for a·X² + b·X + c = d, from the typed coefficients
 * to the finished text. Coefficients go through solver::Solve, the resulting record through
 * BuildSteps, and the steps are then rendered as plain text, HTML or LaTeX and compared with
 * hand-worked lines, patterns or fragments. Tables come from the _data slots, and the slot of the
 * same name without that suffix runs once per row. The equations are chosen where the algebra
 * branches: sign of D, zero terms, decimals, square factors, and magnitudes outside the double
 * range. The last test turns on the LaTeX checker itself with faulty fragments, so that an empty
 * report from it elsewhere carries weight.
 */
#include "latex_check.h"
#include "step_corpus.h"
#include "steps/steps.h"
#include "solver/solve_record.h"

#include <QtTest>

namespace {

// Solves one equation and builds its steps. abcd must hold four strings in the order a, b, c, d,
// written for the given locale, as they are indexed without a length check. By default square
// factors are simplified for real roots and not for complex ones; lines() and radicalsAreTypeset()
// set the complex option per row.
std::vector<pasos::Step> stepsOf(const QStringList &abcd, const QString &locale,
                                 bool simplifyReal = true, bool simplifyComplex = false)
{
    // One QLocale serves both the solver and BuildSteps, so the decimal mark that is typed is also
    // the one expected in the steps: 1,44 under es_ES, 1.44 under en_US.
    const QLocale l(locale);
    const solver::SolveRecord record =
        solver::Solve({abcd[0], abcd[1], abcd[2], abcd[3]}, {l, simplifyReal, simplifyComplex});
    return pasos::BuildSteps(record, l);
}

// Cuts the plain rendering into lines without their indentation, so that a test can name a line by
// its text alone. Blank lines stay in the list as empty strings, because split keeps empty parts.
QStringList plainLines(const std::vector<pasos::Step> &steps)
{
    QStringList lines;
    for (const QString &line : pasos::PlainSteps(steps).split(QLatin1Char('\n')))
        lines << line.trimmed();
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it is called first to fill the table for its partner, and the two are matched by name alone, so
// both must be renamed together. The class holds no state; a test sees only its own row and the
// steps it builds.
class TestSteps : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void noZeroOrOneLeftStanding_data();
    void noZeroOrOneLeftStanding();
    void titles_data();
    void titles();
    void latexIsWellFormed_data();
    void latexIsWellFormed();
    // This test and the next have no _data partner, so they run once and spell out their equations
    // in the body.
    void latexTypesetsNumbersAndSymbols();
    void richTextDrawsFractionsAndRadicals();
    void radicalsAreTypeset_data();
    void radicalsAreTypeset();
    void latexCheckCatchesFaults_data();
    void latexCheckCatchesFaults();
};

// Worked examples for lines(). An entry of expected must equal a whole trimmed line, while an
// entry of absent is only the start of a line. Coefficients are typed with the ASCII hyphen, but
// the steps write the minus sign −, so the two must not be mixed up in a new row. Rows for es_ES
// are run again under en_US after conversion, so their text must survive pointed().
void TestSteps::lines_data()
{
    // The values streamed into a row must follow the order and the types of these columns; lines()
    // then fetches them by these names.
    QTest::addColumn<QStringList>("abcd");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected"); // lines that must be among the steps
    QTest::addColumn<QStringList>("absent");   // lines starting so that must not be

    // The plain case: D = 9 − 8 = 1, so the roots are (3 + 1)/2 = 2 and (3 − 1)/2 = 1, each shown
    // as quotient, reduced fraction and value. With d = 0 and a > 0 neither the step that moves d
    // nor the change of sign may appear, and exact roots leave no rounded sum.
    QTest::newRow("two real roots")
        << QStringList{"1", "-3", "2", "0"} << "es_ES"
        << QStringList{"X² − 3·X + 2 = 0",
                       "a = 1; b = −3; c = 2",
                       "D = b² − 4·a·c = (−3)² − 4·1·2 = 9 − 8 = 1",
                       "Como D > 0, hay dos raíces reales distintas.",
                       "X = (−b ± √D)/(2·a) = (3 ± √1)/(2·1) = (3 ± √1)/2 = (3 ± 1)/2",
                       "X₁ = 4/2 = 2/1 = 2",
                       "X₂ = 2/2 = 1/1 = 1",
                       "X₁ + X₂ = 2 + 1 = 3",
                       "X₁ + X₂ = (−b)/a = 3/1 = 3",
                       "X₁·X₂ = 2·1 = 2",
                       "X₁·X₂ = c/a = 2/1 = 2",
                       "V = ((−b)/(2·a); (−D)/(4·a)) = (1,5; −0,25)",
                       "Eje de simetría: X = 1,5",
                       "a·(X − X₁)·(X − X₂) = (X − 2)·(X − 1)"}
        << QStringList{"Se pasa d", "Se multiplica", "X₁ + X₂ ≈"};
    // D = 0 gives a single line X₁ = X₂ for both roots. The absent entry X₂ = does not clash with
    // it, since only the start of a line is compared. The sum and product still use the root
    // twice: −1 + (−1) = −2 and (−1)·(−1) = 1.
    QTest::newRow("double root") << QStringList{"1", "2", "1", "0"} << "es_ES"
                                 << QStringList{"D = b² − 4·a·c = 2² − 4·1·1 = 4 − 4 = 0",
                                                "Como D = 0, hay una raíz doble.",
                                                "X₁ = X₂ = −2/2 = −1/1 = −1",
                                                "X₁ + X₂ = −1 + (−1) = −2",
                                                "X₁·X₂ = (−1)·(−1) = 1",
                                                "V = ((−b)/(2·a); (−D)/(4·a)) = (−1; 0)",
                                                "a·(X − X₁)² = (X + 1)²"}
                                 << QStringList{"X₂ =", "X₁ + X₂ ≈"};
    // (1,2·X − 2)²: a textbook ends the double root in the fraction 5/3.
    QTest::newRow("double root with decimals")
        << QStringList{"1,44", "-4,8", "4", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = (−4,8)² − 4·1,44·4 = 23,04 − 23,04 = 0",
                       "X₁ = X₂ = 4,8/2,88 = 5/3 ≈ 1,66666666666667",
                       "X₁ + X₂ = 5/3 + 5/3 = 10/3 ≈ 3,33333333333333",
                       "a·(X − X₁)² = 1,44·(X − 5/3)² ≈ 1,44·(X − 1,66666666666667)²"}
        << QStringList{"X₁ = X₂ = 4,8/2,88 = 1,6"};
    // Under a point locale the pair of the vertex is parted by a comma, where the comma locale
    // needs a semicolon to keep it apart from the decimals. The root is 4.8/2.88 = 480/288 = 5/3,
    // and D = 0 puts the vertex on the axis.
    QTest::newRow("double root with decimals, point")
        << QStringList{"1.44", "-4.8", "4", "0"} << "en_US"
        << QStringList{"X₁ = X₂ = 4.8/2.88 = 5/3 ≈ 1.66666666666667",
                       "V = ((−b)/(2·a), (−D)/(4·a)) = (5/3, 0) ≈ (1.66666666666667, 0)"}
        << QStringList{};
    // D = 9 + 280 = 289 = 17², so the roots are (3 + 17)/20 = 1 and (3 − 17)/20 = −14/20. The
    // second is reduced to −7/10 before its decimal, and because −0,7 is exact it follows an
    // equals sign and not ≈.
    QTest::newRow("rational roots as reduced fractions")
        << QStringList{"10", "-3", "-7", "0"} << "es_ES"
        << QStringList{"X₁ = 20/20 = 1/1 = 1",
                       "X₂ = −14/20 = −7/10 = −0,7"}
        << QStringList{};
    // D = −16 yields −1 ± 2·i, whose product is (−1)² + 2² = 5, the same as c/a. The vertex has
    // the height −D/(4·a) = 16/4 = 4, above the axis, which agrees with the line that the parabola
    // does not cut it. Without real roots the factored form must be missing altogether, title and
    // line.
    QTest::newRow("complex roots")
        << QStringList{"1", "2", "5", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = 2² − 4·1·5 = 4 − 20 = −16",
                       "Como D < 0, hay dos raíces complejas conjugadas.",
                       "X = (−b ± √D)/(2·a) = (−2 ± √(−16))/(2·1) = (−2 ± i·√16)/2 = (−2 ± 4·i)/2 "
                       "= −1 ± 2·i",
                       // −1 ± 2i is exact: nothing is rounded.
                       "X₁ = (−2 + i·√16)/2 = (−2 + 4·i)/2 = −1 + 2·i",
                       "X₂ = (−2 − i·√16)/2 = (−2 − 4·i)/2 = −1 − 2·i",
                       "X₁ + X₂ = (−1 + 2·i) + (−1 − 2·i) = −2", "X₁ + X₂ = (−b)/a = −2/1 = −2",
                       "X₁·X₂ = (−1 + 2·i)·(−1 − 2·i) = 5", "X₁·X₂ = c/a = 5/1 = 5",
                       "V = ((−b)/(2·a); (−D)/(4·a)) = (−1; 4)",
                       "La parábola no corta el eje X: no hay raíces reales."}
        << QStringList{"6. Forma factorizada", "a·(X", "X₁ + X₂ ≈"};
    // No real part: 2·i, never 0 + 2·i nor 2/1·i·√1; b = 0 leaves no 0 ± in the quotients.
    QTest::newRow("complex, square factor taken out")
        << QStringList{"1", "0", "4", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = ±√(−16)/(2·1) = ±i·√16/2 = ±4·i/2 = ±2·i",
                       "X₁ = i·√16/2 = 4·i/2 = 2·i",
                       "X₂ = −i·√16/2 = −4·i/2 = −2·i",
                       "X₁ + X₂ = 2·i + (−2·i) = 0"}
        << QStringList{};
    // √(−0,16) = 0,4·i: (−0,2 ± 0,4·i)/0,2 = −1 ± 2·i.
    QTest::newRow("complex, decimal radicand")
        << QStringList{"0,1", "0,2", "0,5", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = 0,2² − 4·0,1·0,5 = 0,04 − 0,2 = −0,16",
                       "X₁ = (−0,2 + i·√0,16)/0,2 = (−0,2 + 0,4·i)/0,2 = −1 + 2·i"}
        << QStringList{};
    // X² + X + 1: −1/2 ± (√3/2)·i, whose decimals are rounded.
    QTest::newRow("complex, irrational")
        << QStringList{"1", "1", "1", "0"} << "es_ES"
        << QStringList{"X₁ = (−1 + i·√3)/2 = −1/2 + (√3/2)·i ≈ −0,5 + 0,866025403784439·i",
                       "X₁·X₂ = (−1/2 + (√3/2)·i)·(−1/2 − (√3/2)·i) = 1",
                       "X₁·X₂ ≈ (−0,5 + 0,866025403784439·i)·(−0,5 − 0,866025403784439·i) ≈ 1"}
        << QStringList{};
    // The vertex is exact here, −1/2 = −0.5 and 3/4 = 0.75, so it takes no ≈ although the roots
    // beside it do. Being an en_US row, its text is compared as written, without passing through
    // pointed().
    QTest::newRow("complex, irrational, point")
        << QStringList{"1", "1", "1", "0"} << "en_US"
        << QStringList{"X₁ = (−1 + i·√3)/2 = −1/2 + (√3/2)·i ≈ −0.5 + 0.866025403784439·i",
                       "V = ((−b)/(2·a), (−D)/(4·a)) = (−0.5, 0.75)"}
        << QStringList{};
    // √1,28 = √(128/100) = 8·√2/10: a decimal radicand loses its square factor as a whole
    // one does, and the coefficients stay decimal.
    QTest::newRow("decimal radicand, square taken out")
        << QStringList{"1", "0", "-0,32", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = 0² − 4·1·(−0,32) = 1,28",
                       "X = (−b ± √D)/(2·a) = ±√1,28/(2·1) = ±√1,28/2 = ±0,8·√2/2 = ±0,4·√2",
                       "X₁ = √1,28/2 = 0,8·√2/2 = 0,4·√2 ≈ 1,13137084989848/2 ≈ 0,565685424949238",
                       "X₂ = −√1,28/2 = −0,8·√2/2 = −0,4·√2 ≈ −1,13137084989848/2 ≈ "
                       "−0,565685424949238",
                       "X₁ + X₂ = 0,4·√2 + (−0,4·√2) = 0",
                       "X₁·X₂ = (0,4·√2)·(−0,4·√2) = −0,32",
                       "a·(X − X₁)·(X − X₂) = (X − 0,4·√2)·(X + 0,4·√2) ≈ (X − 0,565685424949238)·"
                       "(X + 0,565685424949238)"}
        << QStringList{"X = (−b ± √D)/(2·a) = (0", "X₁ = (0", "a·(X − X₁)·(X − X₂) = (X − ("};
    // 749,76 = 74976/100 and 74976 = 16·4686: √749,76 = 0,4·√4686.
    QTest::newRow("decimal radicand of five digits")
        << QStringList{"1", "0", "-187,44", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = ±√749,76/(2·1) = ±√749,76/2 = ±0,4·√4686/2 = "
                       "±0,2·√4686",
                       "X₁ = √749,76/2 = 0,4·√4686/2 = 0,2·√4686 ≈ 27,3817457441997/2 ≈ "
                       "13,6908728720999"}
        << QStringList{};
    // D = 1 + 0,28 = 1,28 and √1,28 = 0,8·√2, so halving gives 0,5 ± 0,4·√2. The product is worked
    // exactly from the radicals: 0,25 − 0,16·2 = −0,07, which is c.
    QTest::newRow("decimal radicand, real part")
        << QStringList{"1", "-1", "-0,07", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = (1 ± √1,28)/(2·1) = (1 ± √1,28)/2 = (1 ± 0,8·√2)/2 = "
                       "0,5 ± 0,4·√2",
                       "X₁ + X₂ = (0,5 + 0,4·√2) + (0,5 − 0,4·√2) = 1",
                       "X₁·X₂ = (0,5 + 0,4·√2)·(0,5 − 0,4·√2) = −0,07"}
        << QStringList{};
    // D = 1 − 2,28 = −1,28. First i leaves the root, then the square factor does: √(−1,28) =
    // i·√1,28 = 0,8·√2·i. Division by 2 then acts on both parts, giving −0,5 ± 0,4·√2·i.
    QTest::newRow("decimal radicand, complex")
        << QStringList{"1", "1", "0,57", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = (−1 ± √(−1,28))/(2·1) = (−1 ± i·√1,28)/2 = "
                       "(−1 ± 0,8·√2·i)/2 = −0,5 ± 0,4·√2·i",
                       "X₁ = (−1 + i·√1,28)/2 = (−1 + 0,8·√2·i)/2 = −0,5 + 0,4·√2·i ≈ −0,5 + "
                       "0,565685424949238·i"}
        << QStringList{};
    // √0,64 = 0,8: a rational root of a decimal, then the reduced fraction.
    QTest::newRow("decimal radicand, rational root")
        << QStringList{"1", "0", "-0,16", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = ±√0,64/(2·1) = ±√0,64/2 = ±0,8/2",
                       "X₁ = 0,8/2 = 2/5 = 0,4", "X₂ = −0,8/2 = −2/5 = −0,4",
                       "a·(X − X₁)·(X − X₂) = (X − 0,4)·(X + 0,4)"}
        << QStringList{};
    // 0,7 = 70/100 holds no square but 1/100: √0,7 stays as it is, never √70/10.
    QTest::newRow("decimal radicand without a square")
        << QStringList{"1", "0", "-0,175", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = ±√0,7/(2·1) = ±√0,7/2",
                       "X₁ = √0,7/2 ≈ 0,836660026534076/2 ≈ 0,418330013267038"}
        << QStringList{};
    // b = 0 and a = −1: no 0 ± √D, no 0 − (−32), no 1·X.
    QTest::newRow("no linear term, a = -1")
        << QStringList{"-1", "0", "8", "0"} << "es_ES"
        << QStringList{"−X² + 8 = 0", "X² − 8 = 0", "a = 1; b = 0; c = −8",
                       "D = b² − 4·a·c = 0² − 4·1·(−8) = 32",
                       "X = (−b ± √D)/(2·a) = ±√32/(2·1) = ±√32/2 = ±4·√2/2 = ±2·√2",
                       "X₁ = √32/2 = 4·√2/2 = 2·√2 ≈ 5,65685424949238/2 ≈ 2,82842712474619",
                       "X₂ = −√32/2 = −4·√2/2 = −2·√2 ≈ −5,65685424949238/2 ≈ −2,82842712474619",
                       "X₁ + X₂ = 2·√2 + (−2·√2) = 0",
                       "a·(X − X₁)·(X − X₂) = (X − 2·√2)·(X + 2·√2) ≈ (X − 2,82842712474619)·"
                       "(X + 2,82842712474619)"}
        << QStringList{};
    // c = 0: the root 0 gives the factor X, written first.
    QTest::newRow("no constant term")
        << QStringList{"2", "-1", "0", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = (−1)² − 4·2·0 = 1",
                       "X = (−b ± √D)/(2·a) = (1 ± √1)/(2·2) = (1 ± √1)/4 = (1 ± 1)/4",
                       "a·(X − X₁)·(X − X₂) = 2·X·(X − 0,5)"}
        << QStringList{};
    // With b = c = 0 the whole chain shrinks: no 0 before the ±, one line for the double root, 0/6
    // reduced to 0/1, and (X − 0)² written as X². The leading 3 must remain in the factored form.
    QTest::newRow("only the square term")
        << QStringList{"3", "0", "0", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = 0² − 4·3·0 = 0",
                       "X = (−b ± √D)/(2·a) = ±√0/(2·3) = ±√0/6", "X₁ = X₂ = 0/6 = 0/1 = 0",
                       "a·(X − X₁)² = 3·X²"}
        << QStringList{};
    // 2a = 1: a quotient over 1 is its numerator.
    QTest::newRow("2a = 1")
        << QStringList{"0,5", "3", "1", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = (−3 ± √7)/(2·0,5) = −3 ± √7",
                       "X₁ = −3 + √7 ≈ −0,354248688935409/1 ≈ −0,354248688935409"}
        << QStringList{};
    // A complex root without a real part: its decimal is 1,41·i, never 0 + 1,41·i.
    QTest::newRow("complex, no real part")
        << QStringList{"1", "0", "2", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = ±√(−8)/(2·1) = ±i·√8/2 = ±2·√2·i/2 = ±√2·i",
                       "X₁ = i·√8/2 = 2·√2·i/2 = √2·i ≈ 1,4142135623731·i",
                       "X₂ = −i·√8/2 = −2·√2·i/2 = −√2·i ≈ −1,4142135623731·i",
                       "X₁ + X₂ = √2·i + (−√2·i) = 0",
                       "X₁ + X₂ ≈ 1,4142135623731·i + (−1,4142135623731·i) ≈ 0",
                       "X₁·X₂ ≈ (1,4142135623731·i)·(−1,4142135623731·i) ≈ 2"}
        << QStringList{};
    // The worked example 2, 4, 1, 3 of the calculate command: √32 = 4·√2.
    QTest::newRow("d moved")
        << QStringList{"2", "4", "1", "3"} << "es_ES"
        << QStringList{"2·X² + 4·X + 1 = 3", "Se pasa d al primer miembro: c − d = 1 − 3 = −2",
                       "2·X² + 4·X − 2 = 0", "D = b² − 4·a·c = 4² − 4·2·(−2) = 16 − (−16) = 32",
                       "X = (−b ± √D)/(2·a) = (−4 ± √32)/(2·2) = (−4 ± √32)/4 = (−4 ± 4·√2)/4 = "
                       "−1 ± √2",
                       "X₁ = (−4 + √32)/4 = (−4 + 4·√2)/4 = −1 + √2 ≈ 1,65685424949238/4 ≈ "
                       "0,414213562373095",
                       "X₂ = (−4 − √32)/4 = (−4 − 4·√2)/4 = −1 − √2 ≈ −9,65685424949238/4 ≈ "
                       "−2,41421356237309",
                       "X₁ + X₂ = (−1 + √2) + (−1 − √2) = −2",
                       // Rounded roots add up to the coefficients' value only nearly.
                       "X₁ + X₂ ≈ 0,414213562373095 + (−2,41421356237309) ≈ −2",
                       "X₁ + X₂ = (−b)/a = −4/2 = −2",
                       "a·(X − X₁)·(X − X₂) = 2·(X − (−1 + √2))·(X − (−1 − √2)) ≈ "
                       "2·(X − 0,414213562373095)·(X + 2,41421356237309)"}
        << QStringList{"Se multiplica", "X₁ + X₂ = 0,4"};
    // 3·X² − 7·X + 1: −b/a = 7/3, c/a = 1/3 and the vertex (7/6; −37/12) have no finite
    // decimal: their fractions, then their roundings.
    QTest::newRow("rounded sum, product and vertex")
        << QStringList{"3", "-7", "1", "0"} << "es_ES"
        << QStringList{"X₁ + X₂ = (−b)/a = 7/3 ≈ 2,33333333333333",
                       "X₁·X₂ = c/a = 1/3 ≈ 0,333333333333333",
                       "V = ((−b)/(2·a); (−D)/(4·a)) = (7/6; −37/12) ≈ (1,16666666666667; "
                       "−3,08333333333333)",
                       "Eje de simetría: X = 7/6 ≈ 1,16666666666667"}
        << QStringList{"X₁ + X₂ = (−b)/a = 7/3 = ", "X₁·X₂ = c/a = 1/3 = "};
    // −b/a = −1/1,23456789 = −100000000/123456789, thirteen digits shown, and still a
    // rounding; the decimal radicand is left as it is.
    QTest::newRow("short rounded quotient")
        << QStringList{"1,23456789", "1", "-2", "0"} << "es_ES"
        << QStringList{"X₁ + X₂ = (−b)/a = −1/1,23456789 = −100000000/123456789 ≈ "
                       "−0,810000007371",
                       "D = b² − 4·a·c = 1² − 4·1,23456789·(−2) = 1 − (−9,87654312) = 10,87654312",
                       "X = (−b ± √D)/(2·a) = (−1 ± √10,87654312)/(2·1,23456789) = (−1 ± "
                       "√10,87654312)/2,46913578"}
        << QStringList{"X₁ + X₂ = (−b)/a = −1/1,23456789 = −0"};
    // c − d = 1 − 10⁻¹⁶ is a finite decimal: the steps write it whole, where the box shows its
    // rounding 1, and D = 4 − 3,9999999999999996 = 4·10⁻¹⁶ stays visible.
    QTest::newRow("d moved, cancellation")
        << QStringList{"1", "-2", "1", "1E-16"} << "es_ES"
        << QStringList{"X² − 2·X + 1 = 1·10⁻¹⁶",
                       "Se pasa d al primer miembro: c − d = 1 − (1·10⁻¹⁶) = 0,9999999999999999",
                       "a = 1; b = −2; c = 0,9999999999999999",
                       "D = b² − 4·a·c = (−2)² − 4·1·0,9999999999999999 = 4 − 3,9999999999999996 = "
                       "4·10⁻¹⁶",
                       "X₁ = 2,00000002/2 = 100000001/100000000 = 1,00000001",
                       "X₁·X₂ = 1,00000001·0,99999999 = 0,9999999999999999"}
        << QStringList{"D = b² − 4·a·c ≈", "a = 1; b = −2; c ≈"};
    // The issue's own: D = 10²⁸ − 28, written whole, never the rounded 1E+28 that reads as
    // a root of 0.
    QTest::newRow("b much larger than c")
        << QStringList{"1", "1E14", "7", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = 100000000000000² − 4·1·7 = 1·10²⁸ − 28 = "
                       "9999999999999999999999999972",
                       "X₁ = (−100000000000000 + √9999999999999999999999999972)/2 ≈ "
                       "(−1,4·10⁻¹³)/2 ≈ −7·10⁻¹⁴"}
        << QStringList{};
    // D = 10²²² + 4 has 223 digits: under the root it stays b² − 4ac, whose rounding 10²²²
    // would make the first root 0.
    QTest::newRow("discriminant of many digits")
        << QStringList{"1E-223", "1E111", "-1E223", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = (1·10¹¹¹)² − 4·(1·10⁻²²³)·(−1·10²²³) = 1·10²²² − (−4) ≈ "
                       "1·10²²²",
                       "X₁ = (−1·10¹¹¹ + √(1·10²²² − (−4)))/(2·10⁻²²³) ≈ 1·10¹¹²",
                       "X₂ = (−1·10¹¹¹ − √(1·10²²² − (−4)))/(2·10⁻²²³) ≈ −1·10³³⁴"}
        << QStringList{"X₁ = (−1·10¹¹¹ + √(1·10²²²))"};
    // Roots of opposite signs whose decimals 1 and −1 would add up to 0: written with the
    // digits their sum needs.
    QTest::newRow("roots nearly cancelling")
        << QStringList{"1", "1E-20", "-1", "0"} << "es_ES"
        << QStringList{"X₁ + X₂ ≈ 0,999999999999999999995 + (−1,000000000000000000005) ≈ "
                       "−1·10⁻²⁰"}
        << QStringList{"X₁ + X₂ ≈ 1 + (−1)"};
    // Same equation as the row named d moved: c − d = −2, D = 32. The vertex follows as −4/4 = −1
    // and −32/8 = −4. Both numbers are whole, so only the separator of the pair shows the locale.
    QTest::newRow("d moved, point")
        << QStringList{"2", "4", "1", "3"} << "en_US"
        << QStringList{"X₁ = (−4 + √32)/4 = (−4 + 4·√2)/4 = −1 + √2 ≈ 1.65685424949238/4 ≈ "
                       "0.414213562373095",
                       "V = ((−b)/(2·a), (−D)/(4·a)) = (−1, −4)"}
        << QStringList{};
    // The coefficients are listed after the change of sign, a = 1; b = −3; c = 2. That also fixes
    // the order of the roots: with 2·a positive the plus sign gives the larger one, 2, first,
    // whereas the unchanged equation would give (−3 + 1)/(−2) = 1.
    QTest::newRow("a negative") << QStringList{"-1", "3", "-2", "0"} << "es_ES"
                                << QStringList{"−X² + 3·X − 2 = 0",
                                               "Se multiplica por −1 para que a sea positivo:",
                                               "X² − 3·X + 2 = 0", "a = 1; b = −3; c = 2",
                                               "X₁ = 4/2 = 2/1 = 2"}
                                << QStringList{"Se pasa d"};
    // D is an ordinary 4, yet 2·a = 2·10⁻³⁰⁰ makes the roots ±1·10³⁰⁰, still within a double,
    // while their product −1·10⁶⁰⁰ is not. The steps therefore cannot take that product from
    // double arithmetic, which would give an infinity.
    QTest::newRow("huge roots")
        << QStringList{"1E-300", "0", "-1E300", "0"} << "es_ES"
        << QStringList{"1·10⁻³⁰⁰·X² − 1·10³⁰⁰ = 0",
                       // b² = 0: one product is left to work out, no 0 − (−4).
                       "D = b² − 4·a·c = 0² − 4·(1·10⁻³⁰⁰)·(−1·10³⁰⁰) = 4",
                       // c/a is beyond the double range: its exact value is written.
                       "X₁·X₂ = (1·10³⁰⁰)·(−1·10³⁰⁰) = −1·10⁶⁰⁰",
                       "X₁·X₂ = c/a = (−1·10³⁰⁰)/(1·10⁻³⁰⁰) = −1·10⁶⁰⁰",
                       "V = ((−b)/(2·a); (−D)/(4·a)) = (0; −1·10³⁰⁰)",
                       "a·(X − X₁)·(X − X₂) = (1·10⁻³⁰⁰)·(X − 1·10³⁰⁰)·(X + 1·10³⁰⁰)"}
        << QStringList{};
    // The same equation with its en_US lines written out by hand, so that the separator in the
    // vertex is checked without relying on the conversion in pointed().
    QTest::newRow("huge roots, point")
        << QStringList{"1E-300", "0", "-1E300", "0"} << "en_US"
        << QStringList{"X₁·X₂ = c/a = (−1·10³⁰⁰)/(1·10⁻³⁰⁰) = −1·10⁶⁰⁰",
                       "V = ((−b)/(2·a), (−D)/(4·a)) = (0, −1·10³⁰⁰)"}
        << QStringList{};
    // The mirror of the huge roots: D is again 4, but 2·a = 2·10³⁰⁰ brings the roots down to
    // ±1·10⁻³⁰⁰. The vertex height is −4/(4·10³⁰⁰) = −1·10⁻³⁰⁰.
    QTest::newRow("tiny roots") << QStringList{"1E300", "0", "-1E-300", "0"} << "es_ES"
                                << QStringList{"X₁ = 2/(2·10³⁰⁰) = 1/(1·10³⁰⁰) = 1·10⁻³⁰⁰",
                                               // c/a underflows a double: not 0, its exact value.
                                               "X₁·X₂ = c/a = (−1·10⁻³⁰⁰)/(1·10³⁰⁰) = −1·10⁻⁶⁰⁰",
                                               "V = ((−b)/(2·a); (−D)/(4·a)) = (0; −1·10⁻³⁰⁰)"}
                                << QStringList{};
    // b², 4ac and D all underflow a double: their exact values are written.
    QTest::newRow("discriminant below the double range")
        << QStringList{"1E-300", "1E-300", "-1E-300", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = (1·10⁻³⁰⁰)² − 4·(1·10⁻³⁰⁰)·(−1·10⁻³⁰⁰) = 1·10⁻⁶⁰⁰ − "
                       "(−4·10⁻⁶⁰⁰) = 5·10⁻⁶⁰⁰",
                       "X = (−b ± √D)/(2·a) = (−1·10⁻³⁰⁰ ± √(5·10⁻⁶⁰⁰))/(2·(1·10⁻³⁰⁰)) = "
                       "(−1·10⁻³⁰⁰ ± √(5·10⁻⁶⁰⁰))/(2·10⁻³⁰⁰)",
                       "X₁ + X₂ ≈ 0,618033988749895 + (−1,61803398874989) ≈ −1"}
        << QStringList{};
    // b² = 10⁻⁶⁰⁰ and 4·a·c = 4·10⁻⁶⁰⁰, so D = −3·10⁻⁶⁰⁰. In doubles both terms are 0 and the
    // equation would pass for one with a double root; the expected i shows that the sign comes
    // from the exact value.
    QTest::newRow("complex, discriminant below the double range")
        << QStringList{"1E-300", "1E-300", "1E-300", "0"} << "es_ES"
        << QStringList{"X = (−b ± √D)/(2·a) = (−1·10⁻³⁰⁰ ± √(−3·10⁻⁶⁰⁰))/(2·(1·10⁻³⁰⁰)) = "
                       "(−1·10⁻³⁰⁰ ± i·√(3·10⁻⁶⁰⁰))/(2·10⁻³⁰⁰)"}
        << QStringList{};
    // The second root, −1E+450, is beyond the double range: the main window leaves its box
    // empty, the steps write its exact value.
    QTest::newRow("root beyond the double range")
        << QStringList{"1E-300", "1E150", "0", "0"} << "es_ES"
        << QStringList{"D = b² − 4·a·c = (1·10¹⁵⁰)² − 4·(1·10⁻³⁰⁰)·0 = 1·10³⁰⁰",
                       "X₂ = (−2·10¹⁵⁰)/(2·10⁻³⁰⁰) = −1·10⁴⁵⁰",
                       "X₁ + X₂ = 0 + (−1·10⁴⁵⁰) = −1·10⁴⁵⁰",
                       // The root 0 gives the factor X.
                       "a·(X − X₁)·(X − X₂) = (1·10⁻³⁰⁰)·X·(X + 1·10⁴⁵⁰)"}
        << QStringList{};
}

namespace {

// A line of the steps under a comma locale as a point locale writes it: 1,5 as 1.5, and the
// pair of the vertex (1,5; −0,25) as (1.5, −0.25).
QString pointed(QString line)
{
    // Only a comma squeezed between two digits is a decimal mark. The comma of a sentence, as in
    // Como D > 0, hay dos raíces, is followed by a space and stays as it is.
    static const QRegularExpression decimal(QStringLiteral("([0-9]),([0-9])"));
    line.replace(decimal, QStringLiteral("\\1.\\2"));
    // The semicolon changes in the vertex line alone. The list a = 1; b = −3; c = 2 keeps its
    // semicolons under both locales, so a replacement in all lines would spoil it. Where the line
    // holds an exact pair and a rounded one, both are converted.
    if (line.startsWith(QStringLiteral("V = ")))
        line.replace(QStringLiteral("; "), QStringLiteral(", "));
    return line;
}

} // namespace

// Looks for the lines of a row among the plain steps, for es_ES rows once as written and once
// converted to the point. The words stay Spanish under either locale; only numbers and the vertex
// pair change. The first failed check leaves the slot, so the remaining lines and the second
// locale are then not tried.
void TestSteps::lines()
{
    // QFETCH finds a column by the variable's name and demands its exact type, so a renamed column
    // in lines_data() must be renamed here too.
    QFETCH(QStringList, abcd);
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    // The name of the row chooses the option: a tag that contains the word factor solves with the
    // complex square factor simplified. At present that is the row for X² + 4 = 0. Renaming a row
    // can therefore change what it tests, and a new tag must use the word only when this option is
    // wanted.
    const bool squareFactor = QString::fromLatin1(QTest::currentDataTag()).contains("factor");
    // A row written for the comma is checked under the point as well.
    std::vector<std::pair<QString, bool>> locales{{locale, false}};
    // The flag says whether the row's text must be converted for that locale. Rows written for
    // en_US are not turned back into the comma form, so they run once.
    if (locale == QLatin1String("es_ES"))
        locales.emplace_back(QStringLiteral("en_US"), true);
    for (const auto &[name, convert] : locales) {
        QStringList typed = abcd;
        QStringList want = expected;
        QStringList unwanted = absent;
        if (convert) {
            // In a coefficient a comma can only be the decimal mark, so it is replaced without a
            // pattern: 0,1 becomes 0.1. Left alone, it would be read under en_US as the group
            // separator and not as a decimal mark.
            for (QString &t : typed)
                t.replace(QLatin1Char(','), QLatin1Char('.'));
            // The pointers let the loop rewrite the two local copies in place. The forbidden
            // starts need the conversion as much as the wanted lines: unconverted, one with a
            // decimal comma could never match a line with a point and its check would be empty.
            for (QStringList *list : {&want, &unwanted})
                for (QString &t : *list)
                    t = pointed(t);
        }
        // Real radicals are simplified in all rows; only the complex option varies.
        const QStringList lines = plainLines(stepsOf(typed, name, true, squareFactor));
        // Whole lines are compared, but neither their order nor how often they occur. On failure
        // the full list of lines is printed, which shows how the wanted one was written instead.
        for (const QString &line : want)
            QVERIFY2(lines.contains(line), qPrintable(name + QStringLiteral(" missing: ") + line
                                                      + "\n" + lines.join('\n')));
        // A start is tested against each line. A short entry therefore forbids a whole family of
        // lines, as a·(X does for any factored form, and an entry that ends in = still allows the
        // same line with ≈.
        for (const QString &start : unwanted) {
            for (const QString &line : lines)
                QVERIFY2(!line.startsWith(start), qPrintable(name + ": " + line));
        }
    }
}

// The flag simplify sets the real and the complex option together, so the sweep covers both on
// and, for the comma locale, both off.
void TestSteps::noZeroOrOneLeftStanding_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("simplify");
    QTest::newRow("es_ES") << "es_ES" << true;
    QTest::newRow("en_US") << "en_US" << true;
    QTest::newRow("es_ES, options off") << "es_ES" << false;
}

// Equations with b = 0, c = 0, a = ±1 or 2a = 1: no step writes 0 + √D, (X − 0), 1·X or a
// quotient over 1, as a textbook never does.
void TestSteps::noZeroOrOneLeftStanding()
{
    // The corpus is asked for its equations under the locale that later reads them, so a single
    // QLocale goes through corpus, solver and steps.
    QFETCH(QString, locale);
    QFETCH(bool, simplify);
    const QLocale l(locale);
    // "(0 + ", "(0 − ", "(0 ± ", also of a complex decimal; 0 or 1 as a factor; X − 0.
    static const QRegularExpression artefact(QStringLiteral(
        "\\(0 [+−±] |(^|[ (±−])[01]·[X√i]|\\(X [−+] 0\\)|[^0-9,.]0 [+−] [0-9,.]+·i"));
    // A quotient of the formula over 1 (the fraction column, after ≈, may show one).
    static const QRegularExpression overOne(QStringLiteral("\\)/1( |$)"));
    // Counts the lines examined, blank ones included, for the check after the loops.
    int lines = 0;
    for (const QStringList &e : corpus::incomplete(300, 7, l)) {
        const solver::SolveRecord run =
            solver::Solve({e[0], e[1], e[2], e[3]}, {l, simplify, simplify});
        for (const QString &line : plainLines(pasos::BuildSteps(run, l))) {
            ++lines;
            const QString name = e.join(QStringLiteral(" | ")) + QStringLiteral(": ") + line;
            // The pattern strikes only at a 0 or 1 that stands as a whole number. In 10·X the 1 is
            // not followed by the dot and the 0 comes after a digit, in 0,1·X the 1 comes after a
            // comma, and in 1·10⁻³⁰⁰ a digit follows the dot, so these all pass.
            QVERIFY2(!line.contains(artefact), qPrintable(name));
            // Only the part before the first ≈ is searched, or the whole line if it has none. Thus
            // −3 + √7 ≈ −0,354248688935409/1 passes. A bracket is required before /1, so a reduced
            // fraction such as 2/1 passes as well.
            if (line.startsWith(QStringLiteral("X")))
                QVERIFY2(!line.section(QStringLiteral(" ≈ "), 0, 0).contains(overOne),
                         qPrintable(name));
        }
    }
    // Without this floor the test would pass on an empty corpus, or on equations whose steps end
    // after the first title, having checked next to nothing.
    QVERIFY(lines > 1000);
}

// The headings expected for three outcomes: real roots, complex roots and an equation that is not
// solved.
void TestSteps::titles_data()
{
    QTest::addColumn<QStringList>("abcd");
    QTest::addColumn<QStringList>("titles");
    // The five headings that both solved rows share; only real roots add a sixth.
    const QStringList all{"1. Ecuación", "2. Discriminante", "3. Soluciones", "4. Comprobación",
                          "5. Vértice y eje de simetría"};
    // The sixth title goes onto a copy, as the next row needs the list unchanged. The outer
    // brackets matter too: without them the string would be streamed into the row as a further
    // column instead of joining the list.
    QTest::newRow("real") << QStringList{"1", "-3", "2", "0"}
                          << (QStringList(all) << "6. Forma factorizada");
    QTest::newRow("complex") << QStringList{"1", "2", "5", "0"} << all;
    // Refused at a = 0: nothing but the equation.
    QTest::newRow("a = 0") << QStringList{"0", "2", "5", "0"} << QStringList{"1. Ecuación"};
}

// Compares the complete list of headings, so a missing, added, misnumbered or misplaced section
// fails.
void TestSteps::titles()
{
    QFETCH(QStringList, abcd);
    QFETCH(QStringList, titles);
    QStringList found;
    // The lines are deliberately not trimmed, unlike in plainLines(): an indented equation such as
    // 2·X² + 4·X + 1 = 3 starts with a space and is not mistaken for a heading.
    for (const QString &line : pasos::PlainSteps(stepsOf(abcd, "es_ES")).split('\n')) {
        // The test for an empty line must come first, since at(0) may not be called on an empty
        // string.
        if (!line.isEmpty() && line.at(0).isDigit())
            found << line;
    }
    QCOMPARE(found, titles);
}

// One equation for each shape that the LaTeX must cope with: two rational roots, a radical after
// moving d, a conjugate pair, a double root after a change of sign, and powers of ten.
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

// Checks the LaTeX as a whole, first with the shared checker and then for the layout of its
// aligned rows, without fixing any particular formula; the exact wording is left to
// latexTypesetsNumbersAndSymbols().
void TestSteps::latexIsWellFormed()
{
    QFETCH(QStringList, abcd);
    QFETCH(QString, locale);
    const QString latex = pasos::LatexSteps(stepsOf(abcd, locale));
    // Comparing with an empty string, rather than asking whether the report is empty, makes a
    // failure print the problems found.
    QCOMPARE(latexProblems(latex), QString());
    QVERIFY(latex.contains("\\begin{enumerate}"));
    QVERIFY(latex.contains("\\begin{align*}"));
    // One relation a row, powers of ten as such.
    static const QRegularExpression rowEnd(QStringLiteral("\\\\\\\\|\\\\end\\{align\\*\\}"));
    // The match is lazy, so that two formulas in one sentence are removed one by one and the words
    // between them stay.
    static const QRegularExpression inlineMath(QStringLiteral("\\\\\\(.*?\\\\\\)"));
    // Works on a copy, as remove() changes the string it is called on. Formulas inside sentences
    // go first because the text between two align* blocks ends up in the same piece as the first
    // row of the next block, where their relations would be counted with it.
    for (const QString &row : QString(latex).remove(inlineMath).split(rowEnd)) {
        // The spaces around = keep the count to relations set as such, as in & = -2. A row may
        // hold one = or one \approx but not both; a row without any is accepted.
        const int relations = row.count(QStringLiteral(" = ")) + row.count(QStringLiteral("\\approx"));
        QVERIFY2(relations <= 1, qPrintable(row));
    }
    QVERIFY(!latex.contains(QStringLiteral("\\mathrm{E}")));
    QVERIFY(!latex.contains(QStringLiteral("\\mathrm{e}")));
}

// Pins down exact fragments of the LaTeX, for one equation per kind of notation: radicals and
// decimals, powers of ten, a small exponent letter, and the imaginary unit.
void TestSteps::latexTypesetsNumbersAndSymbols()
{
    // In TeX's math mode a bare comma is punctuation and gets a space after it, so 1,65 would look
    // like two numbers; the braces in 1{,}65 prevent that. The expected rows are the chain for X₁
    // = −1 + √2, broken before each relation.
    const QString comma = pasos::LatexSteps(stepsOf({"2", "4", "1", "3"}, "es_ES"));
    // A decimal comma is kept tight, the radical and ± are commands, the roots are indexed.
    QVERIFY(comma.contains("X_{1} & = \\frac{-4 + \\sqrt{32}}{4} \\\\\n"
                           "& = \\frac{-4 + 4 \\cdot \\sqrt{2}}{4} \\\\\n"
                           "& = -1 + \\sqrt{2} \\\\\n"
                           "& \\approx \\frac{1{,}65685424949238}{4} \\\\\n"
                           "& \\approx 0{,}414213562373095"));
    QVERIFY(comma.contains("\\frac{-4 \\pm \\sqrt{32}}{4}"));
    // Words are a paragraph of their own, the chain after them aligned.
    QVERIFY(comma.contains("Se pasa d al primer miembro:\n\n\\begin{align*}\nc - d & = 1 - 3 \\\\\n"
                           "& = -2"));
    // A condition inside a sentence is set as inline math while the words around it stay text,
    // including the comma right after the formula.
    QVERIFY(comma.contains("Como \\(D > 0\\), hay dos raíces reales distintas."));
    const QString exponents = pasos::LatexSteps(stepsOf({"1E-300", "0", "-1E300", "0"}, "es_ES"));
    QVERIFY(exponents.contains("1 \\cdot 10^{-300} \\cdot {X}^{2}"));
    // A small e, as a pasted text or the command line may hold it, is a power of ten too.
    const QString smallE = pasos::LatexSteps(stepsOf({"1", "1", "2,5e-7", "0"}, "es_ES"));
    QVERIFY(smallE.contains("{X}^{2} + X + 2{,}5 \\cdot 10^{-7} & = 0"));
    // The imaginary unit is set upright by \mathrm{i}, which sets it apart from the italic
    // variable X. The row is the end of (−2 + 4·i)/2 = −1 + 2·i.
    const QString complex = pasos::LatexSteps(stepsOf({"1", "2", "5", "0"}, "es_ES"));
    QVERIFY(complex.contains("& = -1 + 2 \\cdot \\mathrm{i}"));
}

// Pins down the HTML for the same equation as the LaTeX test. Signs are expected as entities and
// the spaces around + as non-breaking ones, so a change to literal characters fails here even if
// it looks the same on screen.
void TestSteps::richTextDrawsFractionsAndRadicals()
{
    // The fragment sought is the quotient (−4 + √32)/4: the numerator in the upper cell, with a
    // line over the radicand drawn as text decoration, and the denominator 4 in the cell below.
    const QString html = pasos::HtmlSteps(stepsOf({"2", "4", "1", "3"}, "es_ES"));
    // A fraction is a two-row table whose upper cell carries the bar.
    QVERIFY(html.contains("border-bottom: 1px solid black\">&minus;4&nbsp;+&nbsp;&radic;<span "
                          "style=\"text-decoration: overline\">32</span></td></tr><tr><td "
                          "align=\"center\">4</td>"));
    QVERIFY(html.contains("<i>X</i><sup>2</sup>"));
    QVERIFY(html.contains("<i>X</i><sub>1</sub>"));
    QVERIFY(html.contains("<h3>1. Ecuación</h3>"));
    // A power of ten is a superscript, never E-notation.
    const QString tiny = pasos::HtmlSteps(stepsOf({"1E-300", "0", "-1E300", "0"}, "es_ES"));
    QVERIFY(tiny.contains("1&middot;10<sup>&minus;300</sup>"));
    QVERIFY(!tiny.contains("E-300"));
    QVERIFY(!html.contains("^½"));
}

// Equations whose steps must still show a root sign. Here the option for complex square factors is
// a column of its own and does not depend on the tag, as it does in lines().
void TestSteps::radicalsAreTypeset_data()
{
    QTest::addColumn<QStringList>("abcd");
    QTest::addColumn<bool>("squareFactor");
    QTest::newRow("real radical") << QStringList{"2", "4", "1", "3"} << false;
    QTest::newRow("complex") << QStringList{"1", "1", "1", "0"} << false;
    // With the factor taken out the result −1 ± 2·i has no radical left, but √16 still appears in
    // the steps before it, so the search for a root sign holds.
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
    // The steps are built once and rendered three times, so the three texts describe the same
    // solution.
    const std::vector<pasos::Step> steps = stepsOf(abcd, "es_ES", true, squareFactor);
    const QString plain = pasos::PlainSteps(steps);
    const QString html = pasos::HtmlSteps(steps);
    const QString latex = pasos::LatexSteps(steps);
    // The presence of a root sign is checked in each form before the absence of ½; otherwise steps
    // that dropped the root altogether would pass.
    QVERIFY(plain.contains(QStringLiteral("√")));
    QVERIFY(html.contains(QStringLiteral("&radic;")));
    QVERIFY(latex.contains(QStringLiteral("\\sqrt{")));
    for (const QString &text : {plain, html, latex})
        QVERIFY2(!text.contains(QStringLiteral("½")), qPrintable(text));
    QCOMPARE(latexProblems(latex), QString());
}

// Small LaTeX fragments with one fault each. Since the test asks only for some report, a second
// fault in a fragment would hide that the intended one goes unnoticed.
void TestSteps::latexCheckCatchesFaults_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::newRow("open brace") << "\\begin{align*}\n\\frac{1}{2\n\\end{align*}\n";
    QTest::newRow("environment mismatch") << "\\begin{enumerate}\n\\end{align*}\n";
    // The command \dfrac belongs to amsmath, as align* does. The row wants it reported all the
    // same, so the checker has to hold commands against the set it expects and not merely look at
    // their syntax.
    QTest::newRow("unknown command") << "\\begin{align*}\n\\dfrac{1}{2}\n\\end{align*}\n";
    // The raw character · must be refused inside math, where the steps are expected to write
    // \cdot.
    QTest::newRow("Unicode in math") << "\\begin{align*}\n2 · X\n\\end{align*}\n";
    QTest::newRow("left without right") << "\\begin{align*}\n\\left( x\n\\end{align*}\n";
    QTest::newRow("line break outside math")
        << "\\begin{enumerate}\n\\item a \\\\\n\\end{enumerate}\n";
    // In TeX an unescaped % begins a comment that runs to the end of the line, so here it would
    // swallow the closing brace of \text.
    QTest::newRow("unescaped percent in words")
        << "\\begin{align*}\n\\text{50%}\n\\end{align*}\n";
}

// The check itself must refuse what a TeX engine would refuse.
void TestSteps::latexCheckCatchesFaults()
{
    // Any non-empty report passes; its wording is not compared.
    QFETCH(QString, fragment);
    QVERIFY(!latexProblems(fragment).isEmpty());
}

// Provides a main() with a QCoreApplication and no GUI, so the renderers have to work without
// fonts or a display. The moc output included after it is needed because a class with Q_OBJECT is
// defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSteps)
#include "test_steps.moc"
