#include "window/coefficient_row.h"
#include "window/form1.h"

#include "common/placement.h"
#include "common/version.h"
#include "entry/numeric_text.h"
#include "settings/exit_values.h"
#include "settings/keys.h"
#include "settings/store.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using common::versionMajor;
using common::versionMinor;
using common::versionRevision;

// Before the window is first shown its frame is not known; a title bar is about this tall.
constexpr int nominalTitleBarHeight = 20;

const settings::Key coefficientKeys[] = {settings::Val1, settings::Val2, settings::Val3,
                                         settings::Val4};

QRect primaryScreenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QList<QRect> allScreenGeometries()
{
    QList<QRect> geometries;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        geometries << screen->geometry();
    return geometries;
}

QList<window::ScreenArea> allScreenAreas()
{
    QList<window::ScreenArea> areas;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        areas.append({screen->geometry(), screen->availableGeometry()});
    return areas;
}

// Wherever a rule puts the window, all of it stays on the screen that holds its corner: a
// corner at the centre of a screen scaled by 2, or a place stored at another scale, would
// otherwise leave the buttons off the screen.
void moveOnScreen(QWidget *window, const QPoint &place)
{
    window->move(
        window::placeInside(QRect(place, window->frameGeometry().size()), allScreenAreas()));
}

} // namespace

// Qt's toolbar and status bar need no library initialised before the window is built.
void Form1::Form_Initialize() {}

void Form1::Form_Load()
{
    coefficientRow->resetLastValidValue();
    abortMessage = QStringLiteral("Imposible continuar con la operación.\nOperación cancelada.");
    RestoreCoefficients();

    coefficientRow->setSeparators(entry::deriveSeparators(locale));

    placeWindowFromSettings();

    // Null when nothing is stored: the desktop's calculator is then looked for on PATH when it
    // is first started (the calculator commands), not at every start-up.
    calcPath = settings::read(store, settings::Adreca, QString());

    const QRect outer = frameGeometry();
    initialHeight = static_cast<float>(window::toTwips(outer.height()));
    initialWidth = common::toInt16(window::toTwips(outer.width()));
    frameAtLoad = outer.size() - size();

    setWindowTitle(QStringLiteral("Cuadrix v%1.%2.%3 by PeLuSoT")
                       .arg(versionMajor)
                       .arg(versionMinor)
                       .arg(versionRevision));

    restoreOptions();
    loaded = true;
}

void Form1::RestoreCoefficients()
{
    // Each write runs the box's change handling at once, while the separators are still empty.
    // A box never holds digit groups, so a stored separator is a decimal one, also when a run
    // under the other regional separator stored it.
    for (int i = 0; i < 4; ++i)
        coefficientRow->box(i)->setText(
            entry::RegionalNumber(settings::read(store, coefficientKeys[i]), locale));
    for (int i = 0; i < 4; ++i) {
        if (!entry::IsNumericText(coefficientRow->box(i)->text(), locale))
            coefficientRow->box(i)->setText(QString());
    }
    for (int i = 0; i < 3; ++i) {
        if (coefficientRow->box(i)->text().isEmpty())
            coefficientRow->box(i)->setText(QStringLiteral("1"));
    }
    if (coefficientRow->box(1)->text() == QLatin1String("0"))
        Label3_Click();
    if (coefficientRow->box(3)->text().isEmpty())
        coefficientRow->box(3)->setText(QStringLiteral("0"));
}

// A stored edge that does not read as a 16-bit number counts as not stored, and so does a
// place where no part of the title bar would show on any screen (a monitor that was since
// removed): the window could not be dragged back from there.
void Form1::placeWindowFromSettings()
{
    // The window's size follows from its controls once the layout has run.
    if (QLayout *l = layout())
        l->activate();

    const QRect screen = primaryScreenGeometry();
    const int defaultLeft = window::defaultEdge(window::toTwips(screen.width()));
    const int defaultTop = window::defaultEdge(window::toTwips(screen.height()));
    const std::optional<qint16> storedLeft = settings::readEdge(store, settings::Left, locale);
    const std::optional<qint16> storedTop = settings::readEdge(store, settings::Top, locale);

    QPoint place(
        storedLeft ? window::toPixels(*storedLeft) : screen.x() + window::toPixels(defaultLeft),
        storedTop ? window::toPixels(*storedTop) : screen.y() + window::toPixels(defaultTop));
    const int titleBarHeight =
        std::max(frameGeometry().top() - geometry().top(), nominalTitleBarHeight);
    if (!window::titleBarOnScreen(QRect(place, frameGeometry().size()), titleBarHeight,
                                  allScreenGeometries()))
        place = QPoint(screen.x() + window::toPixels(defaultLeft),
                       screen.y() + window::toPixels(defaultTop));
    moveOnScreen(this, place);
}

