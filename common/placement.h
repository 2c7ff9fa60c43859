#pragma once

#include <QList>
#include <QRect>
#include <QtGlobal>

// The window's place on the screen, worked out in twips as the stored settings keep it:
// 15 twips to a logical pixel.
namespace window {

inline constexpr int twipsPerPixel = 15;

int toTwips(int pixels);
// Nearest pixel, halves to the even neighbour.
int toPixels(double twips);

// The edge that centres a window on the screen along one axis: the difference as a 32-bit
// integer, halved with the fraction dropped (5715 gives 2857, -5715 gives -2857).
qint32 centredEdge(qint32 screenTwips, qint32 windowTwips);

// The edge used when none is stored: half the screen's extent (the window's corner, not its
// middle, goes to the centre). Whole twips, nearest with halves to even.
int defaultEdge(int screenTwips);

// Whether part of the window's title bar, the strip of titleBarHeight pixels along the top
// of its outer frame, lies on one of the screens. A window placed where no title bar shows
// cannot be dragged back.
bool titleBarOnScreen(const QRect &frame, int titleBarHeight, const QList<QRect> &screens);

// One screen: its whole area and the part of it that windows may use (less panels and docks).
struct ScreenArea
{
    QRect geometry;
    QRect available;
};

// Where the outer frame goes so that the whole window lies in the usable area of the screen
// that holds its top-left corner (of the nearest screen when none holds it): moved in by the
// least distance along each axis, never resized. A frame that already fits keeps its place
// exactly; one larger than the area is aligned with the area's left or top edge, so that its
// title bar and menus stay reachable. With no screens known the place is kept.
QPoint placeInside(const QRect &frame, const QList<ScreenArea> &screens);

// Where a second window opens beside the main one, as an outer frame: no larger than the
// usable area `available` (less `frameExtra`, what a window manager adds around the inside),
// nor smaller than `minimum` inside; to the right of `mainFrame` where it fits there, else to
// its left, else below it, else narrowed (down to its minimum) into the wider side beside it;
// and only where nothing beside or below it holds even the minimum, over the main window, at
// the area's right edge. Vertically it starts level with the main window and moves up just as
// far as it must to fit.
QRect placeBeside(const QRect &mainFrame, const QSize &wanted, const QSize &minimum,
                  const QSize &frameExtra, const QRect &available);

} // namespace window
