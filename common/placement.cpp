/*
 * Works out window positions as plain arithmetic on numbers and rectangles: nothing here touches a
 * window or keeps state between calls. The twip functions round through common, and only
 * centredEdge can throw common::Failure. placeInside picks a screen by its squared distance from
 * the frame's corner, then shifts each axis separately. placeBeside settles the size first, then
 * returns the first position with room, so the order of its tests is the order of preference.
 */
#include "common/placement.h"

#include "common/failure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace window {

int toTwips(int pixels) { return pixels * twipsPerPixel; }

int toPixels(double twips) { return static_cast<int>(common::roundHalfEven(twips / twipsPerPixel)); }

qint32 centredEdge(qint32 screenTwips, qint32 windowTwips)
{
    // Subtracting as doubles keeps the difference exact where 32-bit integers could overflow;
    // toInt32 then throws Overflow if it does not fit. The integer division drops the fraction
    // towards zero.
    return common::toInt32(static_cast<double>(screenTwips) - windowTwips) / 2;
}

int defaultEdge(int screenTwips)
{
    // No 16-bit limit here: half of a screen wider than 4369 pixels is still a good place.
    return static_cast<int>(common::roundHalfEven(screenTwips / 2.0));
}

bool titleBarOnScreen(const QRect &frame, int titleBarHeight, const QList<QRect> &screens)
{
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), titleBarHeight));
    for (const QRect &screen : screens) {
        if (screen.intersects(titleBar))
            return true;
    }
    return false;
}

namespace {

// How far a point lies from a rectangle, squared; 0 inside it.
qint64 distanceSquared(const QPoint &point, const QRect &area)
{
    const qint64 dx = point.x() < area.left()    ? area.left() - point.x()
                      : point.x() > area.right() ? point.x() - area.right()
                                                 : 0;
    const qint64 dy = point.y() < area.top()      ? area.top() - point.y()
                      : point.y() > area.bottom() ? point.y() - area.bottom()
                                                  : 0;
    return dx * dx + dy * dy;
}

// The start of a span of `length` moved into [low, low + room): unchanged when it fits.
int moveInto(int start, int length, int low, int room)
{
    // Returning here also keeps the clamp below valid, since its upper bound would otherwise fall
    // under low.
    if (length >= room)
        return low;
    // With low 0, room 1920 and length 800, a start of 1500 becomes 1120.
    return std::clamp(start, low, low + room - length);
}

} // namespace

QPoint placeInside(const QRect &frame, const QList<ScreenArea> &screens)
{
    const ScreenArea *holder = nullptr;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const ScreenArea &screen : screens) {
        const qint64 distance = distanceSquared(frame.topLeft(), screen.geometry);
        // Strictly less, so the first screen listed wins a tie, and one that holds the corner, at
        // distance 0, is never replaced.
        if (distance < nearest) {
            nearest = distance;
            holder = &screen;
        }
    }
    if (!holder)
        return frame.topLeft();
    const QRect &area = holder->available;
    return QPoint(moveInto(frame.left(), frame.width(), area.left(), area.width()),
                  moveInto(frame.top(), frame.height(), area.top(), area.height()));
}

QRect placeBeside(const QRect &mainFrame, const QSize &wanted, const QSize &minimum,
                  const QSize &frameExtra, const QRect &available)
{
    // Outer sizes from here on.
    const QSize least = (minimum + frameExtra).boundedTo(available.size());
    // least is already cut to the area, so growing to it cannot push the size back outside.
    QSize size = (wanted + frameExtra).boundedTo(available.size()).expandedTo(least);
    const auto levelWith = [&](int top, int height) {
        // QRect's bottom is the last row inside, hence the + 1. The height never exceeds the
        // area's, which keeps the bounds in order.
        return qBound(available.top(), top, available.bottom() + 1 - height);
    };
    // Free columns beside the main frame: with right edges at 1919 and 1199, the 720 columns 1200
    // to 1919. Negative when the frame reaches past the area.
    const int rightRoom = available.right() - mainFrame.right();
    const int leftRoom = mainFrame.left() - available.left();
    const int belowRoom = available.bottom() - mainFrame.bottom();
    if (size.width() <= rightRoom)
        return QRect(QPoint(mainFrame.right() + 1, levelWith(mainFrame.top(), size.height())),
                     size);
    if (size.width() <= leftRoom)
        return QRect(QPoint(mainFrame.left() - size.width(),
                            levelWith(mainFrame.top(), size.height())),
                     size);
    if (size.height() <= belowRoom)
        return QRect(QPoint(qBound(available.left(), mainFrame.left(),
                                   available.right() + 1 - size.width()),
                            mainFrame.bottom() + 1),
                     size);
    const int side = qMax(rightRoom, leftRoom);
    if (side >= least.width()) {
        // Both sides were too narrow for the full width, so this can only shrink it; equal sides
        // go right.
        size.setWidth(side);
        const int left = rightRoom >= leftRoom ? mainFrame.right() + 1 : available.left();
        return QRect(QPoint(left, levelWith(mainFrame.top(), size.height())), size);
    }
    return QRect(QPoint(available.right() + 1 - size.width(),
                        levelWith(mainFrame.top(), size.height())),
                 size);
}

} // namespace window
