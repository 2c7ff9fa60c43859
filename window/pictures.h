#pragma once

#include <QIcon>

namespace window {

// The fifteen toolbar pictures, numbered 1 to 15 in toolbar order, drawn at 32 x 32 pixels.
QIcon toolbarPicture(int image);

// The window's own icon: a parabola over its axes.
QIcon windowPicture();

} // namespace window
