#include "svg/svg_export.h"

#include <QFile>
#include <QPainter>
#include <QSvgGenerator>

namespace pasos {

bool WriteSvg(const QString &path, const QSize &size, const QRectF &area, const QString &title,
              const QString &description, const std::function<void(QPainter &)> &paint)
{
    // The generator does not tell a write that failed (a full disk): the file is ours, and
    // its error is asked once everything is written.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(area);
    svg.setTitle(title);
    svg.setDescription(description);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter);
    const bool drawn = painter.end();
    return drawn && file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace pasos
