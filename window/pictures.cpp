#include "window/pictures.h"

#include "svg/picture_drawing.h"

#include <QByteArray>
#include <QPixmap>
#include <QResource>
#include <QString>

#include <iterator>

namespace window {
namespace {

// Toolbar order: Eje, Des, Cor, Cop, Peg, Bor, BoTo, Cen, Cal, Not, Sie, Si=0, Sim, Ava, Ace.
const char *const toolbarFiles[] = {
    "calcular",        "deshacer",     "cortar",      "copiar",      "pegar",
    "borrar",          "borrar_todo",  "centrar",     "calculadora", "notacion",
    "siempre_visible", "siempre_cero", "simplificar", "avanzado",    "acerca",
};
constexpr int toolbarCount = int(std::size(toolbarFiles));

QString toolbarFile(int image)
{
    return QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(toolbarFiles[image - 1]));
}

// The sixteen SVG pictures are not drawn at every start, which would be its dearest part. The
// build draws them beforehand (render_pictures, with drawPicture) for the
// sizes the window asks for on screens of scale 1 and 2, and stores their pixels under
// ":/pixels/NAME-WxH@SCALE"; any other size or scale is drawn here. Empty when none is stored.
QByteArray storedPixels(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    const QSize device = size * devicePixelRatio;
    if (device != size * qRound(devicePixelRatio) || device.isEmpty())
        return {};
    const QResource resource(QStringLiteral(":/pixels/%1-%2x%3@%4")
                                 .arg(name)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(qRound(devicePixelRatio)));
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       resource.size());
    return resource.uncompressedData();
}

// Picture `index` of stored pixels, or a null image when they hold no such picture. The image
// reads the pixels where they are, read-only, and holds on to them (shared, not copied) for
// as long as it or a pixmap made from it lives: in place in the program, or unpacked once
// for all the pictures of a size.
QImage storedPicture(const QByteArray &pixels, int index, const QSize &size, qreal devicePixelRatio)
{
    const QSize device = size * devicePixelRatio;
    const qsizetype bytes = qsizetype(device.width()) * device.height() * 4;
    if (pixels.size() < (index + 1) * bytes)
        return {};
    auto *held = new QByteArray(pixels);
    QImage image(
        reinterpret_cast<const uchar *>(held->constData()) + index * bytes, device.width(),
        device.height(), device.width() * 4, QImage::Format_ARGB32_Premultiplied,
        [](void *info) { delete static_cast<QByteArray *>(info); }, held);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

QList<QIcon> toolbarPictures(const QSize &size, qreal devicePixelRatio)
{
    const QByteArray stored = storedPixels(QStringLiteral("toolbar"), size, devicePixelRatio);
    QList<QIcon> icons;
    for (int image = 1; image <= toolbarCount; ++image) {
        QImage picture = storedPicture(stored, image - 1, size, devicePixelRatio);
        if (picture.isNull())
            picture = drawnToolbarPicture(image, size, devicePixelRatio);
        // One pixmap at the toolbar's own size: the icon is never asked for another, and an
        // SVG icon engine would parse the file again for each size and state it is asked for.
        icons << QIcon(QPixmap::fromImage(picture));
    }
    return icons;
}

QIcon windowPicture()
{
    QIcon icon;
    for (const int side : {16, 32, 48}) {
        QImage picture =
            storedPicture(storedPixels(QStringLiteral("window"), QSize(side, side), 1.0), 0,
                          QSize(side, side), 1.0);
        if (picture.isNull())
            picture = drawnWindowPicture(side);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

QImage drawnToolbarPicture(int image, const QSize &size, qreal devicePixelRatio)
{
    if (image < 1 || image > toolbarCount)
        return {};
    return drawPicture(toolbarFile(image), size, devicePixelRatio);
}

QImage drawnWindowPicture(int side)
{
    return drawPicture(QStringLiteral(":/cuadrix.svg"), QSize(side, side), 1.0);
}

} // namespace window
