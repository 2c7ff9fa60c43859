#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

namespace window {

// The fifteen toolbar pictures in toolbar order, at `size` (logical pixels) for a screen of
// `devicePixelRatio`.
QList<QIcon> toolbarPictures(const QSize &size, qreal devicePixelRatio);

// The window's own icon, the program's application icon: a parabola over its axes.
QIcon windowPicture();

// Toolbar picture `image` (1 to 15) and the window's icon at `side`, drawn from their SVG
// now rather than taken from the pictures the build drew: what those must equal.
QImage drawnToolbarPicture(int image, const QSize &size, qreal devicePixelRatio);
QImage drawnWindowPicture(int side);

} // namespace window
