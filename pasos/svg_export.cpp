/*
 * Runs the caller's paint function on a painter that writes an SVG file.
 */
#include "pasos/svg_export.h"

#include <QFile>
#include <QPainter>
#include <QSvgGenerator>

namespace pasos {

bool WriteSvg(const QString &path, const QSize &size, const QRectF &area, const QString &title,
              const QString &description, const std::function<void(QPainter &)> &paint)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(area);
    svg.setTitle(title);
    svg.setDescription(description);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter);
    // Ended explicitly, so the generator finishes the file before its existence is checked.
    return painter.end() && QFile::exists(path);
}

} // namespace pasos
