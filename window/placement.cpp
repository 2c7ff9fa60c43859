#include "window/placement.h"

#include "common/failure.h"

#include <cmath>

namespace window {

int toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

int toPixels(double twips)
{
    return static_cast<int>(std::nearbyint(twips / twipsPerPixel));
}

qint32 centredEdge(qint32 screenTwips, qint32 windowTwips)
{
    return common::toInt32(static_cast<double>(screenTwips) - windowTwips) / 2;
}

int defaultEdge(int screenTwips)
{
    // No 16-bit limit here: half of a screen wider than 4369 pixels is still a good place.
    return static_cast<int>(std::nearbyint(screenTwips / 2.0));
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

} // namespace window
