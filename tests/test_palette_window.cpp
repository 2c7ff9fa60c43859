/*
 * Checks the colours a window shows under four palettes, by contrast ratio and by pixels read from
 * rendered widgets. For each data row, init saves the application palette, openUnder sets the
 * named one and then builds a fresh fixture window, and cleanup destroys the window and puts the
 * palette back. The helpers in the unnamed namespace build the palettes and compute the ratios, so
 * a verdict on contrast does not lean on the window's own code. Two tests take no rows: one pins
 * exact colours, the other swaps the palette while the window is open.
 */
#include "window_fixture.h"

#include <QLabel>
#include <QPalette>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

// Every text of the window reads on its background under light and dark palettes alike, and a
// pressed toolbar switch is told from a released one.
class TestPaletteWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boxesRead_data();
    void boxesRead();
    void labelsLinkAndLampsRead_data();
    void labelsLinkAndLampsRead();
    void pressedSwitchesShow_data();
    void pressedSwitchesShow();
    void picturesStayVisible_data();
    void picturesStayVisible();
    void lightPaletteKeepsTheClassicLook();
    void displayBoxesShowTheirFocus_data();
    void displayBoxesShowTheirFocus();
    void aChangedPaletteIsFollowed();

private:
    void palettes();
    void openUnder(const QString &which);
    // Holds a window only between openUnder() and cleanup(), so a test must call openUnder()
    // before it touches fx.
    std::unique_ptr<WindowFixture> fx;
    QPalette original;
};

namespace {

// WCAG 2.1, written out here independently of the window's own helper.
double relativeLuminance(const QColor &c)
{
    // Undoes the sRGB gamma of one channel scaled to 0..1, with a straight line near black and a
    // power curve above. Channel 53 gives 53 / 255 = 0.208 and comes out as about 0.036.
    const auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey has the luminance of its single channel value, black
    // gives 0 and white gives 1.
    return 0.2126 * lin(c.red() / 255.0) + 0.7152 * lin(c.green() / 255.0)
           + 0.0722 * lin(c.blue() / 255.0);
}

// The lighter colour goes on top, so the order of the arguments does not matter and the result
// runs from 1 (equal luminance) to 21 (black and white). White on QColor(53, 53, 53) is 1.05 /
// 0.0856, about 12.27.
double contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString ratioText(const QColor &fg, const QColor &bg)
{
    return QStringLiteral("%1 on %2: %3").arg(fg.name(), bg.name()).arg(contrast(fg, bg), 0, 'f', 2);
}

// Active and Inactive get the same colours, so a window looks alike whether or not it is the
// active one. The window colour also serves for buttons and alternate rows.
QPalette darkPalette(const QColor &window, const QColor &base, const QColor &text,
                     const QColor &highlight, const QColor &link)
{
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Link, link);
        p.setColor(group, QPalette::ToolTipBase, base);
        p.setColor(group, QPalette::ToolTipText, text);
    }
    // Disabled text is a mid grey, and the disabled base takes the window colour. 0x7f grey on
    // 0x35 grey comes to about 3.06:1, just above the 3.0 that boxesRead asks of disabled boxes,
    // so there is little room to darken it.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7f, 0x7f, 0x7f));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7f, 0x7f, 0x7f));
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

// A name that matches none of the three comparisons gets the Adwaita colours, so a misspelt row
// name would quietly test that palette instead of failing.
QPalette paletteNamed(const QString &which, const QPalette &original)
{
    if (which == QLatin1String("Qt default"))
        return original;
    if (which == QLatin1String("Fusion light")) {
        // The caller owns the style that create() returns. It is used only to ask for its palette,
        // which is returned by value and outlives it; the application's style is not changed.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion->standardPalette();
    }
    if (which == QLatin1String("Fusion dark"))
        return darkPalette(QColor(53, 53, 53), QColor(42, 42, 42), Qt::white, QColor(42, 130, 218),
                           QColor(42, 130, 218));
    // GTK's Adwaita dark as the platform theme gives it.
    return darkPalette(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d), QColor(0xee, 0xee, 0xec),
                       QColor(0x15, 0x53, 0x9e), QColor(0x1b, 0x6a, 0xcb));
}

// A box's background as drawn: a pixel inside its frame, left of any right-aligned text.
QColor drawnBase(QLineEdit *box)
{
    // grab() renders the widget anew on each call, so the pixel reflects the state at that moment,
    // focus tint included.
    const QImage image = box->grab().toImage();
    return image.pixelColor(4, image.height() / 2);
}

} // namespace

// Qt Test runs this before every data row, not once per test function.
void TestPaletteWindow::init() { original = QApplication::palette(); }

void TestPaletteWindow::cleanup()
{
    // The window goes first, so restoring the palette does not send a palette change through a
    // window that is about to die. Qt Test calls cleanup after a failed row too.
    fx.reset();
    QApplication::setPalette(original);
}

