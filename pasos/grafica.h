#pragma once

#include "steps/graph_scale.h"
#include "solver/solve_record.h"

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

// The parabola of the solved equation with its axes, ticks, roots, vertex and dashed axis
// of symmetry. The wheel zooms around the pointer, dragging pans, a double click goes back
// to the view that shows the whole solution; +, -, the arrows and Home do the same from the
// keyboard.
class Grafica : public QWidget
{
    Q_OBJECT

public:
    explicit Grafica(const QLocale &locale, QWidget *parent = nullptr);

    void setRun(const solver::SolveRecord &run);
    void clear();

    const pasos::GraphView &view() const { return m_view; }
    const pasos::GraphView &homeView() const { return m_home; }
    const pasos::GraphFrame &frame() const { return m_frame; }

    // Draws the graph into `area` of any paint device: the widget, an image, an SVG or a
    // PDF page. Pens and type are sized in the painter's units, so a scaled painter
    // enlarges the whole drawing alike.
    void render(QPainter &painter, const QRectF &area) const;

    // Where the roots' and the vertex's labels are written when the graph is drawn into
    // `area`: beside their marks, inside the plot, none over another.
    struct MarkLabel
    {
        pasos::GraphMark::Kind kind;
        QString text;
        QRectF box;
    };
    std::vector<MarkLabel> markLabels(const QRectF &area) const;

    // The value labels of the axes as they are written into `area`: each centred on its
    // tick, apart from its neighbours and, unless `area` is too narrow for any plot at
    // all, inside it.
    struct TickLabel
    {
        Qt::Orientation axis; // Horizontal for the X axis's labels, below the plot
        double tick;          // the tick's pixel: x for the X axis, y for the y axis
        QString text;
        QRectF box;
    };
    std::vector<TickLabel> tickLabels(const QRectF &area) const;

    // The rectangle of `area` the parabola is drawn in; the rest holds the value labels.
    QRectF plotArea(const QRectF &area) const { return layout(area).plot; }

    // The frame point under a pixel of the widget, and back.
    QPointF toFrame(const QPointF &pixel) const;
    QPointF toPixel(const QPointF &framePoint) const;

    QSize sizeHint() const override { return {420, 360}; }
    QSize minimumSizeHint() const override { return {200, 160}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    static constexpr int labelPixels = 11;

    // The plot and its ticks for `area`: the plot's left edge makes room for the widest y
    // label, and the X ticks are those whose labels fit the plot's width.
    struct Layout
    {
        QRectF plot;
        std::vector<pasos::Tick> xTicks, yTicks;
    };
    Layout layout(const QRectF &area) const;
    std::vector<TickLabel> tickLabels(const Layout &laid) const;
    std::vector<MarkLabel> markLabelsIn(const QRectF &plot) const;
    // After the view changed under the pointer: the frame point `framePoint` back under
    // `pixel`, wherever the new y labels put the plot's left edge.
    void keepUnder(const QPointF &framePoint, const QPointF &pixel);

    QLocale m_locale;
    std::optional<solver::SolveRecord> m_run;
    pasos::GraphFrame m_frame;
    pasos::GraphView m_home;
    pasos::GraphView m_view;
    std::optional<QPointF> m_dragFrom; // frame point under the pointer when the drag began
};
