#include "steps/graph_scale.h"

#include "entry/numeric_text.h"
#include "steps/record_texts.h"

#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace pasos {

namespace {

// Half the width of the default view, in frame units: the roots at ±1 sit well inside.
constexpr double halfWidth = 1.6;

} // namespace

GraphFrame FrameFor(const solver::SolveRecord &run)
{
    // Only a, the vertex and the kind of roots are taken: with k the vertex's y, half the
    // distance between the roots (or the imaginary part) is √(|k|/a), so the frame holds
    // for any D, also for one that over- or underflows a double (1E-300·X² + 1E-300·X −
    // 1E-300 has D = 5E-600).
    GraphFrame f;
    const long double a = WideValue(run.a);
    const long double k = WideValue(run.vertexY);
    f.h = WideValue(run.vertexX);
    long double natural = 0; // the frame's unit the roots ask for
    switch (run.rootKind) {
    case solver::RootKind::TwoReal:
    case solver::RootKind::ComplexPair:
        natural = std::sqrt(std::fabs(k / a));
        // k lost to the double range without its exact value: the roots still tell.
        if (!(natural > 0) || !std::isfinite(natural)) {
            natural =
                run.rootKind == solver::RootKind::TwoReal
                    ? std::fabs(static_cast<long double>(run.root1.value) - run.root2.value) / 2
                    : std::fabs(static_cast<long double>(run.imagPart.value));
        }
        break;
    case solver::RootKind::Double:
    case solver::RootKind::NotReached: break;
    }
    if (natural > 0 && std::isfinite(natural)) {
        f.w = natural;
    } else {
        // No distance between roots to scale by: the vertex and the origin, or a unit.
        f.w = f.h != 0 ? std::fabs(f.h) : 1.0L;
    }
    // Below the fifteenth digit of h the roots cannot be told apart in any label.
    f.w = std::max(f.w, std::fabs(f.h) * 1e-12L);
    if (!(f.w > 0) || !std::isfinite(f.w))
        f.w = 1;
    f.Y = a * f.w * f.w;
    // v = u² − 1 puts real roots at u = ±1, v = u² + 1 keeps complex ones off the axis by
    // as much; a unit widened by the floor above draws them closer in.
    const long double ratio = natural > 0 ? (natural / f.w) * (natural / f.w) : 0;
    switch (run.rootKind) {
    case solver::RootKind::TwoReal: f.vertexV = -ratio; break;
    case solver::RootKind::ComplexPair: f.vertexV = ratio; break;
    case solver::RootKind::Double:
    case solver::RootKind::NotReached: f.vertexV = 0; break;
    }
    return f;
}

GraphView DefaultView(const GraphFrame &frame)
{
    const double vertex = static_cast<double>(frame.vertexV);
    const double top = vertex + halfWidth * halfWidth;
    const double lo = std::min(0.0, vertex);
    const double hi = std::max(0.0, top);
    const double margin = 0.08 * (hi - lo);
    return {-halfWidth, halfWidth, lo - margin, hi + margin};
}

GraphView Zoomed(const GraphView &view, const GraphView &home, double u, double v, double factor)
{
    const double homeWidth = home.u1 - home.u0;
    const double width = view.u1 - view.u0;
    // Keep the view inside a millionth and a million times the default's width.
    factor = std::clamp(factor, 1e-6 * homeWidth / width, 1e6 * homeWidth / width);
    return {u + (view.u0 - u) * factor, u + (view.u1 - u) * factor, v + (view.v0 - v) * factor,
            v + (view.v1 - v) * factor};
}

GraphView Panned(const GraphView &view, double du, double dv)
{
    return {view.u0 + du, view.u1 + du, view.v0 + dv, view.v1 + dv};
}

