#include "common/failure.h"
#include "entry/numeric_text.h"
#include "solver/gmp_pool.h"
#include "solver/solve_record.h"

#include <QtTest>

#include <gmpxx.h>
#include <mpfr.h>

#include <cmath>
#include <random>

// Qt Test stores table cells as QVariant, so these enums must be metatypes before addColumn and
// QFETCH can carry them.
Q_DECLARE_METATYPE(solver::RootKind)
Q_DECLARE_METATYPE(solver::SolveStep)

namespace {

using solver::Field;
using solver::RootKind;
using solver::SolveRecord;
using solver::SolveStep;

// One locale with a decimal comma and one with a decimal point, so a separator fixed in the solver
// would fail in half of the rows.
const char *const locales[] = {"es_ES", "en_US"};

// Texts are written with a comma; under a point locale the comma becomes a point.
QString localized(QString text, const QLocale &locale)
{
    return text.replace(QLatin1Char(','), locale.decimalPoint());
}

// The texts must be in comma form, since they are localized here; localizing them earlier would be
// redundant. The two flags are passed on as the solver's options in this order.
SolveRecord solve(const QStringList &commaTexts, const QLocale &locale, bool simplifyReal = false,
                  bool simplifyComplex = false)
{
    std::array<QString, 4> texts;
    // QStringList::value gives an empty string past the end of the list, so a shorter list leaves
    // the remaining boxes empty instead of asserting.
    for (int i = 0; i < 4; ++i)
        texts[i] = localized(commaTexts.value(i), locale);
    return solver::Solve(texts, {locale, simplifyReal, simplifyComplex});
}

// The last text the run wrote into a field, or nothing.
std::optional<QString> written(const SolveRecord &r, Field field, int index = 0)
{
    // A later write to the same field and index replaces an earlier one. An empty optional means
    // the field was never written, which differs from a field written with an empty text.
    std::optional<QString> text;
    for (const solver::FieldWrite &w : r.writes)
        if (w.field == field && w.index == index)
            text = w.text;
    return text;
}

// The placeholder lets a table row expect "no write" as an ordinary text: the failure rows use
// "(none)" for a Text2 that was not reached.
QString shown(const SolveRecord &r, Field field, int index = 0)
{
    return written(r, field, index).value_or(QStringLiteral("(none)"));
}

// A short decimal n / 10^scale, with the exact arithmetic the tables are built from.
struct Decimal
{
    // The value is n / 10^scale and is not kept reduced: 0,7 · 0,7 is held as 49 with scale 2.
    // Division can leave a negative scale, as 3 / 0,1 gives n = 3 with scale -1, which is 30. The
    // digits must fit 64 bits, which the short table values do.
    qint64 n = 0;
    int scale = 0;

    static Decimal of(qint64 n, int scale) { return {n, scale}; }

    // Raises the scale without changing the value. A scale already at or above s is left alone, so
    // digits are never dropped.
    Decimal rescaled(int s) const
    {
        Decimal d = *this;
        while (d.scale < s) {
            d.n *= 10;
            ++d.scale;
        }
        return d;
    }
    friend Decimal operator+(Decimal x, Decimal y)
    {
        // Both terms are brought to the larger scale before their digits are added: -0,35 + 1,5
        // becomes -35 + 150 = 115 with scale 2, or 1,15.
        const int s = std::max(x.scale, y.scale);
        return {x.rescaled(s).n + y.rescaled(s).n, s};
    }
    friend Decimal operator-(Decimal x) { return {-x.n, x.scale}; }
    friend Decimal operator*(Decimal x, Decimal y) { return {x.n * y.n, x.scale + y.scale}; }
    // x / y for a y whose only prime factors are 2 and 5, so that the quotient ends.
    friend Decimal operator/(Decimal x, Decimal y)
    {
        Decimal q = x.rescaled(x.scale);
        // Appends zeros to the dividend until the divisor's digits divide it. For 0,7 / 1,25 the
        // digits 7 grow to 7000 with scale 4; 7000 / 125 = 56, and scale 4 - 2 = 2 gives 0,56.
        // With a factor such as 3 in the divisor the remainder would not reach 0, and a zero
        // divisor is not allowed.
        while (q.n % y.n != 0) {
            q.n *= 10;
            ++q.scale;
        }
        return {q.n / y.n, q.scale - y.scale};
    }
    bool operator>(Decimal y) const
    {
        const int s = std::max(scale, y.scale);
        return rescaled(s).n > y.rescaled(s).n;
    }

