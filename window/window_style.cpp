/*
 * Supplies a proxy style that takes over two things and leaves the rest to the base style.
 * Requests for the toolbar extension icons get an icon engine that paints chevrons on demand, and
 * checked tool buttons placed directly in a toolbar get a panel painted here. Both take their
 * colours from a palette at paint time, so a palette change shows at the next painting.
 */
#include "window/window_style.h"

#include "window/colours.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QStyleOption>
#include <QToolBar>

namespace window {

namespace {

// Two chevrons pointing along the bar (right for a horizontal one, down for a vertical one),
// in the text colour of the mode asked for, drawn at whatever size and scale the button
// paints them: nothing is made until the button first shows.
class ExtensionArrowEngine : public QIconEngine
{
public:
    explicit ExtensionArrowEngine(bool down) : m_down(down) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        const QColor colour = palette.color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
        // The shorter side sets the size, which keeps the chevrons in proportion and centred in a
        // rectangle that is not square.
        const qreal side = qMin(rect.width(), rect.height());
        if (side <= 0)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(QRectF(rect).center());
        if (m_down)
            painter->rotate(90);
        // The shapes below are laid out on a 16-unit square centred on the origin: at a side of 24
        // the factor is 1.5, so their 9-unit width covers 13.5 and the pen thickens from 1.5 to
        // 2.25.
        painter->scale(side / 16.0, side / 16.0);
        QPainterPath chevrons;
        for (qreal x : {-4.5, 0.5}) {
            chevrons.moveTo(x, -4);
            chevrons.lineTo(x + 4, 0);
            chevrons.lineTo(x, 4);
        }
        painter->setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(chevrons);
        painter->restore();
    }

    // Qt's default pixmap is not cleared to transparent before the painting.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // At scale 2 a 16x16 request gets 32x32 real pixels; the ratio set next lets `paint` go on
        // working in 16x16 coordinates.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new ExtensionArrowEngine(m_down); }
    QString key() const override { return QStringLiteral("ExtensionArrowEngine"); }

private:
    bool m_down;
};

} // namespace

WindowStyle::WindowStyle() = default;

QIcon WindowStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                const QWidget *widget) const
{
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton: return QIcon(new ExtensionArrowEngine(false));
    case SP_ToolBarVerticalExtensionButton: return QIcon(new ExtensionArrowEngine(true));
    default: return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    // A button that is not checked, has no widget, or sits anywhere but directly in a QToolBar
    // keeps the base style's look.
    if (element != PE_PanelButtonTool || !(option->state & State_On) || !widget
        || !qobject_cast<const QToolBar *>(widget->parentWidget())) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette &palette = option->palette;
    // The Active group is named outright, so the colours stay the same when the window loses the
    // focus.
    const QColor bar = palette.color(QPalette::Active, QPalette::Window);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor border = readableOn(bar, highlight, 3.2);
    QColor fill = border;
    fill.setAlphaF(0.28f);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(border, 2));
    painter->setBrush(fill);
    // The 2-wide pen straddles the outline, so insetting by 1 keeps the border inside the button:
    // for a 24x24 rectangle the outline runs from 1 to 23 and the stroke covers 0 to 24.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

// QApplication takes ownership of the style, so nothing here deletes it.
void useWindowStyle() { QApplication::setStyle(new WindowStyle); }

} // namespace window
