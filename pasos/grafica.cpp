#include "pasos/grafica.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Frame point to a point of the plot rectangle, and back.
QPointF mapToArea(const pasos::GraphView &v, const QRectF &r, double u, double w)
{
    return {r.left() + (u - v.u0) / (v.u1 - v.u0) * r.width(),
            r.bottom() - (w - v.v0) / (v.v1 - v.v0) * r.height()};
}

QPointF mapFromArea(const pasos::GraphView &v, const QRectF &r, const QPointF &p)
{
    return {v.u0 + (p.x() - r.left()) / r.width() * (v.u1 - v.u0),
            v.v0 + (r.bottom() - p.y()) / r.height() * (v.v1 - v.v0)};
}

QFont labelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

const QColor rootColour(200, 30, 30);
const QColor vertexColour(20, 130, 50);

} // namespace

Grafica::Grafica(const QLocale &locale, QWidget *parent) : QWidget(parent), m_locale(locale)
{
    setObjectName(QStringLiteral("Grafica"));
    setAccessibleName(QStringLiteral("Gráfica"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Rueda o +/-: acercar o alejar. Arrastrar o flechas: desplazar. "
                              "Doble clic o Inicio: vista inicial."));
}

void Grafica::setRun(const solver::SolveRecord &run)
{
    m_run = run;
    m_frame = pasos::FrameFor(run);
    m_home = pasos::DefaultView(m_frame);
    m_view = m_home;
    setAccessibleDescription(pasos::GraphDescription(run, m_locale));
    update();
}

void Grafica::clear()
{
    m_run.reset();
    setAccessibleDescription(QString());
    update();
}

namespace {

// Room around the plot: the y labels' column at the left never narrower than `leastLeft`,
// so that the plot keeps its place for short labels; a line of X labels below.
constexpr double leastLeft = 72, topMargin = 10, rightMargin = 14, bottomMargin = 26;
// Between a label and its tick's end of the plot.
constexpr double labelSpace = 4;
// Between two neighbouring labels: X labels nearer than about two spaces read as one
// number ("-1200000-1000000"); y labels stand on lines of their own and need less.
constexpr double xLabelGap = 8, yLabelGap = 2;

} // namespace

Grafica::Layout Grafica::layout(const QRectF &area) const
{
    Layout out;
    const auto plotWithLeft = [&](double left) {
        return area.adjusted(left, topMargin, -rightMargin, -bottomMargin);
    };
    out.plot = plotWithLeft(leastLeft);
    if (!m_run)
        return out;
    const QFontMetricsF metrics(labelFont(labelPixels));
    // The y labels depend on the plot's height alone, the margin they need on their widths;
    // the X labels then have what width is left.
    pasos::AxisRoom yRoom;
    yRoom.from = out.plot.bottom();
    yRoom.to = out.plot.top();
    // A y label's box sits (descent/2 − 1) below its tick: the stretch is moved by as much
    // so that the box, not the tick, stays on the device.
    const double yLabelOffset = metrics.descent() / 2 - 1;
    yRoom.inkFrom = area.top() - yLabelOffset;
    yRoom.inkTo = area.bottom() - yLabelOffset;
    yRoom.gap = yLabelGap;
    yRoom.extent = [&](const QString &) { return metrics.height(); };
    out.yTicks = pasos::YTicks(m_frame, m_view, m_locale, yRoom);

    // The plot keeps a third of the width whatever the labels ask: on the narrowest
    // widget that still leaves room for a round value of fifteen digits, the longest one
    // written without a power of ten.
    const double left = std::min(
        pasos::LeftMargin(
            out.yTicks, [&](const QString &text) { return metrics.horizontalAdvance(text); },
            leastLeft, labelSpace),
        std::max(leastLeft, area.width() * 2 / 3 - rightMargin));
    out.plot = plotWithLeft(left);

    pasos::AxisRoom xRoom;
    xRoom.from = out.plot.left();
    xRoom.to = out.plot.right();
    xRoom.inkFrom = area.left();
    xRoom.inkTo = area.right();
    xRoom.gap = xLabelGap;
    xRoom.extent = [&](const QString &text) { return metrics.horizontalAdvance(text); };
    out.xTicks = pasos::XTicks(m_frame, m_view, m_locale, xRoom);
    return out;
}

std::vector<Grafica::TickLabel> Grafica::tickLabels(const QRectF &area) const
{
    return tickLabels(layout(area));
}