    // The plain decimal text with a comma, trailing zeros dropped: -0,35; 2; 0.
    QString text() const
    {
        Decimal d = *this;
        // A negative scale from a division is turned into real zeros first, since the steps below
        // place a comma only for a positive scale.
        if (d.scale < 0)
            d = d.rescaled(0);
        // Zero also ends here as a plain 0, because 0 % 10 is 0 and the scale runs down to 0.
        while (d.scale > 0 && d.n % 10 == 0) {
            d.n /= 10;
            --d.scale;
        }
        // The sign is set aside so that the padding zeros go in front of the digits and not in
        // front of a minus.
        QString digits = QString::number(std::llabs(d.n));
        if (d.scale > 0) {
            // Padding to scale + 1 digits guarantees one digit before the comma: -0,01 has digits
            // 1 and scale 2, which become 001 and then 0,01.
            digits = digits.rightJustified(d.scale + 1, QLatin1Char('0'));
            digits.insert(digits.size() - d.scale, QLatin1Char(','));
        }
        return (d.n < 0 ? QStringLiteral("-") : QString()) + digits;
    }
};

// Reads plain comma decimals without an exponent. For "-0,35" the comma is at index 2 of 5
// characters, so the scale is 2, and "-035" reads as -35.
Decimal dec(const char *commaText)
{
    const QString t = QString::fromLatin1(commaText);
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    const int scale = comma < 0 ? 0 : int(t.size() - comma - 1);
    return {QString(t).remove(QLatin1Char(',')).toLongLong(), scale};
}

const Decimal two = Decimal::of(2, 0);

// The texts of a·X² + b·X + c = 0.
QStringList equation(Decimal a, Decimal b, Decimal c)
{
    // The right-hand side is 0, so these equations do not exercise the moving of d; other tables
    // do that.
    return {a.text(), b.text(), c.text(), QStringLiteral("0")};
}

// One or two decimals, and some whole numbers.
const char *const shortValues[] = {"0,7",   "-1,1", "0,1", "-0,01", "0,35", "1,5",
                                   "-2,25", "0,05", "3",   "-0,6",  "0,2",  "-0,3"};
// Leading factors whose quotients end: 2 and 5 are their only prime factors.
const char *const leadingFactors[] = {"1", "2", "0,5", "0,2", "4", "2,5", "1,25", "0,1"};

// The exact decimal text of k·2^-1075 (2^-1075 is 5^1075 / 10^1075), as the program's boxes
// could hold it.
QString halfUlpMultiple(int k)
{
    // Half of the smallest subnormal 2^-1074 is 2^-1075, so an odd k lies exactly between two
    // neighbouring subnormals. The equality 2^-1075 = 5^1075 · 10^-1075 lets an integer with an
    // exponent write it without any rounding.
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, 1075);
    const mpz_class n = five * k;
    return QString::fromStdString(n.get_str()) + QStringLiteral("E-1075");
}

// QCOMPARE compares doubles fuzzily; a rounding is right only to the last bit.
QByteArray exactly(double actual, double expected, const QByteArray &what)
{
    // Plain equality treats 0 and -0 as the same value, and a NaN on either side counts as a
    // difference.
    if (actual == expected)
        return QByteArray();
    // Seventeen significant digits tell any two different doubles apart, so the message shows even
    // a difference in the last bit.
    return what + ": " + QByteArray::number(actual, 'g', 17) + " instead of "
           + QByteArray::number(expected, 'g', 17);
}

// This is a macro because QVERIFY2 returns from the function it stands in; inside a helper
// function a failed comparison would not stop the test that called it. The named byte array keeps
// the message alive while QVERIFY2 reads it.
#define COMPARE_EXACTLY(actual, expected, what)                                                    \
    do {                                                                                           \
        const QByteArray difference = exactly((actual), (expected), (what));                       \
        QVERIFY2(difference.isEmpty(), difference.constData());                                    \
    } while (false)

// The row's roots, of the kind given, shown as the row says; the root (of D or of -D) is
// rational, as the roots are.
void checkKnownRoots(RootKind kind)
{
    QFETCH(QString, locale);
    QFETCH(QStringList, typed);
    QFETCH(QString, text2);
    QFETCH(QString, text3);

    const SolveRecord r = solve(typed, QLocale(locale));
    QVERIFY(!r.failure);
    QCOMPARE(r.rootKind, kind);
    // For a·(X - r1)(X - r2) the discriminant is a²(r1 - r2)², and for (X + u)² + v² it is -4v².
    // The root of D or of -D is therefore rational, and the matching flag must say so.
    QVERIFY(kind == RootKind::ComplexPair ? r.rootMinusDExact : r.rootDExact);
    QCOMPARE(shown(r, Field::Text2), text2);
    QCOMPARE(shown(r, Field::Text3), text3);
}

} // namespace

class TestSolveRecord : public QObject
{
    Q_OBJECT

private slots:
    // The solver runs on the allocator the window gives GMP.
    void initTestCase() { solver::UsePooledGmpAllocation(); }
    void decimalCoefficients_data();
    void decimalCoefficients();
    void textbookSquares_data();
    void textbookSquares();
    void productsOfDecimalRoots_data();
    void productsOfDecimalRoots();
    void complexDecimalRoots_data();
    void complexDecimalRoots();
    void recordOfARun();
    void repairedBoxIsReadBack();
    void exactTextsLeftOff();
    void exactValuesOfAnEarlierRun_data();
    void exactValuesOfAnEarlierRun();
    void exactValuesOfARepairedRun();
    void failures_data();
    void failures();
    void subnormalTiesToEven_data();
    void subnormalTiesToEven();
    void correctlyRoundedCorpus();
};

