#pragma once

#include "solver/solve_record.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <vector>

// Where the graph of y = a·X² + b·X + c looks, worked out as numbers. Coefficients may lie
// anywhere in the double range, so the parabola is drawn in a frame of its own: X = h + u·w
// and y = v·Y, with h the vertex's X, w half the distance between the roots (or the
// imaginary part of the complex roots) and Y = a·w². In that frame every parabola is
// v = u² + k/Y, with its roots, if any, at u = ±1; only the labels go back to the user's
// numbers. The scales are long double so that a·w² of 1E300 or 1E-300 neither overflows
// nor vanishes.
namespace pasos {

struct GraphFrame
{
    long double h = 0;       // X of the vertex
    long double w = 1;       // X units per frame unit
    long double Y = 1;       // y units per frame unit
    long double vertexV = 0; // the vertex in the frame: v = u² + vertexV
};

GraphFrame FrameFor(const solver::SolveRecord &run);

// A rectangle of the frame: u from u0 to u1, v from v0 to v1.
struct GraphView
{
    double u0 = -1, u1 = 1, v0 = -1, v1 = 1;
    bool operator==(const GraphView &o) const
    {
        return u0 == o.u0 && u1 == o.u1 && v0 == o.v0 && v1 == o.v1;
    }
};

// The vertex and the real roots with a margin, and the X axis where it is near.
GraphView DefaultView(const GraphFrame &frame);

// Zoomed by `factor` (below 1 closer) around the frame point (u, v), which stays where it
// is on the screen. The view keeps between a millionth and a million times the default's
// size.
GraphView Zoomed(const GraphView &view, const GraphView &home, double u, double v, double factor);
GraphView Panned(const GraphView &view, double du, double dv);

struct Tick
{
    double at = 0; // position in the frame (u for X ticks, v for y ticks)
    QString label; // the value in the regional format
};

// Round values (1, 2 or 5 times a power of ten) about six to a side.
std::vector<Tick> XTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale);
std::vector<Tick> YTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale);

// An axis as it lies on a paint device, for ticks whose labels must be readable there.
struct AxisRoom
{
    double from = 0, to = 1;       // pixels of the view's ends: u0 and u1, or v0 and v1
    double inkFrom = 0, inkTo = 1; // the stretch of the device a label may cover
    double gap = 0;                // the least room between two labels
    std::function<double(const QString &)> extent; // a label's length along the axis
};

// The ticks above, or those of a larger round step when their labels would touch: every
// label keeps `room.gap` from the next and stays inside the ink stretch. A label that still
// cannot (one wider than the whole plot, or one at an end running off the device) is left
// empty and its tick keeps only its grid line.
std::vector<Tick> XTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale,
                         const AxisRoom &room);
std::vector<Tick> YTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale,
                         const AxisRoom &room);

// Pixels to the left of the plot for the y labels, written right-aligned `labelSpace`
// pixels off the plot's edge and kept as far off the device's: `least` at the fewest, so
// that short labels leave the plot where it has always been.
double LeftMargin(const std::vector<Tick> &yTicks,
                  const std::function<double(const QString &)> &width, double least,
                  double labelSpace);

struct GraphMark
{
    enum class Kind { Root, Vertex } kind = Kind::Root;
    double u = 0, v = 0;
    QString label;
};

// The real roots (on the X axis) and the vertex, labelled with the window's texts.
std::vector<GraphMark> Marks(const solver::SolveRecord &run, const GraphFrame &frame,
                             const QLocale &locale);

// «Parábola con vértice en (h; k), corta el eje X en x1 y x2.» and its variants.
QString GraphDescription(const solver::SolveRecord &run, const QLocale &locale);

// "; " between the two coordinates of a point under a comma separator, ", " under a point.
QString PairSeparator(const QLocale &locale);

// A tick's value: the window's number text inside the double range, mantissa and power of
// ten beyond it.
QString ScaleText(long double value, const QLocale &locale);

} // namespace pasos
