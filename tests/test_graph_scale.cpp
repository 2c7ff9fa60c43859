#include "pasos/graph_scale.h"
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

} // namespace

class TestGraphScale : public QObject
{
    Q_OBJECT

private slots:
    void frameAndView_data();
    void frameAndView();
    void ticks_data();
    void ticks();
    void ticksSitWhereTheirValuesAre();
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
    QTest::newRow("two real roots") << QStringList{"1", "-3", "2"} << 0.5 << 0.25
                                    << -1.0;
    // X² + 2X + 5: roots −1 ± 2i, vertex (−1; 4).
    QTest::newRow("complex roots") << QStringList{"1", "2", "5"} << 2.0 << 4.0 << 1.0;
    // X² + 2X + 1: double root −1; the vertex and the origin are shown.
    QTest::newRow("double root") << QStringList{"1", "2", "1"} << 1.0 << 1.0
                                 << 0.0;
    // 2X²: double root 0 at the origin; a unit wide.
    QTest::newRow("double root at 0") << QStringList{"2", "0", "0"} << 1.0 << 2.0
                                      << 0.0;
    // 1E-300·X² − 1E300: roots ±1E300, vertex (0; −1E300).
    QTest::newRow("huge roots") << QStringList{"1E-300", "0", "-1E300"}
                                << 1e300 << 1e300 << -1.0;
    // 1E300·X² − 1E-300: roots ±1E-300, vertex (0; −1E-300).
    QTest::newRow("tiny roots") << QStringList{"1E300", "0", "-1E-300"}
                                << 1e-300 << 1e-300 << -1.0;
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
    QCOMPARE(static_cast<double>(f.Y), Y);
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
    QTest::newRow("huge roots")
        << QStringList{"1E-300", "0", "-1E300"}
        << QStringList{"-1,5E+300", "-1E+300", "-5E+299", "0", "5E+299", "1E+300", "1,5E+300"}
        << QStringList{"-1E+300", "-5E+299", "0", "5E+299", "1E+300", "1,5E+300"};
    QTest::newRow("tiny roots")
        << QStringList{"1E300", "0", "-1E-300"}
        << QStringList{"-1,5E-300", "-1E-300", "-5E-301", "0", "5E-301", "1E-300", "1,5E-300"}
        << QStringList{"-1E-300", "-5E-301", "0", "5E-301", "1E-300", "1,5E-300"};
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
