// Draws SVG pictures the way the window draws them and stores the pixels one after the
// other, each as premultiplied 32-bit ARGB rows in the machine's byte order, for the window
// to take instead of drawing them at start-up.
//
// usage: render_pictures OUTPUT SIZE SCALE PICTURE.svg...

#include "svg/picture_drawing.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: render_pictures OUTPUT SIZE SCALE PICTURE.svg...\n");
        return 2;
    }
    bool sizeOk = false;
    bool scaleOk = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeOk);
    const qreal scale = QString::fromLocal8Bit(argv[3]).toDouble(&scaleOk);
    if (!sizeOk || size < 1 || !scaleOk || scale <= 0) {
        std::fprintf(stderr, "render_pictures: bad size '%s' or scale '%s'\n", argv[2], argv[3]);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "render_pictures: cannot write '%s'\n", argv[1]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (!QFile::exists(path)) {
            std::fprintf(stderr, "render_pictures: cannot read '%s'\n", argv[i]);
            return 1;
        }
        const QImage image = window::drawPicture(path, QSize(size, size), scale);
        const auto bytes = reinterpret_cast<const char *>(image.constBits());
        if (out.write(bytes, image.sizeInBytes()) != image.sizeInBytes()) {
            std::fprintf(stderr, "render_pictures: cannot write '%s'\n", argv[1]);
            return 1;
        }
    }
    return out.flush() ? 0 : 1;
}
