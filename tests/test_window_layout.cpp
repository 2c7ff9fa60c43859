/*
 * Builds the calculator window through a WindowFixture and compares what it shows and does with
 * tables of expected values. Qt Test runs the slots in the order they are declared; a slot whose
 * name ends in _data fills a table, and its partner runs once for each row. The tests share the
 * window held in fx: one that changes it calls touch(), and init() then opens a fresh window
 * before the next row. Controls are found by object name, and points and places are given in the
 * coordinates of the central widget, which begins just below the menu bar. Input is sent as Qt
 * events or action calls, and results are read back from widgets, actions, accessible interfaces
 * and the fixture's records.
 */
#include "window_fixture.h"

#include <cmath>

#include "common/regional_formats.h"
#include "window/pictures.h"
#include "window/x11_keyboard.h"
#ifdef CUADRIX_HAVE_X11
#include "x11_locks.h"
#endif

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <limits>

// The window's inventory as it stands before anything is calculated (every control with its
// place, the menus, the toolbar, the status bar, the fixed size and the focus order), and the
// way clicks, keys and menu choices reach their handlers.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    // Opens the first window here, so init() finds touched false before the first test and does
    // not open a second one.
    void initTestCase();
    // Qt Test calls this before each row of a data-driven test, not just once per test function,
    // so a row that changed the window does not pass it on to the next row.
    void init();
    void cleanupTestCase();

    // Qt Test pairs a test with its table purely by name: controlPlaces_data() feeds
    // controlPlaces(). Renaming one of the two without the other leaves the test without its
    // columns, and its QFETCH calls then fail.
    void controlPlaces_data();
    void controlPlaces();
    void autoSizedLabels_data();
    void autoSizedLabels();
    void rowTitlesAreReadable_data();
    void rowTitlesAreReadable();
    void captions_data();
    void captions();
    void fonts_data();
    void fonts();
    void linkLabel();
    void coefficientBoxes();
    void resultBoxes_data();
    void resultBoxes();
    void displayBoxes_data();
    void displayBoxes();
    void buttonsAreNotDefault_data();
    void buttonsAreNotDefault();

    // The declaration order is also the running order, so an inventory test placed after one that
    // calls touch() costs a new window, while neighbours that leave it alone share one.
    void coversStack_data();
    void coversStack();
    void hiddenCoverShowsItsLine();

    void windowIsFixed();
    void windowFlags();
    void resizeKeepsSize();

    void menuBarOrder();
    void menuOrder_data();
    void menuOrder();
    void menuItems_data();
    void menuItems();
    void subMenusAreNamed_data();
    void subMenusAreNamed();

    void toolbarPositions_data();
    void toolbarPositions();
    void toolbarLook();
    void storedPicturesAreTheDrawnOnes_data();
    void storedPicturesAreTheDrawnOnes();

    void statusPanels_data();
    void statusPanels();
    void messagePanelFitsItsTexts();
    void statusClockAndDate();
    void insertKeyLightsItsPanel();

    void tabOrder_data();
    void tabOrder();
    void tabSkipsDisplayBoxes();

    void activationFocusesFirstBox();
    void shortcutsReachTheirItems_data();
    void shortcutsReachTheirItems();
    void switchItemsFlipOnce_data();
    void switchItemsFlipOnce();
    void toolbarButtonsRunTheirCommand_data();
    void toolbarButtonsRunTheirCommand();
    void calculateButtonRunsTheCommand();
    void resultBoxChangeEchoes();
    void wideSolutionShowsItsStart_data();
    void wideSolutionShowsItsStart();
    void cutTextIsOfferedWhole_data();
    void cutTextIsOfferedWhole();
    void cutFollowsTheLaidOutWidth_data();
    void cutFollowsTheLaidOutWidth();
    void clickedBoxScrollsThroughItsText_data();
    void clickedBoxScrollsThroughItsText();
    void label3ClickTogglesTheXTerm();
    void rightPressOpensPopup_data();
    void rightPressOpensPopup();
    void menuAfterEscapeActsOnTheEditedBox();
    void panelClickSetsItsTooltip();
    void closeAsksNothing();

    void valueControlsAreNamed_data();
    void valueControlsAreNamed();
    void lampsSayOnAndOff();
    void lampsFollowTheLockKeys_data();
    void lampsFollowTheLockKeys();
    void xLabelIsACheckableButton();
    void menuItemsAreNamedFromTheStart_data();
    void menuItemsAreNamedFromTheStart();

private:
    // The toolbar and the status bar are children of this widget as well, so their places and
    // those of the controls share one origin. It needs an open window, as fx is dereferenced
    // without a check.
    QWidget *client() const { return fx->form->centralWidget(); }
    // Replaces the window and clears the mark. Pointers to widgets or actions taken from the
    // former window are dangling afterwards, so tests look them up anew each time.
    void openWindow();
    // A test that changes the window (focus, keys, hidden items) marks it, and the next test
    // gets a new one; the inventory checks share one window.
    void touch() { touched = true; }

    // Owns the fixture, and through it the window, from one openWindow() to the next. It is null
    // just before the first call and after cleanupTestCase().
    std::unique_ptr<WindowFixture> fx;
    // Set before a test makes its change, not after: a failing QVERIFY or QCOMPARE returns from
    // the test at once, and a mark placed at the end would then be skipped and the altered window
    // handed on.
    bool touched = false;
};

// The order matters here: the old fixture goes first, then a new one is made, the options are
// preset, and the window is opened last so that it starts from those presets.
void TestWindowLayout::openWindow()
{
    // Assigning straight from make_unique would build the new fixture while the old one still
    // existed. The reset makes sure that two fixtures are not alive at the same time.
    fx.reset();
    fx = std::make_unique<WindowFixture>();
    // Every option off, as the window is designed; the remembered options are start-up's
    // business and are tested there.
    for (const char *key : {"ontop", "sieg", "nota", "simpli", "simplireal", "avan"})
        fx->preset(QString::fromLatin1(key), QStringLiteral("0"));
    fx->open();
    // Cleared last, once the fresh window is open; from here tests may share it until one of them
    // calls touch().
    touched = false;
}

void TestWindowLayout::initTestCase() { openWindow(); }

void TestWindowLayout::init()
{
    if (touched)
        openWindow();
}

// Destroys the last window inside the test run instead of leaving it to the destructor of the test
// object.
void TestWindowLayout::cleanupTestCase() { fx.reset(); }

// ---- controls ----

void TestWindowLayout::controlPlaces_data()
{
    // The row name repeats the control name so that a failure report says which control is out of
    // place. The geometry is x, y, width and height, counted from the top left corner of the
    // central widget.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");

    const QString edit = QStringLiteral("QLineEdit");
    const QString label = QStringLiteral("QLabel");
    const QString line = QStringLiteral("QFrame");
    auto row = [](const char *name, const QString &kind, int x, int y, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << kind << QRect(x, y, w, h);
    };
    row("Text1(0)", edit, 8, 49, 120, 19);
    row("Label2", label, 128, 49, 23, 19);
    row("Text1(1)", edit, 160, 49, 128, 19);
    row("Label3", label, 288, 49, 23, 19);
    row("Text1(2)", edit, 320, 49, 136, 19);
    row("Text1(3)", edit, 480, 49, 120, 19);
    // Label4 starts at x 64, while the row title Lblsol1 starts at x 8 on nearly the same height,
    // so a long caption runs into it. rowTitlesAreReadable() checks which of the two lies on top.
    row("Label4", edit, 64, 69, 153, 19);
    row("Text2", edit, 64, 89, 153, 19);
    row("Label5", edit, 63, 133, 153, 19);
    row("Text3", edit, 64, 153, 153, 19);
    row("Lblarri(0)", edit, 234, 78, 151, 19);
    row("Lblaba(0)", edit, 234, 104, 151, 19);
    row("Lblarri(1)", edit, 237, 142, 151, 19);
    row("Lblaba(1)", edit, 237, 168, 151, 19);
    row("Lblarri2(0)", edit, 416, 78, 128, 19);
    row("lbl2(0)", edit, 416, 104, 128, 19);
    row("Lblarri2(1)", edit, 416, 142, 128, 19);
    row("lbl2(1)", edit, 416, 168, 128, 19);
    // The lines are one pixel high and sit between a pair of boxes. Line1 at y 97 follows
    // Lblarri(0), which covers y 78 to 96, and comes before Lblaba(0), which starts at 104.
    row("Line1", line, 240, 97, 152, 1);
    row("Line2", line, 240, 161, 152, 1);
    row("Line4", line, 416, 97, 128, 1);
    row("Line3", line, 416, 161, 128, 1);
    // These three labels are large enough to lie over the boxes and lines of the rows above:
    // lblpantalla1 spans x 224 to 393 and y 72 to 192. Moving one of them also affects the points
    // used in coversStack_data() and rightPressOpensPopup_data().
    row("lblpantalla1", label, 224, 72, 170, 121);
    row("Lblpantalla2(0)", label, 400, 72, 151, 60);
    row("Lblpantalla2(1)", label, 400, 136, 147, 58);
    row("CmdCal", QStringLiteral("QPushButton"), 552, 113, 81, 29);
    row("CmdSal", QStringLiteral("QPushButton"), 552, 177, 81, 25);
    row("Toolbar1", QStringLiteral("QToolBar"), 0, 0, 636, 40);
    // The status bar starts at 207 and is 25 high, so it ends exactly at the client height of 232
    // that windowIsFixed() expects.
    row("StatusBar1", QStringLiteral("QStatusBar"), 0, 207, 636, 25);
}

// Checks class, parent, geometry and visibility of one control. isVisible() is about being shown,
// not about being uncovered, so Line1 passes here although lblpantalla1 lies over it.
void TestWindowLayout::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);

    QWidget *w = fx->child(name);
    QVERIFY(w);
    // className() gives the name of the nearest class with its own Q_OBJECT. A subclass carrying
    // that macro would report its own name and fail here, even though a cast to the base class
    // would succeed.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget(), client());
    QCOMPARE(w->geometry(), geometry);
    QVERIFY(w->isVisible());
}