void TestSolveRecord::decimalCoefficients_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("boxesAfter");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text3");
    QTest::addColumn<RootKind>("kind");

    struct Row
    {
        const char *name;
        // An empty after list means that the boxes are expected to end as they were typed.
        QStringList typed, after;
        const char *text2, *text3;
        RootKind kind;
    };
    // The rows pick cases where arithmetic in doubles would go wrong. With coefficients near
    // 1E-300, b² falls below the double range although the roots are 2 and 1. With b = 1E8, -b +
    // √D cancels almost completely, yet -1E-08 must come out. In the moved row 0,11 - 0,1 has to
    // be exactly 0,01, or the double root splits. The text -2,41421356237309 follows from the
    // double nearest to -1 - √2, which is about -2,414213562373094923, just short of rounding up
    // at fifteen digits.
    const Row rows[] = {
        {"(X + 0,7)²", {"1", "1,4", "0,49", "0"}, {}, "-0,7", "-0,7", RootKind::Double},
        {"(X - 1,1)²", {"1", "-2,2", "1,21", "0"}, {}, "1,1", "1,1", RootKind::Double},
        {"(X + 0,1)²", {"1", "0,2", "0,01", "0"}, {}, "-0,1", "-0,1", RootKind::Double},
        {"(X - 2,2)² + 0,3²",
         {"1", "-4,4", "4,93", "0"},
         {},
         "2,2+ i0,3",
         "2,2- i0,3",
         RootKind::ComplexPair},
        {"tiny coefficients",
         {"1E-300", "-3E-300", "2E-300", "0"},
         {},
         "2",
         "1",
         RootKind::TwoReal},
        {"a tiny root", {"2", "1E-300", "0", "0"}, {}, "0", "-5E-301", RootKind::TwoReal},
        // Below the smallest double a text reads as 0, as the number text rules read it.
        {"b below the smallest double", {"1", "-1E-325", "0", "0"}, {}, "0", "0", RootKind::Double},
        {"x² + 1E8·X + 1",
         {"1", "100000000", "1", "0"},
         {},
         "-1E-08",
         "-100000000",
         RootKind::TwoReal},
        {"x² - 1E15·X + 1", {"1", "-1E15", "1", "0"}, {}, "1E+15", "1E-15", RootKind::TwoReal},
        {"x² + 1E20·X + 1", {"1", "1E20", "1", "0"}, {}, "-1E-20", "-1E+20", RootKind::TwoReal},
        {"d moved: (X + 0,1)²",
         {"1", "0,2", "0,11", "0,1"},
         {"1", "0,2", "0,01", "0"},
         "-0,1",
         "-0,1",
         RootKind::Double},
        {"d moved, irrational roots",
         {"2", "4", "1", "3"},
         {"2", "4", "-2", "0"},
         "0,414213562373095",
         "-2,41421356237309",
         RootKind::TwoReal},
        {"a < 0: -(X - 0,7)²",
         {"-1", "1,4", "-0,49", "0"},
         {"1", "-1,4", "0,49", "0"},
         "0,7",
         "0,7",
         RootKind::Double},
        {"a < 0 and d moved: -0,5·(X - 0,75)(X + 0,15)",
         {"-0,5", "0,3", "0,1", "0,04375"},
         {"0,5", "-0,3", "-0,05625", "0"},
         "0,75",
         "-0,15",
         RootKind::TwoReal},
    };
    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        for (const Row &r : rows) {
            QStringList after;
            // The typed texts stay in comma form because solve() localizes them, but the box texts
            // are compared directly and must be localized here.
            for (const QString &t : r.after.isEmpty() ? r.typed : r.after)
                after << localized(t, locale);
            QTest::addRow("%s [%s]", r.name, loc)
                << QString::fromLatin1(loc) << r.typed << after
                << localized(QString::fromUtf8(r.text2), locale)
                << localized(QString::fromUtf8(r.text3), locale) << r.kind;
        }
    }
}

void TestSolveRecord::decimalCoefficients()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, boxesAfter);
    QFETCH(QString, text2);
    QFETCH(QString, text3);
    QFETCH(RootKind, kind);

    const SolveRecord r = solve(typed, QLocale(locale));
    QVERIFY(!r.failure);
    QCOMPARE(r.rootKind, kind);
    QCOMPARE(shown(r, Field::Text2), text2);
    QCOMPARE(shown(r, Field::Text3), text3);
    // These are the box contents after both rewriting steps, including runs where neither step had
    // anything to change.
    QCOMPARE(QStringList(r.afterSignFlip.begin(), r.afterSignFlip.end()), boxesAfter);
}

void TestSolveRecord::textbookSquares_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("simplifyReal");

    // (p·X + q)² = p²·X² + 2pq·X + q², whose double root is -q/p.
    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        bool simplify = false;
        for (const char *p : leadingFactors) {
            for (const char *q : shortValues) {
                const Decimal dp = dec(p), dq = dec(q);
                // For p = 1,25 and q = 0,35 the texts are 1,5625; 0,875; 0,1225, and the double
                // root is -0,28.
                const QStringList typed = equation(dp * dp, two * dp * dq, dq * dq);
                // The flag alternates from row to row, so half of the rows run with it set. The
                // expected root is the same either way.
                simplify = !simplify;
                QTest::addRow("(%s·X + %s)² [%s]", p, q, loc)
                    << QString::fromLatin1(loc) << typed << localized((-dq / dp).text(), locale)
                    << simplify;
            }
        }
    }
}

