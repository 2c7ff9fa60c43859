#include "window/form1.h"

#include "settings/store.h"
#include "window/accessibility.h"
#include "window/announcer.h"
#include "window/coefficient_row.h"
#include "window/colours.h"
#include "window/companion_windows.h"
#include "window/control_helpers.h"
#include "window/pictures.h"
#include "window/result_panel.h"
#include "window/switch_label.h"
#include "window/x11_keyboard.h"

#include "common/regional_formats.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Places and sizes are laid out in twips; the screen works at 15 twips per pixel.
constexpr int px(int twips) { return twips / 15; }

constexpr int clientWidth = 636;
constexpr int clientHeight = 232;

QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The faces of the window's texts, chosen once per run from the families the machine has, so
// that no font of the window sends Qt looking for a face that is not installed. The labels
// were laid out in the face the system gives its controls: here the family of the
// application's font, which the menu bar resolves anyway (asking for the generic sans-serif
// instead would cost a second search of the installed fonts). The dashes were drawn in a
// Times face; where none is installed, a serif with the same metrics stands in before the
// system's own serif.
struct Faces
{
    QString sans;
    QString serif;
};

const Faces &faces()
{
    static const Faces chosen = [] {
        Faces f;
        f.sans = QFontInfo(QApplication::font()).family();
        const QStringList installed = QFontDatabase::families();
        for (const char *serif : {"Times New Roman", "Liberation Serif", "DejaVu Serif"}) {
            if (installed.contains(QLatin1String(serif))) {
                f.serif = QLatin1String(serif);
                break;
            }
        }
        if (f.serif.isEmpty()) {
            QFont serif;
            serif.setStyleHint(QFont::Serif);
            f.serif = serif.defaultFamily();
        }
        return f;
    }();
    return chosen;
}

