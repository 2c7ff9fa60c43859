#include "steps/graph_scale.h"
#include "steps/record_texts.h"
#include "calculation/calculation.h"
#include "solver/solve_record.h"

#include <QtTest>

#include <cmath>

using solver::RootKind;
using solver::SolveRecord;

namespace {

// The record of the equation a·X² + b·X + c = 0, texts written with a comma.
SolveRecord solved(const QStringList &abc)
{
    return solver::Solve({abc[0], abc[1], abc[2], QStringLiteral("0")},
                         {QLocale(QStringLiteral("es_ES")), false, false});
}

QStringList labels(const std::vector<pasos::Tick> &ticks)
{
    QStringList out;
    for (const pasos::Tick &t : ticks)
        out << t.label;
    return out;
}

// A label's width without a font: seven pixels a character, about what the graph's 11-pixel
// type gives its digits.
double sevenEach(const QString &text) { return 7.0 * text.size(); }

// The value a tick label writes, also one with a power of ten.
long double labelValue(const QString &label, const QLocale &locale)
{
    bool ok = false;
    const double value =
        locale.toDouble(QString(label).replace(QStringLiteral("E+"), QStringLiteral("E")), &ok);
    if (!ok)
        qWarning("not a number: %s", qPrintable(label));
    return value;
}

} // namespace

class TestGraphScale : public QObject
{
    Q_OBJECT

private slots:
    void frameAndView_data();
    void frameAndView();
    void frameHoldsAcrossTheDoubleRange();
    void ticks_data();
    void ticks();
    void ticksSitWhereTheirValuesAre();
    void xLabelsKeepApart_data();
    void xLabelsKeepApart();
    void yLabelsKeepApart_data();
    void yLabelsKeepApart();
    void leftMarginFitsTheWidestLabel_data();
    void leftMarginFitsTheWidestLabel();
    void marks();
    void description_data();
    void description();
    void zoomKeepsThePointUnderThePointer();
    void zoomStaysWithinItsBounds();
    void panMovesTheWholeView();
    void scaleTextBeyondTheDoubleRange();
};

void TestGraphScale::frameAndView_data()
{
    QTest::addColumn<QStringList>("abc");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("Y");
    QTest::addColumn<double>("vertexV");

    // X² − 3X + 2: roots 1 and 2, vertex (1,5; −0,25).
    QTest::newRow("two real roots") << QStringList{"1", "-3", "2"} << 0.5 << 0.25 << -1.0;
    // X² + 2X + 5: roots −1 ± 2i, vertex (−1; 4).
    QTest::newRow("complex roots") << QStringList{"1", "2", "5"} << 2.0 << 4.0 << 1.0;
    // X² + 2X + 1: double root −1; the vertex and the origin are shown.
    QTest::newRow("double root") << QStringList{"1", "2", "1"} << 1.0 << 1.0 << 0.0;
    // 2X²: double root 0 at the origin; a unit wide.
    QTest::newRow("double root at 0") << QStringList{"2", "0", "0"} << 1.0 << 2.0 << 0.0;
    // 1E-300·X² − 1E300: roots ±1E300, vertex (0; −1E300).
    QTest::newRow("huge roots") << QStringList{"1E-300", "0", "-1E300"} << 1e300 << 1e300 << -1.0;
    // 1E300·X² − 1E-300: roots ±1E-300, vertex (0; −1E-300).
    QTest::newRow("tiny roots") << QStringList{"1E300", "0", "-1E-300"} << 1e-300 << 1e-300 << -1.0;
    // 1E-300·(X² + X − 1): D = 5E-600 underflows a double, yet the roots are those of
    // X² + X − 1, √5/2 apart, and the vertex is (−0,5; −1,25E-300).
    QTest::newRow("D below the double range")
        << QStringList{"1E-300", "1E-300", "-1E-300"} << std::sqrt(5.0) / 2 << 1.25e-300 << -1.0;
    // 1E-300·(X² + X + 1): D = −3E-600; the roots −0,5 ± i·√3/2.
    QTest::newRow("complex, D below the double range")
        << QStringList{"1E-300", "1E-300", "1E-300"} << std::sqrt(3.0) / 2 << 7.5e-301 << 1.0;
    // 1E-150·X² + 1E150·X + 1: the vertex's y, −2,5E+449, is beyond the double range.
    QTest::newRow("vertex beyond the double range")
        << QStringList{"1E-150", "1E150", "1"} << 5e299 << 0.0 << -1.0;
}