void TestSolveRecord::textbookSquares()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, typed);
    QFETCH(QString, root);
    QFETCH(bool, simplifyReal);

    const SolveRecord r = solve(typed, QLocale(locale), simplifyReal);
    QVERIFY(!r.failure);
    QCOMPARE(r.rootKind, RootKind::Double);
    QVERIFY(r.rootDExact);
    QCOMPARE(r.D.exact, QStringLiteral("0"));
    QCOMPARE(shown(r, Field::Text2), root);
    QCOMPARE(shown(r, Field::Text3), root);
    // A double root is one: no residue under the radical, no complex words.
    for (int row = 0; row < 2; ++row) {
        QVERIFY(written(r, Field::lbl2, row) != QStringLiteral("Solución compleja"));
        const QString exact = written(r, Field::Lblarri2, row).value_or(QString());
        if (exact.contains(QStringLiteral(")^½")))
            QVERIFY2(exact.endsWith(row == 0 ? QStringLiteral("+(0)^½") : QStringLiteral("-(0)^½")),
                     qPrintable(exact));
    }
    QCOMPARE(written(r, Field::Lblarri, 0), written(r, Field::Lblarri, 1));
}

void TestSolveRecord::productsOfDecimalRoots_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("text2"); // the larger root
    QTest::addColumn<QString>("text3");

    // p·(X - r1)(X - r2) = p·X² - p(r1 + r2)·X + p·r1·r2.
    const char *const factors[] = {"1", "2", "0,5", "-1"};
    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        for (const char *p : factors) {
            for (const char *s1 : shortValues) {
                for (const char *s2 : shortValues) {
                    const Decimal r1 = dec(s1), r2 = dec(s2), dp = dec(p);
                    // Keeps one order of each pair and drops equal roots, so D is positive and r1
                    // is the root expected in Text2. This still holds for the factor -1, because
                    // the solver flips the signs to make a positive first.
                    if (!(r1 > r2))
                        continue;
                    // For p = 2, r1 = 0,7 and r2 = -1,1 the sum is -0,4, so b is 0,8 and c is
                    // -1,54.
                    const QStringList typed = equation(dp, -(dp * (r1 + r2)), dp * r1 * r2);
                    QTest::addRow("%s·(X - %s)(X - %s) [%s]", p, s1, s2, loc)
                        << QString::fromLatin1(loc) << typed << localized(r1.text(), locale)
                        << localized(r2.text(), locale);
                }
            }
        }
    }
}

void TestSolveRecord::productsOfDecimalRoots() { checkKnownRoots(RootKind::TwoReal); }

void TestSolveRecord::complexDecimalRoots_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text3");

    // (X + u)² + v² = X² + 2u·X + u² + v², whose roots are -u ± i|v|.
    for (const char *loc : locales) {
        const QLocale locale{QLatin1String(loc)};
        for (const char *u : shortValues) {
            for (const char *v : {"0,3", "-0,01", "1,5", "2", "0,25"}) {
                const Decimal du = dec(u), dv = dec(v);
                // For u = 0,7 and v = 0,3 this gives b = 1,4 and c = 0,49 + 0,09 = 0,58. D is then
                // 1,96 - 2,32 = -0,36, whose negative has the root 0,6, and half of that is v.
                const QStringList typed = equation(dec("1"), two * du, du * du + dv * dv);
                // The sign of v disappears in v², so the shown imaginary part is the positive one:
                // Text2 has the plus sign and Text3 the minus.
                const Decimal absV = dv.n < 0 ? -dv : dv;
                const QString re = localized((-du).text(), locale);
                const QString im = localized(absV.text(), locale);
                QTest::addRow("(X + %s)² + (%s)² [%s]", u, v, loc)
                    << QString::fromLatin1(loc) << typed << re + QStringLiteral("+ i") + im
                    << re + QStringLiteral("- i") + im;
            }
        }
    }
}

void TestSolveRecord::complexDecimalRoots() { checkKnownRoots(RootKind::ComplexPair); }

namespace {

// Boxes that keep every write made into them, in order, as "index:text".
class RecordingBoxes : public solver::PlainBoxes
{
public:
    using PlainBoxes::PlainBoxes;
    void setText(int index, const QString &text) override
    {
        writes << QStringLiteral("%1:%2").arg(index).arg(text);
        PlainBoxes::setText(index, text);
    }

    QStringList writes;
};

} // namespace