QFont sansSerif(qreal points)
{
    QFont font(faces().sans);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

// The face of the client area. Its texts are the numbers and short words of the boxes,
// labels and status panels: laid out without shaping, a box's text is written in four fifths
// of the time, and the only difference it makes is the kerning of a few capitals in the
// status panels, by less than a pixel.
QFont clientFont()
{
    QFont font = sansSerif(8.25);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont sansBold()
{
    QFont font = sansSerif(8.25);
    font.setBold(true);
    return font;
}

QFont dashFont()
{
    QFont font(faces().serif);
    // A lone dash: nothing to shape.
    font.setStyleHint(QFont::Serif, QFont::PreferNoShaping);
    font.setPointSizeF(15.75);
    font.setBold(true);
    return font;
}

// A click is a left button released over the control that took the press.
bool isLeftClick(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    return mouse->button() == Qt::LeftButton
           && widget->rect().contains(mouse->position().toPoint());
}

bool isRightPress(QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress
           && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
}

void *x11Display()
{
#if QT_CONFIG(xcb)
    if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->display();
#endif
    return nullptr;
}

// A lamp that is off keeps its place but is drawn in the disabled colour, so that a click
// still reaches the panel. A screen reader cannot see the colour: the name says it.
void setLit(QLabel *panel, bool lit)
{
    const QString name =
        panel->text() + (lit ? QStringLiteral(", activado") : QStringLiteral(", desactivado"));
    if (panel->accessibleName() != name)
        panel->setAccessibleName(name);
    const QPalette &inherited = panel->parentWidget()->palette();
    const QColor wanted =
        lit ? inherited.color(QPalette::Active, QPalette::WindowText) : window::dimmedText(inherited);
    if (panel->palette().color(QPalette::WindowText) == wanted)
        return;
    QPalette palette; // unset roles follow the status bar
    if (!lit)
        palette.setColor(QPalette::WindowText, wanted);
    panel->setPalette(palette);
}

// Whether `event` is a key one of the menu items carries. The items keep the keys they are
// built with, so the list made then serves every key, and a keystroke walks none of the
// window's objects for their actions.
bool carriesMenuKey(const std::vector<QKeySequence> &menuKeys, const QKeyEvent *event)
{
    const QKeySequence typed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    return std::find(menuKeys.cbegin(), menuKeys.cend(), typed) != menuKeys.cend();
}

} // namespace

Form1::Form1(common::Services &services, settings::Store &store, const QLocale &locale,
             QWidget *parent)
    : QMainWindow(parent), services(services), store(store), locale(locale)
{
    window::watchEditShortcuts(
        this,
        [this](const QKeySequence &typed) {
            if (!menus.mnuEdi)
                return false;
            for (const QAction *item : {items.mnuDeshacer, items.mnuCortar, items.mnuCopiar,
                                        items.mnuPegar, items.mnuBorrar1, items.mnuBorrarTodo}) {
                if (item->shortcuts().contains(typed))
                    return true;
            }
            return false;
        },
        [this] { mnuEdi_Click(); });
    Form_Initialize();
    buildControls();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    wireEvents();
    Form_Load();

    // What readers and the keyboard alone get, once the load has set the options: their
    // states as loaded are the ones a reader is taken to know.
    announcer->followOptions({items.mnuNota, items.mnuVisible1, items.mnuIgualacero,
                              items.mnusimplireal, items.mnusimpli, items.mnuAvanzado});
    xLabelKeys = std::make_unique<SwitchLabel>(
        widgets.Label3, this, QKeySequence(Qt::ALT | Qt::Key_X), [this] { Label3_Click(); });
    connect(menus.mnuEdi, &QMenu::aboutToShow, this, [this] {
        items.mnuCopiarResultados->setEnabled(!resultPanel->boxes().Text2->text().isEmpty()
                                              || !resultPanel->boxes().Label4->text().isEmpty());
    });
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(window::windowPicture());

    std::array<QLineEdit *, 4> text1{};
    ResultPanel::Boxes results;

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1:client"));
    client->setFixedSize(clientWidth, clientHeight);
    // The controls were laid out for an 8.25 point sans-serif face; the menus keep the
    // desktop's own font.
    client->setFont(clientFont());
    setCentralWidget(client);
    // The window takes the size of the menu bar and the client area, and the user cannot
    // change it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    auto place = [](QWidget *w, int leftTw, int topTw, int widthTw, int heightTw) {
        w->setGeometry(px(leftTw), px(topTw), px(widthTw), px(heightTw));
    };
    auto label = [&](const QString &name, const QString &caption, int leftTw, int topTw) {
        auto *l = new QLabel(caption, client);
        l->setObjectName(name);
        l->move(px(leftTw), px(topTw));
        return l;
    };
    auto autoSized = [](QLabel *l) {
        l->adjustSize();
        return l;
    };
    // One font and one palette for each kind of control, shared by all of that kind.
    const QFont boldFont = sansBold();
    const QFont dashes = dashFont();
    auto dash = [&](int index, int leftTw, int topTw) {
        QLabel *l = label(indexed("Lblig", index), QStringLiteral("-"), leftTw, topTw);
        l->setFont(dashes);
        widgets.Lblig[index] = autoSized(l);
    };
    auto coefficientBox = [&](int index, int leftTw, int widthTw) {
        auto *box = new QLineEdit(client);
        box->setObjectName(indexed("Text1", index));
        box->setAlignment(Qt::AlignRight);
        box->setPalette(window::coefficientBoxPalette(client->palette(), false));
        place(box, leftTw, 735, widthTw, 285);
        text1[index] = box;
    };
    auto termLabel = [&](QLabel *&member, const char *name, const QString &caption, int leftTw) {
        member = label(QLatin1String(name), caption, leftTw, 735);
        member->setFont(boldFont);
        member->setFrameShape(QFrame::Box);
        member->setFrameShadow(QFrame::Plain);
        member->setLineWidth(1);
        member->setAlignment(Qt::AlignCenter);
        place(member, leftTw, 735, 345, 285);
    };
    auto resultBox = [&](const char *name, int topTw) {
        auto *box = new QLineEdit(client);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        place(box, 960, topTw, 2295, 285);
        return box;
    };
    auto line = [&](const char *name, int fromXTw, int yTw, int toXTw) {
        auto *l = new QFrame(client);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(1);
        l->setGeometry(px(fromXTw), px(yTw), px(toXTw) - px(fromXTw), 1);
        return l;
    };
    // Display boxes: borderless, centred, read-only, no tab stop, focus on click.
    auto displayBox = [&](const QString &name, int leftTw, int topTw, int widthTw, int heightTw) {
        auto *box = new QLineEdit(client);
        box->setObjectName(name);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        // Frameless and read-only, it shows no caret: its focus shows as a tint.
        window::showFocusByTint(box);
        // The first display box (Label4) works the palette out; the others share it.
        if (results.Label4)
            box->setPalette(results.Label4->palette());
        else
            box->setPalette(window::displayBoxPalette(client->palette()));
        place(box, leftTw, topTw, widthTw, heightTw);
        return box;
    };
    auto cover = [&](const QString &name, int leftTw, int topTw, int widthTw, int heightTw) {
        auto *l = new QLabel(client);
        l->setObjectName(name);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Window);
        place(l, leftTw, topTw, widthTw, heightTw);
        return l;
    };

    // Equation row.
    coefficientBox(0, 120, 1800);
    termLabel(widgets.Label2, "Label2", QStringLiteral("X²"), 1920);
    coefficientBox(1, 2400, 1920);
    termLabel(widgets.Label3, "Label3", QStringLiteral("X"), 4320);
    widgets.Label3->setToolTip(QStringLiteral("Clic: pone o quita un valor de X."));
    coefficientBox(2, 4800, 2040);
    widgets.Lblig[0] = label(indexed("Lblig", 0), QStringLiteral("="), 6960, 735);
    widgets.Lblig[0]->setFont(boldFont);
    autoSized(widgets.Lblig[0]);
    coefficientBox(3, 7200, 1800);
    text1[3]->setText(QStringLiteral("0"));
    for (int i = 0; i < 4; ++i)
        text1[i]->setAccessibleName(QStringLiteral("Coeficiente ") + QChar(u'a' + i));
    window::exposeAsToggleButton(widgets.Label3, QStringLiteral("Término en X"));

    // Result area: titles, decimal column and its echoes.
    widgets.Lblsol1 =
        autoSized(label(QStringLiteral("Lblsol1"), QStringLiteral("Solución 1:"), 120, 1095));
    widgets.Lblsol2 =
        autoSized(label(QStringLiteral("Lblsol2"), QStringLiteral("Solución 2:"), 120, 2055));
    results.Label4 = displayBox(QStringLiteral("Label4"), 960, 1035, 2295, 285);
    results.Text2 = resultBox("Text2", 1335);
    results.Label5 = displayBox(QStringLiteral("Label5"), 945, 1995, 2295, 285);
    results.Text3 = resultBox("Text3", 2295);

    // Fraction column.
    dash(6, 3360, 1095);
    dash(5, 3360, 1335);
    results.Lblarri[0] = displayBox(indexed("Lblarri", 0), 3510, 1170, 2265, 285);
    widgets.Line1 = line("Line1", 3600, 1455, 5880);
    results.Lblaba[0] = displayBox(indexed("Lblaba", 0), 3510, 1560, 2265, 285);
    dash(8, 3360, 2055);
    dash(7, 3360, 2295);
    results.Lblarri[1] = displayBox(indexed("Lblarri", 1), 3555, 2130, 2265, 285);
    widgets.Line2 = line("Line2", 3600, 2415, 5880);
    results.Lblaba[1] = displayBox(indexed("Lblaba", 1), 3555, 2520, 2265, 285);

    // Exact column.
    dash(1, 6000, 1095);
    dash(3, 6000, 1335);
    results.Lblarri2[0] = displayBox(indexed("Lblarri2", 0), 6240, 1170, 1920, 285);
    widgets.Line4 = line("Line4", 6240, 1455, 8160);
    results.lbl2[0] = displayBox(indexed("lbl2", 0), 6240, 1560, 1920, 285);
    dash(4, 6000, 2055);
    dash(2, 6000, 2295);
    results.Lblarri2[1] = displayBox(indexed("Lblarri2", 1), 6240, 2130, 1920, 285);
    widgets.Line3 = line("Line3", 6240, 2415, 8160);
    results.lbl2[1] = displayBox(indexed("lbl2", 1), 6240, 2520, 1920, 285);

    // What a screen reader calls each box of the three columns.
    for (int i = 0; i < 2; ++i) {
        const QString solution = QStringLiteral("Solución %1, ").arg(i + 1);
        (i == 0 ? results.Text2 : results.Text3)
            ->setAccessibleName(solution + QStringLiteral("decimal"));
        (i == 0 ? results.Label4 : results.Label5)
            ->setAccessibleName(solution + QStringLiteral("notación científica"));
        results.Lblarri[i]->setAccessibleName(solution + QStringLiteral("numerador"));
        results.Lblaba[i]->setAccessibleName(solution + QStringLiteral("denominador"));
        results.Lblarri2[i]->setAccessibleName(solution + QStringLiteral("forma exacta"));
        results.lbl2[i]->setAccessibleName(solution + QStringLiteral("forma exacta, denominador"));
    }

    results.lblpantalla1 = cover(QStringLiteral("lblpantalla1"), 3360, 1080, 2550, 1815);
    results.Lblpantalla2[0] = cover(indexed("Lblpantalla2", 0), 6000, 1080, 2265, 900);
    results.Lblpantalla2[1] = cover(indexed("Lblpantalla2", 1), 6000, 2040, 2205, 870);
    // The covers hide the lines and dashes of their area, while the display boxes, being
    // text boxes, always show through them.
    for (QLabel *c : {results.lblpantalla1, results.Lblpantalla2[0], results.Lblpantalla2[1]})
        c->raise();
    for (QLineEdit *box : {results.Label4, results.Label5, results.Lblarri[0], results.Lblarri[1],
                           results.Lblaba[0], results.Lblaba[1], results.Lblarri2[0],
                           results.Lblarri2[1], results.lbl2[0], results.lbl2[1]})
        box->raise();
    // Set in a face wider than the one they were measured in, the row titles run a few
    // pixels into the echo boxes beside them; over the boxes' empty margin they stay legible.
    widgets.Lblsol1->raise();
    widgets.Lblsol2->raise();
    // A solution too wide for its echo box starts at the box's left edge, under the end of
    // the title, which would swallow its sign: the text keeps clear of the title instead.
    for (auto [title, echo] :
         {std::pair{widgets.Lblsol1, results.Label4}, std::pair{widgets.Lblsol2, results.Label5}}) {
        const int titleEnd = title->x() + title->fontMetrics().horizontalAdvance(title->text());
        const int overlap = titleEnd + 1 - echo->x();
        if (overlap > 0)
            echo->setTextMargins(overlap, 0, 0, 0);
    }

    // Buttons and the web link.
    widgets.CmdCal = new QPushButton(QStringLiteral("&Calcular"), client);
    widgets.CmdCal->setObjectName(QStringLiteral("CmdCal"));
    place(widgets.CmdCal, 8280, 1695, 1215, 435);
    widgets.CmdSal = new QPushButton(QStringLiteral("&Salir"), client);
    widgets.CmdSal->setObjectName(QStringLiteral("CmdSal"));
    place(widgets.CmdSal, 8280, 2655, 1215, 375);
    for (QPushButton *b : {widgets.CmdCal, widgets.CmdSal}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    widgets.Label1 =
        label(QStringLiteral("Label1"), QStringLiteral("https://cuadrix.example.org"), 240, 2655);
    QFont linkFont = sansSerif(12);
    linkFont.setUnderline(true);
    widgets.Label1->setFont(linkFont);
    QPalette linkPalette = widgets.Label1->palette();
    linkPalette.setColor(QPalette::WindowText, window::linkColour(client->palette()));
    widgets.Label1->setPalette(linkPalette);
    widgets.Label1->setCursor(Qt::PointingHandCursor);
    autoSized(widgets.Label1);

    setTabOrder(text1[0], text1[1]);
    setTabOrder(text1[1], text1[2]);
    setTabOrder(text1[2], text1[3]);
    setTabOrder(text1[3], widgets.CmdCal);
    setTabOrder(widgets.CmdCal, widgets.CmdSal);
    setTabOrder(widgets.CmdSal, results.Text2);
    setTabOrder(results.Text2, results.Text3);

    coefficientRow = std::make_unique<CoefficientRow>(
        this, text1, services, locale,
        CoefficientRow::WindowHooks{
            [this](const QString &text) { ShowError(text); },
            [this](const common::Failure &failure) { HandleError(failure); },
            [this] { return clipboard.get(); },
            [this](const QKeyEvent *event) { return carriesMenuKey(menuShortcuts, event); }});
    resultPanel = std::make_unique<ResultPanel>(
        results, services, locale,
        [this](const QKeyEvent *event) { return carriesMenuKey(menuShortcuts, event); });
    companions = std::make_unique<CompanionWindows>(this, services, store, locale);
}