void TestGraphScale::frameAndView()
{
    QFETCH(QStringList, abc);
    const SolveRecord run = solved(abc);
    QFETCH(double, w);
    QFETCH(double, Y);
    QFETCH(double, vertexV);

    const pasos::GraphFrame f = pasos::FrameFor(run);
    QVERIFY(std::isfinite(static_cast<double>(f.w)));
    QCOMPARE(static_cast<double>(f.w), w);
    if (Y != 0) // else beyond a double: checked against the vertex below
        QCOMPARE(static_cast<double>(f.Y), Y);
    else
        QVERIFY(std::fabs(f.Y * f.vertexV / pasos::WideValue(run.vertexY) - 1) < 1e-12L);
    QCOMPARE(static_cast<double>(f.vertexV) + 2, vertexV + 2); // near 0 compared as such
    QCOMPARE(static_cast<double>(f.h), run.vertexX.value);

    // The vertex, the roots at u = ±1 and the X axis are all inside the default view, with
    // room around them.
    const pasos::GraphView v = pasos::DefaultView(f);
    QVERIFY(v.u0 < -1.2 && v.u1 > 1.2);
    QVERIFY(v.v0 < std::min(0.0, vertexV) && v.v1 > std::max(0.0, vertexV));
    if (run.rootKind == RootKind::TwoReal)
        QVERIFY(v.v1 > 1.2); // the curve at u = ±1,6 climbs to 1,56 above the axis
}