// Only the corner is listed for these labels, since their width and height follow from the font in
// use and may differ between machines.
void TestWindowLayout::autoSizedLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("topLeft");

    auto row = [](const char *name, int x, int y) {
        QTest::newRow(name) << QString::fromLatin1(name) << QPoint(x, y);
    };
    row("Lblig(0)", 464, 49);
    row("Lblsol1", 8, 73);
    row("Lblsol2", 8, 137);
    row("Lblig(6)", 224, 73);
    row("Lblig(5)", 224, 89);
    row("Lblig(8)", 224, 137);
    row("Lblig(7)", 224, 153);
    row("Lblig(1)", 400, 73);
    row("Lblig(3)", 400, 89);
    row("Lblig(4)", 400, 137);
    row("Lblig(2)", 400, 153);
    row("Label1", 16, 177);
}

// Auto-sized labels keep their place and fit their size to their caption in their font.
void TestWindowLayout::autoSizedLabels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, topLeft);

    auto *l = fx->child<QLabel>(name);
    QVERIFY(l);
    QCOMPARE(l->parentWidget(), client());
    QCOMPARE(l->pos(), topLeft);
    // The size must be the label's own size hint, which shows that it was fitted and not set by
    // hand. The font metrics below then confirm, apart from the hint, that the caption really has
    // room.
    QCOMPARE(l->size(), l->sizeHint());
    const QSize text = QFontMetrics(l->font()).size(Qt::TextSingleLine, l->text());
    QVERIFY2(l->width() >= text.width() && l->height() >= text.height(),
             qPrintable(QStringLiteral("%1 is cut").arg(name)));
}

void TestWindowLayout::rowTitlesAreReadable_data()
{
    // Each title is paired with the echo box that starts at x 64 or 63 beside it, the one place
    // where a title and a box can overlap.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("neighbour");
    QTest::newRow("Lblsol1 beside Label4") << "Lblsol1"
                                           << "Label4";
    QTest::newRow("Lblsol2 beside Label5") << "Lblsol2"
                                           << "Label5";
}

// Nothing lies over the caption of a row title, not even the echo box it runs into.
void TestWindowLayout::rowTitlesAreReadable()
{
    QFETCH(QString, name);
    QFETCH(QString, neighbour);
    auto *l = fx->child<QLabel>(name);
    QWidget *box = fx->child(neighbour);
    QVERIFY(l && box);
    const int textWidth = l->fontMetrics().horizontalAdvance(l->text());
    // The last pixel of the caption, at half the label's height. A caption 60 pixels wide that
    // starts at x 8 would end at 8 + 60 - 1 = 67, already inside the box that starts at 64, and
    // the label has to be the control found there.
    const QPoint end(l->x() + textWidth - 1, l->geometry().center().y());
    QCOMPARE(client()->childAt(end), l);
    // Where the caption does not reach, the echo box is still there to click.
    QCOMPARE(client()->childAt(box->geometry().center()), box);
}

void TestWindowLayout::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");

    auto row = [](const char *name, const QString &caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption;
    };
    row("Label2", QStringLiteral("X²"));
    row("Label3", QStringLiteral("X"));
    row("Lblig(0)", QStringLiteral("="));
    // Starts at 1 because Lblig(0) is the equals sign of the equation, listed above; the other
    // eight are dashes.
    for (int i = 1; i <= 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Lblig(%1)").arg(i)))
            << QStringLiteral("Lblig(%1)").arg(i) << QStringLiteral("-");
    row("Lblsol1", QStringLiteral("Solución 1:"));
    row("Lblsol2", QStringLiteral("Solución 2:"));
    // The three covers have no text. A null QString compares equal to an empty one, so these rows
    // ask for an empty caption.
    row("lblpantalla1", QString());
    row("Lblpantalla2(0)", QString());
    row("Lblpantalla2(1)", QString());
    row("Label1", QStringLiteral("https://cuadrix.example.org"));
    // text() returns the caption with its ampersand, so these rows fix the Alt key of each button
    // together with the visible words.
    row("CmdCal", QStringLiteral("&Calcular"));
    row("CmdSal", QStringLiteral("&Salir"));
}

// QLabel and QPushButton have no common base with a text() method, hence the two casts. A row
// naming another kind of control fails instead of passing unchecked.
void TestWindowLayout::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);

    QWidget *w = fx->child(name);
    QVERIFY(w);
    if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->text(), caption);
    else if (auto *b = qobject_cast<QPushButton *>(w))
        QCOMPARE(b->text(), caption);
    else
        QFAIL("neither a label nor a button");
}

void TestWindowLayout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("styleHint");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("framed");

    // Three columns of look go with each name: the family kind as a style hint, the size in
    // points, which may be fractional, and whether a box frame is drawn around the label.
    QTest::newRow("Label2") << "Label2" << int(QFont::SansSerif) << 8.25 << true << true;
    QTest::newRow("Label3") << "Label3" << int(QFont::SansSerif) << 8.25 << true << true;
    QTest::newRow("Lblig(0)") << "Lblig(0)" << int(QFont::SansSerif) << 8.25 << true << false;
    for (int i = 1; i <= 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("dash Lblig(%1)").arg(i)))
            << QStringLiteral("Lblig(%1)").arg(i) << int(QFont::Serif) << 15.75 << true << false;
}

void TestWindowLayout::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, styleHint);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, framed);

    auto *l = fx->child<QLabel>(name);
    QVERIFY(l);
    QCOMPARE(int(l->font().styleHint()), styleHint);
    // An installed family, taken as it is: no face of the window sends Qt looking for a
    // substitute. The sans-serif one is the family of the controls' own font.
    QVERIFY2(QFontDatabase::families().contains(l->font().family()),
             qPrintable(l->font().family()));
    // QFontInfo describes the font that is really used after matching, while font() describes the
    // one asked for. Equal families mean that the request was met as it stands.
    QCOMPARE(QFontInfo(l->font()).family(), l->font().family());
    // The sans-serif labels must also agree with the application font. For the serif dashes it is
    // enough that the family is installed and used unchanged.
    if (styleHint == QFont::SansSerif)
        QCOMPARE(l->font().family(), QFontInfo(QApplication::font()).family());
    QCOMPARE(l->font().pointSizeF(), points);
    QCOMPARE(l->font().bold(), bold);
    // Compares two booleans, so it works both ways: a framed row needs the Box shape, and an
    // unframed row fails if it has one. Line width and centring are then checked for framed labels
    // alone.
    QCOMPARE(l->frameShape() == QFrame::Box, framed);
    if (framed) {
        QCOMPARE(l->lineWidth(), 1);
        QCOMPARE(l->alignment(), Qt::AlignCenter);
    }
}

// Covers the look that marks Label1 as a link: blue, underlined, with a hand cursor. It does not
// click the label. NoFocus keeps the link out of the round of Tab that tabSkipsDisplayBoxes()
// walks.
void TestWindowLayout::linkLabel()
{
    auto *l = fx->child<QLabel>(QStringLiteral("Label1"));
    QVERIFY(l);
    QCOMPARE(l->font().family(), QFontInfo(QApplication::font()).family());
    QCOMPARE(l->font().pointSizeF(), 12.0);
    QVERIFY(l->font().underline());
    QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(l->focusPolicy(), Qt::NoFocus);

    auto *x = fx->child<QLabel>(QStringLiteral("Label3"));
    QCOMPARE(x->toolTip(), QStringLiteral("Clic: pone o quita un valor de X."));
}

void TestWindowLayout::coefficientBoxes()
{
    // A focused box is highlighted; with the focus elsewhere all four show their own colour.
    touch();
    auto *button = fx->child<QPushButton>(QStringLiteral("CmdSal"));
    button->setFocus(Qt::OtherFocusReason);
    // Focus may arrive through the event loop, so the check is repeated while events are
    // processed. Reading the colours before the button has the focus could still find the
    // highlight in a box.
    QTRY_COMPARE(QApplication::focusWidget(), button);
    for (int i = 0; i < 4; ++i) {
        QLineEdit *box = fx->box(QStringLiteral("Text1(%1)").arg(i));
        QVERIFY(box);
        // alignment() holds a vertical part too, so it is masked down to the horizontal flags
        // before the comparison; without the mask a vertical centring flag would make it fail.
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(!box->isReadOnly());
        QVERIFY(box->hasFrame());
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    }
}

void TestWindowLayout::resultBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Text2") << "Text2";
    QTest::newRow("Text3") << "Text3";
}

// A result box cannot be typed into, yet it keeps StrongFocus and so stays a stop of the Tab
// order. That is the difference from the display boxes, which take ClickFocus. The empty text
// holds because nothing has been calculated in this window.
void TestWindowLayout::resultBoxes()
{
    QFETCH(QString, name);
    QLineEdit *box = fx->box(name);
    QVERIFY(box);
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(box->isReadOnly());
    QVERIFY(box->hasFrame());
    QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    QVERIFY(box->text().isEmpty());
}

void TestWindowLayout::displayBoxes_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Label4", "Label5", "Lblarri(0)", "Lblarri(1)", "Lblaba(0)",
                             "Lblaba(1)", "Lblarri2(0)", "Lblarri2(1)", "lbl2(0)", "lbl2(1)"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// These line edits are made to look like labels: no frame, and a ground in the colour of the
// window. ClickFocus leaves them out of the Tab order but still lets a click put the caret in
// them, which clickedBoxScrollsThroughItsText() relies on.
void TestWindowLayout::displayBoxes()
{
    QFETCH(QString, name);
    QLineEdit *box = fx->box(name);
    QVERIFY(box);
    QVERIFY(box->isReadOnly());
    QVERIFY(!box->hasFrame());
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(box->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(box->palette().color(QPalette::Base), fx->form->palette().color(QPalette::Window));
    QVERIFY(box->text().isEmpty());
}

void TestWindowLayout::buttonsAreNotDefault_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("CmdCal") << "CmdCal";
    QTest::newRow("CmdSal") << "CmdSal";
}

// The two properties are separate in Qt: an auto-default button can become the default one when it
// gets the focus in a dialog, even if isDefault() was false before. Both therefore have to be off.
void TestWindowLayout::buttonsAreNotDefault()
{
    QFETCH(QString, name);
    auto *b = fx->child<QPushButton>(name);
    QVERIFY(b);
    QVERIFY(!b->isDefault());
    QVERIFY(!b->autoDefault());
}

