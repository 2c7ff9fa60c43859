/*
 * Checks the platform helpers with tables of input and expected output: window placement in twips
 * and pixels, regional date and time formats, the suffix of a saved file, and Qt's own texts in
 * Spanish. Most tests come in pairs, where a function ending in _data fills a table and its
 * partner runs once for each row. The placement tests pass in screen rectangles as plain values,
 * so they do not depend on the machine's real monitors. The translation tests do need Qt's Spanish
 * file installed, and they share the application's translator state.
 */
#include "common/platform.h"
#include "common/placement.h"

#include "common/regional_formats.h"
#include "file_reads.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QtTest>

// Qt Test runs the private slots in the order they are declared, so spanishTextsReadOnFirstUse
// counts file reads before spanishStandardButtons installs the translations again. The _data slots
// are not tests themselves; they are matched to their partner by name, so both must be renamed
// together.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void centredEdge_data();
    void centredEdge();
    void defaultEdge_data();
    void defaultEdge();
    void twipsAndPixels_data();
    void twipsAndPixels();
    void titleBarOnScreen_data();
    void titleBarOnScreen();
    void placeInside_data();
    void placeInside();
    void placeBeside_data();
    void placeBeside();
    void spanishTextsReadOnFirstUse();
    void spanishStandardButtons_data();
    void spanishStandardButtons();
    void regionalFormats_data();
    void regionalFormats();
    void chosenSuffix_data();
    void chosenSuffix();
};

void TestPlatform::chosenSuffix_data()
{
    // Plain literals streamed into a row are stored as QString, so the column type and the QFETCH
    // type must both be QString; a mismatch aborts the test.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    const QString graphs = QStringLiteral("Dibujo SVG (*.svg)");
    QTest::newRow("no extension, SVG chosen")
        << "/home/ana/parabola" << graphs << "/home/ana/parabola.svg";
    QTest::newRow("no extension, PNG chosen") << "/home/ana/parabola"
                                              << "Imagen PNG (*.png)"
                                              << "/home/ana/parabola.png";
    QTest::newRow("its own extension wins over the kind")
        << "/home/ana/parabola.png" << graphs << "/home/ana/parabola.png";
    // Only the last path component may be searched for a dot. Taking the one in "v1.2" as an
    // extension would leave this path without ".svg".
    QTest::newRow("a dot in a folder name is no extension")
        << "/home/ana/v1.2/parabola" << graphs << "/home/ana/v1.2/parabola.svg";
    QTest::newRow("a kind without an extension") << "/home/ana/parabola"
                                                 << "Todo (*)"
                                                 << "/home/ana/parabola";
    // An empty path must stay empty. Adding the suffix would turn a cancelled dialog into a file
    // called ".svg".
    QTest::newRow("cancelled") << "" << graphs << "";
}

void TestPlatform::chosenSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(common::withChosenSuffix(path, filter), expected);
}

void TestPlatform::regionalFormats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    // 17:05:09 on 9 September 2003.
    QTest::newRow("Spanish") << "es_ES"
                             << "17:05:09"
                             << "09/09/2003";
    QTest::newRow("US English") << "en_US"
                                << "5:05:09 PM"
                                << "09/09/2003";
    // Short formats written d.M.yy and y/M/d: each part widened where it stands.
    QTest::newRow("German") << "de_DE"
                            << "17:05:09"
                            << "09.09.2003";
    QTest::newRow("Japanese") << "ja_JP"
                              << "17:05:09"
                              << "2003/09/09";
}

void TestPlatform::regionalFormats()
{
    QFETCH(QString, locale);
    QFETCH(QString, time);
    QFETCH(QString, date);
    const QLocale l(locale);
    // Hour 17 tells a 12-hour clock from a 24-hour one, while minute 5, second 9, day 9 and month
    // 9 are single digits, so a part that is not padded to two shows up at once.
    QCOMPARE(l.toString(QTime(17, 5, 9), common::timeWithSecondsFormat(l)), time);
    QCOMPARE(l.toString(QDate(2003, 9, 9), common::shortDateFormat(l)), date);
}