// Over coefficients from 1E-300 to 1E300 of either sign, every equation the main window
// solves gets a frame that puts its parabola where it is: through its real roots, through
// (0; c) and with its vertex where the run says, all inside the default view, with tick
// labels that are numbers.
void TestGraphScale::frameHoldsAcrossTheDoubleRange()
{
    const QLocale locale(QStringLiteral("es_ES"));
    const QStringList sizes{"1E-300", "1E-150", "3", "1E150", "1E300"};
    QStringList values{"0"};
    for (const QString &size : sizes)
        values << size << QLatin1Char('-') + size;
    int drawn = 0;
    for (const QString &a : values) {
        if (a == QLatin1String("0"))
            continue;
        for (const QString &b : values) {
            for (const QString &c : values) {
                const SolveRecord run = solved({a, b, c});
                const pasos::ShownFields shown = pasos::ShownOf(run);
                if (run.rootKind == RootKind::NotReached)
                    continue;
                // Only what the window shows: a run it cancels never reaches the graph.
                if (run.failure) {
                    const auto action = solver::CalculateFailureAction(run.failure->number,
                                                                       !shown.decimal[0].isEmpty());
                    if (action == solver::FailureAction::Cancel
                        || action == solver::FailureAction::ReportAndUnlock)
                        continue;
                }
                ++drawn;
                const QString what = a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
                const pasos::GraphFrame f = pasos::FrameFor(run);
                QVERIFY2(std::isfinite(f.h) && std::isfinite(f.w) && f.w > 0 && std::isfinite(f.Y)
                             && f.Y > 0 && std::isfinite(f.vertexV),
                         qPrintable(what));
                const pasos::GraphView v = pasos::DefaultView(f);
                const auto inside = [&](double u, double w) {
                    return u > v.u0 && u < v.u1 && w >= v.v0 && w <= v.v1;
                };
                // The curve in user units at X: (u² + vertexV)·Y, u = (X − h)/w.
                const auto curveAt = [&](long double x) {
                    const long double u = (x - f.h) / f.w;
                    return (u * u + f.vertexV) * f.Y;
                };
                for (const pasos::GraphMark &m : pasos::Marks(run, f, locale)) {
                    QVERIFY2(inside(m.u, m.v), qPrintable(what + QStringLiteral(": ") + m.label));
                    if (m.kind == pasos::GraphMark::Kind::Root) {
                        QCOMPARE(m.v, 0.0);
                        QVERIFY2(std::fabs(m.u * m.u + f.vertexV) < 1e-9, qPrintable(what));
                    }
                }
                // The vertex where the run puts it.
                const long double k = pasos::WideValue(run.vertexY);
                QVERIFY2(std::fabs(f.vertexV * f.Y - k) <= 1e-12L * std::fabs(k), qPrintable(what));
                // Through (0; c), which the frame was not built from.
                const long double cWide = pasos::WideValue(run.c);
                const long double u0 = -f.h / f.w;
                const long double tolerance = 1e-9L * f.Y * (u0 * u0 + std::fabs(f.vertexV));
                QVERIFY2(std::fabs(curveAt(0) - cWide) <= tolerance, qPrintable(what));
                for (const auto &tick :
                     {pasos::XTicks(f, v, locale), pasos::YTicks(f, v, locale)}) {
                    QVERIFY2(tick.size() >= 3, qPrintable(what));
                    for (const pasos::Tick &t : tick) {
                        bool ok = false;
                        locale.toDouble(
                            QString(t.label).replace(QStringLiteral("E+"), QStringLiteral("E")),
                            &ok);
                        QVERIFY2(ok || t.label.contains(QLatin1Char('E')),
                                 qPrintable(what + QStringLiteral(": ") + t.label));
                        QVERIFY2(!t.label.contains(QStringLiteral("nan"))
                                     && !t.label.contains(QStringLiteral("inf")),
                                 qPrintable(what + QStringLiteral(": ") + t.label));
                    }
                }
            }
        }
    }
    QVERIFY(drawn > 300);
}

void TestGraphScale::ticks_data()
{
    QTest::addColumn<QStringList>("abc");
    QTest::addColumn<QStringList>("xLabels");
    QTest::addColumn<QStringList>("yLabels");

    // X from 0,7 to 2,3; y from about −0,3 to 0,44.
    QTest::newRow("two real roots")
        << QStringList{"1", "-3", "2"}
        << QStringList{"0,8", "1", "1,2", "1,4", "1,6", "1,8", "2", "2,2"}
        << QStringList{"-0,3", "-0,2", "-0,1", "0", "0,1", "0,2", "0,3", "0,4"};
    QTest::newRow("huge roots") << QStringList{"1E-300", "0", "-1E300"}
                                << QStringList{"-1,5E+300", "-1E+300", "-5E+299", "0",
                                               "5E+299",    "1E+300",  "1,5E+300"}
                                << QStringList{"-1E+300", "-5E+299", "0",
                                               "5E+299",  "1E+300",  "1,5E+300"};
    QTest::newRow("tiny roots") << QStringList{"1E300", "0", "-1E-300"}
                                << QStringList{"-1,5E-300", "-1E-300", "-5E-301", "0",
                                               "5E-301",    "1E-300",  "1,5E-300"}
                                << QStringList{"-1E-300", "-5E-301", "0",
                                               "5E-301",  "1E-300",  "1,5E-300"};
}

void TestGraphScale::ticks()
{
    QFETCH(QStringList, abc);
    const SolveRecord run = solved(abc);
    QFETCH(QStringList, xLabels);
    QFETCH(QStringList, yLabels);
    const QLocale comma(QStringLiteral("es_ES"));
    const pasos::GraphFrame f = pasos::FrameFor(run);
    const pasos::GraphView v = pasos::DefaultView(f);
    QCOMPARE(labels(pasos::XTicks(f, v, comma)), xLabels);
    QCOMPARE(labels(pasos::YTicks(f, v, comma)), yLabels);

    // The same values under a point locale.
    const QLocale point(QStringLiteral("en_US"));
    QStringList pointLabels = xLabels;
    pointLabels.replaceInStrings(QStringLiteral(","), QStringLiteral("."));
    QCOMPARE(labels(pasos::XTicks(f, v, point)), pointLabels);
}