// ---- stacking of the cover labels ----

void TestWindowLayout::coversStack_data()
{
    // Each row gives one point where the cover must win and one where a box must win. In the first
    // row (300, 97) lies on Line1 and inside lblpantalla1, and (300, 85) lies inside both the same
    // cover and Lblarri(0), which spans y 78 to 96.
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("under"); // a line or dash label the cover hides
    QTest::addColumn<QPoint>("hidden"); // a point of it inside the cover
    QTest::addColumn<QString>("above"); // a display box that shows through the cover
    QTest::addColumn<QPoint>("shown");

    QTest::newRow("fraction cover over the bar of row 0")
        << "lblpantalla1"
        << "Line1" << QPoint(300, 97) << "Lblarri(0)" << QPoint(300, 85);
    QTest::newRow("fraction cover over the bar of row 1")
        << "lblpantalla1"
        << "Line2" << QPoint(300, 161) << "Lblaba(1)" << QPoint(300, 175);
    QTest::newRow("fraction cover over an upper dash")
        << "lblpantalla1"
        << "Lblig(6)" << QPoint(227, 85) << "Lblaba(0)" << QPoint(240, 110);
    QTest::newRow("fraction cover over a lower dash")
        << "lblpantalla1"
        << "Lblig(7)" << QPoint(227, 165) << "Lblarri(1)" << QPoint(240, 150);
    QTest::newRow("exact cover of row 0 over its bar")
        << "Lblpantalla2(0)"
        << "Line4" << QPoint(480, 97) << "Lblarri2(0)" << QPoint(480, 85);
    QTest::newRow("exact cover of row 0 over a dash")
        << "Lblpantalla2(0)"
        << "Lblig(1)" << QPoint(403, 85) << "lbl2(0)" << QPoint(480, 110);
    QTest::newRow("exact cover of row 1 over its bar")
        << "Lblpantalla2(1)"
        << "Line3" << QPoint(480, 161) << "lbl2(1)" << QPoint(480, 175);
    QTest::newRow("exact cover of row 1 over a dash")
        << "Lblpantalla2(1)"
        << "Lblig(4)" << QPoint(403, 150) << "Lblarri2(1)" << QPoint(480, 150);
}

// The stacking is shown in two ways: by asking which control is on top at a point, and by the
// order of the children. Together they fix the layers: lines and dashes at the bottom, covers over
// them, display boxes on top.
void TestWindowLayout::coversStack()
{
    QFETCH(QString, cover);
    QFETCH(QString, under);
    QFETCH(QPoint, hidden);
    QFETCH(QString, above);
    QFETCH(QPoint, shown);

    QWidget *c = fx->child(cover);
    QWidget *u = fx->child(under);
    QWidget *a = fx->child(above);
    QVERIFY(c && u && a);
    QVERIFY(c->isVisible());
    // The points must lie where the controls overlap, or the stacking proves nothing.
    QVERIFY(c->geometry().contains(hidden) && u->geometry().contains(hidden));
    QVERIFY(c->geometry().contains(shown) && a->geometry().contains(shown));

    QCOMPARE(client()->childAt(hidden), c);
    QCOMPARE(client()->childAt(shown), a);

    // Qt paints the children of a widget in list order, the later ones over the earlier, and
    // raise() moves a child to the end of the list. Creating or raising controls in another order
    // changes these indexes.
    const QObjectList order = client()->children();
    QVERIFY(order.indexOf(u) < order.indexOf(c));
    QVERIFY(order.indexOf(c) < order.indexOf(a));
}

// The counterpart of coversStack(): with lblpantalla1 hidden, the same point (300, 97) must give
// Line1, since childAt() passes over hidden widgets. Hiding the cover is thus enough to bring the
// line out, without restacking anything.
void TestWindowLayout::hiddenCoverShowsItsLine()
{
    touch();
    QWidget *cover = fx->child(QStringLiteral("lblpantalla1"));
    QWidget *line = fx->child(QStringLiteral("Line1"));
    QVERIFY(cover && line);
    cover->hide();
    QCOMPARE(client()->childAt(QPoint(300, 97)), line);
}

// ---- the window ----

void TestWindowLayout::windowIsFixed()
{
    Form1 *form = fx->form.get();
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(client()->size(), QSize(636, 232));
    // A minimum equal to the maximum is what fixes the size. It is checked for the central widget
    // and for the form, because either of them alone could let the layout give way.
    QCOMPARE(client()->minimumSize(), client()->maximumSize());
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), form->minimumSize());
    // The client area is all that lies below the menu bar.
    QCOMPARE(client()->geometry().top(), form->menuBar()->geometry().bottom() + 1);
    // The form adds nothing but the menu bar to the 232 rows of the client area, because the
    // toolbar and the status bar lie inside that area.
    QCOMPARE(form->height(), form->menuBar()->height() + 232);
    QCOMPARE(form->width(), 636);
    QVERIFY(!form->windowIcon().isNull());
}

// The missing maximize hint goes with the fixed size. The missing stay-on-top hint belongs to a
// window opened with its options off, as openWindow() does.
void TestWindowLayout::windowFlags()
{
    const Qt::WindowFlags flags = fx->form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowStaysOnTopHint));
}

// Asks for a size that is too large and then for one that is too small, because a window with just
// a minimum or just a maximum would pass one of the two. Events are processed after each request,
// so that a change arriving late is seen too.
void TestWindowLayout::resizeKeepsSize()
{
    touch();
    Form1 *form = fx->form.get();
    const QSize before = form->size();
    form->resize(before + QSize(200, 150));
    QCoreApplication::processEvents();
    QCOMPARE(form->size(), before);
    form->resize(QSize(100, 80));
    QCoreApplication::processEvents();
    QCOMPARE(form->size(), before);
}

// ---- menus ----

namespace {

// Lists the object names in the order of the widget's actions. Hidden items and separators are
// part of that list, so the expected lists must name them as well.
QStringList actionNames(const QWidget *w)
{
    QStringList names;
    for (const QAction *a : w->actions())
        names << a->objectName();
    return names;
}

} // namespace

void TestWindowLayout::menuBarOrder()
{
    QMenuBar *bar = fx->form->menuBar();
    // Comparing the names first also fixes their number: a list of another length ends the test
    // here, and the at(i) calls below stay in range.
    QCOMPARE(actionNames(bar),
             QStringList({"mnuArchivo", "mnuEdi", "mnuOpci", "mnuAyuda", "mnuTarea"}));
    const QStringList captions = {"&Archivo", "&Edición", "&Opciones", "A&yuda", "Menú"};
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(bar->actions().at(i)->text(), captions.at(i));
        // The fifth menu, mnuTarea, belongs to the bar but is hidden there. A right press on the
        // window opens it as a pop-up, as rightPressOpensPopup() checks.
        QCOMPARE(bar->actions().at(i)->isVisible(), i < 4);
    }
}

void TestWindowLayout::menuOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");

    // Separators are listed under their own object names, spelled as in the window, including
    // munsepa3 and munsepa4. A sub-menu appears under the name of the action that opens it, so
    // mnuPi is an item of mnuOpci and also a menu with a row of its own.
    QTest::newRow("mnuArchivo") << "mnuArchivo"
                                << QStringList{"mnuCalcular", "mnuPasos", "mnuPracticar",
                                               "mnuHoja", "mnusepa2", "mnuSalir2"};
    QTest::newRow("mnuEdi") << "mnuEdi"
                            << QStringList{"mnuDeshacer",   "mnusepa4",      "mnuCortar",
                                           "mnuCopiar",     "mnuPegar",      "mnusepa5",
                                           "mnuBorrar1",    "mnuBorrarTodo", "mnusepa3",
                                           "mnuseleccionar", "mnusepa7",     "mnuEcuacion",
                                           "mnusepaResultados", "mnuCopiarResultados"};
    QTest::newRow("mnuOpci") << "mnuOpci"
                             << QStringList{"mnuPi",         "mnuElv",        "mnuInvertir",
                                            "mnusepa6",      "mnuCentrar1",   "mnuCalcu1",
                                            "mnuEnviarCalc", "munsepa3",      "mnuNota",
                                            "mnuVisible1",   "mnuIgualacero", "mnusimplireal",
                                            "mnusimpli",     "munsepa4",      "mnuAvanzado"};
    QTest::newRow("mnuPi") << "mnuPi" << QStringList{"mnuPorpi", "mnuDivipi"};
    QTest::newRow("mnuElv") << "mnuElv" << QStringList{"mnuEleva2", "mnuElevar"};
    QTest::newRow("mnuAyuda") << "mnuAyuda" << QStringList{"mnuProv", "mnuManual", "mnuAcerca"};
    QTest::newRow("mnuTarea") << "mnuTarea"
                              << QStringList{"mnuMostrar", "mnuCentrar", "mnuBorrar", "mnuCalcu",
                                             "mnusepa0",   "mnuVisible", "mnusepa1",  "mnuSalir"};
}

void TestWindowLayout::menuOrder()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    auto *m = fx->child<QMenu>(menu);
    QVERIFY(m);
    QCOMPARE(actionNames(m), items);
}