void Form1::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("Form1:menuBar"));

    auto topMenu = [&](QMenu *&member, const char *name, const QString &caption) {
        member = bar->addMenu(caption);
        member->setObjectName(QLatin1String(name));
        member->menuAction()->setObjectName(QLatin1String(name));
    };
    auto subMenu = [&](QMenu *parentMenu, QMenu *&member, const char *name,
                       const QString &caption) {
        member = parentMenu->addMenu(caption);
        member->setObjectName(QLatin1String(name));
        member->menuAction()->setObjectName(QLatin1String(name));
    };
    auto item = [&](QMenu *parentMenu, QAction *&member, const char *name, const QString &caption,
                    const QKeySequence &shortcut = {}) {
        member = parentMenu->addAction(caption);
        member->setObjectName(QLatin1String(name));
        member->setShortcut(shortcut);
        if (!shortcut.isEmpty())
            menuShortcuts.push_back(shortcut);
    };
    auto separator = [&](QMenu *parentMenu, QAction *&member, const char *name) {
        member = parentMenu->addSeparator();
        member->setObjectName(QLatin1String(name));
    };

    topMenu(menus.mnuArchivo, "mnuArchivo", QStringLiteral("&Archivo"));
    item(menus.mnuArchivo, items.mnuCalcular, "mnuCalcular", QStringLiteral("&Calcular"),
         Qt::Key_F5);
    item(menus.mnuArchivo, items.mnuPasos, "mnuPasos", QStringLiteral("&Pasos y gráfica"),
         Qt::SHIFT | Qt::Key_F5);
    item(menus.mnuArchivo, items.mnuPracticar, "mnuPracticar", QStringLiteral("P&racticar..."));
    item(menus.mnuArchivo, items.mnuHoja, "mnuHoja", QStringLiteral("&Hoja de ejercicios..."));
    separator(menus.mnuArchivo, items.mnusepa2, "mnusepa2");
    item(menus.mnuArchivo, items.mnuSalir2, "mnuSalir2", QStringLiteral("&Salir"),
         Qt::CTRL | Qt::Key_S);

    topMenu(menus.mnuEdi, "mnuEdi", QStringLiteral("&Edición"));
    item(menus.mnuEdi, items.mnuDeshacer, "mnuDeshacer", QStringLiteral("&Deshacer"),
         Qt::CTRL | Qt::Key_Z);
    separator(menus.mnuEdi, items.mnusepa4, "mnusepa4");
    item(menus.mnuEdi, items.mnuCortar, "mnuCortar", QStringLiteral("Co&rtar"),
         Qt::CTRL | Qt::Key_X);
    item(menus.mnuEdi, items.mnuCopiar, "mnuCopiar", QStringLiteral("&Copiar"),
         Qt::CTRL | Qt::Key_C);
    item(menus.mnuEdi, items.mnuPegar, "mnuPegar", QStringLiteral("&Pegar"), Qt::CTRL | Qt::Key_V);
    separator(menus.mnuEdi, items.mnusepa5, "mnusepa5");
    item(menus.mnuEdi, items.mnuBorrar1, "mnuBorrar1", QString(), Qt::Key_F4);
    item(menus.mnuEdi, items.mnuBorrarTodo, "mnuBorrarTodo", QStringLiteral("B&orrar Todo"),
         Qt::CTRL | Qt::Key_F4);
    separator(menus.mnuEdi, items.mnusepa3, "mnusepa3");
    item(menus.mnuEdi, items.mnuseleccionar, "mnuseleccionar", QString());
    separator(menus.mnuEdi, items.mnusepa7, "mnusepa7");
    item(menus.mnuEdi, items.mnuEcuacion, "mnuEcuacion", QStringLiteral("Escribir &ecuación..."),
         Qt::CTRL | Qt::Key_E);
    separator(menus.mnuEdi, items.mnusepaResultados, "mnusepaResultados");
    item(menus.mnuEdi, items.mnuCopiarResultados, "mnuCopiarResultados",
         QStringLiteral("Copiar res&ultados"), Qt::CTRL | Qt::SHIFT | Qt::Key_R);

    topMenu(menus.mnuOpci, "mnuOpci", QStringLiteral("&Opciones"));
    subMenu(menus.mnuOpci, menus.mnuPi, "mnuPi", QStringLiteral("Número &PI"));
    item(menus.mnuPi, items.mnuPorpi, "mnuPorpi", QString(), Qt::CTRL | Qt::Key_F1);
    item(menus.mnuPi, items.mnuDivipi, "mnuDivipi", QString(), Qt::CTRL | Qt::Key_F2);
    subMenu(menus.mnuOpci, menus.mnuElv, "mnuElv", QStringLiteral("&Elevar a"));
    item(menus.mnuElv, items.mnuEleva2, "mnuEleva2", QString(), Qt::SHIFT | Qt::Key_F2);
    item(menus.mnuElv, items.mnuElevar, "mnuElevar", QString(), Qt::SHIFT | Qt::Key_F3);
    item(menus.mnuOpci, items.mnuInvertir, "mnuInvertir", QString(), Qt::CTRL | Qt::Key_I);
    separator(menus.mnuOpci, items.mnusepa6, "mnusepa6");
    item(menus.mnuOpci, items.mnuCentrar1, "mnuCentrar1", QStringLiteral("C&entrar"), Qt::Key_F3);
    item(menus.mnuOpci, items.mnuCalcu1, "mnuCalcu1", QStringLiteral("&Calculadora"), Qt::Key_F6);
    item(menus.mnuOpci, items.mnuEnviarCalc, "mnuEnviarCalc", QString(), Qt::CTRL | Qt::Key_F6);
    separator(menus.mnuOpci, items.munsepa3, "munsepa3");
    item(menus.mnuOpci, items.mnuNota, "mnuNota", QStringLiteral("&Notación científica"),
         Qt::Key_F7);
    item(menus.mnuOpci, items.mnuVisible1, "mnuVisible1", QStringLiteral("&Siempre Visible"),
         Qt::Key_F8);
    item(menus.mnuOpci, items.mnuIgualacero, "mnuIgualacero", QStringLiteral("S&iempre = 0"),
         Qt::Key_F9);
    item(menus.mnuOpci, items.mnusimplireal, "mnusimplireal",
         QStringLiteral("Simplificar Raiz Real"), Qt::CTRL | Qt::Key_F11);
    item(menus.mnuOpci, items.mnusimpli, "mnusimpli", QStringLiteral("Si&mplificar Raiz Compleja"),
         Qt::Key_F11);
    separator(menus.mnuOpci, items.munsepa4, "munsepa4");
    item(menus.mnuOpci, items.mnuAvanzado, "mnuAvanzado", QStringLiteral("&Avanzado"), Qt::Key_F12);
    // The value tools stay out of sight until the advanced menu is switched on.
    for (QAction *advanced :
         {menus.mnuPi->menuAction(), menus.mnuElv->menuAction(), items.mnuInvertir, items.mnusepa6})
        advanced->setVisible(false);

    topMenu(menus.mnuAyuda, "mnuAyuda", QStringLiteral("A&yuda"));
    item(menus.mnuAyuda, items.mnuProv, "mnuProv", QStringLiteral("(Estoy en ello)"));
    items.mnuProv->setVisible(false);
    items.mnuProv->setEnabled(false);
    item(menus.mnuAyuda, items.mnuManual, "mnuManual", QStringLiteral("&Manual de Cuadrix"),
         Qt::Key_F1);
    item(menus.mnuAyuda, items.mnuAcerca, "mnuAcerca", QStringLiteral("&Acerca de..."));

    // Never shown in the bar: it is the pop-up menu of the window's surface and covers.
    topMenu(menus.mnuTarea, "mnuTarea", QStringLiteral("Menú"));
    menus.mnuTarea->menuAction()->setVisible(false);
    item(menus.mnuTarea, items.mnuMostrar, "mnuMostrar", QStringLiteral("&Mostrar"));
    item(menus.mnuTarea, items.mnuCentrar, "mnuCentrar", QStringLiteral("C&entrar"));
    item(menus.mnuTarea, items.mnuBorrar, "mnuBorrar", QStringLiteral("&Borrar todo"));
    item(menus.mnuTarea, items.mnuCalcu, "mnuCalcu", QStringLiteral("&Calculadora"));
    separator(menus.mnuTarea, items.mnusepa0, "mnusepa0");
    item(menus.mnuTarea, items.mnuVisible, "mnuVisible", QStringLiteral("&Siempre Visible"));
    separator(menus.mnuTarea, items.mnusepa1, "mnusepa1");
    item(menus.mnuTarea, items.mnuSalir, "mnuSalir", QStringLiteral("S&alir"));

    for (QAction *option :
         {items.mnuNota, items.mnuVisible1, items.mnuIgualacero, items.mnusimplireal,
          items.mnusimpli, items.mnuAvanzado, items.mnuVisible})
        option->setCheckable(true);

    // Their captions are written as their menu drops down; a screen reader walking the
    // closed menus finds a name all the same.
    const std::pair<QAction *, const char *> uncaptioned[] = {
        {items.mnuBorrar1, "Borrar"},           {items.mnuseleccionar, "Seleccionar"},
        {items.mnuPorpi, "Multiplicar por PI"}, {items.mnuDivipi, "Dividir entre PI"},
        {items.mnuEleva2, "Elevar a 2"},        {items.mnuElevar, "Elevar a Y"},
        {items.mnuInvertir, "Invertir 1/X"},    {items.mnuEnviarCalc, "Enviar a Calculadora"},
    };
    for (const auto &[item, name] : uncaptioned)
        window::setAccessibleMenuName(item, QString::fromUtf8(name));
}