void TestGraphScale::ticksSitWhereTheirValuesAre()
{
    // X = h + u·w: for X² − 3X + 2 (h = 1,5, w = 0,5) the tick at 1 is at u = −1, at 2 u = 1.
    const SolveRecord run = solved({"1", "-3", "2"});
    const pasos::GraphFrame f = pasos::FrameFor(run);
    const QLocale locale(QStringLiteral("es_ES"));
    for (const pasos::Tick &t : pasos::XTicks(f, pasos::DefaultView(f), locale)) {
        const double value = locale.toDouble(t.label);
        QVERIFY2(std::fabs(t.at - (value - 1.5) / 0.5) < 1e-12, qPrintable(t.label));
    }
    for (const pasos::Tick &t : pasos::YTicks(f, pasos::DefaultView(f), locale)) {
        const double value = locale.toDouble(t.label);
        QVERIFY2(std::fabs(t.at - value / 0.25) < 1e-12, qPrintable(t.label));
    }
}

void TestGraphScale::xLabelsKeepApart_data()
{
    QTest::addColumn<QStringList>("abc");
    QTest::addColumn<double>("plotWidth");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("leastLabels");
    // Whether the span's own ticks already have room, and are kept as they are.
    QTest::addColumn<bool>("asSpan");

    const QList<QPair<const char *, QStringList>> equations{
        {"X² − 3X + 2", {"1", "-3", "2"}},
        {"X² + 1E6·X", {"1", "1E6", "0"}},
        {"X² − 123456·X", {"1", "-123456", "0"}},
        {"1E-8·X² + X", {"1E-8", "1", "0"}},
        {"X² − 1E12", {"1", "0", "-1E12"}},
        {"3X² − 7X + 1", {"3", "-7", "1"}},
        {"1E-300·X² − 1E300", {"1E-300", "0", "-1E300"}},
        {"1E300·X² − 1E-300", {"1E300", "0", "-1E-300"}},
    };
    // The plot at the narrowest widget, at the widget's own size and in the default window.
    for (const double width : {114.0, 334.0, 412.0}) {
        for (const auto &[name, abc] : equations) {
            for (const char *locale : {"es_ES", "en_US"}) {
                const bool ordinary = abc == QStringList{"1", "-3", "2"};
                QTest::addRow("%s, %g px, %s", name, width, locale)
                    << abc << width << QString::fromLatin1(locale) << (width > 300 ? 3 : 1)
                    << (ordinary && width > 300);
            }
        }
    }
}

