#pragma once

#include <QIcon>
#include <QSize>

namespace window {

// The fifteen toolbar pictures, numbered 1 to 15 in toolbar order, drawn once at `size`
// (logical pixels) for a screen of `devicePixelRatio`.
QIcon toolbarPicture(int image, const QSize &size, qreal devicePixelRatio);

// The window's own icon, the program's application icon: a parabola over its axes.
QIcon windowPicture();

} // namespace window
