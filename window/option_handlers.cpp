#include "window/coefficient_row.h"
#include "window/control_helpers.h"
#include "window/form1.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>

namespace {

void setToolbarButtonFrom(const std::map<QString, QAction *> &buttons, const QString &key,
                          const QAction *item)
{
    if (QAction *button = window::toolbarButton(buttons, key))
        button->setChecked(item->isChecked());
}

// The hint goes to the native window that already exists, with the widget's own flags kept in
// step. Setting it through the widget would destroy and re-create the native window: it would
// vanish for a moment and, under a window manager, come back elsewhere. Before the window
// exists, the widget's flags are all there is, and they are used when it is created.
void applyStayOnTop(QWidget *window, bool onTop)
{
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->overrideWindowFlags(flags);
    if (QWindow *native = window->windowHandle())
        native->setFlags(flags);
}

} // namespace

// Each switch flips its own items: Qt's automatic toggle of a checkable item is undone before
// the switch runs, so the menu, its shortcut, the toolbar and start-up all take this path.

void Form1::mnuVisible_Click()
{
    items.mnuVisible->setChecked(!items.mnuVisible->isChecked());
    items.mnuVisible1->setChecked(!items.mnuVisible1->isChecked());
    setToolbarButtonFrom(widgets.toolbarButtons, QStringLiteral("Sie"), items.mnuVisible1);
    applyStayOnTop(this, items.mnuVisible->isChecked());
}

void Form1::mnuVisible1_Click() { mnuVisible_Click(); }

void Form1::mnuIgualacero_Click()
{
    items.mnuIgualacero->setChecked(!items.mnuIgualacero->isChecked());
    setToolbarButtonFrom(widgets.toolbarButtons, QStringLiteral("Si=0"), items.mnuIgualacero);
    // The previous right-hand side is not kept, whichever way the option went.
    coefficientRow->box(3)->setText(QStringLiteral("0"));
    coefficientRow->box(3)->setEnabled(!items.mnuIgualacero->isChecked());
}

void Form1::mnuNota_Click()
{
    notationCheckRunning = true;
    ValidateCoefficients();
    notationCheckRunning = false;
    if (inputInvalid) {
        // The toolbar button flipped itself before asking; it goes back to what the option is.
        setToolbarButtonFrom(widgets.toolbarButtons, QStringLiteral("Not"), items.mnuNota);
        return;
    }

    items.mnuNota->setChecked(!items.mnuNota->isChecked());
    setToolbarButtonFrom(widgets.toolbarButtons, QStringLiteral("Not"), items.mnuNota);
    const bool scientific = items.mnuNota->isChecked();
    for (QLineEdit *box : coefficientRow->allBoxes()) {
        // Validation left every box numeric, but each write below runs a change handler that
        // may repair a box; a text that is no longer a number is left as it is.
        const QString text = box->text();
        if (!entry::IsNumericText(text, locale))
            continue;
        const double value = entry::TextToNumber(text, locale);
        box->setText(scientific ? entry::ScientificText(value, locale)
                                : entry::FixedPatternText(value, locale));
    }
}

void Form1::mnusimpli_Click()
{
    items.mnusimpli->setChecked(!items.mnusimpli->isChecked());
    setToolbarButtonFrom(widgets.toolbarButtons, QStringLiteral("Sim"), items.mnusimpli);
}

void Form1::mnusimplireal_Click()
{
    items.mnusimplireal->setChecked(!items.mnusimplireal->isChecked());
}

void Form1::mnuAvanzado_Click()
{
    items.mnuAvanzado->setChecked(!items.mnuAvanzado->isChecked());
    setToolbarButtonFrom(widgets.toolbarButtons, QStringLiteral("Ava"), items.mnuAvanzado);
    for (QAction *item :
         {items.mnusepa6, menus.mnuPi->menuAction(), menus.mnuElv->menuAction(), items.mnuInvertir})
        item->setVisible(!item->isVisible());
}