void TestPlatform::centredEdge_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("expected");
    // (15000 - 9285) / 2 is 2857.5, and the expected edge is 2857.
    QTest::newRow("odd difference drops the half") << 15000 << 9285 << 2857;
    QTest::newRow("even difference") << 28800 << 9600 << 9600;
    QTest::newRow("window as wide as the screen") << 9600 << 9600 << 0;
    // The same difference with its sign turned: -5715 / 2 gives -2857, as C++ integer division
    // does. Rounding down would give -2858.
    QTest::newRow("wider window truncates toward zero") << 9285 << 15000 << -2857;
}

void TestPlatform::centredEdge()
{
    QFETCH(int, screen);
    QFETCH(int, window);
    QFETCH(int, expected);
    QCOMPARE(window::centredEdge(screen, window), expected);
}

void TestPlatform::defaultEdge_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("expected");
    QTest::newRow("1920 pixels") << 28800 << 14400;
    // 20475 / 2 is 10237.5, which goes up to the even 10238. The next row's 10222.5 goes down to
    // 10222, so the two together rule out both plain truncation and always rounding halves up.
    QTest::newRow("odd pixel count rounds half to even") << 20475 << 10238;
    QTest::newRow("half to even downwards") << 20445 << 10222;
    QTest::newRow("screen beyond 16 bits of twips") << 76800 << 38400;
}

void TestPlatform::defaultEdge()
{
    QFETCH(int, screen);
    QFETCH(int, expected);
    QCOMPARE(window::defaultEdge(screen), expected);
}

void TestPlatform::twipsAndPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("whole pixels") << 9540.0 << 636;
    QTest::newRow("negative") << -120.0 << -8;
    // At 15 twips to the pixel, 2857 / 15 is about 190.47.
    QTest::newRow("2857 twips is nearest 190") << 2857.0 << 190;
    // 22.5 / 15 is exactly 1.5, and the even neighbour is 2.
    QTest::newRow("half a pixel to even") << 22.5 << 2;
}

void TestPlatform::twipsAndPixels()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(window::toPixels(twips), pixels);
    // The way back starts from the whole pixel count, not from the original twips: the row with
    // 22.5 twips gives 2 pixels and then 30 twips.
    QCOMPARE(window::toTwips(pixels), pixels * 15);
}

void TestPlatform::titleBarOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("expected");
    // Two screens side by side: 1920x1080 and, to its right, 1280x1024.
    QTest::newRow("on the first screen") << QRect(100, 100, 640, 300) << true;
    QTest::newRow("on the second screen") << QRect(2000, 500, 640, 300) << true;
    QTest::newRow("partly off the left edge") << QRect(-600, 10, 640, 300) << true;
    // With a title bar 20 pixels high, a frame at -50 has its bar on rows -50 to -31, all above
    // the screen, so the visible body does not count.
    QTest::newRow("above the screens, body showing") << QRect(100, -50, 640, 300) << false;
    QTest::newRow("below the second screen's bottom") << QRect(2000, 1030, 640, 300) << false;
    QTest::newRow("where a removed third screen was") << QRect(3300, 100, 640, 300) << false;
    // The bar covers rows -19 to 0, and row 0 is the first of the screen: one visible row is
    // enough.
    QTest::newRow("title bar's last row on screen") << QRect(100, -19, 640, 300) << true;
}

void TestPlatform::titleBarOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(bool, expected);
    // The second screen ends at x 3199 and y 1023, which is why frames starting at x 3300 or y
    // 1030 are expected to be off it.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(window::titleBarOnScreen(frame, 20, screens), expected);
}