// Everything a reader of the steps finds for -2·X² + X + 0,5 = 1, which is solved as
// 2·X² - X + 0,5 = 0.
void TestSolveRecord::recordOfARun()
{
    const QLocale locale(QStringLiteral("es_ES"));
    RecordingBoxes boxes({"-2", "1", "0,5", "1"});
    const SolveRecord r = solver::Solve(boxes, {locale, false, false});

    QVERIFY(!r.failure);
    QVERIFY(!r.squareTermZero);
    QCOMPARE(QStringList(r.given.begin(), r.given.end()), QStringList({"-2", "1", "0,5", "1"}));
    QCOMPARE(QStringList(r.afterMoveD.begin(), r.afterMoveD.end()),
             QStringList({"-2", "1", "-0,5", "0"}));
    QCOMPARE(QStringList(r.afterSignFlip.begin(), r.afterSignFlip.end()),
             QStringList({"2", "-1", "0,5", "0"}));
    QCOMPARE(boxes.writes, QStringList({"2:-0,5", "3:0", "0:2", "1:-1", "2:0,5", "3:0"}));
    QCOMPARE(QStringList(r.writeBack.begin(), r.writeBack.end()), QStringList({"2", "-1", "0,5"}));
    QVERIFY(r.dMoved);
    QVERIFY(r.signFlipped);
    QVERIFY(!r.xTermRemoved);
    QCOMPARE(r.rootKind, RootKind::ComplexPair);
    QVERIFY(!r.rootDExact);
    QVERIFY(!r.rootMinusDExact);
    QCOMPARE(r.squareFactor, 1);

    const auto exactOf = [](const solver::RoundedValue &v) { return v.exact; };
    QCOMPARE(exactOf(r.a), QStringLiteral("2"));
    QCOMPARE(exactOf(r.b), QStringLiteral("-1"));
    QCOMPARE(exactOf(r.c), QStringLiteral("1/2"));
    QCOMPARE(exactOf(r.d), QStringLiteral("1"));
    QCOMPARE(exactOf(r.bSquared), QStringLiteral("1"));
    QCOMPARE(exactOf(r.fourA), QStringLiteral("8"));
    QCOMPARE(exactOf(r.fourAC), QStringLiteral("4"));
    QCOMPARE(exactOf(r.D), QStringLiteral("-3"));
    QCOMPARE(exactOf(r.minusB), QStringLiteral("1"));
    QCOMPARE(exactOf(r.twoA), QStringLiteral("4"));
    QCOMPARE(exactOf(r.sum), QStringLiteral("1/2"));
    QCOMPARE(exactOf(r.product), QStringLiteral("1/4"));
    QCOMPARE(exactOf(r.vertexX), QStringLiteral("1/4"));
    QCOMPARE(exactOf(r.vertexY), QStringLiteral("3/8"));
    COMPARE_EXACTLY(r.realPart.value, 0.25, "real part");
    QVERIFY(r.imagPart.defined && r.imagPart.finite && r.imagPart.exact.isEmpty());
    // √3 rounded once; the quarter of it is exact.
    COMPARE_EXACTLY(r.imagPart.value, std::sqrt(3.0) / 4, "imaginary part");
    QVERIFY(!r.rootD.defined);
    QVERIFY(!r.root1.defined);
    QCOMPARE(shown(r, Field::Text2), QStringLiteral("0,25+ i0,433012701892219"));
    // The complex branch lifts no cover.
    for (const solver::FieldWrite &w : r.writes)
        QVERIFY(w.field != Field::lblpantalla1 && w.field != Field::Lblpantalla2);
}

namespace {

// Boxes whose change handling puts another text into Text1(2) whenever it is written, as a
// repair from the last valid value would.
class RepairingBoxes : public RecordingBoxes
{
public:
    using RecordingBoxes::RecordingBoxes;
    void setText(int index, const QString &text) override
    {
        RecordingBoxes::setText(index, text);
        PlainBoxes::setText(index, index == 2 ? QStringLiteral("5") : text);
    }
};

} // namespace

// The run goes on with what the box holds after the write, as it reads c from the box.
void TestSolveRecord::repairedBoxIsReadBack()
{
    RepairingBoxes boxes({"1", "0", "0,5", "1"});
    const SolveRecord r = solver::Solve(boxes, {QLocale(QStringLiteral("es_ES")), false, false});
    QCOMPARE(boxes.writes.value(0), QStringLiteral("2:-0,5"));
    QCOMPARE(r.afterMoveD[2], QStringLiteral("5"));
    QCOMPARE(r.c.exact, QStringLiteral("5"));
    QCOMPARE(r.writeBack[2], QStringLiteral("5"));
    QCOMPARE(r.rootKind, RootKind::ComplexPair);
}

void TestSolveRecord::exactTextsLeftOff()
{
    const QLocale locale(QStringLiteral("es_ES"));
    const SolveRecord r = solver::Solve(std::array<QString, 4>{"1", "1,4", "0,49", "0"},
                                        {locale, false, false, false});
    // Turning off the fourth option empties the exact text but leaves the value defined and
    // exactly 0, so the arithmetic does not depend on the texts being made.
    QVERIFY(r.D.defined && r.D.exact.isEmpty() && r.D.value == 0);
    QCOMPARE(shown(r, Field::Text2), QStringLiteral("-0,7"));
}

void TestSolveRecord::exactValuesOfAnEarlierRun_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("optionsBefore"); // both simplification options
    QTest::addColumn<QString>("c");          // c as the steps read it, after the rewrite
    QTest::addColumn<QString>("D");
    QTest::addColumn<QString>("root1");
    // The exact column differs with the options: 2/1 or nothing.
    QTest::newRow("rational roots, options off afterwards")
        << QStringList{"1", "-3", "2", "0"} << "es_ES" << true << "2" << "1" << "2";
    QTest::newRow("rational roots, options on afterwards")
        << QStringList{"1", "-3", "2", "0"} << "en_US" << false << "2" << "1" << "2";
    // −X² + 0,5·X = −1,5: c − d = 1,5, then X² − 0,5·X − 1,5 = 0, D = 6,25, roots 1,5 and −1.
    QTest::newRow("d moved, signs flipped")
        << QStringList{"-1", "0,5", "0", "-1,5"} << "es_ES" << true << "-3/2" << "25/4" << "3/2";
    QTest::newRow("d moved, signs flipped, point")
        << QStringList{"-1", "0.5", "0", "-1.5"} << "en_US" << false << "-3/2" << "25/4" << "3/2";
    // b² of 1E-300 is 1E-600, which no double holds.
    QTest::newRow("beyond the double range")
        << QStringList{"1E-300", "1E-300", "-1E-300", "0"} << "es_ES" << true
        << ("-1/1" + QString(300, '0')) << ("1/2" + QString(599, '0')) << QString();
}

