/*
 * Renders the icons of the running application's style to images and checks them pixel by pixel,
 * against the base style or for shape and colour. Building a WindowFixture installs that style,
 * once per process. The tests that only ask QApplication::style() build none, so they depend on an
 * earlier slot having done it. Slots run in the order they are declared, and a slot with a _data
 * partner runs once per row of it.
 */
#include "window_fixture.h"

#include <QFile>
#include <QIcon>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolBar>
#include <QToolButton>

// The application style: the desktop's, but with the bars' extension arrows drawn rather than
// read from image files, so that a start loads no image-format plugin.
class TestWindowStyle : public QObject
{
    Q_OBJECT

private slots:
    // First: any earlier test could load the plugins for reasons of its own.
    void startLoadsNoImageFormatPlugin();
    void barsShowTheDrawnArrows_data();
    void barsShowTheDrawnArrows();
    void arrowsPointAlongTheBar_data();
    void arrowsPointAlongTheBar();
    void otherIconsAreTheDesktopStyles_data();
    void otherIconsAreTheDesktopStyles();

private:
    // The ratio of 1.0 makes one image pixel per requested unit. The fixed format matters because
    // QImage's equality also compares formats, so equal pictures stored differently would not
    // match.
    static QImage imageOf(const QIcon &icon, int side = 16, QIcon::Mode mode = QIcon::Normal)
    {
        return icon.pixmap(QSize(side, side), 1.0, mode)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
};

void TestWindowStyle::startLoadsNoImageFormatPlugin()
{
    WindowFixture fx;
    fx.open();
    QTest::qWait(50); // the first paint
    // Linux lists here each file mapped into the process, so a plugin loaded at any moment since
    // the start shows up by its path.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(maps.readAll());
    QVERIFY2(!text.contains(QStringLiteral("/imageformats/")),
             "an image-format plugin was loaded while the window started");
}

void TestWindowStyle::barsShowTheDrawnArrows_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("pixmap");
    // The button names are the object names Qt gives its own extension buttons. Both bars lie
    // horizontally, so both rows expect the same pixmap.
    QTest::newRow("menu bar") << "QMenuBar"
                              << "qt_menubar_ext_button"
                              << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("toolbar") << "QToolBar"
                             << "qt_toolbar_ext_button"
                             << int(QStyle::SP_ToolBarHorizontalExtensionButton);
}

void TestWindowStyle::barsShowTheDrawnArrows()
{
    QFETCH(QString, bar);
    QFETCH(QString, button);
    QFETCH(int, pixmap);
    WindowFixture fx;
    fx.open();
    QWidget *barWidget = nullptr;
    for (QWidget *w : fx.form->findChildren<QWidget *>()) {
        // className() is the exact class, so a bar of a derived class would not be found.
        if (bar == QLatin1String(w->metaObject()->className()))
            barWidget = w;
    }
    QVERIFY(barWidget);
    auto *extension = barWidget->findChild<QToolButton *>(button);
    QVERIFY(extension);
    const QImage shown = imageOf(extension->icon());
    QCOMPARE(shown, imageOf(QApplication::style()->standardIcon(QStyle::StandardPixmap(pixmap))));
    // The base style's arrow is a picture of its own, not this one.
    auto *ours = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(ours);
    // Without this, a style that merely passed the request on to its base would satisfy the
    // comparison above.
    QVERIFY(shown != imageOf(ours->baseStyle()->standardIcon(QStyle::StandardPixmap(pixmap))));
}

void TestWindowStyle::arrowsPointAlongTheBar_data()
{
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("side");
    for (int side : {16, 24, 32}) {
        QTest::addRow("horizontal bar, %d px", side)
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << false << side;
        QTest::addRow("vertical bar, %d px", side)
            << int(QStyle::SP_ToolBarVerticalExtensionButton) << true << side;
    }
}

void TestWindowStyle::arrowsPointAlongTheBar()
{
    QFETCH(int, pixmap);
    QFETCH(bool, down);
    QFETCH(int, side);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::StandardPixmap(pixmap));
    QVERIFY(!icon.isNull());
    const QImage image = imageOf(icon, side);
    // QIcon may return a smaller pixmap than asked for; the loops below read side by side pixels.
    QCOMPARE(image.size(), QSize(side, side));

    // The pixel that reaches furthest along the bar is the chevrons' tip, which lies on the
    // middle of the other axis; and the arrows are drawn in the buttons' text colour.
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
    int painted = 0;
    int tipAlong = -1;
    int tipAcross = -1;
    bool inTextColour = false;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Faint edge pixels from smoothing are left out, so they cannot count as the tip.
            if (c.alpha() < 128)
                continue;
            ++painted;
            // rgb() leaves the alpha out, and one exact match is enough, as smoothing may blend
            // the others.
            inTextColour = inTextColour || c.rgb() == text.rgb();
            const int along = down ? y : x;
            // Strictly greater keeps the first pixel scanned at the furthest position: the topmost
            // for a horizontal bar, the leftmost for a vertical one.
            if (along > tipAlong) {
                tipAlong = along;
                tipAcross = down ? x : y;
            }
        }
    }
    QVERIFY2(painted >= side / 2, qPrintable(QString::number(painted)));
    QVERIFY(inTextColour);
    // At 16 px the tip may lie 2 pixels from 8, at 32 px 4 pixels from 16. A chevron turned round
    // would reach furthest with the end of an arm, away from the middle.
    QVERIFY2(qAbs(tipAcross - side / 2) <= qMax(2, side / 8),
             qPrintable(QStringLiteral("tip at %1 across, %2 along").arg(tipAcross).arg(tipAlong)));
    QVERIFY(tipAlong > side / 2);
}

void TestWindowStyle::otherIconsAreTheDesktopStyles_data()
{
    QTest::addColumn<int>("pixmap");
    QTest::newRow("save") << int(QStyle::SP_DialogSaveButton);
    QTest::newRow("file") << int(QStyle::SP_FileIcon);
    QTest::newRow("arrow right") << int(QStyle::SP_ArrowRight);
}

void TestWindowStyle::otherIconsAreTheDesktopStyles()
{
    QFETCH(int, pixmap);
    auto *ours = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(ours);
    const auto which = QStyle::StandardPixmap(pixmap);
    // The base style is asked directly, so an icon the proxy replaced by mistake would differ
    // here.
    QCOMPARE(imageOf(ours->standardIcon(which)), imageOf(ours->baseStyle()->standardIcon(which)));
}

QTEST_MAIN(TestWindowStyle)
#include "test_window_style.moc"