void TestWindowLayout::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    // The defaults describe the commonest item: not checkable, visible and enabled. A row writes
    // out further arguments where it departs from that, and has to give the earlier ones to reach
    // a later one.
    auto row = [](const char *name, const QString &caption, const QKeySequence &shortcut,
                  bool checkable = false, bool visible = true, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << shortcut << checkable
                            << visible << enabled;
    };
    const QKeySequence none;
    row("mnuCalcular", "&Calcular", QKeySequence(Qt::Key_F5));
    row("mnuPasos", "&Pasos y gráfica", QKeySequence(Qt::SHIFT | Qt::Key_F5));
    row("mnuSalir2", "&Salir", QKeySequence(Qt::CTRL | Qt::Key_S));
    row("mnuDeshacer", "&Deshacer", QKeySequence(Qt::CTRL | Qt::Key_Z));
    row("mnuCortar", "Co&rtar", QKeySequence(Qt::CTRL | Qt::Key_X));
    row("mnuCopiar", "&Copiar", QKeySequence(Qt::CTRL | Qt::Key_C));
    row("mnuPegar", "&Pegar", QKeySequence(Qt::CTRL | Qt::Key_V));
    // An empty caption is the expected state before the menu has been opened. In
    // menuAfterEscapeActsOnTheEditedBox() this same item reads "&Borrar (1º)" once the menu drops
    // down over the first box. The shortcut is there from the start.
    row("mnuBorrar1", "", QKeySequence(Qt::Key_F4));
    row("mnuBorrarTodo", "B&orrar Todo", QKeySequence(Qt::CTRL | Qt::Key_F4));
    row("mnuseleccionar", "", none);
    row("mnuEcuacion", "Escribir &ecuación...", QKeySequence(Qt::CTRL | Qt::Key_E));
    row("mnuCopiarResultados", "Copiar res&ultados", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // The two sub-menus, mnuInvertir and the separator mnusepa6 start hidden. Their visible column
    // is false, which sends menuItems() through the branch that shows the item before reading its
    // enabled state.
    row("mnuPi", "Número &PI", none, false, false);
    row("mnuPorpi", "", QKeySequence(Qt::CTRL | Qt::Key_F1));
    row("mnuDivipi", "", QKeySequence(Qt::CTRL | Qt::Key_F2));
    row("mnuElv", "&Elevar a", none, false, false);
    row("mnuEleva2", "", QKeySequence(Qt::SHIFT | Qt::Key_F2));
    row("mnuElevar", "", QKeySequence(Qt::SHIFT | Qt::Key_F3));
    row("mnuInvertir", "", QKeySequence(Qt::CTRL | Qt::Key_I), false, false);
    row("mnuCentrar1", "C&entrar", QKeySequence(Qt::Key_F3));
    row("mnuCalcu1", "&Calculadora", QKeySequence(Qt::Key_F6));
    row("mnuEnviarCalc", "", QKeySequence(Qt::CTRL | Qt::Key_F6));
    // The checkable items are the option switches. Each must start unchecked, which agrees with
    // the options that openWindow() presets to 0.
    row("mnuNota", "&Notación científica", QKeySequence(Qt::Key_F7), true);
    row("mnuVisible1", "&Siempre Visible", QKeySequence(Qt::Key_F8), true);
    row("mnuIgualacero", "S&iempre = 0", QKeySequence(Qt::Key_F9), true);
    row("mnusimplireal", "Simplificar Raiz Real", QKeySequence(Qt::CTRL | Qt::Key_F11), true);
    row("mnusimpli", "Si&mplificar Raiz Compleja", QKeySequence(Qt::Key_F11), true);
    row("mnuAvanzado", "&Avanzado", QKeySequence(Qt::Key_F12), true);
    // The one item of the table that is disabled in its own right as well as hidden, so it must
    // remain disabled even after menuItems() has made it visible.
    row("mnuProv", "(Estoy en ello)", none, false, false, false);
    row("mnuManual", "&Manual de Cuadrix", QKeySequence(Qt::Key_F1));
    row("mnuAcerca", "&Acerca de...", none);
    row("mnuMostrar", "&Mostrar", none);
    row("mnuCentrar", "C&entrar", none);
    row("mnuBorrar", "&Borrar todo", none);
    row("mnuCalcu", "&Calculadora", none);
    row("mnuVisible", "&Siempre Visible", none, true);
    row("mnuSalir", "S&alir", none);
    for (const char *separator : {"mnusepa2", "mnusepa4", "mnusepa5", "mnusepa3", "munsepa3",
                                  "munsepa4", "mnusepa0", "mnusepa1", "mnusepaResultados"})
        row(separator, "", none);
    row("mnusepa6", "", none, false, false);
}

// Compares one item with its row. The visibility is read before the branch that changes it, and
// touch() is called inside that branch, so rows of visible items go on sharing the window.
void TestWindowLayout::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, checkable);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    QAction *a = fx->action(name);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), shortcut);
    QCOMPARE(a->isCheckable(), checkable);
    QVERIFY(!a->isChecked());
    QCOMPARE(a->isVisible(), visible);
    // Qt reports a hidden item as disabled; its own enabled state shows once it is shown.
    if (!visible) {
        touch();
        QVERIFY(!a->isEnabled());
        a->setVisible(true);
    }
    QCOMPARE(a->isEnabled(), enabled);
    // The naming rule is tested in both directions: an item with "sepa" in its name must be a
    // separator, and any other must not be. The match takes in mnusepa2 as well as munsepa3,
    // whatever the letters before it.
    QCOMPARE(a->isSeparator(), name.contains(QLatin1String("sepa")));
}

void TestWindowLayout::subMenusAreNamed_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"mnuArchivo", "mnuEdi", "mnuOpci", "mnuPi", "mnuElv", "mnuAyuda", "mnuTarea"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A menu and the action that opens it carry the same name.
void TestWindowLayout::subMenusAreNamed()
{
    QFETCH(QString, name);
    auto *menu = fx->child<QMenu>(name);
    QVERIFY(menu);
    QCOMPARE(menu->menuAction()->objectName(), name);
    QCOMPARE(menu->menuAction()->text(), menu->title());
}

// ---- toolbar ----

void TestWindowLayout::toolbarPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key"); // empty: a separator
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("twoState");

    struct Row
    {
        const char *key, *description, *tooltip;
        bool twoState;
    };
    // The order of this array is the order of the bar: 21 entries, of which six are separators and
    // fifteen are buttons. The index is not stored in the row but counted below, so inserting an
    // entry shifts all that follow.
    const Row rows[] = {
        {"", "", "", false},
        {"Eje", "Calcular", "Calcular", false},
        {"", "", "", false},
        {"Des", "Deshacer", "Deshacer", false},
        {"Cor", "Cortar", "Cortar", false},
        {"Cop", "Copiar", "Copiar", false},
        {"Peg", "Pegar", "Pegar", false},
        {"", "", "", false},
        {"Bor", "Borrar", "Borrar", false},
        {"BoTo", "Borrar Todo", "Borrar Todo", false},
        {"", "", "", false},
        {"Cen", "Centrar", "Centrar", false},
        {"Cal", "Calculadora", "Ejecutar Calculadora", false},
        {"", "", "", false},
        {"Not", "Notación científica", "Notación científica", true},
        {"Sie", "Siempre Visible", "Siempre Visible", true},
        {"Si=0", "Siempre = 0", "Siempre = 0", true},
        {"Sim", "Simplificar Solución Compleja", "Simplificar Solución Compleja", true},
        {"Ava", "Avanzado", "Menú Avanzado", true},
        {"", "", "", false},
        {"Ace", "Acerca de", "Acerca de...", false},
    };
    int position = 0;
    for (const Row &r : rows) {
        // Raised before use, so positions run from 1 to 21.
        ++position;
        const QString key = QString::fromUtf8(r.key);
        // The position goes into the row name, as in "2 Eje" or "8 separator", because six rows
        // would otherwise share the same name.
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(position).arg(
            key.isEmpty() ? QStringLiteral("separator") : key)))
            << position << key << QString::fromUtf8(r.description) << QString::fromUtf8(r.tooltip)
            << r.twoState;
    }
}

// Checks one place of the bar. The size is compared before at() is used, and a row without a key
// ends after the separator check, as the other columns mean nothing for it.
void TestWindowLayout::toolbarPositions()
{
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QString, description);
    QFETCH(QString, tooltip);
    QFETCH(bool, twoState);

    auto *bar = fx->child<QToolBar>(QStringLiteral("Toolbar1"));
    QVERIFY(bar);
    const QList<QAction *> actions = bar->actions();
    QCOMPARE(actions.size(), 21);
    // Positions count from 1 and the list from 0, so position 2, the first button, is
    // actions.at(1).
    QAction *a = actions.at(position - 1);
    QCOMPARE(a->isSeparator(), key.isEmpty());
    if (key.isEmpty())
        return;

    // The key is appended to the name of the bar, giving for example "Toolbar1:Eje". The action
    // and the tool button made for it both carry this name, so code searching by name has to ask
    // for the right kind of object.
    const QString name = QStringLiteral("Toolbar1:") + key;
    QCOMPARE(a->objectName(), name);
    QCOMPARE(fx->action(name), a);
    QCOMPARE(a->text(), description);
    // Qt would derive the icon text and the tooltip from the text if they were not set. The rows
    // for "Cal" and "Ava" have a tooltip that differs from the description, so both have to be
    // compared.
    QCOMPARE(a->iconText(), description);
    QCOMPARE(a->toolTip(), tooltip);
    QCOMPARE(a->isCheckable(), twoState);
    QVERIFY(!a->isChecked());
    QVERIFY(!a->icon().isNull());
    QVERIFY(a->isEnabled() && a->isVisible());

    // QToolBar creates the button itself; widgetForAction() is the way to reach it. NoFocus
    // matters, since a click on a button must not take the keyboard away from the box being
    // edited.
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    QVERIFY(button);
    QCOMPARE(button->objectName(), name);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(button->isVisible());
}

void TestWindowLayout::toolbarLook()
{
    auto *bar = fx->child<QToolBar>(QStringLiteral("Toolbar1"));
    QVERIFY(bar);
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->isFloatable());
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
    // Every button fits: nothing is pushed into the overflow menu.
    const QList<QAction *> actions = bar->actions();
    QWidget *last = bar->widgetForAction(actions.last());
    QVERIFY(last->isVisible());
    // right() is the last column inside the button, so it has to be smaller than the width, not
    // equal to it. If the last button lies inside the bar, so do those before it.
    QVERIFY(last->geometry().right() < bar->width());

    // The fifteen pictures are all different, each drawn at the bar's size on a transparent
    // ground: a fifth of it or more shows the toolbar through, and a good part is drawn.
    const QSize side = bar->iconSize();
    QList<QImage> images;
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        // The icon is asked for the size the bar really uses. On a screen of scale 2 the pixmap
        // may hold twice as many pixels each way, which is why the device-independent size is the
        // one compared.
        const QPixmap pixmap = a->icon().pixmap(side);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), side);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // Each picture is compared with those already collected and added at the end of the loop,
        // so every pair is compared once. QImage compares by content here.
        QVERIFY2(!images.contains(image), qPrintable(a->objectName()));
        int clear = 0;
        // A comparison gives 0 or 1, so adding it counts the fully transparent pixels; a pixel
        // that is merely faint does not count as clear.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                clear += qAlpha(image.pixel(x, y)) == 0;
        const int all = image.width() * image.height();
        // Integer arithmetic in place of percentages. For a picture of 24 by 24 there are 576
        // pixels: at least 116 must be clear, since 116 * 5 = 580, and at most 518, since 518 * 10
        // = 5180 is still below 5184. That leaves 58 or more that are drawn.
        QVERIFY2(clear * 5 > all, qPrintable(a->objectName()));
        QVERIFY2(clear * 10 < all * 9, qPrintable(a->objectName()));
        images << image;
    }
}