// A run made without its exact values gets them, whatever the options are afterwards, and
// keeps every text it showed.
void TestSolveRecord::exactValuesOfAnEarlierRun()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, locale);
    QFETCH(bool, optionsBefore);
    QFETCH(QString, c);
    QFETCH(QString, D);
    QFETCH(QString, root1);
    const QLocale l(locale);
    const std::array<QString, 4> texts{typed[0], typed[1], typed[2], typed[3]};
    const SolveRecord shown = solver::Solve(texts, {l, optionsBefore, optionsBefore, false});
    QVERIFY(shown.c.exact.isEmpty());
    QVERIFY(!shown.stepForms.filled);
    const SolveRecord r = solver::WithExactValues(shown, {l, !optionsBefore, !optionsBefore});
    QVERIFY(r.exactTexts);
    QVERIFY(r.stepForms.filled);
    QCOMPARE(r.c.exact, c);
    QCOMPARE(r.D.exact, D);
    QCOMPARE(r.root1.exact, root1);
    QCOMPARE(r.writes.size(), shown.writes.size());
    for (std::size_t i = 0; i < r.writes.size(); ++i) {
        QCOMPARE(r.writes[i].field, shown.writes[i].field);
        QCOMPARE(r.writes[i].index, shown.writes[i].index);
        QCOMPARE(r.writes[i].text, shown.writes[i].text);
    }
    QCOMPARE(r.writeBack, shown.writeBack);
    QCOMPARE(r.given, shown.given);
    // One that has them already is left as it is.
    const SolveRecord exact = solver::Solve(texts, {l, optionsBefore, optionsBefore});
    QCOMPARE(solver::WithExactValues(exact, {l, !optionsBefore, !optionsBefore}).writes.size(),
             exact.writes.size());
}

// The run read c back from a box that repaired it: so does the second reading, which a solve
// of the typed texts would not (c = −0,5 there).
void TestSolveRecord::exactValuesOfARepairedRun()
{
    const QLocale l(QStringLiteral("es_ES"));
    for (const QString &a : {QStringLiteral("1"), QStringLiteral("-1")}) {
        RepairingBoxes boxes({a, "0", "0,5", "1"});
        const SolveRecord shown = solver::Solve(boxes, {l, false, false, false});
        const SolveRecord r = solver::WithExactValues(shown, {l, true, true});
        QVERIFY(r.stepForms.filled);
        // c − d repaired to 5; after a flip, −5.
        QCOMPARE(r.c.exact, a == QLatin1String("1") ? QStringLiteral("5") : QStringLiteral("-5"));
        QCOMPARE(r.afterSignFlip, shown.afterSignFlip);
        QCOMPARE(r.rootKind, shown.rootKind);
    }
    // A refused run has nothing more to give.
    const SolveRecord refused =
        solver::Solve(std::array<QString, 4>{"0", "1", "1", "0"}, {l, false, false, false});
    QVERIFY(!solver::WithExactValues(refused, {l, false, false}).stepForms.filled);
}

void TestSolveRecord::failures_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("number");
    QTest::addColumn<SolveStep>("step");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QStringList>("boxesAfter");

    using common::Overflow;
    // 2a is shown, and cannot be.
    QTest::newRow("2a beyond the range")
        << QStringList{"1E308", "1", "1", "0"} << int(Overflow) << SolveStep::Discriminant
        << "(none)" << QStringList{"1E308", "1", "1", "0"};
    QTest::newRow("c - d beyond the range, nothing written")
        << QStringList{"1", "1", "1E308", "-1E308"} << int(Overflow) << SolveStep::MoveD << "(none)"
        << QStringList{"1", "1", "1E308", "-1E308"};
    // The exact c - d is below the midpoint past the largest double, though the binary
    // c rounded up is not: the move stays inside the range, and 2a then leaves it.
    QTest::newRow("c - d just inside the range")
        << QStringList{"1E308", "1", "1,7976931348623157E308", "-1E292"} << int(Overflow)
        << SolveStep::Discriminant << "(none)"
        << QStringList{"1E308", "1", "1,79769313486231E+308", "0"};
    QTest::newRow("c - d just past the range")
        << QStringList{"1", "1", "1,7976931348623157E308", "-1,1E292"} << int(Overflow)
        << SolveStep::MoveD << "(none)"
        << QStringList{"1", "1", "1,7976931348623157E308", "-1,1E292"};
    // Neither root is shown where one of them cannot be: no solution stands half-way.
    QTest::newRow("the second root beyond the range, nothing shown")
        << QStringList{"1E-300", "1E10", "0", "0"} << int(Overflow) << SolveStep::DecimalSolutions
        << "(none)" << QStringList{"1E-300", "1E10", "0", "0"};
    QTest::newRow("the first root beyond the range")
        << QStringList{"1E-300", "-1E10", "0", "0"} << int(Overflow) << SolveStep::DecimalSolutions
        << "(none)" << QStringList{"1E-300", "-1E10", "0", "0"};
    QTest::newRow("b not a number")
        << QStringList{"1", "-", "0", "0"} << int(common::TypeMismatch) << SolveStep::ReadB
        << "(none)" << QStringList{"1", "-", "0", "0"};
}

