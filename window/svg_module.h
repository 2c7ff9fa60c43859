#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

// What the SVG module (cuadrix_svg.so: the pictures drawn from their SVG files, and the graph
// written as an SVG drawing) hands the window's module that opens it. The two are built
// together; the version tells a module of another build, which the window does not call.
namespace window {

struct SvgModule
{
    const char *version; // common::versionText
    QImage (*drawPicture)(const QString &path, const QSize &size, qreal devicePixelRatio);
    bool (*writeSvg)(const QString &path, const QSize &size, const QRectF &area,
                     const QString &title, const QString &description,
                     const std::function<void(QPainter &)> &paint);
};

} // namespace window

extern "C" {
using CuadrixSvgEntry = const window::SvgModule *(*)();
}
#define CUADRIX_SVG_ENTRY "cuadrix_svg_entry"