void Form1::buildToolbar()
{
    widgets.Toolbar1 = new QToolBar(centralWidget());
    widgets.Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    widgets.Toolbar1->setMovable(false);
    widgets.Toolbar1->setFloatable(false);
    widgets.Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    widgets.Toolbar1->setIconSize(QSize(24, 24));
    widgets.Toolbar1->setFocusPolicy(Qt::NoFocus);
    widgets.Toolbar1->setGeometry(0, 0, clientWidth, px(600));

    const QList<QIcon> pictures =
        window::toolbarPictures(widgets.Toolbar1->iconSize(), devicePixelRatioF());
    int image = 0;
    for (const ToolbarEntry &b : toolbarEntries()) {
        if (!b.key) {
            widgets.Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        const QString name = QStringLiteral("Toolbar1:") + key;
        QIcon picture = pictures.value(image++);
        // Drawn for a light bar, the pictures get a light plate on a dark one.
        if (window::isDark(widgets.Toolbar1->palette()))
            picture = window::onLightPlate(picture, widgets.Toolbar1->iconSize(),
                                           devicePixelRatioF());
        QAction *a = widgets.Toolbar1->addAction(picture, QString::fromUtf8(b.description));
        a->setObjectName(name);
        a->setIconText(QString::fromUtf8(b.description));
        a->setToolTip(QString::fromUtf8(b.tooltip));
        a->setCheckable(b.twoState);
        if (QWidget *button = widgets.Toolbar1->widgetForAction(a)) {
            button->setObjectName(name);
            button->setFocusPolicy(Qt::NoFocus);
        }
        widgets.toolbarButtons[key] = a;
    }
}

void Form1::buildStatusBar()
{
    widgets.StatusBar1 = new QStatusBar(centralWidget());
    widgets.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    widgets.StatusBar1->setSizeGripEnabled(false);
    widgets.StatusBar1->setGeometry(0, px(3105), clientWidth, px(375));

    // The design widths (six of 1440 twips and one of 1000) add up to a little more than the
    // window, and at 1440 twips the message panel cuts "Introduzca el signo" short. The clock,
    // date and lamp panels need far less, so they give the message panel the room it needs.
    static const char *const fixedTexts[] = {"", "", "", "MAYÚS", "NÚM", "INS", "PeLuSoT"};
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(QString::fromUtf8(fixedTexts[i]), widgets.StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1:%1").arg(i + 1));
        panel->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (i == 0)
            panel->setMinimumWidth(px(1000));
        else
            panel->setFixedWidth(i == 5 ? px(1000) - 4 : px(1200) - 4);
        widgets.StatusBar1->addPermanentWidget(panel, i == 0 ? 1 : 0);
        widgets.statusPanels[i] = panel;
    }
    refreshStatusPanels();

    // Beneath the toolbar, out of sight: what it says is for screen readers.
    auto *anuncios = new QLabel(centralWidget());
    anuncios->setObjectName(QStringLiteral("Form1:anuncios"));
    anuncios->setGeometry(0, 0, 1, 1);
    anuncios->lower();
    announcer = std::make_unique<Announcer>(anuncios);

    auto *clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("StatusBar1:clock"));
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, &Form1::refreshStatusPanels);
    clock->start();
}