void TestPaletteWindow::openUnder(const QString &which)
{
    // The palette is in place before the window exists, so these tests see the colours chosen at
    // construction. Following a later change is left to aChangedPaletteIsFollowed.
    QApplication::setPalette(paletteNamed(which, original));
    fx = std::make_unique<WindowFixture>();
    fx->open();
}

void TestPaletteWindow::palettes()
{
    // The column name must match the variable in each QFETCH, and the row texts must match the
    // names that paletteNamed compares.
    QTest::addColumn<QString>("which");
    for (const char *name : {"Qt default", "Fusion light", "Fusion dark", "GTK Adwaita dark"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPaletteWindow::boxesRead_data() { palettes(); }

void TestPaletteWindow::boxesRead()
{
    QFETCH(QString, which);
    openUnder(which);
    // Sixteen boxes in all: four of Text1, four single ones, and two for each of the four columns.
    QStringList names;
    for (int i = 0; i < 4; ++i)
        names << QStringLiteral("Text1(%1)").arg(i);
    names << QStringLiteral("Text2") << QStringLiteral("Text3") << QStringLiteral("Label4")
          << QStringLiteral("Label5");
    for (const char *column : {"Lblarri", "Lblaba", "Lblarri2", "lbl2"})
        for (int i = 0; i < 2; ++i)
            names << QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(i);
    // Unfocused and focused: clicking a coefficient box is what tints it.
    for (bool focused : {false, true}) {
        // The unfocused pass goes through all the boxes before the first click, so no tint from a
        // click can leak into it.
        for (const QString &name : names) {
            QLineEdit *box = fx->box(name);
            QVERIFY(box);
            // Disabled boxes take this branch in both passes, as a click could not give them
            // focus.
            if (!box->isEnabled()) {
                // Switched off (Siempre = 0): exempt from the text rule, still legible.
                const QColor base = box->palette().color(QPalette::Disabled, QPalette::Base);
                const QColor text = box->palette().color(QPalette::Disabled, QPalette::Text);
                QVERIFY2(contrast(text, base) >= 3.0, qPrintable(name + ": " + ratioText(text, base)));
                continue;
            }
            if (focused) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                QTRY_COMPARE(QApplication::focusWidget(), box);
            }
            // The Active group is named outright, so the result does not depend on whether the
            // platform has activated the window.
            const QColor base = box->palette().color(QPalette::Active, QPalette::Base);
            const QColor text = box->palette().color(QPalette::Active, QPalette::Text);
            QVERIFY2(contrast(text, base) >= 4.5,
                     qPrintable(name + (focused ? " focused: " : ": ") + ratioText(text, base)));
            // The ratio above trusts the palette; this makes sure the box really paints that base.
            // Comparing rgb() leaves out alpha and the way each QColor stores its value.
            QVERIFY2(drawnBase(box).rgb() == base.rgb(),
                     qPrintable(name + ": drawn " + drawnBase(box).name() + ", base " + base.name()));
        }
    }
}

void TestPaletteWindow::labelsLinkAndLampsRead_data() { palettes(); }

void TestPaletteWindow::labelsLinkAndLampsRead()
{
    QFETCH(QString, which);
    openUnder(which);
    // The search is recursive, so labels nested in other widgets count too. Empty or hidden ones
    // show nothing to read.
    for (QLabel *label : fx->form->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        const QColor bg = label->palette().color(QPalette::Active, QPalette::Window);
        const QColor fg = label->palette().color(QPalette::Active, QPalette::WindowText);
        QVERIFY2(contrast(fg, bg) >= 4.5, qPrintable(label->objectName() + ": " + ratioText(fg, bg)));
    }
    // Num Lock is off on the offscreen platform: its lamp is dimmed, not faded out.
    auto *lamp = fx->child<QLabel>(QStringLiteral("StatusBar1:6"));
    const QColor off = lamp->palette().color(QPalette::Active, QPalette::WindowText);
    const QColor lit = fx->child<QLabel>(QStringLiteral("StatusBar1:7"))
                           ->palette()
                           .color(QPalette::Active, QPalette::WindowText);
    // The loop above has already held visible lamps with text to 4.5:1, so here it is enough that
    // the two states differ in colour.
    QVERIFY(off != lit);
}

void TestPaletteWindow::pressedSwitchesShow_data() { palettes(); }

void TestPaletteWindow::pressedSwitchesShow()
{
    QFETCH(QString, which);
    openUnder(which);
    auto *bar = fx->child<QToolBar>(QStringLiteral("Toolbar1"));
    QAction *button = fx->action(QStringLiteral("Toolbar1:Sim"));
    QVERIFY(bar && button);
    QWidget *face = bar->widgetForAction(button);
    QVERIFY(face);
    const QColor barColour = face->palette().color(QPalette::Active, QPalette::Window);
    // Set explicitly so that the first picture shows the released state whatever the window starts
    // with. setChecked emits toggled but not triggered.
    button->setChecked(false);
    const QImage released = face->grab().toImage();
    button->setChecked(true);
    const QImage pressed = face->grab().toImage();
    // The edge of a pressed switch stands out from the bar by WCAG's 3:1 for a control's state;
    // a released one does not draw that edge.
    const QColor edge = pressed.pixelColor(1, pressed.height() / 2);
    QVERIFY2(contrast(edge, barColour) >= 3.0, qPrintable(ratioText(edge, barColour)));
    QVERIFY(released.pixelColor(1, released.height() / 2) != edge);
    button->setChecked(false);
}

void TestPaletteWindow::displayBoxesShowTheirFocus_data() { palettes(); }

void TestPaletteWindow::displayBoxesShowTheirFocus()
{
    QFETCH(QString, which);
    openUnder(which);
    QLineEdit *box = fx->box(QStringLiteral("Lblarri2(0)"));
    // Taken before the click as the reference for both later comparisons: the focused shade must
    // differ from it, and the box must return to it once focus leaves.
    const QColor before = drawnBase(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    const QColor focused = drawnBase(box);
    QVERIFY2(focused != before, qPrintable(focused.name()));
    const QColor text = box->palette().color(QPalette::Active, QPalette::Text);
    QVERIFY2(contrast(text, focused) >= 4.5, qPrintable(ratioText(text, focused)));
    fx->box(QStringLiteral("Text1(0)"))->setFocus(Qt::TabFocusReason);
    QCOMPARE(drawnBase(box), before);
}

void TestPaletteWindow::picturesStayVisible_data() { palettes(); }

void TestPaletteWindow::picturesStayVisible()
{
    QFETCH(QString, which);
    openUnder(which);
    auto *bar = fx->child<QToolBar>(QStringLiteral("Toolbar1"));
    const QColor barColour = bar->palette().color(QPalette::Active, QPalette::Window);
    // Each picture, as the bar shows it, holds strokes of 3:1 against what lies right under
    // them: the bar, or a plate of the picture's own.
    for (const char *key : {"Eje", "Si=0", "Not", "Sie", "Ava", "Ace"}) {
        QAction *button = fx->action(QStringLiteral("Toolbar1:") + QLatin1String(key));
        const QImage image =
            button->icon().pixmap(bar->iconSize(), 1.0).toImage().convertToFormat(
                QImage::Format_ARGB32);
        // An opaque pixel in the middle of the second row from the top is taken as a plate behind
        // the picture; otherwise the strokes are measured against the bar.
        QColor ground = barColour;
        const QColor corner = image.pixelColor(image.width() / 2, 1);
        if (corner.alpha() == 255)
            ground = corner;
        // Starts at 1, the lowest possible ratio, so a picture without a single opaque pixel
        // fails. Partly transparent pixels are skipped because their final colour depends on what
        // they blend with. One pixel at 3:1 is enough to pass.
        double best = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() == 255)
                    best = std::max(best, contrast(c, ground));
            }
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1: %2").arg(key).arg(best)));
        if (ground != barColour) // a plate stands out from the bar itself
            QVERIFY2(contrast(ground, barColour) >= 3.0, qPrintable(ratioText(ground, barColour)));
    }
}

// Pins exact colours where the other tests ask for ratios, so a new shade fails here even if it
// reads well.
void TestPaletteWindow::lightPaletteKeepsTheClassicLook()
{
    openUnder(QStringLiteral("Fusion light"));
    QLineEdit *box = fx->box(QStringLiteral("Text1(1)"));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 192));
    QCOMPARE(fx->child<QLabel>(QStringLiteral("Label1"))->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
}

void TestPaletteWindow::aChangedPaletteIsFollowed()
{
    openUnder(QStringLiteral("Fusion light"));
    QApplication::setPalette(paletteNamed(QStringLiteral("Fusion dark"), original));
    // Lets the open window handle pending events from the palette change before its colours are
    // read.
    QCoreApplication::processEvents();
    QLineEdit *box = fx->box(QStringLiteral("Text1(2)"));
    const QColor base = box->palette().color(QPalette::Active, QPalette::Base);
    const QColor text = box->palette().color(QPalette::Active, QPalette::Text);
    // A bound rather than an exact colour: the dark palette's base of 42 has a luminance of about
    // 0.023, while the white base of the light one has 1.
    QVERIFY2(relativeLuminance(base) < 0.1, qPrintable(base.name()));
    QVERIFY2(contrast(text, base) >= 4.5, qPrintable(ratioText(text, base)));
}

QTEST_MAIN(TestPaletteWindow)
#include "test_palette_window.moc"