QString ScaleText(long double value, const QLocale &locale)
{
    if (std::fabs(value) <= DBL_MAX && (value == 0 || std::fabs(value) >= DBL_MIN))
        return entry::NumberToText(static_cast<double>(value), locale);
    int e = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    long double mantissa = value / std::pow(10.0L, static_cast<long double>(e));
    // The logarithm of a power of ten may land just below it, leaving 9,99... to round up.
    if (std::fabs(static_cast<double>(mantissa)) >= 9.9999999999999947) {
        mantissa /= 10;
        ++e;
    }
    const QString digits = entry::NumberToText(static_cast<double>(mantissa), locale);
    return digits + QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : QStringLiteral("+"))
           + QString::number(std::abs(e));
}

namespace {

// A round step, mantissa·10^exponent with a mantissa of 1, 2, 5 or 10; kept apart so that
// each larger step is again a power of ten times a small whole number.
struct Step
{
    int mantissa = 1;
    int exponent = 0;
    long double value() const { return mantissa * std::pow(10.0L, exponent); }
    Step larger() const
    {
        switch (mantissa) {
        case 1: return {2, exponent};
        case 2: return {5, exponent};
        case 5: return {10, exponent};
        default: return {2, exponent + 1};
        }
    }
};

// The step that puts about six ticks over `span`.
Step naturalStep(long double span)
{
    const long double raw = span / 6;
    const int exponent = static_cast<int>(std::floor(std::log10(raw)));
    const long double ratio = raw / std::pow(10.0L, exponent);
    return {ratio < 1.5L ? 1 : ratio < 3.5L ? 2 : ratio < 7.5L ? 5 : 10, exponent};
}

// Ticks every `step` over the user's values from `lo` to `hi`; `toFrame` gives a value's
// frame position.
template <typename ToFrame>
std::vector<Tick> ticksEvery(long double step, long double lo, long double hi, ToFrame toFrame,
                             const QLocale &locale)
{
    std::vector<Tick> out;
    const long double first = std::ceil(lo / step);
    for (int i = 0; i < 40; ++i) {
        long double value = (first + i) * step;
        if (value > hi)
            break;
        // (n·step) near 0 comes out as a rounding residue rather than 0.
        if (std::fabs(value) < step * 1e-9L)
            value = 0;
        out.push_back({static_cast<double>(toFrame(value)), ScaleText(value, locale)});
    }
    return out;
}

template <typename ToFrame>
std::vector<Tick> ticks(long double lo, long double hi, ToFrame toFrame, const QLocale &locale)
{
    const long double span = hi - lo;
    if (!(span > 0))
        return {};
    return ticksEvery(naturalStep(span).value(), lo, hi, toFrame, locale);
}

// Empties the labels that leave the ink stretch or come closer than the gap to the last
// label kept, walking from the view's low end; false when one was emptied for its neighbour.
bool spaceLabels(std::vector<Tick> &ticks, double viewFrom, double viewTo, const AxisRoom &room)
{
    // Along the axis in the direction of rising values: y pixels grow downwards.
    const double sign = room.to >= room.from ? 1 : -1;
    const auto pixel = [&](double at) {
        return room.from + (at - viewFrom) / (viewTo - viewFrom) * (room.to - room.from);
    };
    bool apart = true;
    std::optional<double> lastEnd;
    for (Tick &t : ticks) {
        const double centre = pixel(t.at);
        const double half = room.extent(t.label) / 2;
        if (centre - half < room.inkFrom || centre + half > room.inkTo) {
            t.label.clear();
            continue;
        }
        const double along = sign * centre;
        if (lastEnd && along - half < *lastEnd + room.gap) {
            t.label.clear();
            apart = false;
            continue;
        }
        lastEnd = along + half;
    }
    return apart;
}

template <typename ToFrame>
std::vector<Tick> fittedTicks(long double lo, long double hi, ToFrame toFrame,
                              const QLocale &locale, double viewFrom, double viewTo,
                              const AxisRoom &room)
{
    const long double span = hi - lo;
    if (!(span > 0))
        return {};
    // Larger steps while labels collide; a grid of one line would no longer read as a
    // scale, so the last step with two ticks keeps whichever labels have room.
    Step step = naturalStep(span);
    std::vector<Tick> out = ticksEvery(step.value(), lo, hi, toFrame, locale);
    for (int tries = 0; tries < 64 && !spaceLabels(out, viewFrom, viewTo, room); ++tries) {
        std::vector<Tick> wider = ticksEvery(step.larger().value(), lo, hi, toFrame, locale);
        if (wider.size() < 2) {
            // `out` has already had its crowded labels emptied.
            break;
        }
        step = step.larger();
        out = std::move(wider);
    }
    return out;
}

} // namespace