void Form1::refreshStatusPanels()
{
    widgets.statusPanels[1]->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    widgets.statusPanels[2]->setText(
        locale.toString(QDate::currentDate(), common::shortDateFormat(locale)));
    window::LockLamps lamps;
    window::readLockLamps(x11Display(), lamps);
    setLit(widgets.statusPanels[3], lamps.capsLock);
    setLit(widgets.statusPanels[4], lamps.numLock);
    setLit(widgets.statusPanels[5], insertMode);
}

void Form1::wireEvents()
{
    // The parts see their boxes' events after the window, which installs its own filter last:
    // the lock lamps and the menu items' keys come first.
    coefficientRow->watch();
    for (QLineEdit *box : coefficientRow->allBoxes())
        box->installEventFilter(this);
    resultPanel->watch();
    for (QLineEdit *box : resultPanel->allBoxes())
        box->installEventFilter(this);
    for (QLabel *cover : resultPanel->covers())
        cover->installEventFilter(this);
    for (QObject *watched : std::initializer_list<QObject *>{widgets.Label1, widgets.Label3,
                                                            widgets.CmdCal, widgets.CmdSal})
        watched->installEventFilter(this);
    connect(coefficientRow.get(), &CoefficientRow::statusMessage, this, [this](const QString &text) {
        if (widgets.statusPanels[0])
            widgets.statusPanels[0]->setText(text);
        // The panel is out of the way of the eyes and of a reader alike: what it says is said.
        if (announcer && !text.isEmpty())
            announcer->say(text);
    });
    connect(coefficientRow.get(), &CoefficientRow::valueBoxFocused, this,
            [this] { valueBoxFocused = true; });
    connect(resultPanel.get(), &ResultPanel::valueBoxFocused, this,
            [this](bool valueBox) { valueBoxFocused = valueBox; });
    for (QLabel *panel : widgets.statusPanels)
        panel->installEventFilter(this);

    connect(widgets.CmdCal, &QPushButton::clicked, this, &Form1::CmdCal_Click);
    connect(widgets.CmdSal, &QPushButton::clicked, this, &Form1::CmdSal_Click);

    const std::pair<QAction *, void (Form1::*)()> commands[] = {
        {items.mnuCalcular, &Form1::mnuCalcular_Click},
        {items.mnuPasos, &Form1::mnuPasos_Click},
        {items.mnuSalir2, &Form1::mnuSalir2_Click},
        {items.mnuDeshacer, &Form1::mnuDeshacer_Click},
        {items.mnuCortar, &Form1::mnuCortar_Click},
        {items.mnuCopiar, &Form1::mnuCopiar_Click},
        {items.mnuPegar, &Form1::mnuPegar_Click},
        {items.mnuBorrar1, &Form1::mnuBorrar1_Click},
        {items.mnuBorrarTodo, &Form1::mnuBorrarTodo_Click},
        {items.mnuseleccionar, &Form1::mnuseleccionar_Click},
        {items.mnuPorpi, &Form1::mnuPorpi_Click},
        {items.mnuDivipi, &Form1::mnuDivipi_Click},
        {items.mnuEleva2, &Form1::mnuEleva2_Click},
        {items.mnuElevar, &Form1::mnuElevar_Click},
        {items.mnuInvertir, &Form1::mnuInvertir_Click},
        {items.mnuCentrar1, &Form1::mnuCentrar1_Click},
        {items.mnuCalcu1, &Form1::mnuCalcu1_Click},
        {items.mnuEnviarCalc, &Form1::mnuEnviarCalc_Click},
        {items.mnuAcerca, &Form1::mnuAcerca_Click},
        {items.mnuCentrar, &Form1::mnuCentrar_Click},
        {items.mnuBorrar, &Form1::mnuBorrar_Click},
        {items.mnuCalcu, &Form1::mnuCalcu_Click},
        {items.mnuSalir, &Form1::mnuSalir_Click},
    };
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
    const std::pair<QAction *, void (CompanionWindows::*)()> companionCommands[] = {
        {items.mnuPracticar, &CompanionWindows::showPractice},
        {items.mnuHoja, &CompanionWindows::showWorksheet},
        {items.mnuEcuacion, &CompanionWindows::showEquationDialog},
        {items.mnuManual, &CompanionWindows::showManual},
    };
    for (const auto &[action, show] : companionCommands)
        connect(action, &QAction::triggered, companions.get(), show);
    connect(items.mnuCopiarResultados, &QAction::triggered, this, [this] {
        const bool complex = lastRun && lastRun->rootKind == solver::RootKind::ComplexPair;
        QGuiApplication::clipboard()->setText(resultPanel->resultLines(complex));
        announcer->say(QStringLiteral("Resultados copiados"));
    });
    // The typed equation says itself whether it has an X term: a removed one comes back, to
    // take b (validation would read it as 0). Each write runs the box's change handling, as
    // typing would; then F5, which the window may refuse as it would refuse the key.
    connect(companions.get(), &CompanionWindows::equationAccepted, this,
            [this](const std::array<QString, 4> &boxes) {
                if (widgets.Label3->text().isEmpty())
                    Label3_Click();
                for (int i = 0; i < 4; ++i)
                    coefficientRow->box(i)->setText(boxes[i]);
                items.mnuCalcular->trigger();
            });

    // Qt flips a checkable item before it reports the choice, but each switch flips its items
    // itself (and the notation switch may refuse), so the item's state is put back first.
    const std::pair<QAction *, void (Form1::*)()> switches[] = {
        {items.mnuNota, &Form1::mnuNota_Click},
        {items.mnuVisible1, &Form1::mnuVisible1_Click},
        {items.mnuIgualacero, &Form1::mnuIgualacero_Click},
        {items.mnusimplireal, &Form1::mnusimplireal_Click},
        {items.mnusimpli, &Form1::mnusimpli_Click},
        {items.mnuAvanzado, &Form1::mnuAvanzado_Click},
        {items.mnuVisible, &Form1::mnuVisible_Click},
    };
    for (const auto &[action, handler] : switches) {
        connect(action, &QAction::triggered, this, [this, item = action, run = handler] {
            item->setChecked(!item->isChecked());
            (this->*run)();
        });
    }

    // Escape from a dropped menu leaves the menu bar holding the keyboard. A menu opened from
    // there would look at the bar instead of the box the user was editing, so the box gets
    // the keyboard back first, quietly, as after any menu.
    const QPointer<QMenuBar> bar = menuBar();
    auto beforeBar = std::make_shared<QPointer<QWidget>>();
    connect(qApp, &QApplication::focusChanged, appSignals.get(),
            [bar, beforeBar](QWidget *old, QWidget *now) {
                if (bar && now == bar && old && old->window() == bar->window())
                    *beforeBar = old;
            });
    for (QMenu *menu : {menus.mnuArchivo, menus.mnuEdi, menus.mnuOpci, menus.mnuAyuda}) {
        connect(menu, &QMenu::aboutToShow, this, [bar, beforeBar] {
            QWidget *held = *beforeBar;
            if (bar && QApplication::focusWidget() == bar && held && held->isEnabled()
                && held->isVisible())
                held->setFocus(Qt::PopupFocusReason);
        });
    }
    // What is known of the clipboard's text holds until the clipboard changes.
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard)
                    clipboard.forget();
            });
    connect(menus.mnuEdi, &QMenu::aboutToShow, this, &Form1::mnuEdi_Click);
    connect(menus.mnuOpci, &QMenu::aboutToShow, this, &Form1::mnuOpci_Click);

    for (const auto &[key, action] : widgets.toolbarButtons) {
        connect(action, &QAction::triggered, this,
                [this, key = key] { Toolbar1_ButtonClick(key); });
    }
}