// The pictures the build drew for screens of scale 1 and 2 are taken as they are; they must
// be, to the pixel, what the window would draw from the SVG itself.
void TestWindowLayout::storedPicturesAreTheDrawnOnes_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
}

void TestWindowLayout::storedPicturesAreTheDrawnOnes()
{
    QFETCH(qreal, scale);
    const QSize side(24, 24);
    // Asks first that the stored picture exists, for example ":/pixels/toolbar-24x24@2" at scale
    // 2. Without it the comparison further down could be between two freshly drawn pictures and
    // would prove nothing.
    QVERIFY(QResource(QStringLiteral(":/pixels/toolbar-24x24@%1").arg(int(scale))).isValid());
    const QList<QIcon> pictures = window::toolbarPictures(side, scale);
    QCOMPARE(pictures.size(), 15);
    // Brings both images to one format before comparing. In the premultiplied format a fully
    // transparent pixel becomes plain zero, so a colour left behind under zero alpha does not
    // count as a difference.
    const auto pixels = [](const QImage &image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage stored = pictures[i].pixmap(side, scale).toImage();
        // Pictures are numbered from 1 when drawn and from 0 in the list, so pictures[0] is
        // compared with picture 1. The same shift is used in the failure message.
        const QImage drawn = window::drawnToolbarPicture(i + 1, side, scale);
        QCOMPARE(stored.size(), side * scale);
        QVERIFY2(pixels(stored) == pixels(drawn), qPrintable(QString::number(i + 1)));
    }
    // The window icon is compared at scale 1 alone, so the row for scale 2 ends here and does not
    // repeat the same work.
    if (scale != 1.0)
        return;
    const QIcon icon = window::windowPicture();
    for (const int s : {16, 32, 48}) {
        QVERIFY(QResource(QStringLiteral(":/pixels/window-%1x%1@1").arg(s)).isValid());
        const QImage stored = icon.pixmap(QSize(s, s), 1.0).toImage();
        QCOMPARE(stored.size(), QSize(s, s));
        QVERIFY2(pixels(stored) == pixels(window::drawnWindowPicture(s)),
                 qPrintable(QString::number(s)));
    }
}

// ---- status bar ----

void TestWindowLayout::statusPanels_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text"); // null: it changes with the clock
    QTest::addColumn<bool>("dimmed");

    // QString("") is empty but not null, and statusPanels() tells the two apart: this row demands
    // an empty text, while the null QString() of the next two rows leaves the text unchecked.
    QTest::newRow("1 message panel, empty") << 1 << QString("") << false;
    QTest::newRow("2 time") << 2 << QString() << false;
    QTest::newRow("3 date") << 3 << QString() << false;
    // The test platform has no keyboard lamps to read, and insert mode starts off.
    QTest::newRow("4 Caps Lock, off") << 4 << QStringLiteral("MAYÚS") << true;
    QTest::newRow("5 Num Lock, off") << 5 << QStringLiteral("NÚM") << true;
    QTest::newRow("6 insert mode, off") << 6 << QStringLiteral("INS") << true;
    QTest::newRow("7 maker") << 7 << QStringLiteral("PeLuSoT") << false;
}

// Checks one panel by its label, named "StatusBar1:1" to "StatusBar1:7". The colour of the text is
// what tells a lamp that is off from ordinary text, so it is compared with the active text colour
// of the bar.
void TestWindowLayout::statusPanels()
{
    QFETCH(int, panel);
    QFETCH(QString, text);
    QFETCH(bool, dimmed);

    auto *bar = fx->child<QStatusBar>(QStringLiteral("StatusBar1"));
    QVERIFY(bar);
    QVERIFY(!bar->isSizeGripEnabled());
    auto *l = fx->child<QLabel>(QStringLiteral("StatusBar1:%1").arg(panel));
    QVERIFY(l);
    QCOMPARE(l->parentWidget(), bar);
    QVERIFY(l->isVisible());
    if (!text.isNull())
        QCOMPARE(l->text(), text);
    QVERIFY(l->toolTip().isEmpty());
    const QPalette &p = bar->palette();
    const QColor lit = p.color(QPalette::Active, QPalette::WindowText);
    const QColor shown = l->palette().color(QPalette::WindowText);
    if (dimmed) {
        // Dimmer than a lit lamp, yet still readable on the bar (WCAG's 4.5:1).
        QVERIFY(shown != lit);
        // Relative luminance as WCAG defines it: each channel is made linear and the three are
        // weighted, green the most. Black gives 0 and white gives 1.
        const auto lum = [](const QColor &c) {
            const auto ch = [](double v) {
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
        };
        const double a = lum(shown), b = lum(p.color(QPalette::Active, QPalette::Window));
        // The lighter colour goes over the darker one, so the ratio is at least 1 whether the
        // theme is light or dark. Black on white gives 1.05 / 0.05 = 21. A grey of luminance 0.181
        // on white gives 1.05 / 0.231, about 4.5, and just passes.
        const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
        // Being different from the lit colour is not enough: the dimmed text has to be nearer to
        // the ground. With a white ground of 1 and lit text of 0, the grey of 0.181 is 0.819 away
        // and lit text is 1 away.
        QVERIFY(std::abs(lum(shown) - b) < std::abs(lum(lit) - b));
    } else {
        QCOMPARE(shown, lit);
    }

    // Panels lie left to right inside the bar.
    QVERIFY(l->geometry().left() >= 0 && l->geometry().right() < bar->width());
    // Each panel is compared with the one before it, so the rows for panels 2 to 7 together
    // establish the whole order from left to right without an overlap.
    if (panel > 1) {
        auto *before = fx->child<QLabel>(QStringLiteral("StatusBar1:%1").arg(panel - 1));
        QVERIFY(before->geometry().right() < l->geometry().left());
    }
}

void TestWindowLayout::messagePanelFitsItsTexts()
{
    // The longest text the keystroke filter writes there must show whole.
    auto *panel = fx->child<QLabel>(QStringLiteral("StatusBar1:1"));
    QVERIFY(panel);
    const int needed =
        panel->fontMetrics().horizontalAdvance(QStringLiteral("Introduzca el signo"));
    // contentsRect() leaves out the frame of the panel, so the text is measured against the room
    // it really has and not against the outer width.
    QVERIFY2(panel->contentsRect().width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(panel->contentsRect().width()).arg(needed)));
}

void TestWindowLayout::statusClockAndDate()
{
    touch();
    const QLocale locale = testLocale();
    auto *time = fx->child<QLabel>(QStringLiteral("StatusBar1:2"));
    auto *date = fx->child<QLabel>(QStringLiteral("StatusBar1:3"));
    QVERIFY(time && date);
    // The same four-digit-year short date as the panels' tooltip: 09/09/2003.
    QCOMPARE(date->text(), locale.toString(QDate::currentDate(), common::shortDateFormat(locale)));
    // The comparison above uses the same format helper as its expected value and would agree with
    // any format that helper returned. This pattern fixes the shape by itself: two digits, two
    // digits and a four-digit year.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$")).match(date->text()).hasMatch(),
        qPrintable(date->text()));

    // The clock keeps the panel current: a changed text comes back within a second or so.
    time->setText(QStringLiteral("stale"));
    QTRY_VERIFY_WITH_TIMEOUT(time->text() != QLatin1String("stale"), 2500);
    // Two answers are accepted because the minute may turn between the update of the panel and
    // this line. A panel written at 17:04:59 and read at 17:05:00 shows 17:04, which matches the
    // time two seconds earlier.
    const QString now = locale.toString(QTime::currentTime(), QLocale::ShortFormat);
    const QString before = locale.toString(QTime::currentTime().addSecs(-2), QLocale::ShortFormat);
    QVERIFY2(time->text() == now || time->text() == before, qPrintable(time->text()));
}

// Follows insert mode through its lamp: on from a text box, unchanged by Ctrl+Insert, and off
// again from a button. The last step shows that the key works for the window and not just while a
// box has the focus.
void TestWindowLayout::insertKeyLightsItsPanel()
{
    touch();
    auto *bar = fx->child<QStatusBar>(QStringLiteral("StatusBar1"));
    auto *ins = fx->child<QLabel>(QStringLiteral("StatusBar1:6"));
    QVERIFY(bar && ins);
    const QColor lit = bar->palette().color(QPalette::Active, QPalette::WindowText);
    const QColor dim = bar->palette().color(QPalette::Disabled, QPalette::WindowText);
    QVERIFY(lit != dim);

    QLineEdit *box = fx->box(QStringLiteral("Text1(0)"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Insert);
    QCOMPARE(ins->palette().color(QPalette::WindowText), lit);
    // A clipboard key on Insert leaves the mode alone.
    QTest::keyClick(fx->box(QStringLiteral("Text1(0)")), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(ins->palette().color(QPalette::WindowText), lit);
    auto *button = fx->child<QPushButton>(QStringLiteral("CmdCal"));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Insert);
    // The second plain Insert must switch the lamp off. The check asks that the lit colour is gone
    // and does not name the colour that replaces it.
    QVERIFY(ins->palette().color(QPalette::WindowText) != lit);
}

// ---- focus order ----

void TestWindowLayout::tabOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("backwards");

    // The rows take the places where the order is easiest to break: from the last coefficient box
    // to the first button, and round from the last stop to the first, each in both directions.
    QTest::newRow("Tab from Text1(3) reaches CmdCal") << "Text1(3)"
                                                      << "CmdCal" << false;
    QTest::newRow("Tab from Text3 goes back to Text1(0)") << "Text3"
                                                          << "Text1(0)" << false;
    QTest::newRow("Shift+Tab from Text1(0) goes back to Text3") << "Text1(0)"
                                                                << "Text3" << true;
    QTest::newRow("Shift+Tab from CmdCal goes back to Text1(3)") << "CmdCal"
                                                                 << "Text1(3)" << true;
}