std::vector<Tick> XTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale)
{
    return ticks(
        frame.h + view.u0 * frame.w, frame.h + view.u1 * frame.w,
        [&](long double x) { return (x - frame.h) / frame.w; }, locale);
}

std::vector<Tick> YTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale)
{
    return ticks(
        view.v0 * frame.Y, view.v1 * frame.Y, [&](long double y) { return y / frame.Y; }, locale);
}

std::vector<Tick> XTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale,
                         const AxisRoom &room)
{
    return fittedTicks(
        frame.h + view.u0 * frame.w, frame.h + view.u1 * frame.w,
        [&](long double x) { return (x - frame.h) / frame.w; }, locale, view.u0, view.u1, room);
}

std::vector<Tick> YTicks(const GraphFrame &frame, const GraphView &view, const QLocale &locale,
                         const AxisRoom &room)
{
    return fittedTicks(
        view.v0 * frame.Y, view.v1 * frame.Y, [&](long double y) { return y / frame.Y; }, locale,
        view.v0, view.v1, room);
}

double LeftMargin(const std::vector<Tick> &yTicks,
                  const std::function<double(const QString &)> &width, double least,
                  double labelSpace)
{
    double widest = 0;
    for (const Tick &t : yTicks) {
        if (!t.label.isEmpty())
            widest = std::max(widest, width(t.label));
    }
    return std::max(least, std::ceil(widest + 2 * labelSpace));
}

QString PairSeparator(const QLocale &locale)
{
    return locale.decimalPoint() == QLatin1String(",") ? QStringLiteral("; ")
                                                       : QStringLiteral(", ");
}

namespace {

QString vertexText(const solver::SolveRecord &run, const QLocale &locale)
{
    return QLatin1Char('(') + ValueText(run.vertexX, locale) + PairSeparator(locale)
           + ValueText(run.vertexY, locale) + QLatin1Char(')');
}

} // namespace

std::vector<GraphMark> Marks(const solver::SolveRecord &run, const GraphFrame &frame,
                             const QLocale &locale)
{
    std::vector<GraphMark> out;
    // A root the run could not write out at all is left unmarked.
    const auto root = [&](int row) {
        const QString label = RootText(run, row, locale);
        if (label.isEmpty())
            return;
        const long double x = WideValue(row == 0 ? run.root1 : run.root2);
        out.push_back(
            {GraphMark::Kind::Root, static_cast<double>((x - frame.h) / frame.w), 0.0, label});
    };
    if (run.rootKind == solver::RootKind::TwoReal) {
        root(0);
        root(1);
    } else if (run.rootKind == solver::RootKind::Double) {
        root(0);
    }
    out.push_back({GraphMark::Kind::Vertex, 0.0, static_cast<double>(frame.vertexV),
                   QStringLiteral("V ") + vertexText(run, locale)});
    return out;
}

QString GraphDescription(const solver::SolveRecord &run, const QLocale &locale)
{
    QString text = QStringLiteral("Parábola con vértice en ") + vertexText(run, locale);
    switch (run.rootKind) {
    case solver::RootKind::TwoReal: {
        QStringList roots;
        for (int row = 0; row < 2; ++row) {
            const QString root = RootText(run, row, locale);
            if (!root.isEmpty())
                roots << root;
        }
        if (!roots.isEmpty())
            text += QStringLiteral(", corta el eje X en ") + roots.join(QStringLiteral(" y "));
        break;
    }
    case solver::RootKind::Double:
        text += QStringLiteral(", toca el eje X en ") + RootText(run, 0, locale);
        break;
    case solver::RootKind::ComplexPair: text += QStringLiteral(", no corta el eje X"); break;
    case solver::RootKind::NotReached: break;
    }
    return text + QLatin1Char('.');
}

} // namespace pasos
