#include "svg/svg_export.h"

#include "common/safe_save.h"

#include <QPainter>
#include <QSvgGenerator>

namespace pasos {

bool WriteSvg(const QString &path, const QSize &size, const QRectF &area, const QString &title,
              const QString &description, const std::function<void(QPainter &)> &paint)
{
    // The generator does not tell a write that failed (a full disk): the file is ours, and
    // its error is asked once everything is written. It is written beside the old one, which
    // it replaces only once it is whole.
    return common::SaveWhole(path, [&](QIODevice &file) {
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
        return painter.end();
    });
}

} // namespace pasos