std::vector<Grafica::TickLabel> Grafica::tickLabels(const Layout &laid) const
{
    std::vector<TickLabel> out;
    const QFontMetricsF metrics(labelFont(labelPixels));
    const QRectF &r = laid.plot;
    for (const pasos::Tick &t : laid.xTicks) {
        if (t.label.isEmpty())
            continue;
        const double x = mapToArea(m_view, r, t.at, 0).x();
        const double width = metrics.horizontalAdvance(t.label);
        out.push_back({Qt::Horizontal, x, t.label,
                       QRectF(x - width / 2, r.bottom() + labelSpace, width, metrics.height())});
    }
    for (const pasos::Tick &t : laid.yTicks) {
        if (t.label.isEmpty())
            continue;
        const double y = mapToArea(m_view, r, 0, t.at).y();
        const double width = metrics.horizontalAdvance(t.label);
        // The baseline a little below the tick puts the digits' middle on its line.
        const double baseline = y + metrics.ascent() / 2 - 1;
        out.push_back({Qt::Vertical, y, t.label,
                       QRectF(r.left() - width - labelSpace, baseline - metrics.ascent(), width,
                              metrics.height())});
    }
    return out;
}

QPointF Grafica::toFrame(const QPointF &pixel) const
{
    return mapFromArea(m_view, plotArea(QRectF(rect())), pixel);
}

QPointF Grafica::toPixel(const QPointF &framePoint) const
{
    return mapToArea(m_view, plotArea(QRectF(rect())), framePoint.x(), framePoint.y());
}

void Grafica::keepUnder(const QPointF &framePoint, const QPointF &pixel)
{
    // Only the plot's left edge follows the labels, and the y labels do not depend on u:
    // one move along u sets the point back, and leaves the margin as it found it.
    const QPointF now = toFrame(pixel);
    m_view = pasos::Panned(m_view, framePoint.x() - now.x(), 0);
}

std::vector<Grafica::MarkLabel> Grafica::markLabels(const QRectF &area) const
{
    return markLabelsIn(plotArea(area));
}

std::vector<Grafica::MarkLabel> Grafica::markLabelsIn(const QRectF &r) const
{
    std::vector<MarkLabel> out;
    if (!m_run)
        return out;
    const QFontMetricsF metrics(labelFont(labelPixels));
    std::vector<pasos::GraphMark> marks = pasos::Marks(*m_run, m_frame, m_locale);
    // Roots from left to right: the first one's label goes to its left, the others' to
    // their right, so that two close roots do not write over each other.
    using Kind = pasos::GraphMark::Kind;
    std::sort(marks.begin(), marks.end(), [](const auto &one, const auto &other) {
        if (one.kind != other.kind)
            return one.kind == Kind::Root;
        return one.u < other.u;
    });
    const auto rootCount = std::count_if(marks.begin(), marks.end(),
                                         [](const auto &m) { return m.kind == Kind::Root; });
    int roots = 0;
    for (const pasos::GraphMark &m : marks) {
        const QPointF p = mapToArea(m_view, r, m.u, m.v);
        if (!r.contains(p))
            continue; // a mark out of sight has no label in sight either
        const QSizeF size(metrics.horizontalAdvance(m.label), metrics.height());
        const bool root = m.kind == Kind::Root;
        const bool leftOfMark = root && roots++ == 0 && rootCount == 2;
        QRectF box(QPointF(leftOfMark ? p.x() - 6 - size.width() : p.x() + 6,
                           root ? p.y() - 4 - size.height() : p.y() + 6),
                   size);
        // A label that would run out of the plot goes to the other side of its mark, and
        // stays in the plot.
        if (box.right() > r.right())
            box.moveRight(p.x() - 6);
        if (box.left() < r.left())
            box.moveLeft(p.x() + 6);
        box.moveLeft(std::clamp(box.left(), r.left() + 2,
                                std::max(r.left() + 2, r.right() - 2 - box.width())));
        if (box.bottom() > r.bottom())
            box.moveBottom(p.y() - 6);
        if (box.top() < r.top())
            box.moveTop(p.y() + 6);
        // Below the axis when another label already holds the place above it.
        for (int tries = 0; tries < 3; ++tries) {
            const bool taken = std::any_of(
                out.begin(), out.end(), [&](const MarkLabel &l) { return l.box.intersects(box); });
            if (!taken)
                break;
            box.moveTop(tries == 0 ? p.y() + 6 : box.bottom() + 2);
        }
        out.push_back({m.kind, m.label, box});
    }
    return out;
}