void TestPlatform::placeBeside_data()
{
    // The steps window asks for 980x620 inside with a minimum of 600x400; the window manager
    // adds 10x36 around it. The main window's frame is 640x290.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("beside"); // clear of the main window
    // The wanted frame is 980 + 10 by 620 + 36, that is 990x656. It starts where the main frame
    // ends, at 100 + 640 = 740.
    QTest::newRow("1920x1080: to the right, level with it")
        << QRect(0, 0, 1920, 1050) << QRect(100, 100, 640, 290) << QRect(740, 100, 990, 656)
        << true;
    QTest::newRow("1920x1080, main on the right: to its left")
        << QRect(0, 0, 1920, 1050) << QRect(1200, 300, 640, 290) << QRect(210, 300, 990, 656)
        << true;
    // Only 43 pixels are left to the right of the main window, but 683 to its left. That is under
    // 990 yet above the minimum of 600 + 10, so the width shrinks to 683. The top moves up to 738
    // - 656 = 82.
    QTest::newRow("1366x768, main at the centre: narrowed into its left, moved up to fit")
        << QRect(0, 0, 1366, 738) << QRect(683, 384, 640, 290) << QRect(0, 82, 683, 656) << true;
    QTest::newRow("1366x768, main at the top left: narrowed into its right")
        << QRect(0, 27, 1366, 741) << QRect(0, 27, 640, 290) << QRect(640, 27, 726, 656) << true;
    // The sides offer 135 and 136 pixels and the space below 202, all under the 610x436 minimum,
    // so overlapping the main window is accepted.
    QTest::newRow("1366x768 at 144 dpi (911x512 logical): the whole area, over the main one")
        << QRect(0, 0, 911, 492) << QRect(135, 0, 640, 290) << QRect(0, 0, 911, 492) << false;
    QTest::newRow("a wide short screen: below would not fit, to the right does")
        << QRect(0, 0, 2560, 700) << QRect(0, 0, 640, 290) << QRect(640, 0, 990, 656) << true;
    // Neither side has 610 pixels, but 1600 remain below. Starting at x 200 the frame would pass
    // the right edge, so it moves left to 1080 - 990 = 90.
    QTest::newRow("a tall narrow screen: below it")
        << QRect(0, 0, 1080, 1890) << QRect(200, 0, 640, 290) << QRect(90, 290, 990, 656) << true;
}

void TestPlatform::placeBeside()
{
    QFETCH(QRect, available);
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, expected);
    QFETCH(bool, beside);
    const QRect got = window::placeBeside(mainFrame, QSize(980, 620), QSize(600, 400),
                                          QSize(10, 36), available);
    QCOMPARE(got, expected);
    QVERIFY(available.contains(got));
    // Frames that merely touch do not intersect: a main frame from x 100 with width 640 covers up
    // to 739, and its neighbour starts at 740.
    QCOMPARE(!got.intersects(mainFrame), beside);
    // The minimum frame is 610x436, except where the available area is itself smaller; there the
    // area is the limit.
    QVERIFY(got.width() >= qMin(610, available.width()));
    QVERIFY(got.height() >= qMin(436, available.height()));
}