// Whatever the numbers, the X labels drawn under the plot never touch: the step grows
// along 1, 2, 5, 10… until they have room, and a label that runs off the device is left
// out rather than cut.
void TestGraphScale::xLabelsKeepApart()
{
    QFETCH(QStringList, abc);
    QFETCH(double, plotWidth);
    QFETCH(QString, locale);
    QFETCH(int, leastLabels);
    QFETCH(bool, asSpan);
    const QLocale loc(locale);
    const SolveRecord run = solved(abc);
    const pasos::GraphFrame f = pasos::FrameFor(run);
    const pasos::GraphView v = pasos::DefaultView(f);
    pasos::AxisRoom room;
    room.from = 72;
    room.to = 72 + plotWidth;
    room.inkFrom = 0;
    room.inkTo = room.to + 14;
    room.gap = 8;
    room.extent = sevenEach;
    const std::vector<pasos::Tick> ticks = pasos::XTicks(f, v, loc, room);
    QVERIFY(ticks.size() >= 2);
    if (asSpan)
        QCOMPARE(labels(ticks), labels(pasos::XTicks(f, v, loc)));

    // The ticks are still a round step apart, a label sits where its value is, and the
    // labels written keep the gap and the device.
    const long double step = (static_cast<long double>(ticks[1].at) - ticks[0].at) * f.w;
    const long double power = std::pow(10.0L, std::floor(std::log10(step) + 1e-9L));
    const long double mantissa = step / power;
    QVERIFY2(std::fabs(mantissa - std::round(mantissa)) < 1e-6L
                 && QList<long double>({1, 2, 5, 10}).contains(std::round(mantissa)),
             qPrintable(QString::number(double(step))));
    double lastRight = -1e9;
    int written = 0;
    for (const pasos::Tick &t : ticks) {
        const double pixel = room.from + (t.at - v.u0) / (v.u1 - v.u0) * (room.to - room.from);
        QVERIFY(pixel >= room.from - 1e-9 && pixel <= room.to + 1e-9);
        if (t.label.isEmpty())
            continue;
        ++written;
        const long double x = labelValue(t.label, loc);
        QVERIFY2(std::fabs((x - f.h) / f.w - t.at) < 1e-9L, qPrintable(t.label));
        const double left = pixel - sevenEach(t.label) / 2;
        const double right = pixel + sevenEach(t.label) / 2;
        QVERIFY2(left >= room.inkFrom && right <= room.inkTo, qPrintable(t.label));
        QVERIFY2(
            left - lastRight >= room.gap,
            qPrintable(t.label + QStringLiteral(": %1 px from the last").arg(left - lastRight)));
        lastRight = right;
    }
    QVERIFY2(written >= leastLabels, qPrintable(labels(ticks).join(QLatin1Char('|'))));
}

void TestGraphScale::yLabelsKeepApart_data()
{
    QTest::addColumn<QStringList>("abc");
    QTest::addColumn<double>("plotHeight");
    QTest::addColumn<QStringList>("yLabels");
    // Tall enough: the span's own eight ticks.
    QTest::newRow("tall") << QStringList{"1", "-3", "2"} << 300.0
                          << QStringList{"-0,3", "-0,2", "-0,1", "0", "0,1", "0,2", "0,3", "0,4"};
    // 16,8 pixels a tick leave 3,8 between labels 13 high.
    QTest::newRow("just enough") << QStringList{"1", "-3", "2"} << 125.0
                                 << QStringList{"-0,3", "-0,2", "-0,1", "0",
                                                "0,1",  "0,2",  "0,3",  "0,4"};
    // 12 pixels a tick: every other value.
    QTest::newRow("short") << QStringList{"1", "-3", "2"} << 90.0
                           << QStringList{"-0,2", "0", "0,2", "0,4"};
    // 5,4 pixels a tenth: a step of 0,5 leaves one tick in sight, so the ticks of 0,2 stay
    // and every other one is written.
    QTest::newRow("shorter still")
        << QStringList{"1", "-3", "2"} << 40.0 << QStringList{"-0,2", "0,2"};
}

// Up the screen from the lowest value: the same room between labels as on the X axis.
void TestGraphScale::yLabelsKeepApart()
{
    QFETCH(QStringList, abc);
    QFETCH(double, plotHeight);
    QFETCH(QStringList, yLabels);
    const QLocale comma(QStringLiteral("es_ES"));
    const SolveRecord run = solved(abc);
    const pasos::GraphFrame f = pasos::FrameFor(run);
    const pasos::GraphView v = pasos::DefaultView(f);
    pasos::AxisRoom room;
    room.from = 10 + plotHeight; // v0 at the plot's bottom
    room.to = 10;
    room.inkFrom = 0;
    room.inkTo = room.from + 26;
    room.gap = 2;
    room.extent = [](const QString &) { return 13.0; };
    const std::vector<pasos::Tick> ticks = pasos::YTicks(f, v, comma, room);
    QStringList written;
    for (const pasos::Tick &t : ticks) {
        if (!t.label.isEmpty())
            written << t.label;
        QVERIFY(t.at >= v.v0 && t.at <= v.v1);
    }
    QCOMPARE(written, yLabels);
}

