/*
 * Checks that the solver and the SVG code work when they are reached through separately opened
 * shared modules, and that those modules are opened late. The tests share one process and its list
 * of mapped files, so their order matters: first nothing may be mapped, then a solve brings in the
 * solver module without Qt SVG, and afterwards the drawing tests use the SVG one. Beside the
 * loading they check what crosses the border between the modules: results, a thrown failure and a
 * paint callback.
 */
#include "common/failure.h"
#include "pasos/svg_export.h"
#include "solver/solve_record.h"
#include "window/picture_drawing.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

// The window's module reaches the solve and Qt SVG through modules of their own, opened beside
// it when first needed. This test is built beside those modules and links the same loaders.
class TestModules : public QObject
{
    Q_OBJECT

private slots:
    // First: nothing may have needed either module yet.
    void nothingOpenedBeforeUse();
    // Qt Test runs the slots in the order of declaration. The solve has to stay ahead of the
    // picture tests, since it expects libQt6Svg to be still unmapped.
    void solveThroughTheModule_data();
    void solveThroughTheModule();
    void failureOfTheWindowReachesTheModule();
    void pictureThroughTheModule();
    void svgDrawingThroughTheModule();

private:
    // Looks for the name anywhere in the kernel's list of this process's mappings, so libgmp.so
    // also matches a versioned file name that begins with it. Gives false where that list cannot
    // be opened.
    static bool mapped(const char *file)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        return maps.readAll().contains(file);
    }
};

void TestModules::nothingOpenedBeforeUse()
{
    for (const char *file :
         {"cuadrix_solver.so", "libgmp.so", "libmpfr.so", "cuadrix_svg.so", "libQt6Svg.so"})
        QVERIFY2(!mapped(file), file);
}

void TestModules::solveThroughTheModule_data()
{
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::newRow("real roots") << QStringList{"1", "-3", "2", "0"}
                                << int(solver::RootKind::TwoReal) << 2.0 << 1.0;
    // Reads as 2x² = 8: the fourth coefficient stands on the right. On the left it would make 2x²
    // + 8 = 0, whose roots are complex, so this row fixes the side.
    QTest::newRow("d moved") << QStringList{"2", "0", "0", "8"} << int(solver::RootKind::TwoReal)
                             << 2.0 << -2.0;
    // Real part -1, imaginary part 2.
    QTest::newRow("complex roots")
        << QStringList{"1", "2", "5", "0"} << int(solver::RootKind::ComplexPair) << -1.0 << 2.0;
}

void TestModules::solveThroughTheModule()
{
    QFETCH(QStringList, coefficients);
    QFETCH(int, kind);
    QFETCH(double, first);
    QFETCH(double, second);
    const std::array<QString, 4> texts{coefficients[0], coefficients[1], coefficients[2],
                                       coefficients[3]};
    const solver::SolveRecord run = solver::Solve(texts, {QLocale::c()});
    QVERIFY(!run.failure);
    QCOMPARE(int(run.rootKind), kind);
    // The two expected values change their meaning with the kind: real and imaginary part for a
    // complex pair, the two roots otherwise.
    if (run.rootKind == solver::RootKind::ComplexPair) {
        QCOMPARE(run.realPart.value, first);
        QCOMPARE(run.imagPart.value, second);
    } else {
        QCOMPARE(run.root1.value, first);
        QCOMPARE(run.root2.value, second);
    }
    QVERIFY(mapped("cuadrix_solver.so"));
    QVERIFY(mapped("libgmp.so"));
    QVERIFY(!mapped("libQt6Svg.so"));
}

// A box write runs the window's change handling, which may fail: the failure, thrown on this
// side, must be taken by the run on the module's side as one of its own.
void TestModules::failureOfTheWindowReachesTheModule()
{
    struct FailingBoxes : solver::CoefficientBoxes
    {
        std::array<QString, 4> texts{QStringLiteral("1"), QStringLiteral("-3"), QStringLiteral("2"),
                                     QStringLiteral("5")};
        QString text(int index) const override { return texts.at(index); }
        // These coefficients give no overflow of their own, so an Overflow in the record shows
        // that the run called setText and caught what it threw.
        void setText(int, const QString &) override { throw common::Failure(common::Overflow); }
    } boxes;
    const solver::SolveRecord run = solver::Solve(boxes, {QLocale::c()});
    QVERIFY(run.failure);
    QCOMPARE(run.failure->number, int(common::Overflow));
}

void TestModules::pictureThroughTheModule()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("square.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
               "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/></svg>");
    file.close();

    const QImage picture = window::drawPicture(path, QSize(10, 10), 1.5);
    // A size of 10 by 10 at a ratio of 1.5 gives 15 by 15 device pixels. The red edge falls at 5 ×
    // 1.5 = 7.5, so the sampled columns 2 and 12 lie well clear of it.
    QCOMPARE(picture.size(), QSize(15, 15));
    QCOMPARE(picture.devicePixelRatio(), 1.5);
    // The left half red, the right half left transparent.
    QCOMPARE(picture.pixelColor(2, 7), QColor(255, 0, 0));
    QCOMPARE(picture.pixelColor(12, 7).alpha(), 0);
    QVERIFY(mapped("cuadrix_svg.so"));
    QVERIFY(mapped("libQt6Svg.so"));
}

void TestModules::svgDrawingThroughTheModule()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("graph.svg"));
    bool painted = false;
    // Captures by reference, so the check below sees the change if WriteSvg has called it before
    // returning.
    const auto paint = [&](QPainter &painter) {
        painted = true;
        painter.fillRect(QRectF(10, 10, 20, 20), Qt::blue);
    };
    QVERIFY(pasos::WriteSvg(path, QSize(80, 60), QRectF(0, 0, 80, 60), QStringLiteral("Gráfica"),
                            QStringLiteral("Una prueba"), paint));
    QVERIFY(painted);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    QVERIFY(svg.contains(QStringLiteral("<svg")));
    QVERIFY(svg.contains(QStringLiteral("<title>Gráfica</title>")));
    QVERIFY(svg.contains(QStringLiteral("<desc>Una prueba</desc>")));

    // A folder that does not exist: nothing written, and false.
    QVERIFY(!pasos::WriteSvg(dir.filePath(QStringLiteral("no/graph.svg")), QSize(80, 60),
                             QRectF(0, 0, 80, 60), QString(), QString(), paint));
}

// Pictures are painted here, so the test runs with a GUI application instead of a bare core one.
QTEST_MAIN(TestModules)
#include "test_modules.moc"