void TestSolveRecord::failures()
{
    QFETCH(QStringList, typed);
    QFETCH(int, number);
    QFETCH(SolveStep, step);
    QFETCH(QString, text2);
    QFETCH(QStringList, boxesAfter);

    const SolveRecord r = solve(typed, QLocale(QStringLiteral("es_ES")));
    QVERIFY(r.failure);
    QCOMPARE(r.failure->number, number);
    QCOMPARE(r.failure->step, step);
    QCOMPARE(shown(r, Field::Text2), text2);
    // Text3 is the last result to be written, so a failure in any of these rows has to leave it
    // untouched.
    QVERIFY(!written(r, Field::Text3));
    // The box texts must be filled even when the run fails before the sign flip; they then show
    // the boxes as the failed run left them.
    QCOMPARE(QStringList(r.afterSignFlip.begin(), r.afterSignFlip.end()), boxesAfter);
}

void TestSolveRecord::subnormalTiesToEven_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("nearest");
    // Small multiples of this power of two are exact doubles, so the expected values carry no
    // rounding of their own.
    const double unit = std::ldexp(1.0, -1074); // the smallest subnormal
    QTest::newRow("3/2 of the smallest subnormal goes up to 2") << 3 << 2 * unit;
    QTest::newRow("5/2 goes down to 2") << 5 << 2 * unit;
    QTest::newRow("7/2 goes up to 4") << 7 << 4 * unit;
    QTest::newRow("9/2 goes down to 4") << 9 << 4 * unit;
}

// Values that lie exactly halfway between two subnormals, read exactly from their texts.
void TestSolveRecord::subnormalTiesToEven()
{
    // Rows with k = 3 and 7 fail if the long digit text is cut short, since the value then falls
    // below the tie and rounds down. Rows with k = 5 and 9 fail if ties are rounded away from
    // zero.
    QFETCH(int, k);
    QFETCH(double, nearest);
    const QLocale locale(QStringLiteral("es_ES"));
    const QString d = halfUlpMultiple(k);
    const SolveRecord r =
        solver::Solve(std::array<QString, 4>{"1", "0", "0", d}, {locale, false, false});
    COMPARE_EXACTLY(r.d.value, nearest, "d");
    // Since c is 0, c - d is exactly -d and is the same tie with the other sign. Subtracting must
    // use the exact d, and d counts as moved however small it is.
    COMPARE_EXACTLY(r.c.value, -nearest, "c - d");
    QVERIFY(r.dMoved);
}

namespace {

// A coefficient of the corpus: m·10^e with a short mantissa m, and its text.
struct CorpusValue
{
    qint64 mantissa;
    int exponent;
    QString text; // comma form
};

CorpusValue corpusValue(std::mt19937 &rng, bool wide)
{
    std::uniform_int_distribution<int> digits(1, 3), sign(0, 1), small(-4, 4), large(-120, 120);
    const int n = digits(rng);
    // The mantissa starts at 1, so no drawn coefficient is 0 and the square term is always
    // present. Three drawn digits mean a range up to 999, which can still give a shorter number.
    std::uniform_int_distribution<qint64> mant(1, n == 1 ? 9 : n == 2 ? 99 : 999);
    CorpusValue v;
    v.mantissa = mant(rng) * (sign(rng) ? -1 : 1);
    v.exponent = wide ? large(rng) : small(rng);
    // Written either as digits with an exponent or with a separator inside the digits.
    QString digitText = QString::number(std::llabs(v.mantissa));
    std::uniform_int_distribution<int> place(0, int(digitText.size()));
    // The separator may fall before the first digit or after the last. At 0 the text starts with
    // the comma, as in ,35; after the last digit no comma is written.
    const int point = place(rng);
    const int fraction = int(digitText.size()) - point;
    if (fraction > 0)
        digitText.insert(point, QLatin1Char(','));
    // Moving the comma left is made good in the exponent. Mantissa -35 with exponent 2 and the
    // comma after the 3 has one fraction digit, so the text is -3,5E3, which is still -3500.
    const int shownExponent = v.exponent + fraction;
    v.text = (v.mantissa < 0 ? QStringLiteral("-") : QString()) + digitText
             + (shownExponent != 0 ? QStringLiteral("E%1").arg(shownExponent) : QString());
    return v;
}

mpq_class exactValue(const CorpusValue &v)
{
    mpz_class ten;
    // The power is built from the absolute exponent and then used as a factor or as the
    // denominator, since GMP's integer power takes no negative exponent.
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, std::abs(v.exponent));
    mpq_class q = v.exponent >= 0 ? mpq_class(static_cast<long>(v.mantissa) * ten)
                                  : mpq_class(mpz_class(static_cast<long>(v.mantissa)), ten);
    // GMP expects rationals in lowest terms for arithmetic and comparison. 35 · 10^-2 starts as
    // 35/100 and must become 7/20 first.
    q.canonicalize();
    return q;
}

// MPFR numbers at a precision far beyond what the corpus can cancel: 4ac/b² is never below
// 10^-500 (about 2^-1700), so the plain formula keeps over 2000 correct bits.
constexpr mpfr_prec_t referencePrecision = 4096;

