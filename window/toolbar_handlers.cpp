#include "window/form1.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

namespace {

// The regional short time format with seconds added where it has none ("H:mm" -> "H:mm:ss").
QString timeWithSeconds(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const int minutes = format.lastIndexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QLatin1String(":ss"));
    }
    return format;
}

// The regional short date with two-digit day and month and a four-digit year, the way desktop
// date settings usually write it (09/09/2003), whatever abbreviations the locale data uses.
QString fullShortDate(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression day(QStringLiteral("(?<!d)d(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)M(?!M)"));
    static const QRegularExpression year(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(day, QStringLiteral("dd"));
    format.replace(month, QStringLiteral("MM"));
    format.replace(year, QStringLiteral("yyyy"));
    return format;
}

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
        QStringLiteral("Son las ") + locale.toString(now.time(), timeWithSeconds(locale))
        + QStringLiteral(" del día ") + locale.toString(now.date(), fullShortDate(locale)));
}

void Form1::mnuAcerca_Click() {}

void Form1::Label1_Click() {}

void Form1::showPopupMenu(bool fromCoverLabel)
{
    // Once a cover has been right-clicked, "Mostrar" is never offered again.
    if (fromCoverLabel) {
        mnuMostrar->setVisible(false);
        mnuCentrar->setVisible(true);
    }
    mnuTarea->exec(QCursor::pos());
}
