#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace window {

// The SVG picture at `path` drawn at `size` (logical pixels) for a screen of
// `devicePixelRatio`, on a transparent ground. The window draws its pictures with it, and so
// does the build when it stores them ready drawn, which keeps the two alike to the pixel.
QImage drawPicture(const QString &path, const QSize &size, qreal devicePixelRatio);

} // namespace window
