#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>

class QWidget;

// The colours the window sets of its own, each worked out from the palette it is shown under,
// so that a dark desktop gets a readable pair where a light one gets the classic look.
namespace window {

// Contrast ratio of two colours as WCAG 2.1 defines it, from 1 to 21.
double contrastRatio(const QColor &one, const QColor &other);

// A palette whose base is darker than its text.
bool isDark(const QPalette &palette);

// `preferred` where it reads against `background` at `minimum` at least; otherwise the colour
// nearest to it, towards black or white, that does.
QColor readableOn(const QColor &background, const QColor &preferred, double minimum);

// A coefficient box: white (light yellow while edited) under a light palette; the palette's
// base (a yellow tint of it while edited) under a dark one; and a text that reads on either.
struct BoxColours
{
    QColor base;
    QColor text;
};
BoxColours coefficientBoxColours(const QPalette &palette, bool edited);

// The palette of a coefficient box as it is edited or not.
QPalette coefficientBoxPalette(QPalette palette, bool edited);

// A display box lies on the window's colour: its base is that colour, its text the window's.
QPalette displayBoxPalette(QPalette palette);

// The web link: the classic blue where it reads, the palette's link colour otherwise.
QColor linkColour(const QPalette &palette);

// A keyboard lamp that is off: visibly dimmer than one that is on, still readable.
QColor dimmedText(const QPalette &palette);

// A toolbar picture drawn for a light bar, on a light plate of its own: what keeps its dark
// strokes visible on a dark bar. `size` in logical pixels.
QIcon onLightPlate(const QIcon &picture, const QSize &size, qreal devicePixelRatio);

// Shows the focus of a box that has no frame to show it (a display box): while focused, its
// base takes a tint of the palette's highlight, its text still reading on it. Installed on
// the box, whose events it only watches; a child of it.
void showFocusByTint(QWidget *box);

} // namespace window