// Each remembered option is switched on by its own switch, as if the user had chosen it.
void Form1::restoreOptions()
{
    const std::pair<const settings::Key *, void (Form1::*)()> options[] = {
        {&settings::OnTop, &Form1::mnuVisible_Click},
        {&settings::Sieg, &Form1::mnuIgualacero_Click},
        {&settings::Nota, &Form1::mnuNota_Click},
        {&settings::Simpli, &Form1::mnusimpli_Click},
        {&settings::SimpliReal, &Form1::mnusimplireal_Click},
        {&settings::Avan, &Form1::mnuAvanzado_Click},
    };
    for (const auto &[key, run] : options) {
        if (settings::readSwitch(store, *key, locale))
            (this->*run)();
    }
    const QAction *const switches[] = {items.mnuVisible, items.mnuIgualacero, items.mnuNota,
                                       items.mnusimpli,  items.mnusimplireal, items.mnuAvanzado};
    for (std::size_t i = 0; i < optionsKnown.size(); ++i)
        optionsKnown[i] = switches[i]->isChecked();
}

// Only the window's first activation puts the focus into the first box. Qt reports an
// activation each time a message box of the program closes and each time the user comes back
// from another program; moving the focus then would undo FocusInvalidBox and lose the user's
// place.
void Form1::Form_Activate()
{
    if (activatedOnce)
        return;
    activatedOnce = true;
    // Before the first show the window manager's frame was not known; the place is checked
    // again with it.
    moveOnScreen(this, frameGeometry().topLeft());
    Activa1();
}

// The window keeps the size it was loaded with. The outer size captured then had no frame
// yet; the frame a window manager adds later is not the window's to undo.
void Form1::Form_Resize()
{
    if (!loaded || isMinimized())
        return;
    const QSize wanted =
        QSize(window::toPixels(initialWidth), window::toPixels(initialHeight)) - frameAtLoad;
    if (size() != wanted)
        resize(wanted);
}

// The close goes on whatever asked for it; only the exit command stores anything.
void Form1::Form_QueryUnload() {}

void Form1::CenterWindow()
{
    if (isMinimized())
        return;
    const QRect screen = primaryScreenGeometry();
    const QRect outer = frameGeometry();
    const qint32 left =
        window::centredEdge(window::toTwips(screen.width()), window::toTwips(outer.width()));
    const qint32 top =
        window::centredEdge(window::toTwips(screen.height()), window::toTwips(outer.height()));
    moveOnScreen(this,
                 QPoint(screen.x() + window::toPixels(left), screen.y() + window::toPixels(top)));
}

void Form1::CmdSal_Click()
{
    // Stored before the question, so that they stay stored when the user answers No. They go
    // in one update of the file, which another running copy cannot tear; of the options only
    // those changed here go, so that what another copy changed meanwhile stays.
    settings::ExitState now;
    if (!isMinimized()) {
        now.left = settings::edgeText(window::toTwips(pos().x()), locale);
        now.top = settings::edgeText(window::toTwips(pos().y()), locale);
    }
    for (int i = 0; i < 4; ++i)
        now.coefficients[std::size_t(i)] = coefficientRow->box(i)->text();
    now.options = {items.mnuVisible->isChecked(),    items.mnuIgualacero->isChecked(),
                   items.mnuNota->isChecked(),       items.mnusimpli->isChecked(),
                   items.mnusimplireal->isChecked(), items.mnuAvanzado->isChecked()};
    settings::ExitValues exit = settings::exitValues(now, optionsKnown);
    addPasosPlace(exit.values);
    if (storeValues(exit.values, exit.ifAbsent))
        optionsKnown = now.options;

    const common::MessageAnswer answer = services.message(
        this, QStringLiteral("¿Desea salir de la aplicación?"), QStringLiteral("Salir"),
        common::MessageIcon::Question, common::MessageButtons::YesNo);
    if (answer == common::MessageAnswer::Yes)
        close(); // the last window closing ends the program
}

bool Form1::storeValues(const std::vector<std::pair<QString, QString>> &values,
                        const std::vector<std::pair<QString, QString>> &ifAbsent)
{
    const bool stored = store.write(values, ifAbsent);
    // Told once: the copy is made on the first write over the damaged file, after which the
    // file is sound again.
    if (!store.setAsidePath().isEmpty())
        services.message(this,
                         QStringLiteral("El archivo de configuración %1 estaba dañado y no se "
                                        "podía leer. Se ha guardado una copia tal como estaba "
                                        "en %2.")
                             .arg(QDir::toNativeSeparators(store.filePath()),
                                  QDir::toNativeSeparators(store.setAsidePath())),
                         QStringLiteral("Configuración"), common::MessageIcon::Exclamation,
                         common::MessageButtons::Ok);
    if (stored)
        return true;
    services.message(this,
                     QStringLiteral("No se ha podido guardar la configuración en %1.\n%2")
                         .arg(QDir::toNativeSeparators(store.filePath()), store.failureReason()),
                     QStringLiteral("Error"), common::MessageIcon::Critical,
                     common::MessageButtons::Ok);
    return false;
}

void Form1::mnuSalir_Click() { CmdSal_Click(); }
void Form1::mnuSalir2_Click() { mnuSalir_Click(); }
void Form1::mnuCentrar_Click() { CenterWindow(); }
void Form1::mnuCentrar1_Click() { mnuCentrar_Click(); }
