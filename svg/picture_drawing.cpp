/*
 * Renders an SVG through QPainter into a premultiplied-alpha image.
 */
#include "svg/picture_drawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace window {

QImage drawPicture(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(path);
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // Lets the painter below work in logical units: at ratio 2, width 100 fills 200 pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage's pixels start uninitialised.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace window
