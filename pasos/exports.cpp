#include "pasos/exports.h"

#include "common/safe_save.h"

#include "pasos/grafica.h"
#include "svg/svg_export.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace pasos {

bool SaveGraph(const Grafica &graph, const QString &path)
{
    const QRectF area(QPointF(0, 0), QSizeF(graphFileSize));
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return WriteSvg(path, graphFileSize, area, QStringLiteral("Gráfica"),
                        graph.accessibleDescription(),
                        [&](QPainter &painter) { graph.render(painter, area); });
    QImage image(graphFileSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        graph.render(painter, area);
    }
    // Written beside the old file, which it replaces only once it is whole.
    return common::SaveWhole(path, [&image](QIODevice &file) { return image.save(&file, "PNG"); });
}

void PaintWorksheet(QPainter &painter, const QSizeF &logical, const QString &title,
                    const QString &stepsHtml, const Grafica &graph)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    QTextOption wrap = doc.defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(wrap);
    doc.setHtml(QStringLiteral("<h2>") + title.toHtmlEscaped() + QStringLiteral("</h2>")
                + stepsHtml);
    doc.setTextWidth(logical.width());

    // The graph takes what the steps leave, at least a third of the page; steps that would
    // not fit shrink with it.
    const qreal graphHeight =
        std::max(logical.height() / 3,
                 std::min(logical.width() * 0.6, logical.height() - doc.size().height() - 12));
    const qreal stepsRoom = logical.height() - graphHeight - 12;
    const qreal shrink = std::min<qreal>(1, stepsRoom / doc.size().height());
    painter.save();
    painter.scale(shrink, shrink);
    doc.drawContents(&painter);
    painter.restore();

    const qreal graphWidth = std::min(logical.width(), graphHeight * 4 / 3);
    const QRectF graphArea((logical.width() - graphWidth) / 2, logical.height() - graphHeight,
                           graphWidth, graphHeight);
    graph.render(painter, graphArea);
}

bool SaveWorksheet(const QString &title, const QString &stepsHtml, const Grafica &graph,
                   const QString &path)
{
    // The PDF engine does not tell a write that failed (a full disk): the file is ours, and
    // its error is asked once the page is written. It is written beside the old file, which
    // it replaces only once it is whole.
    return common::SaveWhole(path, [&](QIODevice &file) {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Cuadrix"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;

        // Laid out at 96 logical dots per inch and scaled to the page, so that the type has
        // the size it has on the screen.
        const QRect page = painter.viewport();
        const qreal scale = pdf.resolution() / 96.0;
        painter.scale(scale, scale);
        PaintWorksheet(painter, QSizeF(page.width() / scale, page.height() / scale), title,
                       stepsHtml, graph);
        return painter.end();
    });
}

} // namespace pasos
