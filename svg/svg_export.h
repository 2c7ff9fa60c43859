#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace pasos {

// An SVG drawing of `size` written to `path`: `paint` draws it into the view box `area`.
// False when the file could not be written.
bool WriteSvg(const QString &path, const QSize &size, const QRectF &area, const QString &title,
              const QString &description, const std::function<void(QPainter &)> &paint);

} // namespace pasos