void TestGraphScale::leftMarginFitsTheWidestLabel_data()
{
    QTest::addColumn<QStringList>("yLabels");
    QTest::addColumn<double>("margin");
    // Short labels leave the plot where it always was.
    QTest::newRow("short") << QStringList{"-0,3", "0", "0,4"} << 72.0;
    QTest::newRow("none") << QStringList{} << 72.0;
    // −300000000000 is 91 pixels wide, 4 off the plot and 4 off the edge.
    QTest::newRow("long") << QStringList{"-300000000000", "0", "400000000000"} << 99.0;
    // Just past the least: 65 + 8 rounds up to whole pixels.
    QTest::newRow("just past") << QStringList{"-1000000000", "1"} << 85.0;
    // A label left empty for its neighbour is not written, and asks no room.
    QTest::newRow("empty") << QStringList{"", "0", "1,5E+300"} << 72.0;
}

void TestGraphScale::leftMarginFitsTheWidestLabel()
{
    QFETCH(QStringList, yLabels);
    QFETCH(double, margin);
    std::vector<pasos::Tick> ticks;
    for (const QString &label : yLabels)
        ticks.push_back({0, label});
    QCOMPARE(pasos::LeftMargin(ticks, sevenEach, 72, 4), margin);
    // Every label fits between the device's edge and the plot, 4 pixels off each.
    for (const QString &label : yLabels)
        QVERIFY(sevenEach(label) + 8 <= pasos::LeftMargin(ticks, sevenEach, 72, 4));
}

void TestGraphScale::marks()
{
    const QLocale locale(QStringLiteral("es_ES"));
    const SolveRecord run = solved({"1", "-3", "2"});
    const auto m = pasos::Marks(run, pasos::FrameFor(run), locale);
    QCOMPARE(int(m.size()), 3);
    QCOMPARE(m[0].kind, pasos::GraphMark::Kind::Root);
    QCOMPARE(m[0].u, 1.0);
    QCOMPARE(m[0].v, 0.0);
    QCOMPARE(m[0].label, QStringLiteral("2"));
    QCOMPARE(m[1].u, -1.0);
    QCOMPARE(m[1].label, QStringLiteral("1"));
    QCOMPARE(m[2].kind, pasos::GraphMark::Kind::Vertex);
    QCOMPARE(m[2].u, 0.0);
    QCOMPARE(m[2].v, -1.0);
    QCOMPARE(m[2].label, QStringLiteral("V (1,5; -0,25)"));

    // Complex roots: the vertex alone, above the axis.
    const SolveRecord c = solved({"1", "2", "5"});
    const auto cm = pasos::Marks(c, pasos::FrameFor(c), locale);
    QCOMPARE(int(cm.size()), 1);
    QCOMPARE(cm[0].v, 1.0);

    // Huge roots still land on u = ±1.
    const SolveRecord h = solved({"1E-300", "0", "-1E300"});
    const auto hm = pasos::Marks(h, pasos::FrameFor(h), locale);
    QCOMPARE(hm[0].u, 1.0);
    QCOMPARE(hm[1].u, -1.0);

    // A root beyond the double range, which the main window cannot show, is marked from its
    // exact value.
    const SolveRecord o = solved({"1E-300", "1E150", "0"});
    const auto om = pasos::Marks(o, pasos::FrameFor(o), locale);
    QCOMPARE(int(om.size()), 3);
    QCOMPARE(om[0].label, QStringLiteral("0"));
    QCOMPARE(om[0].u, 1.0);
    QCOMPARE(om[1].label, QStringLiteral("-1E+450"));
    QCOMPARE(om[1].u, -1.0);
}

