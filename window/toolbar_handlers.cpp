#include "window/form1.h"

#include "common/version.h"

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
        case QEvent::FocusAboutToChange: break;
        default: return false;
        }
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->window() == window;
    }

private:
    QWidget *window;
};

} // namespace

const std::vector<Form1::ToolbarEntry> &Form1::toolbarEntries()
{
    static const std::vector<ToolbarEntry> entries{
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Eje", "Calcular", "Calcular", false, &Form1::CmdCal_Click},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Des", "Deshacer", "Deshacer", false, &Form1::mnuDeshacer_Click},
        {"Cor", "Cortar", "Cortar", false, &Form1::mnuCortar_Click},
        {"Cop", "Copiar", "Copiar", false, &Form1::mnuCopiar_Click},
        {"Peg", "Pegar", "Pegar", false, &Form1::mnuPegar_Click},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Bor", "Borrar", "Borrar", false, &Form1::mnuBorrar1_Click},
        {"BoTo", "Borrar Todo", "Borrar Todo", false, &Form1::mnuBorrarTodo_Click},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Cen", "Centrar", "Centrar", false, &Form1::mnuCentrar_Click},
        {"Cal", "Calculadora", "Ejecutar Calculadora", false, &Form1::mnuCalcu_Click},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Not", "Notación científica", "Notación científica", true, &Form1::mnuNota_Click},
        {"Sie", "Siempre Visible", "Siempre Visible", true, &Form1::mnuVisible_Click},
        {"Si=0", "Siempre = 0", "Siempre = 0", true, &Form1::mnuIgualacero_Click},
        {"Sim", "Simplificar Solución Compleja", "Simplificar Solución Compleja", true,
         &Form1::mnusimpli_Click},
        {"Ava", "Avanzado", "Menú Avanzado", true, &Form1::mnuAvanzado_Click},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Ace", "Acerca de", "Acerca de...", false, &Form1::mnuAcerca_Click},
    };
    return entries;
}

void Form1::Toolbar1_ButtonClick(const QString &key)
{
    for (const ToolbarEntry &entry : toolbarEntries()) {
        if (entry.key && key == QLatin1String(entry.key)) {
            (this->*entry.click)();
            return;
        }
    }
}

void Form1::StatusBar1_PanelClick(int panel)
{
    if (panel < 1 || panel > int(widgets.statusPanels.size()))
        return;
    // The time with seconds and the short date, as the regional settings write them.
    const QDateTime now = QDateTime::currentDateTime();
    widgets.statusPanels[panel - 1]->setToolTip(
        QStringLiteral("Son las ")
        + locale.toString(now.time(), common::timeWithSecondsFormat(locale))
        + QStringLiteral(" del día ")
        + locale.toString(now.date(), common::shortDateFormat(locale)));
}

// Reached from the Help menu and the toolbar button "Ace".
void Form1::mnuAcerca_Click()
{
    const QString version = QStringLiteral("Cuadrix v%1.%2.%3")
                                .arg(common::versionMajor)
                                .arg(common::versionMinor)
                                .arg(common::versionRevision);
    const QString contact = QStringLiteral("pelusot@") + QUrl(widgets.Label1->text()).host();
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
        services.openUrl(QUrl(widgets.Label1->text()));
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
        items.mnuMostrar->setVisible(false);
        items.mnuCentrar->setVisible(true);
    }
    menus.mnuTarea->exec(QCursor::pos());
}