bool Form1::event(QEvent *event)
{
    // No control takes a bare Insert key, so it always comes up to the window, from whichever
    // control had the focus. With Shift or Ctrl it is a clipboard key and leaves the mode alone.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert && !key->isAutoRepeat()
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            insertMode = !insertMode;
            refreshStatusPanels();
        }
    }
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) {
        // The colours the window sets, worked out again from the palette the desktop changed.
        const QPalette inherited = centralWidget()->palette();
        coefficientRow->followPalette(inherited);
        resultPanel->setDisplayPalette(window::displayBoxPalette(inherited));
        QPalette link = widgets.Label1->palette();
        link.setColor(QPalette::WindowText, window::linkColour(inherited));
        widgets.Label1->setPalette(link);
        refreshStatusPanels();
    }
    if (event->type() == QEvent::WindowActivate && loaded)
        Form_Activate();
    return handled;
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
            refreshStatusPanels();
    }

    // Enter in the last coefficient box moves the focus on to "Calcular", where the next Enter
    // presses it. Neither button is the window's default, so Qt's button takes only the
    // space bar outside a dialog; Enter on the focused button presses it as well.
    if ((watched == widgets.CmdCal || watched == widgets.CmdSal)
        && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            static_cast<QPushButton *>(watched)->click();
            return true;
        }
    }

    // A focused line edit claims Ctrl+C, Ctrl+V and the other edit keys for its own editing,
    // which would keep the menu items that carry them from running. Every box of the window
    // leaves such a key unclaimed, so the item's command runs rather than the line edit's own
    // (the items' copy and cut take the whole text when nothing is selected).
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit *>(watched)) {
        if (!carriesMenuKey(menuShortcuts, static_cast<QKeyEvent *>(event)))
            return false;
        event->ignore();
        return true;
    }

    if (watched == widgets.Label3 && isLeftClick(watched, event)) {
        Label3_Click();
        return true;
    }
    if (watched == widgets.Label1 && isLeftClick(watched, event)) {
        Label1_Click();
        return true;
    }
    if (resultPanel->isCover(watched) && isRightPress(event)) {
        showPopupMenu(true);
        return true;
    }
    for (int i = 0; i < 7; ++i) {
        if (watched == widgets.statusPanels[i] && isLeftClick(watched, event)) {
            StatusBar1_PanelClick(i + 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form1::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    event->accept();
}

// Presses that no control takes arrive here from the client area as well; only a press on
// the bare surface opens the pop-up menu.
void Form1::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        QWidget *under = childAt(event->position().toPoint());
        if (!under || under == centralWidget()) {
            showPopupMenu(false);
            event->accept();
            return;
        }
    }
    QMainWindow::mousePressEvent(event);
}
