#include "window/pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>

#include <iterator>

namespace window {
namespace {

// Toolbar order: Eje, Des, Cor, Cop, Peg, Bor, BoTo, Cen, Cal, Not, Sie, Si=0, Sim, Ava, Ace.
const char *const toolbarFiles[] = {
    "calcular",  "deshacer",        "cortar",       "copiar",      "pegar",
    "borrar",    "borrar_todo",     "centrar",      "calculadora", "notacion",
    "siempre_visible", "siempre_cero", "simplificar", "avanzado",  "acerca",
};

QPixmap render(QSvgRenderer &renderer, const QSize &size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

QIcon toolbarPicture(int image, const QSize &size, qreal devicePixelRatio)
{
    if (image < 1 || image > int(std::size(toolbarFiles)))
        return {};
    // One pixmap at the toolbar's own size: the icon is never asked for another, and an SVG
    // icon engine would parse the file again for each size and state it is asked for.
    QSvgRenderer renderer(QStringLiteral(":/toolbar/%1.svg")
                              .arg(QLatin1String(toolbarFiles[image - 1])));
    return QIcon(render(renderer, size, devicePixelRatio));
}

QIcon windowPicture()
{
    QSvgRenderer renderer(QStringLiteral(":/cuadrix.svg"));
    QIcon icon;
    for (const int side : {16, 32, 48})
        icon.addPixmap(render(renderer, QSize(side, side), 1.0));
    return icon;
}

} // namespace window