void Grafica::render(QPainter &painter, const QRectF &area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const Layout laid = layout(area);
    const QRectF r = laid.plot;
    painter.setFont(labelFont(labelPixels));
    const QFontMetricsF metrics(painter.font());
    if (!m_run) {
        painter.setPen(Qt::darkGray);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Sin cálculo"));
        painter.restore();
        return;
    }
    const auto at = [&](double u, double v) { return mapToArea(m_view, r, u, v); };

    // Grid and value labels.
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    for (const pasos::Tick &t : laid.xTicks) {
        const double x = at(t.at, 0).x();
        painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    for (const pasos::Tick &t : laid.yTicks) {
        const double y = at(0, t.at).y();
        painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    painter.setPen(Qt::black);
    for (const TickLabel &label : tickLabels(laid))
        painter.drawText(label.box.topLeft() + QPointF(0, metrics.ascent()), label.text);

    painter.setClipRect(r);
    // The axes where they are in sight: y = 0, and X = 0 at u = -h/w.
    painter.setPen(QPen(Qt::black, 1.2));
    if (m_view.v0 <= 0 && m_view.v1 >= 0)
        painter.drawLine(at(m_view.u0, 0), at(m_view.u1, 0));
    const double originU = static_cast<double>(-m_frame.h / m_frame.w);
    if (originU >= m_view.u0 && originU <= m_view.u1)
        painter.drawLine(at(originU, m_view.v0), at(originU, m_view.v1));

    // The axis of symmetry through the vertex.
    QPen dashed(QColor(90, 90, 90), 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.drawLine(at(0, m_view.v0), at(0, m_view.v1));

    // The parabola v = u² + vertexV, sampled across the width; points far outside are
    // pulled in so the painter never sees huge coordinates.
    const int samples = std::max(64, int(r.width()));
    const double vertexV = static_cast<double>(m_frame.vertexV);
    const double vSpan = m_view.v1 - m_view.v0;
    QPainterPath curve;
    for (int i = 0; i <= samples; ++i) {
        const double u = m_view.u0 + (m_view.u1 - m_view.u0) * i / samples;
        const double v = std::clamp(u * u + vertexV, m_view.v0 - vSpan, m_view.v1 + vSpan);
        if (i == 0)
            curve.moveTo(at(u, v));
        else
            curve.lineTo(at(u, v));
    }
    painter.setPen(QPen(QColor(20, 80, 200), 2));
    painter.drawPath(curve);

    // Roots and vertex, then their labels, which stay inside the plot.
    for (const pasos::GraphMark &m : pasos::Marks(*m_run, m_frame, m_locale)) {
        const QPointF p = at(m.u, m.v);
        const bool root = m.kind == pasos::GraphMark::Kind::Root;
        const QColor colour = root ? rootColour : vertexColour;
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(colour);
        if (root)
            painter.drawEllipse(p, 4, 4);
        else
            painter.drawRect(QRectF(p - QPointF(4, 4), QSizeF(8, 8)));
    }
    painter.setBrush(Qt::NoBrush);
    for (const MarkLabel &label : markLabelsIn(r)) {
        painter.setPen(label.kind == pasos::GraphMark::Kind::Root ? rootColour : vertexColour);
        painter.drawText(label.box.topLeft() + QPointF(0, metrics.ascent()), label.text);
    }
    painter.setClipping(false);

    if (m_run->rootKind == solver::RootKind::ComplexPair) {
        painter.setPen(Qt::black);
        painter.drawText(r.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("No corta el eje X"));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(r);
    painter.restore();
}

void Grafica::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(painter, QRectF(rect()));
    // Where the keys go: shown on the screen only, never in a saved picture.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// The keyboard does what the mouse does: + and - zoom around the middle of the view, the
// arrows move it by a tenth of its width or height, Home goes back to the first view.
void Grafica::keyPressEvent(QKeyEvent *event)
{
    if (!m_run) {
        QWidget::keyPressEvent(event);
        return;
    }
    const double du = (m_view.u1 - m_view.u0) / 10;
    const double dv = (m_view.v1 - m_view.v0) / 10;
    const double midU = (m_view.u0 + m_view.u1) / 2;
    const double midV = (m_view.v0 + m_view.v1) / 2;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: m_view = pasos::Zoomed(m_view, m_home, midU, midV, 0.8); break;
    case Qt::Key_Minus: m_view = pasos::Zoomed(m_view, m_home, midU, midV, 1 / 0.8); break;
    case Qt::Key_Left: m_view = pasos::Panned(m_view, -du, 0); break;
    case Qt::Key_Right: m_view = pasos::Panned(m_view, du, 0); break;
    case Qt::Key_Up: m_view = pasos::Panned(m_view, 0, dv); break;
    case Qt::Key_Down: m_view = pasos::Panned(m_view, 0, -dv); break;
    case Qt::Key_Home: m_view = m_home; break;
    default: QWidget::keyPressEvent(event); return;
    }
    update();
    event->accept();
}

void Grafica::wheelEvent(QWheelEvent *event)
{
    if (!m_run)
        return;
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const QPointF p = toFrame(event->position());
    m_view = pasos::Zoomed(m_view, m_home, p.x(), p.y(), std::pow(0.8, steps));
    keepUnder(p, event->position());
    update();
    event->accept();
}

void Grafica::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_run)
        m_dragFrom = toFrame(event->position());
}

void Grafica::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom)
        return;
    // The frame point taken at the press stays under the pointer.
    const QPointF now = toFrame(event->position());
    m_view = pasos::Panned(m_view, m_dragFrom->x() - now.x(), m_dragFrom->y() - now.y());
    keepUnder(*m_dragFrom, event->position());
    update();
}

void Grafica::mouseReleaseEvent(QMouseEvent *) { m_dragFrom.reset(); }

void Grafica::mouseDoubleClickEvent(QMouseEvent *)
{
    m_dragFrom.reset();
    m_view = m_home;
    update();
}
