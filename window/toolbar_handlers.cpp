#include "window/form1.h"

#include "window/version.h"

#include "common/regional_formats.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QUrl>

namespace {

// While alive, no control of `window` hears of focus moves: they are the program's own
// bookkeeping, not the user's, and the entry handlers would take them for the user leaving a box.
class FocusFreeze : public QObject
{
public:
    explicit FocusFreeze(QWidget *window) : window(window) { qApp->installEventFilter(this); }
    ~FocusFreeze() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
            break;
        default:
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->window() == window;
    }

private:
    QWidget *window;
};

} // namespace

// The toolbar runs the handlers directly, whatever the state of the matching menu items.
void Form1::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Eje"))
        CmdCal_Click();
    else if (key == QLatin1String("Des"))
        mnuDeshacer_Click();
    else if (key == QLatin1String("Cor"))
        mnuCortar_Click();
    else if (key == QLatin1String("Cop"))
        mnuCopiar_Click();
    else if (key == QLatin1String("Peg"))
        mnuPegar_Click();
    else if (key == QLatin1String("Bor"))
        mnuBorrar1_Click();
    else if (key == QLatin1String("BoTo"))
        mnuBorrarTodo_Click();
    else if (key == QLatin1String("Cen"))
        mnuCentrar_Click();
    else if (key == QLatin1String("Cal"))
        mnuCalcu_Click();
    else if (key == QLatin1String("Not"))
        mnuNota_Click();
    else if (key == QLatin1String("Sie"))
        mnuVisible_Click();
    else if (key == QLatin1String("Sim"))
        mnusimpli_Click();
    else if (key == QLatin1String("Si=0"))
        mnuIgualacero_Click();
    else if (key == QLatin1String("Ace"))
        mnuAcerca_Click();
    else if (key == QLatin1String("Ava"))
        mnuAvanzado_Click();
}

void Form1::StatusBar1_PanelClick(int panel)
{
    if (panel < 1 || panel > int(statusPanels.size()))
        return;
    // The time with seconds and the short date, as the regional settings write them.
    const QDateTime now = QDateTime::currentDateTime();
    statusPanels[panel - 1]->setToolTip(
        QStringLiteral("Son las ") + locale.toString(now.time(), common::timeWithSecondsFormat(locale))
        + QStringLiteral(" del día ") + locale.toString(now.date(), common::shortDateFormat(locale)));
}

// Reached from the Help menu and the toolbar button "Ace".
void Form1::mnuAcerca_Click()
{
    const QString version = QStringLiteral("Cuadrix v%1.%2.%3")
                                .arg(window::versionMajor)
                                .arg(window::versionMinor)
                                .arg(window::versionRevision);
    const QString contact = QStringLiteral("pelusot@") + QUrl(Label1->text()).host();
    const QStringList lines{
        version,
        QStringLiteral("© 2003-2026"),
        QStringLiteral("por PeLuSoT"),
        QStringLiteral("Contacto: ") + contact,
        QStringLiteral("Usa UPX v1.24"),
    };
    services.message(this, lines.join(QLatin1Char('\n')), QStringLiteral("Acerca de..."),
                     common::MessageIcon::Information, common::MessageButtons::Ok);
}

// The window is disabled while the desktop opens the address, and pending events run meanwhile.
// Whether anything could open it is not told: the browser, or its absence, speaks for itself.
void Form1::Label1_Click()
{
    // Qt takes the focus from a control that is disabled and does not give it back; here that
    // is no move of the user's, so the boxes hear nothing of it and the focus is put back.
    const QPointer<QWidget> focused = focusWidget();
    FocusFreeze freeze(this);
    setEnabled(false);
    guarded([this] {
        services.openUrl(QUrl(Label1->text()));
        QCoreApplication::processEvents();
    });
    setEnabled(true);
    if (focused && focused->isEnabled() && focused->isVisible())
        focused->setFocus(Qt::ActiveWindowFocusReason);
}

void Form1::showPopupMenu(bool fromCoverLabel)
{
    // Once a cover has been right-clicked, "Mostrar" is never offered again.
    if (fromCoverLabel) {
        mnuMostrar->setVisible(false);
        mnuCentrar->setVisible(true);
    }
    mnuTarea->exec(QCursor::pos());
}