void TestWindowLayout::tabOrder()
{
    touch();
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, backwards);

    QWidget *start = fx->child(from);
    QWidget *target = fx->child(to);
    QVERIFY(start && target);
    QVERIFY(start->isEnabled() && target->isEnabled());
    // The starting control needs the focus before the key is sent, because Tab moves on from the
    // widget that holds it. The wait below makes sure of that.
    start->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    if (backwards)
        QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(start, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), target);
}

// A whole round of Tab from the first box visits each focusable control once and never a
// display box, a label or a toolbar button.
void TestWindowLayout::tabSkipsDisplayBoxes()
{
    touch();
    QWidget *first = fx->child(QStringLiteral("Text1(0)"));
    first->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QStringList visited;
    // Seven controls take part in the round, so the eighth press has to come back to Text1(0). A
    // further stop or a missing one shifts the list and fails the comparison.
    for (int i = 0; i < 8; ++i) {
        // The key is sent to whichever control has the focus at that moment, not to the first box,
        // as each press has to start from where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Text1(1)", "Text1(2)", "Text1(3)", "CmdCal", "CmdSal", "Text2",
                                   "Text3", "Text1(0)"}));
}

// ---- events reaching their handlers ----

void TestWindowLayout::activationFocusesFirstBox()
{
    QLineEdit *first = fx->box(QStringLiteral("Text1(0)"));
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), first->text());
}

void TestWindowLayout::shortcutsReachTheirItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("F5 calculates") << "mnuCalcular" << QKeySequence(Qt::Key_F5);
    QTest::newRow("F12 switches the advanced menu") << "mnuAvanzado" << QKeySequence(Qt::Key_F12);
    QTest::newRow("Ctrl+F11 switches real simplification")
        << "mnusimplireal" << QKeySequence(Qt::CTRL | Qt::Key_F11);
    QTest::newRow("F3 centres the window") << "mnuCentrar1" << QKeySequence(Qt::Key_F3);
}

void TestWindowLayout::shortcutsReachTheirItems()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    touch();
    QAction *a = fx->action(item);
    QVERIFY(a);
    // The spy has to exist before the keys are sent, or the signal would be missed.
    QSignalSpy triggered(a, &QAction::triggered);
    QLineEdit *first = fx->box(QStringLiteral("Text1(0)"));
    QTRY_COMPARE(QApplication::focusWidget(), first);
    // The keys go to the focused text box, as they would when typing, so the test also shows that
    // the box does not swallow them. A count of 1 rules out a second trigger as well as a shortcut
    // shared by two items, for which Qt triggers neither.
    QTest::keySequence(first, keys);
    QCOMPARE(triggered.count(), 1);
}

void TestWindowLayout::switchItemsFlipOnce_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("mnusimplireal") << "mnusimplireal";
    QTest::newRow("mnusimpli") << "mnusimpli";
    QTest::newRow("mnuAvanzado") << "mnuAvanzado";
}

// Qt flips a checkable item on its own before the switch runs; the switch must find the item
// as it was, or the option would flip twice (or not at all).
void TestWindowLayout::switchItemsFlipOnce()
{
    QFETCH(QString, item);
    touch();
    QAction *a = fx->action(item);
    QVERIFY(a);
    QVERIFY(!a->isChecked());
    // trigger() acts like a choice by the user: Qt flips the check mark and then emits
    // triggered(). If the handler flipped it once more, the item would be unchecked here; the
    // second trigger proves the way back.
    a->trigger();
    QVERIFY(a->isChecked());
    a->trigger();
    QVERIFY(!a->isChecked());
}

void TestWindowLayout::toolbarButtonsRunTheirCommand_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::newRow("Sim switches complex simplification") << "Sim"
                                                         << "mnusimpli";
    QTest::newRow("Ava switches the advanced menu") << "Ava"
                                                    << "mnuAvanzado";
}

// Sends a real click to the tool button and expects two marks: the one on the button and the one
// on the menu item. The two are separate actions, so the window has to keep them in step.
void TestWindowLayout::toolbarButtonsRunTheirCommand()
{
    QFETCH(QString, key);
    QFETCH(QString, item);
    touch();
    QAction *button = fx->action(QStringLiteral("Toolbar1:") + key);
    QAction *option = fx->action(item);
    QVERIFY(button && option);
    QTest::mouseClick(fx->child<QToolBar>(QStringLiteral("Toolbar1"))->widgetForAction(button),
                      Qt::LeftButton);
    QVERIFY(option->isChecked());
    QVERIFY(button->isChecked());
}

// Uses the result box as a witness: empty before the click and filled after it. What is written
// there is not compared, so this test does not depend on the arithmetic.
void TestWindowLayout::calculateButtonRunsTheCommand()
{
    touch();
    QLineEdit *decimal = fx->box(QStringLiteral("Text2"));
    QVERIFY(decimal->text().isEmpty());
    QTest::mouseClick(fx->child<QPushButton>(QStringLiteral("CmdCal")), Qt::LeftButton);
    QVERIFY(!decimal->text().isEmpty());
}

// setText() on a line edit emits textChanged(), which is how a result written by the program
// reaches the echo box. 1234,5 is 1,2345 times ten to the third, shown with two decimals as
// 1,23E+03, and -3 becomes -3,00E+00.
void TestWindowLayout::resultBoxChangeEchoes()
{
    touch();
    fx->box(QStringLiteral("Text2"))->setText(localized("1234,5"));
    QCOMPARE(fx->box(QStringLiteral("Label4"))->text(), localized("1,23E+03"));
    fx->box(QStringLiteral("Text3"))->setText(QStringLiteral("-3"));
    QCOMPARE(fx->box(QStringLiteral("Label5"))->text(), localized("-3,00E+00"));
}

// Where the line edit draws its caret, in its own coordinates.
static QPoint caretAt(QLineEdit *box)
{
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

void TestWindowLayout::wideSolutionShowsItsStart_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("echo");
    QTest::addColumn<QString>("title");
    QTest::newRow("solution 1") << "Text2"
                                << "Label4"
                                << "Lblsol1";
    QTest::newRow("solution 2") << "Text3"
                                << "Label5"
                                << "Lblsol2";
}

// A complex solution is wider than its boxes; its beginning, sign included, is what shows,
// and in the echo box it starts clear of the row title that overlaps the box's left edge.
void TestWindowLayout::wideSolutionShowsItsStart()
{
    QFETCH(QString, result);
    QFETCH(QString, echo);
    QFETCH(QString, title);
    touch();
    QLineEdit *resultBox = fx->box(result);
    QLineEdit *echoBox = fx->box(echo);
    auto *titleLabel = fx->child<QLabel>(title);
    QVERIFY(resultBox && echoBox && titleLabel);

    const QString wide = localized("-0,25+ i0,968245836551854 (wider than the box)");
    resultBox->setText(wide);
    // The text is not a plain number, so the echo box repeats it as it stands and does not turn it
    // into scientific notation.
    QCOMPARE(echoBox->text(), wide);
    // Guards the test itself: if a font made the text fit, the checks below would hold without any
    // care for wide texts.
    QVERIFY(resultBox->fontMetrics().horizontalAdvance(wide) > resultBox->width());

    const int titleEnd =
        titleLabel->x() + titleLabel->fontMetrics().horizontalAdvance(titleLabel->text());
    for (QLineEdit *box : {resultBox, echoBox}) {
        // setText() leaves the caret at the end, which would scroll a wide text to its tail.
        // Position 0 shows that the window brought the caret back, for the result box and the echo
        // box alike.
        QCOMPARE(box->cursorPosition(), 0);
        box->grab(); // the line edit works out its scrolling when it paints
        const int start = box->mapTo(client(), caretAt(box)).x();
        // The start must be drawn in the first quarter of the box. For Text2, at x 64 and 153
        // wide, that means from 64 up to but not including 64 + 38 = 102.
        QVERIFY2(start >= box->x() && start < box->x() + box->width() / 4,
                 qPrintable(box->objectName()));
    }
    // Both positions are in client coordinates, so the start of the text can be compared directly
    // with the end of the title. The caption width is used and not the width of the label, which
    // may be larger.
    const int echoStart = echoBox->mapTo(client(), caretAt(echoBox)).x();
    QVERIFY2(echoStart > titleEnd,
             qPrintable(QStringLiteral("%1 <= %2").arg(echoStart).arg(titleEnd)));
}

// Fills the table for three tests, so that all of them go through the same twelve boxes. The
// column and rows are added to whichever test is being prepared when it is called.
static void addResultColumnBoxes()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"Text2", "Text3", "Label4", "Label5", "Lblarri(0)", "Lblarri(1)", "Lblaba(0)",
          "Lblaba(1)", "Lblarri2(0)", "Lblarri2(1)", "lbl2(0)", "lbl2(1)"})
        QTest::newRow(name) << name;
}

// The texts of the long quotients and radicals that 7, 123456, -98765 and 123, 456, 789 give.
static const QString wideText = QStringLiteral("-123456+(15244149356)^½ (not to be cut short)");

void TestWindowLayout::cutTextIsOfferedWhole_data() { addResultColumnBoxes(); }

// Takes a box through three states: a text that fits, one that does not and none at all. The
// tooltip and the accessible description must follow each time, so that a full text left over from
// an earlier result does not stay behind.
void TestWindowLayout::cutTextIsOfferedWhole()
{
    QFETCH(QString, name);
    touch();
    QLineEdit *box = fx->box(name);
    QVERIFY(box);
    const QSize size = box->size();
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(box);
    QVERIFY(described);

    box->setText(QStringLiteral("-123"));
    QVERIFY(box->toolTip().isEmpty());
    QVERIFY(described->text(QAccessible::Description).isEmpty());

    box->setText(wideText);
    QVERIFY(box->fontMetrics().horizontalAdvance(wideText) > box->width());
    QCOMPARE(box->toolTip(), wideText);
    QCOMPARE(described->text(QAccessible::Description), wideText);
    // The box may neither grow to hold the text nor shorten it; the full text is offered beside
    // the box, not by changing it.
    QCOMPARE(box->size(), size);
    QCOMPARE(box->text(), wideText); // no ellipsis

    box->clear();
    QVERIFY(box->toolTip().isEmpty());
    QVERIFY(described->text(QAccessible::Description).isEmpty());
}