// Owns one MPFR number for its lifetime. Copy construction is deleted because two objects would
// otherwise clear the same digits.
struct Big
{
    Big() { mpfr_init2(v, referencePrecision); }
    explicit Big(const mpq_class &q) : Big() { mpfr_set_q(v, q.get_mpq_t(), MPFR_RNDN); }
    ~Big() { mpfr_clear(v); }
    Big(const Big &) = delete;
    // This is where a reference value is rounded to a double; the steps before it keep the full
    // working precision.
    double nearest() const { return mpfr_get_d(v, MPFR_RNDN); }
    mpfr_t v;
};

} // namespace

// Every value of the run against the plain formula at 4096 bits, over a seeded corpus of
// short decimals: two thirds with exponents near 0, one third spread over 10^-120..10^120.
void TestSolveRecord::correctlyRoundedCorpus()
{
    // The fixed seed makes a run repeatable. The draws must keep their order, or the same seed
    // gives another corpus; the distributions may also differ between standard libraries.
    std::mt19937 rng(20261222);
    const QLocale locale(QStringLiteral("es_ES"));
    for (int i = 0; i < 3000; ++i) {
        const bool wide = i % 3 == 2;
        CorpusValue k[4];
        for (CorpusValue &v : k)
            v = corpusValue(rng, wide);
        // Every second case has d = 0 and skips the move; the others have a nonzero d. The cycle
        // of three for wide exponents combines with this, so both kinds meet both ranges.
        if (i % 2 == 0)
            k[3] = {0, 0, QStringLiteral("0")};
        const SolveRecord r = solve({k[0].text, k[1].text, k[2].text, k[3].text}, locale);
        const QByteArray name =
            (k[0].text + "; " + k[1].text + "; " + k[2].text + "; " + k[3].text).toUtf8();

        mpq_class a = exactValue(k[0]), b = exactValue(k[1]),
                  c = exactValue(k[2]) - exactValue(k[3]);
        // Repeats the solver's normalization. With a negative a the sign of 2a would differ and
        // the two roots would change places, although the equation is the same.
        if (a < 0) {
            a = -a;
            b = -b;
            c = -c;
        }
        const mpq_class D = b * b - 4 * a * c;
        // Every value of the corpus is inside the double range; only the 16-bit steps of the
        // exact column may fail, after the decimal solutions stand.
        QVERIFY2(!r.failure || r.failure->step == SolveStep::RealExactForms
                     || r.failure->step == SolveStep::ComplexSolutions,
                 name.constData());
        // D is an exact rational here, so its sign is certain and a wrongly classified near-zero
        // discriminant cannot hide behind rounding.
        QVERIFY2(r.rootKind
                     == (sgn(D) > 0   ? RootKind::TwoReal
                         : sgn(D) < 0 ? RootKind::ComplexPair
                                      : RootKind::Double),
                 name.constData());

        Big twoA(a * 2), minusB(mpq_class(-b)), bigD(D), root, num1, num2, root1, root2;
        COMPARE_EXACTLY(r.D.value, bigD.nearest(), "D of " + name);
        COMPARE_EXACTLY(r.twoA.value, twoA.nearest(), "2a of " + name);
        if (sgn(D) >= 0) {
            mpfr_sqrt(root.v, bigD.v, MPFR_RNDN);
            mpfr_add(num1.v, minusB.v, root.v, MPFR_RNDN);
            mpfr_sub(num2.v, minusB.v, root.v, MPFR_RNDN);
            mpfr_div(root1.v, num1.v, twoA.v, MPFR_RNDN);
            mpfr_div(root2.v, num2.v, twoA.v, MPFR_RNDN);
            // Each stage is compared with its own reference rounded once. A solver that rounded √D
            // and then computed with that double would miss the last bit of a numerator or root.
            COMPARE_EXACTLY(r.rootD.value, root.nearest(), "√D of " + name);
            COMPARE_EXACTLY(r.numerator1.value, num1.nearest(), "-b + √D of " + name);
            COMPARE_EXACTLY(r.numerator2.value, num2.nearest(), "-b - √D of " + name);
            COMPARE_EXACTLY(r.root1.value, root1.nearest(), "root 1 of " + name);
            COMPARE_EXACTLY(r.root2.value, root2.nearest(), "root 2 of " + name);
            // The shown text is formed from the nearest double and not from the longer reference,
            // so it must match the text of that rounded value.
            QCOMPARE(shown(r, Field::Text2), entry::NumberToText(root1.nearest(), locale));
        } else {
            Big minusD(mpq_class(-D)), re, im;
            mpfr_sqrt(root.v, minusD.v, MPFR_RNDN);
            // a is positive after the normalization, so the imaginary part is positive and fits
            // the "+ i" of Text2.
            mpfr_div(im.v, root.v, twoA.v, MPFR_RNDN);
            mpfr_div(re.v, minusB.v, twoA.v, MPFR_RNDN);
            COMPARE_EXACTLY(r.realPart.value, re.nearest(), "real part of " + name);
            COMPARE_EXACTLY(r.imagPart.value, im.nearest(), "imaginary part of " + name);
            QCOMPARE(shown(r, Field::Text2), entry::NumberToText(re.nearest(), locale)
                                                 + QStringLiteral("+ i")
                                                 + entry::NumberToText(im.nearest(), locale));
        }
    }
}

// The guiless main runs the tests with a core application, so no display is needed. The moc output
// is included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSolveRecord)
#include "test_solve_record.moc"