void TestGraphScale::description_data()
{
    QTest::addColumn<QStringList>("abc");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("two roots, comma")
        << QStringList{"1", "-3", "2"} << "es_ES"
        << "Parábola con vértice en (1,5; -0,25), corta el eje X en 2 y 1.";
    QTest::newRow("two roots, point")
        << QStringList{"1", "-3", "2"} << "en_US"
        << "Parábola con vértice en (1.5, -0.25), corta el eje X en 2 y 1.";
    QTest::newRow("double root") << QStringList{"1", "2", "1"} << "es_ES"
                                 << "Parábola con vértice en (-1; 0), toca el eje X en -1.";
    QTest::newRow("complex") << QStringList{"1", "2", "5"} << "es_ES"
                             << "Parábola con vértice en (-1; 4), no corta el eje X.";
    // The second root, −1E+450, leaves the main window's box empty; its exact value tells.
    QTest::newRow("root beyond the double range")
        << QStringList{"1E-300", "1E150", "0"} << "es_ES"
        << "Parábola con vértice en (-5E+449; -2,5E+599), corta el eje X en 0 y -1E+450.";
}

void TestGraphScale::description()
{
    QFETCH(QStringList, abc);
    const SolveRecord run = solved(abc);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(pasos::GraphDescription(run, QLocale(locale)), text);
}

void TestGraphScale::zoomKeepsThePointUnderThePointer()
{
    const pasos::GraphView home{-1.6, 1.6, -1.2, 1.8};
    const double u = 0.4, v = -0.5;
    const pasos::GraphView in = pasos::Zoomed(home, home, u, v, 0.5);
    QCOMPARE(in.u1 - in.u0, 1.6);
    QCOMPARE(in.v1 - in.v0, 1.5);
    // The point keeps its share of the view on both axes.
    QCOMPARE((u - in.u0) / (in.u1 - in.u0), (u - home.u0) / (home.u1 - home.u0));
    QCOMPARE((v - in.v0) / (in.v1 - in.v0), (v - home.v0) / (home.v1 - home.v0));
    const pasos::GraphView back = pasos::Zoomed(in, home, u, v, 2);
    QCOMPARE(back.u0, home.u0);
    QCOMPARE(back.v1, home.v1);
}

void TestGraphScale::zoomStaysWithinItsBounds()
{
    const pasos::GraphView home{-1.6, 1.6, -1.2, 1.8};
    pasos::GraphView v = home;
    for (int i = 0; i < 200; ++i)
        v = pasos::Zoomed(v, home, 0, 0, 0.5);
    QVERIFY(std::fabs((v.u1 - v.u0) / 3.2 - 1e-6) < 1e-12);
    for (int i = 0; i < 400; ++i)
        v = pasos::Zoomed(v, home, 0, 0, 2);
    QVERIFY(std::fabs((v.u1 - v.u0) / 3.2 - 1e6) < 1e-3);
}

void TestGraphScale::panMovesTheWholeView()
{
    const pasos::GraphView home{-1.6, 1.6, -1.2, 1.8};
    const pasos::GraphView p = pasos::Panned(home, 0.5, -0.25);
    QCOMPARE(p.u0, -1.1);
    QCOMPARE(p.u1, 2.1);
    QCOMPARE(p.v0, -1.45);
    QCOMPARE(p.v1, 1.55);
}

void TestGraphScale::scaleTextBeyondTheDoubleRange()
{
    const QLocale comma(QStringLiteral("es_ES"));
    QCOMPARE(pasos::ScaleText(2.5e400L, comma), QStringLiteral("2,5E+400"));
    QCOMPARE(pasos::ScaleText(-1e-400L, comma), QStringLiteral("-1E-400"));
    QCOMPARE(pasos::ScaleText(1.5e300L, comma), QStringLiteral("1,5E+300"));
    QCOMPARE(pasos::ScaleText(0, comma), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestGraphScale)
#include "test_graph_scale.moc"