void TestWindowLayout::cutFollowsTheLaidOutWidth_data() { addResultColumnBoxes(); }

// Texts growing a character at a time cross the box's edge in small steps; whatever tells
// the window that a text is cut, it must draw the line where the laid-out width does: every
// text offered whole is wider than every text that is not. The patterns hold pairs a font
// kerns apart as well as together, digits, signs and accented letters.
void TestWindowLayout::cutFollowsTheLaidOutWidth()
{
    QFETCH(QString, name);
    touch();
    QLineEdit *box = fx->box(name);
    QVERIFY(box);
    // Starting values beyond any real width. If they are still in place at the end, no text was
    // found on that side of the edge, and the check after the loops reports it.
    int widestWhole = -1;
    int narrowestCut = std::numeric_limits<int>::max();
    for (const QString &pattern :
         {QStringLiteral("-J"), QStringLiteral("S-"), QStringLiteral("/Y"),
          QStringLiteral("1234567890"), QStringLiteral("-0,152872911616963"),
          QStringLiteral("Solución compleja "), QStringLiteral("W"), QStringLiteral("i(1)^½ "),
          QStringLiteral("AV.To,"), QStringLiteral("office fifty ")}) {
        QString text;
        for (int i = 0; i < 80; ++i) {
            // Adds the next character of the pattern and goes back to its beginning when it ends:
            // "-J" gives "-", "-J", "-J-" and so on up to 80 characters. Each length is a new text
            // for the box, so the cut is judged afresh at each step.
            text += pattern.at(i % pattern.size());
            box->setText(text);
            const int width = box->fontMetrics().horizontalAdvance(text);
            // An empty tooltip is read as the window's statement that the text fits. Both kinds
            // feed one pair of limits, shared by all ten patterns, so the patterns are also
            // compared with one another.
            if (box->toolTip().isEmpty()) {
                widestWhole = std::max(widestWhole, width);
            } else {
                QCOMPARE(box->toolTip(), text);
                narrowestCut = std::min(narrowestCut, width);
            }
        }
    }
    QVERIFY2(widestWhole >= 0 && narrowestCut < std::numeric_limits<int>::max(),
             "the texts do not cross the box's edge");
    // A single dividing width must exist. If the widest whole text is 120 pixels and the narrowest
    // cut one is 121, the rule holds; a text of 122 treated as whole beside one of 121 treated as
    // cut breaks it.
    QVERIFY2(widestWhole < narrowestCut,
             qPrintable(QStringLiteral("%1 >= %2").arg(widestWhole).arg(narrowestCut)));
    box->clear();
}

void TestWindowLayout::clickedBoxScrollsThroughItsText_data() { addResultColumnBoxes(); }

void TestWindowLayout::clickedBoxScrollsThroughItsText()
{
    QFETCH(QString, name);
    touch();
    QLineEdit *box = fx->box(name);
    QVERIFY(box);
    box->setText(wideText);
    // The click gives the focus to the box, even to a display box that Tab passes over. The keys
    // that follow depend on it.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCOMPARE(QApplication::focusWidget(), box);

    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(box->cursorPosition(), 0);
    box->grab(); // the line edit works out its scrolling when it paints
    const int startCaret = caretAt(box).x();
    QVERIFY(startCaret >= 0 && startCaret < box->width() / 4);

    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->cursorPosition(), int(wideText.size()));
    box->grab();
    // After End the caret must be past the middle and still inside the box. Had the text not
    // scrolled, the caret would lie beyond the right edge, as the text is wider than the box.
    QVERIFY2(caretAt(box).x() > box->width() / 2 && caretAt(box).x() <= box->width(),
             qPrintable(QString::number(caretAt(box).x())));

    QTest::keyClick(box, Qt::Key_Left);
    QCOMPARE(box->cursorPosition(), int(wideText.size()) - 1);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QCOMPARE(box->cursorPosition(), 1);
    // The arrows, Home and End move the caret without altering the text, and the beep counter of
    // the fixture must still be 0: moving about in a read-only box is not treated as a wrong key.
    QCOMPARE(box->text(), wideText);
    QCOMPARE(fx->services.beeps, 0);
}

// Goes from X present to X taken away and back. The caption of Label3 and the enabled state of
// Text1(1) must change together, or the box would accept a coefficient for a term that is switched
// off.
void TestWindowLayout::label3ClickTogglesTheXTerm()
{
    touch();
    auto *x = fx->child<QLabel>(QStringLiteral("Label3"));
    QLineEdit *b = fx->box(QStringLiteral("Text1(1)"));
    QTest::mouseClick(x, Qt::LeftButton);
    QVERIFY(x->text().isEmpty());
    QVERIFY(!b->isEnabled());
    // Only the left button clicks it.
    QTest::mouseClick(x, Qt::RightButton);
    QVERIFY(x->text().isEmpty());
    QTest::mouseClick(x, Qt::LeftButton);
    QCOMPARE(x->text(), QStringLiteral("X"));
    QVERIFY(b->isEnabled());
}

void TestWindowLayout::rightPressOpensPopup_data()
{
    QTest::addColumn<QPoint>("where");  // in the client area
    QTest::addColumn<QString>("under"); // what lies there; empty: the bare surface
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("mostrarAfter"); // whether "&Mostrar" is still offered

    // The points are chosen to miss the boxes that lie over the covers. (300, 130) falls between
    // Lblaba(0), which ends at y 122, and Lblarri(1), which starts at 142; (540, 128) and (540,
    // 190) lie just below lbl2(0) and lbl2(1). (450, 200) is below the covers and above the status
    // bar at 207.
    QTest::newRow("bare surface keeps Mostrar") << QPoint(450, 200) << "" << true << true;
    QTest::newRow("fraction cover hides Mostrar")
        << QPoint(300, 130) << "lblpantalla1" << true << false;
    QTest::newRow("exact cover of row 0 hides Mostrar")
        << QPoint(540, 128) << "Lblpantalla2(0)" << true << false;
    QTest::newRow("exact cover of row 1 hides Mostrar")
        << QPoint(540, 190) << "Lblpantalla2(1)" << true << false;
    QTest::newRow("a plain label does nothing") << QPoint(20, 79) << "Lblsol1" << false << true;
}

void TestWindowLayout::rightPressOpensPopup()
{
    QFETCH(QPoint, where);
    QFETCH(QString, under);
    QFETCH(bool, opens);
    QFETCH(bool, mostrarAfter);
    touch();

    // Confirms first what lies at the point, since the expectations depend on the control hit.
    // Over the bare surface childAt() returns null, which is compared as an empty name.
    QWidget *target = client()->childAt(where);
    QCOMPARE(target ? target->objectName() : QString(), under);

    // The pop-up may run its own event loop; whatever opens is closed from a timer.
    QString opened;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&opened] {
        // Notes the name before closing, because afterwards there is no active pop-up left to ask.
        // The timer keeps running, so a menu that opens late is caught as well.
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = popup->objectName();
            popup->close();
        }
    });
    // Started before the press: if the press opens the menu in a loop of its own, it does not
    // return until the menu is closed, and the timer is what closes it.
    closer.start();
    // The press goes where the window system would deliver it: to the control on top.
    QWidget *receiver = target ? target : client();
    const QPoint local = receiver->mapFrom(client(), where);
    QTest::mousePress(receiver, Qt::RightButton, {}, local);
    QTest::mouseRelease(receiver, Qt::RightButton, {}, local);
    if (opens)
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringLiteral("mnuTarea"), 1000);
    else {
        // Nothing is expected to open, so there is no event to wait for. 50 milliseconds leave the
        // timer, which fires every 10, several chances to find a pop-up that should not be there.
        QTest::qWait(50);
        QVERIFY(opened.isEmpty());
    }
    // Read after the menu has closed: the visibility set for this press stays on the action.
    // mnuCentrar serves as a comparison and must remain visible whatever was pressed.
    QCOMPARE(fx->action(QStringLiteral("mnuMostrar"))->isVisible(), mostrarAfter);
    QVERIFY(fx->action(QStringLiteral("mnuCentrar"))->isVisible());
}

// Escape closes a dropped menu but leaves the menu bar holding the keyboard (Qt gives it the
// focus); the next menu opened from there must still see the box being edited.
void TestWindowLayout::menuAfterEscapeActsOnTheEditedBox()
{
    touch();
    QLineEdit *first = fx->box(QStringLiteral("Text1(0)"));
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->selectedText(), first->text());
    // A value kept that the box does not show: a new focus would take the box's instead.
    fx->box(QStringLiteral("Text1(2)"))->setText(QStringLiteral("7"));

    QMenuBar *bar = fx->form->menuBar();
    // Puts the window into the state after Escape directly, with the menu bar holding the focus,
    // instead of opening and leaving a menu first.
    bar->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(QApplication::focusWidget(), bar);

    auto *edit = fx->child<QMenu>(QStringLiteral("mnuEdi"));
    QVERIFY(edit);
    edit->popup(bar->mapToGlobal(bar->rect().bottomLeft()));
    QTRY_VERIFY(edit->isVisible());
    // The three values are copied while the menu is open and compared after it has closed. A check
    // that failed in between would leave the test at once with the pop-up still open.
    const bool copyEnabled = fx->action(QStringLiteral("mnuCopiar"))->isEnabled();
    const bool cutEnabled = fx->action(QStringLiteral("mnuCortar"))->isEnabled();
    const QString clearCaption = fx->action(QStringLiteral("mnuBorrar1"))->text();
    edit->close();

    QVERIFY(copyEnabled);
    QVERIFY(cutEnabled);
    // The caption names the box it would clear: Text1(0) is the first one, hence 1º. It was empty
    // before the menu opened, as menuItems_data() lists it.
    QCOMPARE(clearCaption, QStringLiteral("&Borrar (1º)"));
    QCOMPARE(QApplication::focusWidget(), first);
    // The keyboard came back as after any menu, not as a new focus on the box: its selection
    // stays and its focus handling did not run again.
    QCOMPARE(first->selectedText(), first->text());
    QCOMPARE(fx->repairedText(first), QStringLiteral("7"));
}