void TestPlatform::placeInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("expected");
    // Two screens side by side: 1920x1080 with a 40-pixel panel at its bottom and, to its
    // right, 1280x1024 with a 30-pixel panel at its top. The frame is 640x300 unless a row
    // says otherwise.
    QTest::newRow("fits: kept exactly") << QRect(100, 100, 640, 300) << QPoint(100, 100);
    QTest::newRow("fits against the panel: kept")
        << QRect(1280, 740, 640, 300) << QPoint(1280, 740);
    // The limits are the usable area's edges less the frame's size: 1920 - 1300 = 620 and 1040 -
    // 700 = 340.
    QTest::newRow("corner at the centre of a scaled screen: moved left and up")
        << QRect(960, 540, 1300, 700) << QPoint(620, 340);
    QTest::newRow("over the bottom panel: moved up")
        << QRect(100, 900, 640, 300) << QPoint(100, 740);
    // The frame has 320 pixels of its width on each screen, and the first one is expected to win:
    // 1920 - 640 = 1280.
    QTest::newRow("across into the second screen: moved back onto the first")
        << QRect(1600, 100, 640, 300) << QPoint(1280, 100);
    QTest::newRow("on the second screen, under its top panel: moved down")
        << QRect(2000, 10, 640, 300) << QPoint(2000, 30);
    QTest::newRow("past the second screen's right edge: moved left")
        << QRect(2900, 500, 640, 300) << QPoint(2560, 500);
    QTest::newRow("left of every screen: moved onto the nearest")
        << QRect(-600, 10, 640, 300) << QPoint(0, 10);
    QTest::newRow("above the screens: moved down") << QRect(100, -50, 640, 300) << QPoint(100, 0);
    QTest::newRow("where a removed third screen was: onto the second")
        << QRect(3300, 100, 640, 300) << QPoint(2560, 100);
    // A frame of 1100 rows cannot fit in 1040. The top is the edge that must stay visible, since
    // it carries the title bar.
    QTest::newRow("taller than the usable area: top edge aligned, size kept")
        << QRect(100, 200, 640, 1100) << QPoint(100, 0);
}

void TestPlatform::placeInside()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, expected);
    const QList<window::ScreenArea> screens{
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
        {QRect(1920, 0, 1280, 1024), QRect(1920, 30, 1280, 994)},
    };
    QCOMPARE(window::placeInside(frame, screens), expected);
    // With no screens to fit into, the frame's own corner comes back unchanged.
    QCOMPARE(window::placeInside(frame, {}), frame.topLeft());
}

// Installing the texts reads nothing; the first text Qt asks for reads the file, once.
void TestPlatform::spanishTextsReadOnFirstUse()
{
    // The counter has to exist before the translations are installed, or a read made during
    // installation would be missed.
    FileOpens opens(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                    + QStringLiteral("/qtbase_es.qm"));
    QVERIFY(opens.isValid());
    QVERIFY2(common::installSpanishQtTranslations(), "Qt's Spanish translations are not installed");
    // What every installation asks, and Spanish needs no file to answer.
    QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
             QStringLiteral("QT_LAYOUT_DIRECTION"));
    QCOMPARE(opens.take(), 0);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sí"));
    // The zero expected further down, after two more lookups, relies on take() starting the count
    // afresh.
    QCOMPARE(opens.take(), 1);
    // translate() returns the source text when it finds nothing, so this line alone cannot tell a
    // translation from a miss; the "&Copiar" below can.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&No"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copiar"));
    QCOMPARE(opens.take(), 0);
}

void TestPlatform::spanishStandardButtons_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");
    QTest::newRow("Yes button") << QStringLiteral("QPlatformTheme") << QStringLiteral("&Yes")
                                << QStringLiteral("&Sí");
    QTest::newRow("No button") << QStringLiteral("QPlatformTheme") << QStringLiteral("&No")
                               << QStringLiteral("&No");
    QTest::newRow("Cancel button") << QStringLiteral("QPlatformTheme") << QStringLiteral("Cancel")
                                   << QStringLiteral("Cancelar");
    QTest::newRow("Paste in a box's own menu")
        << QStringLiteral("QLineEdit") << QStringLiteral("&Paste") << QStringLiteral("&Pegar");
}

void TestPlatform::spanishStandardButtons()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, spanish);
    // The function runs once per row, but a static local is initialised only on the first, so the
    // translations are installed here a single time.
    static const bool installed = common::installSpanishQtTranslations();
    QVERIFY2(installed, "Qt's Spanish translations are not installed");
    // translate() takes char pointers. The temporary byte arrays behind them live until the full
    // expression ends, which is long enough for the call.
    QCOMPARE(
        QCoreApplication::translate(context.toLatin1().constData(), english.toLatin1().constData()),
        spanish);
}

// Creates a QCoreApplication rather than a GUI one, so these tests run without a display.
QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