// The tooltip of a panel is empty at the start, as statusPanels() checks, and is written by the
// click. The panel that was not clicked must stay without one.
void TestWindowLayout::panelClickSetsItsTooltip()
{
    touch();
    auto *date = fx->child<QLabel>(QStringLiteral("StatusBar1:3"));
    auto *time = fx->child<QLabel>(QStringLiteral("StatusBar1:2"));
    QTest::mouseClick(date, Qt::LeftButton);
    QVERIFY(date->toolTip().startsWith(QStringLiteral("Son las ")));
    QVERIFY(date->toolTip().contains(QStringLiteral(" del día ")));
    // Time with seconds, then the short date with a four-digit year: "Son las 17:05:09 del
    // día 09/09/2003" under Spanish settings.
    static const QRegularExpression shape(
        QStringLiteral("^Son las \\d{1,2}:\\d{2}:\\d{2}( [AP]M)? del día \\d{2}/\\d{2}/\\d{4}$"));
    QVERIFY2(shape.match(date->toolTip()).hasMatch(), qPrintable(date->toolTip()));
    QVERIFY(time->toolTip().isEmpty());
}

// close() returns true when the window accepts being closed, and an empty list of messages in the
// fixture shows that no question came up on the way.
void TestWindowLayout::closeAsksNothing()
{
    touch();
    QVERIFY(fx->form->close());
    QVERIFY(!fx->form->isVisible());
    QVERIFY(fx->services.messages.empty());
}

// ---- what a screen reader finds ----

void TestWindowLayout::valueControlsAreNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("a") << "Text1(0)"
                       << "Coeficiente a";
    QTest::newRow("b") << "Text1(1)"
                       << "Coeficiente b";
    QTest::newRow("c") << "Text1(2)"
                       << "Coeficiente c";
    QTest::newRow("d") << "Text1(3)"
                       << "Coeficiente d";
    // Control names count from 0 and the spoken solution numbers from 1, so for i = 0 the box
    // Lblarri(0) is called "Solución 1, numerador". The decimal and scientific boxes have names
    // without an index and are chosen by i.
    for (int i = 0; i < 2; ++i) {
        const QString solution = QStringLiteral("Solución %1, ").arg(i + 1);
        const QByteArray row = QByteArray::number(i + 1);
        QTest::newRow("decimal " + row)
            << (i == 0 ? "Text2" : "Text3") << solution + QStringLiteral("decimal");
        QTest::newRow("scientific " + row)
            << (i == 0 ? "Label4" : "Label5") << solution + QStringLiteral("notación científica");
        QTest::newRow("numerator " + row)
            << QStringLiteral("Lblarri(%1)").arg(i) << solution + QStringLiteral("numerador");
        QTest::newRow("denominator " + row)
            << QStringLiteral("Lblaba(%1)").arg(i) << solution + QStringLiteral("denominador");
        QTest::newRow("exact " + row)
            << QStringLiteral("Lblarri2(%1)").arg(i) << solution + QStringLiteral("forma exacta");
        QTest::newRow("exact denominator " + row)
            << QStringLiteral("lbl2(%1)").arg(i)
            << solution + QStringLiteral("forma exacta, denominador");
    }
}

// Asks Qt's accessibility layer what a screen reader would get. The role must be editable text
// even for the frameless boxes that look like labels, and the name must tell which value of which
// solution the box holds.
void TestWindowLayout::valueControlsAreNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    QLineEdit *box = fx->box(name);
    QVERIFY(box);
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(box);
    QVERIFY(described);
    QCOMPARE(described->role(), QAccessible::EditableText);
    QCOMPARE(described->text(QAccessible::Name), accessible);
}

void TestWindowLayout::lampsSayOnAndOff()
{
    touch();
    // Reads the spoken name of a panel. If there is no accessible interface it returns an empty
    // text, so the comparison fails with a message instead of the test crashing.
    const auto name = [this](int panel) {
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(
            fx->child<QLabel>(QStringLiteral("StatusBar1:%1").arg(panel)));
        return described ? described->text(QAccessible::Name) : QString();
    };
    // The test platform has no keyboard lamps to read, and insert mode starts off.
    QCOMPARE(name(4), QStringLiteral("MAYÚS, desactivado"));
    QCOMPARE(name(5), QStringLiteral("NÚM, desactivado"));
    QCOMPARE(name(6), QStringLiteral("INS, desactivado"));
    // The state is part of the spoken name, so it must change with each press of Insert: on after
    // the first, off after the second. The colour alone would tell a screen reader nothing.
    QLineEdit *box = fx->box(QStringLiteral("Text1(0)"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Insert);
    QCOMPARE(name(6), QStringLiteral("INS, activado"));
    QTest::keyClick(box, Qt::Key_Insert);
    QCOMPARE(name(6), QStringLiteral("INS, desactivado"));
}

void TestWindowLayout::lampsFollowTheLockKeys_data()
{
    QTest::addColumn<bool>("caps");
    QTest::addColumn<bool>("num");
    // All four combinations are tried, so a reading that swapped the two lamps or tied one to the
    // other would fail in at least one row.
    QTest::newRow("Caps Lock on") << true << false;
    QTest::newRow("Num Lock on") << false << true;
    QTest::newRow("both on") << true << true;
    QTest::newRow("both off") << false << false;
}

// On a real X server, the lamps the status bar shows are the keyboard's.
void TestWindowLayout::lampsFollowTheLockKeys()
{
    QFETCH(bool, caps);
    QFETCH(bool, num);
#ifdef CUADRIX_HAVE_X11
    // nativeInterface() gives null when the application does not run on an X11 platform, and the
    // row is then skipped, not failed. The same program can thus run with and without an X server.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        QSKIP("no X server: the platform has no lamps");
    void *display = x11->display();
    // Sets the lock keys on the server itself, then compares the direct reading with them. Only
    // after that is the status bar looked at, so a failure shows whether the reading or the
    // display is at fault.
    QVERIFY(setLockKeys(display, caps, num));
    window::LockLamps lamps;
    QVERIFY(window::readLockLamps(display, lamps));
    QCOMPARE(lamps.capsLock, caps);
    QCOMPARE(lamps.numLock, num);
    // Read again, with the names of the lamps already known.
    QVERIFY(window::readLockLamps(display, lamps));
    QCOMPARE(lamps.capsLock, caps);

    // The status bar reads them with its clock, every second.
    touch();
    const auto name = [this](int panel) {
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(
            fx->child<QLabel>(QStringLiteral("StatusBar1:%1").arg(panel)));
        return described ? described->text(QAccessible::Name) : QString();
    };
    const auto said = [](const char *lamp, bool on) {
        return QString::fromUtf8(lamp)
               + (on ? QStringLiteral(", activado") : QStringLiteral(", desactivado"));
    };
    // The waiting time of three seconds leaves room for at least two of the one-second updates, as
    // the change may come just after one of them.
    QTRY_COMPARE_WITH_TIMEOUT(name(4), said("MAYÚS", caps), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(name(5), said("NÚM", num), 3000);
    // The lock state belongs to the X server and outlives this window, so both keys are switched
    // off again for whatever runs next.
    QVERIFY(setLockKeys(display, false, false));
#else
    // Without X11 the block above is not compiled and the two fetched values would be unused,
    // which compilers warn about. The skip is reported once for each row.
    Q_UNUSED(caps);
    Q_UNUSED(num);
    QSKIP("built without X11");
#endif
}

// Label3 is a plain label on the screen but has to present itself as a checkable button to
// assistive tools. Checked means that the X term is present, the state a fresh window starts in.
void TestWindowLayout::xLabelIsACheckableButton()
{
    touch();
    auto *x = fx->child<QLabel>(QStringLiteral("Label3"));
    QLineEdit *b = fx->box(QStringLiteral("Text1(1)"));
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(x);
    QVERIFY(described);
    QCOMPARE(described->role(), QAccessible::Button);
    QVERIFY(!described->text(QAccessible::Name).isEmpty());
    QVERIFY(described->state().checkable);
    QVERIFY(described->state().checked);
    QAccessibleActionInterface *actions = described->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // The accessible press must have the same effect as the mouse click in
    // label3ClickTogglesTheXTerm(): the caption goes, Text1(1) is disabled and the state is no
    // longer checked. A second press restores all three.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(x->text().isEmpty());
    QVERIFY(!b->isEnabled());
    QVERIFY(!described->state().checked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(x->text(), QStringLiteral("X"));
    QVERIFY(b->isEnabled());
    QVERIFY(described->state().checked);
    // Still no stop of the Tab order.
    QCOMPARE(x->focusPolicy(), Qt::NoFocus);
}

void TestWindowLayout::menuItemsAreNamedFromTheStart_data()
{
    QTest::addColumn<QString>("menu");
    for (const char *menu :
         {"mnuArchivo", "mnuEdi", "mnuOpci", "mnuPi", "mnuElv", "mnuAyuda", "mnuTarea"})
        QTest::newRow(menu) << menu;
}

// No menu has dropped down yet: every item still has a name.
void TestWindowLayout::menuItemsAreNamedFromTheStart()
{
    QFETCH(QString, menu);
    auto *shown = fx->child<QMenu>(menu);
    QVERIFY(shown);
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(described);
    // One accessible child is expected for each action, hidden items and separators included, so
    // that an index means the same item on both sides.
    QCOMPARE(described->childCount(), int(shown->actions().size()));
    for (int i = 0; i < described->childCount(); ++i) {
        QAccessibleInterface *item = described->child(i);
        QVERIFY(item);
        const QAction *action = shown->actions().at(i);
        QCOMPARE(item->object(), action);
        if (action->isSeparator())
            continue;
        QVERIFY2(!item->text(QAccessible::Name).isEmpty(), qPrintable(action->objectName()));
        // The way back from item to index must agree with the way there, as assistive tools use
        // both directions.
        QCOMPARE(described->indexOfChild(item), i);
    }
}

// Supplies main() with a QApplication and one run of the class above. The include that follows
// brings in the generated meta-object code; it is needed because a Q_OBJECT class is defined in a
// source file, and it has to come after the class.
QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
